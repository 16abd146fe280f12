// Picking a robot part, its highlight, the joint status diagrams' layout and
// bars, and the message lines' colours: the pieces alone, then clicks in the
// running simulator with each pick method.
#include <gtest/gtest.h>
#include <windows.h>

#include <GL/gl.h>
#include <GL/glu.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ARMSelectData.h"
#include "AppDriver.h"
#include "ArmStatusDiagram.h"
#include "GLTestWindow.h"
#include "KinCalls.h"
#include "MainFrame.h"
#include "MemoryData.h"
#include "OGLSView.h"
#include "ProgramCopy.h"
#include "Selection.h"
#include "SettingsRecords.h"
#include "TestSupport.h"

namespace {

TEST(Picking, PickNamesDecodeIntoKindPartAndRow)
{
    struct Case { int name, kind, part, row; } cases[] = {
        {10203, 10000, 2, 3}, {20517, 20000, 5, 17}, {10000, 10000, 0, 0}, {26399, 20000, 63, 99},
    };
    for (const Case& c : cases) {
        const PickName p = DecodePickName(c.name);
        EXPECT_EQ(p.kind, c.kind) << c.name;
        EXPECT_EQ(p.part, c.part) << c.name;
        EXPECT_EQ(p.row, c.row) << c.name;
    }
}

TEST(Picking, TheNearestHitRecordDecidesWithItsInnermostName)
{
    // {names, min depth, max depth, names...} per record.
    const unsigned nearFirst[] = {1, 100, 200, 10100, 2, 300, 400, 7, 20300};
    EXPECT_EQ(CSelection::NearestHit(nearFirst, 2, 9), 10100);
    const unsigned nearSecond[] = {1, 0x90000000u, 0x9FFFFFFFu, 10100, 2, 5, 6, 7, 20300};
    EXPECT_EQ(CSelection::NearestHit(nearSecond, 2, 9), 20300);  // depths compare unsigned
    const unsigned tie[] = {1, 5, 6, 10100, 1, 5, 6, 20300};
    EXPECT_EQ(CSelection::NearestHit(tie, 2, 8), 10100);
    const unsigned noName[] = {0, 1, 2, 1, 5, 6, 20300};
    EXPECT_EQ(CSelection::NearestHit(noName, 2, 7), -1);
    const unsigned cut[] = {5, 1, 2, 10100};  // claims more names than the buffer holds
    EXPECT_EQ(CSelection::NearestHit(cut, 1, 4), -1);
}

void NamedQuad(unsigned name, float z, float half)
{
    glPushName(name);
    glBegin(GL_QUADS);
    glVertex3f(-half, -half, z);
    glVertex3f(half, -half, z);
    glVertex3f(half, half, z);
    glVertex3f(-half, half, z);
    glEnd();
    glPopName();
}

TEST(Picking, GLSelectOverOverlappingPartsGivesTheNearerOne)
{
    gltest::GLTestWindow window(200, 200);
    ASSERT_TRUE(window.Ok());
    glViewport(0, 0, 200, 200);
    PickScene scene;
    scene.viewport[2] = scene.viewport[3] = 200;
    for (int k = 0; k < 16; ++k)
        scene.projection[k] = scene.modelView[k] = (k % 5 == 0) ? 1.0 : 0.0;
    for (bool nearDrawnFirst : {true, false}) {
        scene.drawRobot = [nearDrawnFirst] {
            if (nearDrawnFirst) {
                NamedQuad(20300, -0.5f, 0.5f);
                NamedQuad(10100, 0.5f, 0.8f);
            } else {
                NamedQuad(10100, 0.5f, 0.8f);
                NamedQuad(20300, -0.5f, 0.5f);
            }
        };
        CSelection selection;
        EXPECT_EQ(selection.PickByGLSelect(scene, 100, 100, 2, 2), 20300);  // both under the cursor
        EXPECT_EQ(selection.PickByGLSelect(scene, 20, 100, 2, 2), 10100);   // only the far, larger one
        EXPECT_EQ(selection.PickByGLSelect(scene, 2, 2, 2, 2), -1);         // nothing
    }
}

// Every cell the layout places lies inside the viewport, and none overlaps
// another, for every arm count, corner, tool bar side and icon corner.
TEST(StatusDiagrams, LayoutKeepsEveryCellOnScreenAndApart)
{
    for (int arms = 0; arms <= 10; ++arms)
    for (int hands = 0; hands <= 3; ++hands)
    for (int corner = 0; corner < 4; ++corner)
    for (int full = 0; full <= 1; ++full)
    for (int side = 0; side < 4; ++side)
    for (int icon = 0; icon < 4; ++icon) {
        DiagramLayoutInput in;
        in.toolBarSide = side, in.toolBarExtent = 40, in.iconCorner = icon, in.iconSize = 24;
        in.fullScreen = full, in.corner = corner, in.size = 64, in.gap = 8;
        in.viewWidth = 800, in.viewHeight = 600, in.armCount = arms, in.handCount = hands;
        DiagramPosBlock block = {};
        CArmStatusDiagram::Layout(in, block);
        SCOPED_TRACE(testing::Message() << "arms " << arms << " hands " << hands << " corner " << corner
                                        << " full " << full << " side " << side << " icon " << icon);
        ASSERT_EQ(block.valid, 1);
        int rows[3];
        const bool armPattern = CArmStatusDiagram::ArmRows(arms, rows) > 0;
        std::vector<const DiagramCell*> placed;
        for (int i = 0; i < arms && armPattern; ++i)
            placed.push_back(&block.cells[i]);
        for (int k = 0; k < hands; ++k)
            placed.push_back(&block.cells[kDiagramHandCellBase + k]);
        for (size_t a = 0; a < placed.size(); ++a) {
            const DiagramCell& c = *placed[a];
            ASSERT_EQ(c.w, 64);
            EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.w <= 800 && c.y + c.h <= 600)
                << "cell " << a << " at " << c.x << "," << c.y;
            if (full && side == 0 && (corner == 0 || corner == 1)) {
                EXPECT_GE(c.x, 40);  // clear of the tool bar on the left
            }
            if (full && side == 3 && (corner == 0 || corner == 3)) {
                EXPECT_GE(c.y, 40);  // clear of the tool bar along the bottom
            }
            for (size_t b = a + 1; b < placed.size(); ++b) {
                const DiagramCell& d = *placed[b];
                const bool apart = c.x + c.w <= d.x || d.x + d.w <= c.x || c.y + c.h <= d.y || d.y + d.h <= c.y;
                EXPECT_TRUE(apart) << "cells " << a << " and " << b;
            }
        }
        if (!armPattern) {
            EXPECT_EQ(block.cells[0].w, 0) << "no arm cells";
        }
    }
}

