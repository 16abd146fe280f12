// The engine's parts without sockets: status and error texts, the bounded
// byte buffer, delivery in kind-4 records (straight or through a relay).
#include <winsock2.h>  // before windows.h, which would bring the old winsock.h

#include "BoundedThread.h"
#include "ByteBuffer.h"
#include "LinkDelivery.h"
#include "NetErrorMsg.h"
#include "RecordRelay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>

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

namespace {

// Messages that reach one window of this thread, sent from any thread.
class SentMessageCounter {
public:
    explicit SentMessageCounter(HWND window)
    {
        s_window = window;
        s_count = 0;
        m_hook = SetWindowsHookExA(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
    }
    ~SentMessageCounter() { UnhookWindowsHookEx(m_hook); }
    int Count() const { return s_count; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HC_ACTION && reinterpret_cast<CWPSTRUCT*>(lParam)->hwnd == s_window)
            ++s_count;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static HWND s_window;
    static int s_count;
    HHOOK m_hook;
};
HWND SentMessageCounter::s_window = nullptr;
int SentMessageCounter::s_count = 0;

}  // namespace

// A worker thread delivers a buffer to a window of this thread: straight,
// through a relay on this thread, and through a relay that is gone (the
// worker then sends what is left itself). Each way the host gets the same
// records, on its own thread, one at a time, and the worker returns only
// once the last one was handled.
TEST(DeliverData, SplitsIntoOrderedRecordsOfAtMost1024BytesWithOrWithoutARelay)
{
    enum RelayMode { kNoRelay, kRelay, kRelayGone };
    for (RelayMode mode : {kNoRelay, kRelay, kRelayGone}) {
        SCOPED_TRACE(mode);
        wbtest::RecorderWindow host(true);
        std::string bytes;
        for (int i = 0; i < 5000; ++i)
            bytes += static_cast<char>('a' + i % 23);
        CByteBuffer buffer;
        buffer.Init(8192);
        buffer.Append(bytes.data(), static_cast<uint32_t>(bytes.size()));
        CopyDataRecord record;
        CRecordRelay relay;
        HWND relayWindow = mode == kNoRelay ? nullptr : relay.Create(host.hwnd());
        if (mode != kNoRelay) {
            ASSERT_NE(nullptr, relayWindow);
        }
        if (mode == kRelayGone)
            relay.Destroy();
        SentMessageCounter relayMessages(relayWindow);

        int handled = 0;
        int depth = 0;
        int deepest = 0;
        bool onHostThread = true;
        const DWORD hostThread = GetCurrentThreadId();
        host.OnMessage(WM_COPYDATA, [&](WPARAM, LPARAM) {
            ++handled;
            deepest = std::max(deepest, ++depth);
            onHostThread &= GetCurrentThreadId() == hostThread;
            if (handled == 1)
                wbtest::PumpMessages(30);  // a worker that did not wait would come in here
            --depth;
            return TRUE;
        });
        LinkDeliveryTarget target{host.hwnd(), COPYDATA_LINK_SERVER, &record, relayWindow};
        uint32_t taken = 0;
        int handledAtReturn = -1;
        wbtest::BoundedThread worker("the worker's delivery", [&] {
            taken = DeliverData(target, &buffer, static_cast<SOCKET>(0x1234), 0x0100007F, 50000);
            handledAtReturn = handled;
        });
        ASSERT_TRUE(worker.Join());
        EXPECT_EQ(5000u, taken);
        EXPECT_EQ(0u, buffer.Length());
        EXPECT_EQ(5, handledAtReturn);
        EXPECT_EQ(1, deepest);
        EXPECT_TRUE(onHostThread);
        // The relay takes the whole buffer in one cross-thread send.
        EXPECT_EQ(mode == kRelay ? 1 : 0, relayMessages.Count());

        const auto& sent = host.CopyData();
        ASSERT_EQ(5u, sent.size());
        std::string joined;
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(COPYDATA_LINK_SERVER, sent[i].channel);
            EXPECT_EQ(reinterpret_cast<WPARAM>(host.hwnd()), sent[i].wParam);
            ASSERT_EQ(sizeof(CopyDataRecord), sent[i].bytes.size());
            const auto* r = reinterpret_cast<const CopyDataRecord*>(sent[i].bytes.data());
            EXPECT_EQ(COPYDATA_KIND_DATA, r->kind);
            EXPECT_EQ(i < 4 ? 1024 : 904, r->count);
            EXPECT_STREQ("127.0.0.1:50000", r->peer);
            EXPECT_EQ(15, r->peerLength);
            EXPECT_EQ(0x1234u, r->socket);
            for (int k = r->count; k < kCopyDataBytes; ++k)
                ASSERT_EQ(0, r->data[k]);
            joined.append(reinterpret_cast<const char*>(r->data), static_cast<size_t>(r->count));
        }
        EXPECT_EQ(bytes, joined);
    }
}

// A host destroyed by its handler of the first record: the rest of the
// buffer is taken all the same (sends to a window that is gone do
// nothing), and the worker is not kept waiting.
TEST(DeliverData, AHostDestroyedDuringTheRecordsEndsTheDeliveryCleanly)
{
    for (bool withRelay : {false, true}) {
        SCOPED_TRACE(withRelay);
        wbtest::RecorderWindow host(true);
        HWND hostWindow = host.hwnd();
        CRecordRelay relay;
        CopyDataRecord record;
        LinkDeliveryTarget target{hostWindow, COPYDATA_LINK_CLIENT, &record,
                                  withRelay ? relay.Create(hostWindow) : nullptr};
        int handled = 0;
        host.OnMessage(WM_COPYDATA, [&](WPARAM, LPARAM) {
            if (++handled == 1)
                DestroyWindow(hostWindow);
            return TRUE;
        });
        CByteBuffer buffer;
        buffer.Init(8192);
        std::string bytes(4000, 'x');
        buffer.Append(bytes.data(), static_cast<uint32_t>(bytes.size()));
        uint32_t taken = 0;
        wbtest::BoundedThread worker("the worker's delivery to a host that goes", [&] {
            taken = DeliverData(target, &buffer, 1, 0x0100007F, 1000);
        });
        ASSERT_TRUE(worker.Join());
        EXPECT_EQ(4000u, taken);
        EXPECT_EQ(1, handled);
        EXPECT_FALSE(IsWindow(hostWindow));
    }
}
