/*
 * Holds the robot model one load fills and the steps applied to it. InitRobotModel frees every
 * mesh and zeroes each group's tables and the bounds. ResetModelBounds and MergeModelBounds then
 * grow one box part by part, and the mesh helpers turn and shift a part's vertices in place.
 * FreeRobotModel leaves the part sink set, so it can run between loads. ClampModelPartCounts fits
 * the three group counts to their tables and to the scene.
 */
#include "RobotModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr double kPi = 3.141592653589793;
}

ModelGroup& ModelGroupOf(RobotModel& model, int groupCode)
{
    // A code outside 1..3 falls to the nearest group: 0 or a negative code gives the base, 4 or
    // more gives the hand.
    const int index = std::clamp(groupCode, 1, 3) - 1;
    return model.groups[index];
}

void InitRobotModel(RobotModel& model)
{
    // This runs first so the meshes are released; the memsets below then clear only the plain
    // arrays of each group.
    FreeRobotModel(model);
    for (ModelGroup& group : model.groups) {
        std::memset(group.assembly, 0, sizeof(group.assembly));
        std::memset(group.axisTypes, 0, sizeof(group.axisTypes));
        std::memset(group.limits, 0, sizeof(group.limits));
        std::memset(group.colours, 0, sizeof(group.colours));
    }
    std::memset(model.bounds, 0, sizeof(model.bounds));
}

void ResetModelBounds(RobotModel& model)
{
    for (int i = 0; i < 6; i += 2) {
        // The inverted start values (minimum huge, maximum far below zero) let the first merged
        // box replace them whole.
        model.bounds[i] = 1000000.0f;
        model.bounds[i + 1] = -1000000.0f;
    }
}

void MergeModelBounds(RobotModel& model, const float box[6])
{
    for (int i = 0; i < 6; i += 2) {
        // For example, a stored xmin of 1000000 and a box xmin of -5 gives -5, while the stored
        // xmax of -1000000 and a box xmax of 12 gives 12.
        model.bounds[i] = std::min(model.bounds[i], box[i]);
        model.bounds[i + 1] = std::max(model.bounds[i + 1], box[i + 1]);
    }
}

void FreeRobotModel(RobotModel& model)
{
    for (ModelGroup& group : model.groups) {
        for (int i = 0; i < kPartGroupCapacity; ++i) {
            // Swapping with an empty vector gives its storage back, which clear() would keep.
            MeshFloats().swap(group.vertices[i]);
            MeshFloats().swap(group.normals[i]);
            group.facetCount[i] = 0;
        }
        group.partCount = 0;
    }
    MeshFloats().swap(model.spare.vertices);
    MeshFloats().swap(model.spare.normals);
    model.totalParts = 0;
    model.ownKinematics = 0;
    model.modelKinId = 0;
    std::memset(model.kinematicsLibrary, 0, sizeof(model.kinematicsLibrary));
}

int GetAssemblyMotionType(const float* assembly)
{
    // Index 6 is the m field of the record (x, y, z, xa, ya, za, m, l); a NaN also fails both
    // comparisons below and gives no axis.
    const float m = assembly[6];
    // A float outside int's range truncates to nothing meaningful: no axis.
    if (!(m > -2147483648.0f && m < 2147483647.0f))
        return AXIS_NONE;
    return static_cast<int>(m);
}

void RotatePartMesh(float* vertices, int facets, float degrees)
{
    // No turn (nearly every part): the pass would rewrite every vertex with
    // itself, tens of MB on a large part.
    if (degrees == 0.0f)
        return;
    const double a = degrees * kPi / 180.0;
    const float c = static_cast<float>(std::cos(a));
    const float s = static_cast<float>(std::sin(a));
    // There are three vertices of three floats per facet, and only x and y change. For example, 90
    // degrees turns (1, 0, z) into (0, 1, z).
    for (int v = 0; v < facets * 3; ++v) {
        float* p = vertices + 3 * v;
        const float x = p[0];
        const float y = p[1];
        p[0] = x * c - y * s;
        p[1] = x * s + y * c;
    }
}

void ApplyPartOffset(float* vertices, int facets, const float* offset)
{
    if (offset[3] == 0.0f && offset[4] == 0.0f && offset[5] == 0.0f)
        return;
    // For example, offset {2, 0, 0, 3, 0, 0} gives dx = 6, which is added to every x, while y and
    // z stay as they are.
    const float dx = offset[3] != 0.0f ? offset[0] * offset[3] : 0.0f;
    const float dy = offset[4] != 0.0f ? offset[1] * offset[4] : 0.0f;
    const float dz = offset[5] != 0.0f ? offset[2] * offset[5] : 0.0f;
    for (int v = 0; v < facets * 3; ++v) {
        float* p = vertices + 3 * v;
        if (offset[3] != 0.0f)
            p[0] += dx;
        if (offset[4] != 0.0f)
            p[1] += dy;
        if (offset[5] != 0.0f)
            p[2] += dz;
    }
}

void ClampModelPartCounts(int& base, int& arm, int& hand)
{
    base = std::clamp(base, 0, kPartGroupCapacity);
    // Each later group gets only what the earlier ones left of the scene's 64. Base 10 and arm 40
    // give arm 32, then hand at most 22; base 32 and arm 32 leave the hand 0.
    arm = std::clamp(arm, 0, std::min(kPartGroupCapacity, kScenePartCapacity - base));
    hand = std::clamp(hand, 0, std::min(kPartGroupCapacity, kScenePartCapacity - base - arm));
}
