// The in-view tool bar: layout, labels, the press/release state machine,
// hover marks and the drawn icons.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <string>

#include "GLTestWindow.h"
#include "OpenGLToolBar.h"

using gltest::GLTestWindow;
using gltest::Rgb;

namespace {

// Fixture over the one bar that Instance() returns, so buttons, labels and the press state carry
// over from one test to the next unless TearDown clears them; vp is a 1280x1024 view.
class ToolBarTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Empties every button list, then blanks the main block's labels and those of groups 0-4
        // for items 0-7, the range SetLabel accepts, so no test sees another test's layout or
        // text.
        bar.RemoveAll();
        for (int item = 0; item < 8; ++item) {
            bar.SetLabel(COpenGLToolBar::kLabelMainBlock, item, "");
            for (int g = 0; g < 5; ++g)
                bar.SetLabel(g, item, "");
        }
    }
    // A window point (origin top-left) inside a button of `list`.
    POINT Inside(int list, int id) const
    {
        // Layout y counts up from the bottom, so the centre is flipped into a top-left window
        // point: a button at y 8 and height 32 in a 1024 view gives y 1024 - 24 = 1000.
        for (const ToolBarButton& b : bar.Buttons(list))
            if (b.id == id)
                return POINT{b.x + b.w / 2, vp.h - (b.y + b.h / 2)};
        // Records the failure and returns a point off every button, so the test carries on instead
        // of stopping.
        ADD_FAILURE() << "no button " << id << " in list " << list;
        return POINT{-1, -1};
    }
    // Null when the list has no such id; several tests dereference the result directly and rely on
    // the layout having made that button.
    const ToolBarButton* Find(int list, int id) const
    {
        for (const ToolBarButton& b : bar.Buttons(list))
            if (b.id == id)
                return &b;
        return nullptr;
    }
    COpenGLToolBar& bar = COpenGLToolBar::Instance();
    GLViewport vp{0, 0, 1280, 1024};
};

}  // namespace

TEST_F(ToolBarTest, MainButtonsAndGroupsAreLaidOutAlongTheSide)
{
    // Side 3 is the bottom row: eight 32-pixel buttons with gaps of 8 span 8*32 + 7*8 = 312, and
    // (1280 - 312) / 2 = 484 places the first one.
    bar.Layout(3, vp, 0);
    ASSERT_EQ(bar.Buttons(0).size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const ToolBarButton* b = Find(0, i + 1);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->x, 484 + 40 * i);
        EXPECT_EQ(b->y, 8);
        EXPECT_EQ(b->w, 32);
        EXPECT_EQ(b->h, 32);
    }
    // Every group opens at the first main button: a row above it.
    EXPECT_EQ(Find(1, 1)->x, 484);
    EXPECT_EQ(Find(1, 1)->y, 48);
    EXPECT_EQ(Find(1, 8)->x, 484 + 40 * 7);
    EXPECT_EQ(Find(4, 1)->y, 48);

    // Side 0 is a column at x 8 that runs downwards from y 668 in steps of 40.
    bar.Layout(0, vp, 0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Find(0, i + 1)->x, 8);
        EXPECT_EQ(Find(0, i + 1)->y, 668 - 40 * i);
    }
    EXPECT_EQ(Find(2, 2)->x, 8 + 32 + 8);  // a column right of the anchor, downwards
    EXPECT_EQ(Find(2, 2)->y, 668 - 40);

    // Side 1 is a row at the top, 40 below the upper edge, and its groups open one row further
    // down.
    bar.Layout(1, vp, 0);
    EXPECT_EQ(Find(0, 1)->y, 1024 - 40);
    EXPECT_EQ(Find(3, 3)->x, 484 + 80);
    EXPECT_EQ(Find(3, 3)->y, 1024 - 80);
    // With anchor 1 a group opens beside its own main button instead of the first, so list 4
    // shares main button 4's row.
    bar.Layout(2, vp, 1);  // anchored at its own main button
    EXPECT_EQ(Find(0, 1)->x, 1280 - 40);
    EXPECT_EQ(Find(4, 1)->x, 1280 - 80);
    EXPECT_EQ(Find(4, 1)->y, Find(0, 4)->y);
}

TEST_F(ToolBarTest, RepeatedLayoutsLeaveOneSetOfButtonsNumberedFromOne)
{
    // Item counts of lists 1 to 8; the second Layout on each side must replace the first set, not
    // add to it, and must leave the bar closed.
    const size_t groupSizes[8] = {8, 3, 4, 5, 8, 8, 8, 8};
    for (int side = 0; side < 4; ++side) {
        bar.Layout(side, vp, 0);
        bar.Layout(side, vp, 0);
        EXPECT_EQ(bar.Buttons(0).size(), 8u);
        for (int g = 0; g < 8; ++g) {
            ASSERT_EQ(bar.Buttons(g + 1).size(), groupSizes[g]) << "side " << side << " group " << g;
            for (size_t i = 0; i < groupSizes[g]; ++i)
                EXPECT_NE(Find(g + 1, static_cast<int>(i) + 1), nullptr);
        }
        EXPECT_EQ(bar.GetState(), COpenGLToolBar::kStateClosed);
    }
    bar.Layout(4, vp, 0);  // no such side: no buttons at all
    for (int list = 0; list < COpenGLToolBar::kListCount; ++list)
        EXPECT_TRUE(bar.Buttons(list).empty());
}

