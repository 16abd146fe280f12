// Inverse kinematics of a base column with four arm links: solutions the
// forward mover confirms, what it refuses, and that the block it reads is
// never written.
#include "KAaux.h"
#include "KineticAlgorithm.h"
#include "KinLocalSink.h"
#include "KinTestRobot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

const float kUntouched = 777.0f;

struct KinPointD {
    double x, y, z;
};

// Base 100, column 100 about z, upper arm 300 and forearm 400 about y, and a
// zero-length wrist: the shoulder stands at z 200.
class KinInverse : public ::testing::Test {
protected:
    void SetUp() override
    {
        block.reset(new KineticBlock());
        CKinLocalSink sink(*block);
        LoadKinTestRobot(*block,
                         {{CHAIN_BASE, 100, AXIS_NONE},
                          {CHAIN_ARM, 100, AXIS_ROTATE_Z},
                          {CHAIN_ARM, 300, AXIS_ROTATE_Y},
                          {CHAIN_ARM, 400, AXIS_ROTATE_Y},
                          {CHAIN_ARM, 0, AXIS_ROTATE_Y}},
                         sink);
        block->ikMethod = 1;
        for (float& v : armOut)
            v = kUntouched;
    }
    int Solve(int code, float x, float y, float z)
    {
        std::unique_ptr<KineticBlock> before(new KineticBlock(*block));
        const float target[3] = {x, y, z};
        const int result = CKAaux().InverseMath(*block, code, target, armOut, nullptr);
        EXPECT_EQ(0, std::memcmp(before.get(), block.get(), sizeof(KineticBlock)))
            << "inverse kinematics wrote the block";
        return result;
    }

    std::unique_ptr<KineticBlock> block;
    float armOut[4];
};

}  // namespace

TEST_F(KinInverse, StretchedStraightUpIsSolved)
{
    EXPECT_EQ(KIN_IK_SOLVED, Solve(41, 0, 0, 900));
    EXPECT_FLOAT_EQ(0, armOut[0]);
    EXPECT_FLOAT_EQ(0, armOut[1]);
    EXPECT_NEAR(0, armOut[2], 1e-3);
    EXPECT_NEAR(-120, armOut[3], 1e-3);
}

