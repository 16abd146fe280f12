// LinkServer.dll through its three ordinal exports, loaded from the program
// folder as an outside host would, against loopback clients.
#include <winsock2.h>  // before windows.h, which would bring the old winsock.h

#include "BoundedThread.h"
#include "LoopbackSockets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AppMessages.h"
#include "CopyData.h"
#include "TestSupport.h"

using namespace linktest;

namespace {

const char kUnknownSystemError[] = "\xCE\xB4\xD6\xAA\xCF\xB5\xCD\xB3\xB4\xED\xCE\xF3.";
const char kPortError[] = "\xB7\xFE\xCE\xF1\xC6\xF7\xB6\xCB\xBF\xDA\xC9\xE8\xB6\xA8\xB4\xED\xCE\xF3.";
const int kLoopbackIp[4] = {127, 0, 0, 1};

struct Exports {
    HMODULE module = nullptr;
    StartLinkServerFn start = nullptr;
    StopLinkServerFn stop = nullptr;
    SendLinkServerDataFn send = nullptr;
};

// LinkServer.dll from the program folder, one reference more, and its
// exports by ordinal.
Exports LoadServer()
{
    Exports e;
    std::string path = wbtest::ProgramFolder() + "LinkServer.dll";
    e.module = LoadLibraryA(path.c_str());
    auto get = [&](int ordinal) {
        return reinterpret_cast<void*>(GetProcAddress(e.module, MAKEINTRESOURCEA(ordinal)));
    };
    e.start = reinterpret_cast<StartLinkServerFn>(get(1));
    e.stop = reinterpret_cast<StopLinkServerFn>(get(2));
    e.send = reinterpret_cast<SendLinkServerDataFn>(get(3));
    return e;
}

const Exports& Server()
{
    static Exports exports = LoadServer();
    return exports;
}

struct Report {
    int code;
    std::string text;
};

struct Record {
    uint32_t socket;
    std::string bytes;
    std::string peer;
};

// A host window that keeps every report with its text (which lives only
// during the call) and every record.
class ServerHost {
public:
    ServerHost()
    {
        m_window.OnMessage(WM_LINK_NOTIFY, [this](WPARAM code, LPARAM text) {
            m_reports.push_back({static_cast<int>(code), reinterpret_cast<const char*>(text)});
            return 0;
        });
    }
    ~ServerHost()
    {
        Server().stop();
        wbtest::PumpMessages(50);
    }
    HWND hwnd() const { return m_window.hwnd(); }
    wbtest::RecorderWindow& window() { return m_window; }
    const std::vector<Report>& Reports() const { return m_reports; }
    bool Reported(int code) const
    {
        for (const Report& r : m_reports)
            if (r.code == code)
                return true;
        return false;
    }
    std::vector<Record> Records() const
    {
        std::vector<Record> out;
        for (const auto& c : m_window.CopyData()) {
            if (c.channel != COPYDATA_LINK_SERVER || c.bytes.size() != sizeof(CopyDataRecord))
                continue;
            const auto* r = reinterpret_cast<const CopyDataRecord*>(c.bytes.data());
            out.push_back({r->socket, std::string(reinterpret_cast<const char*>(r->data),
                                                  static_cast<size_t>(r->count)),
                           r->peer});
        }
        return out;
    }
    std::string BytesFrom(uint32_t socket) const
    {
        std::string bytes;
        for (const Record& r : Records())
            if (r.socket == socket)
                bytes += r.bytes;
        return bytes;
    }
    int Start(int port) { return Server().start(hwnd(), kLoopbackIp, port); }

private:
    wbtest::RecorderWindow m_window;
    std::vector<Report> m_reports;
};

// The socket the server gave the client that sent `marker` first.
uint32_t SocketOf(ServerHost& host, const std::string& marker)
{
    uint32_t found = 0;
    wbtest::PumpUntil([&] {
        for (const Record& r : host.Records())
            if (r.bytes.compare(0, marker.size(), marker) == 0)
                found = r.socket;
        return found != 0;
    });
    return found;
}

// StartLinkServer called on another thread than the host's: the server then
// has no relay on the host's thread and sends its records one by one.
int StartFromAnotherThread(HWND host, int port)
{
    int result = -1;
    // The start's reports are sent to the host: this thread pumps meanwhile.
    wbtest::BoundedThread starter("StartLinkServer on another thread", [&] {
        result = Server().start(host, kLoopbackIp, port);
    });
    return starter.Join() ? result : -1;
}

}  // namespace

