// Inverse kinematics of a base column with four arm links: solutions the
// forward mover confirms, what it refuses, and that the block it reads is
// never written.
#include "KAaux.h"
#include "KineticAlgorithm.h"
#include "KinTestRobot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

class CLocalSink : public CKinGeometrySink {
public:
    explicit CLocalSink(KineticBlock& block) : m_block(block) {}
    void CoreLine(int chain, int link, const KinPoint& from, const KinPoint& to) override
    {
        CKineticAlgorithm(m_block).CoreLineVertex(chain, link, from, to);
    }
    void Box(int chain, int link, const KinPoint& low, const KinPoint& high) override
    {
        CKineticAlgorithm(m_block).BoxVertex(chain, link, low, high);
    }
    void InitPose() override { CKineticAlgorithm(m_block).InitPosition(); }

private:
    KineticBlock& m_block;
};

const float kUntouched = 777.0f;

// Base 100, column 100 about z, upper arm 300 and forearm 400 about y, and a
// zero-length wrist: the shoulder stands at z 200.
class KinInverse : public ::testing::Test {
protected:
    void SetUp() override
    {
        block.reset(new KineticBlock());
        CLocalSink sink(*block);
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

// A 300-400-500 triangle from the shoulder. The solver's bend carries the
// arm towards the side its column angle points away from, so the pose it
// assumes is a column turned half round; from there the verification by the
// forward mover lands on the target within rounding (never bit for bit).
TEST_F(KinInverse, BentArmReachesTheTargetFromATurnedColumn)
{
    CKineticAlgorithm(*block).MoveJoint(CHAIN_ARM, 0, 180);
    EXPECT_EQ(KIN_IK_SOLVED, Solve(41, 300, 0, 600));
    const double shoulder = std::acos(-0.8) * 180 / 3.141592653589793 +
                            std::acos(0.6) * 180 / 3.141592653589793 - 180;  // 16.26
    EXPECT_NEAR(0, armOut[0], 1e-3);
    EXPECT_NEAR(shoulder, armOut[1], 1e-3);
    EXPECT_NEAR(-90, armOut[2], 1e-3);
    EXPECT_FLOAT_EQ(0, armOut[3]);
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
