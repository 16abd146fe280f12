#pragma once
// The robot as one load reads it from a model library or a description
// file, before CRobotDataConv turns it into the part tables and the Kinetic
// block. Lives only during one LoadRobot.
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "KineticBlock.h"
#include "RobotPartTables.h"

// Group numbers of the model sources (the Kinetic block's chains 10, 20, 30).
enum ModelGroupCode { MODEL_GROUP_BASE = 1, MODEL_GROUP_ARM = 2, MODEL_GROUP_HAND = 3 };

constexpr int kModelAssemblyFloats = 8;    // x, y, z, xa, ya, za, m, l
constexpr int kModelRecordRoom = 16;       // floats each part record has room for
constexpr int kModelOffsetFloats = 6;      // x, y, z, xd, yd, zd
constexpr int kModelLimitPairs = 16;       // limit pairs a group's table holds
constexpr int kModelResourceIds = 20;      // part meshes a model library group may list
// Libraries write into our buffers without knowing their size: each buffer
// gets this much room, whatever the count the library reports.
constexpr int kModelLibraryBufferRoom = 64;

// Allocates without clearing: a mesh array is written whole by the parser
// right after (on a million-facet robot the clearing was 48 MB written
// twice, and the first touch of every page happened in it).
template <typename T>
struct UnclearedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <typename U>
    UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using MeshFloats = std::vector<float, UnclearedAllocator<float>>;
// A part file's or resource's bytes.
using PartBytes = std::vector<unsigned char, UnclearedAllocator<unsigned char>>;

struct ModelGroup {
    int32_t partCount;
    int32_t facetCount[kPartGroupCapacity];
    MeshFloats vertices[kPartGroupCapacity];   // 9 per facet, (facets + 1) allocated
    MeshFloats normals[kPartGroupCapacity];    // 3 per facet
    float assembly[kPartGroupCapacity][kModelRecordRoom];
    int32_t axisTypes[kPartGroupCapacity];
    float limits[kModelLibraryBufferRoom * 2];         // (down, up) pairs; 16 are read
    int32_t colours[kModelLibraryBufferRoom];
};

struct RobotModel;

// Told by the loaders of each part as soon as it is read (mesh placed,
// assembly record and axis type set), in load order.
class IModelPartSink {
public:
    virtual ~IModelPartSink() = default;
    // group: 0 base, 1 arm, 2 hand; part: the row within the group.
    virtual void PartRead(RobotModel& model, int group, int part) = 0;
};

// Mesh storage a sink hands back once a part is used, so the next part's
// mesh is parsed into memory already touched.
struct ModelMeshSpare {
    MeshFloats vertices;
    MeshFloats normals;
};

struct RobotModel {
    int32_t ownKinematics;
    char kinematicsLibrary[kKinLibraryNameSize];
    int32_t modelKinId;
    ModelGroup groups[3];   // base, arm, hand
    float bounds[6];        // xmin, xmax, ymin, ymax, zmin, zmax
    int32_t totalParts;
    IModelPartSink* partSink = nullptr;   // not owned; null: every part keeps its mesh
    ModelMeshSpare spare;
};

ModelGroup& ModelGroupOf(RobotModel& model, int groupCode);
void InitRobotModel(RobotModel& model);
void ResetModelBounds(RobotModel& model);
// box: xmin, xmax, ymin, ymax, zmin, zmax.
void MergeModelBounds(RobotModel& model, const float box[6]);
// Frees the meshes and the spare storage; the part sink stays.
void FreeRobotModel(RobotModel& model);
int GetAssemblyMotionType(const float* assembly);

// Every vertex turned about Z by `degrees`; normals are left as they are.
void RotatePartMesh(float* vertices, int facets, float degrees);
// offset: x, y, z, xd, yd, zd; x*xd is added to every x when xd is not 0
// (and the same for y and z).
void ApplyPartOffset(float* vertices, int facets, const float* offset);

// The part counts of one robot, cut to what the tables hold: each group to
// its capacity (32), then the hand and the arm so that all parts fit the
// scene's 64.
void ClampModelPartCounts(int& base, int& arm, int& hand);
