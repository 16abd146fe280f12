/*
 * Keeps this module's mapping handle and view for each of four named shared-memory blocks, and
 * opens, clears and closes them by name. A BlockRef ties each block's name and size to the
 * addresses of its two globals. One helper per action (OpenRef, CloseRef, ClearRef) therefore
 * serves every block, and the CMemoryData members only pick the block and the access. Opening a
 * block that is already open replaces its handle and view, and clearing needs a read/write view.
 */
#include "MemoryData.h"

#include "AppMessageBox.h"
#include "BlockNames.h"
#include "ScopedHandle.h"

#include <cstring>
#include <utility>

// Each pair is null while its block is not open in this module; OpenRef sets both together and
// CloseRef nulls both.
HANDLE g_hTextMsgMap = nullptr;
void* g_pTextMsgView = nullptr;
HANDLE g_hKineticMap = nullptr;
void* g_pKineticView = nullptr;
HANDLE g_hDiagramPosMap = nullptr;
void* g_pDiagramPosView = nullptr;
HANDLE g_hConnDataMap = nullptr;
void* g_pConnDataView = nullptr;

namespace {

// Points at the globals rather than holding copies, so every helper changes the same module-wide
// state that other code reads the views through.
struct BlockRef {
    const char* name;
    unsigned size;
    HANDLE* map;
    void** view;
};

const BlockRef kTextMsg = {wbblocks::kTextMsgName, wbblocks::kTextMsgSize, &g_hTextMsgMap,
                           &g_pTextMsgView};
const BlockRef kKinetic = {wbblocks::kKineticName, wbblocks::kKineticSize, &g_hKineticMap,
                           &g_pKineticView};
const BlockRef kDiagramPos = {wbblocks::kDiagramPosName, wbblocks::kDiagramPosSize,
                              &g_hDiagramPosMap, &g_pDiagramPosView};
const BlockRef kConnData = {wbblocks::kConnDataName, wbblocks::kConnDataSize, &g_hConnDataMap,
                            &g_pConnDataView};

// Unmaps first and closes the handle last, after the exchange has already nulled the global. It is
// harmless on a block that is not open and always returns 0.
int CloseRef(const BlockRef& block)
{
    if (*block.view)
        UnmapViewOfFile(*block.view);
    CScopedHandle map(std::exchange(*block.map, nullptr));  // closed after the view is gone
    *block.view = nullptr;
    return 0;
}

int OpenRef(const BlockRef& block, DWORD access)
{
    // The new mapping is opened before a view this module still holds is
    // released, so re-opening never drops the last handle of the block, and
    // the old handle and view are not leaked.
    CScopedHandle map(OpenFileMappingA(access, FALSE, block.name));
    // The view spans block.size bytes from offset 0 with the same access as the mapping; a
    // FILE_MAP_READ view is read-only, so ClearRef is not for it.
    void* view = map ? MapViewOfFile(map.get(), access, 0, 0, block.size) : nullptr;
    // Runs on failure too, so a failed re-open leaves the block closed with both globals null.
    // When only the view failed, the new handle is closed as `map` leaves scope.
    CloseRef(block);
    if (!map)
        return MEMOPEN_NO_BLOCK;
    if (!view)
        return MEMOPEN_NO_VIEW;
    *block.map = map.release();
    *block.view = view;
    return MEMOPEN_OK;
}

// Zeroes all block.size bytes; a block that is not open is left alone and 0 is still returned.
int ClearRef(const BlockRef& block)
{
    if (*block.view)
        std::memset(*block.view, 0, block.size);
    return 0;
}

// Parallel to kOpenAllErrors: entry i opens the block whose failure shows message i and returns i
// + 1.
const BlockRef* kOpenAllOrder[] = {&kTextMsg, &kKinetic, &kDiagramPos, &kConnData};
const char* const kOpenAllErrors[] = {"memory error1", "memory error2", "memory error3",
                                      "memory error4"};

int OpenAllWith(DWORD access)
{
    // Stops at the first failure without closing the blocks opened before it. For example, a
    // DiagramPos failure (i = 2) shows "memory error3" and returns 3, while TextMsg and Kinetic
    // stay open.
    for (int i = 0; i < 4; ++i) {
        if (OpenRef(*kOpenAllOrder[i], access) != MEMOPEN_OK) {
            AppMessageBox(nullptr, kOpenAllErrors[i], "Quorix", MB_OK);
            return i + 1;
        }
    }
    return 0;
}

// Maps a wbblocks::MemBlockType value to its BlockRef, and gives null for any other value, which
// the callers treat as nothing to do.
const BlockRef* RefOfType(int type)
{
    switch (type) {
    case wbblocks::MEMBLOCK_KINETIC: return &kKinetic;
    case wbblocks::MEMBLOCK_TEXTMSG: return &kTextMsg;
    case wbblocks::MEMBLOCK_DIAGRAMPOS: return &kDiagramPos;
    case wbblocks::MEMBLOCK_CONNDATA: return &kConnData;
    default: return nullptr;
    }
}

}  // namespace

