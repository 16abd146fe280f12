#include "LoopbackSockets.h"

#include <ws2tcpip.h>

#include <mutex>

namespace linktest {

void StartWinsock()
{
    // call_once makes concurrent first callers start Winsock exactly once.
    static std::once_flag once;
    std::call_once(once, [] {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    });
}

Socket& Socket::operator=(Socket&& other) noexcept
{
    if (this != &other) {
        // Closing first keeps the handle this object held from leaking; the self-check above stops
        // it from closing its own socket.
        Close();
        m_socket = other.Release();
    }
    return *this;
}

SOCKET Socket::Release()
{
    SOCKET s = m_socket;
    m_socket = INVALID_SOCKET;
    return s;
}

void Socket::Close()
{
    if (m_socket != INVALID_SOCKET)
        closesocket(m_socket);
    m_socket = INVALID_SOCKET;
}

bool Socket::SendAll(const std::string& bytes)
{
    return SendAllOn(m_socket, bytes);
}

bool Socket::SendAllOn(SOCKET socket, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, so the loop resends from the offset reached until
        // all are out.
        int n = send(socket, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

namespace {
// Waits until the socket is readable; false on time-out.
bool WaitReadable(SOCKET s, DWORD timeoutMs)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval tv;
    tv.tv_sec = static_cast<long>(timeoutMs / 1000);
    tv.tv_usec = static_cast<long>((timeoutMs % 1000) * 1000);
    // A result of 1 means the single socket in the set became readable; 0 means time-out and -1 an
    // error, and both give false. 1500 ms becomes tv_sec 1 and tv_usec 500000.
    return select(0, &set, nullptr, nullptr, &tv) == 1;
}
}  // namespace

std::string Socket::Read(size_t count, DWORD timeoutMs)
{
    std::string out;
    DWORD start = GetTickCount();
    char buffer[65536];
    while (out.size() < count) {
        // Unsigned subtraction stays correct across a GetTickCount wrap. Each wait gets only the
        // time left, so the whole read stays within timeoutMs.
        DWORD spent = GetTickCount() - start;
        if (spent >= timeoutMs || !WaitReadable(m_socket, timeoutMs - spent))
            break;
        size_t want = count - out.size();
        // The request is capped at the buffer size and at the bytes still wanted.
        int n = recv(m_socket, buffer, static_cast<int>(want < sizeof buffer ? want : sizeof buffer), 0);
        if (n <= 0)
            break;
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

std::string Socket::ReadToClose(DWORD timeoutMs, bool* closedOut)
{
    std::string out;
    DWORD start = GetTickCount();
    char buffer[65536];
    bool closed = false;
    for (;;) {
        DWORD spent = GetTickCount() - start;
        if (spent >= timeoutMs || !WaitReadable(m_socket, timeoutMs - spent))
            break;
        int n = recv(m_socket, buffer, sizeof buffer, 0);
        // A graceful close returns 0 and a reset returns -1, and both count as closed. A time-out
        // leaves closed false.
        if (n <= 0) {
            closed = true;
            break;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    if (closedOut)
        *closedOut = closed;
    return out;
}

bool Socket::WaitClosed(DWORD timeoutMs)
{
    bool closed = false;
    ReadToClose(timeoutMs, &closed);
    return closed;
}

int Socket::LocalPort() const
{
    sockaddr_in address = {};
    int length = sizeof address;
    if (getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

Listener::Listener(int backlog)
{
    StartWinsock();
    m_socket = Socket(socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = kLoopback;
    // Port 0 has the system choose a free port, which LocalPort then reads back.
    address.sin_port = 0;
    bind(m_socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(m_socket.get(), backlog);
    m_port = m_socket.LocalPort();
}

Socket Listener::Accept(DWORD timeoutMs)
{
    if (!WaitReadable(m_socket.get(), timeoutMs))
        return Socket();
    return Socket(accept(m_socket.get(), nullptr, nullptr));
}

Socket Connect(int port)
{
    StartWinsock();
    Socket s(socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = kLoopback;
    address.sin_port = htons(static_cast<u_short>(port));
    if (connect(s.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return Socket();
    return s;
}

// m_ok is declared before m_thread, so it already exists when the lambda copies the shared
// pointer. The copy keeps the flag alive for a sender that outlives this object.
BackgroundSend::BackgroundSend(Socket& socket, std::string bytes)
    : m_thread("the peer's background send", [ok = m_ok, s = socket.get(), bytes] {
          // The socket by its handle: a send left running fails once the
          // test's Socket has closed it.
          *ok = Socket::SendAllOn(s, bytes);
      })
{
}

BackgroundSend::~BackgroundSend()
{
    m_thread.Join();
}

std::string Pattern(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('A' + (i * 7 + i / 1021) % 26);
    return s;
}

int RelayWindowsOnThisThread()
{
    int count = 0;
    for (HWND w = nullptr; (w = FindWindowExA(HWND_MESSAGE, w, "WbLinkRecordRelay", nullptr)) != nullptr;)
        count += GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId() ? 1 : 0;
    return count;
}

int UnusedPort()
{
    Listener probe;
    int port = probe.Port();
    // Closing the probe leaves nothing listening on the port the system just chose.
    probe.Close();
    return port;
}

}  // namespace linktest
