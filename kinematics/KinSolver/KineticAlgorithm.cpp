#include "KineticAlgorithm.h"

#include "ChainMover.h"

#include <cmath>
#include <initializer_list>

namespace {

const double kPi = 3.141592653589793;
const float kAxisMarker = 5.0f;  // distance of a joint's axis point from its start

float SinDeg(float degrees) { return float(std::sin(degrees * kPi / 180.0)); }
float CosDeg(float degrees) { return float(std::cos(degrees * kPi / 180.0)); }

KinPoint Minus(const KinPoint& a, const KinPoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// Adds the assembly angle about the joint's own axis to the running sums.
void AddAssemblyAngle(const JointParam& joint, float sums[3])
{
    switch (joint.axisType) {
    case AXIS_ROTATE_X: sums[0] += joint.angleX; break;
    case AXIS_ROTATE_Y: sums[1] += joint.angleY; break;
    case AXIS_ROTATE_Z: sums[2] += joint.angleZ; break;
    default: break;
    }
}

}  // namespace

CKineticAlgorithm::CKineticAlgorithm(KineticBlock& block) : m_block(block) {}

LinkGeometry* CKineticAlgorithm::LinkSlot(int chainCode, int link)
{
    KinChain* chain = KinChainOf(m_block, chainCode);
    if (chain == nullptr || link < 0 || link >= kKinChainCapacity)
        return nullptr;
    return &chain->links[link];
}

void CKineticAlgorithm::CoreLineVertex(int chainCode, int link, const KinPoint& startIn,
                                       const KinPoint& endIn)
{
    LinkGeometry* g = LinkSlot(chainCode, link);
    if (g == nullptr)
        return;
    g->start = g->savedStart = startIn;
    g->end = g->savedEnd = endIn;
    g->boxX0 = startIn.x;
    g->boxX1 = endIn.x;
    g->boxY0 = startIn.y;
    g->boxY1 = endIn.y;
}

void CKineticAlgorithm::BoxVertex(int chainCode, int link, const KinPoint& lowIn,
                                  const KinPoint& highIn)
{
    LinkGeometry* g = LinkSlot(chainCode, link);
    if (g == nullptr)
        return;
    g->boxX0 = lowIn.x;
    g->boxX1 = highIn.x;
    g->boxY0 = lowIn.y;
    g->boxY1 = highIn.y;
    // The box stands on the link's start up to its end's height; the z
    // extents given are not used.
    const KinPoint s = g->start;
    const float top = g->end.z;
    const float x0 = s.x + lowIn.x, x1 = s.x + highIn.x;
    const float y0 = s.y + lowIn.y, y1 = s.y + highIn.y;
    const KinPoint corners[8] = {{x0, y1, s.z}, {x0, y0, s.z}, {x1, y0, s.z}, {x1, y1, s.z},
                                 {x1, y1, top}, {x0, y1, top}, {x0, y0, top}, {x1, y0, top}};
    for (int k = 0; k < 8; ++k)
        g->corners[k] = corners[k];
}

KinPoint CKineticAlgorithm::ArmChainStart() const { return m_block.baseChain.links[0].end; }

KinPoint CKineticAlgorithm::HandChainStart() const
{
    const int arm = KinUsableLinks(m_block.armChain);
    return arm > 0 ? m_block.armChain.links[arm - 1].end : ArmChainStart();
}

void CKineticAlgorithm::InitPosition()
{
    float sums[3] = {0, 0, 0};  // assembly angles accumulated along the chain
    InitChain(m_block.armChain, false, ArmChainStart(), sums);
    InitChain(m_block.handChain, true, HandChainStart(), sums);
}

void CKineticAlgorithm::InitChain(KinChain& chain, bool isHand, KinPoint chainStart,
                                  float angleSums[3])
{
    const int count = KinUsableLinks(chain);
    KinPoint prevEnd = chainStart;
    for (int i = 0; i < count; ++i) {
        const JointParam& joint = chain.joints[i];
        LinkGeometry& g = chain.links[i];
        AddAssemblyAngle(joint, angleSums);
        const float angles[3] = {std::fmod(angleSums[0], 360.0f), std::fmod(angleSums[1], 360.0f),
                                 std::fmod(angleSums[2], 360.0f)};
        KinPoint start = prevEnd;
        start.x += joint.offsetX;
        start.y += joint.offsetY;
        KinPoint end = HomeEnd(chain, i, start, joint.length, angles);
        if (isHand && i == count - 1)
            end = WithTool(start, end, m_block.toolLength);
        g.start = g.savedStart = start;
        g.end = g.savedEnd = end;
        if (KinIsRotary(joint.axisType) || KinIsLinear(joint.axisType)) {
            // The joint's axis through its start; it turns with every joint
            // before it, so a slide keeps moving along its own link.
            KinPoint axis = start;
            const int along = (joint.axisType - AXIS_ROTATE_X) % 3;   // 0 x, 1 y, 2 z
            if (along == 0)
                axis.x += kAxisMarker;
            else if (along == 1)
                axis.y += kAxisMarker;
            else
                axis.z += kAxisMarker;
            g.axisPoint = g.savedAxisPoint = axis;
        }
        prevEnd = end;
    }
}

// End of link `link` in the home pose, `start` already carrying the link's
// offset. Leaning links follow the scene's own part rotations (a turn about
// x by ax moves the link's tip towards +y by L sin ax, a turn about y towards
// -x by L sin ay, and the column's turn az then carries that lean round), so
// the lean keeps the sign of its angle whatever az is, in the hand as in the
// arm: an unsigned lean, or a hand lean mirrored against the arm's, would put
// the link on the wrong side of the column and jump as az passes 0.
KinPoint CKineticAlgorithm::HomeEnd(const KinChain& chain, int link, const KinPoint& start,
                                    float length, const float angles[3])
{
    const LinkGeometry& g = chain.links[link];
    const float ax = angles[0], ay = angles[1], az = angles[2];
    // Core line as the loader wrote it (kept by every later home-pose pass):
    // its sideways run relative to its own start, and its height.
    const float runX = g.savedEnd.x - g.savedStart.x;
    const float runY = g.savedEnd.y - g.savedStart.y;
    const float height = std::fabs(g.savedEnd.z - g.savedStart.z);
    KinPoint end = {start.x + runX, start.y + runY, start.z + length};
    switch (chain.joints[link].axisType) {
    case AXIS_ROTATE_X: {
        const float lean = length * SinDeg(ax);
        if (az != 0.0f)
            end = {start.x + lean * SinDeg(az), start.y + lean * CosDeg(az), start.z + length * CosDeg(ax)};
        else
            end = {start.x, start.y + lean, start.z + length * CosDeg(ax)};
        break;
    }
    case AXIS_ROTATE_Y: {
        const float lean = length * SinDeg(ay);
        if (az == 0.0f) {
            end = {start.x - lean, start.y, start.z + length * CosDeg(ay)};
        } else {
            const bool quarter = az == 90.0f || az == 270.0f;
            const float run = lean * CosDeg(az);
            end = {quarter ? start.x + run : start.x - run, start.y + lean * SinDeg(az),
                   start.z + length * CosDeg(ay)};
        }
        break;
    }
    case AXIS_ROTATE_Z:
        if (height >= length) {
            end.x = start.x;
            end.y = start.y;
        } else {
            end.x = start.x + length * SinDeg(az);
            end.y = start.y + length * CosDeg(az);
        }
        end.z = start.z + length;
        break;
    default:
        break;
    }
    return end;
}

// The tool carries the last hand link on along its own direction, for the
// pose only (the record keeps its length). Adding the tool to the length fed
// to the link's end rule put it sideways for a turning link, whose rule
// takes any length beyond the core line's height for a level link: a tool
// of 4 on a 25-long upright flange drew the tool point 29 to the side. A
// link of no length has no direction; its tool points straight up, as the
// link would.
KinPoint CKineticAlgorithm::WithTool(const KinPoint& start, const KinPoint& end, float toolLength)
{
    if (toolLength == 0.0f)
        return end;
    const KinPoint run = Minus(end, start);
    const double length = std::sqrt(double(run.x) * run.x + double(run.y) * run.y + double(run.z) * run.z);
    if (length == 0.0)
        return {end.x, end.y, end.z + toolLength};
    const double scale = toolLength / length;
    return {float(end.x + run.x * scale), float(end.y + run.y * scale), float(end.z + run.z * scale)};
}

void CKineticAlgorithm::ResetLines()
{
    for (KinChain* chain : {&m_block.armChain, &m_block.handChain}) {
        const int count = KinUsableLinks(*chain);
        for (int i = 0; i < count; ++i) {
            LinkGeometry& g = chain->links[i];
            g.start = g.savedStart;
            g.end = g.savedEnd;
            g.axisPoint = g.savedAxisPoint;
        }
    }
}

void CKineticAlgorithm::MoveJoint(int chainCode, int joint, float delta)
{
    using Mover = CChainMover<LinkGeometry, JointParam>;
    KinChain& arm = m_block.armChain;
    KinChain& hand = m_block.handChain;
    Mover({arm.links, arm.joints, KinUsableLinks(arm)}, {hand.links, hand.joints, KinUsableLinks(hand)})
        .MoveJoint(chainCode, joint, delta);
}
