#include "LoopbackPeer.h"

namespace wbtest {

LoopbackPeer::LoopbackPeer()
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 4) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

LoopbackPeer::~LoopbackPeer()
{
    closesocket(m_listener);  // ends the accept
    const SOCKET client = m_client;
    if (client != INVALID_SOCKET)
        shutdown(client, SD_BOTH);  // and a receive still waiting
    if (m_thread.joinable())
        m_thread.join();
    WSACleanup();
}

std::string LoopbackPeer::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

void LoopbackPeer::DropClient()
{
    const SOCKET client = m_client;
    if (client != INVALID_SOCKET)
        shutdown(client, SD_BOTH);  // the receive in Serve ends and closes it
}

void LoopbackPeer::Serve()
{
    for (;;) {
        SOCKET client = accept(m_listener, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            return;
        m_client = client;
        ++m_accepted;
        char buffer[1024];
        int n;
        while ((n = recv(client, buffer, sizeof buffer, 0)) > 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_received.append(buffer, static_cast<size_t>(n));
        }
        m_client = INVALID_SOCKET;
        closesocket(client);
        ++m_ended;
    }
}

}  // namespace wbtest
