// The inverse kinematics' answers, bit for bit, for a table of targets on
// robots with and without a hand, with link offsets, a tool and the second
// wrist selector, from the home pose and from a jogged one: the joint values
// and results that callers have been given. Reached targets, refused ones
// (values written) and ones out of reach (values untouched) alike.
#include "KAaux.h"
#include "KineticAlgorithm.h"
#include "KinLocalSink.h"
#include "KinTestRobot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Each output slot is filled with this before a call, so a slot that still holds it bit for bit
// after the call was never written by the solver.
const float kUntouched = 777.0f;   // 0x1.848p+9 in the table

// Base 100 and column 100 put the shoulder at z 200, with upper arm 300, forearm 400 and a
// zero-length wrist: the same robot the KinInverse fixture loads, so its table rows can be checked
// against those hand-worked cases.
std::vector<KinPartSpec> ColumnAndThreeLinks()
{
    // Parts go in chain order, base first; each CHAIN_ARM entry becomes the next arm link, so the
    // four arm entries fill arm joints 0 to 3.
    return {{CHAIN_BASE, 100, AXIS_NONE},
            {CHAIN_ARM, 100, AXIS_ROTATE_Z},
            {CHAIN_ARM, 300, AXIS_ROTATE_Y},
            {CHAIN_ARM, 400, AXIS_ROTATE_Y},
            {CHAIN_ARM, 0, AXIS_ROTATE_Y}};
}

// Three (or four) hand joints of no length on the arm above, the fourth
// set off sideways.
std::vector<KinPartSpec> WithPointHand(bool fourthSetOff)
{
    // The hand is appended after the arm parts, so its first joint starts where the arm's last
    // link ends.
    std::vector<KinPartSpec> parts = ColumnAndThreeLinks();
    // The three hand joints turn about x, z and y in that order and have no length, so they move
    // no hand point away from the wrist.
    parts.push_back({CHAIN_HAND, 0, AXIS_ROTATE_X});
    parts.push_back({CHAIN_HAND, 0, AXIS_ROTATE_Z});
    parts.push_back({CHAIN_HAND, 0, AXIS_ROTATE_Y});
    // The fourth joint is added only for the last robot in AnswerRobots, which tests a hand link
    // whose offset shifts its start sideways although its length is zero.
    if (fourthSetOff) {
        parts.push_back({CHAIN_HAND, 0, AXIS_ROTATE_X});
        // back() is the joint just pushed, so the offset lands on hand joint 3 and no other.
        parts.back().offsetY = 10;
    }
    return parts;
}

std::vector<KinPartSpec> SixAxis()
{
    // Index 0 is the base, 1 to 4 are arm joints and 5 to 8 are hand joints, all with nonzero
    // lengths.
    std::vector<KinPartSpec> parts = {
        {CHAIN_BASE, 80, AXIS_NONE},     {CHAIN_ARM, 60, AXIS_ROTATE_Z},  {CHAIN_ARM, 250, AXIS_ROTATE_Y},
        {CHAIN_ARM, 200, AXIS_ROTATE_Y}, {CHAIN_ARM, 40, AXIS_ROTATE_Y},  {CHAIN_HAND, 30, AXIS_ROTATE_X},
        {CHAIN_HAND, 20, AXIS_ROTATE_Y}, {CHAIN_HAND, 15, AXIS_ROTATE_X}, {CHAIN_HAND, 10, AXIS_ROTATE_Z}};
    // parts[8] is the fourth hand joint, the one turning about z; these offsets give the last hand
    // link a start off the line of the previous link.
    parts[8].offsetX = -3;
    parts[8].offsetY = 5;
    return parts;
}

// A robot's parts plus the block fields that the loader does not set and that Posed writes after
// loading.
struct AnswerRobot {
    std::vector<KinPartSpec> parts;
    // Copied to the block's ikMethod and ikSelector before the jogs; robot 4 keeps method 0, the
    // case in which only the column angle is given.
    int ikMethod, ikSelector;
    float toolLength;
};

