// LinkClient.dll through its ordinal export and WM_LINK_COMMAND, against
// loopback peers; the creator is a recording window of the test thread,
// which pumps while the receive thread replies.
#include "LoopbackSockets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>


#include "AppMessages.h"
#include "CopyData.h"
#include "TestSupport.h"
#include "ProcessUse.h"

// LinkClient.dll, ordinal 1 (linked through the import library made from
// its .def, as LinkStrip and CellRoster link).
extern "C" HWND CreateLinkClient(HWND creator, UINT replyMessage);

using namespace linktest;

namespace {

LinkAddress Loopback(int port)
{
    return LinkAddress{127, 0, 0, 1, port};
}

struct Reply {
    WPARAM what;
    LPARAM value;
};

// A creator window and its LinkClient window.
class ClientHost {
public:
    ClientHost() : m_link(CreateLinkClient(m_host.hwnd(), WM_LINK_NOTIFY)) {}
    ~ClientHost()
    {
        if (IsWindow(m_link))
            SendMessageA(m_link, WM_LINK_COMMAND, LINK_CMD_CLOSE, 0);
    }
    HWND link() const { return m_link; }
    wbtest::RecorderWindow& host() { return m_host; }

    void Command(WPARAM command, LPARAM argument)
    {
        SendMessageA(m_link, WM_LINK_COMMAND, command, argument);
    }
    void Connect(int port)
    {
        LinkAddress address = Loopback(port);
        Command(LINK_CMD_CONNECT, reinterpret_cast<LPARAM>(&address));
    }
    void SendText(const std::string& text)
    {
        Command(LINK_CMD_SEND + text.size(), reinterpret_cast<LPARAM>(text.c_str()));
    }
    std::vector<Reply> Replies() const
    {
        std::vector<Reply> out;
        for (const auto& m : m_host.MessagesOf(WM_LINK_NOTIFY))
            out.push_back({m.wParam, m.lParam});
        return out;
    }
    size_t Count(WPARAM what, LPARAM value) const
    {
        size_t n = 0;
        for (const Reply& r : Replies())
            n += (r.what == what && r.value == value) ? 1 : 0;
        return n;
    }
    bool WaitFor(WPARAM what, LPARAM value, DWORD timeoutMs = 10000)
    {
        return wbtest::PumpUntil([&] { return Count(what, value) > 0; }, timeoutMs);
    }
    std::string ReceivedBytes(std::string* peerOut = nullptr) const
    {
        std::string bytes;
        for (const auto& c : m_host.CopyData()) {
            if (c.channel != COPYDATA_LINK_CLIENT || c.bytes.size() != sizeof(CopyDataRecord))
                continue;
            const auto* r = reinterpret_cast<const CopyDataRecord*>(c.bytes.data());
            bytes.append(reinterpret_cast<const char*>(r->data), static_cast<size_t>(r->count));
            if (peerOut)
                *peerOut = r->peer;
        }
        return bytes;
    }

    // The connection's socket as the last record of received bytes names it.
    SOCKET RecordSocket() const
    {
        SOCKET s = INVALID_SOCKET;
        for (const auto& c : m_host.CopyData()) {
            if (c.channel == COPYDATA_LINK_CLIENT && c.bytes.size() == sizeof(CopyDataRecord))
                s = static_cast<SOCKET>(reinterpret_cast<const CopyDataRecord*>(c.bytes.data())->socket);
        }
        return s;
    }
    // Connect replies that say the connection is gone or never came up.
    std::vector<LPARAM> LostReplies() const
    {
        std::vector<LPARAM> out;
        for (const Reply& r : Replies()) {
            if (r.what == LINK_REPLY_CONNECT && r.value != 0 && r.value != LINK_CONNECTED)
                out.push_back(r.value);
        }
        return out;
    }

private:
    wbtest::RecorderWindow m_host;
    HWND m_link;
};


}  // namespace

