#pragma once
// Owns a Winsock socket until it is given up (to the engine's table) or the
// scope ends: an opening that fails half-way closes what it made on every
// error path without a closesocket of its own.
#include <winsock2.h>

#include <utility>

class CScopedSocket {
public:
    CScopedSocket() = default;
    explicit CScopedSocket(SOCKET socket) : m_socket(socket) {}
    ~CScopedSocket() { reset(); }
    CScopedSocket(const CScopedSocket&) = delete;
    CScopedSocket& operator=(const CScopedSocket&) = delete;

    SOCKET get() const { return m_socket; }
    explicit operator bool() const { return m_socket != INVALID_SOCKET; }

    // Gives the socket up unclosed; the owner holds none afterwards.
    SOCKET release() { return std::exchange(m_socket, INVALID_SOCKET); }
    void reset()
    {
        SOCKET old = release();
        if (old != INVALID_SOCKET)
            closesocket(old);
    }

private:
    SOCKET m_socket = INVALID_SOCKET;
};
