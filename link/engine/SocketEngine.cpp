#include "SocketEngine.h"

#include "ScopedHandle.h"
#include "ScopedSocket.h"

#include <ws2tcpip.h>

#include <cstring>
#include <new>
#include <string>

namespace {

constexpr long kAllNetworkEvents = 0x3FF;  // FD_READ .. FD_ADDRESS_LIST_CHANGE
constexpr int kListenBacklog = 64;
// A client counts as idle this much before idleMs is reached, so a timer
// that fires a little early still closes it.
constexpr int64_t kIdleSlackMs = 100;
// WSARecv calls one FD_READ makes at most: more follow the first only
// while each fills the whole scratch buffer (the socket holds more). Every
// pass costs wineserver requests of its own (the wait, the enumeration of
// the events) and so does every hand-over of a buffer to the target's
// thread; one pass for up to 256 KB instead of one per 64 KB.
constexpr int kReadsPerPass = 4;
// The longest the worker's receive buffer holds: one pass's reads, which
// the link delivers before the next pass.
constexpr uint32_t kReceiveLimit = CSocketEngine::kScratchBytes * kReadsPerPass;

uint32_t SystemTicks(void*)
{
    return GetTickCount();
}

// Holds the pass lock for a scope (taken by a caller thread): the worker is
// out of its wait, so sockets and their events may be closed or added.
class CCallerLock {
public:
    explicit CCallerLock(CEngineLock& lock) : m_lock(lock), m_error(lock.LockForCaller()) {}
    ~CCallerLock()
    {
        if (m_error == 0)
            m_lock.UnlockCaller();
    }
    int Error() const { return m_error; }

private:
    CEngineLock& m_lock;
    int m_error;
};

// Holds the table lock for a scope.
class CTableLock {
public:
    explicit CTableLock(CEngineLock& lock) : m_lock(lock) { m_lock.LockTable(); }
    ~CTableLock() { m_lock.UnlockTable(); }
    CTableLock(const CTableLock&) = delete;
    CTableLock& operator=(const CTableLock&) = delete;

private:
    CEngineLock& m_lock;
};

}  // namespace

CSocketEngine::CSocketEngine()
{
    m_table.Reset();
}

CSocketEngine::~CSocketEngine()
{
    // The worker has ended: no lock is needed, and none is waited for here
    // (this may run while a library unloads).
    m_table.CloseAll();
    if (m_started)
        WSACleanup();
}

int CSocketEngine::Startup()
{
    if (m_started)
        return 0;
    WSADATA data;
    int e = WSAStartup(MAKEWORD(2, 0), &data);
    if (e)
        return e;
    m_scratch.reset(new (std::nothrow) uint8_t[kScratchBytes]);
    if (!m_scratch) {
        WSACleanup();
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    m_received.Init(kScratchBytes, kReceiveLimit);
    m_started = 1;
    return 0;
}

int CSocketEngine::OpenSocket()
{
    if (int e = Startup())
        return e;
    if (m_table.count != 0)
        return kEngineAlreadyOpen;
    // The error is read before the owners close what was made. A Winsock
    // event is a kernel event, which CScopedHandle closes as WSACloseEvent.
    CScopedSocket s(socket(AF_INET, SOCK_STREAM, 0));
    if (!s)
        return WSAGetLastError();
    CScopedHandle event(WSACreateEvent());
    if (!event)
        return WSAGetLastError();
    if (WSAEventSelect(s.get(), event.get(), kAllNetworkEvents) == SOCKET_ERROR)
        return WSAGetLastError();
    if (!m_table.Add(s.get(), event.get()))
        return kEngineAlreadyOpen;  // the table was empty: never
    s.release();
    event.release();
    return 0;
}

int CSocketEngine::Connect(uint32_t ip, uint16_t port, uint32_t waitTimeoutMs, int idleSeconds)
{
    CCallerLock lock(m_lock);
    if (lock.Error())
        return lock.Error();
    CTableLock table(m_lock);
    if (int e = OpenSocket())
        return e;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = ip;
    if (connect(m_table.slots[0].socket, reinterpret_cast<sockaddr*>(&address), sizeof address) ==
        SOCKET_ERROR) {
        int e = WSAGetLastError();
        if (e != WSAEWOULDBLOCK) {
            m_table.CloseAll();
            ForgetLocalAddresses();  // the host's addresses may have changed
            return e;
        }
    }
    m_table.engineMode = ENGINE_CONNECTING;
    m_idleMs = int64_t(idleSeconds) * 1000;
    m_waitTimeoutMs = waitTimeoutMs;
    m_table.slots[0].peerAddress = ip;
    m_table.slots[0].peerPort = port;
    m_table.slots[0].lastActivity = TickMs();
    return 0;
}

int CSocketEngine::Listen(uint32_t ip, uint16_t port, uint32_t waitTimeoutMs, int idleSeconds)
{
    CCallerLock lock(m_lock);
    if (lock.Error())
        return lock.Error();
    CTableLock table(m_lock);
    if (int e = OpenSocket())
        return e;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = ip;
    SOCKET s = m_table.slots[0].socket;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == SOCKET_ERROR ||
        listen(s, kListenBacklog) == SOCKET_ERROR) {
        int e = WSAGetLastError();
        m_table.CloseAll();
        return e;
    }
    m_table.slots[0].listening = 1;
    m_table.engineMode = ENGINE_LISTENING;
    m_waitTimeoutMs = waitTimeoutMs;
    m_idleMs = int64_t(idleSeconds) * 1000;
    return 0;
}