TEST(LinkClient, ConnectsOnceSendsExactBytesReceivesAndReportsThePeerClose)
{
    Listener listener;
    ClientHost client;
    ASSERT_TRUE(IsWindow(client.link()));
    EXPECT_FALSE(IsWindowVisible(client.link()));
    client.Connect(listener.Port());
    // "Started" is answered on the caller's thread before the command returns.
    ASSERT_FALSE(client.Replies().empty());
    EXPECT_EQ(LINK_REPLY_CONNECT, client.Replies()[0].what);
    EXPECT_EQ(0, client.Replies()[0].value);
    ASSERT_TRUE(client.WaitFor(LINK_REPLY_CONNECT, LINK_CONNECTED));
    Socket peer = listener.Accept();
    ASSERT_TRUE(peer.valid());

    client.SendText("G1 X10\n");
    EXPECT_EQ(1u, client.Count(LINK_REPLY_SEND, LINK_SEND_DONE));
    EXPECT_EQ("G1 X10\n", peer.Read(7));
    EXPECT_EQ("", peer.Read(1, 200));

    ASSERT_TRUE(peer.SendAll("hello"));
    ASSERT_TRUE(wbtest::PumpUntil([&] { return client.ReceivedBytes() == "hello"; }));
    std::string peerText;
    client.ReceivedBytes(&peerText);
    EXPECT_EQ("127.0.0.1:" + std::to_string(listener.Port()), peerText);

    peer.Close();
    ASSERT_TRUE(client.WaitFor(LINK_REPLY_CONNECT, LINK_PEER_CLOSED));
    wbtest::PumpMessages(200);
    EXPECT_EQ(1u, client.Count(LINK_REPLY_CONNECT, LINK_CONNECTED));
    EXPECT_EQ(1u, client.Count(LINK_REPLY_CONNECT, LINK_PEER_CLOSED));
    client.Command(LINK_CMD_DISCONNECT, 0);
    EXPECT_EQ(1u, client.Count(LINK_REPLY_CLOSED, LINK_CLOSED_BASE));
}

TEST(LinkClient, PortRangeAndRefusedConnects)
{
    struct Row {
        int port;
        LPARAM firstReply;
    } rows[] = {{9, LINK_FAIL_PORT}, {65536, LINK_FAIL_PORT}, {10, 0}, {65535, 0}, {0, 0}};
    for (Row row : rows) {
        bool unused = row.port == 0;
        int port = unused ? UnusedPort() : row.port;
        ClientHost client;
        client.Connect(port);
        ASSERT_FALSE(client.Replies().empty()) << port;
        EXPECT_EQ(row.firstReply, client.Replies()[0].value) << port;
        if (row.firstReply != 0)
            continue;
        // Nothing listens there: the refusal is answered, so a caller
        // leaves its connecting state.
        EXPECT_TRUE(client.WaitFor(LINK_REPLY_CONNECT, LINK_ERROR_BASE + WSAECONNREFUSED)) << port;
        EXPECT_EQ(0u, client.Count(LINK_REPLY_CONNECT, LINK_CONNECTED)) << port;
    }
}

TEST(LinkClient, CommandsWithoutAConnectionAndUnknownCommands)
{
    ClientHost client;
    client.SendText("nothing");  // before any connect: nothing, no reply
    for (WPARAM ignored : {10001, 10003, 29999})
        client.Command(ignored, 0);
    client.Command(LINK_CMD_DISCONNECT, LINK_DISCONNECT_QUIET);
    EXPECT_TRUE(client.Replies().empty());
    client.Command(LINK_CMD_DISCONNECT, 0);
    ASSERT_EQ(1u, client.Replies().size());
    EXPECT_EQ(LINK_REPLY_CLOSED, client.Replies()[0].what);
    EXPECT_EQ(LINK_CLOSED_BASE, client.Replies()[0].value);
}

TEST(LinkClient, CloseCommandEndsTheConnectionQuietlyAndDestroysTheWindow)
{
    Listener listener;
    ClientHost client;
    client.Connect(listener.Port());
    ASSERT_TRUE(client.WaitFor(LINK_REPLY_CONNECT, LINK_CONNECTED));
    Socket peer = listener.Accept();
    size_t before = client.Replies().size();
    client.Command(LINK_CMD_CLOSE, 0);
    EXPECT_FALSE(IsWindow(client.link()));
    EXPECT_TRUE(peer.WaitClosed());
    wbtest::PumpMessages(100);
    EXPECT_EQ(before, client.Replies().size());
}

