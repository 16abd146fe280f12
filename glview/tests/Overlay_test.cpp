// Background gradient, rulers and the axis icon.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "GLTestWindow.h"
#include "OpenGLBaseAxisIcon.h"
#include "OpenGLBaseRuler.h"
#include "OpenGLShape.h"
#include "WGLBitmapFont.h"

using gltest::Distance;
using gltest::GLTestWindow;
using gltest::Rgb;

namespace {
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kClear = RGB(10, 20, 30);
}  // namespace

TEST(Gradient, StylesPaintVerticalHorizontalAndRadialGradients)
{
    GLTestWindow w(200, 80);
    ASSERT_TRUE(w.Ok());
    COpenGLShape shape;
    const int rect[4] = {0, 0, 200, 80};
    struct Case {
        int style;
        int x1, y1;  // should show colour1
        int x2, y2;  // should show colour2
    };
    const Case cases[] = {
        {1, 100, 0, 100, 79},  // colour1 along the bottom
        {2, 199, 40, 0, 40},   // colour1 along the right
        {3, 1, 40, 100, 40},   // rim (radius 100 about (100, 40)) and centre
    };
    for (const Case& c : cases) {
        w.Begin2D(kClear);
        shape.Gradient2D(c.style, kBlue, kYellow, rect);
        EXPECT_LE(Distance(w.Pixel(c.x1, c.y1), Rgb{0, 0, 255}), 12) << c.style;
        EXPECT_LE(Distance(w.Pixel(c.x2, c.y2), Rgb{255, 255, 0}), 12) << c.style;
    }
    // Radial: outside the disc the clear colour stays.
    w.Begin2D(kClear);
    shape.Gradient2D(3, kBlue, kYellow, rect);
    EXPECT_LE(Distance(w.Pixel(1, 1), Rgb{10, 20, 30}), 2);
    // Unknown styles draw nothing.
    w.Begin2D(kClear);
    shape.Gradient2D(7, kBlue, kYellow, rect);
    EXPECT_EQ(w.CountDiffering(0, 0, 200, 80, Rgb{10, 20, 30}, 2), 0);
}

TEST(Ruler, TickStepFollowsTheDecadeRuleAndStaysBounded)
{
    struct Case {
        float extent;
        float step;
        int count;
    };
    const Case cases[] = {
        {12.5f, 1, 12},     {450, 10, 45},       {2000, 100, 20},   {100, 10, 10},
        {7.5f, 1, 7},       {3.5f, 1, 3},        {5e7f, 1e7f, 5},   {1e8f, 1e7f, 10},
        {0, 0, 0},          {-40, 0, 0},
    };
    for (const Case& c : cases) {
        const RulerTicks t = COpenGLBaseRuler::TickStep(c.extent);
        EXPECT_FLOAT_EQ(t.step, c.step) << c.extent;
        EXPECT_EQ(t.count, c.count) << c.extent;
    }
    const float wild[] = {3e12f, 9.99e9f, FLT_MAX, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
    for (float extent : wild) {
        const RulerTicks t = COpenGLBaseRuler::TickStep(extent);
        EXPECT_LE(t.count, COpenGLBaseRuler::kMaxTicks) << extent;
        if (t.count > 0) {
            EXPECT_LE(t.step * t.count, extent) << extent;  // no tick beyond the extent
        }
    }
}

namespace {
// Line segments a ruler draw emits, counted through GL feedback, seen from
// an orthographic box of +-range on every axis.
int CountRulerLines(const float extents[6], double range)
{
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-range, range, -range, range, -range, range);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(30.0f, 1.0f, 1.0f, 0.0f);  // so that no ruler is seen end-on
    COpenGLBaseRuler ruler;
    ruler.DrawWithBitmapFont(nullptr, 1, 0);
    ruler.Draw(extents, 0);
    const GLint used = glRenderMode(GL_RENDER);
    int lines = 0;
    for (GLint i = 0; i < used;) {
        const GLint token = static_cast<GLint>(buffer[i]);
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            ++lines;
            i += 1 + 2 * 3;
        } else {
            ++i;
        }
    }
    return used < 0 ? -1 : lines;  // -1: the buffer overflowed
}
}  // namespace

TEST(Ruler, DrawsTicksOnBothSidesExceptForZAndStaysBoundedForWildExtents)
{
    GLTestWindow w(16, 16);
    ASSERT_TRUE(w.Ok());
    struct Case {
        float extents[6];
        int lines;
    };
    const Case cases[] = {
        {{-0.5f, 0.9f, -0.5f, 0.9f, 0.0f, 0.9f}, 3},            // axis lines only
        {{-0.5f, 12.5f, -0.5f, 0.9f, 0.0f, 0.9f}, 3 + 2 * 11},  // X: +-1 .. +-11
        {{-0.5f, 0.9f, -0.5f, 12.5f, 0.0f, 0.9f}, 3 + 2 * 11},  // Y likewise
        {{-0.5f, 0.9f, -0.5f, 0.9f, 0.0f, 12.5f}, 3 + 11},      // Z: positive side only
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountRulerLines(c.extents, 40.0), c.lines);

    // One far-off coordinate must not turn into hundreds of thousands of
    // tick lines a frame.
    const float wild[6] = {-1.0f, 3e12f, -1.0f, 1.0f, 0.0f, 1.0f};
    const int lines = CountRulerLines(wild, 8e12);
    EXPECT_GE(lines, 3);
    EXPECT_LE(lines, 3 + 2 * COpenGLBaseRuler::kMaxTicks);
}

TEST(AxisIcon, OriginFollowsTheCornerAndTheLinesTheRotation)
{
    struct Case {
        int corner;
        float x, y;
    };
    const Case cases[] = {{0, 32, 32}, {1, 32, 568}, {2, 768, 568}, {3, 768, 32}, {9, 32, 32}};
    for (const Case& c : cases) {
        AxisIconParams p;
        p.corner = c.corner;
        p.size = 20;
        p.width = 800;
        p.height = 600;
        float x = 0, y = 0;
        COpenGLBaseAxisIcon::Origin(p, &x, &y);
        EXPECT_FLOAT_EQ(x, c.x) << c.corner;
        EXPECT_FLOAT_EQ(y, c.y) << c.corner;
    }

    GLTestWindow w(120, 120);
    ASSERT_TRUE(w.Ok());
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    AxisIconParams p;
    p.style = 1;
    p.size = 30;
    p.width = 120;
    p.height = 120;
    p.rotation = identity;
    COpenGLBaseAxisIcon icon;
    w.Begin2D();
    icon.DrawBitmap(nullptr, p);
    // Origin (48, 48): X runs right in red, Y up in green; Z points at the
    // viewer. A line on a pixel edge lands on one of the two rows beside it.
    EXPECT_GT(w.CountDiffering(58, 46, 10, 4, Rgb{0, 0, 0}), 8);
    EXPECT_GT(w.CountDiffering(46, 58, 4, 10, Rgb{0, 0, 0}), 8);
    EXPECT_GT(w.Pixel(63, 48).r + w.Pixel(63, 47).r, 200);
    EXPECT_EQ(w.Pixel(63, 48).g + w.Pixel(63, 47).g, 0);
    EXPECT_GT(w.Pixel(48, 63).g + w.Pixel(47, 63).g, 200);
    EXPECT_EQ(w.Pixel(48, 63).r + w.Pixel(47, 63).r, 0);

    p.style = 2;  // other styles draw nothing
    w.Begin2D();
    icon.DrawBitmap(nullptr, p);
    EXPECT_EQ(w.CountDiffering(0, 0, 120, 120, Rgb{0, 0, 0}, 2), 0);
}
