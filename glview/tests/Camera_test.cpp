// The camera's arithmetic: projection box, zoom, zoom window, standard
// views, drags and the pixel-to-world conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GLViewDefs.h"
#include "ViewCamera.h"

namespace {

// Instance is one camera per process, so both SetUp and TearDown call Reset. Without that, one
// test's angles, scales or extents would carry into the next. vp800 is a 4:3 view.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { camera.Reset(); }
    void TearDown() override { camera.Reset(); }
    CViewCamera& camera = CViewCamera::Instance();
    GLViewport vp800{0, 0, 800, 600};
};

// True only when the projection box, near and far, units per pixel and scales 0 and 2 are all
// finite.
bool AllFinite(const CViewCamera& c)
{
    const float values[] = {c.left, c.right, c.bottom, c.top, c.nearDist, c.farDist,
                            c.unitsPerPixel[0], c.unitsPerPixel[1], c.scale[0], c.scale[2]};
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

}  // namespace

TEST_F(CameraTest, ProjectionFramesTheExtentsWithAThirdAddedOnEachSide)
{
    // Default extents 0..10 x 0..10 x 0..1 in a 4:3 view: x is widened to
    // 10 / 0.75 about its centre, then each side gains a third of that size.
    camera.ComputeProjection(vp800, false);
    // Worked through: fitted is about 13.333, so a half-width of 6.667 plus a third of 4.444 gives
    // left about -6.111 and right about 16.111. The height of 10 gains 3.333 on each side.
    const float fitted = 10.0f / 0.75f;
    EXPECT_NEAR(camera.left, 5.0f - fitted / 2 - fitted / 3, 1e-4f);
    EXPECT_NEAR(camera.right, 5.0f + fitted / 2 + fitted / 3, 1e-4f);
    EXPECT_NEAR(camera.bottom, 0.0f - 10.0f / 3, 1e-4f);
    EXPECT_NEAR(camera.top, 10.0f + 10.0f / 3, 1e-4f);
    // The width of about 22.222 over 800 pixels gives about 0.02778 units per pixel.
    EXPECT_NEAR(camera.unitsPerPixel[0], (camera.right - camera.left) / 800, 1e-6f);
    const float u = std::sqrt(10.0f * 10 + 10 * 10 + 1);  // the diagonal beats |z|
    // The orthographic depth range straddles zero, from -u to u, with u = sqrt(201), about 14.18.
    EXPECT_NEAR(camera.nearDist, -u, 1e-4f);
    EXPECT_NEAR(camera.farDist, u, 1e-4f);

    camera.ComputeProjection(vp800, true);
    // Perspective moves the range in front of the eye: near is about 10.63 and far about 1063.
    EXPECT_NEAR(camera.nearDist, 0.75f * u, 1e-4f);
    EXPECT_NEAR(camera.farDist, 75.0f * u, 1e-3f);
    const float cx = (camera.left + camera.right) / 2;
    // 75 / 0.75 / 3 gives 33.33. Afterwards the box is symmetric about 0 and its old centre is
    // kept.
    const float m = camera.CentreFrustum();
    EXPECT_NEAR(m, 100.0f / 3, 1e-3f);
    EXPECT_NEAR(camera.frustumCentre[0], cx, 1e-5f);
    EXPECT_NEAR(camera.left + camera.right, 0.0f, 1e-4f);
}

