#pragma once
// Inverse kinematics: joint values that bring the hand's end to a target,
// for a robot with a base column and four arm links. Works on a private
// snapshot of the block and never writes the block itself.
#include "ChainMover.h"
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
    // What the four-angle solver works out before it chooses how to bend
    // the arm: the lengths, the shoulder's current value, the distance from
    // the shoulder to the wrist and the angles at the shoulder.
    struct ShoulderTriangle {
        bool made;  // false: no method chosen, the column angle alone
        double la1, la2, la3, c1, d1, a, c, f, g;
    };
    // A result only KinSolver sees: out of reach, no value written.
    static constexpr int kOutOfReach = -1;

    static void FillSnapshot(const KineticBlock& block, KinPoseSnapshot& snapshotOut);
    // The values, verified; the shoulder's current value is kept when it
    // lies in the range that can reach the target and that verifies,
    // otherwise the straight forearm.
    static int SolveFourAngles(const KinPoseSnapshot& snapshot, const float targetIn[3], float* resultOut);
    static bool SolveColumn(const KinPoseSnapshot& snapshot, const float targetIn[3], float* resultOut,
                            ShoulderTriangle* triangleOut);
    static bool ShoulderCanStay(const ShoulderTriangle& triangle);
    static void KeepShoulder(const ShoulderTriangle& triangle, float* resultOut);
    static void StraightForearm(const ShoulderTriangle& triangle, float* resultOut);
    static void TurnColumn(const KinPoseSnapshot& snapshot, float column, KinPoseLinks& linksOut);
    static int Verify(const KinPoseSnapshot& snapshot, const KinPoseLinks& columnTurned,
                      const float* result, const float targetIn[3]);
    static CChainMover<KinPoseLink, KinPoseJoint> PoseMover(const KinPoseSnapshot& snapshot,
                                                           KinPoseLinks& links);
};