TEST(StatusDiagrams, FiveArmJointsInTheBottomLeftCorner)
{
    DiagramLayoutInput in;
    in.corner = 0, in.size = 64, in.gap = 8, in.viewWidth = 800, in.viewHeight = 600;
    in.armCount = 5, in.handCount = 2;
    DiagramPosBlock block = {};
    CArmStatusDiagram::Layout(in, block);
    const int expected[][2] = {{8, 8}, {80, 8}, {152, 8}, {8, 80}, {80, 80}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(block.cells[i].x, expected[i][0]) << i;
        EXPECT_EQ(block.cells[i].y, expected[i][1]) << i;
    }
    EXPECT_EQ(block.cells[32].y, 152);
    EXPECT_EQ(block.cells[32].x, 8);
    EXPECT_EQ(block.cells[33].x, 80);
    // Six joints: all six get a cell, two rows of three.
    in.armCount = 6;
    CArmStatusDiagram::Layout(in, block);
    EXPECT_EQ(block.cells[5].x, 152);
    EXPECT_EQ(block.cells[5].y, 80);
}

TEST(StatusDiagrams, BarFillFollowsTheValueAndSurvivesALockedJoint)
{
    struct Case { float value, home, upper, lower, fraction; } cases[] = {
        {100, 100, 300, 0, 0.0f},     // at home: empty
        {400, 100, 300, 0, 1.0f},     // home + range: full
        {25, 100, 300, 0, -0.25f},    // below home: to the left
        {120, 100, 50, 50, 0.0f},     // no travel: no division by zero
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CArmStatusDiagram::BarFraction(c.value, c.home, c.upper, c.lower), c.fraction);
}

