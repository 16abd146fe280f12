/*
 * Sets fixed-function OpenGL state on the current context: smoothing and blending, light sources,
 * material and the start-up environment. InitEnvironment enables lighting, loads the lights
 * through ApplyLights, then sets depth, fill mode and smoothing. ApplyLights copies the table
 * records into GL_LIGHT0 onward and falls back to SetDefaultLight when none is enabled, so at
 * least light 0 ends up on. Colour material is enabled on every lighting path, so glColor calls
 * drive ambient and diffuse reflection.
 */
#include "OpenGLState.h"

#include <windows.h>
#include <GL/gl.h>

void COpenGLState::SetAntiAlias(int on)
{
    // Only exactly 1 turns smoothing on; 0, 2 or any other value disables blending and all three
    // smoothing modes.
    if (on != 1) {
        glDisable(GL_BLEND);
        glDisable(GL_POINT_SMOOTH);
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_POLYGON_SMOOTH);
        return;
    }
    glLineWidth(1.125f);
    glPointSize(1.125f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_POINT_SMOOTH);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    // This replaces the blend function set above, so saturate-alpha additive blending is what
    // stays in force for points and lines as well as polygons.
    glBlendFunc(GL_SRC_ALPHA_SATURATE, GL_ONE);
    glEnable(GL_BLEND);
    glEnable(GL_POLYGON_SMOOTH);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
}

void COpenGLState::SetDefaultLight()
{
    // w = 0 makes light 0 directional, coming from the direction (1, 1, 0); the size of x and y
    // does not matter, only their ratio.
    const GLfloat position[4] = {10000.0f, 10000.0f, 0.0f, 0.0f};
    const GLfloat lightAmbient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const GLfloat lightDiffuse[4] = {0.9f, 0.9f, 0.9f, 1.0f};
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lightDiffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    const GLfloat diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    const GLfloat emission[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 89.6f);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
}

void COpenGLState::ApplyLights() { ApplyLights(GlobalLightTable(), GlobalMaterialBlock()); }

void COpenGLState::ApplyLights(const LightTable& lights, const MaterialBlock& material)
{
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    bool anyEnabled = false;
    for (int n = 0; n < kLightCount; ++n) {
        const LightRecord& record = lights.lights[n];
        const GLenum light = GL_LIGHT0 + n;
        // Any value but 1 switches that GL light off, so lights left on by an earlier table are
        // cleared.
        if (record.enabled != 1) {
            glDisable(light);
            continue;
        }
        anyEnabled = true;
        // w = 1 makes table lights positional; GL transforms the position by the modelview matrix
        // current at this call.
        const GLfloat position[4] = {record.position[0], record.position[1], record.position[2],
                                     1.0f};
        glLightfv(light, GL_POSITION, position);
        glLightfv(light, GL_AMBIENT, record.ambient);
        glLightfv(light, GL_DIFFUSE, record.diffuse);
        glLightfv(light, GL_SPECULAR, record.specular);
        glEnable(light);
    }
    // The default path sets its own material, so the material block passed in is not applied here.
    if (!anyEnabled) {
        SetDefaultLight();
        return;
    }
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, material.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, material.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, material.specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, material.emission);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, material.shininess);
}

float COpenGLState::GetLineWidth() const
{
    GLfloat width = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &width);
    return width;
}

void COpenGLState::SetLineWidth(float width) { glLineWidth(width); }

void COpenGLState::InitEnvironment(int antiAlias)
{
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_LIGHTING);
    ApplyLights();
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glClearDepth(1.0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    SetAntiAlias(antiAlias);
    glDisable(GL_CULL_FACE);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
}