int CSocketEngine::SendAll(SOCKET socket, const uint8_t* data, uint32_t& sent, uint32_t length)
{
    while (sent < length) {
        WSABUF buffer;
        buffer.buf = reinterpret_cast<char*>(const_cast<uint8_t*>(data + sent));
        buffer.len = length - sent;
        DWORD n = 0;
        if (WSASend(socket, &buffer, 1, &n, 0, nullptr, nullptr) == SOCKET_ERROR)
            return WSAGetLastError();
        sent += n;
    }
    return 0;
}

int CSocketEngine::Send(SOCKET socket, const void* data, uint32_t length)
{
    int e = 0;
    int r = SendUnderTableLock(socket, data, length, &e);
    if (r != kEngineMustClose)
        return r;
    // The send failed: its socket is closed, which changes the table and so
    // needs the worker out of its wait.
    CCallerLock lock(m_lock);
    if (lock.Error())
        return e;
    CTableLock table(m_lock);
    int index = m_table.Find(socket);
    if (index >= 0)
        m_table.CloseSlot(static_cast<uint32_t>(index));
    return e;
}

// The send itself, while the worker may be waiting for events: it touches
// the slot's data only. kEngineMustClose (with the error in *errorOut) when
// the socket must be closed.
int CSocketEngine::SendUnderTableLock(SOCKET socket, const void* data, uint32_t length, int* errorOut)
{
    CTableLock table(m_lock);
    if (!(m_table.engineMode & kEnginePeerUp))
        return kEngineNotConnected;
    int index = m_table.Find(socket);
    if (index < 0)
        return kEngineUnknownSocket;
    SocketSlot& slot = m_table.slots[index];
    // A send to the listener would fail with WSAENOTCONN and close it, and
    // with it the whole server.
    if (slot.listening)
        return kEngineNotConnected;
    if (slot.peerClosed)
        return kEngineShutdown;
    slot.lastActivity = TickMs();
    if (slot.pendingData)
        return kEnginePending;
    if (length == 0)
        return 0;
    if (!data)
        return kEngineUnknownSocket;
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t sent = 0;
    int e = SendAll(socket, bytes, sent, length);
    if (e == 0)
        return 0;
    if (e == WSAEWOULDBLOCK) {
        uint32_t rest = length - sent;
        slot.pendingData.reset(new (std::nothrow) uint8_t[rest]);
        if (!slot.pendingData) {
            *errorOut = ERROR_NOT_ENOUGH_MEMORY;
            return kEngineMustClose;
        }
        std::memcpy(slot.pendingData.get(), bytes + sent, rest);
        slot.pendingLength = rest;
        slot.pendingSent = 0;
        // The worker may be in a wait it began before this rest existed,
        // with no time-out: the timer ends it in time for a retry should
        // the FD_WRITE not come. Should the timer fail, FD_WRITE or the
        // next wake still drains the rest.
        m_lock.ArmTimer(kRestRetryMs);
        return WSAEWOULDBLOCK;
    }
    *errorOut = e;
    return kEngineMustClose;
}

