#pragma once
// Loopback TCP peers for the link tests: plain blocking Winsock sockets on
// 127.0.0.1, each call bounded by a time-out so that a failing test ends
// instead of hanging.
#include <winsock2.h>

#include "BoundedThread.h"

#include <atomic>
#include <memory>
#include <cstdint>
#include <string>
#include <thread>

namespace linktest {

// WSAStartup once for the test program.
void StartWinsock();

constexpr uint32_t kLoopback = 0x0100007F;  // 127.0.0.1 in network byte order
constexpr DWORD kPeerTimeoutMs = 10000;

// Closes its socket when it goes.
class Socket {
public:
    Socket() = default;
    explicit Socket(SOCKET s) : m_socket(s) {}
    ~Socket() { Close(); }
    Socket(Socket&& other) noexcept : m_socket(other.Release()) {}
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    SOCKET get() const { return m_socket; }
    bool valid() const { return m_socket != INVALID_SOCKET; }
    SOCKET Release();
    void Close();

    // Sends all bytes; false on an error.
    bool SendAll(const std::string& bytes);
    static bool SendAllOn(SOCKET socket, const std::string& bytes);
    // Reads until `count` bytes arrived, the peer closed or the time-out.
    std::string Read(size_t count, DWORD timeoutMs = kPeerTimeoutMs);
    // Reads until the peer closes (or resets) or the time-out: the bytes.
    std::string ReadToClose(DWORD timeoutMs = kPeerTimeoutMs, bool* closedOut = nullptr);
    // True when the peer closed or reset the connection within the time.
    bool WaitClosed(DWORD timeoutMs = kPeerTimeoutMs);
    // The local port of the socket.
    int LocalPort() const;

private:
    SOCKET m_socket = INVALID_SOCKET;
};

// A listening socket on 127.0.0.1 with a port the system chose.
class Listener {
public:
    explicit Listener(int backlog = 64);
    int Port() const { return m_port; }
    // The next connection, or an invalid socket after the time-out.
    Socket Accept(DWORD timeoutMs = kPeerTimeoutMs);
    void Close() { m_socket.Close(); }

private:
    Socket m_socket;
    int m_port = 0;
};

// Sends bytes on a socket from a thread of its own, so that the test's
// thread can pump the messages of the link that receives them.
class BackgroundSend {
public:
    BackgroundSend(Socket& socket, std::string bytes);
    ~BackgroundSend();
    BackgroundSend(const BackgroundSend&) = delete;
    BackgroundSend& operator=(const BackgroundSend&) = delete;
    bool Done() const { return m_thread.Done(); }
    // Every byte was sent (false while running or after an error).
    bool Ok() const { return Done() && m_ok->load(); }

private:
    // Shared with a sender left running when it does not end in time.
    std::shared_ptr<std::atomic<bool>> m_ok = std::make_shared<std::atomic<bool>>(false);
    wbtest::BoundedThread m_thread;
};

// n bytes in which no two neighbouring 1024-byte pieces are alike, so that
// a record lost, doubled or moved shows.
std::string Pattern(size_t n);

// The record relay windows (message-only) of the calling thread.
int RelayWindowsOnThisThread();

// A blocking connection to 127.0.0.1:port (invalid when refused).
Socket Connect(int port);
// A loopback port on which nothing listens (bound, read back, closed).
int UnusedPort();

}  // namespace linktest
