#pragma once
// A joint move on the arm and hand links, wherever they are kept: the shared
// block's LinkGeometry and JointParam records (realtime_position), or the
// inverse kinematics' compact copy of the links it checks a solution on. A
// link type has `start`, `end` and `axisPoint`; a joint type has `axisType`.
// One body of arithmetic for both, so a solution is verified with exactly
// the moves the simulator's jogs make.
#include "KineticBlock.h"
#include "RigidMotion.h"

inline bool KinIsRotary(int axisType) { return axisType >= AXIS_ROTATE_X && axisType <= AXIS_ROTATE_Z; }
inline bool KinIsLinear(int axisType) { return axisType >= AXIS_MOVE_X && axisType <= AXIS_MOVE_Z; }

template <class Link, class Joint>
class CChainMover {
public:
    struct Chain {
        Link* links;          // not owned
        const Joint* joints;  // not owned
        int count;            // links in use, already within the arrays
    };

    CChainMover(Chain arm, Chain hand) : m_arm(arm), m_hand(hand) {}

    // Turn (axis types 1-3) or shift (4-6) arm joint or hand joint `joint` by
    // `delta`, carrying every later link, and for an arm joint every hand link.
    void MoveJoint(int chainCode, int joint, float delta)
    {
        if (chainCode != CHAIN_ARM && chainCode != CHAIN_HAND)
            return;
        Chain& chain = chainCode == CHAIN_ARM ? m_arm : m_hand;
        if (joint < 0 || joint >= chain.count)
            return;
        const CRigidMotion motion = JointMotion(chain, joint, delta);
        if (motion.IsIdentity())
            return;
        const KinPoint lastOldEnd = chain.links[chain.count - 1].end;
        MoveLinks(chain, joint, motion, true, {}, {});
        if (chainCode == CHAIN_ARM) {
            // The hand hangs on the last arm link and moves with it.
            MoveLinks(m_hand, 0, motion, false, lastOldEnd, chain.links[chain.count - 1].end);
        }
    }

private:
    static CRigidMotion JointMotion(const Chain& chain, int joint, float delta)
    {
        const int type = chain.joints[joint].axisType;
        const Link& g = chain.links[joint];
        if (KinIsRotary(type))
            return CRigidMotion::Rotation(g.start, g.axisPoint, delta);
        if (KinIsLinear(type)) {
            // Along the slide's own axis as the joints before it turned it:
            // the scene slides the part in the frame of the parts before it,
            // so a tool slide on a bent wrist moves along the tool, not
            // straight up. A block without the slide's axis point slides
            // along the global axis.
            const CRigidMotion along = CRigidMotion::TranslationAlong(g.start, g.axisPoint, delta);
            return along.IsIdentity() ? CRigidMotion::Translation(type - AXIS_MOVE_X, delta) : along;
        }
        return CRigidMotion();  // no joint to move: nothing changes
    }

    // Moves links first..count-1 as one rigid body. The joint's own link
    // keeps its start on a turn (the start lies on the axis) and shifts it on
    // a slide; every other start is put back at its gap from the previous
    // link's moved end, the gap turned with the motion, so offset links keep
    // their home-pose distance and a start that sat on the previous end stays
    // exactly on it.
    static void MoveLinks(Chain& chain, int first, const CRigidMotion& motion,
                          bool firstIsJointLink, KinPoint prevOldEnd, KinPoint prevNewEnd)
    {
        for (int i = first; i < chain.count; ++i) {
            Link& g = chain.links[i];
            const KinPoint oldEnd = g.end;
            if (i == first && firstIsJointLink) {
                if (!KinIsRotary(chain.joints[i].axisType))
                    g.start = motion.ApplyToPoint(g.start);
            } else {
                const KinPoint gap = {g.start.x - prevOldEnd.x, g.start.y - prevOldEnd.y,
                                      g.start.z - prevOldEnd.z};
                const bool attached = gap.x == 0 && gap.y == 0 && gap.z == 0;
                if (attached) {
                    g.start = prevNewEnd;
                } else {
                    const KinPoint turned = motion.ApplyToVector(gap);
                    g.start = {prevNewEnd.x + turned.x, prevNewEnd.y + turned.y,
                               prevNewEnd.z + turned.z};
                }
            }
            g.end = motion.ApplyToPoint(g.end);
            g.axisPoint = motion.ApplyToPoint(g.axisPoint);
            prevOldEnd = oldEnd;
            prevNewEnd = g.end;
        }
    }

    Chain m_arm;
    Chain m_hand;
};
