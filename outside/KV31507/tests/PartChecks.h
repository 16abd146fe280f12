#pragma once
// What every robot part mesh must be, whichever source it comes from, and
// where the workbench's loader puts it.
#include "StlMesh.h"

#include <string>
#include <vector>

struct PartPlacement {
    float offset[6] = {};      // ModelOffset: x, y, z and the factors xd, yd, zd
    float turnDegrees = 0.0f;  // turn about z
};

// The loader's placement of a mesh point: x and y centred on the mesh's
// box, turned about z, then x·xd, y·yd, z·zd added where the factor is set.
StlPoint PlacePoint(const StlBox& meshBox, const PartPlacement& placement, const StlPoint& point);

struct PartExpectation {
    std::string name;
    // Mirror planes through the part's joint axis (0: x -> -x, 1: y -> -y).
    std::vector<int> mirrorAxes;
    PartPlacement placement;
    // Where the next part's joint sits in this part's frame, if one follows.
    bool hasNext = false;
    StlPoint nextJoint{};
};

// Every part: a valid binary STL of machine-like detail (1000 facets or
// more), closed and wound outwards with matching normals, symmetric across
// its mirror planes, its joint (the file's origin) still on the origin
// after the loader's placement, and its mesh reaching the next joint.
void ExpectRobotPart(const PartExpectation& part, const unsigned char* bytes, size_t size);
