#pragma once
// The message ring in the block "Local\Quorix_TextMsg": the 3D scene appends
// a line after each joint move and draws the newest lines over the scene.
#include <cstddef>
#include <cstdint>

constexpr int kTextMsgSlots = 16384;
constexpr int kTextMsgSlotBytes = 256;
constexpr int kTextMsgMaxLine = 254;       // characters a slot keeps
constexpr int kTextMsgLineBuffer = 255;    // a GetLine buffer of this size always suffices

struct TextMsgHeader {
    int32_t lastIndex;   // slot of the newest line
    int32_t writeCount;  // lines written since the block was cleared
    int32_t wrapped;     // 1 once a line was written at writeCount >= 16384
    int32_t lastLength;  // length of the newest line; 0: nothing written
};

struct TextMsgBlock {
    char lines[kTextMsgSlots][kTextMsgSlotBytes];
    unsigned char reserved[65536];
    TextMsgHeader header;
};

static_assert(sizeof(TextMsgHeader) == 16, "TextMsgHeader layout");
static_assert(sizeof(TextMsgBlock) == 4259856, "TextMsgBlock is the whole block");
static_assert(offsetof(TextMsgBlock, lines) == 0, "TextMsgBlock layout");
static_assert(offsetof(TextMsgBlock, reserved) == 4194304, "TextMsgBlock layout");
static_assert(offsetof(TextMsgBlock, header) == 4259840, "TextMsgBlock layout");
static_assert(offsetof(TextMsgBlock, header.lastIndex) == 4259840, "TextMsgBlock layout");
static_assert(offsetof(TextMsgBlock, header.writeCount) == 4259844, "TextMsgBlock layout");
static_assert(offsetof(TextMsgBlock, header.wrapped) == 4259848, "TextMsgBlock layout");
static_assert(offsetof(TextMsgBlock, header.lastLength) == 4259852, "TextMsgBlock layout");

// Works on this module's TextMsg view (g_pTextMsgView, CMemoryData), which
// must be open read/write for AddLine. Instances hold no state.
//
// Every process of the login writes the header without a lock, so it is
// never trusted as an index: each call takes one snapshot of it and refuses
// values that would reach outside the block.
class CTextBuffer {
public:
    CTextBuffer() = default;
    virtual ~CTextBuffer() = default;

    // Appends one line, cut to its first 254 characters; an empty text or a
    // null pointer changes nothing.
    void AddLine(const char* text);
    // Copies line n (-1: the newest) into buffer (255 bytes always suffice);
    // returns its length, 0 when nothing has been written (or no block is
    // open), -1 when n names no line: n past the newest line of a ring that
    // has not wrapped, n below -1 or past the ring, or a header that points
    // outside the ring. The buffer is untouched unless a length >= 0 of a
    // line is returned.
    int GetLine(int n, char* buffer);
    // The header's lastIndex as stored (callers count down from it).
    int GetLastIndex();
};