TEST(LinkServer, ExportsByOrdinal)
{
    ASSERT_NE(nullptr, Server().module);
    EXPECT_NE(nullptr, Server().start);
    EXPECT_NE(nullptr, Server().stop);
    EXPECT_NE(nullptr, Server().send);
}

TEST(LinkServer, StartChecksThePortAndStopWithoutServerReportsZero)
{
    {
        ServerHost host;
        EXPECT_EQ(LINKSERVER_START_BAD_PORT, host.Start(9));
        ASSERT_EQ(1u, host.Reports().size());
        EXPECT_EQ(LINKSERVER_REPORT_BAD_PORT, host.Reports()[0].code);
        EXPECT_EQ(kPortError, host.Reports()[0].text);
        EXPECT_EQ(LINKSERVER_START_BAD_PORT, host.Start(65536));
    }
    for (int port : {10, 65535}) {
        ServerHost host;
        EXPECT_NE(LINKSERVER_START_BAD_PORT, host.Start(port)) << port;
    }
    // Reports go to the host of the last start, also a failed one.
    ServerHost host;
    host.Start(9);
    EXPECT_EQ(0, Server().stop());
    ASSERT_FALSE(host.Reports().empty());
    EXPECT_EQ(0, host.Reports().back().code);
    EXPECT_EQ(std::string(kUnknownSystemError) + " errid = 0", host.Reports().back().text);
}

TEST(LinkServer, DeliversAClientsBytesAndAnswersThatClientOnly)
{
    ServerHost host;
    int port = UnusedPort();
    ASSERT_EQ(LINKSERVER_START_OK, host.Start(port));
    ASSERT_FALSE(host.Reports().empty());
    EXPECT_EQ(LINKSERVER_REPORT_STARTED, host.Reports().back().code);
    EXPECT_EQ("server start ok.", host.Reports().back().text);

    Socket a = Connect(port);
    Socket b = Connect(port);
    ASSERT_TRUE(a.SendAll("hello"));
    uint32_t sa = SocketOf(host, "hello");
    ASSERT_NE(0u, sa);
    std::vector<Record> records = host.Records();
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("hello", records[0].bytes);
    EXPECT_EQ("127.0.0.1:" + std::to_string(a.LocalPort()), records[0].peer);

    EXPECT_EQ(LINKSERVER_SEND_OK, Server().send(sa, "reply", 5));
    EXPECT_EQ("reply", a.Read(5));
    EXPECT_EQ("", b.Read(1, 200));
    // Longer than a record: all of it goes, nothing beyond it.
    std::string longer(5000, 'L');
    longer += "end";
    EXPECT_EQ(LINKSERVER_SEND_OK, Server().send(sa, longer.c_str(), static_cast<int>(longer.size())));
    EXPECT_EQ(longer, a.Read(longer.size()));
    EXPECT_EQ("", a.Read(1, 200));

    size_t reports = host.Reports().size();
    EXPECT_EQ(LINKSERVER_SEND_NO_SOCKET, Server().send(0, "x", 1));
    EXPECT_EQ(reports, host.Reports().size());
}

TEST(LinkServer, AFailedSendToAGoneClientIsReportedAndTheOthersAreStillServed)
{
    ServerHost host;
    int port = UnusedPort();
    ASSERT_EQ(LINKSERVER_START_OK, host.Start(port));
    Socket a = Connect(port);
    Socket b = Connect(port);
    ASSERT_TRUE(a.SendAll("from a"));
    ASSERT_TRUE(b.SendAll("from b"));
    uint32_t sa = SocketOf(host, "from a");
    uint32_t sb = SocketOf(host, "from b");
    ASSERT_NE(0u, sa);
    a.Close();
    // Once the server saw a close, a send to a's socket fails and is
    // reported with its error (10058 while the slot waits to be dropped,
    // 87 after)...
    size_t reports = host.Reports().size();
    ASSERT_TRUE(wbtest::PumpUntil([&] { return Server().send(sa, "late", 4) != LINKSERVER_SEND_OK; }));
    ASSERT_GT(host.Reports().size(), reports);
    int code = host.Reports().back().code;
    EXPECT_TRUE(code == WSAESHUTDOWN || code == ERROR_INVALID_PARAMETER) << code;
    // ...and the server goes on: b is answered, and a new client is served.
    EXPECT_EQ(LINKSERVER_SEND_OK, Server().send(sb, "still", 5));
    EXPECT_EQ("still", b.Read(5));
    Socket c = Connect(port);
    ASSERT_TRUE(c.SendAll("from c"));
    EXPECT_NE(0u, SocketOf(host, "from c"));
}

