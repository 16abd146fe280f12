// Forward kinematics on small robots whose coordinates can be worked out by
// hand: home pose, joint moves, round trips, the return to the home pose and
// indices that must never reach outside the block.
#include "KineticAlgorithm.h"
#include "KinLocalSink.h"
#include "KinTestRobot.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<KineticBlock> Loaded(const std::vector<KinPartSpec>& parts)
{
    std::unique_ptr<KineticBlock> block(new KineticBlock());
    CKinLocalSink sink(*block);
    LoadKinTestRobot(*block, parts, sink);
    return block;
}

const LinkGeometry& Link(const KineticBlock& block, int chain, int link)
{
    return KinChainOf(const_cast<KineticBlock&>(block), chain)->links[link];
}

// Every current start, end and axis point of the arm and hand.
std::vector<KinPoint> MovingPoints(const KineticBlock& block)
{
    std::vector<KinPoint> points;
    for (const KinChain* chain : {&block.armChain, &block.handChain})
        for (int i = 0; i < chain->linkCount; ++i) {
            points.push_back(chain->links[i].start);
            points.push_back(chain->links[i].end);
            points.push_back(chain->links[i].axisPoint);
        }
    return points;
}

const float kTol = 1e-3f;

struct PointCase {
    const char* robot;
    int chain, link;
    KinPoint start, end, axisPoint;
};

}  // namespace

TEST(KinForward, HomePoseStacksLinksWithTheirOffsets)
{
    const PointCase cases[] = {
        {"planar", CHAIN_ARM, 0, {0, 0, 100}, {0, 0, 150}, {0, 0, 105}},
        {"planar", CHAIN_ARM, 1, {0, 0, 150}, {0, 0, 350}, {0, 5, 150}},
        {"planar", CHAIN_ARM, 2, {0, 0, 350}, {0, 0, 500}, {0, 5, 350}},
        {"planar", CHAIN_ARM, 3, {0, 0, 500}, {0, 0, 530}, {0, 0, 505}},  // slide along z
        {"planar", CHAIN_HAND, 0, {0, 0, 530}, {0, 0, 550}, {0, 0, 0}},   // fixed: no axis
        {"offsets", CHAIN_ARM, 1, {40, 0, 150}, {40, 0, 350}, {40, 5, 150}},
        {"offsets", CHAIN_ARM, 2, {40, -25, 350}, {40, -25, 500}, {40, -20, 350}},
        // A slide or fixed link ends straight above its own start, wherever
        // the offsets before it put that start.
        {"offsets", CHAIN_ARM, 3, {40, -25, 500}, {40, -25, 530}, {40, -25, 505}},
        {"offsets", CHAIN_HAND, 0, {55, -25, 530}, {55, -25, 550}, {0, 0, 0}},
    };
    auto planar = Loaded(KinRobotPlanar());
    auto offsets = Loaded(KinRobotWithOffsets());
    for (const PointCase& c : cases) {
        const KineticBlock& block = std::strcmp(c.robot, "planar") == 0 ? *planar : *offsets;
        const LinkGeometry& g = Link(block, c.chain, c.link);
        SCOPED_TRACE(std::string(c.robot) + " chain " + std::to_string(c.chain) + " link " +
                     std::to_string(c.link));
        EXPECT_TRUE(KinNear(g.start, c.start, kTol));
        EXPECT_TRUE(KinNear(g.end, c.end, kTol));
        EXPECT_TRUE(KinNear(g.axisPoint, c.axisPoint, kTol));
        EXPECT_EQ(0, std::memcmp(&g.start, &g.savedStart, sizeof(KinPoint)));
        EXPECT_EQ(0, std::memcmp(&g.end, &g.savedEnd, sizeof(KinPoint)));
        EXPECT_EQ(0, std::memcmp(&g.axisPoint, &g.savedAxisPoint, sizeof(KinPoint)));
    }
}

