#pragma once
// Names and sizes of the named shared-memory blocks. The names live in the
// Local namespace, so every process of one user login reaches the same block.
// ShmBlocks creates them; every module opens them by name (CMemoryData).

namespace wbblocks {

constexpr char kTextMsgName[] = "Local\\Quorix_TextMsg";
constexpr char kKineticName[] = "Local\\Quorix_Kinetic";
constexpr char kDiagramPosName[] = "Local\\Quorix_DiagramPos";
constexpr char kConnDataName[] = "Local\\Quorix_raConnData";
constexpr char k3DDataName[] = "Local\\Quorix_ra3DData";  // known by number only, never created

constexpr unsigned kTextMsgSize = 4259856;     // 0x410010, TextMsgBlock
constexpr unsigned kKineticSize = 40492;       // 0x9E2C, KineticBlock
constexpr unsigned kDiagramPosSize = 2052;     // 0x804, DiagramPosBlock
constexpr unsigned kConnDataSize = 175112;     // 0x2AC08, RaConnDataBlock
constexpr unsigned k3DDataSize = 302005264;

// ShmBlocks numbers the blocks TextMsg first; its exports return these
// numbers for the first block that failed, and the start-up boxes
// "memory error1" to "memory error4" follow the same order.
enum ShmBlockNumber {
    SHM_BLOCK_TEXTMSG = 1,
    SHM_BLOCK_KINETIC = 2,
    SHM_BLOCK_DIAGRAMPOS = 3,
    SHM_BLOCK_CONNDATA = 4,
    SHM_BLOCK_3DDATA = 5,
};

// CMemoryData::OpenBlock/CloseBlock number them Kinetic first.
enum MemBlockType {
    MEMBLOCK_KINETIC = 1,
    MEMBLOCK_TEXTMSG = 2,
    MEMBLOCK_DIAGRAMPOS = 3,
    MEMBLOCK_CONNDATA = 4,
};

}  // namespace wbblocks
