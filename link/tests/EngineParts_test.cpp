// The engine's parts without sockets: status and error texts, the bounded
// byte buffer, delivery in kind-4 records.
#include "ByteBuffer.h"
#include "LinkDelivery.h"
#include "NetErrorMsg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CopyData.h"
#include "TestSupport.h"

namespace {

const char kUnknownSystemError[] = "\xCE\xB4\xD6\xAA\xCF\xB5\xCD\xB3\xB4\xED\xCE\xF3.";

std::string Status(int code)
{
    char text[CNetErrorMsg::kTextBytes];
    CNetErrorMsg::GetStatusText(code, text);
    return text;
}

std::string ErrorName(int code)
{
    char text[CNetErrorMsg::kTextBytes];
    CNetErrorMsg::GetWsaErrorName(code, text);
    return text;
}

}  // namespace

TEST(NetErrorMsg, StatusTexts)
{
    struct Row {
        int code;
        std::string text;
    } rows[] = {
        {1, "\xB7\xFE\xCE\xF1\xC6\xF7\xB6\xCB\xBF\xDA\xC9\xE8\xB6\xA8\xB4\xED\xCE\xF3."},
        {2, "\xCF\xB5\xCD\xB3\xB4\xED\xCE\xF3,\xCD\xF8\xC2\xE7\xB6\xCB\xBF\xDA\xD2\xD1\xBE\xAD\xD5\xBC\xD3\xC3."},
        {3, "\xCD\xF8\xC2\xE7\xC1\xAC\xBD\xD3\xB4\xED\xCE\xF3."},
        {4, "\xCD\xF8\xC2\xE7\xC1\xAC\xBD\xD3\xB4\xED\xCE\xF3."},
        {5, "e"}, {8, "e"}, {9, "unknown error."}, {0, "unknown error."},
        {1000, "server start ok."},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.text, Status(row.code)) << row.code;
}

TEST(NetErrorMsg, WinsockNamesAsTheHeadersSpellThem)
{
    struct Row {
        int code;
        std::string text;
    } rows[] = {
        {6, "WSA_INVALID_HANDLE"}, {87, "WSA_INVALID_PARAMETER"}, {997, "WSA_IO_PENDING"},
        {10004, "WSAEINTR"}, {10035, "WSAEWOULDBLOCK"}, {10049, "WSAEADDRNOTAVAIL"},
        {10057, "WSAENOTCONN"}, {10061, "WSAECONNREFUSED"}, {10071, "WSAEREMOTE"},
        {10093, "WSANOTINITIALISED"}, {10112, "WSAEREFUSED"}, {11001, "WSAHOST_NOT_FOUND"},
        {11024, "WSA_QOS_EUNKOWNPSOBJ"}, {11031, "WSA_QOS_RESERVED_PETYPE"},
        {0, std::string(kUnknownSystemError) + " errid = 0"},
        {10072, std::string(kUnknownSystemError) + " errid = 10072"},
        {-5, std::string(kUnknownSystemError) + " errid = -5"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.text, ErrorName(row.code)) << row.code;
}

TEST(NetErrorMsg, SendTextPassesTheCodeAndAText)
{
    wbtest::RecorderWindow host(true);
    std::string seen;
    host.OnMessage(WM_USER + 5, [&](WPARAM, LPARAM l) {
        seen = reinterpret_cast<const char*>(l);
        return 0;
    });
    CNetErrorMsg messages;
    messages.SendText(host.hwnd(), WM_USER + 5, 1, 1000);
    messages.SendText(host.hwnd(), WM_USER + 5, 0, 10061);
    ASSERT_EQ(2u, host.Messages().size());
    EXPECT_EQ(1000u, host.Messages()[0].wParam);
    EXPECT_EQ(10061u, host.Messages()[1].wParam);
    EXPECT_EQ("WSAECONNREFUSED", seen);
}

TEST(ByteBuffer, GrowsByDoublingAndRefusesToPassItsLimit)
{
    CByteBuffer buffer;
    ASSERT_TRUE(buffer.Init(4, 16));
    EXPECT_EQ(3u, buffer.Append("abc", 3));
    EXPECT_EQ(2u, buffer.Append("de", 2));
    EXPECT_EQ(8u, buffer.Capacity());
    EXPECT_EQ(0u, buffer.Append("0123456789AB", 12));  // 5 + 12 > 16: nothing taken
    EXPECT_EQ(5u, buffer.Length());
    EXPECT_EQ(11u, buffer.Append("0123456789A", 11));
    EXPECT_EQ(16u, buffer.Length());
    buffer.Consume(3);
    EXPECT_EQ(0, std::memcmp(buffer.Data(), "de0123456789A", 13));
    buffer.Consume(100);
    EXPECT_EQ(0u, buffer.Length());
}

TEST(DeliverData, SplitsIntoOrderedRecordsOfAtMost1024BytesWithThePeerText)
{
    wbtest::RecorderWindow host(true);
    std::string bytes;
    for (int i = 0; i < 2500; ++i)
        bytes += static_cast<char>('a' + i % 23);
    CByteBuffer buffer;
    buffer.Init(4096);
    buffer.Append(bytes.data(), static_cast<uint32_t>(bytes.size()));
    CopyDataRecord record;
    LinkDeliveryTarget target{host.hwnd(), COPYDATA_LINK_SERVER, &record};
    uint32_t peer = 0x0100007F;
    EXPECT_EQ(2500u, DeliverData(target, &buffer, static_cast<SOCKET>(0x1234), peer, 50000));
    EXPECT_EQ(0u, buffer.Length());

    const auto& sent = host.CopyData();
    ASSERT_EQ(3u, sent.size());
    std::string joined;
    const int counts[] = {1024, 1024, 452};
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(COPYDATA_LINK_SERVER, sent[i].channel);
        EXPECT_EQ(reinterpret_cast<WPARAM>(host.hwnd()), sent[i].wParam);
        ASSERT_EQ(sizeof(CopyDataRecord), sent[i].bytes.size());
        const auto* r = reinterpret_cast<const CopyDataRecord*>(sent[i].bytes.data());
        EXPECT_EQ(COPYDATA_KIND_DATA, r->kind);
        EXPECT_EQ(counts[i], r->count);
        EXPECT_STREQ("127.0.0.1:50000", r->peer);
        EXPECT_EQ(15, r->peerLength);
        EXPECT_EQ(0x1234u, r->socket);
        for (int k = r->count; k < kCopyDataBytes; ++k)
            ASSERT_EQ(0, r->data[k]);
        joined.append(reinterpret_cast<const char*>(r->data), static_cast<size_t>(r->count));
    }
    EXPECT_EQ(bytes, joined);
}