TEST(KinForward, JogSequenceMovesEveryLaterLink)
{
    struct Step {
        int chain, joint;
        float delta;
        std::vector<PointCase> expect;
    };
    const Step steps[] = {
        // Arm joint 1 turns right-handed about +y through (0, 0, 150): up becomes +x.
        {CHAIN_ARM, 1, 90, {
            {"rotary", CHAIN_ARM, 1, {0, 0, 150}, {200, 0, 150}, {0, 5, 150}},
            {"rotary", CHAIN_ARM, 2, {200, 0, 150}, {350, 0, 150}, {200, 5, 150}},
            {"slide", CHAIN_ARM, 3, {350, 0, 150}, {380, 0, 150}, {355, 0, 150}},
            {"fixed", CHAIN_HAND, 0, {380, 0, 150}, {400, 0, 150}, {}}}},
        // The column turns about +z: +x becomes +y, the hand follows.
        {CHAIN_ARM, 0, 90, {
            {"rotary", CHAIN_ARM, 1, {0, 0, 150}, {0, 200, 150}, {-5, 0, 150}},
            {"slide", CHAIN_ARM, 3, {0, 350, 150}, {0, 380, 150}, {0, 355, 150}},
            {"fixed", CHAIN_HAND, 0, {0, 380, 150}, {0, 400, 150}, {}}}},
        // The slide, laid along +y by the turns before it, pushes itself and
        // the hand out by 10 along its own axis, once.
        {CHAIN_ARM, 3, 10, {
            {"rotary", CHAIN_ARM, 2, {0, 200, 150}, {0, 350, 150}, {-5, 200, 150}},
            {"slide", CHAIN_ARM, 3, {0, 360, 150}, {0, 390, 150}, {0, 365, 150}},
            {"fixed", CHAIN_HAND, 0, {0, 390, 150}, {0, 410, 150}, {}}}},
        // A fixed hand link has no joint to move.
        {CHAIN_HAND, 0, 45, {
            {"fixed", CHAIN_HAND, 0, {0, 390, 150}, {0, 410, 150}, {}}}},
    };
    auto block = Loaded(KinRobotPlanar());
    for (const Step& s : steps) {
        CKineticAlgorithm(*block).MoveJoint(s.chain, s.joint, s.delta);
        for (const PointCase& c : s.expect) {
            const LinkGeometry& g = Link(*block, c.chain, c.link);
            SCOPED_TRACE("after joint " + std::to_string(s.joint) + ", chain " +
                         std::to_string(c.chain) + " link " + std::to_string(c.link));
            EXPECT_TRUE(KinNear(g.start, c.start, kTol))
                << g.start.x << " " << g.start.y << " " << g.start.z;
            EXPECT_TRUE(KinNear(g.end, c.end, kTol)) << g.end.x << " " << g.end.y << " " << g.end.z;
            if (c.robot[0] != 'f') {  // a joint's axis turns with the chain
                EXPECT_TRUE(KinNear(g.axisPoint, c.axisPoint, kTol));
            }
        }
    }
}

TEST(KinForward, MoveThereAndBackReturnsEveryPoint)
{
    struct Case {
        bool offsets;
        int chain, joint;
        float delta;
    };
    const Case cases[] = {
        {false, CHAIN_ARM, 0, 37}, {false, CHAIN_ARM, 1, -63}, {false, CHAIN_ARM, 2, 120},
        {false, CHAIN_ARM, 3, 12.5f}, {true, CHAIN_ARM, 0, 90}, {true, CHAIN_ARM, 1, 33},
        {true, CHAIN_ARM, 2, -171}, {true, CHAIN_ARM, 3, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.offsets ? "offsets, joint " : "planar, joint ") + std::to_string(c.joint));
        auto block = Loaded(c.offsets ? KinRobotWithOffsets() : KinRobotPlanar());
        CKineticAlgorithm(*block).MoveJoint(CHAIN_ARM, 1, 25);  // start from a bent pose
        const std::vector<KinPoint> before = MovingPoints(*block);
        CKineticAlgorithm(*block).MoveJoint(c.chain, c.joint, c.delta);
        const std::vector<KinPoint> moved = MovingPoints(*block);
        CKineticAlgorithm(*block).MoveJoint(c.chain, c.joint, -c.delta);
        const std::vector<KinPoint> after = MovingPoints(*block);
        bool anyMoved = false;
        for (size_t k = 0; k < before.size(); ++k) {
            anyMoved = anyMoved || !KinNear(before[k], moved[k], 1.0f);
            EXPECT_TRUE(KinNear(before[k], after[k], kTol)) << "point " << k;
        }
        EXPECT_TRUE(anyMoved);
    }
}

