/*
 * Tests the copy-data helpers from both ends. SendCopyDataText sends one fixed-size record to a
 * recorder window, which keeps the channel, wParam and bytes it got. ReadCopyDataText and
 * CheckCopyDataRecord decide whether a received COPYDATASTRUCT is used, by its channel, size, kind
 * and text length. The cases check how long text is cut, that bytes outside the named fields
 * arrive zeroed, and that a rejected record leaves the caller's outputs untouched.
 */
#include "CopyData.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Reads the recorded bytes in place as a record, so the copy must hold at least a whole record;
// the first test asserts the size before calling it.
const CopyDataRecord& RecordOf(const wbtest::RecordedCopyData& copy)
{
    return *reinterpret_cast<const CopyDataRecord*>(copy.bytes.data());
}

// Bytes a kind-2 record names: kind, code, text (with its NUL), textLength.
bool NamedByTextKind(size_t offset, const CopyDataRecord& record)
{
    // Offsets 0 to 7 are the two 4-byte fields kind and code. The text range runs up to and
    // including textLength, so it covers the NUL: with textLength 1023, text+0 through text+1023
    // count as named.
    size_t text = offsetof(CopyDataRecord, text);
    return offset < 8 || (offset >= text && offset <= text + record.textLength) ||
           (offset >= offsetof(CopyDataRecord, textLength) &&
            offset < offsetof(CopyDataRecord, textLength) + 4);
}

// The size defaults to a whole record; the receiver tests pass other sizes to see them rejected.
COPYDATASTRUCT Wrap(CopyDataRecord* record, ULONG_PTR channel, DWORD bytes = sizeof(CopyDataRecord))
{
    COPYDATASTRUCT cds;
    cds.dwData = channel;
    cds.cbData = bytes;
    cds.lpData = record;
    return cds;
}

}  // namespace

TEST(CopyData, LongTextArrivesCutWithCodeInWParamAndZeroReserved)
{
    wbtest::RecorderWindow target(true);
    std::string text(1500, 'q');
    // The 'E' sits at the last index a 1023-character cut keeps, so the substring compare shows
    // the cut falls right after it.
    text[1022] = 'E';
    EXPECT_EQ(0, SendCopyDataText(target.hwnd(), static_cast<int>(COPYDATA_PROGRAM_TEXT),
                                  PROGRAM_TEXT_LINE, 1500, text.c_str()));
    ASSERT_EQ(1u, target.CopyData().size());
    const auto& copy = target.CopyData()[0];
    EXPECT_EQ(COPYDATA_PROGRAM_TEXT, copy.channel);
    EXPECT_EQ(static_cast<WPARAM>(PROGRAM_TEXT_LINE), copy.wParam);
    // The whole record goes out whatever the text length, so its size is fixed.
    ASSERT_EQ(3364u, copy.bytes.size());
    const CopyDataRecord& record = RecordOf(copy);
    EXPECT_EQ(COPYDATA_KIND_TEXT, record.kind);
    EXPECT_EQ(PROGRAM_TEXT_LINE, record.code);
    EXPECT_EQ(1023, record.textLength);
    EXPECT_EQ(text.substr(0, 1023), std::string(record.text));
    // Every byte that is not kind, code, text with its NUL, or textLength must be zero.
    for (size_t i = 0; i < copy.bytes.size(); ++i)
        if (!NamedByTextKind(i, record)) {
            ASSERT_EQ(0, copy.bytes[i]) << "byte " << i;
        }
}

TEST(CopyData, WhatIsSentFollowsLengthAndText)
{
    wbtest::RecorderWindow target(true);
    struct Case {
        int length;
        const char* text;
        bool sent;
        const char* stored;
    } cases[] = {
        {0, "abc", false, nullptr},
        {-1, "abc", false, nullptr},
        {3, nullptr, false, nullptr},
        {3, "abc", true, "abc"},
        {2, "abc", true, "ab"},    // never more than the caller said
        {10, "abc", true, "abc"},  // nor past the text's NUL
    };
    // A length of zero or less, or a null text, sends nothing; otherwise the stored text is the
    // shorter of the given length and the text up to its NUL.
    for (const Case& c : cases) {
        target.Clear();
        SendCopyDataText(target.hwnd(), static_cast<int>(COPYDATA_BAR_TEXT), 10, c.length, c.text);
        ASSERT_EQ(c.sent ? 1u : 0u, target.CopyData().size()) << c.length;
        if (!c.sent)
            continue;
        const CopyDataRecord& record = RecordOf(target.CopyData()[0]);
        EXPECT_STREQ(c.stored, record.text);
        EXPECT_EQ(static_cast<int>(std::strlen(c.stored)), record.textLength);
    }
    // A window that does not exist: nothing happens.
    EXPECT_EQ(0, SendCopyDataText(nullptr, 1, 1, 3, "abc"));
}

