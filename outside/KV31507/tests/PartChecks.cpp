/*
 * Checks one robot part mesh the way the loader will use it. ExpectRobotPart parses the bytes into
 * a CStlMesh and runs its closure, winding, normal and symmetry checks. It then places the file
 * origin and, through PlacedBounds, every vertex with PlacePoint. Both the joint check and the
 * reach check go through that one placement rule, so they agree on where points land.
 */
#include "PartChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr float kJointTolerance = 0.01f;  // mm
constexpr float kReachTolerance = 1.0f;   // mm
constexpr size_t kMachineDetail = 1000;   // facets

// Placement centres on the unplaced mesh box, so that box is taken once and reused for every
// vertex.
StlBox PlacedBounds(const CStlMesh& mesh, const PartPlacement& placement)
{
    StlBox box = mesh.Bounds();
    // Starts inverted so the first vertex sets both ends; an empty mesh returns it still inverted.
    StlBox placed{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    for (const StlFacet& f : mesh.Facets())
        for (const StlPoint& p : f.vertex) {
            StlPoint q = PlacePoint(box, placement, p);
            for (int k = 0; k < 3; ++k) {
                placed.min[k] = std::min(placed.min[k], q[k]);
                placed.max[k] = std::max(placed.max[k], q[k]);
            }
        }
    return placed;
}

}  // namespace

StlPoint PlacePoint(const StlBox& meshBox, const PartPlacement& placement, const StlPoint& point)
{
    // Example: a box with x from -4 to 8 centres at 2, so x = 10 becomes 8; turned 90 degrees that
    // point lands near (0, 8).
    double x = point[0] - (meshBox.min[0] + meshBox.max[0]) / 2.0;
    double y = point[1] - (meshBox.min[1] + meshBox.max[1]) / 2.0;
    double a = placement.turnDegrees * kPi / 180.0;
    StlPoint out = {float(x * std::cos(a) - y * std::sin(a)), float(x * std::sin(a) + y * std::cos(a)),
                    point[2]};
    // A zero factor leaves its axis unmoved even when the matching offset is set, and z is offset
    // the same way as x and y.
    for (int k = 0; k < 3; ++k)
        if (placement.offset[3 + k] != 0.0f)
            out[k] += placement.offset[k] * placement.offset[3 + k];
    return out;
}

void ExpectRobotPart(const PartExpectation& part, const unsigned char* bytes, size_t size)
{
    SCOPED_TRACE(part.name);
    CStlMesh mesh;
    ASSERT_TRUE(mesh.Parse(bytes, size)) << "not a binary STL whose facet count matches its size";
    EXPECT_FALSE(mesh.HeaderLooksAscii());
    EXPECT_GE(mesh.FacetCount(), kMachineDetail);
    EXPECT_EQ(mesh.BadEdges(), 0u) << "open or inconsistently wound";
    EXPECT_EQ(mesh.BadNormals(), 0u);
    EXPECT_GT(mesh.Volume(), 0.0) << "facets face inwards";
    for (int axis : part.mirrorAxes)
        EXPECT_TRUE(mesh.IsMirrorSymmetric(axis)) << "not symmetric across the plane normal to axis " << axis;

    // The file origin lands on 0 in x and y only when the mesh box is centred on it there and the
    // x and y offset terms are zero.
    StlPoint joint = PlacePoint(mesh.Bounds(), part.placement, {0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(joint[0], 0.0f, kJointTolerance) << "the placed mesh no longer turns about its joint";
    EXPECT_NEAR(joint[1], 0.0f, kJointTolerance) << "the placed mesh no longer turns about its joint";

    if (part.hasNext) {
        StlBox placed = PlacedBounds(mesh, part.placement);
        for (int k = 0; k < 3; ++k) {
            // Axis by axis, the next joint must lie inside the placed box widened by 1 mm on each
            // side.
            EXPECT_LE(placed.min[k] - kReachTolerance, part.nextJoint[k]) << "gap before the next joint, axis " << k;
            EXPECT_GE(placed.max[k] + kReachTolerance, part.nextJoint[k]) << "gap before the next joint, axis " << k;
        }
    }
}