// An offset link keeps its home-pose gap to the link before it, turned with
// the joint, however many moves come; a move by 0 changes nothing.
TEST(KinForward, OffsetGapsSurviveRepeatedMoves)
{
    auto block = Loaded(KinRobotWithOffsets());
    auto home = MovingPoints(*block);
    for (int k = 0; k < 10; ++k)
        CKineticAlgorithm(*block).MoveJoint(CHAIN_ARM, 0, 0);
    auto still = MovingPoints(*block);
    for (size_t k = 0; k < home.size(); ++k)
        EXPECT_TRUE(KinNear(home[k], still[k], kTol)) << "point " << k;

    CKineticAlgorithm(*block).MoveJoint(CHAIN_ARM, 0, 90);
    EXPECT_TRUE(KinNear(Link(*block, CHAIN_ARM, 1).start, {0, 40, 150}, kTol));
    EXPECT_TRUE(KinNear(Link(*block, CHAIN_HAND, 0).start, {25, 55, 530}, kTol));
    for (int k = 0; k < 3; ++k)
        CKineticAlgorithm(*block).MoveJoint(CHAIN_ARM, 0, 90);  // a full turn
    auto round = MovingPoints(*block);
    for (size_t k = 0; k < home.size(); ++k)
        EXPECT_TRUE(KinNear(home[k], round[k], kTol)) << "point " << k;
}

TEST(KinForward, SlideMovesLaterStartsOnceAndKeepsThemOnTheirEnds)
{
    auto block = Loaded(KinRobotPlanar());
    CKineticAlgorithm(*block).MoveJoint(CHAIN_ARM, 3, 10);
    const LinkGeometry& slide = Link(*block, CHAIN_ARM, 3);
    const LinkGeometry& hand = Link(*block, CHAIN_HAND, 0);
    EXPECT_EQ(510.0f, slide.start.z);
    EXPECT_EQ(0, std::memcmp(&hand.start, &slide.end, sizeof(KinPoint)));
    EXPECT_EQ(560.0f, hand.end.z);
    // A turn keeps later starts exactly on the previous ends as well (the
    // slide's own start now stands 10 off its predecessor and keeps that).
    CKineticAlgorithm(*block).MoveJoint(CHAIN_ARM, 1, 33);
    EXPECT_EQ(0, std::memcmp(&Link(*block, CHAIN_ARM, 2).start, &Link(*block, CHAIN_ARM, 1).end,
                             sizeof(KinPoint)));
    EXPECT_EQ(0, std::memcmp(&hand.start, &slide.end, sizeof(KinPoint)));
    const LinkGeometry& fore = Link(*block, CHAIN_ARM, 2);
    const float gap = std::sqrt((slide.start.x - fore.end.x) * (slide.start.x - fore.end.x) +
                                (slide.start.z - fore.end.z) * (slide.start.z - fore.end.z));
    EXPECT_NEAR(10.0f, gap, kTol);
}