TEST(LinkServer, AHostThatStopsTheServerWhileARecordIsDeliveredGetsTheRestInOrder)
{
    ServerHost host;
    int port = UnusedPort();
    ASSERT_EQ(LINKSERVER_START_OK, host.Start(port));
    bool stopped = false;
    host.window().OnMessage(WM_COPYDATA, [&](WPARAM, LPARAM) {
        if (!stopped) {
            stopped = true;
            Server().stop();
        }
        return 1;
    });
    std::string data;
    for (int i = 0; i < 5000; ++i)
        data += static_cast<char>('0' + i % 10);
    Socket client = Connect(port);
    ASSERT_TRUE(client.SendAll(data));
    ASSERT_TRUE(wbtest::PumpUntil([&] { return stopped; }));
    ASSERT_TRUE(wbtest::PumpUntil([&] { return host.Reported(WSAENOTCONN); }));
    std::string got;
    for (const Record& r : host.Records())
        got += r.bytes;
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(data.substr(0, got.size()), got);
    EXPECT_TRUE(client.WaitClosed());
}

TEST(LinkServer, StartingTwiceOnOnePortLeavesOneServer)
{
    ServerHost host;
    int port = UnusedPort();
    ASSERT_EQ(LINKSERVER_START_OK, host.Start(port));
    ASSERT_EQ(LINKSERVER_START_OK, host.Start(port));
    Socket client = Connect(port);
    ASSERT_TRUE(client.SendAll("once"));
    ASSERT_NE(0u, SocketOf(host, "once"));
    wbtest::PumpMessages(200);
    EXPECT_EQ(1u, host.Records().size());
}

TEST(LinkServer, StopClosesTheClientsAndTheThreadReportsItsEnd)
{
    ServerHost host;
    int port = UnusedPort();
    ASSERT_EQ(LINKSERVER_START_OK, host.Start(port));
    Socket client = Connect(port);
    ASSERT_TRUE(client.SendAll("x"));
    ASSERT_NE(0u, SocketOf(host, "x"));
    EXPECT_EQ(0, Server().stop());
    EXPECT_TRUE(client.WaitClosed());
    ASSERT_TRUE(wbtest::PumpUntil([&] { return host.Reported(WSAENOTCONN); }));
    bool named = false;
    for (const Report& r : host.Reports())
        named |= r.code == WSAENOTCONN && r.text == "WSAENOTCONN";
    EXPECT_TRUE(named);
    EXPECT_FALSE(Connect(port).valid());
}

// A host that frees the library while its server still runs: the receive
// thread keeps the library loaded until it has left its code, and the
// process still ends without waiting in the library's unload.
WB_CHILD(server_freed_while_running)
{
    int port = args.empty() ? 0 : std::atoi(args[0].c_str());
    wbtest::RecorderWindow host(true);
    Exports server = LoadServer();
    if (!server.start || server.start(host.hwnd(), kLoopbackIp, port) != LINKSERVER_START_OK)
        return 2;
    FreeLibrary(server.module);
    if (!GetModuleHandleA("LinkServer.dll"))
        return 3;  // unloaded under its running thread
    Socket client = Connect(port);
    if (!client.valid() || !client.SendAll("still served"))
        return 4;
    bool delivered = wbtest::PumpUntil([&] { return !host.CopyData().empty(); });
    return delivered ? 0 : 5;
}

TEST(LinkServer, FreeingTheLibraryWhileTheServerRunsNeitherUnloadsItUnderItsThreadNorHangsTheExit)
{
    EXPECT_EQ(0, wbtest::RunChild("server_freed_while_running", {std::to_string(UnusedPort())}));
}

