/*
 * Immediate-mode GL drawing helpers for the view: circles and arcs, a wire box, an axis triad,
 * background gradients, a sphere built from sine and cosine tables, and a grid. Each draws at
 * once, between glBegin and glEnd, in the current matrix. AxisTriad and Grid push and pop the
 * attributes they change, Circle restores only the line width, and the rest leave any colour they
 * set in force. SolidSphere gets its ring and stack angles from CircleTable.
 */
#include "OpenGLShape.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdlib>
#include <new>

#include "GLViewDefs.h"

namespace {
const double kPi = 3.141592653589793;
const float kCircleStep = 0.017453292f;  // one degree in radians
// Alpha of every gradient vertex in Gradient2D.
const float kGradientAlpha = 0.8f;

void Colour4(COLORREF c, float alpha) { glColor4f(ColorRed(c), ColorGreen(c), ColorBlue(c), alpha); }

// The n rim points of an arc relative to its centre, turned step by step.
void ArcVertices(float cx, float cy, float r, float startDeg, float sweepDeg, int n)
{
    // n points split the sweep into n - 1 steps, so the first point lies at startDeg and the last
    // at startDeg + sweepDeg; 5 points over 90 degrees step by 22.5.
    const double step = sweepDeg * kPi / 180.0 / (n - 1);
    const double t = std::tan(step), c = std::cos(step);
    double x = r * std::cos(startDeg * kPi / 180.0);
    double y = r * std::sin(startDeg * kPi / 180.0);
    for (int i = 0; i < n; ++i) {
        glVertex2d(cx + x, cy + y);
        // Turns the point by one step without calling sin and cos for each point: (x - y tan, x
        // tan + y) scaled by cos is the rotated point, since cos times tan is sin.
        const double nx = (x - y * t) * c;
        const double ny = (x * t + y) * c;
        x = nx;
        y = ny;
    }
}

// Maps the grid's (a, b) coordinates onto the plane's axes.
void GridVertex(int plane, float a, float b)
{
    // Plane 1 lays the grid in XZ, plane 2 in YZ, and any other value in XY.
    if (plane == 1)
        glVertex3f(a, 0.0f, b);
    else if (plane == 2)
        glVertex3f(0.0f, a, b);
    else
        glVertex3f(a, b, 0.0f);
}

// The unit-sphere point on ring j at height z, where r is the ring's radius. It serves as the
// normal and is then scaled by radius about centre.
void SphereVertex(const double* sint, const double* cost, int j, double r, double z,
                  float radius, const float centre[3])
{
    const double nx = cost[j] * r, ny = sint[j] * r;
    glNormal3d(nx, ny, z);
    glVertex3d(centre[0] + nx * radius, centre[1] + ny * radius, centre[2] + z * radius);
}

void SphereCap(const double* sint, const double* cost, int slices, double r, double z,
               float radius, const float centre[3], bool upper)
{
    // Fans from the pole to the ring at (r, z). The upper cap walks j from slices down to 0 and
    // the lower one from 0 up, and because the ring table runs its angles backwards, both fans
    // wind counterclockwise seen from outside.
    const double pole = upper ? 1.0 : -1.0;
    glBegin(GL_TRIANGLE_FAN);
    glNormal3d(0.0, 0.0, pole);
    glVertex3d(centre[0], centre[1], centre[2] + pole * radius);
    if (upper) {
        for (int j = slices; j >= 0; --j)
            SphereVertex(sint, cost, j, r, z, radius, centre);
    } else {
        for (int j = 0; j <= slices; ++j)
            SphereVertex(sint, cost, j, r, z, radius, centre);
    }
    glEnd();
}
}  // namespace

