// Frame-rate counter, palette, render modes, lights and material.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "GLTestWindow.h"
#include "LightTable.h"
#include "OpenGLEnvSet.h"
#include "OpenGLShape.h"
#include "OpenGLState.h"
#include "RenderMode.h"

using gltest::GLTestWindow;
using gltest::Rgb;

TEST(FrameRate, RecomputesOnceMoreThanASecondHasPassed)
{
    COpenGLEnvSet& env = COpenGLEnvSet::Instance();
    FrameRateCounter counter;
    counter.lastTick = 10000;
    counter.lastTime = 10.0f;
    counter.fps = 42.0f;
    EXPECT_FLOAT_EQ(env.FrameRate(counter, 10400), 10.0f);
    EXPECT_FLOAT_EQ(env.FrameRate(counter, 11000), 10.0f);  // exactly 1 s: not yet
    EXPECT_FLOAT_EQ(counter.fps, 42.0f);
    // Passes explicit millisecond ticks instead of reading a clock, so each step is exact; the
    // expected return value stays at the stored 10 until a recompute moves it to 12000 / 1000 =
    // 12.
    EXPECT_FLOAT_EQ(env.FrameRate(counter, 12000), 12.0f);  // 3 calls in 2 s
    EXPECT_FLOAT_EQ(counter.fps, 1.5f);
    EXPECT_EQ(counter.frames, 0);
}

TEST(FrameRate, SurvivesTheWrapOfTheMillisecondCounter)
{
    COpenGLEnvSet& env = COpenGLEnvSet::Instance();
    FrameRateCounter counter;
    // 0u - 1000u wraps to 2^32 - 1000, so the ticks that follow straddle the wrap of the unsigned
    // counter.
    counter.lastTick = 0u - 1000u;  // one second before the wrap
    env.FrameRate(counter, 0u - 500u);
    EXPECT_EQ(counter.frames, 1);
    // Unsigned subtraction gives 500 - (2^32 - 1000) = 1500 ms, more than a second, so the two
    // frames counted so far give 2 / 1.5.
    env.FrameRate(counter, 500);  // 1.5 s later, after the wrap
    EXPECT_NEAR(counter.fps, 2.0f / 1.5f, 1e-5f);
    EXPECT_EQ(counter.lastTick, 500u);
    // The call at 1500 is exactly 1000 ms after 500 and does not recompute; only the call at 1600
    // does, counting all 11 frames over 1100 ms.
    for (int i = 0; i < 11; ++i)
        env.FrameRate(counter, 600 + i * 100);  // 11 frames up to 1600: 1.1 s
    EXPECT_NEAR(counter.fps, 10.0f, 1e-4f);
}

TEST(Palette, ThreeThreeTwoFormatKeepsTheSystemColours)
{
    // A zeroed descriptor with only an 8-bit 3-3-2 layout: red in bits 0-2, green in bits 3-5,
    // blue in bits 6-7.
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.cColorBits = 8;
    pfd.cRedBits = 3, pfd.cRedShift = 0;
    pfd.cGreenBits = 3, pfd.cGreenShift = 3;
    pfd.cBlueBits = 2, pfd.cBlueShift = 6;
    const std::vector<PALETTEENTRY> p = COpenGLEnvSet::PaletteEntries(pfd);
    ASSERT_EQ(p.size(), 256u);
    EXPECT_EQ(p[0].peRed + p[0].peGreen + p[0].peBlue, 0);
    EXPECT_EQ(p[255].peRed, 255);
    EXPECT_EQ(p[255].peBlue, 255);
    // Three red bits give a ramp in steps of 255 / 7, so value 5 maps to 5 * 255 / 7 = 182.1,
    // truncated to 182.
    EXPECT_EQ(p[5].peRed, 182);  // red bits 101
    // The plain ramp would give blue 1 of 3 as 85 and red 3 of 7 as 109, so the expected 128 here,
    // and the values at 173 and 236, check entries overwritten with fixed colours.
    EXPECT_EQ(p[1 << 6].peBlue, 128);  // replaced: (0, 0, 128)
    EXPECT_EQ(p[3].peRed, 128);
    EXPECT_EQ(p[3].peGreen, 0);
    EXPECT_EQ(p[173].peGreen, 192);
    EXPECT_EQ(p[236].peBlue, 240);
    // Another 8-bit layout gets the plain ramps.
    pfd.cRedShift = 5, pfd.cBlueShift = 0, pfd.cGreenShift = 2;
    pfd.cBlueBits = 2;
    // With red moved to the top and blue to the bottom, index 3 is blue bits 11, the top of the
    // two-bit ramp, and red bits 000.
    const std::vector<PALETTEENTRY> q = COpenGLEnvSet::PaletteEntries(pfd);
    EXPECT_EQ(q[3].peBlue, 255);
    EXPECT_EQ(q[3].peRed, 0);
}

