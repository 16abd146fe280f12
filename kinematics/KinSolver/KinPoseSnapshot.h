#pragma once
// The inverse kinematics' private copy of what it reads from the Kinetic
// block: the current start, end and axis point of each arm and hand link,
// the first ten words of each joint record, the base column's length and
// the trailer. Only the links in use are copied. The whole block is 40 KB
// and a copy of it per solve (two with the check) cost more than the solve:
// fresh pages fault in at about 13 us per 4 KiB here, and a warm copy still
// took 1.5 us.
#include "KineticBlock.h"

struct KinPoseLink {
    KinPoint start;
    KinPoint end;
    KinPoint axisPoint;
};

// JointParam words 0-9.
struct KinPoseJoint {
    float length;
    float homeValue;
    float angleX, angleY, angleZ;
    float offsetX, offsetY, offsetZ;
    int32_t axisType;
    float currentValue;
};

// The solver reads the records of joints 0-3 of the arm (and joint 3 of the
// hand) whatever the link counts: records past a chain's links read as zero.
constexpr int kKinPoseSolverJoints = 4;

struct KinPoseChain {
    int linkCount;  // within 0..kKinChainCapacity
    KinPoseLink links[kKinChainCapacity];
    KinPoseJoint joints[kKinChainCapacity];
};

struct KinPoseSnapshot {
    int32_t reserved;
    float baseLength;  // length of base joint 0; 0 without base links
    KinPoseChain arm;
    KinPoseChain hand;
    int32_t ikSelector;
    int32_t ikMethod;
    int32_t ikReserved1;
    float toolLength;
    int32_t ikReserved2;
};

// The arm and hand links a solution is checked on.
struct KinPoseLinks {
    KinPoseLink arm[kKinChainCapacity];
    KinPoseLink hand[kKinChainCapacity];
};
