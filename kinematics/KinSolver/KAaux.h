#pragma once
// Inverse kinematics: joint values that bring the hand's end to a target,
// for a robot with a base column and four arm links. Works on a private
// snapshot of the block and never writes the block itself.
#include "KinPoseSnapshot.h"
#include "KineticBlock.h"

enum KinInverseResult : int {
    KIN_IK_SOLVED = 0,        // solved, verified, or nothing to solve for this code
    KIN_IK_NOT_SOLVED = 1,    // out of reach, or the solution does not reach the target
};

class CKAaux {
public:
    CKAaux() = default;
    virtual ~CKAaux() = default;

    // code 41: four-angle solver with verification; other codes write zero
    // joint values and return KIN_IK_SOLVED. armOut gets one value per arm
    // link and handOut one per hand link of the block.
    int InverseMath(const KineticBlock& block, int code, const float* targetIn, float* armOut,
                    float* handOut);

private:
    static void FillSnapshot(const KineticBlock& block, KinPoseSnapshot& snapshotOut);
    // keepShoulder: when the shoulder's current value lies in the range that
    // can reach the target, keep it and bend the elbow and wrist; otherwise
    // (or when false) the straight forearm.
    static int SolveFourAngles(const KinPoseSnapshot& snapshot, const float targetIn[3],
                               bool keepShoulder, float* resultOut, bool* keptOut);
    static int Verify(const KinPoseSnapshot& snapshot, const float* result, const float targetIn[3]);
};
