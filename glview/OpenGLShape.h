#pragma once
// Immediate-mode painter of the view's and the scene's simple shapes. Draws
// in the current context and matrices; 2-D operations use z = 0.
#include <windows.h>

#include <memory>

class COpenGLShape {
public:
    COpenGLShape() = default;
    virtual ~COpenGLShape() = default;

    // Ellipse of 361 points about (cx, cy); filled as a fan, else a loop.
    void Circle(float cx, float cy, float rx, float ry, const float colour[3], int filled);
    // Filled sector / rim line through n >= 2 points from startDeg over sweepDeg.
    void ArcFan(float cx, float cy, float r, float startDeg, float sweepDeg, int n);
    void ArcStrip(float cx, float cy, float r, float startDeg, float sweepDeg, int n);
    // sin and cos of i * 2pi / n for i = 0 .. |n| - 1 plus the first again;
    // a negative n runs the other way. Both tables null when memory runs out.
    static void CircleTable(std::unique_ptr<double[]>& sintOut, std::unique_ptr<double[]>& costOut, int n);
    // The 12 edges of the box p1..p2; a colour >= 0 (packed 0x00BBGGRR)
    // sets the colour, a negative one keeps the current colour.
    void WireBox(const float p1[3], const float p2[3], long colour);
    // Axes from the origin: lines (flag != 0) or rods (flag 0) along +Z, +Y,
    // +X. The rods' rotations stay on the current matrix; the enables, the
    // current colour and the polygon mode are restored. 0, or -1 when GLU
    // could not make a quadric.
    int AxisTriad(int flag, float radius, float length, COLORREF colourX, COLORREF colourY,
                  COLORREF colourZ);
    // Background gradient in rect = {left, bottom, right, top}: style 1
    // vertical, 2 horizontal, 3 radial; anything else draws nothing.
    void Gradient2D(int style, COLORREF colour1, COLORREF colour2, const int rect[4]);
    // type 0 whole sphere, 1 upper hemisphere, 2 lower hemisphere closed to
    // the lower pole.
    void SolidSphere(int type, float radius, int slices, int stacks, const float centre[3]);
    // Grid lines on plane 0 (XY), 1 (XZ) or 2 (YZ), none on the axes.
    void Grid(int plane, int size, int count, float stepA, float stepB, COLORREF colour1,
              COLORREF colour2);
};
