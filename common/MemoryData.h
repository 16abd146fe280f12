#pragma once
// Opens the named shared-memory blocks that ShmBlocks created, by name, and
// maps them into the calling module. The handles and views are module-wide:
// every DLL that links wbcommon has its own set, null while the block is not
// open in that module. Other code of the module works on the blocks directly
// through the views.
#include <windows.h>

extern HANDLE g_hTextMsgMap;
extern void* g_pTextMsgView;
extern HANDLE g_hKineticMap;
extern void* g_pKineticView;
extern HANDLE g_hDiagramPosMap;
extern void* g_pDiagramPosView;
extern HANDLE g_hConnDataMap;
extern void* g_pConnDataView;

// Results of the single-block openers.
enum MemOpenResult {
    MEMOPEN_OK = 0,
    MEMOPEN_NO_BLOCK = 1,   // the named block does not exist
    MEMOPEN_NO_VIEW = 2,    // mapping the view failed; the handle is closed again
};

// Instances hold no state; build one as a local around each call. The
// destructor closes nothing.
class CMemoryData {
public:
    CMemoryData() = default;
    virtual ~CMemoryData() = default;

    int OpenTextMsg();
    int OpenKinetic();
    int OpenDiagramPos();
    int OpenConnData();
    int OpenTextMsgReadOnly();
    int OpenKineticReadOnly();
    int OpenDiagramPosReadOnly();
    int OpenConnDataReadOnly();

    // Unmap and close; closing a block that is not open does nothing. 0.
    int CloseTextMsg();
    int CloseKinetic();
    int CloseDiagramPos();
    int CloseConnData();

    // Zero every byte through the module's view (read/write view required;
    // nothing happens while the block is not open). 0.
    int ClearTextMsg();
    int ClearKinetic();
    int ClearDiagramPos();
    int ClearConnData();

    // TextMsg, Kinetic, DiagramPos, raConnData in this order; the first
    // failure shows "memory error1".."memory error4" and returns 1-4; blocks
    // opened before it stay open.
    int OpenAll();
    int OpenAllReadOnly();
    // mode 1: OpenAll, any other mode: OpenAllReadOnly.
    int Open(int mode);
    // DiagramPos, TextMsg, Kinetic, raConnData in this order. 0.
    int ClearAll();
    // TextMsg, Kinetic, DiagramPos, raConnData in this order. 0.
    int CloseAll();

    // Read/write open of one block by wbblocks::MemBlockType (1 Kinetic,
    // 2 TextMsg, 3 DiagramPos, 4 raConnData): 0 done, else the type number;
    // any other type opens nothing and gives 0.
    int OpenBlock(int type);
    // Close by the same types; 0.
    int CloseBlock(int type);
};
