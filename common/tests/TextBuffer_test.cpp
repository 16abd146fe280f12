/*
 * Tests CTextBuffer, a ring of text lines kept in the TextMsg block that g_pTextMsgView points at.
 * The fixture places a TextMsgBlock between two 4096-byte guards filled with 0xCD and checks both
 * guards after each test, so any write outside the block fails it. Tests drive AddLine and
 * GetLine, and they also set header fields directly to check that corrupt values stay bounded. The
 * header fields in order are lastIndex, writeCount, wrapped and lastLength, as the failure
 * messages and the cases show.
 */
#include "TextBuffer.h"

#include "MemoryData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The ring in ordinary memory, with guard bytes on both sides that must
// survive every call, installed as this module's TextMsg view.
class RingFixture : public ::testing::Test {
protected:
    static constexpr size_t kGuard = 4096;
    void SetUp() override
    {
        // assign zeroes every byte first, so the block starts as an empty ring.
        m_memory.assign(kGuard + sizeof(TextMsgBlock) + kGuard, 0);
        std::memset(m_memory.data(), 0xCD, kGuard);
        std::memset(m_memory.data() + kGuard + sizeof(TextMsgBlock), 0xCD, kGuard);
        // CTextBuffer reaches the block only through this global.
        g_pTextMsgView = m_memory.data() + kGuard;
    }
    void TearDown() override
    {
        // Reset so that a later test without the fixture finds no block.
        g_pTextMsgView = nullptr;
        for (size_t i = 0; i < kGuard; ++i) {
            ASSERT_EQ(0xCD, m_memory[i]) << "guard before the block";
            ASSERT_EQ(0xCD, m_memory[kGuard + sizeof(TextMsgBlock) + i]) << "guard after";
        }
    }
    TextMsgBlock& Block() { return *reinterpret_cast<TextMsgBlock*>(m_memory.data() + kGuard); }
    TextMsgHeader& Header() { return Block().header; }
    // GetLine into a buffer that shows whether it was touched.
    int Get(int n, std::string* text)
    {
        // One byte beyond kTextMsgLineBuffer, filled with '#', so a call that returns 0 or less
        // shows "####" if it left the buffer alone.
        char buffer[kTextMsgLineBuffer + 1];
        std::memset(buffer, '#', sizeof buffer);
        int r = m_ring.GetLine(n, buffer);
        *text = r > 0 ? std::string(buffer) : std::string(buffer, 4);
        return r;
    }

    CTextBuffer m_ring;
    std::vector<unsigned char> m_memory;
};

}  // namespace

TEST_F(RingFixture, EmptyTextsChangeNothing)
{
    m_ring.AddLine("");
    m_ring.AddLine(nullptr);
    // Empty and null texts do not count as lines.
    EXPECT_EQ(0, Header().writeCount);
    EXPECT_EQ(0, Header().lastLength);
    std::string text;
    EXPECT_EQ(0, Get(-1, &text));
    EXPECT_EQ("####", text);
}

TEST_F(RingFixture, LinesBeforeTheRingWraps)
{
    m_ring.AddLine("one");
    m_ring.AddLine("two");
    m_ring.AddLine("three");
    EXPECT_EQ(2, m_ring.GetLastIndex());
    std::string text;
    EXPECT_EQ(5, Get(2, &text));
    EXPECT_EQ("three", text);
    EXPECT_EQ(3, Get(0, &text));
    EXPECT_EQ("one", text);
    // n = -1 reads the last line. Before the ring wraps, any n beyond lastIndex gives -1.
    EXPECT_EQ(5, Get(-1, &text));
    EXPECT_EQ("three", text);
    EXPECT_EQ(-1, Get(3, &text));
    EXPECT_EQ(-1, Get(5, &text));
    EXPECT_EQ("####", text);

    std::memset(&Block(), 0, sizeof(TextMsgBlock));  // as ClearTextMsg does
    EXPECT_EQ(0, Get(-1, &text));
}

TEST_F(RingFixture, LongLinesAreCutTo254)
{
    m_ring.AddLine(std::string(300, 'x').c_str());
    // 300 characters are cut to 254, with the terminator at index 254.
    EXPECT_EQ(254, Header().lastLength);
    std::string text;
    EXPECT_EQ(254, Get(-1, &text));
    EXPECT_EQ(std::string(254, 'x'), text);
    EXPECT_EQ('\0', Block().lines[0][254]);
    EXPECT_EQ('\0', Block().lines[1][0]);  // nothing spilled into the next slot
}

