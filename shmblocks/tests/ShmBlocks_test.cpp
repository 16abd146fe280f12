#include "BlockNames.h"
#include "MemoryData.h"
#include "ShmBlockSet.h"
#include "TextBuffer.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Child checks report the line of the first failed check as exit code. Every
// test that creates blocks runs in a child process of its own, since the
// library deliberately leaves its blocks open for the life of the process.
#define CHILD_CHECK(cond) \
    do {                  \
        if (!(cond))      \
            return __LINE__; \
    } while (0)

namespace {

using ShmFn = int (*)();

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
        return fn ? fn() : -100;
    }

private:
    HMODULE m_module;
};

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
    CMemoryData memory;
    CHILD_CHECK(memory.OpenAll() == 0);
    CTextBuffer().AddLine("from the second process");
    static_cast<unsigned char*>(g_pConnDataView)[wbblocks::kConnDataSize - 1] = 0x77;
    memory.CloseAll();
    return 0;
}

WB_CHILD(create_free_then_share)
{
    CHILD_CHECK(ExistingBlocks() == 0);
    {
        ShmLibrary library;
        CHILD_CHECK(library.Call("CreateMemrw") == 0);
    }
    CHILD_CHECK(GetModuleHandleA("ShmBlocks.dll") == nullptr);
    CHILD_CHECK(ExistingBlocks() == 4);
    CHILD_CHECK(!wbtest::NamedMappingExists(wbblocks::k3DDataName));  // block 5 is never made
    CHILD_CHECK(wbtest::RunChild("open_and_write") == 0);
    CMemoryData memory;
    CHILD_CHECK(memory.OpenAll() == 0);
    char line[kTextMsgLineBuffer];
    CHILD_CHECK(CTextBuffer().GetLine(-1, line) > 0);
    CHILD_CHECK(std::string(line) == "from the second process");
    CHILD_CHECK(static_cast<unsigned char*>(g_pConnDataView)[wbblocks::kConnDataSize - 1] == 0x77);
    return 0;
}

WB_CHILD(fresh_instance_closes_nothing)
{
    {
        ShmLibrary library;
        CHILD_CHECK(library.Call("CreateMemrw") == 0);
    }
    ShmLibrary fresh;
    CHILD_CHECK(fresh.Call("CloseMem") == 0);
    fresh.Free();
    // Only the first instance's handles hold the blocks: still there.
    CHILD_CHECK(ExistingBlocks() == 4);
    return 0;
}

WB_CHILD(same_instance_closes_all)
{
    ShmLibrary library;
    CHILD_CHECK(library.Call("MemBlock_RW") == 0);
    CHILD_CHECK(ExistingBlocks() == 4);
    CHILD_CHECK(library.Call("MemBlock_Close") == 0);
    CHILD_CHECK(ExistingBlocks() == 0);
    CHILD_CHECK(library.Call("CreateMemrw") == 0);
    CHILD_CHECK(library.Call("CloseMem") == 0);
    CHILD_CHECK(ExistingBlocks() == 0);
    CHILD_CHECK(library.Call("CloseMem") == 0);  // again: nothing held
    return 0;
}

WB_CHILD(idle_exports)
{
    ShmLibrary library;
    CHILD_CHECK(library.Call("CreateMemr") == 0);
    CHILD_CHECK(library.Call("ResetMem") == 0);
    CHILD_CHECK(ExistingBlocks() == 0);
    CHILD_CHECK(library.Call("MemBlock_Read") == wbblocks::SHM_BLOCK_TEXTMSG);
    CHILD_CHECK(ExistingBlocks() == 0);
    return 0;
}

WB_CHILD(existing_blocks_are_used)
{
    HANDLE own = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                    wbblocks::kKineticSize, wbblocks::kKineticName);
    CHILD_CHECK(own != nullptr);
    auto* view = static_cast<char*>(MapViewOfFile(own, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    CHILD_CHECK(view != nullptr);
    std::strcpy(view + 100, "kept");
    ShmLibrary library;
    CHILD_CHECK(library.Call("CreateMemrw") == 0);
    CHILD_CHECK(std::strcmp(view + 100, "kept") == 0);  // nothing written into the block
    CHILD_CHECK(library.Call("MemBlock_Read") == 0);
    return 0;
}

// A name taken by another kind of object: the block cannot be made.
WB_CHILD(creation_failure)
{
    HANDLE squatter = CreateMutexA(nullptr, FALSE, wbblocks::kDiagramPosName);
    CHILD_CHECK(squatter != nullptr);
    ShmLibrary library;
    CHILD_CHECK(library.Call("CreateMemrw") == wbblocks::SHM_BLOCK_DIAGRAMPOS);
    CHILD_CHECK(wbtest::NamedMappingExists(wbblocks::kTextMsgName));  // made before it: kept
    CHILD_CHECK(wbtest::NamedMappingExists(wbblocks::kKineticName));
    CHILD_CHECK(!wbtest::NamedMappingExists(wbblocks::kConnDataName));
    CHILD_CHECK(library.Call("MemBlock_RW") == wbblocks::SHM_BLOCK_DIAGRAMPOS);
    return 0;
}

// A block of that name too small to map whole: its number, handle closed.
WB_CHILD(view_failure)
{
    HANDLE small = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096,
                                      wbblocks::kTextMsgName);
    CHILD_CHECK(small != nullptr);
    CShmBlockSet blocks;
    CHILD_CHECK(blocks.CreateAllBlocks() == wbblocks::SHM_BLOCK_TEXTMSG);
    CHILD_CHECK(blocks.Handle(1) == nullptr && blocks.View(1) == nullptr);
    return 0;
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
        EXPECT_EQ(byName, GetProcAddress(library.get(), MAKEINTRESOURCEA(c.ordinal))) << c.name;
    }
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
    EXPECT_EQ(0, blocks.CreateBlock(6));
    EXPECT_EQ(0, blocks.OpenBlockReadOnly(0));
    EXPECT_EQ(0, blocks.UnmapBlock(9));
    EXPECT_EQ(1, blocks.MapBlockView(6, nullptr));
    EXPECT_EQ(nullptr, blocks.CreateBlockMapping(6));
    EXPECT_EQ(nullptr, blocks.OpenBlockMapping(-1));
}
