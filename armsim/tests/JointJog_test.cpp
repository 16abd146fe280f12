// Joint jog: limits, the kinematics calls, the message ring, the limit box,
// the reports to the frame and sending every joint home.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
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
#include "TestSupport.h"

using namespace robottest;

namespace {

class ReportLog : public CRobotScene::Reporter {
public:
    void ReportJointValue(int code, float value) override { reports.push_back({code, value}); }
    std::vector<std::pair<int, float>> reports;
};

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
        SetRobotLoaderHooks(RobotLoaderHooks());   // the host dies with the fixture
    }
    // A demo robot loaded the way the frame loads it, with KinSolver as its
    // kinematics and this scene drawing it.
    void LoadDemoRobot(int source)
    {
        CRobotDataConv().FreePartTables();
        RobotLoaderHooks hooks;
        hooks.scene = &host;
        SetRobotLoaderHooks(hooks);
        std::snprintf(g_settingsPaths.settingsFile, sizeof(g_settingsPaths.settingsFile), "%s",
                      wbtest::ProgramFolder().c_str());
        // KV31507 is the model of a program folder that lists no model.
        g_dataSourceSettings.useDataExtFiles = source == MODEL_SOURCE_DESCRIPTION ? 1 : 0;
        RefreshModelList();
        ASSERT_EQ(ROBOTLOAD_OK, LoadRobot(source, 0, 0));
    }
    void UnloadDemoRobot()
    {
        UnloadRobot(0);
        SetRobotLoaderHooks(RobotLoaderHooks());
    }
    JointParam& Arm(int j) { return blocks.Kinetic().armChain.joints[j]; }
    JointParam& Hand(int j) { return blocks.Kinetic().handChain.joints[j]; }

    gltest::GLTestWindow window{64, 64};
    SharedBlocks blocks;
    KinRecorder recorder;
    CRobotScene scene;
    SceneHost host{scene};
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

// The frame the scene draws part `part` in: every earlier part's
// translation and rotation, then its own (the matrices accumulate).
void DrawnPartFrame(const CRobotScene& scene, int part, float out[16])
{
    SetIdentity(out);
    for (int i = 0; i <= part; ++i) {
        MultiplyMatrix(out, scene.PartTranslation(i), out);
        MultiplyMatrix(out, scene.PartRotation(i), out);
    }
}

KinPoint FramePoint(const float m[16], float x, float y, float z)
{
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
            m[2] * x + m[6] * y + m[10] * z + m[14]};
}

void ExpectNear(const KinPoint& expected, const KinPoint& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 0.05f) << what;
    EXPECT_NEAR(expected.y, actual.y, 0.05f) << what;
    EXPECT_NEAR(expected.z, actual.z, 0.05f) << what;
}

// Every link of the block, base, arm and hand, lies on the core line the
// scene draws for its part: from the part's origin along its own z by the
// link's length. The last hand link's end is the tool point the panels show.
void ExpectLinksOnTheDrawnParts(const CRobotScene& scene, const KineticBlock& b)
{
    int part = 0;
    for (const KinChain* chain : {&b.baseChain, &b.armChain, &b.handChain}) {
        for (int link = 0; link < chain->linkCount; ++link, ++part) {
            SCOPED_TRACE(testing::Message() << "part " << part);
            float frame[16];
            DrawnPartFrame(scene, part, frame);
            ExpectNear(FramePoint(frame, 0, 0, 0), chain->links[link].start, "start");
            ExpectNear(FramePoint(frame, 0, 0, chain->joints[link].length),
                       chain->links[link].end, "end");
        }
    }
}

}  // namespace

