/*
 * Packs one text message into the shared WM_COPYDATA record and unpacks it again. SendCopyDataText
 * zeroes a record on its own stack, fills the kind, code and text fields, and sends it
 * synchronously, so the record only lives during SendMessageA. On the receiving side,
 * CheckCopyDataRecord matches the channel, the exact size and the kind. ReadCopyDataText builds on
 * that check and copies the text out, cut to the caller's buffer.
 */
#include "CopyData.h"

#include <cstring>

int SendCopyDataText(HWND target, int channel, int code, int length, const char* text)
{
    if (length <= 0 || !text)
        return 0;
    CopyDataRecord record;
    std::memset(&record, 0, sizeof record);
    record.kind = COPYDATA_KIND_TEXT;
    record.code = code;
    // The scan stops at the first NUL or at min(length, 1023). With length 5000 and a 10-character
    // text, 10 bytes are stored; with length 3 and "abcdef", 3 are stored. The memset leaves
    // text[stored] zero, so the text always ends in a NUL.
    size_t stored = strnlen(text, length < kCopyDataMaxText ? length : kCopyDataMaxText);
    std::memcpy(record.text, text, stored);
    record.textLength = static_cast<int32_t>(stored);

    COPYDATASTRUCT cds;
    // Going through unsigned keeps a negative channel from sign-extending on 64-bit: -1 becomes
    // 0xFFFFFFFF.
    cds.dwData = static_cast<ULONG_PTR>(static_cast<unsigned>(channel));
    cds.cbData = sizeof record;
    cds.lpData = &record;
    SendMessageA(target, WM_COPYDATA, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(&cds));
    return 0;
}

const CopyDataRecord* CheckCopyDataRecord(const COPYDATASTRUCT* cds, ULONG_PTR channel,
                                          int32_t kind)
{
    if (!cds || cds->dwData != channel || cds->cbData != sizeof(CopyDataRecord) || !cds->lpData)
        return nullptr;
    const auto* record = static_cast<const CopyDataRecord*>(cds->lpData);
    return record->kind == kind ? record : nullptr;
}

int ReadCopyDataText(const COPYDATASTRUCT* cds, ULONG_PTR channel, int* codeOut, char* textOut,
                     size_t textCapacity)
{
    const CopyDataRecord* record = CheckCopyDataRecord(cds, channel, COPYDATA_KIND_TEXT);
    if (!record || !textOut || textCapacity == 0)
        return COPYDATA_REJECTED;
    int32_t length = record->textLength;
    // textLength comes from the sender; bounding it to 0..1023 keeps the memcpy inside the
    // 1024-byte text field.
    if (length < 0 || length > kCopyDataMaxText)
        return COPYDATA_REJECTED;
    size_t copied = static_cast<size_t>(length);
    // textCapacity is at least 1 here, so the subtraction cannot wrap. A textLength of 300 with a
    // capacity of 100 copies 99 characters and puts the NUL at textOut[99].
    if (copied > textCapacity - 1)
        copied = textCapacity - 1;
    std::memcpy(textOut, record->text, copied);
    textOut[copied] = '\0';
    if (codeOut)
        *codeOut = record->code;
    return static_cast<int>(copied);
}