TEST(LinkClient, ReconnectClosesTheOldConnectionFirst)
{
    Listener first;
    Listener second;
    ClientHost client;
    client.Connect(first.Port());
    ASSERT_TRUE(client.WaitFor(LINK_REPLY_CONNECT, LINK_CONNECTED));
    Socket a = first.Accept();
    client.host().Clear();
    client.Connect(second.Port());
    ASSERT_FALSE(client.Replies().empty());
    EXPECT_EQ(0, client.Replies()[0].value);
    ASSERT_TRUE(client.WaitFor(LINK_REPLY_CONNECT, LINK_CONNECTED));
    Socket b = second.Accept();
    EXPECT_TRUE(a.WaitClosed());
    client.SendText("to b");
    EXPECT_EQ("to b", b.Read(4));
}

TEST(LinkClient, DestroyingTheOwnerDuringAConnectionEndsItCleanly)
{
    Listener listener;
    auto host = std::make_unique<wbtest::RecorderWindow>();
    HWND link = CreateLinkClient(host->hwnd(), WM_LINK_NOTIFY);
    LinkAddress address = Loopback(listener.Port());
    SendMessageA(link, WM_LINK_COMMAND, LINK_CMD_CONNECT, reinterpret_cast<LPARAM>(&address));
    Socket peer = listener.Accept();
    ASSERT_TRUE(peer.valid());
    ASSERT_TRUE(peer.SendAll("data while closing"));
    host.reset();  // the owned LinkClient window goes with it
    EXPECT_FALSE(IsWindow(link));
    EXPECT_TRUE(peer.WaitClosed());
}

TEST(LinkClient, AReplyHandlerMayCloseTheLinkWindow)
{
    Listener listener;
    ClientHost client;
    HWND link = client.link();
    client.host().OnMessage(WM_LINK_NOTIFY, [link](WPARAM what, LPARAM value) {
        if (what == LINK_REPLY_CONNECT && value == LINK_PEER_CLOSED)
            SendMessageA(link, WM_LINK_COMMAND, LINK_CMD_CLOSE, 0);
        return 0;
    });
    client.Connect(listener.Port());
    ASSERT_TRUE(client.WaitFor(LINK_REPLY_CONNECT, LINK_CONNECTED));
    Socket peer = listener.Accept();
    ASSERT_TRUE(peer.SendAll("bye"));
    peer.Close();
    ASSERT_TRUE(client.WaitFor(LINK_REPLY_CONNECT, LINK_PEER_CLOSED));
    EXPECT_FALSE(IsWindow(link));
    wbtest::PumpMessages(200);
    EXPECT_EQ("bye", client.ReceivedBytes());
}

TEST(LinkClient, APeerThatDoesNotReadGetsEveryAcceptedTextAndRefusedOnesAreReportedAsFailures)
{
    Listener listener;
    ClientHost client;
    client.Connect(listener.Port());
    ASSERT_TRUE(client.WaitFor(LINK_REPLY_CONNECT, LINK_CONNECTED));
    Socket peer = listener.Accept();

    std::string accepted;
    int refused = 0;
    for (int i = 0; i < 2000 && refused < 3; ++i) {
        std::string text(60000, static_cast<char>('a' + i % 26));
        text += std::to_string(i) + ";";
        client.host().Clear();
        client.SendText(text);
        auto replies = client.Replies();
        ASSERT_EQ(1u, replies.size());
        ASSERT_EQ(LINK_REPLY_SEND, replies[0].what);
        if (replies[0].value == LINK_SEND_DONE) {
            ASSERT_EQ(0, refused) << "a text taken after a refusal";
            accepted += text;
        } else {
            EXPECT_EQ(WSA_IO_PENDING, replies[0].value);
            ++refused;
        }
    }
    ASSERT_EQ(3, refused);
    // The peer reads now: the accepted texts arrive whole and in order, the
    // refused ones never.
    std::string got = peer.Read(accepted.size(), 60000);
    EXPECT_EQ(accepted.size(), got.size());
    EXPECT_TRUE(got == accepted);
    EXPECT_EQ("", peer.Read(1, 300));
}

