/*
 * Draws the axis icon in window pixels: Origin places it in the chosen corner, and Draw runs a
 * line from there along each rotated axis, then labels its end with either font. The bitmap and
 * outline entry points differ only in which font pointer they pass, and when both pointers are
 * null the lines are drawn without labels.
 */
#include "OpenGLBaseAxisIcon.h"

#include <windows.h>
#include <GL/gl.h>

#include "WGLBitmapFont.h"
#include "WGLOutlineFont.h"

void COpenGLBaseAxisIcon::Origin(const AxisIconParams& params, float* x, float* y)
{
    // The origin sits 1.6 axis lengths in from both edges: with size 20 and a 400x300 viewport,
    // corner 2 gives (368, 268). Any corner other than 1 to 3 uses bottom-left.
    const float o = 1.6f * params.size;
    const float w = static_cast<float>(params.width), h = static_cast<float>(params.height);
    switch (params.corner) {
    case 1: *x = o; *y = h - o; break;
    case 2: *x = w - o; *y = h - o; break;
    case 3: *x = w - o; *y = o; break;
    default: *x = o; *y = o; break;
    }
}

void COpenGLBaseAxisIcon::DrawBitmap(const CWGLBitmapFont* font, const AxisIconParams& params)
{
    Draw(font, nullptr, params);
}

void COpenGLBaseAxisIcon::DrawOutline(const CWGLOutlineFont* font, const AxisIconParams& params)
{
    Draw(nullptr, font, params);
}

void COpenGLBaseAxisIcon::Draw(const CWGLBitmapFont* bitmapFont, const CWGLOutlineFont* outlineFont,
                               const AxisIconParams& params)
{
    // Styles other than 0 or 1, and a null rotation, draw nothing at all.
    if ((params.style != 0 && params.style != 1) || !params.rotation)
        return;
    static const float kStyleColours[3][4] = {{1, 0, 0, 0.5f}, {0, 1, 0, 0.5f}, {0, 0, 1, 0.5f}};
    static const float kWhite[4] = {1, 1, 1, 1};
    static const char* const kNames[3] = {"X", "Y", "Z"};
    float ox = 0.0f, oy = 0.0f;
    Origin(params, &ox, &oy);
    const float s = static_cast<float>(params.size);
    // Labels start a fifth of the font size beyond the axis end, in both x and y.
    const float t = params.fontSize / 5.0f;
    const float* r = params.rotation;
    for (int axis = 0; axis < 3; ++axis) {
        // Column `axis` of the rotation: the unit axis as the viewer sees it.
        const float ex = ox + s * r[axis * 4], ey = oy + s * r[axis * 4 + 1];
        // Style 0 draws all three axes opaque white; style 1 gives each axis its own colour at
        // alpha 0.5.
        glColor4fv(params.style == 0 ? kWhite : kStyleColours[axis]);
        glBegin(GL_LINES);
        glVertex2f(ox, oy);
        glVertex2f(ex, ey);
        glEnd();
        // Bitmap glyphs are drawn at the raster position. Outline glyphs need the matrix moved to
        // the label and scaled by the font size, then popped so the next axis starts from the same
        // matrix.
        if (bitmapFont) {
            glRasterPos2f(ex + t, ey + t);
            bitmapFont->Print(kNames[axis]);
        } else if (outlineFont) {
            glPushMatrix();
            glTranslatef(ex + t, ey + t, 0.0f);
            glScalef(static_cast<float>(params.fontSize), static_cast<float>(params.fontSize), 1.0f);
            outlineFont->Print(kNames[axis]);
            glPopMatrix();
        }
    }
}