int CSocketEngine::CloseAll()
{
    if (SocketCount() == 0)
        return kEngineNotConnected;
    CCallerLock lock(m_lock);
    if (lock.Error())
        return lock.Error();
    CTableLock table(m_lock);
    m_table.CloseAll();
    return 0;
}

int CSocketEngine::WaitForEvents(DWORD count, DWORD timeoutMs)
{
    // The events in turn from the one after the event returned last, so
    // that busy sockets at low indices cannot starve later ones: a wait for
    // any returns the first signalled in the order given. One wait, where a
    // poll of each event before it cost one wineserver request per event.
    HANDLE rotated[CSocketTable::kMaxSockets + 1];
    DWORD first = m_lastSignalled + 1 >= count ? 0 : m_lastSignalled + 1;
    for (DWORD i = 0; i < count; ++i)
        rotated[i] = m_table.events[(first + i) % count];
    DWORD r = WSAWaitForMultipleEvents(count, rotated, FALSE, timeoutMs, FALSE);
    if (r == WSA_WAIT_FAILED || r == WSA_WAIT_TIMEOUT)
        return static_cast<int>(r);
    m_lastSignalled = (first + (r - WSA_WAIT_EVENT_0)) % count;
    return static_cast<int>(m_lastSignalled);
}

int CALLBACK CSocketEngine::AcceptCondition(LPWSABUF, LPWSABUF, LPQOS, LPQOS, LPWSABUF, LPWSABUF,
                                            GROUP*, DWORD_PTR engine)
{
    auto* self = reinterpret_cast<CSocketEngine*>(engine);
    return self->m_table.count >= CSocketTable::kMaxSockets ? CF_REJECT : CF_ACCEPT;
}

int CSocketEngine::HandleAccept(SocketSlot& listener, EngineEvents& out)
{
    sockaddr_in address = {};
    int length = sizeof address;
    // The error is read before the owners close what was made.
    CScopedSocket s(WSAAccept(listener.socket, reinterpret_cast<sockaddr*>(&address), &length,
                              AcceptCondition, reinterpret_cast<DWORD_PTR>(this)));
    if (!s) {
        out.socketError = WSAGetLastError();
        return out.socketError;
    }
    CScopedHandle event(WSACreateEvent());
    if (!event) {
        out.socketError = WSAGetLastError();
        return out.socketError;
    }
    // An accepted socket inherits the listener's selection: select again
    // with its own event.
    if (WSAEventSelect(s.get(), event.get(), kAllNetworkEvents) == SOCKET_ERROR) {
        out.socketError = WSAGetLastError();
        return out.socketError;
    }
    SocketSlot* slot = m_table.Add(s.get(), event.get());
    if (!slot) {  // the condition refused already; kept for safety
        out.socketError = WSAECONNREFUSED;
        return out.socketError;
    }
    s.release();
    event.release();
    slot->peerAddress = address.sin_addr.s_addr;
    slot->peerPort = ntohs(address.sin_port);
    slot->lastActivity = TickMs();
    if (m_table.engineMode == ENGINE_LISTENING)
        m_table.engineMode = ENGINE_SERVING;
    out.socket = slot->socket;
    out.peerAddress = slot->peerAddress;
    out.peerPort = slot->peerPort;
    return 0;
}

// Bytes read before a failing read stay in the buffer, which the link
// delivers before it looks at the error.
int CSocketEngine::Receive(SocketSlot& slot, EngineEvents& out)
{
    for (int reads = 0; reads < kReadsPerPass; ++reads) {
        WSABUF buffer;
        buffer.buf = reinterpret_cast<char*>(m_scratch.get());
        buffer.len = kScratchBytes;
        DWORD n = 0;
        DWORD flags = 0;
        if (WSARecv(slot.socket, &buffer, 1, &n, &flags, nullptr, nullptr) == SOCKET_ERROR) {
            int e = WSAGetLastError();
            if (e != WSAEWOULDBLOCK)
                return e;
            break;
        }
        if (n > 0) {
            m_received.Append(m_scratch.get(), n);
            out.bytesReceived += n;
            out.buffer = &m_received;
        }
        if (n < kScratchBytes)
            break;
    }
    slot.lastActivity = TickMs();
    return 0;
}

