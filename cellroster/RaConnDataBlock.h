#pragma once
// The connection table: the whole named block "Local\Quorix_raConnData"
// (ShmBlocks creates it, the robot group panel maps it and is its only
// writer). The panel's working copy of the robot-cell nodes and the
// connection state of each robot arm. Little-endian, no padding.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "BlockNames.h"

constexpr int kRaConnRecords = 128;
constexpr int kRaNameChars = 254;   // name and model: at most 254 characters and a NUL
constexpr int kRaMemoChars = 509;   // memo: at most 509 characters and a NUL

struct RaConnRecord {
    char name[255];         // data_a
    char model[255];        // data_b
    char memo[510];         // data_e
    int32_t id_a;           // node id
    int32_t id_b;           // parent's id; a root holds its own id
    int32_t id_d;           // -1 for the root of a new database, else 0
    int32_t ip[4];          // robot arm's IPv4 address, first number first
    int32_t port;           // robot arm's TCP port
    int32_t nodeType;       // NODE_GROUP, NODE_ROBOT_ARM, NODE_POSITION, NODE_ROOT_UNTYPED
    unsigned char reserved1[32];
    int32_t connected;      // 1 while the arm's LinkClient connection is up
    unsigned char reserved2[268];
    uint64_t linkWindow;    // HWND of the arm's LinkClient window, 0 when none
};

struct RaConnDataBlock {
    int32_t nodeCount;       // records in use, 0..128
    int32_t connectedCount;  // robot arms whose connected flag is 1
    RaConnRecord records[kRaConnRecords];
};

static_assert(sizeof(RaConnRecord) == 1368, "RaConnRecord is 1368 bytes");
static_assert(offsetof(RaConnRecord, name) == 0, "RaConnRecord layout");
static_assert(offsetof(RaConnRecord, model) == 255, "RaConnRecord layout");
static_assert(offsetof(RaConnRecord, memo) == 510, "RaConnRecord layout");
static_assert(offsetof(RaConnRecord, id_a) == 1020, "RaConnRecord layout");
static_assert(offsetof(RaConnRecord, id_b) == 1024, "RaConnRecord layout");
static_assert(offsetof(RaConnRecord, id_d) == 1028, "RaConnRecord layout");
static_assert(offsetof(RaConnRecord, ip) == 1032, "RaConnRecord layout");
static_assert(offsetof(RaConnRecord, port) == 1048, "RaConnRecord layout");
static_assert(offsetof(RaConnRecord, nodeType) == 1052, "RaConnRecord layout");
static_assert(offsetof(RaConnRecord, reserved1) == 1056, "RaConnRecord layout");
static_assert(offsetof(RaConnRecord, connected) == 1088, "RaConnRecord layout");
static_assert(offsetof(RaConnRecord, reserved2) == 1092, "RaConnRecord layout");
static_assert(offsetof(RaConnRecord, linkWindow) == 1360, "RaConnRecord layout");

static_assert(sizeof(RaConnDataBlock) == wbblocks::kConnDataSize, "RaConnDataBlock is the whole block");
static_assert(offsetof(RaConnDataBlock, nodeCount) == 0, "RaConnDataBlock layout");
static_assert(offsetof(RaConnDataBlock, connectedCount) == 4, "RaConnDataBlock layout");
static_assert(offsetof(RaConnDataBlock, records) == 8, "RaConnDataBlock layout");

// Robot-cell node types (the database's id_c, the record's nodeType).
enum NodeType {
    NODE_ROOT_UNTYPED = 0,  // root added by the panel to an empty tree
    NODE_GROUP = 1,         // root group of a new database
    NODE_ROBOT_ARM = 10,
    NODE_POSITION = 20,     // installation position
};

// The window handle as the record keeps it (64-bit field).
inline HWND RecordLinkWindow(const RaConnRecord& record)
{
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(record.linkWindow));
}
inline void SetRecordLinkWindow(RaConnRecord& record, HWND window)
{
    record.linkWindow = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window));
}