TEST(LinkClient, AConnectThatFailsAtOnceIsAnsweredWithItsErrorNeverAsStarted)
{
    ClientHost client;
    // Broadcast without SO_BROADCAST: the connect call itself fails.
    LinkAddress address{255, 255, 255, 255, 5000};
    client.Command(LINK_CMD_CONNECT, reinterpret_cast<LPARAM>(&address));
    ASSERT_EQ(1u, client.Replies().size());
    EXPECT_EQ(LINK_REPLY_CONNECT, client.Replies()[0].what);
    EXPECT_NE(0, client.Replies()[0].value);
    EXPECT_GT(client.Replies()[0].value, LINK_FAIL_LOCAL_ADDRESSES);  // a Winsock code
}

TEST(LinkClient, CloseWhileTheConnectIsUnderWay)
{
    Listener listener;
    ClientHost client;
    client.Connect(listener.Port());
    client.Command(LINK_CMD_CLOSE, 0);
    EXPECT_FALSE(IsWindow(client.link()));
    Socket peer = listener.Accept(2000);
    if (peer.valid()) {
        EXPECT_TRUE(peer.WaitClosed());
    }
}

TEST(LinkClient, TextsLongerThanOneSendTakesAreRefusedWhole)
{
    Listener listener;
    ClientHost client;
    client.Connect(listener.Port());
    ASSERT_TRUE(client.WaitFor(LINK_REPLY_CONNECT, LINK_CONNECTED));
    Socket peer = listener.Accept();
    client.host().Clear();
    client.SendText(std::string(70000, 'x'));
    ASSERT_EQ(1u, client.Replies().size());
    EXPECT_EQ(WSAEMSGSIZE, client.Replies()[0].value);
    client.SendText(std::string(3000, 'y'));  // longer than a record, shorter than the limit
    EXPECT_EQ(std::string(3000, 'y'), peer.Read(3000));
}

// A creator whose handler of a record closes the link window while the peer
// is still sending: the window goes at once (it does not wait for the
// receive thread, which waits for that handler), the connection closes,
// what arrived is a prefix of what was sent, and the window's relay goes
// with it.
TEST(LinkClient, ARecordHandlerMayCloseTheLinkWindowWhileBytesArrive)
{
    Listener listener;
    ClientHost client;
    HWND link = client.link();
    EXPECT_EQ(1, RelayWindowsOnThisThread());
    client.host().OnMessage(WM_COPYDATA, [link](WPARAM, LPARAM) {
        if (IsWindow(link))
            SendMessageA(link, WM_LINK_COMMAND, LINK_CMD_CLOSE, 0);
        return TRUE;
    });
    client.Connect(listener.Port());
    ASSERT_TRUE(client.WaitFor(LINK_REPLY_CONNECT, LINK_CONNECTED));
    Socket peer = listener.Accept();
    const std::string stream = Pattern(200000);
    BackgroundSend sending(peer, stream);
    ASSERT_TRUE(wbtest::PumpUntil([&] { return !IsWindow(link); }));
    EXPECT_TRUE(wbtest::PumpUntil([&] { return sending.Done(); }));
    EXPECT_TRUE(peer.WaitClosed());
    wbtest::PumpMessages(100);
    std::string got = client.ReceivedBytes();
    EXPECT_FALSE(got.empty());
    EXPECT_EQ(stream.substr(0, got.size()), got);
    EXPECT_EQ(0, RelayWindowsOnThisThread());
}

// One window connects, talks and disconnects again and again, to peers that
// listen and to ports where nothing listens: every connection carries its
// own bytes both ways and nothing of the one before, and the receive
// threads do not pile up (one serves the window between its connections and
// ends with it). (No SCOPED_TRACE here: it starts a thread of its own.)
TEST(LinkClient, ManyConnectionsOfOneWindowEachWorkAndLeaveNoThreadBehind)
{
    Listener listener;
    int threadsBefore = wbtest::ThreadCount();
    auto client = std::make_unique<ClientHost>();
    for (int i = 0; i < 12; ++i) {
        client->host().Clear();
        if (i % 3 == 2) {
            client->Connect(UnusedPort());
            ASSERT_TRUE(client->WaitFor(LINK_REPLY_CONNECT, LINK_ERROR_BASE + WSAECONNREFUSED)) << i;
            continue;
        }
        client->Connect(listener.Port());
        ASSERT_TRUE(client->WaitFor(LINK_REPLY_CONNECT, LINK_CONNECTED)) << i;
        Socket peer = listener.Accept();
        ASSERT_TRUE(peer.valid()) << i;
        std::string out = "to peer " + std::to_string(i);
        client->SendText(out);
        EXPECT_EQ(out, peer.Read(out.size()));
        std::string in = "from peer " + std::to_string(i);
        ASSERT_TRUE(peer.SendAll(in));
        ASSERT_TRUE(wbtest::PumpUntil([&] { return client->ReceivedBytes() == in; }))
            << i << ": " << client->ReceivedBytes();
        if (i % 2 == 0) {
            client->Command(LINK_CMD_DISCONNECT, LINK_DISCONNECT_QUIET);
            EXPECT_TRUE(peer.WaitClosed()) << i;
        } else {
            peer.Close();
            ASSERT_TRUE(client->WaitFor(LINK_REPLY_CONNECT, LINK_PEER_CLOSED)) << i;
        }
    }
    wbtest::PumpMessages(100);
    EXPECT_LE(wbtest::ThreadCount(), threadsBefore + 1);
    client.reset();
    EXPECT_TRUE(wbtest::PumpUntil([&] { return wbtest::ThreadCount() <= threadsBefore; }))
        << wbtest::ThreadCount() << " threads, " << threadsBefore << " before";
}

