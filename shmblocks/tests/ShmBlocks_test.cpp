/*
 * Loads ShmBlocks.dll by path, calls its exports by name and checks which of the named mappings
 * exist afterwards. Each WB_CHILD body runs in its own process through RunChild, and its TEST
 * passes when that process returns 0, so mappings left open by one scenario cannot leak into
 * another. One scenario starts a second child to show that the blocks reach another process. The
 * last test calls CShmBlockSet directly with numbers inside and outside 1-5.
 */
#include "BlockNames.h"
#include "MemoryData.h"
#include "ShmBlockSet.h"
#include "TextBuffer.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Every test that creates blocks runs in a child process of its own, since
// the library deliberately leaves its blocks open for the life of the process.

namespace {

using ShmFn = int (*)();

// Only blocks 1-4, the ones the exports create; block 5 is checked on its own.
const char* const kNames[] = {wbblocks::kTextMsgName, wbblocks::kKineticName,
                              wbblocks::kDiagramPosName, wbblocks::kConnDataName};

// ShmBlocks.dll of the program folder, loaded for as long as this lives.
class ShmLibrary {
public:
    ShmLibrary()
        : m_module(LoadLibraryA((wbtest::ProgramFolder() + "ShmBlocks.dll").c_str()))
    {
    }
    ~ShmLibrary() { Free(); }
    void Free()
    {
        if (m_module)
            FreeLibrary(m_module);
        m_module = nullptr;
    }
    HMODULE get() const { return m_module; }
    int Call(const char* name) const
    {
        auto fn = reinterpret_cast<ShmFn>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
        // -100 marks a missing export; the exports themselves return 0 or a block number.
        return fn ? fn() : -100;
    }

private:
    HMODULE m_module;
};

// Counts the four created blocks that can still be found by name.
int ExistingBlocks()
{
    int count = 0;
    for (const char* name : kNames)
        if (wbtest::NamedMappingExists(name))
            ++count;
    return count;
}

}  // namespace

// A second process: opens the blocks by name and leaves a line in the ring.
WB_CHILD(open_and_write)
{
    wbtest::CheckList checks("open_and_write");
    CMemoryData memory;
    WB_CHILD_REQUIRE(checks, memory.OpenAll() == 0);
    CTextBuffer().AddLine("from the second process");
    // Writes the last byte of the block, so the parent's check proves the view spans the whole
    // size.
    static_cast<unsigned char*>(g_pConnDataView)[wbblocks::kConnDataSize - 1] = 0x77;
    memory.CloseAll();
    return checks.Failures();
}

WB_CHILD(create_free_then_share)
{
    wbtest::CheckList checks("create_free_then_share");
    // The blocks must not exist beforehand, or the count after the unload would prove nothing.
    WB_CHILD_REQUIRE(checks, ExistingBlocks() == 0);
    {
        ShmLibrary library;
        WB_CHILD_REQUIRE(checks, library.Call("CreateMemrw") == 0);
    }
    // The library is really gone, yet the next check still finds all four blocks: handles from the
    // freed instance keep them alive.
    WB_CHILD_REQUIRE(checks, GetModuleHandleA("ShmBlocks.dll") == nullptr);
    WB_CHILD_REQUIRE(checks, ExistingBlocks() == 4);
    WB_CHILD_REQUIRE(checks, !wbtest::NamedMappingExists(wbblocks::k3DDataName));  // block 5 is never made
    WB_CHILD_REQUIRE(checks, wbtest::RunChild("open_and_write") == 0);
    CMemoryData memory;
    WB_CHILD_REQUIRE(checks, memory.OpenAll() == 0);
    char line[kTextMsgLineBuffer];
    // The parent opens the same blocks and reads back, with index -1, the line the child added.
    WB_CHILD_REQUIRE(checks, CTextBuffer().GetLine(-1, line) > 0);
    WB_CHILD_REQUIRE(checks, std::string(line) == "from the second process");
    WB_CHILD_REQUIRE(checks, static_cast<unsigned char*>(g_pConnDataView)[wbblocks::kConnDataSize - 1] == 0x77);
    return checks.Failures();
}

