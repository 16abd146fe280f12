// Data conversion: part tables, joint records and the kinematics calls of
// one part, for every axis type.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GLTestWindow.h"
#include "RobotDataConv.h"
#include "RobotPartTables.h"
#include "RobotScene.h"
#include "RobotTestSupport.h"
#include "TestSupport.h"

using namespace robottest;

namespace {

// Each test starts with the shared blocks open, the kinetic block's kinematics calls going to a
// freshly cleared recorder, and one facet whose three vertices all sit at z 5; TearDown frees the
// part tables, so no test sees another's rows.
class RobotDataConvTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(blocks.Ok());
        ASSERT_TRUE(recorder.Ok());
        KinRecorder::UseFor(blocks.Kinetic());
        // Clear drops calls recorded before this test, so later counts such as exactly one box
        // call count only this test's conversions.
        recorder.Clear();
        // Every vertex at z 5: the box call still spans 0 .. length.
        for (int v = 0; v < 3; ++v) {
            // Worked: v 0, 1 and 2 give (-1, -2, 5), (1, 1, 5) and (3, 4, 5), so the mesh spans x
            // -1 .. 3 and y -2 .. 4.
            const float p[3] = {v * 2.0f - 1.0f, v * 3.0f - 2.0f, 5.0f};
            std::memcpy(&vertices[3 * v], p, sizeof(p));
        }
    }
    void TearDown() override { CRobotDataConv().FreePartTables(); }

    SharedBlocks blocks;
    KinRecorder recorder;
    // Room for two facets of three vertices each; only the first is filled here, and the second
    // stays at zero unless a test writes it.
    float vertices[9 + 9] = {};
    float normals[3 + 3] = {0, 0, 1};
    // Sixteen lower/upper pairs, one per row: row r reads indices 2r and 2r + 1.
    float limits[32] = {};
};

struct AxisCase {
    int axisType;
    float home;   // for assembly (1, 2, 3, 10, 20, 30)
};

TEST_F(RobotDataConvTest, HomeValueAndLimitsFollowTheAxisTypeForArmAndHand)
{
    // Axis types 1 to 3 take their home from assembly indices 3 to 5 (10, 20, 30), types 4 to 6
    // from indices 0 to 2 (1, 2, 3), and type 0 gets 0.
    const AxisCase cases[] = {{0, 0.0f}, {1, 10.0f}, {2, 20.0f}, {3, 30.0f},
                              {4, 1.0f}, {5, 2.0f},  {6, 3.0f}};
    const float assembly[16] = {1, 2, 3, 10, 20, 30, 0, 40};
    // The pair is relative to home, so for axis 3 (home 30) the stored limits are -60 and 150.
    limits[2 * 4] = -90.0f;
    limits[2 * 4 + 1] = 120.0f;
    for (int chain : {CHAIN_ARM, CHAIN_HAND}) {
        for (const AxisCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "chain " << chain << " axis " << c.axisType);
            CRobotDataConv conv;
            ASSERT_EQ(DATACONV_OK, conv.ConvertPart(chain, 4, 1, vertices, normals, assembly,
                                                    c.axisType, limits, 0x123456));
            const JointParam& j = KinChainOf(blocks.Kinetic(), chain)->joints[4];
            EXPECT_EQ(c.home, j.homeValue);
            EXPECT_EQ(c.home, j.currentValue);
            EXPECT_EQ(c.home - 90.0f, j.lowerLimit);
            EXPECT_EQ(c.home + 120.0f, j.upperLimit);
            EXPECT_EQ(c.axisType, j.axisType);
            EXPECT_EQ(40.0f, j.length);
            EXPECT_EQ(1.0f, j.offsetX);
            EXPECT_EQ(30.0f, j.angleZ);
            // Frees the tables before the next case converts the same row again.
            conv.FreePartTables();
        }
    }
}

TEST_F(RobotDataConvTest, TheNoLimitPairStaysNoLimitWhateverTheHomeValue)
{
    // Stored relative to a home of 30, the pair would become -330/390 and
    // be enforced: the joint could no longer turn freely.
    const float assembly[16] = {0, 0, 0, 0, 0, 30, 3, 10};
    limits[0] = -360.0f;
    limits[1] = 360.0f;
    // Axis type 3 takes its home of 30 from assembly index 5, but the -360/360 pair is kept as it
    // is rather than being shifted by that home.
    CRobotDataConv().ConvertPart(CHAIN_ARM, 0, 1, vertices, normals, assembly, 3, limits, 0);
    const JointParam& j = blocks.Kinetic().armChain.joints[0];
    EXPECT_EQ(-360.0f, j.lowerLimit);
    EXPECT_EQ(360.0f, j.upperLimit);
    EXPECT_EQ(30.0f, j.currentValue);
}