std::vector<AnswerRobot> AnswerRobots()
{
    // Answer::robot indexes this vector, so its order is part of the table: inserting or
    // reordering a robot makes every later row check the wrong robot.
    return {{ColumnAndThreeLinks(), 1, 0, 0}, {KinRobotWithOffsets(), 1, 0, 12},
            {KinRobotWithOffsets(), 1, 1, 0}, {SixAxis(), 1, 0, 8},
            {KinRobotWithOffsets(), 0, 0, 0}, {WithPointHand(false), 1, 0, 0},
            {WithPointHand(true), 1, 0, 0}};
}

// Moves a joint to `value` as the simulator does (old minus new for a turn,
// new minus old for a slide) and stores the value.
void JogTo(KineticBlock& block, int chainCode, int joint, float value)
{
    // The record's currentValue is the value the joint holds now; the move below is measured from
    // it, and the new value is stored only after the move.
    JointParam& j = KinChainOf(block, chainCode)->joints[joint];
    const bool rotary = j.axisType >= AXIS_ROTATE_X && j.axisType <= AXIS_ROTATE_Z;
    CKineticAlgorithm(block).MoveJoint(chainCode, joint,
                                       rotary ? j.currentValue - value : value - j.currentValue);
    j.currentValue = value;
}

// Pose 0 leaves every joint at 0 and pose 1 sets the listed values; the four entries per chain
// cover every robot here, none of which has more than four links in a chain.
std::unique_ptr<KineticBlock> Posed(const AnswerRobot& robot, int pose)
{
    const float arm[2][4] = {{0, 0, 0, 0}, {25, -15, 30, 10}};
    const float hand[2][4] = {{0, 0, 0, 0}, {5, -10, 20, 0}};
    // A fresh block for every row, so no answer depends on moves made for an earlier row.
    std::unique_ptr<KineticBlock> block(new KineticBlock());
    CKinLocalSink sink(*block);
    LoadKinTestRobot(*block, robot.parts, sink);
    // The tool length must be in the block before InitPosition, since the home pose extends the
    // last hand link by it; set later, the tool would not appear in the home pose.
    block->toolLength = robot.toolLength;
    CKineticAlgorithm(*block).InitPosition();
    block->ikMethod = robot.ikMethod;
    block->ikSelector = robot.ikSelector;
    // Arm joints are jogged before hand joints because an arm move carries every hand link; the
    // hand moves then start from where the arm left them.
    for (int j = 0; j < block->armChain.linkCount; ++j)
        JogTo(*block, CHAIN_ARM, j, arm[pose][j]);
    for (int j = 0; j < block->handChain.linkCount; ++j)
        JogTo(*block, CHAIN_HAND, j, hand[pose][j]);
    return block;
}

// One expected call: which robot and pose to build, the target, the result code and the exact
// contents of the four arm and four hand slots afterwards.
struct Answer {
    int robot, pose;
    float target[3];
    int result;
    float arm[4], hand[4];
};

