/*
 * Maps block numbers 1-5 to the name and size each shared block is made with, and builds the
 * create-or-open and map steps on that table. CreateBlock and OpenBlockReadOnly get a mapping
 * handle, store it in the block's slot, then map a view of the block's full size through MapWith;
 * on a failure, UnmapBlock closes whatever the two slots hold and clears them. The All variants
 * walk blocks 1 to kLastCreated and stop at the first failure, so the blocks before it stay held.
 */
#include "ShmBlockSet.h"

#include "BlockNames.h"

namespace {

struct BlockInfo {
    const char* name;
    unsigned size;
};

// Indexed directly by block number, so entry 0 is a placeholder that Valid never lets through; the
// bound kLastBlock + 1 keeps this table and the two slot arrays the same length.
const BlockInfo kBlocks[CShmBlockSet::kLastBlock + 1] = {
    {nullptr, 0},
    {wbblocks::kTextMsgName, wbblocks::kTextMsgSize},
    {wbblocks::kKineticName, wbblocks::kKineticSize},
    {wbblocks::kDiagramPosName, wbblocks::kDiagramPosSize},
    {wbblocks::kConnDataName, wbblocks::kConnDataSize},
    {wbblocks::k3DDataName, wbblocks::k3DDataSize},
};

}  // namespace

unsigned CShmBlockSet::GetBlockSize(int n)
{
    return Valid(n) ? kBlocks[n].size : 0;
}

const char* CShmBlockSet::GetBlockName(int n)
{
    return Valid(n) ? kBlocks[n].name : nullptr;
}

HANDLE CShmBlockSet::CreateBlockMapping(int n)
{
    if (!Valid(n))
        return nullptr;
    return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBlocks[n].size,
                              kBlocks[n].name);
}

HANDLE CShmBlockSet::OpenBlockMapping(int n)
{
    if (!Valid(n))
        return nullptr;
    return OpenFileMappingA(FILE_MAP_READ, FALSE, kBlocks[n].name);
}

int CShmBlockSet::MapWith(int n, HANDLE handle, DWORD access)
{
    if (!Valid(n))
        return 1;
    // The view spans the table's full size, so a same-named mapping that is smaller makes
    // MapViewOfFile fail, and the slot then holds null.
    m_views[n] = MapViewOfFile(handle, access, 0, 0, kBlocks[n].size);
    return m_views[n] ? 0 : 1;
}

int CShmBlockSet::MapBlockView(int n, HANDLE handle)
{
    return MapWith(n, handle, FILE_MAP_ALL_ACCESS);
}

int CShmBlockSet::MapBlockViewReadOnly(int n, HANDLE handle)
{
    return MapWith(n, handle, FILE_MAP_READ);
}

int CShmBlockSet::UnmapBlock(int n)
{
    if (!Valid(n))
        return 0;
    if (m_views[n])
        UnmapViewOfFile(m_views[n]);
    if (m_handles[n])
        CloseHandle(m_handles[n]);
    m_views[n] = nullptr;
    m_handles[n] = nullptr;
    return 0;
}

int CShmBlockSet::CreateBlock(int n)
{
    if (!Valid(n))
        return 0;
    // The slot is cleared, not closed: a handle this instance took before
    // stays open in the process, as the blocks are meant to.
    m_handles[n] = nullptr;
    HANDLE handle = CreateBlockMapping(n);
    // Returning n rather than 1 lets the All loops report which block failed.
    if (!handle)
        return n;
    m_handles[n] = handle;
    if (MapBlockView(n, handle) != 0) {
        // Closes the handle stored just above, so a failed block leaves both slots empty.
        UnmapBlock(n);
        return n;
    }
    return 0;
}

int CShmBlockSet::OpenBlockReadOnly(int n)
{
    if (!Valid(n))
        return 0;
    m_handles[n] = nullptr;
    HANDLE handle = OpenBlockMapping(n);
    if (!handle)
        return n;
    m_handles[n] = handle;
    if (MapBlockViewReadOnly(n, handle) != 0) {
        UnmapBlock(n);
        return n;
    }
    return 0;
}

int CShmBlockSet::CreateAllBlocks()
{
    for (int n = kFirstBlock; n <= kLastCreated; ++n)
        if (CreateBlock(n) != 0)
            return n;
    return 0;
}

int CShmBlockSet::OpenAllBlocksReadOnly()
{
    for (int n = kFirstBlock; n <= kLastCreated; ++n)
        if (OpenBlockReadOnly(n) != 0)
            return n;
    return 0;
}

int CShmBlockSet::CloseAllBlocks()
{
    for (int n = kFirstBlock; n <= kLastCreated; ++n)
        UnmapBlock(n);
    return 0;
}
