#pragma once
// Forward kinematics on a KineticBlock: link core lines and boxes as the
// robot loader hands them over, the home pose, joint moves and the return to
// the home pose. Works on whatever block it is given (the shared view or a
// private snapshot) and trusts none of its counts or indices.
#include "KineticBlock.h"

class CKineticAlgorithm {
public:
    explicit CKineticAlgorithm(KineticBlock& block);  // block not owned
    virtual ~CKineticAlgorithm() = default;

    // Start and end of a link (current and saved) and its box extents.
    void CoreLineVertex(int chainCode, int link, const KinPoint& startIn, const KinPoint& endIn);
    // Box extents and the eight corners around the link's current start.
    void BoxVertex(int chainCode, int link, const KinPoint& lowIn, const KinPoint& highIn);
    // Home pose of the arm and hand chains from their JointParam records.
    void InitPosition();
    // Current start, end and axis point of every arm and hand link back to the saved pose.
    void ResetLines();
    // Turn (axis types 1-3) or shift (4-6) arm joint or hand joint `joint` by
    // `delta`, carrying every later link, and for an arm joint every hand link.
    void MoveJoint(int chainCode, int joint, float delta);

private:
    LinkGeometry* LinkSlot(int chainCode, int link);
    KinPoint ArmChainStart() const;
    KinPoint HandChainStart() const;
    void InitChain(KinChain& chain, bool isHand, KinPoint chainStart, float angleSums[3]);
    static KinPoint HomeEnd(const KinChain& chain, int link, const KinPoint& start, float length,
                            const float angles[3]);
    static KinPoint WithTool(const KinPoint& start, const KinPoint& end, float toolLength);

    KineticBlock& m_block;
};
