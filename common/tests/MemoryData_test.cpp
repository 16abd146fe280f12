/*
 * Tests CMemoryData against named file mappings that the test creates itself with the wbblocks
 * names and sizes. CMemoryData publishes each open view and mapping handle in globals such as
 * g_pKineticView and g_hTextMsgMap, and the tests read these directly after each call. Open
 * reports the first block it could not open. CreatedBlocks keeps the tests independent: when it
 * goes out of scope, it closes everything through CloseAll and then closes its own handles.
 */
#include "MemoryData.h"

#include "BlockNames.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Creates named blocks the way ShmBlocks does and holds them while it
// lives, so that the tests of this process never leave a block behind.
class CreatedBlocks {
public:
    void Create(const char* name, unsigned size)
    {
        // INVALID_HANDLE_VALUE backs the block with the paging file, so the name exists only while
        // some handle to it stays open.
        HANDLE map =
            CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
        // A failed ASSERT returns from Create only, and the null handle never enters m_maps.
        ASSERT_NE(nullptr, map) << name;
        m_maps.push_back(map);
    }
    void CreateAll()
    {
        Create(wbblocks::kTextMsgName, wbblocks::kTextMsgSize);
        Create(wbblocks::kKineticName, wbblocks::kKineticSize);
        Create(wbblocks::kDiagramPosName, wbblocks::kDiagramPosSize);
        Create(wbblocks::kConnDataName, wbblocks::kConnDataSize);
    }
    ~CreatedBlocks()
    {
        // CMemoryData's views and handles close first and the creating handles last, so no handle
        // to the names remains for the next test.
        CMemoryData().CloseAll();
        for (HANDLE map : m_maps)
            CloseHandle(map);
    }

private:
    std::vector<HANDLE> m_maps;
};

// Used to check that clearing zeroed the whole size of each block.
bool AllZero(const void* view, unsigned size)
{
    const auto* bytes = static_cast<const unsigned char*>(view);
    for (unsigned i = 0; i < size; ++i)
        if (bytes[i])
            return false;
    return true;
}

}  // namespace

TEST(MemoryData, OpenAllClearAllCloseAll)
{
    CreatedBlocks blocks;
    blocks.CreateAll();
    CMemoryData memory;
    // Open(1) opens all four blocks for writing. Open(0) is the read-only form used in the
    // ordering test.
    ASSERT_EQ(0, memory.Open(1));
    void** views[] = {&g_pTextMsgView, &g_pKineticView, &g_pDiagramPosView, &g_pConnDataView};
    const unsigned sizes[] = {wbblocks::kTextMsgSize, wbblocks::kKineticSize,
                              wbblocks::kDiagramPosSize, wbblocks::kConnDataSize};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(nullptr, *views[i]);
        // The whole block is mapped: its last byte is writable.
        std::memset(*views[i], 0x5A, sizes[i]);
    }
    // Every byte set to 0x5A must read as zero after ClearAll.
    EXPECT_EQ(0, memory.ClearAll());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(AllZero(*views[i], sizes[i])) << i;

    EXPECT_EQ(0, memory.CloseAll());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(nullptr, *views[i]);
    EXPECT_EQ(nullptr, g_hTextMsgMap);
    EXPECT_EQ(0, memory.CloseTextMsg());  // a second close does nothing
    EXPECT_EQ(0, memory.ClearKinetic());  // nothing open: nothing to clear
}

TEST(MemoryData, TwoModulesShareOneBlock)
{
    CreatedBlocks blocks;
    blocks.CreateAll();
    CMemoryData memory;
    // OpenKineticReadOnly replaces g_pKineticView with a new view of the same mapping. Byte 100,
    // written through the first view, reads back as 42 through the second.
    ASSERT_EQ(0, memory.OpenKinetic());
    void* first = g_pKineticView;
    static_cast<char*>(first)[100] = 42;
    // Open again (as a second module would): the same bytes, the first view
    // given back rather than leaked.
    ASSERT_EQ(0, memory.OpenKineticReadOnly());
    EXPECT_EQ(42, static_cast<char*>(g_pKineticView)[100]);
}

