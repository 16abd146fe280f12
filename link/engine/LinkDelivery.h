#pragma once
// Hands received bytes to a link's target window as kind-4 records
// (CopyDataRecord, at most 1024 bytes each) on the link's channel.
#include <winsock2.h>  // before windows.h, which would bring the old winsock.h
#include <windows.h>

#include "ByteBuffer.h"
#include "CopyData.h"

struct LinkDeliveryTarget {
    HWND window;        // receives WM_COPYDATA
    ULONG_PTR channel;  // COPYDATA_LINK_CLIENT or COPYDATA_LINK_SERVER
    CopyDataRecord* record;  // the link's record, filled for each send
};

// Sends every byte of `buffer` in records of up to 1024 bytes, in order,
// consuming what was sent; the number of bytes taken. The buffer must
// belong to the calling worker (a handler that sends or closes during a
// record cannot free it).
uint32_t DeliverData(const LinkDeliveryTarget& target, CByteBuffer* buffer, SOCKET socket,
                     uint32_t peerAddress, int32_t peerPort);

// "%d.%d.%d.%d:%d" of an address in network byte order and a port.
int FormatPeer(char* text, size_t size, uint32_t peerAddress, int32_t peerPort);
