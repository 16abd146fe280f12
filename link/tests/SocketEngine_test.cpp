// The socket engine against real loopback peers: client and server use, the
// caller's interruption of the worker's wait, partial sends and their rests
// (with and without FD_WRITE), the idle rule with an injected clock, the
// 63-socket table. Every wait is bounded and named (BoundedWaits.h).
#include <winsock2.h>  // before windows.h, which would bring the old winsock.h

#include "BoundedThread.h"
#include "ConnectedEngine.h"
#include "EngineWorker.h"
#include "LoopbackSockets.h"
#include "ScopedHandle.h"
#include "SocketEngine.h"
#include "BoundedWaits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

using namespace linktest;

namespace {

// A server engine listening on a loopback port the system chose.
int ListenOnLoopback(CSocketEngine& engine, int idleSeconds)
{
    if (engine.Listen(kLoopback, 0, INFINITE, idleSeconds) != 0)
        return 0;
    sockaddr_in address = {};
    int length = sizeof address;
    getsockname(engine.FirstSocket(), reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// A client of the listening engine's port, once the worker has accepted
// it: its accepted connections grow by one.
testing::AssertionResult ConnectAccepted(EngineWorker& worker, int port, const std::string& who, Socket* clientOut)
{
    const size_t before = worker.Accepted().size();
    *clientOut = Connect(port);
    return WaitFor(who + "'s accept", [&] { return worker.Accepted().size() == before + 1; });
}

struct FakeClock {
    std::atomic<uint32_t> now{1000};
    static uint32_t Read(void* self) { return static_cast<FakeClock*>(self)->now.load(); }
};

// Joins a helper thread that uses the test's engine: one that does not end
// in time would go on inside an engine the test destroys next, so the
// program ends instead, naming it.
void JoinOrEnd(wbtest::BoundedThread& helper, const std::string& what)
{
    wbtest::HangStep("the end of " + what);
    if (!helper.Join())
        wbtest::EndTestProgram(what + " did not end within " +
                               std::to_string(wbtest::BoundedThread::kDefaultTimeoutMs) +
                               " ms; it still uses the test's engine");
}

// Sets a flag when the scope ends, so that a helper thread polling it ends
// before its own owner (declared earlier) waits for it.
class StopOnExit {
public:
    explicit StopOnExit(std::atomic<bool>& flag) : m_flag(flag) {}
    ~StopOnExit() { m_flag = true; }
    StopOnExit(const StopOnExit&) = delete;
    StopOnExit& operator=(const StopOnExit&) = delete;

private:
    std::atomic<bool>& m_flag;
};

uint64_t BytesDrained(EngineWorker& worker, bool withoutFdWriteOnly)
{
    uint64_t drained = 0;
    for (const PassRecord& p : worker.Passes()) {
        if (!withoutFdWriteOnly || !(p.events.events & FD_WRITE))
            drained += p.events.bytesSent;
    }
    return drained;
}

}  // namespace

// Each test under a watch that names it and its step should one hang.
class SocketEngine : public testing::Test {
protected:
    wbtest::HangWatch m_watch{"the test's start", kStepLimitMs};
};

TEST_F(SocketEngine, WithoutSocketsAPassEndsAtOnceAndCloseAllHasNothingToDo)
{
    CSocketEngine engine;
    EngineEvents ev;
    ev.events = 7;
    EXPECT_EQ(kEngineNotConnected, engine.ProcessEvents(ev));
    EXPECT_EQ(0u, ev.events);
    EXPECT_EQ(nullptr, ev.buffer);
    EXPECT_EQ(kEngineNotConnected, engine.CloseAll());
    EXPECT_EQ(kEngineNotConnected, engine.Send(1234, "x", 1));
}

TEST_F(SocketEngine, ClientConnectsSendsExactBytesReceivesAndSeesThePeerClose)
{
    Listener listener;
    CSocketEngine engine;
    ASSERT_EQ(0, engine.Connect(kLoopback, static_cast<uint16_t>(listener.Port()), INFINITE, 0));
    SOCKET s = engine.FirstSocket();
    // No pass has seen FD_CONNECT yet: no peer connection is up.
    EXPECT_EQ(kEngineNotConnected, engine.Send(s, "early", 5));
    EXPECT_EQ(ENGINE_CONNECTING, engine.Mode());

    Socket peer = listener.Accept();
    ASSERT_TRUE(peer.valid());
    auto worker = std::make_unique<EngineWorker>(engine);
    ASSERT_TRUE(WaitFor("the worker's pass of the connect", [&] { return worker->Reported(FD_CONNECT); }));
    EXPECT_EQ(ENGINE_CONNECTED, engine.Mode());

    // The worker is blocked in an infinite wait: the send goes out beside it.
    EXPECT_EQ(0, engine.Send(s, "G1 X10\n", 7));
    EXPECT_EQ("G1 X10\n", peer.Read(7));
    EXPECT_EQ("", peer.Read(1, 200));  // nothing more on the wire

    ASSERT_TRUE(peer.SendAll("abc"));
    peer.Close();
    ASSERT_TRUE(WaitFor("the worker's end after the peer's close", [&] { return worker->Ended(); }));
    EXPECT_EQ("abc", worker->Received(s));
    bool sawClose = false;
    for (const PassRecord& p : worker->Passes())
        sawClose |= (p.events.events & FD_CLOSE) != 0;
    EXPECT_TRUE(sawClose);
    EXPECT_EQ(0u, engine.SocketCount());
    EXPECT_EQ(ENGINE_IDLE, engine.Mode());
}

TEST_F(SocketEngine, RefusedConnectClosesTheSlotAndReportsTheError)
{
    CSocketEngine engine;
    ASSERT_EQ(0, engine.Connect(kLoopback, static_cast<uint16_t>(UnusedPort()), INFINITE, 0));
    EngineWorker worker(engine);
    ASSERT_TRUE(WaitFor("the worker's end after the refused connect", [&] { return worker.Ended(); }));
    bool refused = false;
    for (const PassRecord& p : worker.Passes())
        refused |= (p.events.events & FD_CONNECT) && p.result == WSAECONNREFUSED &&
                   p.events.socketError == WSAECONNREFUSED;
    EXPECT_TRUE(refused);
    EXPECT_EQ(ENGINE_IDLE, engine.Mode());
}

TEST_F(SocketEngine, PartialSendIsKeptDrainedOnFdWriteAndANewSendMeanwhileIsRefused)
{
    ConnectedEngine link;
    ASSERT_TRUE(link.Open());

    // The peer reads nothing yet: a large send fills the socket buffers and
    // keeps the rest.
    const std::string payload = Pattern(48u << 20);
    int first = link.engine.Send(link.socket, payload.data(), static_cast<uint32_t>(payload.size()));
    ASSERT_EQ(WSAEWOULDBLOCK, first);
    EXPECT_EQ(kEnginePending, link.engine.Send(link.socket, "LOST", 4));

    wbtest::HangStep("the peer's read of the 48 MB");
    std::string got = link.peer.Read(payload.size(), 60000);
    ASSERT_EQ(payload.size(), got.size());
    EXPECT_TRUE(got == payload);  // byte-exact, "LOST" never went out
    EXPECT_EQ("", link.peer.Read(1, 200));
    // The pass that sent the last bytes may record them after the peer read
    // them.
    EXPECT_TRUE(WaitFor("the worker's record of a drain", [&] { return BytesDrained(*link.worker, false) > 0; }));
    // Once drained, sends are taken again.
    ASSERT_TRUE(WaitFor("a send taken after the drain",
                        [&] { return link.engine.Send(link.socket, "ok", 2) == 0; }));
    EXPECT_EQ("ok", link.peer.Read(2));
}

// A rest whose socket never signals FD_WRITE to the engine (its events go
// to an event of the test, which nobody waits on, as if the edge had been
// lost) still goes out whole: the timer the send set wakes the worker, and
// each pass after a wake tries the rest again.
TEST_F(SocketEngine, ARestGoesOutWholeWhenNoFdWriteReachesTheEngine)
{
    // Made first, so that it is closed after the socket that signals it.
    CScopedHandle elsewhere(WSACreateEvent());
    ASSERT_TRUE(elsewhere);
    ConnectedEngine link;
    ASSERT_TRUE(link.Open());
    ASSERT_EQ(0, WSAEventSelect(link.socket, elsewhere.get(), FD_WRITE | FD_READ | FD_CLOSE));

    const std::string payload = Pattern(16u << 20);
    ASSERT_EQ(WSAEWOULDBLOCK, link.engine.Send(link.socket, payload.data(), static_cast<uint32_t>(payload.size())));
    wbtest::HangStep("the peer's read of the 16 MB");
    std::string got = link.peer.Read(payload.size(), 60000);
    ASSERT_EQ(payload.size(), got.size()) << "the rest was not drained without FD_WRITE";
    EXPECT_TRUE(got == payload);
    EXPECT_TRUE(WaitFor("the worker's record of a drain by a retry",
                        [&] { return BytesDrained(*link.worker, true) > 0; }));
    ASSERT_TRUE(WaitFor("a send taken after the drain",
                        [&] { return link.engine.Send(link.socket, "ok", 2) == 0; }));
    EXPECT_EQ("ok", link.peer.Read(2));
}

// The same for a server's client while another client keeps the worker
// busy, so that its waits never time out: the rest is tried again after
// every wake, whichever socket woke the worker.
TEST_F(SocketEngine, ARestWithoutFdWriteGoesOutWhileAnotherClientKeepsTheWorkerBusy)
{
    CScopedHandle elsewhere(WSACreateEvent());  // closed after the socket that signals it
    ASSERT_TRUE(elsewhere);
    CSocketEngine engine;
    int port = ListenOnLoopback(engine, 0);
    ASSERT_NE(0, port);
    EngineWorker worker(engine);
    Socket busy, slow;
    ASSERT_TRUE(ConnectAccepted(worker, port, "the busy client", &busy));
    ASSERT_TRUE(ConnectAccepted(worker, port, "the slow client", &slow));
    const SOCKET slowSide = worker.Accepted()[1];
    ASSERT_EQ(0, WSAEventSelect(slowSide, elsewhere.get(), FD_WRITE | FD_READ | FD_CLOSE));

    std::atomic<bool> stop{false};
    wbtest::BoundedThread ticks("the busy client's ticks", [&] {
        while (!stop && busy.SendAll("t"))
            Sleep(1);
    });
    StopOnExit stopTicks(stop);  // before the ticks' end is waited for, a failed ASSERT too
    const std::string payload = Pattern(16u << 20);
    ASSERT_EQ(WSAEWOULDBLOCK, engine.Send(slowSide, payload.data(), static_cast<uint32_t>(payload.size())));
    wbtest::HangStep("the slow client's read of the 16 MB");
    std::string got = slow.Read(payload.size(), 60000);
    ASSERT_EQ(payload.size(), got.size()) << "the rest was not drained without FD_WRITE";
    EXPECT_TRUE(got == payload);
    EXPECT_FALSE(worker.Received(worker.Accepted()[0]).empty());
}

TEST_F(SocketEngine, ServerClosesIdleClientsEvenWithoutTheirFinAndKeepsBusyOnesAndTheListener)
{
    FakeClock clock;
    CSocketEngine engine;
    engine.SetTickSource(&FakeClock::Read, &clock);
    int port = ListenOnLoopback(engine, 300);
    ASSERT_NE(0, port);
    EngineWorker worker(engine);
    Socket silent = Connect(port);
    Socket busy = Connect(port);
    ASSERT_TRUE(WaitFor("both clients accepted", [&] { return engine.SocketCount() == 3; }));

    // Just under 300 s less 100 ms: nobody is idle yet.
    clock.now += 300000 - 100 - 1;
    EXPECT_EQ(0, engine.CheckIdleNow());
    EXPECT_EQ(3u, engine.SocketCount());

    ASSERT_TRUE(busy.SendAll("ping"));
    ASSERT_TRUE(WaitFor("the busy client's ping received", [&] {
        for (SOCKET s : worker.Accepted())
            if (worker.Received(s) == "ping")
                return true;
        return false;
    }));

    clock.now += 1;
    EXPECT_EQ(0, engine.CheckIdleNow());
    EXPECT_EQ(2u, engine.SocketCount());  // listener and the busy client
    // The silent client never sent its FIN; its slot is gone all the same
    // and it sees the server close.
    EXPECT_TRUE(silent.WaitClosed());

    // The listener was exempt: it still accepts.
    Socket late = Connect(port);
    ASSERT_TRUE(late.valid());
    EXPECT_TRUE(WaitFor("the late client accepted", [&] { return engine.SocketCount() == 3; }));
}

TEST_F(SocketEngine, TickClockKeepsRisingWhenTheSystemCounterWraps)
{
    FakeClock clock;
    CSocketEngine engine;
    engine.SetTickSource(&FakeClock::Read, &clock);
    clock.now = 0xFFFFFFF0u;
    int64_t before = engine.TickMs();
    clock.now = 0x10u;
    int64_t after = engine.TickMs();
    EXPECT_EQ(before + 0x20, after);
}

TEST_F(SocketEngine, ServesSixtyTwoClientsAndRefusesTheNextWithoutDisturbingThem)
{
    CSocketEngine engine;
    int port = ListenOnLoopback(engine, 0);
    ASSERT_NE(0, port);
    EngineWorker worker(engine);
    std::vector<Socket> clients;
    for (int i = 0; i < 62; ++i) {
        clients.push_back(Connect(port));
        ASSERT_TRUE(clients.back().valid()) << i;
    }
    ASSERT_TRUE(WaitFor("62 clients accepted", [&] { return engine.SocketCount() == 63; }));

    Socket extra = Connect(port);
    // Refused by the accept condition: closed at once, table unchanged.
    EXPECT_TRUE(extra.WaitClosed());
    EXPECT_EQ(63u, engine.SocketCount());

    for (size_t i = 0; i < clients.size(); ++i)
        ASSERT_TRUE(clients[i].SendAll("c" + std::to_string(i)));
    std::vector<SOCKET> accepted = worker.Accepted();
    ASSERT_EQ(62u, accepted.size());
    ASSERT_TRUE(WaitFor("a tag received from each of the 62 clients", [&] {
        size_t withData = 0;
        for (SOCKET s : accepted)
            withData += worker.Received(s).empty() ? 0 : 1;
        return withData == 62;
    }));
    // Each accepted socket answers its own client only.
    for (SOCKET s : accepted) {
        std::string tag = worker.Received(s);
        ASSERT_EQ(0, engine.Send(s, tag.data(), static_cast<uint32_t>(tag.size())));
    }
    // One time-out for all the answers: a fault that loses bytes must not
    // wait out a reader's time-out 62 times over.
    wbtest::HangStep("the 62 clients' reads of their answers");
    const DWORD start = GetTickCount();
    for (size_t i = 0; i < clients.size(); ++i) {
        const DWORD spent = GetTickCount() - start;
        const DWORD left = spent < kPeerTimeoutMs ? kPeerTimeoutMs - spent : 0;
        ASSERT_EQ("c" + std::to_string(i), clients[i].Read(std::to_string(i).size() + 1, left))
            << "the answer to client " << i << " within " << kPeerTimeoutMs << " ms of the first";
    }
}

// A closed slot takes the table's last one in its place: that client's
// unsent rest moves with it and still goes out whole.
TEST_F(SocketEngine, AnUnsentRestMovesWithItsSlotWhenAnEarlierClientCloses)
{
    CSocketEngine engine;
    int port = ListenOnLoopback(engine, 0);
    ASSERT_NE(0, port);
    EngineWorker worker(engine);
    Socket first, last;
    ASSERT_TRUE(ConnectAccepted(worker, port, "the first client", &first));
    ASSERT_TRUE(ConnectAccepted(worker, port, "the last client", &last));
    const SOCKET lastAccepted = worker.Accepted()[1];

    const std::string payload = Pattern(48u << 20);
    ASSERT_EQ(WSAEWOULDBLOCK, engine.Send(lastAccepted, payload.data(), static_cast<uint32_t>(payload.size())));
    first.Close();
    ASSERT_TRUE(WaitFor("the first client's slot closed", [&] { return engine.SocketCount() == 2; }));

    wbtest::HangStep("the last client's read of the 48 MB");
    std::string got = last.Read(payload.size(), 60000);
    ASSERT_EQ(payload.size(), got.size());
    EXPECT_TRUE(got == payload);
    ASSERT_TRUE(WaitFor("a send taken after the drain", [&] { return engine.Send(lastAccepted, "ok", 2) == 0; }));
    EXPECT_EQ("ok", last.Read(2));
}

TEST_F(SocketEngine, SendsToTheListenerOrAGoneClientFailWithoutClosingAnythingElse)
{
    CSocketEngine engine;
    int port = ListenOnLoopback(engine, 0);
    SOCKET listenerSocket = engine.FirstSocket();
    EngineWorker worker(engine);
    Socket a = Connect(port);
    Socket b = Connect(port);
    ASSERT_TRUE(WaitFor("both clients accepted", [&] { return worker.Accepted().size() == 2; }));
    SOCKET sa = worker.Accepted()[0];
    SOCKET sb = worker.Accepted()[1];

    EXPECT_EQ(kEngineNotConnected, engine.Send(listenerSocket, "x", 1));
    EXPECT_EQ(3u, engine.SocketCount());

    // Which accepted socket belongs to which client: the first byte tells.
    ASSERT_TRUE(a.SendAll("a"));
    ASSERT_TRUE(WaitFor("the first byte of client a received",
                        [&] { return !worker.Received(sa).empty() || !worker.Received(sb).empty(); }));
    SOCKET aSide = worker.Received(sa) == "a" ? sa : sb;
    SOCKET bSide = aSide == sa ? sb : sa;
    a.Close();
    ASSERT_TRUE(WaitFor("client a's slot closed", [&] { return engine.SocketCount() == 2; }));
    EXPECT_EQ(kEngineUnknownSocket, engine.Send(aSide, "x", 1));
    EXPECT_EQ(0, engine.Send(bSide, "still", 5));
    EXPECT_EQ("still", b.Read(5));
    Socket c = Connect(port);
    EXPECT_TRUE(WaitFor("client c accepted", [&] { return engine.SocketCount() == 3; }));
}

TEST_F(SocketEngine, SendsFromSeveralThreadsAtOnceAllGetThroughTheLock)
{
    ConnectedEngine link;
    ASSERT_TRUE(link.Open());
    const int kThreads = 4;
    const int kSends = 150;
    std::vector<wbtest::BoundedThread> senders;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back("sender " + std::to_string(t), [&, t] {
            char byte = static_cast<char>('a' + t);
            for (int i = 0; i < kSends; ++i)
                failures += link.engine.Send(link.socket, &byte, 1) != 0 ? 1 : 0;
        });
    }
    for (int t = 0; t < kThreads; ++t)
        JoinOrEnd(senders[t], "sender " + std::to_string(t));
    EXPECT_EQ(0, failures.load());
    wbtest::HangStep("the peer's read of every sender's bytes");
    std::string got = link.peer.Read(kThreads * kSends);
    ASSERT_EQ(size_t(kThreads * kSends), got.size());
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(kSends, std::count(got.begin(), got.end(), static_cast<char>('a' + t)));
}

// A close from another thread while the worker waits without time-out ends
// the worker's wait at once: that pass reports nothing (result 0, every
// output 0), the next finds no socket, and no event handle was closed under
// the wait.
TEST_F(SocketEngine, ACloseWhileTheWorkerWaitsWakesItAndItsLoopEnds)
{
    ConnectedEngine link;
    ASSERT_TRUE(link.Open());
    EngineWorker& worker = *link.worker;
    size_t passesBefore = worker.Passes().size();
    wbtest::HangStep("CloseAll while the worker waits");
    EXPECT_EQ(0, link.engine.CloseAll());
    EXPECT_EQ(0u, link.engine.SocketCount());
    ASSERT_TRUE(WaitFor("the worker's end after CloseAll", [&] { return worker.Ended(); }));
    std::vector<PassRecord> passes = worker.Passes();
    ASSERT_EQ(passesBefore + 2, passes.size());
    const PassRecord& woken = passes[passesBefore];
    EXPECT_EQ(0, woken.result);
    EXPECT_EQ(0u, woken.events.events);
    EXPECT_EQ(0u, woken.events.socket);
    EXPECT_EQ(0u, woken.events.bytesReceived);
    EXPECT_EQ(kEngineNotConnected, passes.back().result);
    EXPECT_TRUE(link.peer.WaitClosed());
}

// Senders on several threads while another thread closes the link: each
// send either went out whole before the close or is told there is no
// connection; none reaches a socket that was closed (or reused) under it.
TEST_F(SocketEngine, SendsRacingACloseEitherGoOutOrFindNoConnection)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        ConnectedEngine link;
        ASSERT_TRUE(link.Open());
        std::atomic<int> sent{0};
        std::atomic<int> unexpected{0};
        std::vector<wbtest::BoundedThread> senders;
        for (int t = 0; t < 3; ++t) {
            senders.emplace_back("sender " + std::to_string(t) + " racing the close", [&] {
                for (int i = 0; i < 200; ++i) {
                    int r = link.engine.Send(link.socket, "0123456789", 10);
                    if (r == 0)
                        ++sent;
                    else if (r != kEngineNotConnected)
                        ++unexpected;
                }
            });
        }
        Sleep(attempt);
        wbtest::HangStep("CloseAll while three threads send");
        EXPECT_EQ(0, link.engine.CloseAll());
        for (int t = 0; t < 3; ++t)
            JoinOrEnd(senders[t], "sender " + std::to_string(t) + " racing the close");
        EXPECT_EQ(0, unexpected.load());
        bool closed = false;
        wbtest::HangStep("the peer's read up to the close");
        std::string got = link.peer.ReadToClose(kPeerTimeoutMs, &closed);
        EXPECT_TRUE(closed);
        EXPECT_EQ(size_t(sent.load()) * 10, got.size());
        ASSERT_TRUE(WaitFor("the worker's end after CloseAll", [&] { return link.worker->Ended(); }));
    }
}