TEST(MemoryData, FirstMissingBlockIsReportedInTextMsgFirstOrder)
{
    struct Case {
        int created;  // blocks that exist, in the order TextMsg, Kinetic, ...
        int expected;
        // The expected message box text, or null when no box may appear.
        const char* box;
    } cases[] = {
        {0, 1, "memory error1"},
        {1, 2, "memory error2"},
        {2, 3, "memory error3"},
        {3, 4, "memory error4"},
        {4, 0, nullptr},
    };
    const char* names[] = {wbblocks::kTextMsgName, wbblocks::kKineticName,
                           wbblocks::kDiagramPosName, wbblocks::kConnDataName};
    const unsigned sizes[] = {wbblocks::kTextMsgSize, wbblocks::kKineticSize,
                              wbblocks::kDiagramPosSize, wbblocks::kConnDataSize};
    // Each count of existing blocks is tried with both Open(1) and Open(0). For example, created 2
    // means TextMsg and Kinetic exist, so DiagramPos is the first missing block: Open returns 3
    // and shows "memory error3".
    for (const Case& c : cases) {
        for (int readOnly = 0; readOnly < 2; ++readOnly) {
            // A fresh CreatedBlocks in each round, whose destructor closes everything, so no round
            // sees the blocks or views of the one before.
            CreatedBlocks blocks;
            for (int i = 0; i < c.created; ++i)
                blocks.Create(names[i], sizes[i]);
            // Records each box shown while it lives, with its text, caption and type.
            wbtest::MessageBoxAnswers boxes;
            EXPECT_EQ(c.expected, CMemoryData().Open(readOnly ? 0 : 1)) << c.created;
            if (c.box) {
                ASSERT_EQ(1u, boxes.Count());
                EXPECT_EQ(c.box, boxes.Calls()[0].text);
                EXPECT_EQ("Quorix", boxes.Calls()[0].caption);
                EXPECT_EQ(static_cast<UINT>(MB_OK), boxes.Calls()[0].type);
            } else {
                EXPECT_EQ(0u, boxes.Count());
            }
            // Blocks opened before the failure stay open.
            if (c.created >= 1) {
                EXPECT_NE(nullptr, g_pTextMsgView);
            }
        }
    }
}

TEST(MemoryData, OpenBlockUsesItsOwnNumbering)
{
    CreatedBlocks blocks;
    blocks.Create(wbblocks::kKineticName, wbblocks::kKineticSize);
    CMemoryData memory;
    // OpenBlock takes MEMBLOCK_ values and, on failure, returns that block's own number rather
    // than Open's 1 to 4. An unknown number such as 7 returns 0 both to open and to close.
    EXPECT_EQ(0, memory.OpenBlock(wbblocks::MEMBLOCK_KINETIC));
    EXPECT_NE(nullptr, g_pKineticView);
    EXPECT_EQ(wbblocks::MEMBLOCK_TEXTMSG, memory.OpenBlock(wbblocks::MEMBLOCK_TEXTMSG));
    EXPECT_EQ(wbblocks::MEMBLOCK_CONNDATA, memory.OpenBlock(wbblocks::MEMBLOCK_CONNDATA));
    EXPECT_EQ(nullptr, g_pConnDataView);
    EXPECT_EQ(0, memory.OpenBlock(7));
    EXPECT_EQ(0, memory.CloseBlock(7));
    EXPECT_EQ(0, memory.CloseBlock(wbblocks::MEMBLOCK_KINETIC));
    EXPECT_EQ(nullptr, g_pKineticView);
    EXPECT_EQ(nullptr, g_hKineticMap);
}

TEST(MemoryData, ViewThatCannotBeMappedClosesTheHandle)
{
    // A block of that name but too small for the whole layout.
    CreatedBlocks blocks;
    blocks.Create(wbblocks::kTextMsgName, 4096);
    // Mapping the full layout over a 4096-byte block is expected to fail, and both the view and
    // the handle must end up null.
    EXPECT_EQ(MEMOPEN_NO_VIEW, CMemoryData().OpenTextMsg());
    EXPECT_EQ(nullptr, g_pTextMsgView);
    EXPECT_EQ(nullptr, g_hTextMsgMap);
}
