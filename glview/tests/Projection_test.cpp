// The matrices a frame leaves behind, read back from GL: the projection for
// both ways of fitting the scene box to the view, orthographic and
// perspective; the Euler rotation against glRotatef and the trackball path;
// and what the zoom window shows afterwards.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "GLViewDefs.h"
#include "ViewCamera.h"
#include "ViewHost.h"

using gltest::TestGLView;
using gltest::ViewHost;

namespace {

CViewCamera& Camera() { return CViewCamera::Instance(); }

struct Vec3 {
    double x, y, z;
};

// Normalised device coordinates of a world point under the matrices that
// ApplyModelView saved.
Vec3 ToDevice(TestGLView& view, const Vec3& p)
{
    double mv[16], proj[16];
    view.GetParam(VQ_MODELVIEW_MATRIX, nullptr, nullptr, mv);
    view.GetParam(VQ_PROJECTION_MATRIX, nullptr, nullptr, proj);
    double eye[4], clip[4];
    for (int r = 0; r < 4; ++r)
        eye[r] = mv[r] * p.x + mv[4 + r] * p.y + mv[8 + r] * p.z + mv[12 + r];
    for (int r = 0; r < 4; ++r)
        clip[r] = proj[r] * eye[0] + proj[4 + r] * eye[1] + proj[8 + r] * eye[2] + proj[12 + r] * eye[3];
    return Vec3{clip[0] / clip[3], clip[1] / clip[3], clip[2] / clip[3]};
}

// The world point on the plane z = 0 under a window point (y downwards),
// through the last frame's matrices.
Vec3 WorldOnGround(TestGLView& view, POINT pt)
{
    double nearPt[3], farPt[3];
    view.PixelToRay(pt.x, pt.y, nearPt, farPt);
    const double t = nearPt[2] / (nearPt[2] - farPt[2]);
    return Vec3{nearPt[0] + t * (farPt[0] - nearPt[0]), nearPt[1] + t * (farPt[1] - nearPt[1]), 0.0};
}

// Window point (origin bottom-left) of a world point in the last frame.
Vec3 ToWindow(TestGLView& view, const Vec3& p, int width, int height)
{
    double mv[16], proj[16];
    view.GetParam(VQ_MODELVIEW_MATRIX, nullptr, nullptr, mv);
    view.GetParam(VQ_PROJECTION_MATRIX, nullptr, nullptr, proj);
    const GLint viewport[4] = {0, 0, width, height};
    Vec3 w{};
    gluProject(p.x, p.y, p.z, mv, proj, viewport, &w.x, &w.y, &w.z);
    return w;
}

std::string Name(int w, int h, bool perspective)
{
    return std::to_string(w) + "x" + std::to_string(h) + (perspective ? " perspective" : " ortho");
}

}  // namespace

// Scene box x -20..20, y -5..10, z -1..3 (dy / dx = 0.375). A view flatter
// than that widens x about its centre, a taller one widens y; either way
// the fitted axis gets a third of its size on each side, so its extents
// land at +-0.6 in device coordinates, and the perspective view shows the
// plane z = 0 exactly as the orthographic one does.
TEST(Projection, FramesTheSceneBoxForBothAspectsOrthographicAndPerspective)
{
    struct Case {
        int w, h;
        bool perspective;
        double halfX, halfY;  // device extents of the box's x and y
    };
    const Case cases[] = {
        {800, 200, false, 0.6 * 40 * 0.25 / 15, 0.6},  // x widened
        {800, 200, true, 0.6 * 40 * 0.25 / 15, 0.6},
        {400, 400, false, 0.6, 0.6 * 15 / 40.0},  // y widened
        {400, 400, true, 0.6, 0.6 * 15 / 40.0},
    };
    for (const Case& c : cases) {
        ViewHost host;
        ASSERT_TRUE(host.Create(c.w, c.h));
        TestGLView* v = host.view();
        v->GrowSceneBounds(-20, 20, -5, 10, -1, 3);
        v->SetParam(VP_PERSPECTIVE, c.perspective ? 1 : 0, 0.0f, 0);
        v->SetStandardView(ID_VIEW_TOP);  // no rotation
        host.Frame();
        double proj[16];
        v->GetParam(VQ_PROJECTION_MATRIX, nullptr, nullptr, proj);
        EXPECT_DOUBLE_EQ(proj[11], c.perspective ? -1.0 : 0.0) << Name(c.w, c.h, c.perspective);
        const Vec3 low = ToDevice(*v, Vec3{-20, -5, 0});
        const Vec3 high = ToDevice(*v, Vec3{20, 10, 0});
        EXPECT_NEAR(low.x, -c.halfX, 1e-5) << Name(c.w, c.h, c.perspective);
        EXPECT_NEAR(high.x, c.halfX, 1e-5) << Name(c.w, c.h, c.perspective);
        EXPECT_NEAR(low.y, -c.halfY, 1e-5) << Name(c.w, c.h, c.perspective);
        EXPECT_NEAR(high.y, c.halfY, 1e-5) << Name(c.w, c.h, c.perspective);

        // Turned to the iso view, zoomed in for the orthographic case (its
        // depth range follows the scale), every corner of the box stays
        // between the near and far planes.
        v->SetStandardView(ID_VIEW_ISO);
        if (!c.perspective)
            v->SetParam(VP_SCALE, 0, 3.0f, 0);
        host.Frame();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p{corner & 1 ? 20.0 : -20.0, corner & 2 ? 10.0 : -5.0, corner & 4 ? 3.0 : -1.0};
            const double z = ToDevice(*v, p).z;
            EXPECT_TRUE(z > -1.0 && z < 1.0) << Name(c.w, c.h, c.perspective) << " corner " << corner
                                             << " depth " << z;
        }
    }
}