TEST_F(CameraTest, MinimisedViewKeepsEveryFigureFinite)
{
    // Zero width, zero height, or both. GLViewport counts a zero side as 1.
    const GLViewport empty[] = {{0, 0, 0, 0}, {0, 0, 800, 0}, {0, 0, 0, 600}};
    for (const GLViewport& vp : empty) {
        camera.Reset();
        camera.ComputeProjection(vp, false);
        EXPECT_TRUE(AllFinite(camera)) << vp.w << "x" << vp.h;
        // One call of each kind, so every conversion that divides by the view's width or height
        // runs on the empty viewport.
        camera.ZoomSteps(120, vp);
        POINT a{0, 0}, b{50, 40};
        camera.DragPan(ID_MOUSE_PAN, a, b, vp);
        camera.DragRotate(ID_MOUSE_ROTATE, a, b, vp, false);
        float world[3];
        camera.PixelToWorld(b, vp, world);
        EXPECT_TRUE(AllFinite(camera)) << vp.w << "x" << vp.h;
        EXPECT_TRUE(std::isfinite(world[0]) && std::isfinite(world[1]) && std::isfinite(world[2]));
        EXPECT_TRUE(std::isfinite(camera.pan[0]) && std::isfinite(camera.angle[1]));
    }
}

TEST_F(CameraTest, WheelStepsScaleByTheZoomFactor)
{
    struct Case {
        int delta;
        float factor;
        bool zoomIn;
    };
    // One notch is 505/500 = 1.01, two notches 1.02 and three 1.03. A positive delta divides the
    // scale and a negative one multiplies it. For example, with scale 2, delta -240 gives 2.04 and
    // delta 120 gives about 1.980.
    const Case cases[] = {
        {120, 505.0f / 500, false}, {-240, 510.0f / 500, true}, {-360, 515.0f / 500, true},
        {60, 1.0f, false},  // less than a notch: no step
    };
    const GLViewport vp{0, 0, 700, 500};
    for (const Case& c : cases) {
        camera.Reset();
        camera.SetScale(2.0f);
        const ZoomChange z = camera.ZoomSteps(c.delta, vp);
        const float expected = c.zoomIn ? 2.0f * c.factor : 2.0f / c.factor;
        EXPECT_NEAR(z.factor, c.factor, 1e-6f) << c.delta;
        EXPECT_NEAR(z.scale, expected, 1e-6f) << c.delta;
        // delta / 120 is integer division, so 60 is 0 steps with factor 1 and -360 is -3 steps.
        EXPECT_EQ(z.steps, static_cast<float>(c.delta / 120));
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(camera.scale[i], expected);
    }
}

TEST_F(CameraTest, ZoomWindowScalesEachAxisAndTheNextWheelStepUnifiesThem)
{
    camera.ComputeProjection(vp800, false);
    // Width 9 and then height 9 both fall under the 10-pixel floor, so the scale stays at 1.
    EXPECT_FALSE(camera.ZoomToRect(POINT{100, 100}, POINT{109, 300}, vp800));  // 9 px wide
    EXPECT_FALSE(camera.ZoomToRect(POINT{100, 100}, POINT{300, 91}, vp800));
    EXPECT_FLOAT_EQ(camera.scale[0], 1.0f);

    // A rectangle 200 by 150 pixels in the 800 by 600 view.
    ASSERT_TRUE(camera.ZoomToRect(POINT{100, 100}, POINT{300, 250}, vp800));
    EXPECT_FLOAT_EQ(camera.scale[0], 4.0f);  // 800 / 200
    EXPECT_FLOAT_EQ(camera.scale[1], 4.0f);  // 600 / 150
    camera.Reset();
    camera.ComputeProjection(vp800, false);
    // Corners given in reverse order still span 200 by 50 pixels. X gets 4, Y gets 12, and scale Z
    // takes the smaller value.
    ASSERT_TRUE(camera.ZoomToRect(POINT{300, 250}, POINT{100, 200}, vp800));
    EXPECT_FLOAT_EQ(camera.scale[0], 4.0f);
    EXPECT_FLOAT_EQ(camera.scale[1], 12.0f);
    EXPECT_FLOAT_EQ(camera.scale[2], 4.0f);  // the smaller
    EXPECT_TRUE(std::isfinite(camera.pan[0]) && std::isfinite(camera.pan[1]));

    // After one notch out, all axes share one value, 4 / 1.01 (about 3.960), so the per-axis
    // difference left by the zoom window is gone.
    camera.ZoomSteps(120, GLViewport{0, 0, 800, 500});
    EXPECT_FLOAT_EQ(camera.scale[0], 4.0f / 1.01f);
    EXPECT_FLOAT_EQ(camera.scale[1], camera.scale[0]);
}