// The events of slot `index`, in the order connect, read, write, close. An
// error closes the slot and ends the pass: the slot's place now holds
// another socket.
int CSocketEngine::HandleSocketEvents(uint32_t index, const WSANETWORKEVENTS& network,
                                      EngineEvents& out)
{
    SocketSlot& slot = m_table.slots[index];
    auto closeWith = [&](int e) {
        m_table.CloseSlot(index);
        out.socketError = e;
        return e;
    };
    if (out.events & FD_CONNECT) {
        if (int e = network.iErrorCode[FD_CONNECT_BIT]) {
            ForgetLocalAddresses();  // the host's addresses may have changed
            return closeWith(e);
        }
        slot.lastActivity = TickMs();
        if (m_table.engineMode == ENGINE_CONNECTING)
            m_table.engineMode = ENGINE_CONNECTED;
    }
    if (out.events & FD_READ) {
        if (int e = network.iErrorCode[FD_READ_BIT])
            return closeWith(e);
        if (int e = Receive(slot, out))
            return closeWith(e);
    }
    if (out.events & FD_WRITE) {
        if (int e = network.iErrorCode[FD_WRITE_BIT])
            return closeWith(e);
        if (int e = DrainRest(index, out))
            return e;
        slot.lastActivity = TickMs();
    }
    if (out.events & FD_CLOSE) {
        slot.peerClosed = 1;
        out.socketError = network.iErrorCode[FD_CLOSE_BIT];
        return out.socketError;
    }
    return 0;
}

// Sends what the socket takes of slot `index`'s pending rest (none: 0).
// An error other than WSAEWOULDBLOCK closes the slot and is returned.
int CSocketEngine::DrainRest(uint32_t index, EngineEvents& out)
{
    SocketSlot& slot = m_table.slots[index];
    if (!slot.pendingData)
        return 0;
    uint32_t before = slot.pendingSent;
    int e = SendAll(slot.socket, slot.pendingData.get(), slot.pendingSent, slot.pendingLength);
    out.bytesSent += slot.pendingSent - before;
    if (slot.pendingSent != before)
        slot.lastActivity = TickMs();
    if (slot.pendingSent >= slot.pendingLength) {
        slot.pendingData.reset();
        slot.pendingLength = slot.pendingSent = 0;
    }
    if (e && e != WSAEWOULDBLOCK) {
        m_table.CloseSlot(index);
        out.socketError = e;
        return e;
    }
    return 0;
}

bool CSocketEngine::RestPending() const
{
    for (uint32_t i = 0; i < m_table.count; ++i) {
        if (m_table.slots[i].pendingData)
            return true;
    }
    return false;
}

// Each pending rest in turn, from the slot after the one that reported
// last: the first that sends bytes or fails is reported (its socket and
// peer, bytesSent, socketError). kNothingRetried when none did.
int CSocketEngine::RetryRests(EngineEvents& out)
{
    const uint32_t count = m_table.count;
    for (uint32_t n = 0; n < count; ++n) {
        const uint32_t index = (m_nextRetry + n) % count;
        SocketSlot& slot = m_table.slots[index];
        if (!slot.pendingData)
            continue;
        out.socket = slot.socket;
        out.peerAddress = slot.peerAddress;
        out.peerPort = slot.peerPort;
        int e = DrainRest(index, out);
        if (e != 0 || out.bytesSent != 0) {
            m_nextRetry = index + 1;
            return e;
        }
    }
    out = EngineEvents();
    return kNothingRetried;
}

