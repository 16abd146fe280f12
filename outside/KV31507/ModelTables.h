#pragma once
// The KV31507 arm as its model exports hand it to the workbench: one record
// per part, grouped base (1), arm (2) and hand (3). The numbers come from
// tools/meshgen, which also generates the part meshes, so the meshes and the
// records cannot drift apart.

namespace kv31507 {

constexpr int kGroupBase = 1;
constexpr int kGroupArm = 2;
constexpr int kGroupHand = 3;

// Room the workbench's loader gives each export (its buffers, not ours).
constexpr int kMaxResourceIds = 20;      // modelResourceIDs
constexpr int kMaxLimitPairs = 16;       // modelActionAxisLimitation
constexpr int kMaxColours = 32;          // modelColor
constexpr int kMaxTypeNameBytes = 128;   // modelResourceName
constexpr int kMaxPartsInScene = 64;
// The smallest of the per-group tables above bounds every group.
constexpr int kMaxGroupParts = kMaxLimitPairs;

struct PartRecord {
    int resourceId;      // id of the part's binary STL resource
    float assembly[8];   // ModelAssembly: x, y, z, xa, ya, za, axis type m, link length l
    float offset[6];     // ModelOffset: x, y, z and their factors xd, yd, zd
    float turnDegrees;   // turn of the mesh about z
    float limits[2];     // down, up, relative to the joint's home value
    int colour;          // 0x00BBGGRR
};

struct GroupRecord {
    int partCount;
    const PartRecord* parts;
};

struct ModelRecord {
    GroupRecord base, arm, hand;
    const float* workArea;      // xmin, xmax, ymin, ymax, zmin, zmax
    int kinematicsId;
    const char* resourceType;   // resource type name of the part meshes
};

const ModelRecord& Model();

// The group's record, or null for a group code other than 1, 2, 3.
const GroupRecord* FindGroup(int group);

}  // namespace kv31507
