#include "ServerLink.h"

#include "LinkThread.h"

#include <winsock2.h>

#include <cstring>

#include "AppMessages.h"

namespace {

enum ReportKind { REPORT_WSA_NAME = 0, REPORT_STATUS = 1 };

}  // namespace

CServerLink::CServerLink()
{
    std::memset(&m_record, 0, sizeof m_record);
}

CServerLink::~CServerLink() = default;

void CServerLink::Report(int kind, int code)
{
    // Only the receive thread marks its sends: a report the host's thread
    // makes inside one of them (a handler that stops the server) must not
    // clear the mark of the send it is handling.
    bool fromLoop = GetCurrentThreadId() == m_loopThreadId.load();
    if (fromLoop)
        m_reportThreadId = m_host ? GetWindowThreadProcessId(m_host, nullptr) : 0;
    CNetErrorMsg messages;
    messages.SendText(m_host, WM_LINK_NOTIFY, kind, code);
    if (fromLoop)
        m_reportThreadId = 0;
}

bool CServerLink::InsideReport() const
{
    return m_reportThreadId.load() == GetCurrentThreadId() && InSendMessage();
}

bool CServerLink::JoinPrevious()
{
    if (!m_receiveThread)
        return true;
    if (WaitForSingleObject(m_receiveThread.get(), 0) != WAIT_OBJECT_0 && InsideReport())
        return false;
    JoinLinkThread(m_receiveThread);
    return true;
}

int CServerLink::Start(HWND host, const char* ipText, int port)
{
    if (m_running.load())
        Stop();
    // One thread serves the engine: the old one must be gone before a new
    // listener opens in it.
    if (!JoinPrevious()) {
        Report(REPORT_STATUS, LINKSERVER_REPORT_BUSY);
        return LINKSERVER_START_BUSY;
    }
    m_host = host;
    m_relay.Create(host);
    m_running = 0;
    uint32_t ip = inet_addr(ipText);
    if (port > LINK_PORT_MAX || port < LINK_PORT_MIN) {
        Report(REPORT_STATUS, LINKSERVER_REPORT_BAD_PORT);
        return LINKSERVER_START_BAD_PORT;
    }
    if (m_engine.SocketCount() != 0) {
        Report(REPORT_STATUS, LINKSERVER_REPORT_BUSY);
        return LINKSERVER_START_BUSY;
    }
    if (int e = m_engine.Listen(ip, static_cast<uint16_t>(port), INFINITE, kIdleSeconds)) {
        Stop();
        Report(REPORT_WSA_NAME, e);
        return LINKSERVER_START_LISTEN_FAILED;
    }
    m_receiveThread = StartLinkThread(ThreadProc, this);
    if (!m_receiveThread) {
        Stop();
        Report(REPORT_STATUS, LINKSERVER_REPORT_THREAD);
        return LINKSERVER_START_THREAD_FAILED;
    }
    Report(REPORT_STATUS, LINKSERVER_REPORT_STARTED);
    m_running = 1;
    return LINKSERVER_START_OK;
}

int CServerLink::Stop()
{
    if (m_engine.SocketCount() != 0) {
        int e = m_engine.CloseAll();
        if (e != 0 && e != kEngineNotConnected) {
            Report(REPORT_WSA_NAME, e);
            if (m_running.load())
                return e;
        }
    }
    m_running = 0;
    Report(REPORT_WSA_NAME, LINKSERVER_REPORT_STOPPED);
    return 0;
}

// A failed send concerns that client only: it is reported and the server
// goes on serving the others. A send refused because an earlier rest to the
// client is still pending returns 0 like one that was taken (hosts take 1
// for a failure that cost the client its connection); its report
// (WSA_IO_PENDING) is how the host learns that these bytes were not sent.
int CServerLink::Send(uint32_t clientSocket, const char* data, int length)
{
    if (clientSocket == 0)
        return LINKSERVER_SEND_NO_SOCKET;
    int r;
    if (length < 0 || (!data && length > 0))
        r = WSAEINVAL;
    else
        r = m_engine.Send(static_cast<SOCKET>(clientSocket), data, static_cast<uint32_t>(length));
    if (r == 0 || r == WSAEWOULDBLOCK)
        return LINKSERVER_SEND_OK;
    Report(REPORT_WSA_NAME, r);
    return r == kEnginePending ? LINKSERVER_SEND_OK : LINKSERVER_SEND_FAILED;
}

// A record handler may stop or restart the server, which must then not wait
// for this thread (it waits for that handler).
void CServerLink::Deliver(const EngineEvents& ev, const LinkDeliveryTarget& delivery)
{
    m_reportThreadId = m_host ? GetWindowThreadProcessId(m_host, nullptr) : 0;
    DeliverData(delivery, ev.buffer, ev.socket, ev.peerAddress, ev.peerPort);
    m_reportThreadId = 0;
}

void CServerLink::ReceiveLoop()
{
    LinkDeliveryTarget delivery{m_host, COPYDATA_LINK_SERVER, &m_record, m_relay.Window()};
    for (;;) {
        EngineEvents ev;
        int r = m_engine.ProcessEvents(ev);
        if (r == kEngineTimeout)
            continue;
        if (ev.buffer)
            Deliver(ev, delivery);
        if (EnginePassGoesOn(r))
            continue;
        if (ev.socketError != 0) {
            // One client's error (its socket is closed) never stops the
            // others.
            Report(REPORT_WSA_NAME, r);
            continue;
        }
        Report(REPORT_WSA_NAME, r);
        Stop();
        return;
    }
}

DWORD CServerLink::ThreadProc(void* self)
{
    auto* link = static_cast<CServerLink*>(self);
    link->m_loopThreadId = GetCurrentThreadId();
    link->ReceiveLoop();
    link->m_loopThreadId = 0;
    return 0;
}