TEST_F(CameraTest, ScaleMustBeAFinitePositiveNumber)
{
    // Zero, negative, NaN and infinity are each refused, and scale Z keeps Reset's 1 every time.
    const float refused[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()};
    for (float s : refused) {
        EXPECT_FALSE(camera.SetScale(s)) << s;
        EXPECT_FLOAT_EQ(camera.scale[2], 1.0f);
    }
    // With the scale kept, the orthographic depth range stays open.
    camera.ComputeProjection(vp800, false);
    EXPECT_LT(camera.nearDist, camera.farDist);
    EXPECT_TRUE(camera.SetScale(2.5f));
    EXPECT_FLOAT_EQ(camera.scale[0], 2.5f);
}

TEST_F(CameraTest, StandardViewsSetAnglesAndIsoAlsoResets)
{
    struct Case {
        int id;
        float x, y, z;
        bool resets;
    };
    const Case cases[] = {
        {ID_VIEW_TOP, 0, 0, 0, false},       {ID_VIEW_BOTTOM, 0, 180, 0, false},
        {ID_VIEW_FRONT, -90, 0, 0, false},   {ID_VIEW_BACK, -90, 0, 180, false},
        {ID_VIEW_LEFT, -90, 0, 90, false},   {ID_VIEW_RIGHT, -90, 0, -90, false},
        {ID_VIEW_ISO, -60, 0, -30, true},    {ID_VIEW_ISO2, -60, 0, -120, false},
        {ID_VIEW_ISO3, -60, 0, -210, false}, {ID_VIEW_ISO4, -60, 0, -300, false},
        {ID_VIEW_RESET, -60, 0, -30, true},
    };
    for (const Case& c : cases) {
        // Scale 3, pan X 7 and quaternion x 0.5 differ from the defaults, so a reset by ISO or
        // RESET shows in every field. Only those two set pan Y, to the 2.5 passed in.
        camera.Reset();
        camera.SetScale(3.0f);
        camera.pan[0] = 7.0f;
        camera.quat[0] = 0.5f;
        camera.SetStandardView(c.id, 2.5f);
        EXPECT_EQ(camera.standardView, c.id);
        EXPECT_FLOAT_EQ(camera.angle[0], c.x) << c.id;
        EXPECT_FLOAT_EQ(camera.angle[1], c.y) << c.id;
        EXPECT_FLOAT_EQ(camera.angle[2], c.z) << c.id;
        EXPECT_FLOAT_EQ(camera.scale[1], c.resets ? 1.0f : 3.0f) << c.id;
        EXPECT_FLOAT_EQ(camera.pan[0], c.resets ? 0.0f : 7.0f) << c.id;
        EXPECT_FLOAT_EQ(camera.pan[1], c.resets ? 2.5f : 0.0f) << c.id;
        EXPECT_FLOAT_EQ(camera.quat[0], c.resets ? 0.0f : 0.5f) << c.id;
    }
    camera.Reset();
    camera.SetAngle(0, 12.0f);
    // 4999 is none of the view ids. It is stored all the same, and angle X keeps its 12.
    camera.SetStandardView(4999, 0.0f);  // unknown: remembered, angles kept
    EXPECT_EQ(camera.standardView, 4999);
    EXPECT_FLOAT_EQ(camera.angle[0], 12.0f);
}

