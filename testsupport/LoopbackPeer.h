#pragma once
// A TCP peer on 127.0.0.1 for tests: accepts one connection after another on
// a port of its own (on a test thread) and keeps every byte they send.
#include <winsock2.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace wbtest {

class LoopbackPeer {
public:
    LoopbackPeer();
    ~LoopbackPeer();  // ends the accept; a connection still open ends with it
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    int port() const { return m_port; }  // 0 when no port could be had
    int accepted() const { return m_accepted; }
    int ended() const { return m_ended; }
    std::string received() const;
    // The peer closes the connection it holds (as a controller that goes
    // away does) and waits for the next one.
    void EndConnection() { m_endConnection = true; }

private:
    void Serve();
    // Waits until the socket has something to read (a connection to
    // accept, bytes or the end of the stream); false when the peer is told
    // to stop (or to end the connection, with `orEnd`) or the wait failed.
    bool WaitReadable(SOCKET socket, bool orEnd);

    SOCKET m_listener = INVALID_SOCKET;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_endConnection{false};
    std::atomic<int> m_accepted{0};
    std::atomic<int> m_ended{0};
    mutable std::mutex m_mutex;
    std::string m_received;
};

}  // namespace wbtest