// A host that started and stopped the server on its own thread (the server
// made its relay window there) and then frees the library: the library goes,
// and so does the relay, whose code went with it; the host's thread goes on
// handling its messages.
WB_CHILD(server_freed_after_use)
{
    int port = args.empty() ? 0 : std::atoi(args[0].c_str());
    wbtest::RecorderWindow host(true);
    Exports server = LoadServer();
    if (!server.start || !server.stop || server.start(host.hwnd(), kLoopbackIp, port) != LINKSERVER_START_OK)
        return 2;
    if (RelayWindowsOnThisThread() != 1)
        return 3;
    {
        Socket client = Connect(port);
        if (!client.valid() || !client.SendAll("served") ||
            !wbtest::PumpUntil([&] { return !host.CopyData().empty(); }))
            return 4;
    }
    server.stop();
    // The receive thread reports its end (10057) as it leaves.
    if (!wbtest::PumpUntil([&] { return !host.MessagesOf(WM_LINK_NOTIFY).empty() &&
                                        host.MessagesOf(WM_LINK_NOTIFY).back().wParam == 0; }))
        return 5;
    wbtest::PumpMessages(200);
    FreeLibrary(server.module);
    if (GetModuleHandleA("LinkServer.dll"))
        return 6;
    if (RelayWindowsOnThisThread() != 0)
        return 7;
    wbtest::PumpMessages(100);
    return 0;
}

TEST(LinkServer, FreeingTheLibraryAfterAStartOnTheHostsThreadTakesTheRelayWithIt)
{
    EXPECT_EQ(0, wbtest::RunChild("server_freed_after_use", {std::to_string(UnusedPort())}));
}

// A client's stream reaches the host whole and in order, in records of 1 to
// 1024 bytes, whether the server was started on the host's thread (records
// through the relay there) or on another thread (one send per record). A
// host that pumps messages inside a record handler never gets the next
// record nested in it: the receive thread waits until each was handled.
TEST(LinkServer, AClientsStreamArrivesWholeInOrderWithAndWithoutTheRelay)
{
    for (bool startedOnHostThread : {true, false}) {
        SCOPED_TRACE(startedOnHostThread ? "started on the host's thread" : "started on another thread");
        ServerHost host;
        int depth = 0;
        int deepest = 0;
        int records = 0;
        host.window().OnMessage(WM_COPYDATA, [&](WPARAM, LPARAM) {
            deepest = std::max(deepest, ++depth);
            if (++records % 50 == 1)
                wbtest::PumpMessages(20);
            --depth;
            return TRUE;
        });
        int port = UnusedPort();
        int started = startedOnHostThread ? host.Start(port) : StartFromAnotherThread(host.hwnd(), port);
        ASSERT_EQ(LINKSERVER_START_OK, started);
        wbtest::PumpMessages(20);  // a relay let go closes on its thread's next messages
        EXPECT_EQ(startedOnHostThread ? 1 : 0, RelayWindowsOnThisThread());

        const std::string stream = Pattern(300000);
        Socket client = Connect(port);
        ASSERT_TRUE(client.valid());
        size_t received = 0;
        {
            BackgroundSend sending(client, stream);
            ASSERT_TRUE(wbtest::PumpUntil(
                [&] {
                    received = 0;
                    for (const auto& c : host.window().CopyData())
                        received += reinterpret_cast<const CopyDataRecord*>(c.bytes.data())->count;
                    return received >= stream.size();
                },
                20000))
                << "received " << received;
            EXPECT_TRUE(sending.Ok());
        }
        std::string joined;
        uint32_t socket = 0;
        for (const auto& c : host.window().CopyData()) {
            ASSERT_EQ(COPYDATA_LINK_SERVER, c.channel);
            ASSERT_EQ(sizeof(CopyDataRecord), c.bytes.size());
            const auto* r = reinterpret_cast<const CopyDataRecord*>(c.bytes.data());
            ASSERT_EQ(COPYDATA_KIND_DATA, r->kind);
            ASSERT_TRUE(r->count >= 1 && r->count <= kCopyDataBytes) << r->count;
            for (int k = r->count; k < kCopyDataBytes; ++k)
                ASSERT_EQ(0, r->data[k]);
            ASSERT_EQ("127.0.0.1:" + std::to_string(client.LocalPort()), std::string(r->peer));
            if (socket == 0)
                socket = r->socket;
            ASSERT_EQ(socket, r->socket);
            joined.append(reinterpret_cast<const char*>(r->data), static_cast<size_t>(r->count));
        }
        EXPECT_TRUE(joined == stream) << "the stream arrived changed, " << joined.size() << " bytes";
        EXPECT_EQ(1, deepest);
    }
}