TEST_F(CameraTest, LeftAndRightKeysWrapAngleZ)
{
    // -359 - 2 = -361 wraps to -1, 359 + 2 = 361 wraps to 1, and 10 + 2 = 12 needs no wrap.
    camera.SetAngle(2, -359.0f);
    camera.TurnZ(-2.0f);
    EXPECT_FLOAT_EQ(camera.angle[2], -1.0f);
    camera.SetAngle(2, 359.0f);
    camera.TurnZ(2.0f);
    EXPECT_FLOAT_EQ(camera.angle[2], 1.0f);
    camera.SetAngle(2, 10.0f);
    camera.TurnZ(2.0f);
    EXPECT_FLOAT_EQ(camera.angle[2], 12.0f);
}

TEST_F(CameraTest, DragsRotateOrPanByTheMode)
{
    camera.ComputeProjection(vp800, false);
    const POINT from{400, 300};
    struct Case {
        int mode;
        POINT to;
        int changedAngle;  // -1 none
        int changedPan;    // -1 none
        float amount;
    };
    // An 80-pixel move in an 800-pixel view pans a tenth of the box width; 60 of 600 pixels pans a
    // tenth of its height.
    const float panX = (camera.right - camera.left) * (80.0f / 800);
    const float panY = (camera.top - camera.bottom) * (60.0f / 600);
    // Rotation is 180 degrees per full view width or height, so 80 of 800 and 60 of 600 pixels
    // both give 18 degrees. ROTATE_Z follows dx, and the pan modes Y and Z follow an upward dy.
    const Case cases[] = {
        {ID_MOUSE_ROTATE, {480, 310}, 1, -1, 80 * 180.0f / 800},  // |dx| > |dy|: Y
        {ID_MOUSE_ROTATE, {410, 360}, 0, -1, 60 * 180.0f / 600},  // else X
        {ID_MOUSE_ROTATE_X, {480, 360}, 0, -1, 60 * 180.0f / 600},
        {ID_MOUSE_ROTATE_Y, {480, 360}, 1, -1, 80 * 180.0f / 800},
        {ID_MOUSE_ROTATE_Z, {480, 360}, 2, -1, 80 * 180.0f / 800},
        {ID_MOUSE_PAN_X, {480, 360}, -1, 0, panX},
        {ID_MOUSE_PAN_Y, {480, 240}, -1, 1, panY},  // up the screen is +Y
        {ID_MOUSE_PAN_Z, {480, 240}, -1, 2, panY},
    };
    for (const Case& c : cases) {
        // Angles and pans are cleared for each case so only this step's change is measured.
        camera.angle[0] = camera.angle[1] = camera.angle[2] = 0.0f;
        camera.pan[0] = camera.pan[1] = camera.pan[2] = 0.0f;
        const bool handled = c.changedAngle >= 0 ? camera.DragRotate(c.mode, from, c.to, vp800, false)
                                                 : camera.DragPan(c.mode, from, c.to, vp800);
        EXPECT_TRUE(handled) << c.mode;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(camera.angle[i], i == c.changedAngle ? c.amount : 0.0f, 1e-4f) << c.mode;
            EXPECT_NEAR(camera.pan[i], i == c.changedPan ? c.amount : 0.0f, 1e-4f) << c.mode;
        }
    }
    // A mode of the other kind is refused by each method.
    EXPECT_FALSE(camera.DragRotate(ID_MOUSE_PAN, from, POINT{1, 1}, vp800, false));
    EXPECT_FALSE(camera.DragPan(ID_MOUSE_ROTATE, from, POINT{1, 1}, vp800));

    // Trackball: the quaternion turns, the Euler angles stay.
    camera.angle[0] = 5.0f;
    // A drag of 200 pixels across in trackball mode.
    camera.DragRotate(ID_MOUSE_ROTATE, from, POINT{600, 300}, vp800, true);
    EXPECT_FLOAT_EQ(camera.angle[0], 5.0f);
    // For a unit quaternion, w under 0.999 means a turn of more than about 5.1 degrees (2 acos
    // 0.999).
    EXPECT_LT(camera.quat[3], 0.999f);
}

