#include "TextBuffer.h"

#include "MemoryData.h"

#include <cstring>

namespace {

TextMsgBlock* Ring()
{
    return static_cast<TextMsgBlock*>(g_pTextMsgView);
}

// Reads a header field once; another process may change it at any time.
int32_t Snapshot(const int32_t& field)
{
    return *static_cast<const volatile int32_t*>(&field);
}

}  // namespace

void CTextBuffer::AddLine(const char* text)
{
    TextMsgBlock* ring = Ring();
    if (!ring || !text)
        return;
    size_t len = strnlen(text, kTextMsgMaxLine);
    if (len == 0)
        return;
    // Counted unsigned: a count past INT_MAX (or one another process wrote
    // negative) still gives a slot inside the ring, and 2^31 is a multiple of
    // the slot count, so the sequence of slots carries on unbroken.
    uint32_t count = static_cast<uint32_t>(Snapshot(ring->header.writeCount));
    int32_t slot = static_cast<int32_t>(count % kTextMsgSlots);
    if (count >= static_cast<uint32_t>(kTextMsgSlots))
        ring->header.wrapped = 1;
    std::memcpy(ring->lines[slot], text, len);
    ring->lines[slot][len] = '\0';
    ring->header.writeCount = static_cast<int32_t>(count + 1);
    ring->header.lastIndex = slot;
    ring->header.lastLength = static_cast<int32_t>(len);
}

int CTextBuffer::GetLine(int n, char* buffer)
{
    TextMsgBlock* ring = Ring();
    if (!ring || Snapshot(ring->header.lastLength) == 0)
        return 0;
    int slot = n;
    if (n == -1) {
        slot = Snapshot(ring->header.lastIndex);
    } else if (n < -1) {
        return -1;
    } else if (Snapshot(ring->header.wrapped) == 0) {
        int64_t newest = static_cast<int64_t>(Snapshot(ring->header.writeCount)) - 1;
        if (n > newest)
            return -1;
    }
    if (slot < 0 || slot >= kTextMsgSlots || !buffer)
        return -1;
    // A slot written by another process need not hold a NUL: never read past
    // the 254 characters a line may have.
    size_t len = strnlen(ring->lines[slot], kTextMsgMaxLine);
    std::memcpy(buffer, ring->lines[slot], len);
    buffer[len] = '\0';
    return static_cast<int>(len);
}

int CTextBuffer::GetLastIndex()
{
    TextMsgBlock* ring = Ring();
    return ring ? Snapshot(ring->header.lastIndex) : 0;
}