TEST_F(ToolBarTest, LabelsComeFromTheTableOrTheBuiltInBlock)
{
    // Main-block item 2 is read back below as group 100; items count from 0 and button ids from 1,
    // so this labels button 3.
    bar.SetLabel(COpenGLToolBar::kLabelMainBlock, 2, "Move");
    bar.SetLabel(1, 0, "Top");
    bar.SetLabel(2, 7, "0123456789012345678901234567890123456789");
    bar.SetLabel(5, 0, "ignored");  // groups 5+ are built in
    bar.SetLabel(0, 8, "ignored");  // items 0-7 only
    char buf[64];
    EXPECT_EQ(bar.GetLabel(100, 2, buf), 4);
    EXPECT_STREQ(buf, "Move");
    // GetLabel reports 31 characters for the 40-character label.
    EXPECT_EQ(bar.GetLabel(2, 7, buf), 31);
    EXPECT_EQ(bar.GetLabel(5, 5, buf), 6);
    EXPECT_STREQ(buf, "RGTISO");
    EXPECT_EQ(bar.GetLabel(9, 7, buf), 3);
    EXPECT_STREQ(buf, "NON");
    std::strcpy(buf, "untouched");
    // A group past the built-in ones gives 0 and leaves the buffer as it was.
    EXPECT_EQ(bar.GetLabel(10, 0, buf), 0);
    EXPECT_STREQ(buf, "untouched");

    // Layout copies the labels into button text: main item 2 becomes button 3, table group 1
    // becomes list 2, and built-in group 5 becomes list 6.
    bar.Layout(3, vp, 0);
    EXPECT_EQ(Find(0, 3)->text, "Move");
    EXPECT_EQ(Find(2, 1)->text, "Top");  // group 1 is list 2
    EXPECT_EQ(Find(6, 1)->text, "TOP");  // group 5 built in
}

TEST_F(ToolBarTest, PressingMainButtonsOpensAndClosesGroups)
{
    bar.Layout(3, vp, 0);
    // Pressing main button n opens its group and sets the state to 256 + 10n, here 256 + 30;
    // OnMouseDown returns 1 for a hit.
    EXPECT_EQ(bar.OnMouseDown(Inside(0, 3), vp), 1);
    EXPECT_EQ(bar.GetState(), 256 + 30);
    EXPECT_EQ(bar.OnMouseUp(Inside(0, 3), vp), 0);  // a group open, no item pressed
    EXPECT_EQ(bar.GetState(), 256 + 30);
    EXPECT_EQ(bar.OnMouseUp(Inside(0, 3), vp), 0);  // a stray release keeps it open
    EXPECT_EQ(bar.GetState(), 256 + 30);

    // A second press on the open group's button closes it and leaves 256; a press on another main
    // button switches straight to that group, and a press outside closes it and returns 0.
    EXPECT_EQ(bar.OnMouseDown(Inside(0, 3), vp), 1);  // the open group's button again
    EXPECT_EQ(bar.GetState(), 256);
    EXPECT_EQ(bar.OnMouseDown(Inside(0, 5), vp), 1);
    EXPECT_EQ(bar.GetState(), 256 + 50);
    EXPECT_EQ(bar.OnMouseDown(POINT{640, 300}, vp), 0);  // outside every button
    EXPECT_EQ(bar.GetState(), 256);
    EXPECT_EQ(bar.OnMouseUp(POINT{640, 300}, vp), 0);
    EXPECT_EQ(bar.GetState(), 256);
}

TEST_F(ToolBarTest, HoverMarksFollowTheMouseOverMainAndOpenItems)
{
    bar.Layout(3, vp, 0);
    bar.OnMouseMove(Inside(0, 2), vp);
    for (const ToolBarButton& b : bar.Buttons(0))
        EXPECT_EQ(b.hover, b.id == 2 ? 1 : 0);
    bar.OnMouseMove(Inside(1, 1), vp);  // over a closed group's item: no mark
    EXPECT_EQ(Find(1, 1)->hover, 0);
    // Main button 1 opens list 1, whose items then take the hover mark while the main buttons lose
    // theirs.
    bar.OnMouseDown(Inside(0, 1), vp);
    bar.OnMouseMove(Inside(1, 1), vp);
    EXPECT_EQ(Find(1, 1)->hover, 1);
    EXPECT_EQ(Find(0, 2)->hover, 0);
}