// Hexadecimal float literals fix each expected value to one exact bit pattern; each robot has six
// targets, every one listed for pose 0 and again for pose 1.
const Answer kAnswers[] = {
        {0, 0, {13.846f, 148.856f, 673.687f}, 0, {-0x1.52be52p+6, 0x1.20ea9ep+5, -0x1.6b1f9cp+6, 0x0p+0}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {0, 0, {23.135f, 41.513f, 777.954f}, 0, {-0x1.e6f44ap+5, 0x1.1ae80ap+5, -0x1.13b664p+6, 0x0p+0}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {0, 0, {-209.533f, 96.727f, 701.886f}, 0, {-0x1.3670e2p+7, 0x1.41d0dcp+4, -0x1.32dc6cp+6, 0x0p+0}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {0, 0, {5000.000f, 0.000f, 0.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {0, 0, {10.000f, 20.000f, 150.000f}, 1, {-0x1.fb7ac6p+5, 0x1.81847ap+4, -0x1.68p+7, 0x0p+0}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {0, 0, {300.000f, 10.000f, 600.000f}, 0, {-0x1.e8be36p+0, 0x1.03acaap+4, -0x1.67e78ep+6, 0x0p+0}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {0, 1, {13.846f, 148.856f, 673.687f}, 0, {-0x1.52be52p+6, 0x1.20ea9ep+5, -0x1.6b1f9cp+6, 0x0p+0}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {0, 1, {23.135f, 41.513f, 777.954f}, 0, {-0x1.e6f44ap+5, 0x1.1ae80ap+5, -0x1.13b664p+6, 0x0p+0}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {0, 1, {-209.533f, 96.727f, 701.886f}, 0, {-0x1.3670e2p+7, 0x1.41d0dcp+4, -0x1.32dc6cp+6, 0x0p+0}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {0, 1, {5000.000f, 0.000f, 0.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {0, 1, {10.000f, 20.000f, 150.000f}, 1, {-0x1.fb7ac6p+5, 0x1.81847ap+4, -0x1.68p+7, 0x0p+0}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {0, 1, {300.000f, 10.000f, 600.000f}, 0, {-0x1.e8be36p+0, 0x1.03acaap+4, -0x1.67e78ep+6, 0x0p+0}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {1, 0, {176.634f, 157.802f, 394.513f}, 1, {-0x1.a9cabep+5, -0x1.c9c62cp+3, -0x1.145858p+6, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {1, 0, {109.990f, -312.036f, 299.041f}, 1, {0x1.312fb2p+6, -0x1.275e64p+5, -0x1.08c972p+6, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {1, 0, {-122.504f, 249.523f, -3.995f}, 1, {-0x1.e27e64p+6, -0x1.a9cdc6p+6, -0x1.c956bcp+4, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {1, 0, {5000.000f, 0.000f, 0.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {1, 0, {10.000f, 20.000f, 150.000f}, 1, {-0x1.eec2a2p+6, -0x1.c42da4p+5, -0x1.448358p+7, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {1, 0, {300.000f, 10.000f, 600.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {1, 1, {176.634f, 157.802f, 394.513f}, 1, {-0x1.a9cabep+5, -0x1.ep+3, 0x1.0067d6p+6, -0x1.ad563cp+6}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {1, 1, {109.990f, -312.036f, 299.041f}, 1, {0x1.312fb2p+6, -0x1.275e64p+5, -0x1.08c972p+6, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {1, 1, {-122.504f, 249.523f, -3.995f}, 1, {-0x1.e27e64p+6, -0x1.a9cdc6p+6, -0x1.c956bcp+4, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {1, 1, {5000.000f, 0.000f, 0.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {1, 1, {10.000f, 20.000f, 150.000f}, 1, {-0x1.eec2a2p+6, -0x1.c42da4p+5, -0x1.448358p+7, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {1, 1, {300.000f, 10.000f, 600.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {2, 0, {-175.227f, -119.878f, 434.018f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {2, 0, {-88.761f, 332.175f, 408.594f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {2, 0, {47.367f, -71.062f, 505.094f}, 1, {0x1.d0aba8p+6, 0x1.3f8f48p+3, -0x1.3439ccp+5, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {2, 0, {5000.000f, 0.000f, 0.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {2, 0, {10.000f, 20.000f, 150.000f}, 1, {-0x1.1e429cp+7, -0x1.a28354p+4, -0x1.3c1356p+7, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {2, 0, {300.000f, 10.000f, 600.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {2, 1, {-175.227f, -119.878f, 434.018f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {2, 1, {-88.761f, 332.175f, 408.594f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {2, 1, {47.367f, -71.062f, 505.094f}, 1, {0x1.d0aba8p+6, 0x1.3f8f48p+3, -0x1.3439ccp+5, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {2, 1, {5000.000f, 0.000f, 0.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {2, 1, {10.000f, 20.000f, 150.000f}, 1, {-0x1.1e429cp+7, -0x1.a28354p+4, -0x1.3c1356p+7, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {2, 1, {300.000f, 10.000f, 600.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {3, 0, {-7.902f, -18.756f, 712.457f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {3, 0, {-216.799f, 138.237f, 610.808f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {3, 0, {-421.499f, 169.411f, 229.094f}, 1, {-0x1.3d1ab8p+7, -0x1.ed0d0ep+5, -0x1.69fedap+5, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0}},
        {3, 0, {5000.000f, 0.000f, 0.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {3, 0, {10.000f, 20.000f, 150.000f}, 1, {-0x1.88af58p+5, -0x1.329cecp+6, -0x1.57d24ap+7, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0}},
        {3, 0, {300.000f, 10.000f, 600.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {3, 1, {-7.902f, -18.756f, 712.457f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {3, 1, {-216.799f, 138.237f, 610.808f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {3, 1, {-421.499f, 169.411f, 229.094f}, 1, {-0x1.3d1ab8p+7, -0x1.ed0d0ep+5, -0x1.69fedap+5, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0}},
        {3, 1, {5000.000f, 0.000f, 0.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {3, 1, {10.000f, 20.000f, 150.000f}, 1, {-0x1.88af58p+5, -0x1.329cecp+6, -0x1.57d24ap+7, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0}},
        {3, 1, {300.000f, 10.000f, 600.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {4, 0, {4.403f, -255.414f, 477.488f}, 1, {-0x1.566f7ap+7, 0x0p+0, 0x0p+0, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {4, 0, {-47.740f, 89.206f, 525.883f}, 1, {-0x1.2c44f2p+5, 0x0p+0, 0x0p+0, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {4, 0, {-53.806f, 129.141f, 502.253f}, 1, {-0x1.f52d42p+4, 0x0p+0, 0x0p+0, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {4, 0, {5000.000f, 0.000f, 0.000f}, 1, {0x1.66d848p+6, 0x0p+0, 0x0p+0, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {4, 0, {10.000f, 20.000f, 150.000f}, 1, {-0x1.0d8542p+5, 0x0p+0, 0x0p+0, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {4, 0, {300.000f, 10.000f, 600.000f}, 1, {0x1.495532p+6, 0x0p+0, 0x0p+0, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {4, 1, {4.403f, -255.414f, 477.488f}, 1, {-0x1.566f7ap+7, 0x0p+0, 0x0p+0, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {4, 1, {-47.740f, 89.206f, 525.883f}, 1, {-0x1.2c44f2p+5, 0x0p+0, 0x0p+0, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {4, 1, {-53.806f, 129.141f, 502.253f}, 1, {-0x1.f52d42p+4, 0x0p+0, 0x0p+0, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {4, 1, {5000.000f, 0.000f, 0.000f}, 1, {0x1.66d848p+6, 0x0p+0, 0x0p+0, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {4, 1, {10.000f, 20.000f, 150.000f}, 1, {-0x1.0d8542p+5, 0x0p+0, 0x0p+0, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {4, 1, {300.000f, 10.000f, 600.000f}, 1, {0x1.495532p+6, 0x0p+0, 0x0p+0, 0x0p+0}, {0x0p+0, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {5, 0, {319.715f, -136.296f, 800.427f}, 0, {0x1.716ba4p+4, -0x1.537f86p+4, -0x1.eefb8ap+3, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x1.848p+9}},
        {5, 0, {-10.706f, 587.326f, 574.133f}, 0, {-0x1.6c2d5cp+6, -0x1.96b2eap+5, -0x1.75538cp+3, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x1.848p+9}},
        {5, 0, {201.470f, -476.853f, 377.877f}, 0, {0x1.0c624ap+6, -0x1.9654bep+4, -0x1.3845ep+6, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x1.848p+9}},
        {5, 0, {5000.000f, 0.000f, 0.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {5, 0, {10.000f, 20.000f, 150.000f}, 1, {-0x1.fb7ac6p+5, 0x1.81847ap+4, -0x1.68p+7, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x1.848p+9}},
        {5, 0, {300.000f, 10.000f, 600.000f}, 0, {-0x1.e8be36p+0, 0x1.03acaap+4, -0x1.67e78ep+6, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x1.848p+9}},
        {5, 1, {319.715f, -136.296f, 800.427f}, 0, {0x1.716ba4p+4, -0x1.537f86p+4, -0x1.eefb8ap+3, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x1.848p+9}},
        {5, 1, {-10.706f, 587.326f, 574.133f}, 0, {-0x1.6c2d5cp+6, -0x1.96b2eap+5, -0x1.75538cp+3, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x1.848p+9}},
        {5, 1, {201.470f, -476.853f, 377.877f}, 0, {0x1.0c624ap+6, -0x1.9654bep+4, -0x1.3845ep+6, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x1.848p+9}},
        {5, 1, {5000.000f, 0.000f, 0.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {5, 1, {10.000f, 20.000f, 150.000f}, 1, {-0x1.fb7ac6p+5, 0x1.81847ap+4, -0x1.68p+7, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x1.848p+9}},
        {5, 1, {300.000f, 10.000f, 600.000f}, 0, {-0x1.e8be36p+0, 0x1.03acaap+4, -0x1.67e78ep+6, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x1.848p+9}},
        {6, 0, {62.277f, -22.339f, 736.119f}, 1, {0x1.b711a2p+4, 0x1.3a3814p+5, -0x1.3f5914p+6, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0}},
        {6, 0, {540.797f, 274.039f, 517.371f}, 1, {-0x1.a06046p+4, -0x1.73968p+5, -0x1.b7d63cp+4, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0}},
        {6, 0, {-436.604f, 331.911f, 311.440f}, 1, {-0x1.1f3262p+7, -0x1.0e7ef8p+5, -0x1.315e9cp+6, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0}},
        {6, 0, {5000.000f, 0.000f, 0.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {6, 0, {10.000f, 20.000f, 150.000f}, 1, {-0x1.68p+5, 0x1.f961a4p+3, -0x1.68p+7, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0}},
        {6, 0, {300.000f, 10.000f, 600.000f}, 0, {0x0p+0, 0x1.0429ccp+4, -0x1.68p+6, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0}},
        {6, 1, {62.277f, -22.339f, 736.119f}, 1, {0x1.b711a2p+4, 0x1.3a3814p+5, -0x1.3f5914p+6, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0}},
        {6, 1, {540.797f, 274.039f, 517.371f}, 1, {-0x1.a06046p+4, -0x1.73968p+5, -0x1.b7d63cp+4, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0}},
        {6, 1, {-436.604f, 331.911f, 311.440f}, 1, {-0x1.1f3262p+7, -0x1.0e7ef8p+5, -0x1.315e9cp+6, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0}},
        {6, 1, {5000.000f, 0.000f, 0.000f}, 1, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}, {0x1.848p+9, 0x1.848p+9, 0x1.848p+9, 0x1.848p+9}},
        {6, 1, {10.000f, 20.000f, 150.000f}, 1, {-0x1.68p+5, 0x1.f961a4p+3, -0x1.68p+7, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0}},
        {6, 1, {300.000f, 10.000f, 600.000f}, 0, {0x0p+0, 0x1.0429ccp+4, -0x1.68p+6, 0x0p+0}, {0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0}},
};

}  // namespace

TEST(KinInverseAnswers, AreTheOnesCallersHaveBeenGiven)
{
    const std::vector<AnswerRobot> robots = AnswerRobots();
    // Rows are independent: each builds its own posed block, its own copy and its own output
    // buffers.
    for (const Answer& a : kAnswers) {
        SCOPED_TRACE(testing::Message() << "robot " << a.robot << ", pose " << a.pose << ": "
                                        << a.target[0] << ", " << a.target[1] << ", " << a.target[2]);
        const std::unique_ptr<KineticBlock> block = Posed(robots[a.robot], a.pose);
        // Copied before the call so the final comparison can show that the solver only read the
        // block, even on a refused or unreachable target.
        const std::unique_ptr<KineticBlock> before(new KineticBlock(*block));
        float arm[4], hand[4];
        // Both buffers start as the marker, so a row can tell slots the solver wrote from slots it
        // left alone, in the arm and the hand alike.
        std::fill(arm, arm + 4, kUntouched);
        std::fill(hand, hand + 4, kUntouched);
        // Every row uses code 41, the only code the inverse-kinematics tests show producing a
        // solved pose; other codes only write zeros.
        EXPECT_EQ(a.result, CKAaux().InverseMath(*block, 41, a.target, arm, hand));
        for (int k = 0; k < 4; ++k) {
            // Bits are compared rather than values: EXPECT_EQ on floats would pass -0 against +0,
            // and the message prints the value actually received.
            EXPECT_EQ(0, std::memcmp(&a.arm[k], &arm[k], sizeof(float))) << "arm " << k << ": " << arm[k];
            EXPECT_EQ(0, std::memcmp(&a.hand[k], &hand[k], sizeof(float))) << "hand " << k << ": " << hand[k];
        }
        // Covers the whole block, snapshot-relevant or not, so a write anywhere in it by
        // InverseMath fails the row.
        EXPECT_EQ(0, std::memcmp(before.get(), block.get(), sizeof(KineticBlock)))
            << "inverse kinematics wrote the block";
    }
}