int CMemoryData::OpenTextMsg() { return OpenRef(kTextMsg, FILE_MAP_ALL_ACCESS); }
int CMemoryData::OpenKinetic() { return OpenRef(kKinetic, FILE_MAP_ALL_ACCESS); }
int CMemoryData::OpenDiagramPos() { return OpenRef(kDiagramPos, FILE_MAP_ALL_ACCESS); }
int CMemoryData::OpenConnData() { return OpenRef(kConnData, FILE_MAP_ALL_ACCESS); }
int CMemoryData::OpenTextMsgReadOnly() { return OpenRef(kTextMsg, FILE_MAP_READ); }
int CMemoryData::OpenKineticReadOnly() { return OpenRef(kKinetic, FILE_MAP_READ); }
int CMemoryData::OpenDiagramPosReadOnly() { return OpenRef(kDiagramPos, FILE_MAP_READ); }
int CMemoryData::OpenConnDataReadOnly() { return OpenRef(kConnData, FILE_MAP_READ); }

int CMemoryData::CloseTextMsg() { return CloseRef(kTextMsg); }
int CMemoryData::CloseKinetic() { return CloseRef(kKinetic); }
int CMemoryData::CloseDiagramPos() { return CloseRef(kDiagramPos); }
int CMemoryData::CloseConnData() { return CloseRef(kConnData); }

int CMemoryData::ClearTextMsg() { return ClearRef(kTextMsg); }
int CMemoryData::ClearKinetic() { return ClearRef(kKinetic); }
int CMemoryData::ClearDiagramPos() { return ClearRef(kDiagramPos); }
int CMemoryData::ClearConnData() { return ClearRef(kConnData); }

int CMemoryData::OpenAll() { return OpenAllWith(FILE_MAP_ALL_ACCESS); }
int CMemoryData::OpenAllReadOnly() { return OpenAllWith(FILE_MAP_READ); }
// Only mode 1 gives read/write views; 0, 2 or any other value opens read-only.
int CMemoryData::Open(int mode) { return mode == 1 ? OpenAll() : OpenAllReadOnly(); }

int CMemoryData::ClearAll()
{
    ClearDiagramPos();
    ClearTextMsg();
    ClearKinetic();
    ClearConnData();
    return 0;
}

int CMemoryData::CloseAll()
{
    CloseTextMsg();
    CloseKinetic();
    CloseDiagramPos();
    CloseConnData();
    return 0;
}

int CMemoryData::OpenBlock(int type)
{
    const BlockRef* block = RefOfType(type);
    if (!block)
        return 0;
    // Collapses both MemOpenResult failures into the type number, so type 3 failing gives 3; an
    // unknown type gives the same 0 as success.
    return OpenRef(*block, FILE_MAP_ALL_ACCESS) == MEMOPEN_OK ? 0 : type;
}

int CMemoryData::CloseBlock(int type)
{
    if (const BlockRef* block = RefOfType(type))
        CloseRef(*block);
    return 0;
}
