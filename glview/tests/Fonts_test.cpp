// The three font kinds on a real context: display lists of bitmap and
// polygon glyphs, and GDI text copied with glBitmap.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "GLTestWindow.h"
#include "WGLBitmapFont.h"
#include "WGLChnFont.h"
#include "WGLOutlineFont.h"

using gltest::GLTestWindow;
using gltest::Rgb;

namespace {
const Rgb kBlack{0, 0, 0};
}

TEST(Fonts, BitmapFontDrawsGlyphsAtTheRasterPosition)
{
    GLTestWindow w(200, 100);
    ASSERT_TRUE(w.Ok());
    CWGLBitmapFont font(w.hdc(), "Arial", 12);
    ASSERT_NE(font.GetBase(), 0u);
    w.Begin2D();
    glColor3f(1, 1, 1);
    glRasterPos2i(10, 10);
    font.Print("HELLO");
    EXPECT_GT(w.CountDiffering(10, 8, 80, 20, kBlack), 20);
    EXPECT_EQ(w.CountDiffering(110, 50, 80, 40, kBlack), 0);
    w.Begin2D();
    glRasterPos2i(10, 10);
    font.Print("");
    font.Print(nullptr);
    EXPECT_EQ(w.CountDiffering(0, 0, 200, 100, kBlack), 0);
}

TEST(Fonts, OutlineFontDrawsPolygonGlyphsAtTheModelViewOrigin)
{
    GLTestWindow w(200, 100);
    ASSERT_TRUE(w.Ok());
    CWGLOutlineFont font(w.hdc(), "Arial", 12);
    ASSERT_NE(font.GetBase(), 0u);
    w.Begin2D();
    glColor3f(1, 1, 1);
    glTranslatef(10, 10, 0);
    glScalef(40, 40, 1);  // one em per unit
    font.Print("HI");
    EXPECT_GT(w.CountDiffering(10, 10, 80, 40, kBlack), 100);
    EXPECT_EQ(w.CountDiffering(120, 60, 70, 30, kBlack), 0);
}

// A font whose lists could not be made must print nothing, not call
// whatever lists 1-255 the scene owns (base 0 plus a character code).
TEST(Fonts, FontWithoutListsPrintsNothing)
{
    GLTestWindow w(64, 64);
    ASSERT_TRUE(w.Ok());
    w.Begin2D();
    glNewList('A', GL_COMPILE);  // a scene list that happens to have id 65
    glColor3f(1, 1, 1);
    glRectf(0, 0, 64, 64);
    glEndList();

    CWGLBitmapFont noFace(w.hdc(), "", 12);
    CWGLBitmapFont noDC(nullptr, "Arial", 12);
    EXPECT_EQ(noFace.GetBase(), 0u);
    EXPECT_EQ(noDC.GetBase(), 0u);
    wglMakeCurrent(nullptr, nullptr);
    CWGLOutlineFont noContext(w.hdc(), "Arial", 12);
    EXPECT_EQ(noContext.GetBase(), 0u);

    w.Begin2D();
    glRasterPos2i(5, 5);
    noFace.Print("A");
    noContext.Print("A");
    EXPECT_EQ(w.CountDiffering(0, 0, 64, 64, kBlack), 0);
    glDeleteLists('A', 1);
}

TEST(Fonts, ChnFontCopiesGdiTextInItsColour)
{
    GLTestWindow w(200, 60);
    ASSERT_TRUE(w.Ok());
    CWGLChnFont font;
    // SimSun written in code page 936; Wine substitutes a font when it has none.
    ASSERT_TRUE(font.CreateFont("\xCB\xCE\xCC\xE5", 20));
    font.SetColor(RGB(255, 0, 0));
    w.Begin2D();
    font.DrawText(10, 10, "Zoom");
    EXPECT_GT(w.CountDiffering(10, 5, 80, 30, kBlack), 30);
    EXPECT_EQ(w.CountDiffering(120, 0, 80, 60, kBlack), 0);
    EXPECT_EQ(w.Pixel(0, 0).r, 0);
    int red = 0, other = 0;
    for (int x = 10; x < 70; ++x) {
        for (int y = 8; y < 30; ++y) {
            const Rgb p = w.Pixel(x, y);
            red += p.r > 200 && p.g < 30;
            other += p.g > 30 || p.b > 30;
        }
    }
    EXPECT_GT(red, 30);
    EXPECT_EQ(other, 0);

    // Chinese text (code page 936) goes through as well.
    w.Begin2D();
    font.DrawText(10, 10, "\xCB\xF5\xB7\xC5");
    EXPECT_GT(w.CountDiffering(10, 5, 80, 30, kBlack), 10);
}

TEST(Fonts, ChnFontOwnsOneGdiFontAtATime)
{
    CWGLChnFont font;
    ASSERT_TRUE(font.CreateFont("Arial", 12));
    HFONT first = font.GetFont();
    ASSERT_TRUE(font.CreateFont("Arial", 16));
    EXPECT_NE(font.GetFont(), first);
    EXPECT_EQ(GetObjectType(first), 0u);  // the replaced font was deleted
    HFONT second = font.GetFont();
    font.DeleteFont();
    EXPECT_EQ(font.GetFont(), nullptr);
    EXPECT_EQ(GetObjectType(second), 0u);
    font.DeleteFont();  // a second delete does nothing
}
