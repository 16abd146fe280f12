#pragma once
// The event-driven Winsock engine under LinkClient and LinkServer: up to 63
// non-blocking IPv4 sockets and one waitable timer in one wait. The link's
// worker thread calls ProcessEvents in a loop; each pass waits for one
// signalled event, handles it and says what happened. Other threads send
// and close through the same engine (CEngineLock): a send goes out while
// the worker waits, a close or an open interrupts the worker's wait. In
// server use, clients idle for idleMs are closed.
//
// A send's unsent rest goes out on FD_WRITE but does not hang on that one
// edge: Winsock records FD_WRITE once after a send would block, and had
// that record been missed, the link would stay connected yet refuse every
// later send as pending, for good. So the pass after every wake of the
// worker tries the pending rests again, and while one is pending the worker
// wakes at least every kRestRetryMs: a missed FD_WRITE costs a delay.
#include "ByteBuffer.h"
#include "EngineLock.h"
#include "SocketTable.h"

#include <winsock2.h>

#include <cstdint>
#include <memory>

// What one pass of ProcessEvents handled; every field 0 when nothing.
struct EngineEvents {
    uint32_t events = 0;         // the FD_ bits of the socket handled
    uint32_t peerAddress = 0;    // network byte order
    int32_t peerPort = 0;        // host byte order
    SOCKET socket = 0;
    CByteBuffer* buffer = nullptr;  // received bytes, owned by the engine, for the worker only
    uint32_t bytesReceived = 0;
    // Of an earlier remainder: sent on FD_WRITE, or by the pass that
    // retried the pending rests (events 0).
    uint32_t bytesSent = 0;
    // The pass's error concerns this one socket (it was closed, or an accept
    // failed); the engine's other sockets go on.
    int32_t socketError = 0;
};

// Codes the engine returns besides Winsock's and the system's.
constexpr int kEngineTimeout = ERROR_TIMEOUT;          // 1460: the wait timed out
constexpr int kEngineNotConnected = WSAENOTCONN;       // 10057: no socket / no peer up
constexpr int kEngineAlreadyOpen = WSAEISCONN;         // 10056
constexpr int kEngineShutdown = WSAESHUTDOWN;          // 10058
constexpr int kEnginePending = WSA_IO_PENDING;         // 997: a remainder is still pending
constexpr int kEngineUnknownSocket = ERROR_INVALID_PARAMETER;  // 87

// A pass result after which a link's receive loop simply goes on: nothing
// went wrong, or one peer went away or refused (the engine has dropped that
// socket and serves the others).
inline bool EnginePassGoesOn(int result)
{
    return result == 0 || result == WSAECONNABORTED || result == WSAECONNRESET || result == WSAESHUTDOWN ||
           result == WSAECONNREFUSED;
}

class CSocketEngine {
public:
    // The millisecond clock's source, GetTickCount unless a test injects one.
    using TickSource = uint32_t (*)(void* context);

    CSocketEngine();
    // The worker must have ended (the owner joins it first).
    ~CSocketEngine();
    CSocketEngine(const CSocketEngine&) = delete;
    CSocketEngine& operator=(const CSocketEngine&) = delete;

    int Startup();
    int OpenSocket();
    // ip in network byte order. 0, or the error (nothing stays open).
    int Connect(uint32_t ip, uint16_t port, uint32_t waitTimeoutMs, int idleSeconds);
    int Listen(uint32_t ip, uint16_t port, uint32_t waitTimeoutMs, int idleSeconds);
    // From any thread but the worker's pass. 0 all sent; 10035 part sent and
    // the rest pending (copied, sent on FD_WRITE or by a retry within
    // kRestRetryMs or so); 997 an earlier rest still
    // pending (nothing taken); 10057 no peer up, or the listening socket;
    // 87 unknown socket; 10058 peer closed; another error closed the socket.
    int Send(SOCKET socket, const void* data, uint32_t length);
    // From any thread but the worker's pass. 10057 when there is no socket.
    int CloseAll();
    // One pass, worker thread only. A pass that follows a wake first tries
    // the pending rests again; the first that sends bytes or fails is the
    // pass's report (socket, bytesSent or socketError, events 0) and the
    // pass ends without waiting. While a rest is pending the wait ends
    // after kRestRetryMs at the latest; such an end is a pass with result 0
    // (1460 only when the whole waitTimeoutMs passed).
    int ProcessEvents(EngineEvents& out);
    // The host's IPv4 addresses, 4 bytes each, network byte order: the list
    // read once for the process, read again once a connect has failed (the
    // host's addresses may have changed) and while no read has found any.
    // 10050 when the host has none.
    int GetLocalAddresses(CByteBuffer& addresses);
    static void ForgetLocalAddresses();
    // Where GetLocalAddresses reads the list (gethostname and
    // gethostbyname unless a test injects another; null restores them):
    // appends 4 bytes per address, 0 or the error.
    using AddressReader = int (*)(CByteBuffer& addresses);
    static void SetAddressReader(AddressReader reader);