int CSocketEngine::ProcessEvents(EngineEvents& out)
{
    out = EngineEvents();
    if (int e = m_lock.LockForLoop())
        return e;
    // The bytes of the last pass were delivered by the link before it came
    // back here; whatever it left is dropped, so the buffer stays bounded.
    m_received.Clear();
    m_lock.LockTable();
    m_table.DropClosed();
    uint32_t count = m_table.count;
    m_table.events[0] = m_lock.Timer();
    int result = kNothingRetried;
    if (count != 0 && m_retryDue) {
        m_retryDue = false;
        result = RetryRests(out);
    }
    bool restPending = RestPending();
    m_lock.UnlockTable();
    if (count == 0) {
        m_lock.UnlockLoop();
        return kEngineNotConnected;
    }
    if (result == kNothingRetried)
        result = WaitAndHandle(count, restPending, out);
    else
        m_lock.LockTable();
    if (int e = CheckIdle())
        result = e;
    m_lock.UnlockTable();
    m_lock.UnlockLoop();
    return result;
}

// The wait, bounded by kRestRetryMs while a rest is pending, and what it
// returned handled (or the wait's error). Returns with the table locked.
int CSocketEngine::WaitAndHandle(uint32_t count, bool restPending, EngineEvents& out)
{
    // No table lock while waiting: senders go on. Only a caller holding the
    // pass lock changes which events the table holds, and none can now.
    const bool capped = restPending && kRestRetryMs < m_waitTimeoutMs;
    int k = WaitForEvents(count + 1, capped ? kRestRetryMs : m_waitTimeoutMs);
    m_retryDue = true;
    if (k == static_cast<int>(WSA_WAIT_FAILED)) {
        int e = WSAGetLastError();
        m_lock.LockTable();
        return e;
    }
    m_lock.LockTable();
    return HandleWaitResult(k, capped, out);
}

int CSocketEngine::HandleWaitResult(int k, bool retryWake, EngineEvents& out)
{
    if (k == static_cast<int>(WSA_WAIT_TIMEOUT))
        return retryWake ? 0 : kEngineTimeout;  // the next pass retries the rests
    if (k == 0) {
        m_idleArmedDue = kNoIdleExpiry;  // the timer's signal was taken
        return 0;
    }
    uint32_t index = static_cast<uint32_t>(k - 1);
    SocketSlot& slot = m_table.slots[index];
    WSANETWORKEVENTS network = {};
    if (WSAEnumNetworkEvents(slot.socket, m_table.events[k], &network) == SOCKET_ERROR) {
        out.socketError = WSAGetLastError();
        m_table.CloseSlot(index);
        return out.socketError;
    }
    out.events = static_cast<uint32_t>(network.lNetworkEvents);
    if ((out.events & FD_ACCEPT) && slot.listening) {
        if (int e = network.iErrorCode[FD_ACCEPT_BIT]) {
            out.socketError = e;
            return e;
        }
        return HandleAccept(slot, out);
    }
    out.socket = slot.socket;
    out.peerAddress = slot.peerAddress;
    out.peerPort = slot.peerPort;
    return HandleSocketEvents(index, network, out);
}

int CSocketEngine::CheckIdle()
{
    if (m_idleMs == 0)
        return 0;
    int64_t now = TickMs();
    int64_t earliest = now + 1;
    // A client idle too long is closed at once: a shutdown alone would keep
    // its slot until the peer sends its FIN, which a dead or silent peer
    // never does.
    for (uint32_t i = m_table.count; i-- > 0;) {
        SocketSlot& slot = m_table.slots[i];
        if (slot.listening || slot.peerClosed)
            continue;
        if (now - slot.lastActivity + kIdleSlackMs >= m_idleMs)
            m_table.CloseSlot(i);
    }
    for (uint32_t i = 0; i < m_table.count; ++i) {
        const SocketSlot& slot = m_table.slots[i];
        if (!slot.listening && !slot.peerClosed && slot.lastActivity < earliest)
            earliest = slot.lastActivity;
    }
    if (earliest > now)
        return 0;
    int64_t remaining = m_idleMs + earliest - now;
    if (remaining < 0)
        remaining = 0;
    if (static_cast<uint64_t>(remaining) > m_waitTimeoutMs)
        return 0;
    // The timer is set again only when it would fire too late: an expiry
    // already set for this time or earlier (and not replaced by a caller's
    // firing since) stands, and a pass it ends early sets the right one.
    // Setting it in every pass cost a wineserver request per received
    // buffer.
    int64_t expiry = m_idleMs + earliest;
    uint32_t firings = m_lock.Firings();
    if (m_idleArmedDue <= expiry && m_idleArmedFirings == firings)
        return 0;
    LARGE_INTEGER due;
    due.QuadPart = -remaining * 10000;
    if (!SetWaitableTimer(m_lock.Timer(), &due, 0, nullptr, nullptr, FALSE))
        return static_cast<int>(GetLastError());
    m_idleArmedDue = expiry;
    m_idleArmedFirings = firings;
    return 0;
}

