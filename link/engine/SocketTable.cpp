/*
 * Keeps the engine's sockets packed: Add appends at count with its event one place up, since
 * events[0] is the timer; CloseSlot fills each hole with the last slot. The mode falls back to
 * idle at zero sockets, or to listening when one socket is left in a server mode.
 */
#include "SocketTable.h"

#include <utility>

void CSocketTable::Reset()
{
    count = 0;
    engineMode = ENGINE_IDLE;
    for (HANDLE& event : events)
        event = nullptr;
    for (SocketSlot& slot : slots)
        slot = SocketSlot{};
}

SocketSlot* CSocketTable::Add(SOCKET socket, WSAEVENT event)
{
    if (count >= kMaxSockets)
        return nullptr;
    SocketSlot* slot = &slots[count];
    *slot = SocketSlot{};
    slot->socket = socket;
    events[count + 1] = event;
    ++count;
    return slot;
}

int CSocketTable::Find(SOCKET socket) const
{
    for (uint32_t i = 0; i < count; ++i) {
        if (slots[i].socket == socket)
            return static_cast<int>(i);
    }
    return -1;
}

int CSocketTable::CloseSlot(uint32_t index)
{
    if (index >= count)
        return 0;
    SocketSlot& slot = slots[index];
    shutdown(slot.socket, SD_BOTH);
    closesocket(slot.socket);
    WSACloseEvent(events[index + 1]);
    --count;
    // Slot order changes here, so an index taken before a close may now name another socket.
    if (index != count) {
        slots[index] = std::move(slots[count]);  // frees the closed slot's pending bytes
        events[index + 1] = events[count + 1];
    }
    slots[count] = SocketSlot{};
    events[count + 1] = nullptr;
    if (count == 0)
        engineMode = ENGINE_IDLE;
    else if (count == 1 && (engineMode == ENGINE_LISTENING || engineMode == ENGINE_SERVING))
        engineMode = ENGINE_LISTENING;
    return 1;
}

void CSocketTable::CloseAll()
{
    while (count > 0)
        CloseSlot(count - 1);
}

void CSocketTable::DropClosed()
{
    // Counting down visits each slot once: a slot moved into i comes from above and was already
    // checked.
    for (uint32_t i = count; i-- > 0;) {
        if (slots[i].peerClosed)
            CloseSlot(i);
    }
}