namespace {

DWORD WINAPI PassesForEver(void* engine)
{
    EngineEvents ev;
    for (;;)
        static_cast<CSocketEngine*>(engine)->ProcessEvents(ev);
}

// A worker thread that runs passes until the test ends it the hard way; a
// test that leaves early ends it too, before the engine it uses goes.
class DoomedWorker {
public:
    explicit DoomedWorker(CSocketEngine& engine)
        : m_thread(CreateThread(nullptr, 0, PassesForEver, &engine, 0, nullptr))
    {
    }
    ~DoomedWorker() { Terminate(); }
    DoomedWorker(const DoomedWorker&) = delete;
    DoomedWorker& operator=(const DoomedWorker&) = delete;

    bool Started() const { return m_thread.valid(); }
    // True when the thread has ended within the time.
    bool Terminate()
    {
        if (!m_thread)
            return true;
        TerminateThread(m_thread.get(), 1);
        bool ended = WaitForSingleObject(m_thread.get(), kWaitMs) == WAIT_OBJECT_0;
        m_thread.reset();
        return ended;
    }

private:
    CScopedHandle m_thread;
};

}  // namespace

// A worker that died inside its pass (the system ends other threads when
// the process exits) does not keep a closing caller waiting for ever.
TEST_F(SocketEngine, AWorkerThatDiedInsideItsPassDoesNotLockTheCallerOut)
{
    Listener listener;
    CSocketEngine engine;
    ASSERT_EQ(0, engine.Connect(kLoopback, static_cast<uint16_t>(listener.Port()), INFINITE, 0));
    Socket peer = listener.Accept();
    DoomedWorker worker(engine);
    ASSERT_TRUE(worker.Started());
    ASSERT_TRUE(WaitFor("the connect's pass", [&] { return engine.Mode() == ENGINE_CONNECTED; }));
    Sleep(100);  // back in its wait, holding the pass
    ASSERT_TRUE(worker.Terminate());
    DWORD start = GetTickCount();
    wbtest::HangStep("CloseAll after the worker died inside its pass");
    EXPECT_EQ(0, engine.CloseAll());
    EXPECT_LT(GetTickCount() - start, 5000u);
    EXPECT_TRUE(peer.WaitClosed());
}