TEST_F(RingFixture, Line16385GoesToSlotZeroAndWraps)
{
    // kTextMsgSlots lines fill slots 0 to 16383 without setting wrapped. The next line goes to
    // slot 0.
    for (int i = 1; i <= kTextMsgSlots; ++i)
        m_ring.AddLine(("line " + std::to_string(i)).c_str());
    EXPECT_EQ(0, Header().wrapped);
    m_ring.AddLine("line 16385");
    EXPECT_EQ(0, Header().lastIndex);
    EXPECT_EQ(16385, Header().writeCount);
    EXPECT_EQ(1, Header().wrapped);
    std::string text;
    EXPECT_EQ(10, Get(-1, &text));
    EXPECT_EQ("line 16385", text);
    // Once wrapped, n names a slot.
    EXPECT_EQ(10, Get(16383, &text));
    EXPECT_EQ("line 16384", text);
    EXPECT_EQ(6, Get(1, &text));
    EXPECT_EQ("line 2", text);
    // 16384 lies past the last slot.
    EXPECT_EQ(-1, Get(16384, &text));
}

TEST_F(RingFixture, CorruptHeaderNeverReachesOutsideTheBlock)
{
    struct Case {
        TextMsgHeader header;
        int n;
        int expected;
    } cases[] = {
        {{-5, 3, 0, 4}, -1, -1},
        {{16384, 3, 0, 4}, -1, -1},
        {{INT_MAX, 3, 1, 4}, -1, -1},
        {{INT_MIN, 3, 1, 4}, -1, -1},
        {{0, 3, 0, 4}, -2, -1},
        {{0, 3, 0, 4}, INT_MIN, -1},
        {{0, 3, 1, 4}, 16384, -1},
        {{0, 3, 1, 4}, INT_MAX, -1},
        {{0, INT_MAX, 0, 4}, 16384, -1},
        {{0, INT_MIN, 0, 4}, 0, -1},
        {{0, -1, 0, 4}, 0, -1},
        {{16383, 3, 0, 4}, -1, 0},  // in range: slot 16383 is empty
    };
    // Every out-of-range lastIndex, negative or oversized writeCount, or n outside the ring
    // returns -1 and leaves the buffer untouched.
    for (const Case& c : cases) {
        Header() = c.header;
        std::string text;
        EXPECT_EQ(c.expected, Get(c.n, &text)) << "lastIndex " << c.header.lastIndex
                                               << " writeCount " << c.header.writeCount
                                               << " n " << c.n;
        if (c.expected < 0) {
            EXPECT_EQ("####", text);
        }
    }
}

TEST_F(RingFixture, SlotWithoutNulIsReadAs254Characters)
{
    m_ring.AddLine("x");
    std::memset(Block().lines[0], 'A', kTextMsgSlotBytes);  // another writer, no NUL
    std::string text;
    // The read stops at 254 characters even when the slot holds no NUL.
    EXPECT_EQ(254, Get(0, &text));
    EXPECT_EQ(std::string(254, 'A'), text);
}

TEST_F(RingFixture, CorruptWriteCountStillWritesInsideTheRing)
{
    struct Case {
        int32_t writeCount;
        int32_t slot;
        int32_t nextCount;
    } cases[] = {
        {-1, 16383, 0},
        {INT_MIN, 0, INT_MIN + 1},
        {INT_MAX, 16383, INT_MIN},
    };
    for (const Case& c : cases) {
        // Each corrupt count still lands in a slot of the ring. -1 and INT_MAX go to slot 16383
        // and INT_MIN to slot 0. The count advances, wrapping from INT_MAX to INT_MIN, and wrapped
        // is set each time.
        Header() = TextMsgHeader{0, c.writeCount, 0, 0};
        m_ring.AddLine("moved");
        EXPECT_EQ(c.slot, Header().lastIndex) << c.writeCount;
        EXPECT_EQ(c.nextCount, Header().writeCount);
        EXPECT_EQ(1, Header().wrapped);
        EXPECT_STREQ("moved", Block().lines[c.slot]);
    }
    // Past INT_MAX the slots carry on in order.
    m_ring.AddLine("after");
    EXPECT_EQ(0, Header().lastIndex);
}

TEST(TextBuffer, WithoutAnOpenBlockNothingHappens)
{
    // This test has no fixture and relies on the fixture's TearDown having cleared the view.
    ASSERT_EQ(nullptr, g_pTextMsgView);
    CTextBuffer ring;
    ring.AddLine("lost");
    char buffer[kTextMsgLineBuffer];
    // With no block, GetLine returns 0 and GetLastIndex 0, and the line added before was dropped.
    EXPECT_EQ(0, ring.GetLine(-1, buffer));
    EXPECT_EQ(0, ring.GetLastIndex());
}
