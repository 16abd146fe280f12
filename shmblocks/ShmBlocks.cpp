// ShmBlocks.dll: creates the named shared-memory blocks. The simulators load
// it, call CreateMemrw and unload it at once; the blocks must outlive that
// unload, so the library keeps its handles and views in per-instance slots
// and has no clean-up at unload. A freshly loaded instance holds nothing, so
// its CloseMem closes nothing: the blocks go away with the last process of
// the login that holds them.
#include "ShmBlockSet.h"

#include <windows.h>

namespace {
CShmBlockSet g_blocks;
}

extern "C" {

int CloseMem()
{
    return g_blocks.CloseAllBlocks();
}

int CreateMemrw()
{
    return g_blocks.CreateAllBlocks();
}

int CreateMemr()
{
    return 0;
}

int ResetMem()
{
    return 0;
}

int MemBlock_Close()
{
    return g_blocks.CloseAllBlocks();
}

int MemBlock_Read()
{
    return g_blocks.OpenAllBlocksReadOnly();
}

int MemBlock_RW()
{
    return g_blocks.CreateAllBlocks();
}

// Reports success only. Deliberately no clean-up on DLL_PROCESS_DETACH: the
// handles and views must stay open after the FreeLibrary that follows
// CreateMemrw.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

}  // extern "C"