TEST(KinForward, HandJointMovesOnlyLaterHandLinks)
{
    std::vector<KinPartSpec> parts = KinRobotPlanar();
    parts.back().axisType = AXIS_ROTATE_X;
    parts.push_back({CHAIN_HAND, 40, AXIS_NONE});
    auto block = Loaded(parts);
    const std::vector<KinPoint> before = MovingPoints(*block);
    CKineticAlgorithm(*block).MoveJoint(CHAIN_HAND, 0, 90);  // about +x at z 530: up becomes -y
    const std::vector<KinPoint> after = MovingPoints(*block);
    for (size_t k = 0; k < 12; ++k)  // the four arm links
        EXPECT_EQ(0, std::memcmp(&before[k], &after[k], sizeof(KinPoint))) << "point " << k;
    EXPECT_TRUE(KinNear(Link(*block, CHAIN_HAND, 0).end, {0, -20, 530}, kTol));
    EXPECT_TRUE(KinNear(Link(*block, CHAIN_HAND, 1).start, {0, -20, 530}, kTol));
    EXPECT_TRUE(KinNear(Link(*block, CHAIN_HAND, 1).end, {0, -60, 530}, kTol));
}

TEST(KinForward, ResetRestoresTheHomePoseBitForBit)
{
    auto block = Loaded(KinRobotWithOffsets());
    std::unique_ptr<KineticBlock> home(new KineticBlock(*block));
    CKineticAlgorithm(*block).ResetLines();
    EXPECT_EQ(0, std::memcmp(block.get(), home.get(), sizeof(KineticBlock)));

    const float moves[][3] = {{CHAIN_ARM, 0, 33}, {CHAIN_ARM, 1, -71}, {CHAIN_ARM, 3, 9},
                              {CHAIN_ARM, 2, 14}, {CHAIN_HAND, 0, 5}, {CHAIN_ARM, 0, -12}};
    for (const auto& m : moves)
        CKineticAlgorithm(*block).MoveJoint(int(m[0]), int(m[1]), m[2]);
    ASSERT_NE(0, std::memcmp(block.get(), home.get(), sizeof(KineticBlock)));
    CKineticAlgorithm(*block).ResetLines();
    EXPECT_EQ(0, std::memcmp(block.get(), home.get(), sizeof(KineticBlock)));
}

// A leaning link's home pose is the lean at column angle 0 turned with the
// column (the scene turns the part the same way): continuous as the column
// angle passes 0, and on the side its own angle says, in arm and hand alike.
TEST(KinForward, LeaningLinksFollowTheColumnAngleWithTheirSign)
{
    struct Case {
        int chain, axisType;
        float lean;
    };
    const Case cases[] = {
        {CHAIN_ARM, AXIS_ROTATE_X, 30}, {CHAIN_ARM, AXIS_ROTATE_X, -30},
        {CHAIN_ARM, AXIS_ROTATE_Y, 30}, {CHAIN_ARM, AXIS_ROTATE_Y, -30},
        {CHAIN_HAND, AXIS_ROTATE_X, -30}, {CHAIN_HAND, AXIS_ROTATE_Y, 30},
        {CHAIN_HAND, AXIS_ROTATE_Y, -30},
    };
    auto leanVector = [](const Case& c, float columnAngle) {
        std::vector<KinPartSpec> parts = {{CHAIN_BASE, 100, AXIS_NONE},
                                          {CHAIN_ARM, 50, AXIS_ROTATE_Z, 0, 0, columnAngle}};
        KinPartSpec leaning{c.chain, 100, c.axisType};
        (c.axisType == AXIS_ROTATE_X ? leaning.angleX : leaning.angleY) = c.lean;
        parts.push_back(leaning);
        auto block = Loaded(parts);
        const LinkGeometry& g = Link(*block, c.chain, c.chain == CHAIN_ARM ? 1 : 0);
        return KinPoint{g.end.x - g.start.x, g.end.y - g.start.y, g.end.z - g.start.z};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("chain " + std::to_string(c.chain) + " type " + std::to_string(c.axisType) +
                     " lean " + std::to_string(c.lean));
        // Upright column: a turn about x leans towards +y by L sin ax, about y
        // towards -x by L sin ay, as the display's part matrices do.
        const KinPoint upright = leanVector(c, 0);
        const float side = 100 * float(std::sin(c.lean * 3.141592653589793 / 180));
        const KinPoint expected = c.axisType == AXIS_ROTATE_X ? KinPoint{0, side, upright.z}
                                                              : KinPoint{-side, 0, upright.z};
        EXPECT_TRUE(KinNear(upright, expected, kTol));
        EXPECT_NEAR(86.603f, upright.z, kTol);
        EXPECT_TRUE(KinNear(leanVector(c, 0.01f), upright, 0.05f));
        // The display turns a part by -az about z: (x, y) -> (y, -x) at 90.
        const KinPoint quarter = leanVector(c, 90);
        EXPECT_TRUE(KinNear(quarter, {upright.y, -upright.x, upright.z}, kTol))
            << quarter.x << " " << quarter.y << " " << quarter.z;
    }
}

