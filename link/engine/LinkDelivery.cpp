#include "LinkDelivery.h"

#include <cstdio>
#include <cstring>

int FormatPeer(char* text, size_t size, uint32_t peerAddress, int32_t peerPort)
{
    return std::snprintf(text, size, "%d.%d.%d.%d:%d", int(peerAddress & 0xFF),
                         int((peerAddress >> 8) & 0xFF), int((peerAddress >> 16) & 0xFF),
                         int(peerAddress >> 24), int(peerPort));
}

uint32_t DeliverData(const LinkDeliveryTarget& target, CByteBuffer* buffer, SOCKET socket,
                     uint32_t peerAddress, int32_t peerPort)
{
    if (!buffer || !target.record)
        return 0;
    uint32_t taken = 0;
    while (buffer->Length() > 0) {
        CopyDataRecord& record = *target.record;
        std::memset(&record, 0, sizeof record);
        uint32_t n = buffer->Length();
        if (n > static_cast<uint32_t>(kCopyDataBytes))
            n = kCopyDataBytes;
        record.kind = COPYDATA_KIND_DATA;
        record.count = static_cast<int32_t>(n);
        std::memcpy(record.data, buffer->Data(), n);
        record.socket = static_cast<uint32_t>(socket);
        int length = FormatPeer(record.peer, sizeof record.peer, peerAddress, peerPort);
        record.peerLength = length < 0 ? 0 : length;
        buffer->Consume(n);
        taken += n;

        COPYDATASTRUCT cds;
        cds.dwData = target.channel;
        cds.cbData = sizeof record;
        cds.lpData = &record;
        SendMessageA(target.window, WM_COPYDATA, reinterpret_cast<WPARAM>(target.window),
                     reinterpret_cast<LPARAM>(&cds));
    }
    return taken;
}