namespace {

// A stand-in for the host's address list: counts the reads.
struct FakeAddresses {
    static int Read(CByteBuffer& out)
    {
        ++reads;
        if (error)
            return error;
        out.Append(bytes.data(), static_cast<uint32_t>(bytes.size()));
        return 0;
    }
    static int reads;
    static int error;
    static std::string bytes;
};
int FakeAddresses::reads = 0;
int FakeAddresses::error = 0;
std::string FakeAddresses::bytes;

class InjectedAddresses {
public:
    InjectedAddresses() { CSocketEngine::SetAddressReader(&FakeAddresses::Read); }
    ~InjectedAddresses() { CSocketEngine::SetAddressReader(nullptr); }
};

std::string AddressesOf(CSocketEngine& engine, int* resultOut)
{
    CByteBuffer list;
    list.Init(40);
    *resultOut = engine.GetLocalAddresses(list);
    return std::string(reinterpret_cast<const char*>(list.Data()), list.Length());
}

}  // namespace

// The host's address list is read once for the process and read again after
// a connect failed; a read that failed or found nothing gives its error and
// is not kept.
TEST_F(SocketEngine, LocalAddressesAreReadOnceAndAgainAfterAFailedConnect)
{
    InjectedAddresses injected;
    FakeAddresses::reads = 0;
    CSocketEngine first;
    CSocketEngine second;
    int result = -1;

    FakeAddresses::error = WSAHOST_NOT_FOUND;
    EXPECT_EQ("", AddressesOf(first, &result));
    EXPECT_EQ(WSAHOST_NOT_FOUND, result);
    FakeAddresses::error = 0;
    FakeAddresses::bytes = "";
    EXPECT_EQ("", AddressesOf(first, &result));
    EXPECT_EQ(WSAENETDOWN, result);
    EXPECT_EQ(2, FakeAddresses::reads);

    FakeAddresses::bytes = std::string("\x7F\x00\x00\x01\x0A\x01\x02\x03", 8);
    EXPECT_EQ(FakeAddresses::bytes, AddressesOf(first, &result));
    EXPECT_EQ(0, result);
    EXPECT_EQ(FakeAddresses::bytes, AddressesOf(second, &result));
    EXPECT_EQ(3, FakeAddresses::reads);

    // A connect that succeeds keeps the list.
    {
        ConnectedEngine link;
        ASSERT_TRUE(link.Open());
        AddressesOf(second, &result);
        EXPECT_EQ(3, FakeAddresses::reads);
    }
    // A refused one (reported by the worker) and one that fails at once
    // (broadcast without SO_BROADCAST) have the list read again.
    const uint32_t kBroadcast = 0xFFFFFFFF;
    for (uint32_t ip : {kLoopback, kBroadcast}) {
        CSocketEngine engine;
        bool failedAtOnce = engine.Connect(ip, static_cast<uint16_t>(UnusedPort()), INFINITE, 0) != 0;
        EXPECT_EQ(ip == kBroadcast, failedAtOnce);
        if (!failedAtOnce) {
            EngineWorker worker(engine);
            ASSERT_TRUE(WaitFor("the worker's end after the refused connect", [&] { return worker.Ended(); }));
        }
        int readsBefore = FakeAddresses::reads;
        FakeAddresses::bytes = std::string("\xC0\xA8\x00", 3) + static_cast<char>(readsBefore);
        EXPECT_EQ(FakeAddresses::bytes, AddressesOf(first, &result));
        EXPECT_EQ(readsBefore + 1, FakeAddresses::reads);
    }
}
