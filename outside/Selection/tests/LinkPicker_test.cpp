#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "LinkPicker.h"

namespace {

// Two arm links standing on the x axis (x = 0 and x = 100, from z 0 to
// 100, 20 wide) and one hand link lying along y at z 200.
std::unique_ptr<KineticBlock> TwoArmsAndAHand()
{
    auto block = std::make_unique<KineticBlock>();
    *block = KineticBlock();
    auto link = [](KinChain& chain, int i, KinPoint start, KinPoint end, int name, float r, float g, float b) {
        chain.links[i].start = start;
        chain.links[i].end = end;
        chain.links[i].boxX0 = chain.links[i].boxY0 = -10.0f;
        chain.links[i].boxX1 = chain.links[i].boxY1 = 10.0f;
        chain.joints[i].pickName = name;
        chain.joints[i].colorR = r, chain.joints[i].colorG = g, chain.joints[i].colorB = b;
    };
    block->armChain.linkCount = 2;
    link(block->armChain, 0, {0, 0, 0}, {0, 0, 100}, 10000 + 100 + 0, 1.0f, 0.5f, 0.0f);
    link(block->armChain, 1, {100, 0, 0}, {100, 0, 100}, 10000 + 200 + 1, 0.2f, 0.4f, 0.6f);
    block->handChain.linkCount = 1;
    link(block->handChain, 0, {0, 0, 200}, {0, 80, 200}, 20000 + 300 + 0, 0.0f, 0.0f, 1.0f);
    return block;
}

TEST(LinkPicker, ColourMatchesAPartWithinOneStepOfItsChannels)
{
    auto block = TwoArmsAndAHand();
    CLinkPicker picker(*block);
    struct Case { float rgba[4]; int name; } cases[] = {
        {{1.0f, 0.5f, 0.0f, 1.0f}, 10100},
        {{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}, 10100},   // 0.5 read back as 128/255
        {{51.0f / 255.0f, 102.0f / 255.0f, 153.0f / 255.0f, 1}, 10201},
        {{0.0f, 0.0f, 1.0f, 0.5f}, 20300},              // alpha is not compared
        {{0.0f, 0.0f, 0.0f, 0.0f}, 0},                  // background
        {{1.0f, 0.52f, 0.0f, 1.0f}, 0},                 // five steps off
    };
    for (const auto& c : cases)
        EXPECT_EQ(picker.ByColor(c.rgba), c.name) << c.rgba[0] << "," << c.rgba[1] << "," << c.rgba[2];
}

TEST(LinkPicker, TheRayTakesTheNearestRodItMeets)
{
    auto block = TwoArmsAndAHand();
    CLinkPicker picker(*block);
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double nearPt[3], farPt[3]; int name; } cases[] = {
        {{-500, 0, 50}, {500, 0, 50}, 10100},     // through both arm links: x = 0 comes first
        {{500, 0, 50}, {-500, 0, 50}, 10201},     // the other way round
        {{0, -500, 50}, {0, 500, 50}, 10100},
        {{100, -500, 95}, {100, 500, 95}, 10201},
        {{0, 40, 500}, {0, 40, -500}, 20300},     // from above: the hand lies over the arm
        {{50, -500, 50}, {50, 500, 50}, 0},       // between the links
        {{0, -500, 150}, {0, 500, 150}, 0},       // above the arm, below the hand
        {{inf, 0, 50}, {500, 0, 50}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(picker.ByRay(c.nearPt, c.farPt), c.name)
            << c.nearPt[0] << "," << c.nearPt[1] << "," << c.nearPt[2];
}

TEST(LinkPicker, NamelessOrUnusableLinksAreNeverPicked)
{
    auto block = TwoArmsAndAHand();
    block->armChain.joints[0].pickName = 0;  // not drawn yet
    block->handChain.linkCount = 99;         // garbage count: only 32 links looked at
    CLinkPicker picker(*block);
    const double nearPt[3] = {-500, 0, 50}, farPt[3] = {500, 0, 50};
    EXPECT_EQ(picker.ByRay(nearPt, farPt), 10201);
    const float orange[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    EXPECT_EQ(picker.ByColor(orange), 0);
}

TEST(LinkPicker, SegmentDistanceOfCrossingParallelAndPointSegments)
{
    struct Case { double p0[3], p1[3], q0[3], q1[3]; double d2, s; } cases[] = {
        {{-1, 0, 0}, {1, 0, 0}, {0, -1, 5}, {0, 1, 5}, 25.0, 0.5},
        {{0, 0, 0}, {10, 0, 0}, {0, 3, 0}, {10, 3, 0}, 9.0, 0.0},
        {{0, 0, 0}, {0, 0, 0}, {3, 4, 0}, {3, 4, 0}, 25.0, 0.0},
        {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, 100.0, 1.0},
    };
    for (const auto& c : cases) {
        double s = -1;
        EXPECT_NEAR(CLinkPicker::SegmentDistance2(c.p0, c.p1, c.q0, c.q1, &s), c.d2, 1e-9);
        EXPECT_NEAR(s, c.s, 1e-9);
    }
}

}  // namespace