    // Applies the idle rule now, under the lock (for a clock moved by a test).
    int CheckIdleNow();
    void SetTickSource(TickSource source, void* context);
    void SetIdleMs(int64_t idleMs);
    int64_t TickMs();

    // Snapshots, taken under the table lock.
    uint32_t SocketCount();
    int Mode();
    // The socket of slot 0 (the client's connection, the server's
    // listener), 0 when none.
    SOCKET FirstSocket();

    static constexpr uint32_t kScratchBytes = 65536;
    // How long the worker waits at most while a send's rest is pending: what
    // a missed FD_WRITE costs. A retry that finds the socket full costs one
    // send attempt, at most 20 a second while a peer reads nothing.
    static constexpr uint32_t kRestRetryMs = 50;

private:
    // SendUnderTableLock's "the socket must be closed" (not a Winsock code).
    static constexpr int kEngineMustClose = -1;
    static constexpr int64_t kNoIdleExpiry = INT64_MAX;

    // RetryRests' "no rest moved or failed": the pass goes on to its wait.
    static constexpr int kNothingRetried = -2;

    int SendUnderTableLock(SOCKET socket, const void* data, uint32_t length, int* errorOut);
    int WaitForEvents(DWORD count, DWORD timeoutMs);
    int WaitAndHandle(uint32_t count, bool restPending, EngineEvents& out);
    int HandleWaitResult(int k, bool retryWake, EngineEvents& out);
    bool RestPending() const;
    int RetryRests(EngineEvents& out);
    int DrainRest(uint32_t index, EngineEvents& out);
    int CheckIdle();
    int HandleAccept(SocketSlot& listener, EngineEvents& out);
    int HandleSocketEvents(uint32_t index, const WSANETWORKEVENTS& network, EngineEvents& out);
    int Receive(SocketSlot& slot, EngineEvents& out);
    static int SendAll(SOCKET socket, const uint8_t* data, uint32_t& sent, uint32_t length);
    static int CALLBACK AcceptCondition(LPWSABUF, LPWSABUF, LPQOS, LPQOS, LPWSABUF, LPWSABUF,
                                        GROUP*, DWORD_PTR engine);

    int32_t m_started = 0;
    uint32_t m_lastSignalled = 0;
    // The worker's: the last pass ended its wait, so the next one retries
    // the pending rests first; where the retries start (the slot after
    // the one that reported last).
    bool m_retryDue = false;
    uint32_t m_nextRetry = 0;
    CSocketTable m_table;
    CEngineLock m_lock;
    std::unique_ptr<uint8_t[]> m_scratch;
    CByteBuffer m_received;  // the worker's: never freed by Send or CloseAll
    int64_t m_idleMs = 0;
    uint32_t m_waitTimeoutMs = INFINITE;
    uint32_t m_lastTick = 0;
    uint32_t m_tickWraps = 0;
    TickSource m_tickSource = nullptr;
    void* m_tickContext = nullptr;
    // The expiry the idle rule set on the timer (TickMs), and the lock's
    // firing count then; kNoIdleExpiry when none is pending.
    int64_t m_idleArmedDue = kNoIdleExpiry;
    uint32_t m_idleArmedFirings = 0;
};