TEST(MessageLines, OlderLinesFadeButStayReadable)
{
    EXPECT_EQ(COGLSView::MessageLineColour(RGB(10, 20, 30), 5, false), RGB(255, 255, 255));
    EXPECT_EQ(COGLSView::MessageLineColour(RGB(200, 100, 40), 0, true), RGB(200, 100, 40));
    EXPECT_EQ(COGLSView::MessageLineColour(RGB(200, 100, 40), 2, true), RGB(192, 92, 32));
    for (int age = 0; age < 40; ++age) {
        const COLORREF c = COGLSView::MessageLineColour(RGB(200, 100, 10), age, true);
        EXPECT_GE(GetRValue(c), 100) << age;  // never darker than half, never wrapped round
        EXPECT_GE(GetGValue(c), 50) << age;
        EXPECT_LE(GetBValue(c), 10) << age;
        EXPECT_GE(GetBValue(c), 5) << age;
    }
}

// ---- in the running simulator ------------------------------------------------------

// The view's matrices and viewport as its last frame used them.
struct ViewTransform {
    double projection[16], modelView[16];
    GLint viewport[4];
    LONG height;  // of the client area: window rows run down, GL rows up
};

ViewTransform TransformOf(COGLSView* view)
{
    ViewTransform t;
    view->GetParam(VQ_PROJECTION_MATRIX, nullptr, nullptr, t.projection);
    view->GetParam(VQ_MODELVIEW_MATRIX, nullptr, nullptr, t.modelView);
    RECT rc;
    view->GetClientRect(&rc);
    t.viewport[0] = t.viewport[1] = 0;
    t.viewport[2] = rc.right;
    t.viewport[3] = rc.bottom;
    t.height = rc.bottom;
    return t;
}

// Window point (origin top left) of the middle of an arm link as last drawn.
POINT LinkMiddleOnScreen(COGLSView* view, int link)
{
    const LinkGeometry& g = KineticView()->armChain.links[link];
    const ViewTransform t = TransformOf(view);
    double wx = 0, wy = 0, wz = 0;
    gluProject((g.start.x + g.end.x) / 2, (g.start.y + g.end.y) / 2, (g.start.z + g.end.z) / 2, t.modelView,
               t.projection, t.viewport, &wx, &wy, &wz);
    return {static_cast<LONG>(wx), static_cast<LONG>(t.height - wy)};
}

// Pixels of a 41 x 41 square about a window point (origin top left) whose
// colour moved by at least `by` in some channel between the two frames.
int ChangedPixels(const GLFrameImage& before, const GLFrameImage& after, POINT at, int by)
{
    int changed = 0;
    if (before.width != after.width || before.height != after.height)
        return 0;
    for (int y = at.y - 20; y <= at.y + 20; ++y) {
        for (int x = at.x - 20; x <= at.x + 20; ++x) {
            const int row = before.height - 1 - y;  // read back bottom row first
            if (x < 0 || x >= before.width || row < 0 || row >= before.height)
                continue;
            const size_t i = 4 * (static_cast<size_t>(row) * before.width + x);
            int most = 0;
            for (int k = 0; k < 3; ++k)
                most = std::max(most, std::abs(before.rgba[i + k] - after.rgba[i + k]));
            changed += most >= by;
        }
    }
    return changed;
}

