// Joint jog: limits, the kinematics calls, the message ring, the limit box,
// the reports to the frame and sending every joint home.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "GLTestWindow.h"
#include "ModelList.h"
#include "PartMatrix.h"
#include "SettingsRecords.h"
#include "JointJog.h"
#include "RobotDataConv.h"
#include "RobotLoader.h"
#include "RobotScene.h"
#include "RobotTestSupport.h"
#include "TextBuffer.h"
#include "TestSupport.h"

using namespace robottest;

namespace {

class ReportLog : public CRobotScene::Reporter {
public:
    void ReportJointValue(int code, float value) override { reports.push_back({code, value}); }
    std::vector<std::pair<int, float>> reports;
};

std::string NewestRingLine(int age = 0)
{
    CTextBuffer ring;
    char line[kTextMsgLineBuffer] = {};
    ring.GetLine(ring.GetLastIndex() - age, line);
    return line;
}

class JointJogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.Ok());
        ASSERT_TRUE(blocks.Ok());
        ASSERT_TRUE(recorder.Ok());
        UseTestSettings(wbtest::ProgramFolder() + "data\\");
        window.Begin2D();
        KinRecorder::UseFor(blocks.Kinetic());
        BuildTestRobot();
        scene.RebuildRobot(REBUILD_FROM_ASSEMBLY);
        scene.SetPartCount(4);
        scene.SetReporter(&log);
        recorder.Clear();
    }
    void TearDown() override
    {
        scene.DeletePartLists();
        CRobotDataConv().FreePartTables();
    }
    JointParam& Arm(int j) { return blocks.Kinetic().armChain.joints[j]; }
    JointParam& Hand(int j) { return blocks.Kinetic().handChain.joints[j]; }

    gltest::GLTestWindow window{64, 64};
    SharedBlocks blocks;
    KinRecorder recorder;
    CRobotScene scene;
    ReportLog log;
    int redraws = 0;
    CJointJog jog{scene, [this] { ++redraws; }};
};

struct LimitCase {
    float lower, upper, current, step;
    bool accepted;
};

TEST_F(JointJogTest, StepsStayWithinTheJointLimits)
{
    const LimitCase cases[] = {
        {-90, 90, 85, 5, true},          // 90 is allowed
        {-90, 90, 90, 0.01f, false},
        {-90, 90, -85, -5.5f, false},
        {-360, 360, 350, 30, true},      // no limit: beyond 360 too
        {-360, 360, -350, -400, true},
        {-360, 359, 350, 30, false},     // only the exact pair means no limit
        {0, 0, 0, 0, true},              // a zero pair admits 0 alone
        {0, 0, 0, 1, false},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lower << ".." << c.upper << " at " << c.current
                                        << " step " << c.step);
        wbtest::MessageBoxAnswers boxes;
        Arm(0).lowerLimit = c.lower;
        Arm(0).upperLimit = c.upper;
        Arm(0).currentValue = c.current;
        jog.JogJoint(JOG_ARM, 0, c.step);
        EXPECT_EQ(c.accepted ? c.current + c.step : c.current, Arm(0).currentValue);
        EXPECT_EQ(c.accepted ? 0u : 1u, boxes.Count());
        if (!c.accepted) {
            EXPECT_EQ(kJogLimitText, boxes.LastText());
            EXPECT_EQ("arm p=0,a=3,pos = limit", NewestRingLine());
        }
    }
}