TEST(KinForward, ToolLengthExtendsOnlyTheLastHandLinkPose)
{
    std::vector<KinPartSpec> parts = KinRobotPlanar();
    parts.push_back({CHAIN_HAND, 40, AXIS_NONE});
    std::unique_ptr<KineticBlock> block(new KineticBlock());
    CKinLocalSink sink(*block);
    LoadKinTestRobot(*block, parts, sink);
    block->toolLength = 7;
    CKineticAlgorithm(*block).InitPosition();
    EXPECT_EQ(550.0f, Link(*block, CHAIN_HAND, 0).end.z);
    EXPECT_EQ(597.0f, Link(*block, CHAIN_HAND, 1).end.z);
    EXPECT_EQ(40.0f, block->handChain.joints[1].length);
}

// The tool carries the last hand link on along its own direction, whatever
// the link's joint: a turning flange stays upright, a leaning link is
// lengthened along its lean, and a link of no length gets its tool upright.
TEST(KinForward, ToolLengthFollowsTheLastHandLink)
{
    struct Case {
        const char* name;
        KinPartSpec last;
        KinPoint start, end;
    };
    const Case cases[] = {
        {"turning flange", {CHAIN_HAND, 25, AXIS_ROTATE_Z}, {0, 0, 550}, {0, 0, 579}},
        {"turning flange, column turned", {CHAIN_HAND, 25, AXIS_ROTATE_Z, 0, 0, 30}, {0, 0, 550}, {0, 0, 579}},
        {"leaning link", {CHAIN_HAND, 30, AXIS_ROTATE_Y, 0, 90}, {0, 0, 550}, {-34, 0, 550}},
        {"tilted link", {CHAIN_HAND, 30, AXIS_ROTATE_X, 30}, {0, 0, 550}, {0, 17, 579.445f}},
        {"slide", {CHAIN_HAND, 25, AXIS_MOVE_Z}, {0, 0, 550}, {0, 0, 579}},
        {"no length", {CHAIN_HAND, 0, AXIS_ROTATE_Z}, {0, 0, 550}, {0, 0, 554}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<KinPartSpec> parts = KinRobotPlanar();
        parts.push_back(c.last);
        std::unique_ptr<KineticBlock> block(new KineticBlock());
        CKinLocalSink sink(*block);
        LoadKinTestRobot(*block, parts, sink);
        block->toolLength = 4;
        CKineticAlgorithm(*block).InitPosition();
        const LinkGeometry& g = Link(*block, CHAIN_HAND, 1);
        EXPECT_TRUE(KinNear(g.start, c.start, kTol));
        EXPECT_TRUE(KinNear(g.end, c.end, kTol)) << g.end.x << ", " << g.end.y << ", " << g.end.z;
        EXPECT_EQ(c.last.length, block->handChain.joints[1].length);
    }
}

TEST(KinForward, CoreLineAndBoxWriteTheAddressedLink)
{
    std::unique_ptr<KineticBlock> block(new KineticBlock());
    CKineticAlgorithm kin(*block);
    kin.CoreLineVertex(CHAIN_BASE, 2, {1, 2, 3}, {4, 5, 6});
    kin.BoxVertex(CHAIN_BASE, 2, {-1, -2, 99}, {7, 8, -99});
    const LinkGeometry& g = block->baseChain.links[2];
    EXPECT_TRUE(KinNear(g.savedStart, {1, 2, 3}, 0) && KinNear(g.savedEnd, {4, 5, 6}, 0));
    EXPECT_TRUE(KinNear(g.start, {1, 2, 3}, 0) && KinNear(g.end, {4, 5, 6}, 0));
    EXPECT_EQ(-1.0f, g.boxX0);
    EXPECT_EQ(7.0f, g.boxX1);
    EXPECT_EQ(-2.0f, g.boxY0);
    EXPECT_EQ(8.0f, g.boxY1);
    // Corners around the start, from its height to the end's; z extents unused.
    const KinPoint corners[8] = {{0, 10, 3}, {0, 0, 3}, {8, 0, 3}, {8, 10, 3},
                                 {8, 10, 6}, {0, 10, 6}, {0, 0, 6}, {8, 0, 6}};
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(KinNear(g.corners[k], corners[k], 0)) << "corner " << k;
}

// Indices come from callers and link counts from whatever process wrote the
// block last: nothing may land outside the block, and a call addressing no
// link changes nothing.
TEST(KinForward, BadIndicesAndLinkCountsStayInsideTheBlock)
{
    const size_t guard = 8192;
    std::vector<unsigned char> memory(guard + sizeof(KineticBlock) + guard, 0xA5);
    KineticBlock* block = reinterpret_cast<KineticBlock*>(memory.data() + guard);
    CKinLocalSink sink(*block);
    LoadKinTestRobot(*block, KinRobotPlanar(), sink);
    std::vector<unsigned char> snapshot(memory);

    auto guardsIntact = [&] {
        for (size_t k = 0; k < guard; ++k)
            if (memory[k] != 0xA5 || memory[memory.size() - 1 - k] != 0xA5)
                return false;
        return true;
    };
    CKineticAlgorithm kin(*block);
    kin.MoveJoint(CHAIN_ARM, -1, 30);
    kin.MoveJoint(CHAIN_ARM, 4, 30);       // == arm linkCount
    kin.MoveJoint(CHAIN_HAND, INT_MIN, 30);
    kin.MoveJoint(CHAIN_BASE, 0, 30);
    kin.MoveJoint(40, 0, 30);
    kin.CoreLineVertex(CHAIN_ARM, -1, {1, 1, 1}, {2, 2, 2});
    kin.CoreLineVertex(CHAIN_HAND, 32, {1, 1, 1}, {2, 2, 2});
    kin.CoreLineVertex(40, 0, {1, 1, 1}, {2, 2, 2});
    kin.BoxVertex(CHAIN_ARM, 32, {1, 1, 1}, {2, 2, 2});
    kin.BoxVertex(CHAIN_ARM, INT_MIN, {1, 1, 1}, {2, 2, 2});
    kin.BoxVertex(0, 0, {1, 1, 1}, {2, 2, 2});
    EXPECT_TRUE(memory == snapshot) << "a call that addresses no link changed the block";

    const int counts[] = {1000, 33, INT_MAX, -5, INT_MIN};
    for (int count : counts) {
        SCOPED_TRACE("linkCount " + std::to_string(count));
        block->armChain.linkCount = block->handChain.linkCount = count;
        block->baseChain.linkCount = count;
        kin.InitPosition();
        kin.MoveJoint(CHAIN_ARM, 31, 10);
        kin.MoveJoint(CHAIN_ARM, 0, 10);
        kin.MoveJoint(CHAIN_HAND, 31, 10);
        kin.MoveJoint(CHAIN_ARM, 32, 10);
        kin.ResetLines();
        EXPECT_TRUE(guardsIntact());
    }
}