void Click(COGLSView* view, POINT at)
{
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// Clicks with the pick method of args[0]: the link highlights, a second
// click on it clears it, a click on empty space clears a highlight.
WB_CHILD(pick_clicks)
{
    CheckList c("pick_clicks");
    const int method = args.empty() ? 0 : std::atoi(args[0].c_str());
    int stepsRun = 0;
    int pickedRow = 1;
    RunAppSteps({
        [&](CMainFrame* f) {
            ++stepsRun;
            g_viewSettings.selection = method;
            LoadFirstModel(f);
            c.Check(KineticView() && KineticView()->armChain.linkCount == 6, "robot loaded");
        },
        [&](CMainFrame* f) {
            ++stepsRun;
            COGLSView* view = f->GetMainView();
            view->InvalidateRect(nullptr, FALSE);
            view->UpdateWindow();  // the matrices of a frame drawn with the robot
            const int name = KineticView()->armChain.joints[1].pickName;
            c.Check(name == PICK_NAME_ARM + 2 * 100 + 1, "pick name of arm link 1: " + std::to_string(name));
            const POINT at = LinkMiddleOnScreen(view, 1);
            // Colours before the highlight changes one of them.
            JointParam before[32];
            std::copy(KineticView()->armChain.joints, KineticView()->armChain.joints + 32, before);
            const GLFrameImage unpicked = CaptureFrame(view);
            Click(view, at);
            CRobotScene& scene = view->Scene();
            const int picked = scene.SelectedName();
            if (method == PICK_BY_COLOR) {
                // A colour names the first part of that colour.
                const PickName p = DecodePickName(picked);
                const bool sameColour = picked > 0 && p.kind == PICK_NAME_ARM && p.row < 32 &&
                                        std::fabs(before[p.row].colorR - before[1].colorR) < 0.01f &&
                                        std::fabs(before[p.row].colorG - before[1].colorG) < 0.01f &&
                                        std::fabs(before[p.row].colorB - before[1].colorB) < 0.01f;
                c.Check(sameColour, "a part of link 1's colour highlighted: " + std::to_string(picked));
            } else {
                c.Check(picked == name, "highlighted: " + std::to_string(picked));
            }
            const int row = DecodePickName(picked).row;
            pickedRow = row;
            float rgba[4];
            scene.PartColor(PICK_NAME_ARM, row, 0, rgba);
            const COLORREF sel = g_viewSettings.selectionColor;
            c.Check(static_cast<int>(rgba[0] * 255 + 0.5f) == GetRValue(sel) &&
                        static_cast<int>(rgba[1] * 255 + 0.5f) == GetGValue(sel),
                    "drawn in the selection colour");
            // And plainly so on screen: the part's middle changes colour.
            const int changed = ChangedPixels(unpicked, CaptureFrame(view), LinkMiddleOnScreen(view, row), 60);
            c.Check(changed >= 200, "the highlight shows: " + std::to_string(changed) + " pixels changed");
            // A drag ending on the part leaves the highlight alone.
            view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x - 60, at.y - 40));
            view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
            c.Check(scene.SelectedName() == picked, "a drag does not pick");
        },
        [&](CMainFrame* f) {
            ++stepsRun;
            COGLSView* view = f->GetMainView();
            view->InvalidateRect(nullptr, FALSE);
            view->UpdateWindow();
            Click(view, LinkMiddleOnScreen(view, pickedRow));
            c.Check(view->Scene().SelectedName() == 0, "a second click takes the highlight away");
            Click(view, LinkMiddleOnScreen(view, pickedRow));
            c.Check(view->Scene().SelectedName() > 0, "highlighted again");
            Click(view, POINT{3, 3});
            c.Check(view->Scene().SelectedName() == 0, "a click on empty space clears it");
            // The first arm part's first row (name 10000) can be cleared too.
            view->HighlightPick(PICK_NAME_ARM);
            c.Check(view->Scene().SelectedName() == PICK_NAME_ARM, "10000 highlighted");
            view->HighlightPick(-1);
            c.Check(view->Scene().SelectedName() == 0, "10000 cleared");
        },
    });
    c.Check(stepsRun == 3, "every step ran");
    return c.Failures();
}

// Window point (origin top left) of a 3-D point in the frame last drawn, and
// its depth along the line of sight (in model units, greater farther).
struct ScreenPoint {
    double x, y, depth;
};

ScreenPoint ProjectOnScreen(COGLSView* view, double x, double y, double z)
{
    const ViewTransform t = TransformOf(view);
    const double* m = t.modelView;
    double wx = 0, wy = 0, wz = 0;
    gluProject(x, y, z, m, t.projection, t.viewport, &wx, &wy, &wz);
    const double eyeZ = m[2] * x + m[6] * y + m[10] * z + m[14];
    return {wx, t.height - wy, -eyeZ};
}

// One link of the arm or hand chain as drawn, for finding a place where two
// lie one behind the other.
struct DrawnLink {
    int kind;  // PICK_NAME_ARM, PICK_NAME_HAND, or 0 for the base
    int row;   // link index in its chain
    const LinkGeometry* geometry;
};

// The parts are drawn base first, then the arm's, then the hand's, each
// chain from its first link on; GL-select hit records come in that order and
// the ray pick tries the links in it.
int DrawOrder(const DrawnLink& l)
{
    return l.kind + l.row;
}

std::vector<DrawnLink> DrawnLinks()
{
    std::vector<DrawnLink> links;
    const KineticBlock* block = KineticView();
    const struct {
        int kind;
        const KinChain* chain;
    } chains[] = {{0, &block->baseChain}, {PICK_NAME_ARM, &block->armChain}, {PICK_NAME_HAND, &block->handChain}};
    for (const auto& c : chains)
        for (int i = 0; i < c.chain->linkCount && i < kKinChainCapacity; ++i)
            links.push_back({c.kind, i, &c.chain->links[i]});
    return links;
}

struct WorldPoint {
    double x, y, z;
};

