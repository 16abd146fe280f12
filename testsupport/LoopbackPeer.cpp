/*
 * Runs one serving thread that waits in 20 ms select polls. It accepts a connection, appends
 * everything the connection sends to m_received under m_mutex, then closes it when the stream
 * ends, when EndConnection is called, or on stop, before waiting for the next connection. The
 * counters and flags are atomics read by the test thread.
 */
#include "LoopbackPeer.h"

namespace wbtest {

namespace {
// How often a wait looks at the stop and end requests.
constexpr long kPollMicroseconds = 20000;
}  // namespace

LoopbackPeer::LoopbackPeer()
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    // Port 0 in the zero-filled address lets the system pick a free port, which getsockname reads
    // back. Any failure leaves m_port at 0 and starts no thread.
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 4) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

LoopbackPeer::~LoopbackPeer()
{
    // The serving thread polls the flag: under Wine neither closing the
    // listener nor shutdown() wakes a thread blocked in accept() or recv().
    m_stop = true;
    // Joined before the listener is closed, so the thread is no longer using it.
    if (m_thread.joinable())
        m_thread.join();
    closesocket(m_listener);
    WSACleanup();
}

std::string LoopbackPeer::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

bool LoopbackPeer::WaitReadable(SOCKET socket, bool orEnd)
{
    while (!m_stop && !(orEnd && m_endConnection)) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(socket, &readable);
        timeval wait = {0, kPollMicroseconds};
        // Returns as soon as the socket is readable or select fails. A zero result means the poll
        // time passed, so the flags are checked again.
        int r = select(0, &readable, nullptr, nullptr, &wait);
        if (r != 0)
            return r > 0;
    }
    return false;
}

void LoopbackPeer::Serve()
{
    while (WaitReadable(m_listener, false)) {
        SOCKET client = accept(m_listener, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            return;
        // Cleared for each connection, so an EndConnection that arrived before this accept does
        // not end the new connection at once.
        m_endConnection = false;
        ++m_accepted;
        char buffer[1024];
        while (WaitReadable(client, true)) {
            int n = recv(client, buffer, sizeof buffer, 0);
            // 0 means the client closed the stream and a negative value is an error; both end this
            // connection only.
            if (n <= 0)
                break;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_received.append(buffer, static_cast<size_t>(n));
        }
        closesocket(client);
        ++m_ended;
    }
}

}  // namespace wbtest