// The host window is destroyed by its own handler of the first record while
// the client goes on sending: the server neither crashes nor stalls, stops
// cleanly, and serves the next host.
TEST(LinkServer, AHostDestroyedWhileBytesArriveLeavesTheServerSound)
{
    int port = UnusedPort();
    {
        auto doomed = std::make_unique<wbtest::RecorderWindow>(true);
        HWND doomedWindow = doomed->hwnd();
        doomed->OnMessage(WM_COPYDATA, [doomedWindow](WPARAM, LPARAM) {
            DestroyWindow(doomedWindow);
            return TRUE;
        });
        ASSERT_EQ(LINKSERVER_START_OK, Server().start(doomedWindow, kLoopbackIp, port));
        Socket client = Connect(port);
        BackgroundSend sending(client, Pattern(400000));
        ASSERT_TRUE(wbtest::PumpUntil([&] { return !IsWindow(doomedWindow) && sending.Done(); }, 20000));
        EXPECT_TRUE(sending.Ok());
        wbtest::PumpMessages(100);  // the rest arrives for a host that is gone
        EXPECT_EQ(1u, doomed->CopyData().size());
        EXPECT_EQ(0, Server().stop());
        EXPECT_TRUE(client.WaitClosed());
    }
    ServerHost host;
    ASSERT_EQ(LINKSERVER_START_OK, host.Start(port));
    Socket client = Connect(port);
    ASSERT_TRUE(client.SendAll("next host"));
    EXPECT_NE(0u, SocketOf(host, "next host"));
}

// A record handler that restarts the server cannot wait for the receive
// thread that is waiting for it: the start says the server is busy instead
// of hanging, and a start after the handler succeeds.
TEST(LinkServer, ARestartFromARecordHandlerIsRefusedAsBusyInsteadOfHanging)
{
    ServerHost host;
    int port = UnusedPort();
    ASSERT_EQ(LINKSERVER_START_OK, host.Start(port));
    int restart = -1;
    host.window().OnMessage(WM_COPYDATA, [&](WPARAM, LPARAM) {
        if (restart == -1)
            restart = host.Start(port);
        return TRUE;
    });
    Socket client = Connect(port);
    ASSERT_TRUE(client.SendAll("restart"));
    ASSERT_TRUE(wbtest::PumpUntil([&] { return restart != -1; }));
    EXPECT_EQ(LINKSERVER_START_BUSY, restart);
    EXPECT_TRUE(client.WaitClosed());
    ASSERT_TRUE(wbtest::PumpUntil([&] { return host.Reported(WSAENOTCONN); }));
    ASSERT_EQ(LINKSERVER_START_OK, host.Start(port));
    Socket again = Connect(port);
    ASSERT_TRUE(again.SendAll("again"));
    EXPECT_NE(0u, SocketOf(host, "again"));
}

// A client that does not read: sends are taken until the socket's buffers
// are full and a rest waits; the next send is refused, returns 0 all the
// same and is reported as WSA_IO_PENDING; the client stays connected and
// gets every byte that was taken, in order, and none of the refused ones.
TEST(LinkServer, ASendRefusedForAPendingRestReturnsZeroAndIsReported)
{
    ServerHost host;
    int port = UnusedPort();
    ASSERT_EQ(LINKSERVER_START_OK, host.Start(port));
    Socket client = Connect(port);
    ASSERT_TRUE(client.SendAll("hi"));
    uint32_t socket = SocketOf(host, "hi");
    ASSERT_NE(0u, socket);

    std::string taken;
    bool refused = false;
    for (int i = 0; i < 2000 && !refused; ++i) {
        std::string chunk = Pattern(60000).substr(0, 59990) + std::to_string(10000 + i);
        size_t reports = host.Reports().size();
        ASSERT_EQ(LINKSERVER_SEND_OK, Server().send(socket, chunk.data(), static_cast<int>(chunk.size())));
        refused = host.Reports().size() > reports;
        if (!refused)
            taken += chunk;
    }
    ASSERT_TRUE(refused);
    EXPECT_EQ(WSA_IO_PENDING, host.Reports().back().code);
    EXPECT_EQ("WSA_IO_PENDING", host.Reports().back().text);
    std::string got = client.Read(taken.size(), 60000);
    EXPECT_EQ(taken.size(), got.size());
    EXPECT_TRUE(got == taken);
    EXPECT_EQ("", client.Read(1, 300));
    // Drained, the server takes sends to the client again.
    ASSERT_TRUE(wbtest::PumpUntil([&] {
        size_t reports = host.Reports().size();
        return Server().send(socket, "more", 4) == LINKSERVER_SEND_OK && host.Reports().size() == reports;
    }));
    EXPECT_EQ("more", client.Read(4));
}