TEST_F(JointJogTest, AcceptedStepsMoveTheKinematicsReportAndLog)
{
    struct StepCase {
        int code, joint;
        float step;
        int chain, axis, part;
        float delta;   // what the kinematics receives
        const char* line;
    };
    const StepCase cases[] = {
        {JOG_ARM, 0, 10, CHAIN_ARM, 3, 1, -10, "arm p=0,a=3,pos = 10.00"},
        {JOG_ARM, 1, -25.5f, CHAIN_ARM, 2, 2, 25.5f, "arm p=1,a=2,pos = -25.50"},
        {JOG_HAND, 0, 10, CHAIN_HAND, 6, 3, 10, "hand p=0,a=6,pos = 50.00"},
        {JOG_HAND, 0, -4, CHAIN_HAND, 6, 3, -4, "hand p=0,a=6,pos = 46.00"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.line);
        recorder.Clear();
        log.reports.clear();
        const int before = redraws;
        jog.JogJoint(c.code, c.joint, c.step);
        const auto moves = recorder.Calls(KINREC_REALTIME_POSITION);
        ASSERT_EQ(1u, moves.size());
        EXPECT_EQ(c.chain, moves[0].chain);
        EXPECT_EQ(c.joint, moves[0].joint);
        EXPECT_FLOAT_EQ(c.delta, moves[0].values[0]);
        ASSERT_EQ(1u, log.reports.size());
        EXPECT_EQ(VN_JOINT_VALUE + c.part, log.reports[0].first);
        EXPECT_EQ(c.line, NewestRingLine());
        EXPECT_EQ(before + 1, redraws);
    }
    // The display follows: the hand part slid 6 along z from its home entry.
    EXPECT_FLOAT_EQ(46.0f, scene.PartTranslation(3)[14]);
    EXPECT_EQ(201, jog.LastJog());
}

TEST_F(JointJogTest, ARefusedHandStepWritesTheLimitsToo)
{
    wbtest::MessageBoxAnswers boxes;
    jog.JogJoint(JOG_HAND, 0, 10.5f);
    EXPECT_EQ("hand ld=30.00,lu=50.00,pos = 50.50", NewestRingLine());
    EXPECT_EQ("hand p=0,a=6,pos = limit", NewestRingLine(1));
    EXPECT_EQ(1u, boxes.Count());
    EXPECT_TRUE(recorder.Calls(KINREC_REALTIME_POSITION).empty());
    EXPECT_TRUE(log.reports.empty());
    EXPECT_EQ(40.0f, Hand(0).currentValue);
}

TEST_F(JointJogTest, TaskCodesMapToJogsAndOthersMoveNothing)
{
    struct TaskCase {
        int code;
        float value;
        int moves;
    };
    // 175 and 191 name joints this robot does not have: refused, no move.
    const TaskCase cases[] = {{161, 1, 1}, {162, 1, 1},  {175, 1, 0},   {176, 1, 0}, {177, 1, 1},
                              {191, 1, 0}, {192, 1, 0},  {15, 99.98f, 0}, {15, 99.99f, 3},
                              {160, 1, 0}};
    for (const TaskCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.value);
        recorder.Clear();
        jog.OnTaskNotify(c.code, c.value);
        EXPECT_EQ(size_t(c.moves), recorder.Calls(KINREC_REALTIME_POSITION).size());
    }
    // The step is the low 32 bits of lParam, whatever the high half holds.
    const float step = -12.5f;
    uint32_t bits = 0;
    std::memcpy(&bits, &step, sizeof(bits));
    EXPECT_EQ(step, CJointJog::StepOfTaskNotify(static_cast<intptr_t>(0xFFFFFFFF00000000ull | bits)));
    EXPECT_EQ(step, CJointJog::StepOfTaskNotify(static_cast<intptr_t>(bits)));
    // Joints past the chain's 32 records, and steps that are no number,
    // move nothing and never index past the tables.
    recorder.Clear();
    jog.JogJoint(JOG_ARM, 40, 0.0f);
    jog.JogJoint(JOG_ARM, -1, 0.0f);
    jog.JogJoint(JOG_ARM, 0, std::nanf(""));
    EXPECT_TRUE(recorder.Calls(KINREC_REALTIME_POSITION).empty());
    EXPECT_EQ(0.0f, Arm(0).currentValue);
}

TEST_F(JointJogTest, HomeSendsEveryJointBackAndResetsTheGeometry)
{
    jog.JogJoint(JOG_ARM, 0, 30);
    jog.JogJoint(JOG_HAND, 0, 5);
    recorder.Clear();
    jog.JogJoint(JOG_INITIAL_POSE, kJogHomeJoint, 1.1f);   // wrong value: nothing
    EXPECT_TRUE(recorder.Calls(0).empty());
    jog.JogJoint(JOG_INITIAL_POSE, kJogHomeJoint, kJogHomeValue);
    const auto calls = recorder.Calls(0);
    ASSERT_EQ(4u, calls.size());
    EXPECT_FLOAT_EQ(30.0f, calls[0].values[0]);   // old minus new
    EXPECT_FLOAT_EQ(0.0f, calls[1].values[0]);
    EXPECT_FLOAT_EQ(-5.0f, calls[2].values[0]);   // new minus old
    EXPECT_EQ(KINREC_RESET_KALINE, calls[3].exportCalled);
    EXPECT_EQ("initpos p=0,a=6,pos = 40.00", NewestRingLine());
    EXPECT_EQ(0.0f, Arm(0).currentValue);
    EXPECT_EQ(40.0f, Hand(0).currentValue);
}