WorldPoint PointOfLink(const LinkGeometry& g, double t)
{
    return {g.start.x + t * (g.end.x - g.start.x), g.start.y + t * (g.end.y - g.start.y),
            g.start.z + t * (g.end.z - g.start.z)};
}

ScreenPoint OnScreen(COGLSView* view, const WorldPoint& w)
{
    return ProjectOnScreen(view, w.x, w.y, w.z);
}

// How far a link's part reaches from its core line (its box's half width).
double HalfWidth(const LinkGeometry& g)
{
    return std::max(std::max(std::fabs(g.boxX0), std::fabs(g.boxX1)),
                    std::max(std::fabs(g.boxY0), std::fabs(g.boxY1)));
}

// How far a 3-D point lies from the line of sight through a window point.
double OffSightLine(COGLSView* view, const ScreenPoint& at, const WorldPoint& w)
{
    const ViewTransform t = TransformOf(view);
    double n[3], f[3];
    gluUnProject(at.x, t.height - at.y, 0.0, t.modelView, t.projection, t.viewport, &n[0], &n[1], &n[2]);
    gluUnProject(at.x, t.height - at.y, 1.0, t.modelView, t.projection, t.viewport, &f[0], &f[1], &f[2]);
    const double d[3] = {f[0] - n[0], f[1] - n[1], f[2] - n[2]};
    const double r[3] = {w.x - n[0], w.y - n[1], w.z - n[2]};
    const double cross[3] = {r[1] * d[2] - r[2] * d[1], r[2] * d[0] - r[0] * d[2], r[0] * d[1] - r[1] * d[0]};
    return std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]) /
           std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// A window point on the middle of an arm or hand link, and the links whose
// parts may cover it there, nearest the eye first.
struct Overlap {
    POINT at;
    std::vector<DrawnLink> under;
};

// Every such place of this view where an arm or hand link's core line passes
// through the point in front of anything another link's part could show
// there, taking each part as reaching its box's half width about its core
// line, whatever its shape.
std::vector<Overlap> FindOverlaps(COGLSView* view)
{
    std::vector<Overlap> found;
    const std::vector<DrawnLink> links = DrawnLinks();
    for (const DrawnLink& a : links) {
        if (a.kind == 0)
            continue;
        for (int i = 7; i <= 13; ++i) {  // the middle third of the link
            const ScreenPoint p = OnScreen(view, PointOfLink(*a.geometry, i / 20.0));
            struct Under {
                DrawnLink link;
                double front;  // the nearest the eye its part may reach over the point
                double core;   // the farthest of its core line's points at the point, or -1e30
            };
            std::vector<Under> under;
            for (const DrawnLink& b : links) {
                Under u{b, 1e30, -1e30};
                for (int k = 0; k <= 40; ++k) {
                    const WorldPoint w = PointOfLink(*b.geometry, k / 40.0);
                    const ScreenPoint q = OnScreen(view, w);
                    const double distance = std::hypot(q.x - p.x, q.y - p.y);
                    if (distance <= 2.0)
                        u.core = std::max(u.core, q.depth);
                    if (OffSightLine(view, p, w) <= HalfWidth(*b.geometry))
                        u.front = std::min(u.front, q.depth - HalfWidth(*b.geometry));
                }
                if (u.front < 1e30)
                    under.push_back(u);
            }
            std::sort(under.begin(), under.end(), [](const Under& l, const Under& r) { return l.front < r.front; });
            bool clear = under.size() >= 2 && under[0].link.kind != 0 && under[0].core > -1e30;
            for (size_t k = 1; clear && k < under.size(); ++k)
                clear = under[k].front > under[0].core;
            if (!clear)
                continue;
            Overlap o{POINT{static_cast<LONG>(p.x), static_cast<LONG>(p.y)}, {}};
            for (const Under& u : under)
                o.under.push_back(u.link);
            found.push_back(o);
        }
    }
    return found;
}