// Where the simulator draws the fixture robot's wrist for arm joint values:
// the scene's part matrices, each part turned by its value against the
// right-hand rule about its own axis (z for the column, y for the others)
// and standing on the part before it. Independent of the mover.
KinPointD DrawnWrist(const float values[4])
{
    const double lengthsBelow[4] = {100, 100, 300, 400};   // base, column, upper arm, forearm
    double frame[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    KinPointD at = {0, 0, 0};
    for (int part = 0; part < 4; ++part) {
        for (int k = 0; k < 3; ++k)   // climb the part before along its z
            (&at.x)[k] += frame[k][2] * lengthsBelow[part];
        const double r = values[part] * 3.141592653589793 / 180.0, c = std::cos(r), s = std::sin(r);
        // Column-major as glMultMatrixf takes them: about z m1 = -s, m4 = s;
        // about y m2 = s, m8 = -s.
        const double turn[3][3] = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
        const double lean[3][3] = {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
        const double(&m)[3][3] = part == 0 ? turn : lean;
        double next[3][3] = {};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k)
                    next[i][j] += frame[i][k] * m[k][j];
        std::memcpy(frame, next, sizeof(frame));
    }
    return at;
}

// Jogs arm joint `joint` to `value` as the simulator does: the scene's
// move (old minus new for a turn) through the mover, then the new value.
void JogTo(KineticBlock& block, int joint, float value)
{
    JointParam& j = block.armChain.joints[joint];
    CKineticAlgorithm(block).MoveJoint(CHAIN_ARM, joint, j.currentValue - value);
    j.currentValue = value;
}

// Targets all round the column, above and below the shoulder, in front of
// it and behind: the solution verifies and the simulator, given the joint
// values, draws the wrist on the target. On the x axis the values are the
// ones the solver always gave (a 300-400-500 triangle from the shoulder:
// the upper arm leans back by 16.26 degrees and the forearm bends 90
// forward).
TEST_F(KinInverse, TargetsAllRoundTheColumnAreReachedAndVerified)
{
    const double shoulder = std::acos(-0.8) * 180 / 3.141592653589793 +
                            std::acos(0.6) * 180 / 3.141592653589793 - 180;   // 16.26
    struct Case {
        float x, y, z;
        double column;   // expected column value
    };
    const Case cases[] = {
        {300, 0, 600, 0},     {-300, 0, 600, 180},  {300, 300, 500, -45},  {-200, 350, 400, -119.74},
        {-400, -250, 300, 147.99}, {150, -450, 250, 71.57}, {0, 500, 200, -90}, {0, -300, 700, 90},
        {400, 200, -100, -26.57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
        EXPECT_EQ(KIN_IK_SOLVED, Solve(41, c.x, c.y, c.z));
        EXPECT_NEAR(c.column, armOut[0], 0.01);
        const KinPointD wrist = DrawnWrist(armOut);
        EXPECT_NEAR(c.x, wrist.x, 0.05);
        EXPECT_NEAR(c.y, wrist.y, 0.05);
        EXPECT_NEAR(c.z, wrist.z, 0.05);
    }
    Solve(41, 300, 0, 600);
    EXPECT_EQ(0.0f, armOut[0]);
    EXPECT_FALSE(std::signbit(armOut[0]));
    EXPECT_NEAR(shoulder, armOut[1], 1e-3);
    EXPECT_NEAR(-90, armOut[2], 1e-3);
    EXPECT_FLOAT_EQ(0, armOut[3]);
}

// Where the simulator draws the tip of a robot's last part for the given arm
// and hand joint values (each part standing on the one before it, turned by
// its value against the right-hand rule about its own x, y or z, or slid
// along its own axis): the scene's part matrices, independent of the mover.
KinPointD DrawnTip(const std::vector<KinPartSpec>& parts, const float* values)
{
    double frame[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    KinPointD at = {0, 0, 0};
    double below = 0;   // length of the part before
    int joint = 0;
    for (const KinPartSpec& part : parts) {
        for (int k = 0; k < 3; ++k)
            (&at.x)[k] += frame[k][2] * below;
        below = part.length;
        if (part.chain == CHAIN_BASE)
            continue;
        const double value = values[joint++];
        if (part.axisType >= AXIS_MOVE_X) {
            for (int k = 0; k < 3; ++k)
                (&at.x)[k] += frame[k][part.axisType - AXIS_MOVE_X] * value;
            continue;
        }
        if (part.axisType < AXIS_ROTATE_X)
            continue;
        const double r = -value * 3.141592653589793 / 180.0, c = std::cos(r), s = std::sin(r);
        const int a = part.axisType - AXIS_ROTATE_X, b = (a + 1) % 3, d = (a + 2) % 3;
        double turn[3][3] = {};
        turn[a][a] = 1;
        turn[b][b] = c;
        turn[b][d] = -s;
        turn[d][b] = s;
        turn[d][d] = c;
        double next[3][3] = {};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k)
                    next[i][j] += frame[i][k] * turn[k][j];
        std::memcpy(frame, next, sizeof(frame));
    }
    for (int k = 0; k < 3; ++k)
        (&at.x)[k] += frame[k][2] * below;
    return at;
}

std::vector<KinPartSpec> FixtureParts()
{
    return {{CHAIN_BASE, 100, AXIS_NONE},
            {CHAIN_ARM, 100, AXIS_ROTATE_Z},
            {CHAIN_ARM, 300, AXIS_ROTATE_Y},
            {CHAIN_ARM, 400, AXIS_ROTATE_Y},
            {CHAIN_ARM, 0, AXIS_ROTATE_Y}};
}

bool Reaches(const KinPointD& tip, const float target[3], double tolerance)
{
    return std::fabs(tip.x - target[0]) <= tolerance && std::fabs(tip.y - target[1]) <= tolerance &&
           std::fabs(tip.z - target[2]) <= tolerance;
}

// The solver's values are absolute joint values, whatever pose the robot is
// in when it is asked. From home and from jogged poses, every target all
// round the column is solved and verified, and the simulator draws the wrist
// on it for the values returned: the answer is "solved" exactly when the
// drawn wrist is there. With the shoulder jogged into the range that can
// reach a target the solver first keeps the shoulder; for this arm, whose
// wrist has no length, that does not reach, and the straight forearm does.
TEST_F(KinInverse, TargetsAreVerifiedFromJoggedPoses)
{
    struct Pose {
        const char* name;
        float values[4];
    };
    const Pose poses[] = {
        {"home", {0, 0, 0, 0}},          {"column 30", {30, 0, 0, 0}},
        {"shoulder 10", {0, 10, 0, 0}},  {"column -75, elbow -40", {-75, 0, -40, 0}},
        {"all jogged", {120, -20, 35, 25}},
    };
    const float targets[][3] = {
        {300, 0, 600},    {-300, 0, 600},  {300, 300, 500}, {-200, 350, 400}, {-400, -250, 300},
        {150, -450, 250}, {0, 500, 200},   {0, -300, 700},  {400, 200, -100},
    };
    const std::unique_ptr<KineticBlock> home(new KineticBlock(*block));
    for (const Pose& pose : poses) {
        *block = *home;
        for (int j = 0; j < 4; ++j)
            JogTo(*block, j, pose.values[j]);
        for (const auto& t : targets) {
            SCOPED_TRACE(testing::Message() << pose.name << ": " << t[0] << ", " << t[1] << ", " << t[2]);
            EXPECT_EQ(KIN_IK_SOLVED, Solve(41, t[0], t[1], t[2]));
            EXPECT_TRUE(Reaches(DrawnTip(FixtureParts(), armOut), t, 0.05));
        }
    }
}

// The verification catches what the reach test lets through: a target
// nearer the shoulder than the forearm can fold back (400 - 300) gets
// values, but the wrist cannot get there.
TEST_F(KinInverse, ATargetInsideTheFoldedArmIsNotVerified)
{
    EXPECT_EQ(KIN_IK_NOT_SOLVED, Solve(41, 0, 50, 200));
    EXPECT_NE(kUntouched, armOut[0]) << "the values are written all the same";
}

// A target at full stretch, as float rounding puts it, is still reached.
TEST_F(KinInverse, TargetsAtFullStretchAreReached)
{
    const float stretched[][3] = {{691.656f, 95.1141f, 149.35f}, {0, 700, 200.00005f}, {0, 0, 900.0001f}};
    for (const auto& t : stretched) {
        SCOPED_TRACE(testing::Message() << t[0] << ", " << t[1] << ", " << t[2]);
        EXPECT_EQ(KIN_IK_SOLVED, Solve(41, t[0], t[1], t[2]));
    }
}

TEST_F(KinInverse, UnreachableTargetsLeaveTheOutputsAlone)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float targets[][3] = {{0, 0, 901}, {701, 0, 200}, {nan, 0, 0}, {0, 0, INFINITY}};
    for (const auto& t : targets) {
        SCOPED_TRACE(std::to_string(t[0]) + " " + std::to_string(t[2]));
        EXPECT_EQ(KIN_IK_NOT_SOLVED, Solve(41, t[0], t[1], t[2]));
        for (float v : armOut)
            EXPECT_EQ(kUntouched, v);
    }
    EXPECT_EQ(KIN_IK_NOT_SOLVED, CKAaux().InverseMath(*block, 41, nullptr, armOut, nullptr));
}

TEST_F(KinInverse, OtherCodesGiveZeroJointValues)
{
    for (int code : {42, 30, 99, 21, 0, -41}) {
        SCOPED_TRACE(code);
        for (float& v : armOut)
            v = kUntouched;
        EXPECT_EQ(KIN_IK_SOLVED, Solve(code, 300, 0, 600));
        for (float v : armOut)
            EXPECT_EQ(0.0f, v);
    }
}

// With no method chosen (a block nobody filled) code 41 gives the column
// angle alone, from the target less the arm offsets, x first.
TEST_F(KinInverse, WithoutAMethodOnlyTheColumnAngleIsGiven)
{
    block->ikMethod = 0;
    block->armChain.joints[1].offsetX = 50;
    Solve(41, 100, 100, 0);
    EXPECT_NEAR(std::atan2(50.0, 100.0) * 180 / 3.141592653589793, armOut[0], 1e-3);
    EXPECT_EQ(0.0f, armOut[1]);
    EXPECT_EQ(0.0f, armOut[2]);
    EXPECT_EQ(0.0f, armOut[3]);
}

// Hand values follow the arm values; a hand pointer is filled per hand link
// and the result buffer has room for full chains.
TEST_F(KinInverse, HandOutputsFollowTheArmOnes)
{
    block->handChain.linkCount = 2;
    float hand[2] = {kUntouched, kUntouched};
    const float target[3] = {300, 0, 600};
    CKAaux().InverseMath(*block, 41, target, armOut, hand);
    EXPECT_EQ(0.0f, hand[0]);
    EXPECT_EQ(0.0f, hand[1]);
    block->armChain.linkCount = 32;
    block->handChain.linkCount = 32;
    float arm32[32], hand32[32];
    CKAaux().InverseMath(*block, 42, target, arm32, hand32);
    EXPECT_EQ(0.0f, arm32[31]);
    EXPECT_EQ(0.0f, hand32[31]);
}
