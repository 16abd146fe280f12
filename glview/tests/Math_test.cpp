// Degree trigonometry, the bounding box record and the quaternion code of
// the trackball.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "BoundBox.h"
#include "FastMath.h"
#include "GLTestWindow.h"
#include "Trackball.h"
#include "ViewCamera.h"

TEST(FastMath, Rotate2DTurnsAPointByDegrees)
{
    struct Case {
        int flag;
        float x, y, degrees, expected;
    };
    const Case cases[] = {
        {0, 1, 0, 90, 0},      // new x of (1, 0) turned by 90
        {1, 1, 0, 90, 1},      // new y
        {0, 0, 1, 90, -1},
        {1, 2, 0, 30, 1},      // 2 sin 30
        {0, 1, 1, 45, 0},
    };
    CFastMath math;
    for (const Case& c : cases)
        EXPECT_NEAR(math.Rotate2D(c.flag, c.x, c.y, c.degrees), c.expected, 1e-6f)
            << c.flag << " " << c.x << "," << c.y << " by " << c.degrees;
    EXPECT_NEAR(math.Sin(30.0f), 0.5f, 1e-7f);
    EXPECT_NEAR(TanDeg(45.0f), 1.0f, 1e-6f);
}

TEST(BoundBox, SetAndGetByAxisPairsStoreMinimaFirst)
{
    CBoundBox box;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(box.Get(i), 0.0f);
    box.Set(1, 2, 3, 4, 5, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(box.Get(i), static_cast<float>(i + 1));
    const float stored[6] = {1, 3, 5, 2, 4, 6};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(box.Data()[i], stored[i]);
    box.Clear();
    EXPECT_EQ(box.Get(5), 0.0f);
}

TEST(Trackball, IdenticalPointsGiveTheIdentityAndAFullWidthDragAHalfTurn)
{
    float q[4];
    TrackballQuat(0.3f, -0.2f, 0.3f, -0.2f, q);
    EXPECT_EQ(q[0], 0.0f);
    EXPECT_EQ(q[3], 1.0f);

    // Across the whole width at y = 0: t = 2 / 1.6 clamps to 1, angle 180.
    TrackballQuat(-1.0f, 0.0f, 1.0f, 0.0f, q);
    EXPECT_NEAR(q[3], 0.0f, 1e-6f);  // cos 90
    EXPECT_NEAR(q[0], 0.0f, 1e-6f);
    EXPECT_NEAR(q[1], -1.0f, 1e-6f);  // about -Y (p2 x p1)
    EXPECT_NEAR(q[2], 0.0f, 1e-6f);

    // Near the centre the point sits on the sphere, further out on the sheet.
    EXPECT_NEAR(ProjectToSphere(0.8, 0.0, 0.0), 0.8, 1e-12);
    EXPECT_NEAR(ProjectToSphere(0.8, 1.0, 0.0), 0.32, 1e-12);
}

TEST(Trackball, EveryNinetyEighthCompositionRenormalises)
{
    ResetQuatCompositionCount();
    const float identity[4] = {0, 0, 0, 1};
    const float doubled[4] = {0, 0, 0, 2};  // squared magnitude 4
    float out[4];
    for (int i = 0; i < 97; ++i) {
        AddQuats(identity, doubled, out);
        ASSERT_FLOAT_EQ(out[3], 2.0f) << "composition " << i + 1;
    }
    AddQuats(identity, doubled, out);  // the 98th: divided by x2+y2+z2+w2
    EXPECT_FLOAT_EQ(out[3], 0.5f);
    EXPECT_EQ(QuatCompositionCount(), 0);

    // The output may be the second operand.
    float q[4] = {0, 0, 0, 1};
    const float turn[4] = {0, 0, std::sin(0.25f), std::cos(0.25f)};
    AddQuats(turn, q, q);
    EXPECT_NEAR(q[2], std::sin(0.25f), 1e-6f);
}

// Switching to trackball mode continues from the Euler orientation: the
// quaternion of the angles gives the same matrix, and both equal what
// glRotatef X, Y, Z in this order builds.
TEST(Trackball, EulerQuaternionAndGLRotationsAgree)
{
    gltest::GLTestWindow w(16, 16);
    ASSERT_TRUE(w.Ok());
    const float angles[][3] = {{-60, 0, -30}, {-90, 0, 180}, {10, 20, 30}, {0, 180, 0}, {33, -47, 115}};
    CViewCamera& camera = CViewCamera::Instance();
    for (const auto& a : angles) {
        camera.Reset();
        for (int i = 0; i < 3; ++i)
            camera.SetAngle(i, a[i]);
        camera.BuildRotation(false);
        float fromQuat[16], gl[16];
        QuatToMatrix(camera.quat, fromQuat);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(a[0], 1, 0, 0);
        glRotatef(a[1], 0, 1, 0);
        glRotatef(a[2], 0, 0, 1);
        glGetFloatv(GL_MODELVIEW_MATRIX, gl);
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(camera.rotation[i], gl[i], 1e-5f) << a[0] << "," << a[1] << "," << a[2] << " m" << i;
            EXPECT_NEAR(fromQuat[i], gl[i], 1e-5f) << a[0] << "," << a[1] << "," << a[2] << " m" << i;
        }
    }
    camera.Reset();
}