void COpenGLShape::Circle(float cx, float cy, float rx, float ry, const float colour[3], int filled)
{
    // The line width is read first and set back at the end. The 361 points include angle 0 twice,
    // so both the outline and the fan close.
    GLfloat oldWidth = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &oldWidth);
    glLineWidth(1.0f);
    glColor3fv(colour);
    glBegin(filled ? GL_TRIANGLE_FAN : GL_LINE_LOOP);
    for (int i = 0; i <= 360; ++i) {
        const float a = i * kCircleStep;
        glVertex2f(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    glEnd();
    glLineWidth(oldWidth);
}

void COpenGLShape::ArcFan(float cx, float cy, float r, float startDeg, float sweepDeg, int n)
{
    // Fewer than two points give no step. The centre goes first, so the fan fills a pie slice
    // rather than a chord.
    if (n < 2)
        return;
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(cx, cy);
    ArcVertices(cx, cy, r, startDeg, sweepDeg, n);
    glEnd();
}

void COpenGLShape::ArcStrip(float cx, float cy, float r, float startDeg, float sweepDeg, int n)
{
    if (n < 2)
        return;
    glBegin(GL_LINE_STRIP);
    ArcVertices(cx, cy, r, startDeg, sweepDeg, n);
    glEnd();
}

void COpenGLShape::CircleTable(std::unique_ptr<double[]>& sintOut, std::unique_ptr<double[]>& costOut, int n)
{
    // Fills |n| + 1 sines and cosines at multiples of 2π/n, with the last entry at angle 0 again
    // so that loops over 0..|n| close. A negative n runs the angles backwards, and n of 0 gives
    // one entry at angle 0. If either allocation fails, both tables are left empty.
    const int size = std::abs(n) + 1;
    const double angle = 2.0 * kPi / (n == 0 ? 1 : n);
    sintOut.reset(new (std::nothrow) double[size]);
    costOut.reset(new (std::nothrow) double[size]);
    if (!sintOut || !costOut) {
        sintOut.reset();
        costOut.reset();
        return;
    }
    for (int i = 0; i < size - 1; ++i) {
        sintOut[i] = std::sin(angle * i);
        costOut[i] = std::cos(angle * i);
    }
    sintOut[size - 1] = std::sin(0.0);
    costOut[size - 1] = std::cos(0.0);
}

void COpenGLShape::WireBox(const float p1[3], const float p2[3], long colour)
{
    // A negative colour keeps the current GL colour; otherwise only the low three bytes count.
    if (colour >= 0)
        glColor3f(ColorRed(colour), ColorGreen(colour), ColorBlue(colour));
    const float x[2] = {p1[0], p2[0]}, y[2] = {p1[1], p2[1]}, z[2] = {p1[2], p2[2]};
    glBegin(GL_LINES);
    // The four (a, b) passes each add one edge along every axis: 12 edges in all.
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
            glVertex3f(x[0], y[a], z[b]);  // edges along X
            glVertex3f(x[1], y[a], z[b]);
            glVertex3f(x[a], y[0], z[b]);  // along Y
            glVertex3f(x[a], y[1], z[b]);
            glVertex3f(x[a], y[b], z[0]);  // along Z
            glVertex3f(x[a], y[b], z[1]);
        }
    }
    glEnd();
}

int COpenGLShape::AxisTriad(int flag, float radius, float length, COLORREF colourX,
                            COLORREF colourY, COLORREF colourZ)
{
    // The polygon mode is the caller's too: the scene draws the origin
    // symbol before the robot, and the rods' fill mode left in force drew a
    // wire-frame render mode's robot filled.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // The colours run Z, Y, X because the first rod lies along +Z. Each later rotation adds to the
    // one before it: -90 about X turns the second rod to +Y, and +90 about Y then gives +X. These
    // rotations stay on the model-view matrix after the call, since the attribute stack does not
    // save it.
    const COLORREF colours[3] = {colourZ, colourY, colourX};
    auto useColour = [](COLORREF c) {
        const GLfloat rgba[4] = {ColorRed(c), ColorGreen(c), ColorBlue(c), 0.8f};
        glColor4fv(rgba);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, rgba);
    };
    int result = 0;
    if (flag != 0) {
        // A nonzero flag draws three plain lines of the given length and does not use radius.
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        const float ends[3][3] = {{0, 0, length}, {0, length, 0}, {length, 0, 0}};
        for (int i = 0; i < 3; ++i) {
            useColour(colours[i]);
            glBegin(GL_LINES);
            glVertex3f(0.0f, 0.0f, 0.0f);
            glVertex3fv(ends[i]);
            glEnd();
        }
    } else {
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        GLUquadric* quadric = gluNewQuadric();
        // -1 only when no quadric can be made; the attributes are popped either way.
        if (!quadric) {
            result = -1;
        } else {
            for (int i = 0; i < 3; ++i) {
                if (i == 1)
                    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
                if (i == 2)
                    glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
                useColour(colours[i]);
                // 32 slices and 32 stacks per rod. gluCylinder draws no end caps.
                gluCylinder(quadric, radius, radius, length, 32, 32);
            }
            gluDeleteQuadric(quadric);
        }
    }
    glPopAttrib();
    return result;
}