// A click where links lie one behind the other picks the nearest one, with
// the pick method of args[0]. The robot is folded at the elbow first, so that
// from the side the upper arm lies in front of the forearm from one side and
// behind it from the other: a pick that took the first or the last link hit
// in drawing order, or the farthest, would miss the nearest on one of them.
WB_CHILD(pick_nearer_link)
{
    CheckList c("pick_nearer_link");
    const int method = args.empty() ? 0 : std::atoi(args[0].c_str());
    int nearestDrawnEarlier = 0, nearestDrawnLater = 0;  // than another link at the place
    std::vector<std::function<void(CMainFrame*)>> steps = {
        [&](CMainFrame* f) {
            g_viewSettings.selection = method;
            LoadFirstModel(f);
            c.Check(KineticView() && KineticView()->armChain.linkCount == 6, "robot loaded");
        },
        [&](CMainFrame* f) {
            const JointParam& elbow = KineticView()->armChain.joints[2];
            const float before = elbow.currentValue;
            f->GetMainView()->JogJoint(JOG_ARM, 2, -130.0f);
            c.Check(elbow.currentValue == before - 130.0f, "the elbow folded");
        },
    };
    for (int face : {ID_VIEW_LEFT, ID_VIEW_RIGHT}) {
        steps.push_back([&, face](CMainFrame* f) {
            COGLSView* view = f->GetMainView();
            view->SetStandardView(face);
            view->InvalidateRect(nullptr, FALSE);
            view->UpdateWindow();
        });
        steps.push_back([&, face](CMainFrame* f) {
            COGLSView* view = f->GetMainView();
            auto name = [](const DrawnLink& l) {
                const char* chain = l.kind == PICK_NAME_ARM ? "arm" : l.kind == PICK_NAME_HAND ? "hand" : "base";
                return std::string(chain) + " link " + std::to_string(l.row);
            };
            for (const Overlap& o : FindOverlaps(view)) {
                const DrawnLink& nearest = o.under[0];
                std::string behind;
                for (size_t k = 1; k < o.under.size(); ++k) {
                    behind += " " + name(o.under[k]);
                    nearestDrawnEarlier += DrawOrder(nearest) < DrawOrder(o.under[k]);
                    nearestDrawnLater += DrawOrder(nearest) > DrawOrder(o.under[k]);
                }
                view->HighlightPick(-1);
                Click(view, o.at);
                const int picked = view->Scene().SelectedName();
                const PickName p = DecodePickName(picked);
                c.Check(picked > 0 && p.kind == nearest.kind && p.row == nearest.row,
                        "view " + std::to_string(face) + ": " + name(nearest) + " in front of" + behind + ", picked " +
                            std::to_string(picked));
            }
        });
    }
    RunAppSteps(steps);
    c.Check(nearestDrawnEarlier > 0, "a link lies in front of one drawn after it");
    c.Check(nearestDrawnLater > 0, "a link lies in front of one drawn before it");
    return c.Failures();
}

// Without Selection.dll the ray pick finds nothing and says so once per click.
WB_CHILD(pick_without_library)
{
    CheckList c("pick_without_library");
    RunAppSteps({
        [&](CMainFrame* f) {
            g_viewSettings.selection = PICK_BY_RAY;
            LoadFirstModel(f);
        },
        [&](CMainFrame* f) {
            COGLSView* view = f->GetMainView();
            view->InvalidateRect(nullptr, FALSE);
            view->UpdateWindow();
            wbtest::MessageBoxAnswers boxes;
            const POINT at = LinkMiddleOnScreen(view, 1);
            c.Check(view->PickAt(at.x, at.y, 2, 2) == -2, "no library: -2");
            c.Check(boxes.Count() == 1, "one box for the pick: " + std::to_string(boxes.Count()));
            Click(view, at);
            c.Check(boxes.Count() == 2, "one more for the click");
            c.Check(boxes.LastText() == "load selection api error.", "the box: " + boxes.LastText());
            c.Check(view->Scene().SelectedName() == 0, "nothing picked");
        },
    });
    return c.Failures();
}

}  // namespace

TEST(PickingInTheSimulator, ClicksHighlightAndClearWithEveryPickMethod)
{
    for (int method : {PICK_BY_RAY, PICK_BY_GLSELECT, PICK_BY_COLOR}) {
        SCOPED_TRACE(method);
        EXPECT_EQ(wbtest::RunChild("pick_clicks", {std::to_string(method)}, 90000), 0);
    }
}

TEST(PickingInTheSimulator, TheNearestOfOverlappingLinksIsPicked)
{
    for (int method : {PICK_BY_RAY, PICK_BY_GLSELECT}) {
        SCOPED_TRACE(method);
        EXPECT_EQ(wbtest::RunChild("pick_nearer_link", {std::to_string(method)}, 90000), 0);
    }
}

TEST(PickingInTheSimulator, AMissingSelectionLibraryGivesOneBoxPerPick)
{
    ProgramCopy copy({"Selection.dll"});
    EXPECT_EQ(copy.RunChild("pick_without_library", {}, 90000), 0);
}
