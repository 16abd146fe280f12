/*
 * Finds the robot part under a window pixel by one of three independent routes. PickByGLSelect
 * redraws the robot in selection mode through a pick matrix and lets NearestHit choose among the
 * hit records. PickByColor redraws it into the back buffer and hands the pixel's colour to
 * SelectByColor. PickByRay hands copies of the cursor's near and far points to
 * SelectByRayTriangle. Both drawing routes pop what they push and leave GL_MODELVIEW current.
 */
#include "Selection.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "OptionCalls.h"

namespace {
constexpr int kSelectBufferWords = 1024;
}

// Splits a name laid out as kind + part x 100 + row: 20517 gives kind 20000, part 5, row 17. The
// split holds only while row and part each stay below 100.
PickName DecodePickName(int name)
{
    PickName p;
    p.kind = name / 10000 * 10000;
    p.part = (name % 10000) / 100;
    p.row = name % 100;
    return p;
}

int CSelection::NearestHit(const unsigned* buffer, int count, int bufferWords)
{
    int best = -1;
    unsigned bestDepth = 0;
    bool found = false;
    int at = 0;
    for (int hit = 0; hit < count; ++hit) {
        // A record is a name count, a minimum depth, a maximum depth, then the names. A record
        // whose header or names would run past the buffer ends the walk, and the best hit found so
        // far stands.
        if (at + 3 > bufferWords)
            break;
        const unsigned names = buffer[at];
        const unsigned minDepth = buffer[at + 1];
        if (names > static_cast<unsigned>(bufferWords - at - 3))
            break;
        if (!found || minDepth < bestDepth) {
            found = true;
            bestDepth = minDepth;
            // The last name of the record is the innermost one on the name stack; a record with no
            // names scores as -1.
            best = names > 0 ? static_cast<int>(buffer[at + 3 + names - 1]) : -1;
        }
        at += 3 + static_cast<int>(names);
    }
    return best;
}

int CSelection::PickByGLSelect(const PickScene& scene, int x, int y, int w, int h)
{
    GLuint buffer[kSelectBufferWords] = {};
    glSelectBuffer(kSelectBufferWords, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    GLint viewport[4] = {scene.viewport[0], scene.viewport[1], scene.viewport[2], scene.viewport[3]};
    // gluPickMatrix wants a bottom-left origin, so the top-left y is flipped with the viewport
    // height. The scene's projection is multiplied on after it, so the pick region narrows that
    // same view.
    gluPickMatrix(x, viewport[3] - y, w, h, viewport);
    glMultMatrixd(scene.projection);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixd(scene.modelView);
    if (scene.drawRobot)
        scene.drawRobot();
    glPopMatrix();
    const int hits = glRenderMode(GL_RENDER);  // negative: the buffer overflowed
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // No hits and an overflowed buffer both give -1.
    return hits > 0 ? NearestHit(buffer, hits, kSelectBufferWords) : -1;
}

int CSelection::PickByColor(const PickScene& scene, int x, int y)
{
    // A frame of its own, drawn now: the last frame on screen may be stale or
    // lit, and its colours would not match the parts'.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_DITHER);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadMatrixd(scene.projection);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixd(scene.modelView);
    if (scene.drawRobot)
        scene.drawRobot();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    float rgba[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glReadPixels(x, scene.viewport[3] - y, 1, 1, GL_RGBA, GL_FLOAT, rgba);
    glPopAttrib();
    return SelectByColor(rgba);
}

int CSelection::PickByRay(const double nearPt[3], const double farPt[3])
{
    double nearCopy[3] = {nearPt[0], nearPt[1], nearPt[2]};
    double farCopy[3] = {farPt[0], farPt[1], farPt[2]};
    return SelectByRayTriangle(nearCopy, farCopy);
}