// Where each world axis points on screen (eye space: X right, Y up, Z
// towards the viewer) for the six faces, read off the model-view rotation.
TEST_F(CameraTest, StandardFacesShowTheWorldAsARoboticsUserReadsThem)
{
    struct Case {
        int id;
        const char* name;
        float x[3], y[3], z[3];  // eye directions of world X, Y, Z
    };
    const Case cases[] = {
        {ID_VIEW_TOP, "top: down -Z, X right, Y up", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {ID_VIEW_BOTTOM, "bottom: up from below, Y up", {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {ID_VIEW_FRONT, "front: from -Y, Z up", {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {ID_VIEW_BACK, "back: from +Y, Z up", {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {ID_VIEW_LEFT, "left: from -X, Z up", {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {ID_VIEW_RIGHT, "right: from +X, Z up", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        camera.Reset();
        camera.SetStandardView(c.id, 0.0f);
        // Built with trackball false, so the Euler angles and not the quaternion make the matrix.
        camera.BuildRotation(false);
        const float* axes[3] = {c.x, c.y, c.z};
        // The rotation is in column order, so column col is where world axis col points in eye
        // space. For example, the front view sends world Y to eye -Z and world Z to eye +Y.
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row)
                EXPECT_NEAR(camera.rotation[col * 4 + row], axes[col][row], 1e-5f)
                    << c.name << ", world axis " << col << ", eye row " << row;
    }
}

TEST_F(CameraTest, PixelToWorldArrangesThePointForTheStandardView)
{
    camera.ComputeProjection(vp800, false);
    // With y downwards, (600, 150) is three quarters across and three quarters up, 450 of 600
    // pixels from the bottom.
    const POINT pt{600, 150};
    camera.SetStandardView(ID_VIEW_TOP, 0.0f);
    float base[3];
    camera.PixelToWorld(pt, vp800, base);
    EXPECT_NEAR(base[0], camera.left + (camera.right - camera.left) * 0.75f, 1e-4f);
    EXPECT_NEAR(base[1], camera.bottom + (camera.top - camera.bottom) * 0.75f, 1e-4f);
    EXPECT_EQ(base[2], 0.0f);
    struct Case {
        int id;
        float x, y, z;  // in terms of base x (bx) and y (by): sign * which
    };
    const float bx = base[0], by = base[1];
    // Each face puts the screen x and y into two world axes with a sign. For example, front sends
    // y to world Z, and left sends -x to world Y.
    const Case cases[] = {
        {ID_VIEW_BOTTOM, -bx, by, 0}, {ID_VIEW_FRONT, bx, 0, by}, {ID_VIEW_BACK, -bx, 0, by},
        {ID_VIEW_LEFT, 0, -bx, by}, {ID_VIEW_RIGHT, 0, bx, by},
    };
    for (const Case& c : cases) {
        camera.SetStandardView(c.id, 0.0f);
        float w[3];
        camera.PixelToWorld(pt, vp800, w);
        EXPECT_NEAR(w[0], c.x, 1e-4f) << c.id;
        EXPECT_NEAR(w[1], c.y, 1e-4f) << c.id;
        EXPECT_NEAR(w[2], c.z, 1e-4f) << c.id;
    }
}

TEST_F(CameraTest, SceneBoundsOnlyGrowAndIgnoreBadCoordinates)
{
    // Only ymin grows, to -3; the other values lie inside the defaults 0..10, 0..10 and 0..1.
    camera.GrowSceneBounds(2, 5, -3, 4, 0.5f, 0.8f);
    const float afterFirst[6] = {0, 10, -3, 10, 0, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(camera.extents[i], afterFirst[i]) << i;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The infinities and NaNs are skipped; 20 raises ymax and -4 lowers zmin.
    camera.GrowSceneBounds(-inf, inf, nan, 20, -4, nan);
    const float afterSecond[6] = {0, 10, -3, 20, -4, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(camera.extents[i], afterSecond[i]) << i;
}