TEST_F(RobotDataConvTest, RowsPastTheLimitTableHaveNoLimit)
{
    const float assembly[16] = {0, 0, 0, 0, 0, 15, 3, 10};
    for (float& l : limits)
        l = 1.0f;   // a table a library overfilled: rows 16+ must not read it
    // Row 20 is past the sixteen pairs, so it gets the no-limit pair even though every float of
    // the table is 1.
    CRobotDataConv().ConvertPart(CHAIN_HAND, 20, 1, vertices, normals, assembly, 3, limits, 0);
    const JointParam& j = blocks.Kinetic().handChain.joints[20];
    EXPECT_EQ(-360.0f, j.lowerLimit);
    EXPECT_EQ(360.0f, j.upperLimit);
}

TEST_F(RobotDataConvTest, PartTablesBoxAndKinematicsCallsOfOnePart)
{
    const float assembly[16] = {4, 5, 6, 0, 0, 0, 0, 25};
    for (int v = 3; v < 6; ++v) {   // a second facet, all its corners at (7, -8, 5)
        vertices[3 * v] = 7.0f;
        vertices[3 * v + 1] = -8.0f;
        vertices[3 * v + 2] = 5.0f;
    }
    ASSERT_EQ(DATACONV_OK, CRobotDataConv().ConvertPart(CHAIN_BASE, 1, 2, vertices, normals,
                                                         assembly, 0, limits, 0x00FF00));
    const PartGroup& g = g_robotPartTables.base;
    EXPECT_EQ(2, g.facetCount[1]);
    EXPECT_EQ(25.0f, g.linkLength[1]);
    EXPECT_EQ(0x00FF00, g.colour[1]);
    EXPECT_EQ(4.0f, g.offset[1][0]);
    EXPECT_EQ(-1.0f, g.vertexX[1][0]);
    EXPECT_EQ(1.0f, g.vertexX[1][1]);
    EXPECT_EQ(7.0f, g.vertexX[1][3]);
    EXPECT_EQ(1.0f, g.normalZ[1][0]);
    // The mesh's minimum corner (-1, -8, 5) and maximum corner (7, 4, 5) appear twice, then the
    // last six values run from 0 to the link length 25 in z.
    const float box[18] = {-1, -8, 5, 7, 4, 5, -1, -8, 5, 7, 4, 5, 0, 0, 0, 0, 0, 25};
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(box[i], g.box[1][i]) << i;
    // Base rows carry no joint values.
    EXPECT_EQ(0.0f, blocks.Kinetic().baseChain.joints[1].homeValue);
    EXPECT_EQ(0.0f, blocks.Kinetic().baseChain.joints[1].upperLimit);
    const auto core = recorder.Calls(KINREC_CORELINE_VTX);
    const auto boxCalls = recorder.Calls(KINREC_BOX_VERTEX);
    ASSERT_EQ(1u, core.size());
    ASSERT_EQ(1u, boxCalls.size());
    EXPECT_EQ(CHAIN_BASE, core[0].chain);
    EXPECT_EQ(1, core[0].joint);
    EXPECT_EQ(25.0f, core[0].values[5]);
    // The box call takes x and y from the mesh, but z runs from 0 to the length 25, not 5 .. 5.
    const float expected[6] = {-1, -8, 0, 7, 4, 25};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], boxCalls[0].values[i]) << i;
}

TEST_F(RobotDataConvTest, PartsThatCannotBeConvertedLeaveNothingBehind)
{
    const float assembly[16] = {1, 1, 1, 0, 0, 0, 3, 10};
    wbtest::MessageBoxAnswers boxes;
    CRobotDataConv conv;
    // A part with zero facets still returns OK but writes no facets and no joint record.
    EXPECT_EQ(DATACONV_OK, conv.ConvertPart(CHAIN_ARM, 0, 0, vertices, normals, assembly, 3, limits, 0));
    EXPECT_EQ(DATACONV_BAD_CHAIN, conv.ConvertPart(40, 0, 1, vertices, normals, assembly, 3, limits, 0));
    EXPECT_EQ(DATACONV_BAD_ROW, conv.ConvertPart(CHAIN_ARM, 32, 1, vertices, normals, assembly, 3, limits, 0));
    // The three calls raise exactly one message box between them.
    EXPECT_EQ(1u, boxes.Count());
    EXPECT_EQ("error", boxes.LastText());
    EXPECT_EQ(0, g_robotPartTables.arm.facetCount[0]);
    const JointParam zero = {};
    EXPECT_EQ(0, std::memcmp(&zero, &blocks.Kinetic().armChain.joints[0], sizeof(zero)));
    EXPECT_TRUE(recorder.Calls(0).empty());
}

