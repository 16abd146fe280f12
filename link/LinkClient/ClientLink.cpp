#include "ClientLink.h"

#include "LinkThread.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "AppMessages.h"

namespace {

// One flag for every LinkClient window of the process.
std::atomic<int> g_linkOpen{0};

constexpr uint32_t kInitialAddressBytes = 40;
// Longest text one send command takes; longer ones are refused whole
// rather than cut.
constexpr size_t kMaxSendText = 65536;

}  // namespace

CClientLink::CClientLink()
{
    std::memset(&m_record, 0, sizeof m_record);
    m_localAddresses.Init(kInitialAddressBytes);
    // Without them a receive thread ends after each connection.
    m_loopEnded.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    m_resume.reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
}

bool CClientLink::LinkOpen()
{
    return g_linkOpen.load() != 0;
}

void CClientLink::SetReply(HWND window, UINT message)
{
    m_replyWindow = window;
    m_replyMessage = message;
}

bool CClientLink::InsideReply() const
{
    return m_replyThreadId.load() == GetCurrentThreadId() && InSendMessage();
}

bool CClientLink::WaitLoopEnded()
{
    if (!m_receiveThread)
        return true;
    if (m_threadState.load() == THREAD_RUNNING) {
        if (InsideReply())
            return false;
        const HANDLE handles[] = {m_receiveThread.get(), m_loopEnded.get()};
        WaitHandlingSentMessages(handles, m_loopEnded ? 2 : 1);
    }
    if (WaitForSingleObject(m_receiveThread.get(), 0) == WAIT_OBJECT_0) {
        m_receiveThread.reset();
        m_threadState = THREAD_ENDED;
    }
    return true;
}

bool CClientLink::ChangeThreadState(int from, int to)
{
    AcquireSRWLockExclusive(&m_threadLock);
    bool changed = m_threadState.load() == from;
    if (changed) {
        m_threadState = to;
        if (to == THREAD_WAITING)
            SetEvent(m_loopEnded.get());
        else if (from == THREAD_WAITING)
            ResetEvent(m_loopEnded.get());
    }
    ReleaseSRWLockExclusive(&m_threadLock);
    return changed;
}

bool CClientLink::ResumeThread()
{
    if (!m_receiveThread || !ChangeThreadState(THREAD_WAITING, THREAD_RUNNING))
        return false;
    SetEvent(m_resume.get());
    return true;
}

int CClientLink::Open(HWND target, uint32_t ip, int port)
{
    if (g_linkOpen.load())
        Close();
    m_connectError = 0;
    if (m_engine.GetLocalAddresses(m_localAddresses) != 0)
        return CLIENT_OPEN_NO_ADDRESSES;
    m_target = target;
    g_linkOpen = 0;
    if (port > LINK_PORT_MAX || port < LINK_PORT_MIN)
        return CLIENT_OPEN_BAD_PORT;
    if (m_engine.SocketCount() != 0)
        return CLIENT_OPEN_BUSY;
    // The receive thread's loop ends by itself once the engine is empty; it
    // must be over before the thread serves a new socket of the engine.
    if (!WaitLoopEnded())
        return CLIENT_OPEN_BUSY;
    m_connectError = m_engine.Connect(ip, static_cast<uint16_t>(port), INFINITE, 0);
    if (m_connectError != 0) {
        Close();
        return CLIENT_OPEN_CONNECT_FAILED;
    }
    // Checked before the receive thread runs: once it does, a connect that
    // the peer refuses drops the socket at once, and the refusal, which
    // the thread reports, came out as "no socket was opened".
    if (m_engine.FirstSocket() == 0) {
        Close();
        return CLIENT_OPEN_NO_SOCKET;
    }
    if (!ResumeThread()) {
        m_threadState = THREAD_RUNNING;
        m_receiveThread = StartLinkThread(ThreadProc, this);
        if (!m_receiveThread) {
            m_threadState = THREAD_ENDED;
            Close();
            return CLIENT_OPEN_NO_THREAD;
        }
    }
    g_linkOpen = 1;
    return CLIENT_OPEN_OK;
}

int CClientLink::Close()
{
    if (m_engine.SocketCount() != 0) {
        int e = m_engine.CloseAll();
        if (e != 0 && e != kEngineNotConnected)
            return e;
    }
    g_linkOpen = 0;
    return 0;
}

int CClientLink::Send(uint32_t socket, const char* text, int length, int* errorOut)
{
    *errorOut = 0;
    if (socket == 0)
        return CLIENT_SEND_NO_SOCKET;
    if (length < 0 || static_cast<size_t>(length) > kMaxSendText) {
        *errorOut = WSAEMSGSIZE;
        return CLIENT_SEND_REFUSED;
    }
    // The engine knows sockets by their full handle; the window keeps the
    // low 32 bits, which is all a Windows socket handle uses.
    SOCKET full = m_engine.FirstSocket();
    if (static_cast<uint32_t>(full) != socket)
        full = static_cast<SOCKET>(socket);
    int r = m_engine.Send(full, text, static_cast<uint32_t>(length));
    if (r == 0)
        return length;
    if (r == WSAEWOULDBLOCK)
        return CLIENT_SEND_PENDING;
    *errorOut = r;
    if (r == kEnginePending)
        return CLIENT_SEND_REFUSED;
    Close();
    return CLIENT_SEND_FAILED;
}