void COpenGLShape::Gradient2D(int style, COLORREF colour1, COLORREF colour2, const int rect[4])
{
    // rect holds left, bottom, right and top, in that order.
    const float l = static_cast<float>(rect[0]), b = static_cast<float>(rect[1]);
    const float r = static_cast<float>(rect[2]), t = static_cast<float>(rect[3]);
    // Any style other than 1, 2 or 3 draws nothing.
    if (style == 1 || style == 2) {
        // Style 1: colour1 along the bottom, colour2 along the top; style 2:
        // colour1 along the right, colour2 along the left.
        const bool vertical = style == 1;
        glBegin(GL_QUADS);
        Colour4(vertical ? colour1 : colour2, kGradientAlpha);
        glVertex2f(l, b);
        Colour4(colour1, kGradientAlpha);
        glVertex2f(r, b);
        Colour4(vertical ? colour2 : colour1, kGradientAlpha);
        glVertex2f(r, t);
        Colour4(colour2, kGradientAlpha);
        glVertex2f(l, t);
        glEnd();
    } else if (style == 3) {
        // Style 3 puts colour2 at the centre, fading to colour1 on a 37-point circle whose radius
        // is half the longer side. An 800x600 rect gets radius 400, so its corners, 500 from the
        // centre, lie outside the fan.
        const float cx = (l + r) / 2.0f, cy = (b + t) / 2.0f;
        const float radius = (r - l > t - b ? r - l : t - b) / 2.0f;
        glBegin(GL_TRIANGLE_FAN);
        Colour4(colour2, kGradientAlpha);
        glVertex2f(cx, cy);
        Colour4(colour1, kGradientAlpha);
        for (int i = 0; i <= 36; ++i) {
            const double a = i * 10.0 * kPi / 180.0;
            glVertex2d(cx + radius * std::cos(a), cy + radius * std::sin(a));
        }
        glEnd();
    }
}

void COpenGLShape::SolidSphere(int type, float radius, int slices, int stacks, const float centre[3])
{
    std::unique_ptr<double[]> sintRing, costRing, sintStack, costStack;
    // The ring table is built backwards with slices + 1 entries. The stack table makes a full turn
    // in 2 * stacks steps, so entries 0 to stacks run from pole to pole; 4 stacks step by 45
    // degrees.
    CircleTable(sintRing, costRing, -slices);
    CircleTable(sintStack, costStack, 2 * stacks);
    // The tables are built before the arguments are checked. A failed allocation, fewer than 1
    // slice, or fewer than 2 stacks draws nothing.
    if (!sintRing || !sintStack || slices < 1 || stacks < 2)
        return;
    const double* sint1 = sintRing.get();
    const double* cost1 = costRing.get();
    const double* sint2 = sintStack.get();
    const double* cost2 = costStack.get();
    // Type 0 draws the whole sphere, both caps and stacks - 2 strips. Type 1 draws the upper cap
    // and stacks / 2 - 1 strips, ending at the equator when stacks is even. Type 2 draws those
    // same strips, but instead of the upper cap a fan from the bottom pole to the last ring.
    const int strips = type == 0 ? stacks - 2 : stacks / 2 - 1;
    // Ring 1 lies one stack step below the top pole. Its height is the cosine of the stack angle
    // and its radius the sine.
    double z1 = cost2[1], r1 = sint2[1];
    if (type != 2)
        SphereCap(sint1, cost1, slices, r1, z1, radius, centre, true);
    for (int i = 1; i <= strips; ++i) {
        const double z0 = z1, r0 = r1;
        z1 = cost2[i + 1];
        r1 = sint2[i + 1];
        glBegin(GL_QUAD_STRIP);
        // Each strip pairs the lower ring (r1, z1) with the upper ring (r0, z0) for j from 0 to
        // slices, and the last j repeats angle 0 to close the strip.
        for (int j = 0; j <= slices; ++j) {
            SphereVertex(sint1, cost1, j, r1, z1, radius, centre);
            SphereVertex(sint1, cost1, j, r0, z0, radius, centre);
        }
        glEnd();
    }
    if (type != 1)
        SphereCap(sint1, cost1, slices, r1, z1, radius, centre, false);
}

void COpenGLShape::Grid(int plane, int size, int count, float stepA, float stepB,
                        COLORREF colour1, COLORREF colour2)
{
    // Saved and restored by the attribute stack, not by asking: the scene
    // compiles the grid into a display list, where a glIsEnabled answer is
    // frozen at compile time and the replay switched lighting on for
    // whatever came after the grid.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(1.0f);
    glBegin(GL_LINES);
    Colour4(colour1, 0.8f);
    // The first set of lines runs along a, at b = ±i * stepB for i from 1 to size / 2, each
    // reaching ±size * stepA / 2. The second runs along b, at a = ±j * stepA for j from 1 to
    // (count + 1) / 2, each reaching ±size * stepB / 2. The centre lines a = 0 and b = 0 are not
    // drawn. With size 10, count 10 and both steps 1, each direction gets five lines on each side,
    // each 5 units long either way.
    const float halfA = size * stepA / 2.0f;
    for (int i = 1; i <= size / 2; ++i) {
        for (int sign = -1; sign <= 1; sign += 2) {
            GridVertex(plane, -halfA, sign * i * stepB);
            GridVertex(plane, halfA, sign * i * stepB);
        }
    }
    Colour4(colour2, 0.8f);
    const float halfB = size * stepB / 2.0f;
    for (int j = 1; j <= (count + 1) / 2; ++j) {
        for (int sign = -1; sign <= 1; sign += 2) {
            GridVertex(plane, sign * j * stepA, -halfB);
            GridVertex(plane, sign * j * stepA, halfB);
        }
    }
    glEnd();
    glPopAttrib();
}