WB_CHILD(fresh_instance_closes_nothing)
{
    wbtest::CheckList checks("fresh_instance_closes_nothing");
    {
        ShmLibrary library;
        WB_CHILD_REQUIRE(checks, library.Call("CreateMemrw") == 0);
    }
    // A new load after the free gets a new g_blocks with empty slots.
    ShmLibrary fresh;
    WB_CHILD_REQUIRE(checks, fresh.Call("CloseMem") == 0);
    fresh.Free();
    // Only the first instance's handles hold the blocks: still there.
    WB_CHILD_REQUIRE(checks, ExistingBlocks() == 4);
    return checks.Failures();
}

WB_CHILD(same_instance_closes_all)
{
    wbtest::CheckList checks("same_instance_closes_all");
    ShmLibrary library;
    WB_CHILD_REQUIRE(checks, library.Call("MemBlock_RW") == 0);
    WB_CHILD_REQUIRE(checks, ExistingBlocks() == 4);
    WB_CHILD_REQUIRE(checks, library.Call("MemBlock_Close") == 0);
    // This process held the only handles, so closing them in the same instance removes every
    // block.
    WB_CHILD_REQUIRE(checks, ExistingBlocks() == 0);
    WB_CHILD_REQUIRE(checks, library.Call("CreateMemrw") == 0);
    WB_CHILD_REQUIRE(checks, library.Call("CloseMem") == 0);
    WB_CHILD_REQUIRE(checks, ExistingBlocks() == 0);
    WB_CHILD_REQUIRE(checks, library.Call("CloseMem") == 0);  // again: nothing held
    return checks.Failures();
}

WB_CHILD(idle_exports)
{
    wbtest::CheckList checks("idle_exports");
    ShmLibrary library;
    WB_CHILD_REQUIRE(checks, library.Call("CreateMemr") == 0);
    WB_CHILD_REQUIRE(checks, library.Call("ResetMem") == 0);
    WB_CHILD_REQUIRE(checks, ExistingBlocks() == 0);
    // Opening never creates: with no blocks, the first one fails and its number, 1, is returned.
    WB_CHILD_REQUIRE(checks, library.Call("MemBlock_Read") == wbblocks::SHM_BLOCK_TEXTMSG);
    WB_CHILD_REQUIRE(checks, ExistingBlocks() == 0);
    return checks.Failures();
}

WB_CHILD(existing_blocks_are_used)
{
    wbtest::CheckList checks("existing_blocks_are_used");
    // A Kinetic mapping of the right size that exists before the library runs; its text must
    // survive CreateMemrw.
    HANDLE own = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                    wbblocks::kKineticSize, wbblocks::kKineticName);
    WB_CHILD_REQUIRE(checks, own != nullptr);
    auto* view = static_cast<char*>(MapViewOfFile(own, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    WB_CHILD_REQUIRE(checks, view != nullptr);
    std::strcpy(view + 100, "kept");
    ShmLibrary library;
    WB_CHILD_REQUIRE(checks, library.Call("CreateMemrw") == 0);
    WB_CHILD_REQUIRE(checks, std::strcmp(view + 100, "kept") == 0);  // nothing written into the block
    // All four blocks now exist, so opening them read-only succeeds.
    WB_CHILD_REQUIRE(checks, library.Call("MemBlock_Read") == 0);
    return checks.Failures();
}

// A name taken by another kind of object: the block cannot be made.
WB_CHILD(creation_failure)
{
    wbtest::CheckList checks("creation_failure");
    // A mutex holding block 3's name makes CreateFileMappingA fail for that name.
    HANDLE squatter = CreateMutexA(nullptr, FALSE, wbblocks::kDiagramPosName);
    WB_CHILD_REQUIRE(checks, squatter != nullptr);
    ShmLibrary library;
    // Blocks 1 and 2 stay made, and block 4 is never tried because the loop stops at 3.
    WB_CHILD_REQUIRE(checks, library.Call("CreateMemrw") == wbblocks::SHM_BLOCK_DIAGRAMPOS);
    WB_CHILD_REQUIRE(checks, wbtest::NamedMappingExists(wbblocks::kTextMsgName));  // made before it: kept
    WB_CHILD_REQUIRE(checks, wbtest::NamedMappingExists(wbblocks::kKineticName));
    WB_CHILD_REQUIRE(checks, !wbtest::NamedMappingExists(wbblocks::kConnDataName));
    // A second attempt reuses blocks 1 and 2 by name and fails at 3 again.
    WB_CHILD_REQUIRE(checks, library.Call("MemBlock_RW") == wbblocks::SHM_BLOCK_DIAGRAMPOS);
    return checks.Failures();
}

// A block of that name too small to map whole: its number, handle closed.
WB_CHILD(view_failure)
{
    wbtest::CheckList checks("view_failure");
    // The same name with a smaller size: CreateFileMappingA returns this existing mapping, and the
    // full-size view then fails.
    HANDLE small = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096,
                                      wbblocks::kTextMsgName);
    WB_CHILD_REQUIRE(checks, small != nullptr);
    CShmBlockSet blocks;
    WB_CHILD_REQUIRE(checks, blocks.CreateAllBlocks() == wbblocks::SHM_BLOCK_TEXTMSG);
    // UnmapBlock closed the handle and cleared both slots of block 1.
    WB_CHILD_REQUIRE(checks, blocks.Handle(1) == nullptr && blocks.View(1) == nullptr);
    return checks.Failures();
}