uint32_t CClientLink::Socket()
{
    return static_cast<uint32_t>(m_engine.FirstSocket());
}

int CClientLink::GetLocalAddressCount()
{
    if (m_engine.GetLocalAddresses(m_localAddresses) != 0)
        return 0;
    return static_cast<int>(m_localAddresses.Length() / 4);
}

void CClientLink::FormatLocalAddress(int index, char* text, size_t size)
{
    if (index < 0 || static_cast<uint32_t>(index + 1) * 4 > m_localAddresses.Length()) {
        std::snprintf(text, size, "%s", "");
        return;
    }
    const uint8_t* a = m_localAddresses.Data() + index * 4;
    std::snprintf(text, size, "%d.%d.%d.%d", a[0], a[1], a[2], a[3]);
}

void CClientLink::Reply(int wParam, int lParam)
{
    DWORD thread = m_replyWindow ? GetWindowThreadProcessId(m_replyWindow, nullptr) : 0;
    m_replyThreadId = thread;
    SendMessageA(m_replyWindow, m_replyMessage, static_cast<WPARAM>(static_cast<INT_PTR>(wParam)),
                 static_cast<LPARAM>(lParam));
    m_replyThreadId = 0;
}

// A record handler on the creator's thread may close the link's window,
// which must then not wait for this thread (it waits for that handler).
void CClientLink::Deliver(const EngineEvents& ev, const LinkDeliveryTarget& delivery)
{
    m_replyThreadId = m_target ? GetWindowThreadProcessId(m_target, nullptr) : 0;
    DeliverData(delivery, ev.buffer, ev.socket, ev.peerAddress, ev.peerPort);
    m_replyThreadId = 0;
}

int CClientLink::ReceiveLoop()
{
    LinkDeliveryTarget delivery{m_target, COPYDATA_LINK_CLIENT, &m_record, m_relay.Window()};
    for (;;) {
        EngineEvents ev;
        int r = m_engine.ProcessEvents(ev);
        if (r == kEngineTimeout)
            continue;
        // Bytes first: a handler of the close reply may close the link.
        if (ev.buffer)
            Deliver(ev, delivery);
        if (ev.events & FD_CONNECT) {
            if (ev.socketError == 0) {
                Reply(LINK_REPLY_CONNECT, LINK_CONNECTED);
            } else {
                // A refused or failed connect is answered, so the caller
                // leaves its connecting state; the engine is empty now and
                // the loop ends quietly on its next pass.
                Reply(LINK_REPLY_CONNECT, LINK_ERROR_BASE + ev.socketError);
                continue;
            }
        }
        // Every pass that lost the connection is answered once: by the
        // peer's close, or by the error of a read or a write (a reset
        // found while reading, say), after which the engine has closed the
        // socket and no FD_CLOSE follows. The engine is empty then (or
        // drops the closed socket on its next pass) and the loop ends there.
        if (ev.events & FD_CLOSE)
            Reply(LINK_REPLY_CONNECT, LINK_PEER_CLOSED);
        else if (ev.socketError != 0)
            Reply(LINK_REPLY_CONNECT, LINK_ERROR_BASE + ev.socketError);
        if (ev.socketError != 0 || EnginePassGoesOn(r))
            continue;
        if (r == kEngineNotConnected) {
            Close();
            return -1;
        }
        Reply(LINK_REPLY_CONNECT, LINK_ERROR_BASE + r);
        Close();
        return -2;
    }
}

DWORD CClientLink::ThreadProc(void* self)
{
    auto* link = static_cast<CClientLink*>(self);
    bool canWait = link->m_loopEnded && link->m_resume;
    for (;;) {
        int code = link->ReceiveLoop();
        if (!link->ChangeThreadState(THREAD_RUNNING, canWait ? THREAD_WAITING : THREAD_ENDED)) {
            // Orphaned by its window while this thread was inside a reply.
            delete link;
            return static_cast<DWORD>(code);
        }
        if (!canWait)
            return static_cast<DWORD>(code);
        WaitForSingleObject(link->m_resume.get(), INFINITE);
        if (link->m_threadState.load() != THREAD_RUNNING)
            return static_cast<DWORD>(code);  // told to end
    }
}

bool CClientLink::ReleaseThread()
{
    if (!m_receiveThread)
        return true;
    if (InsideReply() && ChangeThreadState(THREAD_RUNNING, THREAD_ORPHANED))
        return false;
    WaitLoopEnded();
    if (m_receiveThread && ChangeThreadState(THREAD_WAITING, THREAD_QUITTING))
        SetEvent(m_resume.get());
    JoinLinkThread(m_receiveThread);
    m_threadState = THREAD_ENDED;
    return true;
}
