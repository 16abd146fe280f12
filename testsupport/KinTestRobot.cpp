/*
 * Writes test robots into a zeroed KineticBlock. For each part it sends the core line and box to a
 * sink and fills the next joint record of that part's chain; at the end it sets the link counts
 * and asks the sink for the home pose. The two robot lists are inputs for LoadKinTestRobot, and
 * the offset robot is the planar one with three offsets changed.
 */
#include "KinTestRobot.h"

#include <cstring>

namespace {

// The home value is the part's own setting on its moving axis: a rotation about y starts at
// angleY, a slide along z starts at offsetZ, and a fixed part gets 0.
float HomeValue(const KinPartSpec& p)
{
    switch (p.axisType) {
    case AXIS_ROTATE_X: return p.angleX;
    case AXIS_ROTATE_Y: return p.angleY;
    case AXIS_ROTATE_Z: return p.angleZ;
    case AXIS_MOVE_X: return p.offsetX;
    case AXIS_MOVE_Y: return p.offsetY;
    case AXIS_MOVE_Z: return p.offsetZ;
    default: return 0;
    }
}

}  // namespace

void LoadKinTestRobot(KineticBlock& block, const std::vector<KinPartSpec>& parts,
                      CKinGeometrySink& sink)
{
    std::memset(&block, 0, sizeof(block));
    int rows[3] = {0, 0, 0};
    for (const KinPartSpec& p : parts) {
        KinChain* chain = KinChainOf(block, p.chain);
        // Links are counted per chain at index chain / 10 - 1, and rows[0], rows[1] and rows[2]
        // later become the base, arm and hand link counts. Each part takes the next link index of
        // its chain.
        int& row = rows[p.chain / 10 - 1];
        // Each link is a core line along z from the origin to its length, for example
        // (0,0,0)-(0,0,200), and a 20 by 20 box of the same height around it.
        sink.CoreLine(p.chain, row, {0, 0, 0}, {0, 0, p.length});
        sink.Box(p.chain, row, {-10, -10, 0}, {10, 10, p.length});
        JointParam& j = chain->joints[row];
        j.length = p.length;
        j.angleX = p.angleX;
        j.angleY = p.angleY;
        j.angleZ = p.angleZ;
        j.offsetX = p.offsetX;
        j.offsetY = p.offsetY;
        j.offsetZ = p.offsetZ;
        j.axisType = p.axisType;
        // Base joints keep the zero home value, current value and limits left by the memset. Every
        // other joint starts at its home value with limits of ±360.
        if (p.chain != CHAIN_BASE) {
            j.homeValue = j.currentValue = HomeValue(p);
            j.upperLimit = 360;
            j.lowerLimit = -360;
        }
        ++row;
    }
    block.baseChain.linkCount = rows[0];
    block.armChain.linkCount = rows[1];
    block.handChain.linkCount = rows[2];
    // Called once, after all links and counts are in place.
    sink.InitPose();
}

std::vector<KinPartSpec> KinRobotPlanar()
{
    return {
        {CHAIN_BASE, 100, AXIS_NONE},
        {CHAIN_ARM, 50, AXIS_ROTATE_Z},
        {CHAIN_ARM, 200, AXIS_ROTATE_Y},
        {CHAIN_ARM, 150, AXIS_ROTATE_Y},
        {CHAIN_ARM, 30, AXIS_MOVE_Z},
        {CHAIN_HAND, 20, AXIS_NONE},
    };
}

std::vector<KinPartSpec> KinRobotWithOffsets()
{
    std::vector<KinPartSpec> parts = KinRobotPlanar();
    // parts[2] and parts[3] are the arm's 200 and 150 links, and parts[5] is the hand link.
    parts[2].offsetX = 40;
    parts[3].offsetY = -25;
    parts[5].offsetX = 15;
    return parts;
}