// With KinSolver: after any jogs, home gives back the block of the loaded
// robot bit for bit (joint values, matrices and link geometry).
TEST_F(JointJogTest, HomeRestoresTheLoadedBlockBitForBit)
{
    KineticBlock& block = blocks.Kinetic();
    block.ownKinematics = 0;
    std::memset(block.kinematicsLibrary, 0, sizeof(block.kinematicsLibrary));
    BuildTestRobot();
    scene.RebuildRobot(REBUILD_FROM_ASSEMBLY);
    const KineticBlock loaded = block;
    jog.JogJoint(JOG_ARM, 0, 33.3f);
    jog.JogJoint(JOG_ARM, 1, -12.7f);
    jog.JogJoint(JOG_HAND, 0, 7.1f);
    jog.JogJoint(JOG_ARM, 0, -80.0f);
    ASSERT_NE(0, std::memcmp(&loaded, &block, sizeof(block)));
    jog.OnTaskNotify(TASK_INITIAL_POSE, kTaskHomeValue);
    EXPECT_EQ(0, std::memcmp(&loaded, &block, sizeof(block)));
    for (int part = 0; part < 4; ++part) {
        float r[16];
        std::memcpy(r, scene.PartRotation(part), sizeof(r));
        scene.RebuildRobot(REBUILD_FROM_ASSEMBLY);
        EXPECT_EQ(0, std::memcmp(r, scene.PartRotation(part), sizeof(r))) << part;
    }
}

}  // namespace

namespace {

// World position of part `part`'s joint: every earlier part's translation
// and rotation, then its own translation.
void JointOrigin(const CRobotScene& scene, int part, float out[3])
{
    float m[16];
    SetIdentity(m);
    for (int i = 0; i < part; ++i) {
        MultiplyMatrix(m, scene.PartTranslation(i), m);
        MultiplyMatrix(m, scene.PartRotation(i), m);
    }
    MultiplyMatrix(m, scene.PartTranslation(part), m);
    out[0] = m[12];
    out[1] = m[13];
    out[2] = m[14];
}

}  // namespace

// KV31507 through KinSolver: after each jog the parts on screen and the
// link geometry of the Kinetic block agree on where every joint is.
TEST_F(JointJogTest, TheDisplayAndTheKinematicsFollowTheSameJoints)
{
    CRobotDataConv().FreePartTables();
    SceneHost host(scene);
    RobotLoaderHooks hooks;
    hooks.scene = &host;
    SetRobotLoaderHooks(hooks);
    std::snprintf(g_settingsPaths.settingsFile, sizeof(g_settingsPaths.settingsFile), "%s",
                  wbtest::ProgramFolder().c_str());
    RefreshModelList();
    ASSERT_EQ(ROBOTLOAD_OK, LoadRobot(MODEL_SOURCE_LIBRARY, 0, 0));
    const KineticBlock& b = blocks.Kinetic();
    ASSERT_EQ(6, b.armChain.linkCount);
    struct Step {
        int joint;
        float value;
    };
    const Step steps[] = {{1, 90.0f}, {2, -45.0f}, {0, 30.0f}, {4, 60.0f}, {1, -100.0f}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "joint " << s.joint << " by " << s.value);
        jog.JogJoint(JOG_ARM, s.joint, s.value);
        for (int link = 0; link < 5; ++link) {
            float origin[3];
            JointOrigin(scene, 1 + link + 1, origin);   // the next joint: base part, then arm
            const KinPoint& end = b.armChain.links[link].end;
            EXPECT_NEAR(end.x, origin[0], 0.05f) << "link " << link;
            EXPECT_NEAR(end.y, origin[1], 0.05f) << "link " << link;
            EXPECT_NEAR(end.z, origin[2], 0.05f) << "link " << link;
        }
    }
    UnloadRobot(0);
    SetRobotLoaderHooks(RobotLoaderHooks());
}