TEST(CopyData, ReceiverTakesOnlyWellFormedTextRecords)
{
    CopyDataRecord record = {};
    record.kind = COPYDATA_KIND_TEXT;
    record.code = 205;
    // With no NUL in the text, the receiver can only go by textLength, and out must still end in a
    // NUL after r characters.
    std::memset(record.text, 'w', sizeof record.text);  // no NUL anywhere
    struct Case {
        int32_t kind;
        int32_t textLength;
        ULONG_PTR channel;
        DWORD bytes;
        bool data;
        int expected;
    } cases[] = {
        {2, 5, COPYDATA_LINK_LOG, 3364, true, 5},
        {2, 0, COPYDATA_LINK_LOG, 3364, true, 0},
        {2, 1023, COPYDATA_LINK_LOG, 3364, true, 1023},
        {2, 1024, COPYDATA_LINK_LOG, 3364, true, COPYDATA_REJECTED},
        {2, -1, COPYDATA_LINK_LOG, 3364, true, COPYDATA_REJECTED},
        {2, INT32_MAX, COPYDATA_LINK_LOG, 3364, true, COPYDATA_REJECTED},
        {4, 5, COPYDATA_LINK_LOG, 3364, true, COPYDATA_REJECTED},
        {2, 5, COPYDATA_BAR_TEXT, 3364, true, COPYDATA_REJECTED},
        {2, 5, COPYDATA_LINK_LOG, 3363, true, COPYDATA_REJECTED},
        {2, 5, COPYDATA_LINK_LOG, 3365, true, COPYDATA_REJECTED},
        {2, 5, COPYDATA_LINK_LOG, 0, true, COPYDATA_REJECTED},
        {2, 5, COPYDATA_LINK_LOG, 3364, false, COPYDATA_REJECTED},
    };
    for (const Case& c : cases) {
        record.kind = c.kind;
        record.textLength = c.textLength;
        COPYDATASTRUCT cds = Wrap(c.data ? &record : nullptr, c.channel, c.bytes);
        char out[kCopyDataTextBytes + 1];
        // The '#' fill shows writes: a rejection leaves out[0] and code as they were, and
        // out[1024] is never touched in any case.
        std::memset(out, '#', sizeof out);
        int code = -7;
        int r = ReadCopyDataText(&cds, COPYDATA_LINK_LOG, &code, out);
        EXPECT_EQ(c.expected, r) << "kind " << c.kind << " length " << c.textLength << " bytes "
                                 << c.bytes;
        if (r >= 0) {
            EXPECT_EQ(205, code);
            EXPECT_EQ(std::string(r, 'w'), std::string(out));
        } else {
            EXPECT_EQ(-7, code);
            EXPECT_EQ('#', out[0]);
        }
        EXPECT_EQ('#', out[kCopyDataTextBytes]);  // never past the 1024 bytes
    }
    EXPECT_EQ(COPYDATA_REJECTED, ReadCopyDataText(nullptr, COPYDATA_LINK_LOG, nullptr, nullptr));
}

TEST(CopyData, SmallerReceiverBufferCutsTheText)
{
    CopyDataRecord record = {};
    record.kind = COPYDATA_KIND_TEXT;
    std::strcpy(record.text, "192.168.0.10");
    record.textLength = 12;
    COPYDATASTRUCT cds = Wrap(&record, COPYDATA_BAR_TEXT);
    char out[8];
    // An 8-byte buffer holds 7 characters and the NUL, so the 12-character text is cut to
    // "192.168" and 7 is returned.
    EXPECT_EQ(7, ReadCopyDataText(&cds, COPYDATA_BAR_TEXT, nullptr, out, sizeof out));
    EXPECT_STREQ("192.168", out);
}

TEST(CopyData, DataKindIsCheckedByChannelSizeAndKind)
{
    CopyDataRecord record = {};
    record.kind = COPYDATA_KIND_DATA;
    COPYDATASTRUCT cds = Wrap(&record, COPYDATA_LINK_CLIENT);
    // The record pointer comes back only when the channel and kind match and cbData is a whole
    // record; 1000 bytes is rejected.
    EXPECT_EQ(&record, CheckCopyDataRecord(&cds, COPYDATA_LINK_CLIENT, COPYDATA_KIND_DATA));
    EXPECT_EQ(nullptr, CheckCopyDataRecord(&cds, COPYDATA_LINK_SERVER, COPYDATA_KIND_DATA));
    EXPECT_EQ(nullptr, CheckCopyDataRecord(&cds, COPYDATA_LINK_CLIENT, COPYDATA_KIND_TEXT));
    cds.cbData = 1000;
    EXPECT_EQ(nullptr, CheckCopyDataRecord(&cds, COPYDATA_LINK_CLIENT, COPYDATA_KIND_DATA));
}