TEST_F(ToolBarTest, DrawsIconsInTheButtonsAndReportsTheHoveredOne)
{
    // A separate 400x300 window, with vp set to match so that Inside flips y against 300 rather
    // than 1024.
    GLTestWindow w(400, 300);
    ASSERT_TRUE(w.Ok());
    const GLViewport small{0, 0, 400, 300};
    vp = small;
    bar.SetLabel(COpenGLToolBar::kLabelMainBlock, 3, "Zoom");
    bar.Layout(3, small, 0);
    w.Begin2D();
    ToolBarHover hover;
    bar.Draw(&hover);
    EXPECT_FALSE(hover.found);
    const Rgb black{0, 0, 0};
    // Each main button needs more than 20 pixels that differ from black by more than 10, which
    // shows an icon was drawn in it.
    for (const ToolBarButton& b : bar.Buttons(0))
        EXPECT_GT(w.CountDiffering(b.x, b.y, b.w, b.h, black, 10), 20) << "main " << b.id;
    EXPECT_EQ(w.CountDiffering(0, 60, 400, 240, black, 10), 0);  // no group drawn

    // Opens group 1 and hovers main button 4, whose main-block label is item 3, "Zoom"; Draw then
    // reports that label and the button's x.
    bar.OnMouseDown(Inside(0, 1), small);
    bar.OnMouseMove(Inside(0, 4), small);
    w.Begin2D();
    hover = ToolBarHover();
    bar.Draw(&hover);
    for (const ToolBarButton& b : bar.Buttons(1))
        EXPECT_GT(w.CountDiffering(b.x, b.y, b.w, b.h, black, 10), 20) << "item " << b.id;
    ASSERT_TRUE(hover.found);
    EXPECT_EQ(hover.text, "Zoom");
    EXPECT_EQ(hover.x, Find(0, 4)->x);
    // The hovered button is drawn in the light grey.
    const ToolBarButton* zoom = Find(0, 4);
    int light = 0;
    for (int x = zoom->x; x < zoom->x + zoom->w; ++x)
        for (int y = zoom->y; y < zoom->y + zoom->h; ++y)
            light += w.Pixel(x, y).r > 150;
    EXPECT_GT(light, 10);
}

// At 1280x1024 (integer division as the layout does it): main buttons
// centred along the side, every group opening at the first main button,
// inside the view and clear of the main buttons, whose presses the open
// group's items would otherwise shadow.
TEST_F(ToolBarTest, EverySideAt1280x1024KeepsGroupsInsideTheViewAndClearOfTheMainButtons)
{
    struct Case {
        int side;
        POINT main1, main8, group0Item1, group0Item8, group3Item5;
    };
    const Case cases[] = {
        {0, {8, 668}, {8, 388}, {48, 668}, {48, 388}, {48, 508}},
        {1, {484, 984}, {764, 984}, {484, 944}, {764, 944}, {644, 944}},
        {2, {1240, 668}, {1240, 388}, {1200, 668}, {1200, 388}, {1200, 508}},
        {3, {484, 8}, {764, 8}, {484, 48}, {764, 48}, {644, 48}},
    };
    // A missing button maps to (-1, -1), so it fails the comparison instead of being dereferenced.
    auto at = [this](int list, int id) {
        const ToolBarButton* b = Find(list, id);
        return b ? POINT{b->x, b->y} : POINT{-1, -1};
    };
    auto same = [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; };
    // The comparisons are strict, so rectangles that only share an edge do not overlap.
    auto overlap = [](const ToolBarButton& a, const ToolBarButton& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (const Case& c : cases) {
        bar.Layout(c.side, vp, 0);
        EXPECT_TRUE(same(at(0, 1), c.main1)) << "side " << c.side;
        EXPECT_TRUE(same(at(0, 8), c.main8)) << "side " << c.side;
        EXPECT_TRUE(same(at(1, 1), c.group0Item1)) << "side " << c.side;
        EXPECT_TRUE(same(at(1, 8), c.group0Item8)) << "side " << c.side;
        EXPECT_TRUE(same(at(4, 5), c.group3Item5)) << "side " << c.side;
        for (int list = 0; list < COpenGLToolBar::kListCount; ++list) {
            for (const ToolBarButton& b : bar.Buttons(list)) {
                // Every button lies wholly inside the 1280x1024 view, and no group item covers any
                // main button.
                EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.w <= vp.w && b.y + b.h <= vp.h)
                    << "side " << c.side << " list " << list << " id " << b.id;
                if (list == 0)
                    continue;
                for (const ToolBarButton& main : bar.Buttons(0))
                    EXPECT_FALSE(overlap(b, main)) << "side " << c.side << " list " << list << " id " << b.id;
            }
        }
    }
}