TEST(RenderModes, SetShadingPolygonsLinesBlendingAndTwoSidedLighting)
{
    GLTestWindow w(16, 16);
    ASSERT_TRUE(w.Ok());
    struct Expect {
        int mode;
        GLint shade, polygon;
        float lineWidth;  // 0: unchanged
        GLboolean blend;
        int twoSide;      // -1: unchanged
    };
    const Expect cases[] = {
        {1, GL_FLAT, GL_FILL, 1.0f, GL_FALSE, -1},   {2, GL_SMOOTH, GL_LINE, 1.125f, GL_TRUE, 1},
        {3, GL_FLAT, GL_LINE, 1.0f, GL_FALSE, 0},    {4, GL_SMOOTH, GL_POINT, 0.0f, GL_TRUE, 1},
        {0, GL_SMOOTH, GL_FILL, 1.125f, GL_TRUE, 1}, {77, GL_SMOOTH, GL_FILL, 1.125f, GL_TRUE, 1},
    };
    for (const Expect& e : cases) {
        // Line width and two-sided lighting are set to known values before each mode, so a mode
        // that leaves them alone reads back 3 and 1 (7 & 1).
        glLineWidth(3.0f);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 7 & 1);  // a known "before" value: on
        ApplyRenderMode(e.mode);
        GLint shade = 0, polygon[2] = {}, twoSide = -1;
        GLfloat width = 0;
        glGetIntegerv(GL_SHADE_MODEL, &shade);
        glGetIntegerv(GL_POLYGON_MODE, polygon);
        glGetFloatv(GL_LINE_WIDTH, &width);
        glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSide);
        EXPECT_EQ(shade, e.shade) << e.mode;
        EXPECT_EQ(polygon[0], e.polygon) << e.mode;
        EXPECT_EQ(polygon[1], e.polygon) << e.mode;
        EXPECT_FLOAT_EQ(width, e.lineWidth == 0.0f ? 3.0f : e.lineWidth) << e.mode;
        EXPECT_EQ(glIsEnabled(GL_BLEND), e.blend) << e.mode;
        EXPECT_EQ(twoSide, e.twoSide < 0 ? 1 : e.twoSide) << e.mode;
    }
}

namespace {

// A unit-radius sphere filling a 64x64 view, lit by whatever is set up.
void DrawLitSphere()
{
    // The orthographic box of +-1.2 maps 2.4 units onto 64 pixels, so the unit sphere is a disc of
    // about 26.7 pixels radius about pixel (32, 32).
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1.2, 1.2, -1.2, 1.2, -5, 5);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    glColor3f(1, 1, 1);
    COpenGLShape shape;
    const float centre[3] = {0, 0, 0};
    shape.SolidSphere(0, 1.0f, 32, 32, centre);
}

LightTable NoLights() { return LightTable{}; }

}  // namespace

TEST(Lights, WithNoLightEnabledTheDefaultLightShinesFromPlusXPlusY)
{
    GLTestWindow w(64, 64);
    ASSERT_TRUE(w.Ok());
    // GL transforms a light position by the model-view current when it is set, so an identity
    // matrix makes the read-back GL_POSITION equal what ApplyLights passed.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    COpenGLState state;
    const LightTable lights = NoLights();
    MaterialBlock material = {};
    state.ApplyLights(lights, material);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    for (int n = 1; n < 8; ++n)
        EXPECT_FALSE(glIsEnabled(GL_LIGHT0 + n)) << n;
    GLfloat position[4], diffuse[4], shininess = 0;
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_FLOAT_EQ(position[3], 0.0f);  // directional
    EXPECT_FLOAT_EQ(diffuse[0], 0.9f);
    EXPECT_FLOAT_EQ(shininess, 89.6f);

    DrawLitSphere();
    // A pixel 18 off centre on both axes is 18 * 1.414 = 25.5 pixels out, just inside the 26.7
    // pixel disc.
    const Rgb litSide = w.Pixel(32 + 18, 32 + 18);   // faces (+x, +y)
    const Rgb darkSide = w.Pixel(32 - 18, 32 - 18);  // faces (-x, -y)
    EXPECT_GT(litSide.r, 150);
    EXPECT_GT(litSide.r, darkSide.r + 80);
}

TEST(Lights, OneEnabledRecordGivesAPositionalLightAndTheMaterialBlock)
{
    GLTestWindow w(64, 64);
    ASSERT_TRUE(w.Ok());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    LightTable lights = NoLights();
    LightRecord& red = lights.lights[3];
    red.enabled = 1;
    const float redDiffuse[4] = {1, 0, 0, 1};
    const float none[4] = {0, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        red.diffuse[i] = redDiffuse[i];
        red.ambient[i] = none[i];
        red.specular[i] = none[i];
    }
    // The light sits on +z at distance 4 in front of the sphere, so the normal (0, 0, 1) at the
    // disc's centre points straight at it.
    red.position[0] = 0, red.position[1] = 0, red.position[2] = 4;
    MaterialBlock material = {};
    const float spec[4] = {0.25f, 0.5f, 0.75f, 1};
    for (int i = 0; i < 4; ++i)
        material.specular[i] = spec[i];
    material.shininess = 12.0f;
    COpenGLState state;
    state.ApplyLights(lights, material);
    // Only record 3 is enabled, so GL_LIGHT3 must be the one light on and the fallback GL_LIGHT0
    // must stay off.
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(glIsEnabled(GL_LIGHT0 + n) != GL_FALSE, n == 3) << n;
    GLfloat position[4], materialSpec[4], shininess = 0;
    glGetLightfv(GL_LIGHT3, GL_POSITION, position);
    // Reading the back face checks that the material block is applied to back faces too, not only
    // front ones.
    glGetMaterialfv(GL_BACK, GL_SPECULAR, materialSpec);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_FLOAT_EQ(position[2], 4.0f);
    EXPECT_FLOAT_EQ(position[3], 1.0f);  // positional
    EXPECT_FLOAT_EQ(materialSpec[1], 0.5f);
    EXPECT_FLOAT_EQ(shininess, 12.0f);

    DrawLitSphere();  // white surface, red light in front: red only
    const Rgb centre = w.Pixel(32, 32);  // green and blue only from the 0.2 model ambient
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 70);
    EXPECT_LT(centre.b, 70);
}