// A connection lost in the middle of a large transfer is answered exactly
// once, whether the loss shows as the peer's close or as a failed read.
// Under Wine a reset always arrives as FD_CLOSE; a read that fails without
// one (as a reset found while reading does on Windows) is brought about by
// shutting down the receiving side of the link's socket, so that the next
// read of the peer's bytes fails and the engine closes the socket.
TEST(LinkClient, AConnectionLostDuringALargeTransferIsAnsweredOnce)
{
    enum Loss { PEER_RESETS, READ_FAILS };
    struct Row {
        const char* name;
        Loss loss;
        std::vector<LPARAM> answers;  // any one of these, once
    } rows[] = {
        {"the peer resets after more than 64 KB", PEER_RESETS,
         {LINK_PEER_CLOSED, LINK_ERROR_BASE + WSAECONNRESET}},
        {"a read fails after more than 64 KB", READ_FAILS, {LINK_ERROR_BASE + WSAESHUTDOWN}},
    };
    const std::string first = Pattern(100000);
    const std::string more = Pattern(300000);
    for (const Row& row : rows) {
        Listener listener;
        ClientHost client;
        client.Connect(listener.Port());
        ASSERT_TRUE(client.WaitFor(LINK_REPLY_CONNECT, LINK_CONNECTED)) << row.name;
        Socket peer = listener.Accept();
        ASSERT_TRUE(peer.valid()) << row.name;
        ASSERT_TRUE(peer.SendAll(first)) << row.name;
        ASSERT_TRUE(wbtest::PumpUntil([&] { return client.ReceivedBytes().size() == first.size(); }))
            << row.name;
        EXPECT_TRUE(client.ReceivedBytes() == first) << row.name;
        if (row.loss == PEER_RESETS) {
            ASSERT_TRUE(peer.SendAll(more)) << row.name;
            linger reset{1, 0};
            setsockopt(peer.get(), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&reset),
                       sizeof reset);
            peer.Close();
        } else {
            ASSERT_EQ(0, shutdown(client.RecordSocket(), SD_RECEIVE)) << row.name;
            ASSERT_TRUE(peer.SendAll(more)) << row.name;
        }
        ASSERT_TRUE(wbtest::PumpUntil([&] { return !client.LostReplies().empty(); })) << row.name;
        wbtest::PumpMessages(300);  // a second answer would come now
        std::vector<LPARAM> lost = client.LostReplies();
        ASSERT_EQ(1u, lost.size()) << row.name;
        EXPECT_NE(row.answers.end(), std::find(row.answers.begin(), row.answers.end(), lost[0]))
            << row.name << ": " << lost[0];
        EXPECT_EQ(1u, client.Count(LINK_REPLY_CONNECT, LINK_CONNECTED)) << row.name;

        // The link is free again: a new connect of the same window works.
        client.host().Clear();
        client.Connect(listener.Port());
        ASSERT_TRUE(client.WaitFor(LINK_REPLY_CONNECT, LINK_CONNECTED)) << row.name;
        Socket next = listener.Accept();
        client.SendText("G0 X0\n");
        EXPECT_EQ("G0 X0\n", next.Read(6)) << row.name;
    }
}