// The frame's model-view is S(scale) T(pan) Rx Ry Rz as glRotatef builds
// it; switching to trackball mode continues from that orientation.
TEST(Projection, EulerFrameMatchesGlRotateAndTrackballModeContinuesFromIt)
{
    ViewHost host;
    ASSERT_TRUE(host.Create(300, 300));
    TestGLView* v = host.view();
    const float angles[][3] = {{-60, 0, -30}, {0, 90, 0}, {90, 45, -135}, {-400, 725, 15}, {33, -47, 115}};
    for (const auto& a : angles) {
        v->SetParam(VP_TRACKBALL, 0, 0.0f, 0);
        v->SetParam(VP_SCALE, 0, 1.5f, 0);
        v->SetParam(VP_ROTATE_X, 0, a[0], 0);
        v->SetParam(VP_ROTATE_Y, 0, a[1], 0);
        v->SetParam(VP_ROTATE_Z, 0, a[2], 0);
        Camera().pan[0] = 2.0f, Camera().pan[1] = -1.0f, Camera().pan[2] = 0.5f;
        host.Frame();
        double euler[16], trackball[16], expected[16];
        v->GetParam(VQ_MODELVIEW_MATRIX, nullptr, nullptr, euler);

        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glScalef(1.5f, 1.5f, 1.5f);
        glTranslatef(2.0f, -1.0f, 0.5f);
        glRotatef(a[0], 1, 0, 0);
        glRotatef(a[1], 0, 1, 0);
        glRotatef(a[2], 0, 0, 1);
        glGetDoublev(GL_MODELVIEW_MATRIX, expected);
        glPopMatrix();

        v->SetParam(VP_TRACKBALL, 1, 0.0f, 0);
        host.Frame();
        v->GetParam(VQ_MODELVIEW_MATRIX, nullptr, nullptr, trackball);
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(euler[i], expected[i], 1e-5) << a[0] << "," << a[1] << "," << a[2] << " m" << i;
            EXPECT_NEAR(trackball[i], euler[i], 1e-5) << a[0] << "," << a[1] << "," << a[2] << " m" << i;
        }
    }
    v->SetParam(VP_TRACKBALL, 0, 0.0f, 0);
}

// A Ctrl drag zooms to the rectangle: afterwards the point that was under
// the rectangle's centre is in the middle of the view, and the rectangle
// fills the view along its tighter axis and fits along the other.
TEST(Projection, ZoomWindowShowsTheDraggedRectangle)
{
    const int W = 400, H = 300;
    struct Case {
        const char* name;
        bool perspective;
        float scale, panX, panY;
        POINT p1, p2;
    };
    const Case cases[] = {
        {"about the middle", false, 1.0f, 0.0f, 0.0f, {100, 100}, {300, 250}},
        {"upper right corner", false, 1.0f, 0.0f, 0.0f, {250, 30}, {390, 130}},
        {"tall, dragged up-left", false, 1.0f, 0.0f, 0.0f, {180, 280}, {130, 40}},
        {"already zoomed and panned", false, 2.0f, 1.5f, -2.0f, {20, 150}, {120, 280}},
        {"perspective", true, 1.0f, 0.0f, 0.0f, {250, 30}, {390, 130}},
    };
    for (const Case& c : cases) {
        ViewHost host;
        ASSERT_TRUE(host.Create(W, H));
        TestGLView* v = host.view();
        v->SetParam(VP_PERSPECTIVE, c.perspective ? 1 : 0, 0.0f, 0);
        v->SetStandardView(ID_VIEW_TOP);
        v->SetParam(VP_SCALE, 0, c.scale, 0);
        Camera().pan[0] = c.panX, Camera().pan[1] = c.panY;
        host.Frame();
        const POINT mid{(c.p1.x + c.p2.x) / 2, (c.p1.y + c.p2.y) / 2};
        const Vec3 centre = WorldOnGround(*v, mid);
        const Vec3 corner1 = WorldOnGround(*v, c.p1);
        const Vec3 corner2 = WorldOnGround(*v, c.p2);

        host.Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(c.p1.x, c.p1.y));
        host.Send(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(c.p2.x, c.p2.y));
        host.Send(WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(c.p2.x, c.p2.y));
        host.Frame();

        const Vec3 seenCentre = ToWindow(*v, centre, W, H);
        EXPECT_NEAR(seenCentre.x, W / 2.0, 1.5) << c.name;
        EXPECT_NEAR(seenCentre.y, H / 2.0, 1.5) << c.name;
        const Vec3 a = ToWindow(*v, corner1, W, H), b = ToWindow(*v, corner2, W, H);
        const double spanX = std::fabs(a.x - b.x), spanY = std::fabs(a.y - b.y);
        const bool widthLimits = static_cast<double>(W) / std::abs(c.p1.x - c.p2.x) <=
                                 static_cast<double>(H) / std::abs(c.p1.y - c.p2.y);
        if (widthLimits) {
            EXPECT_NEAR(spanX, W, 2.0) << c.name;
            EXPECT_LE(spanY, H + 2.0) << c.name;
        } else {
            EXPECT_NEAR(spanY, H, 2.0) << c.name;
            EXPECT_LE(spanX, W + 2.0) << c.name;
        }
    }
}