TEST_F(RobotDataConvTest, KinematicsHeaderWithoutOwnLibraryIsEmpty)
{
    CRobotDataConv conv;
    // With 0 as the first argument, nothing of the header is kept, even though a name and an id
    // are given.
    conv.WriteKinematicsHeader(0, "Other.dll", 7);
    EXPECT_EQ(0, blocks.Kinetic().ownKinematics);
    EXPECT_EQ(0, blocks.Kinetic().modelKinId);
    EXPECT_EQ('\0', blocks.Kinetic().kinematicsLibrary[0]);
    conv.WriteKinematicsHeader(2, "Own.dll", 7);
    EXPECT_EQ(2, blocks.Kinetic().ownKinematics);
    EXPECT_EQ(7, blocks.Kinetic().modelKinId);
    EXPECT_STREQ("Own.dll", blocks.Kinetic().kinematicsLibrary);
}

// The joint records' sideways offsets are the steps the scene draws between
// parts, across group borders and past a part without a mesh (which the
// scene places at x, y 0): the kinematics adds them link after link.
TEST_F(RobotDataConvTest, JointOffsetsAreTheSidewaysStepsTheSceneDraws)
{
    // The scene builds its part lists through GL, so it needs a current context.
    gltest::GLTestWindow window(64, 64);
    ASSERT_TRUE(window.Ok());
    UseTestSettings(wbtest::ProgramFolder() + "data\\");
    struct Part {
        int chain, row;
        float x, y;
        bool mesh;
    };
    const Part parts[] = {
        {CHAIN_BASE, 0, 10, 0, true},   {CHAIN_BASE, 1, 30, 5, true},
        {CHAIN_ARM, 0, 30, 5, true},    {CHAIN_ARM, 1, 325, -40, true},
        {CHAIN_ARM, 2, 500, 0, false},  {CHAIN_ARM, 3, 600, 20, true},
        {CHAIN_HAND, 0, 650, 20, true}, {CHAIN_HAND, 1, 650, 60, true},
    };
    CRobotDataConv conv;
    int counts[3] = {};
    for (const Part& p : parts) {
        // Every part sits at z 40 with length 40, so each relative offsetZ stays 40.
        const float assembly[16] = {p.x, p.y, 40, 0, 0, 0, 3, 40};
        conv.ConvertPart(p.chain, p.row, p.mesh ? 1 : 0, vertices, normals, assembly, 3, limits, 0);
        // Turns each chain constant into a slot of counts for the SetPartCount calls below.
        ++counts[p.chain / 10 - 1];
    }
    conv.SetPartCount(PARTCOUNT_BASE, counts[0]);
    conv.SetPartCount(PARTCOUNT_ARM, counts[1]);
    conv.SetPartCount(PARTCOUNT_HAND, counts[2]);
    conv.SetPartCount(PARTCOUNT_TOTAL, 8);
    // Must follow the SetPartCount calls. Absolute x, y become steps from the part before, and a
    // part without a mesh counts as x, y 0: arm row 3 at x 600 follows the meshless row at 500, so
    // its step is 600 - 0 = 600.
    conv.MakeJointOffsetsRelative();
    CRobotScene scene;
    scene.RebuildRobot(REBUILD_FROM_ASSEMBLY);
    scene.SetPartCount(8);
    for (int part = 0; part < 8; ++part) {
        const Part& p = parts[part];
        SCOPED_TRACE(testing::Message() << "part " << part);
        const JointParam& j = KinChainOf(blocks.Kinetic(), p.chain)->joints[p.row];
        if (!p.mesh) {
            EXPECT_EQ(0.0f, j.offsetX);
            continue;
        }
        // Indices 12 and 13 of a column-major 4x4 matrix are the x and y translation.
        EXPECT_EQ(scene.PartTranslation(part)[12], j.offsetX);
        EXPECT_EQ(scene.PartTranslation(part)[13], j.offsetY);
        EXPECT_EQ(40.0f, j.offsetZ);
    }
    EXPECT_EQ(10.0f, KinChainOf(blocks.Kinetic(), CHAIN_BASE)->joints[0].offsetX);
    EXPECT_EQ(600.0f, KinChainOf(blocks.Kinetic(), CHAIN_ARM)->joints[3].offsetX);
    // Frees the scene's lists while the GL window still exists.
    scene.DeletePartLists();
}

}  // namespace
