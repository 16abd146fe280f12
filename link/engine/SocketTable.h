#pragma once
// The engine's sockets: up to 63 slots without holes, each with its Winsock
// event; events[0] is the engine's timer, events[i + 1] belongs to slots[i].
// One wait covers them all (64 handles is the limit of one wait).
#include <winsock2.h>

#include <cstdint>
#include <memory>

enum EngineMode {
    ENGINE_IDLE = 0,
    ENGINE_LISTENING = 2,
    ENGINE_SERVING = 3,
    ENGINE_CONNECTING = 4,
    ENGINE_CONNECTED = 5,
};
// Bit 0 of the mode: a peer connection is up, Send may be used.
constexpr int kEnginePeerUp = 1;

struct SocketSlot {
    SOCKET socket = 0;
    uint32_t peerAddress = 0;  // network byte order; 0 for the listening socket
    int32_t peerPort = 0;      // host byte order
    std::unique_ptr<uint8_t[]> pendingData;  // unsent remainder of the last Send
    uint32_t pendingLength = 0;
    uint32_t pendingSent = 0;
    int64_t lastActivity = 0;  // TickMs of the last activity
    int32_t peerClosed = 0;    // FD_CLOSE seen: dropped at the start of the next pass
    int32_t listening = 0;     // the listening socket: never sent to, never idle
};

class CSocketTable {
public:
    static constexpr uint32_t kMaxSockets = 63;

    void Reset();
    // The new slot (zeroed, holding socket), or null when 63 are in use.
    SocketSlot* Add(SOCKET socket, WSAEVENT event);
    // Index of the slot holding socket, or -1.
    int Find(SOCKET socket) const;
    // Shuts down and closes the socket, its event and its buffers; the last
    // slot moves into the hole. 1, or 0 for an index at or beyond count.
    int CloseSlot(uint32_t index);
    void CloseAll();
    void DropClosed();

    uint32_t count = 0;
    int32_t engineMode = ENGINE_IDLE;
    HANDLE events[kMaxSockets + 1] = {};
    SocketSlot slots[kMaxSockets];
};
