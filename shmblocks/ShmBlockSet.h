#pragma once
// The named blocks as ShmBlocks numbers them (wbblocks::ShmBlockNumber:
// 1 TextMsg, 2 Kinetic, 3 DiagramPos, 4 raConnData, 5 ra3DData) and one
// mapping-handle slot and one view slot per block. The library keeps one set
// for its loaded instance; unloading the library drops the slots but not the
// handles and views they held, which stay open in the process.
#include <windows.h>

class CShmBlockSet {
public:
    static constexpr int kFirstBlock = 1;
    static constexpr int kLastBlock = 5;
    static constexpr int kLastCreated = 4;  // the exports loop over blocks 1-4 only

    // The block's size; 0 outside 1-5.
    static unsigned GetBlockSize(int n);
    // The block's name; null outside 1-5.
    static const char* GetBlockName(int n);

    // Page-file mapping of block n (an existing mapping of that name is used
    // as it is); null outside 1-5 or on failure.
    HANDLE CreateBlockMapping(int n);
    HANDLE OpenBlockMapping(int n);  // FILE_MAP_READ
    // Maps the whole block into n's view slot: 0 done, 1 failed or n outside 1-5.
    int MapBlockView(int n, HANDLE handle);
    int MapBlockViewReadOnly(int n, HANDLE handle);
    // Unmaps n's view and closes n's handle where held, clearing both; 0.
    int UnmapBlock(int n);
    // Create (or open read-only) and map block n: 0 done, n when the mapping
    // or the view failed (the handle is closed again); 0 outside 1-5.
    int CreateBlock(int n);
    int OpenBlockReadOnly(int n);
    // CreateBlock for blocks 1-4 in order: 0, or the first failing number.
    int CreateAllBlocks();
    // OpenBlockReadOnly for blocks 1-4 in order: 0, or the first failing number.
    int OpenAllBlocksReadOnly();
    // UnmapBlock for blocks 1-4 in order; 0.
    int CloseAllBlocks();

    HANDLE Handle(int n) const { return Valid(n) ? m_handles[n] : nullptr; }
    void* View(int n) const { return Valid(n) ? m_views[n] : nullptr; }

private:
    static bool Valid(int n) { return n >= kFirstBlock && n <= kLastBlock; }
    int MapWith(int n, HANDLE handle, DWORD access);

    HANDLE m_handles[kLastBlock + 1] = {};
    void* m_views[kLastBlock + 1] = {};
};