TEST(ShmBlocks, ExportsHaveTheirOrdinals)
{
    ShmLibrary library;
    ASSERT_NE(nullptr, library.get());
    struct Case {
        int ordinal;
        const char* name;
    } cases[] = {{1, "CloseMem"},       {2, "CreateMemrw"},   {3, "CreateMemr"},
                 {4, "ResetMem"},       {10, "MemBlock_Close"}, {11, "MemBlock_Read"},
                 {12, "MemBlock_RW"}};
    for (const Case& c : cases) {
        FARPROC byName = GetProcAddress(library.get(), c.name);
        EXPECT_NE(nullptr, byName) << c.name;
        // Each export must be reachable both by name and by its fixed ordinal.
        EXPECT_EQ(byName, GetProcAddress(library.get(), MAKEINTRESOURCEA(c.ordinal))) << c.name;
    }
    // Ordinals 5-9 are left unused; 9 is checked as the one just below the MemBlock group.
    EXPECT_EQ(nullptr, GetProcAddress(library.get(), MAKEINTRESOURCEA(9)));
}

TEST(ShmBlocks, BlocksOutliveTheLibraryAndReachOtherProcesses)
{
    EXPECT_EQ(0, wbtest::RunChild("create_free_then_share"));
}

TEST(ShmBlocks, CloseFromAFreshInstanceClosesNothing)
{
    EXPECT_EQ(0, wbtest::RunChild("fresh_instance_closes_nothing"));
}

TEST(ShmBlocks, CloseInTheSameInstanceReleasesEverything)
{
    EXPECT_EQ(0, wbtest::RunChild("same_instance_closes_all"));
}

TEST(ShmBlocks, IdleExportsAndReadWithoutBlocks)
{
    EXPECT_EQ(0, wbtest::RunChild("idle_exports"));
}

TEST(ShmBlocks, ExistingBlocksAreMappedUnchanged)
{
    EXPECT_EQ(0, wbtest::RunChild("existing_blocks_are_used"));
}

TEST(ShmBlocks, FailuresReportTheBlockNumber)
{
    EXPECT_EQ(0, wbtest::RunChild("creation_failure"));
    EXPECT_EQ(0, wbtest::RunChild("view_failure"));
}

TEST(ShmBlockSet, NumbersOutsideTheTable)
{
    struct Case {
        int n;
        unsigned size;
    } cases[] = {{1, 4259856}, {2, 40492}, {3, 2052}, {4, 175112}, {5, 302005264},
                 {0, 0},       {6, 0},     {-1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.size, CShmBlockSet::GetBlockSize(c.n)) << c.n;
    CShmBlockSet blocks;
    // An out-of-range number counts as nothing to do: 0, not 6.
    EXPECT_EQ(0, blocks.CreateBlock(6));
    EXPECT_EQ(0, blocks.OpenBlockReadOnly(0));
    EXPECT_EQ(0, blocks.UnmapBlock(9));
    // MapWith reports an invalid number as a failure, 1, unlike CreateBlock.
    EXPECT_EQ(1, blocks.MapBlockView(6, nullptr));
    EXPECT_EQ(nullptr, blocks.CreateBlockMapping(6));
    EXPECT_EQ(nullptr, blocks.OpenBlockMapping(-1));
}
