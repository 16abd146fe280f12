#pragma once
// The camera of the OpenGL view: what part of the scene the view shows and
// how drags, the wheel and keys change it. Only arithmetic lives here; the
// view issues the GL calls. One camera per process (CViewCamera::Instance),
// kept for the life of the process; the view's creation resets it.
#include <windows.h>

// A viewport as glGetIntegerv(GL_VIEWPORT) gives it: x, y, width, height.
struct GLViewport {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    // Width and height for pixel conversions; a zero or negative size (a
    // minimised view) counts as 1 so that no conversion divides by zero.
    float Width() const { return w > 0 ? static_cast<float>(w) : 1.0f; }
    float Height() const { return h > 0 ? static_cast<float>(h) : 1.0f; }
};

// The figures of one VN_ZOOM_CHANGED notification.
struct ZoomChange {
    float steps = 0.0f;
    float factor = 1.0f;
    float scale = 1.0f;
};

class CViewCamera {
public:
    static CViewCamera& Instance();

    // Defaults of the view's creation.
    void Reset();

    // ---- view commands ----
    // Every id is remembered; the listed ones set the angles (ISO and RESET
    // also reset scales, pans and the quaternion, pan Y to initialPanY).
    void SetStandardView(int id, float initialPanY);
    // All three scales; a scale that is not a finite positive number is
    // refused (false): a zero scale gives glOrtho a zero depth range and
    // every pixel conversion a division by zero.
    bool SetScale(float scale);
    void SetAngle(int axis, float degrees) { angle[axis] = degrees; }
    // Widens the scene extents; non-finite values are skipped.
    void GrowSceneBounds(float x0, float x1, float y0, float y1, float z0, float z1);
    // Wheel and key zoom: `delta` in wheel units (120 a notch); returns the
    // figures for VN_ZOOM_CHANGED.
    ZoomChange ZoomSteps(int delta, const GLViewport& vp);
    // Zoom to a rectangle of window points: its centre comes to the middle
    // of the view, its tighter axis fills the view. False (nothing changed)
    // when it is under 10 pixels wide or high.
    bool ZoomToRect(POINT p1, POINT p2, const GLViewport& vp);
    // Left / Right keys outside trackball mode: angle Z by +-2 degrees,
    // wrapped into (-360, 360].
    void TurnZ(float degrees);

    // ---- per frame ----
    // Steps 1-6 of the projection set-up: projection box, units per pixel,
    // near and far, for the current extents and scale Z.
    void ComputeProjection(const GLViewport& vp, bool perspective);
    // Perspective only: moves the box to be centred on 0 and returns the
    // model-view factor far / near / 3; the old centre goes to frustumCentre.
    float CentreFrustum();
    // The rotation matrix of the frame: quaternion in trackball mode, else
    // Euler angles X, Y, Z (and the quaternion follows them).
    void BuildRotation(bool trackball);
    // Quaternion of the current Euler angles.
    void EulerToQuat();

    // ---- drags (window points, y downwards) ----
    // Rotation of one drag step in `mode`; false when the mode rotates nothing.
    bool DragRotate(int mode, POINT from, POINT to, const GLViewport& vp, bool trackball);
    // Pan of one drag step in `mode` (ID_MOUSE_PAN*); false for other modes.
    bool DragPan(int mode, POINT from, POINT to, const GLViewport& vp);

    // World point under a window point, arranged for the standard view.
    void PixelToWorld(POINT pt, const GLViewport& vp, float out[3]) const;

    // ---- state (module-wide by design: one view per process) ----
    float angle[3];        // degrees X, Y, Z
    float scale[3];
    float pan[3];
    float quat[4];         // x, y, z, w
    float rotation[16];    // column order, rebuilt each frame
    float extents[6];      // xmin, xmax, ymin, ymax, zmin, zmax
    float left, right, bottom, top;
    float nearDist, farDist;
    float unitsPerPixel[2];
    float frustumCentre[2];
    int standardView;
    int mouseMode;
    int buttonDown, leftDown, rightDown;
    POINT lastPoint;
    RECT rubberRect;
    HPEN rubberPen = nullptr;  // owned GDI pen, null when none

private:
    CViewCamera() { Reset(); }
    // Step 1 of PixelToWorld: the point before the standard-view arrangement.
    void PixelToModel(POINT pt, const GLViewport& vp, float out[3]) const;
    void TrackballRotate(float p1x, float p1y, float p2x, float p2y);
};