// The demo robots through KinSolver, jogged on every joint: after each
// step the parts on screen and the link geometry of the Kinetic block agree
// on where every link starts and ends. KV31507 stands upright on its
// joints; the SCARA's links reach sideways, so its joint records carry
// sideways offsets in a row.
TEST_F(JointJogTest, TheDisplayAndTheKinematicsFollowTheSameJoints)
{
    struct Step {
        int code, joint;
        float value;
    };
    struct RobotCase {
        const char* name;
        int source;
        int armLinks;
        std::vector<Step> steps;
    };
    const RobotCase robots[] = {
        {"KV31507", MODEL_SOURCE_LIBRARY, 6,
         {{JOG_ARM, 1, 90.0f}, {JOG_ARM, 2, -45.0f}, {JOG_ARM, 0, 30.0f}, {JOG_ARM, 4, 60.0f},
          {JOG_ARM, 1, -100.0f}, {JOG_ARM, 3, 45.0f}, {JOG_ARM, 5, 120.0f}, {JOG_HAND, 0, 25.0f}}},
        {"SCARA", MODEL_SOURCE_DESCRIPTION, 3,
         {{JOG_ARM, 0, 40.0f}, {JOG_ARM, 1, -70.0f}, {JOG_ARM, 2, -100.0f}, {JOG_HAND, 0, 90.0f},
          {JOG_ARM, 0, -120.0f}, {JOG_ARM, 1, 160.0f}}},
    };
    for (const RobotCase& robot : robots) {
        SCOPED_TRACE(robot.name);
        ASSERT_NO_FATAL_FAILURE(LoadDemoRobot(robot.source));
        const KineticBlock& b = blocks.Kinetic();
        ASSERT_EQ(robot.armLinks, b.armChain.linkCount);
        ASSERT_EQ(1, b.handChain.linkCount);
        ExpectLinksOnTheDrawnParts(scene, b);
        for (const Step& s : robot.steps) {
            SCOPED_TRACE(testing::Message() << (s.code == JOG_ARM ? "arm " : "hand ") << s.joint
                                            << " by " << s.value);
            const JointParam& joint =
                KinChainOf(blocks.Kinetic(), s.code == JOG_ARM ? CHAIN_ARM : CHAIN_HAND)->joints[s.joint];
            const float before = joint.currentValue;
            jog.JogJoint(s.code, s.joint, s.value);
            ASSERT_EQ(before + s.value, joint.currentValue) << "the step was refused";
            ExpectLinksOnTheDrawnParts(scene, b);
        }
        UnloadDemoRobot();
    }
}

// The SCARA's tool hangs below the quill: in the home pose its tool point
// is the lowest point of the tool's mesh, on the tool's axis, and its
// links reach out level instead of standing up.
TEST_F(JointJogTest, TheScaraToolPointIsTheTipOfItsTool)
{
    ASSERT_NO_FATAL_FAILURE(LoadDemoRobot(MODEL_SOURCE_DESCRIPTION));
    const PartGroup& hand = g_robotPartTables.hand;
    ASSERT_GT(hand.facetCount[0], 0);
    float lowest = hand.vertexZ[0][0];
    for (int v = 0; v < 3 * hand.facetCount[0]; ++v)
        lowest = std::min(lowest, hand.vertexZ[0][v]);
    float frame[16];
    DrawnPartFrame(scene, 4, frame);   // base, three arm parts, then the tool
    const KinPoint tip = FramePoint(frame, 0, 0, lowest);
    ExpectNear(tip, {GetEndEffectorCoordinate(0), GetEndEffectorCoordinate(1),
                     GetEndEffectorCoordinate(2)}, "tool point");
    EXPECT_NEAR(600.0f, tip.x, 0.05f);
    EXPECT_LT(tip.z, 450.0f) << "below the top of the column";
    // The joints sit where the SCARA is built: on the column (450 high),
    // at the elbow 325 out and 85 up, and at the quill 275 further out.
    const KinChain& arm = blocks.Kinetic().armChain;
    const KinPoint joints[3] = {{0, 0, 450}, {325, 0, 535}, {600, 0, 535}};
    for (int i = 0; i < 3; ++i)
        ExpectNear(joints[i], arm.links[i].start, "arm link start");
    UnloadDemoRobot();
}

// The limit box is owned by the top-level window of the view and is never
// opened inside itself: a refused jog that its loop dispatches is dropped.
TEST_F(JointJogTest, TheLimitBoxHasAnOwnerAndNeverOpensInsideItself)
{
    jog.SetBoxOwner(window.hwnd());
    Arm(0).lowerLimit = -90;
    Arm(0).upperLimit = 90;
    Arm(0).currentValue = 90;
    wbtest::MessageBoxAnswers boxes;
    int depth = 0, deepest = 0;
    boxes.WhileShown([&](const wbtest::MessageBoxCall&) {
        deepest = std::max(deepest, ++depth);
        EXPECT_TRUE(jog.LimitBoxOpen());
        // What the box's loop would dispatch: more refused steps, a good one.
        for (int i = 0; i < 3; ++i)
            jog.JogJoint(JOG_ARM, 0, 1.0f);
        jog.OnTaskSteps({{TASK_JOG_ARM_FIRST, -10.0f}});
        --depth;
        return 0;
    });
    jog.JogJoint(JOG_ARM, 0, 1.0f);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(1, deepest);
    EXPECT_EQ(window.hwnd(), boxes.Calls()[0].owner);
    EXPECT_EQ(90.0f, Arm(0).currentValue) << "jogs during the box dropped";
    EXPECT_FALSE(jog.LimitBoxOpen());
    jog.JogJoint(JOG_ARM, 0, -10.0f);
    EXPECT_EQ(80.0f, Arm(0).currentValue) << "jogs after it go on";
}

