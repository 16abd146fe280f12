/*
 * Splits a received buffer into fixed-size WM_COPYDATA records and sends them, one at a time, to
 * the target window. The sending happens either from the worker, or from a relay window on the
 * target's thread that takes the whole buffer in one hand-over. DeliverData then consumes exactly
 * the bytes the records carried.
 */
#include "LinkDelivery.h"

#include "RecordRelay.h"

#include <cstdio>
#include <cstring>

int FormatPeer(char* text, size_t size, uint32_t peerAddress, int32_t peerPort)
{
    return std::snprintf(text, size, "%d.%d.%d.%d:%d", int(peerAddress & 0xFF),
                         int((peerAddress >> 8) & 0xFF), int((peerAddress >> 16) & 0xFF),
                         int(peerAddress >> 24), int(peerPort));
}

void DeliverRecords(LinkDelivery& delivery)
{
    const LinkDeliveryTarget& target = *delivery.target;
    // The loop resumes from offset, so records a relay already sent are not sent again by the
    // worker.
    while (delivery.offset < delivery.length) {
        CopyDataRecord& record = *target.record;
        // The record is cleared each time, so a short last record carries no leftover bytes of the
        // record before it.
        std::memset(&record, 0, sizeof record);
        uint32_t n = delivery.length - delivery.offset;
        if (n > static_cast<uint32_t>(kCopyDataBytes))
            n = kCopyDataBytes;
        record.kind = COPYDATA_KIND_DATA;
        record.count = static_cast<int32_t>(n);
        std::memcpy(record.data, delivery.bytes + delivery.offset, n);
        record.socket = delivery.socket;
        std::memcpy(record.peer, delivery.peer, sizeof delivery.peer);
        record.peerLength = delivery.peerLength;
        delivery.offset += n;

        COPYDATASTRUCT cds;
        cds.dwData = target.channel;
        cds.cbData = sizeof record;
        cds.lpData = &record;
        SendMessageA(target.window, WM_COPYDATA, reinterpret_cast<WPARAM>(target.window),
                     reinterpret_cast<LPARAM>(&cds));
    }
}

uint32_t DeliverData(const LinkDeliveryTarget& target, CByteBuffer* buffer, SOCKET socket,
                     uint32_t peerAddress, int32_t peerPort)
{
    // An empty buffer, a missing buffer or a missing record sends nothing and consumes nothing.
    if (!buffer || !target.record || buffer->Length() == 0)
        return 0;
    LinkDelivery delivery = {};
    delivery.target = &target;
    delivery.bytes = buffer->Data();
    delivery.length = buffer->Length();
    delivery.socket = static_cast<uint32_t>(socket);
    int length = FormatPeer(delivery.peer, sizeof delivery.peer, peerAddress, peerPort);
    // A negative snprintf result, which signals an error, is recorded as an empty peer length.
    delivery.peerLength = length < 0 ? 0 : length;
    if (target.relay)
        CRecordRelay::Hand(target.relay, delivery);
    DeliverRecords(delivery);
    // One consume for the whole buffer: a consume per record moved the
    // rest of a 64 KB buffer 64 times.
    buffer->Consume(delivery.offset);
    return delivery.offset;
}