int CSocketEngine::CheckIdleNow()
{
    CCallerLock lock(m_lock);
    if (lock.Error())
        return lock.Error();
    CTableLock table(m_lock);
    return CheckIdle();
}

namespace {

// The host's IPv4 addresses as the last successful read found them, for
// the whole process: under Wine gethostbyname lists the adapters through
// the wineserver each time, 10 to 45 ms, which LinkClient paid at every
// connect. Empty while none was read (or it was forgotten).
SRWLOCK g_addressLock = SRWLOCK_INIT;
std::string g_addresses;

int ReadHostAddresses(CByteBuffer& addresses)
{
    char name[500] = "";
    if (gethostname(name, sizeof name) == SOCKET_ERROR)
        return WSAGetLastError();
    hostent* host = gethostbyname(name);
    if (!host)
        return WSAGetLastError();
    for (char** entry = host->h_addr_list; entry && *entry; ++entry) {
        if (host->h_addrtype == AF_INET && host->h_length == 4)
            addresses.Append(*entry, 4);
    }
    return 0;
}

CSocketEngine::AddressReader g_addressReader = ReadHostAddresses;

}  // namespace

int CSocketEngine::GetLocalAddresses(CByteBuffer& addresses)
{
    addresses.Clear();
    if (int e = Startup())
        return e;
    AcquireSRWLockShared(&g_addressLock);
    addresses.Append(g_addresses.data(), static_cast<uint32_t>(g_addresses.size()));
    ReleaseSRWLockShared(&g_addressLock);
    if (addresses.Length())
        return 0;
    // Read without the lock (it takes long); a failed or empty read is not
    // kept, so the next call reads again.
    if (int e = g_addressReader(addresses)) {
        addresses.Clear();
        return e;
    }
    if (addresses.Length() == 0)
        return WSAENETDOWN;
    AcquireSRWLockExclusive(&g_addressLock);
    g_addresses.assign(reinterpret_cast<const char*>(addresses.Data()), addresses.Length());
    ReleaseSRWLockExclusive(&g_addressLock);
    return 0;
}

void CSocketEngine::SetAddressReader(AddressReader reader)
{
    g_addressReader = reader ? reader : ReadHostAddresses;
    ForgetLocalAddresses();
}

void CSocketEngine::ForgetLocalAddresses()
{
    AcquireSRWLockExclusive(&g_addressLock);
    g_addresses.clear();
    ReleaseSRWLockExclusive(&g_addressLock);
}

void CSocketEngine::SetTickSource(TickSource source, void* context)
{
    m_tickSource = source;
    m_tickContext = context;
}

void CSocketEngine::SetIdleMs(int64_t idleMs)
{
    m_idleMs = idleMs;
}

int64_t CSocketEngine::TickMs()
{
    uint32_t t = m_tickSource ? m_tickSource(m_tickContext) : SystemTicks(nullptr);
    if (t < m_lastTick)
        ++m_tickWraps;
    m_lastTick = t;
    return (int64_t(m_tickWraps) << 32) + t;
}

uint32_t CSocketEngine::SocketCount()
{
    CTableLock table(m_lock);
    return m_table.count;
}

int CSocketEngine::Mode()
{
    CTableLock table(m_lock);
    return m_table.engineMode;
}

SOCKET CSocketEngine::FirstSocket()
{
    CTableLock table(m_lock);
    return m_table.count == 0 ? 0 : m_table.slots[0].socket;
}
