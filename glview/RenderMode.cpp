/*
 * Sets fixed-function OpenGL state for a render mode: shading model, polygon mode, line width and
 * smoothing, blending and two-sided lighting. A fixed scene-start state is also set. The small
 * helpers group the line and blending switches. Flat filled leaves two-sided lighting as the
 * previous mode left it, and points mode leaves line width and smoothing unchanged.
 */
#include "RenderMode.h"

#include <windows.h>
#include <GL/gl.h>

namespace {
const float kSmoothLineWidth = 1.125f;

void EnableBlending()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
}

void DisableSmoothing()
{
    // Blending is turned off here too, so the flat modes draw without alpha blending.
    glLineWidth(1.0f);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
}

void EnableSmoothLines()
{
    glLineWidth(kSmoothLineWidth);
    glEnable(GL_LINE_SMOOTH);
    EnableBlending();
}
}  // namespace

void ApplyRenderMode(int mode)
{
    switch (mode) {
    case RENDER_FLAT_FILLED:
        glShadeModel(GL_FLAT);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        DisableSmoothing();
        break;
    case RENDER_SMOOTH_LINES:
        glShadeModel(GL_SMOOTH);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        EnableSmoothLines();
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
        break;
    case RENDER_FLAT_LINES:
        glShadeModel(GL_FLAT);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        DisableSmoothing();
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
        break;
    case RENDER_POINTS:
        glShadeModel(GL_SMOOTH);
        glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
        // Only blending is enabled; line width and smoothing stay as the previous mode set them.
        EnableBlending();
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
        break;
    default:
        glShadeModel(GL_SMOOTH);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        EnableSmoothLines();
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
        break;
    }
}

void ApplySceneStart()
{
    glShadeModel(GL_SMOOTH);
    glEnable(GL_NORMALIZE);
    glDisable(GL_LIGHTING);
}
