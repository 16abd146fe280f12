#pragma once
// The loaded robot's per-part tables: meshes split into x, y and z arrays,
// assembly data, axis types, colours and boxes. Written by CRobotDataConv
// while a robot loads, read by the 3D scene, the joint jog and picking.
// One module-wide instance, zero while no robot is loaded.
#include <cstdint>

constexpr int kPartGroupCapacity = 32;   // parts per group (chain capacity)
constexpr int kScenePartCapacity = 64;   // parts drawn in the scene, all groups
constexpr int kPartBoxFloats = 18;

struct PartGroup {
    int32_t partCount;
    int32_t facetCount[kPartGroupCapacity];          // 0: the part has no tables
    float* vertexX[kPartGroupCapacity];              // 3 per facet (+3 spare)
    float* vertexY[kPartGroupCapacity];
    float* vertexZ[kPartGroupCapacity];
    float linkLength[kPartGroupCapacity];
    int32_t colour[kPartGroupCapacity];              // 0x00BBGGRR
    float* normalX[kPartGroupCapacity];              // 1 per facet (3 per facet + 3 allocated)
    float* normalY[kPartGroupCapacity];
    float* normalZ[kPartGroupCapacity];
    float* offset[kPartGroupCapacity];               // assembly x, y, z
    float* angles[kPartGroupCapacity];               // assembly xa, ya, za in degrees
    int32_t* axisTypes[kPartGroupCapacity];          // the axis type three times
    // minX, minY, minZ, maxX, maxY, maxZ, the same again, five zeros, length
    float box[kPartGroupCapacity][kPartBoxFloats];
};

struct RobotPartTables {
    int32_t totalParts;
    PartGroup base;
    PartGroup arm;
    PartGroup hand;
};

extern RobotPartTables g_robotPartTables;

// The group of a chain code (10, 20, 30), or null.
PartGroup* PartGroupOfChain(int chain);
