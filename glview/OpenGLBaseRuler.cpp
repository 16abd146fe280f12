#include "OpenGLBaseRuler.h"

#include <windows.h>
#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "WGLBitmapFont.h"
#include "WGLOutlineFont.h"

namespace {
// Axis colours: the line at 0.75, the ticks and labels at 0.5.
void AxisColour(int axis, float level)
{
    glColor4f(axis == 0 ? level : 0.0f, axis == 1 ? level : 0.0f, axis == 2 ? level : 0.0f, level);
}

// A point on `axis` at distance d, moved by `across` in the axis's tick
// direction (Y for the X ruler, X for the others), from the foot point.
void RulerVertex(int axis, float d, float across, const float foot[2])
{
    switch (axis) {
    case 0: glVertex3f(d, across, 0.0f); break;
    case 1: glVertex3f(across, d, 0.0f); break;
    default: glVertex3f(foot[0] + across, foot[1], d); break;
    }
}
}  // namespace

RulerTicks COpenGLBaseRuler::TickStep(float extent)
{
    RulerTicks ticks;
    if (!std::isfinite(extent) || extent <= 0.0f)
        return ticks;
    if (extent <= 10.0f) {
        // Below 5 the decade rule would step by 0.1, which whole-number labels
        // cannot show: step 1, and no tick beyond the extent.
        ticks.step = 1.0f;
        ticks.count = static_cast<int>(extent);
        return ticks;
    }
    // The largest decade T (from 10 up) with extent > T. Up to 10^8 this is the
    // first of 10^7, 10^6, ..., 10 below the extent; beyond, the ladder goes on
    // so that one far-off coordinate cannot ask for millions of ticks a frame.
    double t = 10.0;
    while (extent > t * 10.0)
        t *= 10.0;
    const double n = std::floor(extent / t);
    if (n >= 5.0) {
        ticks.step = static_cast<float>(t);
        ticks.count = static_cast<int>(n);
    } else {
        ticks.step = static_cast<float>(t / 10.0);
        ticks.count = static_cast<int>(std::floor(extent / (t / 10.0)));
    }
    return ticks;
}

void COpenGLBaseRuler::DrawWithBitmapFont(const CWGLBitmapFont* font, int noLabel, int noTick)
{
    m_bitmapFont = font;
    m_outlineFont = nullptr;
    m_noLabel = noLabel;
    m_noTick = noTick;
}

void COpenGLBaseRuler::DrawWithOutlineFont(const CWGLOutlineFont* font, int noLabel, int noTick)
{
    m_outlineFont = font;
    m_bitmapFont = nullptr;
    m_noLabel = noLabel;
    m_noTick = noTick;
}

void COpenGLBaseRuler::Draw(const float extents[6], int zPos)
{
    float foot[2] = {0.0f, 0.0f};
    switch (zPos) {
    case 1: foot[0] = extents[1]; break;
    case 2: foot[1] = extents[3]; break;
    case 3: foot[0] = extents[0]; break;
    case 4: foot[1] = extents[2]; break;
    default: break;
    }
    for (int axis = 0; axis < 3; ++axis)
        DrawAxis(axis, extents, foot);
}

void COpenGLBaseRuler::DrawAxis(int axis, const float extents[6], const float foot[2])
{
    const float from = extents[axis * 2], to = extents[axis * 2 + 1];
    AxisColour(axis, 0.75f);
    glBegin(GL_LINES);
    RulerVertex(axis, from, 0.0f, foot);
    RulerVertex(axis, to, 0.0f, foot);
    glEnd();

    const RulerTicks ticks = TickStep(to);
    const bool bothSides = axis != 2;  // the Z ruler has no negative side
    AxisColour(axis, 0.5f);
    if (!m_noTick) {
        glBegin(GL_LINES);
        for (int i = 1; i < ticks.count; ++i) {
            const float half = ticks.step * (i % 5 == 0 ? m_majorScale : m_minorScale) / 2.0f;
            for (int sign = 1; sign >= (bothSides ? -1 : 1); sign -= 2) {
                RulerVertex(axis, sign * i * ticks.step, -half, foot);
                RulerVertex(axis, sign * i * ticks.step, half, foot);
            }
        }
        glEnd();
    }
    if (m_noLabel)
        return;
    for (int i = 5; i < ticks.count; i += 5) {
        for (int sign = 1; sign >= (bothSides ? -1 : 1); sign -= 2) {
            const float d = sign * i * ticks.step;
            if (axis == 0)
                DrawLabel(d, ticks.step, 0.0f, d, ticks.step);
            else if (axis == 1)
                DrawLabel(ticks.step, d, 0.0f, d, ticks.step);
            else
                DrawLabel(foot[0] + ticks.step, foot[1], d, d, ticks.step);
        }
    }
}

void COpenGLBaseRuler::DrawLabel(float x, float y, float z, float value, float size)
{
    char text[48];
    // Whole numbers; "%.0f" rather than "%d" so that a huge extent cannot
    // overflow the conversion.
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    if (m_bitmapFont) {
        glRasterPos3f(x, y, z);
        m_bitmapFont->Print(text);
    } else if (m_outlineFont) {
        // Polygon glyphs are drawn at the model-view origin, one em per unit.
        glPushMatrix();
        glTranslatef(x, y, z);
        glScalef(size, size, size);
        m_outlineFont->Print(text);
        glPopMatrix();
    }
}