// The view (and its jog object) destroyed while the limit box waits, as
// Yes to the exit question inside the box does: the jog returns without
// touching the object again.
TEST_F(JointJogTest, AJogWaitingInTheBoxLeavesTheObjectAloneOnceItIsGone)
{
    Hand(0).currentValue = 50;   // limits 30..50
    int gone = 0;
    CJointJog* doomed = new CJointJog(scene, [&gone] { ++gone; });
    wbtest::MessageBoxAnswers boxes;
    boxes.WhileShown([&](const wbtest::MessageBoxCall&) {
        delete doomed;
        return 0;
    });
    doomed->JogJoint(JOG_HAND, 0, 1.0f);
    EXPECT_EQ(1u, boxes.Count());
    EXPECT_EQ(0, gone) << "no redraw through the destroyed object";
    EXPECT_EQ(50.0f, Hand(0).currentValue);
}

// A step whose result is no finite number is refused: a joint without
// limits stepped by FLT_MAX twice kept inf, and the tool vanished.
TEST_F(JointJogTest, AStepWhoseResultIsNotFiniteIsRefused)
{
    wbtest::MessageBoxAnswers boxes;
    Arm(1).currentValue = 0;   // -360/360: no limit
    jog.JogJoint(JOG_ARM, 1, FLT_MAX);
    EXPECT_EQ(FLT_MAX, Arm(1).currentValue);
    jog.JogJoint(JOG_ARM, 1, FLT_MAX);
    EXPECT_EQ(FLT_MAX, Arm(1).currentValue);
    jog.JogJoint(JOG_ARM, 1, -INFINITY);
    EXPECT_EQ(FLT_MAX, Arm(1).currentValue);
    jog.OnTaskSteps({{TASK_JOG_ARM_FIRST + 1, FLT_MAX}, {TASK_JOG_ARM_FIRST + 1, -FLT_MAX}});
    EXPECT_EQ(0.0f, Arm(1).currentValue) << "the overflowing step alone refused";
    for (const auto& r : log.reports)
        EXPECT_TRUE(std::isfinite(r.second));
}

// A backlog of reports: one move per joint, to where the steps lead one by
// one, and at most one limit box.
TEST_F(JointJogTest, ABacklogMovesEachJointOnceWithAtMostOneLimitBox)
{
    wbtest::MessageBoxAnswers boxes;
    Arm(0).currentValue = 0;   // -90..90
    Hand(0).currentValue = 40;  // 30..50
    std::vector<TaskStep> steps;
    for (int i = 0; i < 200; ++i) {
        steps.push_back({TASK_JOG_ARM_FIRST, 0.5f});      // 180 fit, 20 refused
        steps.push_back({TASK_JOG_HAND_FIRST, -0.25f});   // 40 fit, 160 refused
    }
    steps.push_back({TASK_JOG_ARM_FIRST, -1.0f});          // still counts after the refusals
    recorder.Clear();
    log.reports.clear();
    redraws = 0;
    jog.OnTaskSteps(steps);
    EXPECT_FLOAT_EQ(89.0f, Arm(0).currentValue);
    EXPECT_FLOAT_EQ(30.0f, Hand(0).currentValue);
    EXPECT_EQ(2u, recorder.Calls(KINREC_REALTIME_POSITION).size()) << "one move per joint";
    EXPECT_EQ(2u, log.reports.size());
    EXPECT_EQ(1u, boxes.Count()) << "one box for the whole backlog";
    EXPECT_EQ("hand p=0,a=6,pos = limit", NewestRingLine(1)) << "each joint's refusal in the ring";
    EXPECT_EQ(1, redraws);

    // Home splits the list: the steps before it, home, the steps after it.
    jog.OnTaskSteps({{TASK_JOG_ARM_FIRST, -9.0f},
                     {TASK_INITIAL_POSE, kTaskHomeValue},
                     {TASK_JOG_ARM_FIRST, 4.0f}});
    EXPECT_FLOAT_EQ(Arm(0).homeValue + 4.0f, Arm(0).currentValue);
}
