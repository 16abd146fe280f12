#pragma once
// Test robots written into a KineticBlock the way the simulator's robot
// loader writes them: per part the core line and box calls to the
// kinematics library, the joint record, then the link counts and one home
// pose computation. The kinematics calls go through a sink, so the same
// robot can be loaded in-process or through KinBridge.
#include "KineticBlock.h"

#include <vector>

struct KinPartSpec {
    int chain;        // CHAIN_BASE, CHAIN_ARM, CHAIN_HAND
    float length;
    int axisType;
    float angleX = 0, angleY = 0, angleZ = 0;
    float offsetX = 0, offsetY = 0, offsetZ = 0;
};

class CKinGeometrySink {
public:
    virtual ~CKinGeometrySink() = default;
    virtual void CoreLine(int chain, int link, const KinPoint& from, const KinPoint& to) = 0;
    virtual void Box(int chain, int link, const KinPoint& low, const KinPoint& high) = 0;
    virtual void InitPose() = 0;
};

// Zeroes the block and loads `parts` (in base, arm, hand order).
void LoadKinTestRobot(KineticBlock& block, const std::vector<KinPartSpec>& parts,
                      CKinGeometrySink& sink);

// Base column 100; arm: column about z (50), two links about y (200, 150), a
// slide along z (30); hand: one fixed link (20).
std::vector<KinPartSpec> KinRobotPlanar();
// The same robot with sideways assembly offsets on arm links 1 and 2 and the hand link.
std::vector<KinPartSpec> KinRobotWithOffsets();

inline bool KinNear(const KinPoint& a, const KinPoint& b, float tolerance)
{
    auto close = [tolerance](float u, float v) { return u - v <= tolerance && v - u <= tolerance; };
    return close(a.x, b.x) && close(a.y, b.y) && close(a.z, b.z);
}
