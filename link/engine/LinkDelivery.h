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
    // A record relay on the window's thread (RecordRelay.h), or null: then
    // every record is one cross-thread send.
    HWND relay = nullptr;
};

// One received buffer on its way to the target, record by record. Lives on
// the worker's stack while the worker waits for the whole buffer to be
// handed over.
struct LinkDelivery {
    const LinkDeliveryTarget* target;
    const uint8_t* bytes;
    uint32_t length;
    uint32_t offset;  // bytes handed over so far
    uint32_t socket;  // the low 32 bits of the socket
    char peer[32];    // "%d.%d.%d.%d:%d"
    int32_t peerLength;
};

// Sends every byte of `buffer` in records of up to 1024 bytes, in order,
// and returns when each record was handled; consumes what was sent and
// returns its number. With a relay the whole buffer crosses to the target's
// thread in one send; what the relay did not take (it is gone) goes one
// send per record. The buffer must belong to the calling worker (a handler
// that sends or closes during a record cannot free it).
uint32_t DeliverData(const LinkDeliveryTarget& target, CByteBuffer* buffer, SOCKET socket,
                     uint32_t peerAddress, int32_t peerPort);

// Sends the records of `delivery` from its offset on to the target with
// SendMessageA, advancing the offset before each send. Called by the relay
// on the target's thread, or by the worker.
void DeliverRecords(LinkDelivery& delivery);

// "%d.%d.%d.%d:%d" of an address in network byte order and a port.
int FormatPeer(char* text, size_t size, uint32_t peerAddress, int32_t peerPort);
