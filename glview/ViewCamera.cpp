/*
 * Holds one process-wide camera: Euler angles, a trackball quaternion, per-axis scale and pan,
 * scene extents and a projection box. ComputeProjection derives the box from the extents and
 * viewport. Drags, wheel zoom, rubber-band zoom and the pixel-to-model mapping all read that box,
 * so until it runs after Reset those results use a zero box. BuildRotation turns the angles or the
 * quaternion into the rotation matrix.
 */
#include "ViewCamera.h"

#include <algorithm>
#include <cmath>

#include "GLViewDefs.h"
#include "Trackball.h"

namespace {
const double kPi = 3.141592653589793;
// Added to the viewport height, once per wheel notch, to form the zoom factor.
const float kZoomSpeed = 5.0f;
const float kDepthFactor = 1.0f;
// Partial wheel deltas truncate toward zero, so a delta of 100 gives no zoom.
const int kWheelNotch = 120;
// A rubber band narrower than this in either direction is ignored.
const int kMinZoomRect = 10;  // pixels

struct StandardViewAngles {
    int id;
    float x, y, z;
};
// Top looks down the -Z axis with X to the right and Y up the screen (no
// turn at all); Bottom looks up from below, X mirrored. The two were
// swapped: "Top" showed the robot from below.
const StandardViewAngles kStandardViews[] = {
    {ID_VIEW_TOP, 0, 0, 0},       {ID_VIEW_BOTTOM, 0, 180, 0},    {ID_VIEW_FRONT, -90, 0, 0},
    {ID_VIEW_BACK, -90, 0, 180},  {ID_VIEW_LEFT, -90, 0, 90},   {ID_VIEW_RIGHT, -90, 0, -90},
    {ID_VIEW_ISO, -60, 0, -30},   {ID_VIEW_ISO2, -60, 0, -120}, {ID_VIEW_ISO3, -60, 0, -210},
    {ID_VIEW_ISO4, -60, 0, -300}, {ID_VIEW_RESET, -60, 0, -30},
};

double Radians(float degrees) { return degrees * kPi / 180.0; }
}  // namespace

// Function-local static: every caller gets the same camera.
CViewCamera& CViewCamera::Instance()
{
    static CViewCamera camera;
    return camera;
}

// Extents default to 0..10 in X and Y and 0..1 in Z. The projection box stays zero until
// ComputeProjection, and any rubber-band pen GDI object is deleted.
void CViewCamera::Reset()
{
    for (int i = 0; i < 3; ++i) {
        angle[i] = 0.0f;
        scale[i] = 1.0f;
        pan[i] = 0.0f;
    }
    quat[0] = quat[1] = quat[2] = 0.0f;
    quat[3] = 1.0f;
    std::fill(rotation, rotation + 16, 0.0f);
    const float defaults[6] = {0, 10, 0, 10, 0, 1};
    std::copy(defaults, defaults + 6, extents);
    left = right = bottom = top = 0.0f;
    nearDist = farDist = 0.0f;
    unitsPerPixel[0] = unitsPerPixel[1] = 0.0f;
    frustumCentre[0] = frustumCentre[1] = 0.0f;
    standardView = 0;
    mouseMode = 0;
    buttonDown = leftDown = rightDown = 0;
    lastPoint = POINT{0, 0};
    rubberRect = RECT{0, 0, 0, 0};
    if (rubberPen)
        DeleteObject(rubberPen);
    rubberPen = nullptr;
}

void CViewCamera::SetStandardView(int id, float initialPanY)
{
    // The id is recorded even when the table lacks it, in which case the angles are left as they
    // were.
    standardView = id;
    for (const StandardViewAngles& v : kStandardViews) {
        if (v.id != id)
            continue;
        angle[0] = v.x;
        angle[1] = v.y;
        angle[2] = v.z;
        // Only ISO and RESET also reset scale, pan (Y to initialPanY) and the quaternion; other
        // views keep zoom and pan.
        if (id == ID_VIEW_ISO || id == ID_VIEW_RESET) {
            scale[0] = scale[1] = scale[2] = 1.0f;
            pan[0] = pan[2] = 0.0f;
            pan[1] = initialPanY;
            quat[0] = quat[1] = quat[2] = 0.0f;
            quat[3] = 1.0f;
        }
        return;
    }
}

bool CViewCamera::SetScale(float s)
{
    // NaN, infinite and non-positive scales are refused, leaving the scales untouched.
    if (!std::isfinite(s) || s <= 0.0f)
        return false;
    scale[0] = scale[1] = scale[2] = s;
    return true;
}

void CViewCamera::GrowSceneBounds(float x0, float x1, float y0, float y1, float z0, float z1)
{
    const float given[6] = {x0, x1, y0, y1, z0, z1};
    // Extents only grow: even slots take the minimum, odd slots the maximum, and non-finite values
    // are skipped. For example, X 0..10 grown by -5..3 becomes -5..10.
    for (int i = 0; i < 6; ++i) {
        if (!std::isfinite(given[i]))
            continue;
        if (i % 2 == 0)
            extents[i] = std::min(extents[i], given[i]);
        else
            extents[i] = std::max(extents[i], given[i]);
    }
}

ZoomChange CViewCamera::ZoomSteps(int delta, const GLViewport& vp)
{
    const int steps = delta / kWheelNotch;
    const float h = vp.Height();
    // For example, delta 240 and height 500 give 2 steps and f = 510/500 = 1.02. Positive steps
    // divide the Z scale, negative ones multiply it, and all three axes take the result.
    float f = (std::abs(steps) * kZoomSpeed + h) / h;
    if (f == 0.0f)
        f = 1.0f;
    const float s = steps < 0 ? scale[2] * f : scale[2] / f;
    scale[0] = scale[1] = scale[2] = s;
    ZoomChange change;
    change.steps = static_cast<float>(steps);
    change.factor = f;
    change.scale = s;
    return change;
}

bool CViewCamera::ZoomToRect(POINT p1, POINT p2, const GLViewport& vp)
{
    const int dx = std::abs(p1.x - p2.x);
    const int dy = std::abs(p1.y - p2.y);
    if (dx < kMinZoomRect || dy < kMinZoomRect)
        return false;
    // The pans move the model point under the rectangle's centre, as the
    // picture shows it now (drawn with scale Z), to the centre of the
    // projection box at the new scale. Pans of k * pan - (1 - k) * (mean of
    // the corners at the new scales) left a rectangle in the upper right of
    // the view centred far outside it. A perspective frame keeps the box
    // centred on 0 and the old centre in frustumCentre: box coordinates add
    // it back.
    const float w = vp.Width(), h = vp.Height();
    const float midX = (p1.x + p2.x) / 2.0f, midUp = h - (p1.y + p2.y) / 2.0f;
    const float boxX = (right - left) * midX / w + left + frustumCentre[0];
    const float boxY = (top - bottom) * midUp / h + bottom + frustumCentre[1];
    const float centreX = (left + right) / 2.0f + frustumCentre[0];
    const float centreY = (bottom + top) / 2.0f + frustumCentre[1];
    // The old Z scale is kept because boxX and boxY describe the picture drawn at it.
    const float drawnScale = scale[2];
    // For example, a 200 x 100 rectangle in an 800 x 600 view multiplies X by 4 and Y by 6. Z then
    // takes the smaller value, so the whole rectangle fits.
    scale[0] *= w / dx;
    scale[1] *= h / dy;
    scale[2] = std::min(scale[0], scale[1]);
    pan[0] += centreX / scale[2] - boxX / drawnScale;
    pan[1] += centreY / scale[2] - boxY / drawnScale;
    return true;
}

void CViewCamera::TurnZ(float degrees)
{
    // Wraps at most once. For example, 350 + 20 = 370 becomes 10, after which the quaternion is
    // rebuilt from the angles.
    angle[2] += degrees;
    if (angle[2] > 360.0f)
        angle[2] -= 360.0f;
    else if (angle[2] < -360.0f)
        angle[2] += 360.0f;
    EulerToQuat();
}

void CViewCamera::ComputeProjection(const GLViewport& vp, bool perspective)
{
    // The viewport extent is taken as w - x, and a non-positive extent counts as 1 to avoid
    // division by zero.
    const float w = vp.w - vp.x > 0 ? static_cast<float>(vp.w - vp.x) : 1.0f;
    const float h = vp.h - vp.y > 0 ? static_cast<float>(vp.h - vp.y) : 1.0f;
    const float aspect = h / w;
    const float dx = extents[1] - extents[0];
    const float dy = extents[3] - extents[2];
    left = extents[0];
    right = extents[1];
    bottom = extents[2];
    top = extents[3];
    // The short side of the scene is widened about its centre to match the viewport aspect. For
    // example, extents 0..10 in an 800 x 600 view give left/right 5 -/+ 6.667.
    if (aspect > dy / dx) {
        const float cy = (bottom + top) / 2.0f;
        bottom = cy - dx * aspect / 2.0f;
        top = cy + dx * aspect / 2.0f;
    } else {
        const float cx = (left + right) / 2.0f;
        left = cx - dy / aspect / 2.0f;
        right = cx + dy / aspect / 2.0f;
    }
    // Margins are one third of the span on left and bottom, then a quarter of the widened span on
    // right and top. Continuing the example, X becomes -6.111..16.111 and Y becomes
    // -3.333..13.333.
    left -= (right - left) / 3.0f;
    bottom -= (top - bottom) / 3.0f;
    right += (right - left) / 4.0f;
    top += (top - bottom) / 4.0f;
    // Cleared here; CentreFrustum sets it for perspective frames.
    frustumCentre[0] = frustumCentre[1] = 0.0f;
    unitsPerPixel[0] = (right - left) / w;
    unitsPerPixel[1] = (top - bottom) / h;
    const float dz = extents[5] - extents[4];
    const float diagonal = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Depth spans the largest of |zmin|, |zmax| and the scene diagonal.
    const float u = std::max({std::fabs(extents[4]), std::fabs(extents[5]), diagonal});
    if (perspective) {
        nearDist = kDepthFactor * 0.75f * u;
        farDist = kDepthFactor * 75.0f * u;
    } else {
        nearDist = -u * kDepthFactor * scale[2];
        // Orthographic depth is symmetric, ±u scaled by the Z scale.
        farDist = -nearDist;
    }
}

// Recentres the box on 0 and stores the old centre for ZoomToRect. With the perspective distances
// the ratio far/near is 100, so it returns about 33.3.
float CViewCamera::CentreFrustum()
{
    const float cx = (left + right) / 2.0f;
    const float cy = (bottom + top) / 2.0f;
    left -= cx;
    right -= cx;
    bottom -= cy;
    top -= cy;
    frustumCentre[0] = cx;
    frustumCentre[1] = cy;
    return farDist / nearDist / 3.0f;
}

void CViewCamera::BuildRotation(bool trackball)
{
    if (trackball) {
        // Trackball mode takes the matrix from the quaternion alone, and the angles are ignored.
        QuatToMatrix(quat, rotation);
        return;
    }
    const double a = Radians(angle[0]), b = Radians(angle[1]), c = Radians(angle[2]);
    const double sa = std::sin(a), ca = std::cos(a);
    const double sb = std::sin(b), cb = std::cos(b);
    const double sc = std::sin(c), cc = std::cos(c);
    const double rows[3][3] = {
        {cb * cc, -cb * sc, sb},
        {ca * sc + sa * sb * cc, ca * cc - sa * sb * sc, -sa * cb},
        {sa * sc - ca * sb * cc, sa * cc + ca * sb * sc, ca * cb},
    };
    std::fill(rotation, rotation + 16, 0.0f);
    // rows[row][col] goes to col*4+row, the column order OpenGL matrices use.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            rotation[col * 4 + row] = static_cast<float>(rows[row][col]);
    rotation[15] = 1.0f;
    // Keeps quat matching the Euler angles.
    EulerToQuat();
}

void CViewCamera::EulerToQuat()
{
    const float ax[3] = {1, 0, 0}, ay[3] = {0, 1, 0}, az[3] = {0, 0, 1};
    float qx[4], qy[4], qz[4], qxy[4];
    // Negated angles per axis, composed X, then Y, then Z. Each call advances the shared
    // composition counter by two.
    AxisAngleToQuatF(ax, static_cast<float>(-Radians(angle[0])), qx);
    AxisAngleToQuatF(ay, static_cast<float>(-Radians(angle[1])), qy);
    AxisAngleToQuatF(az, static_cast<float>(-Radians(angle[2])), qz);
    AddQuats(qx, qy, qxy);
    AddQuats(qxy, qz, quat);
}

void CViewCamera::TrackballRotate(float p1x, float p1y, float p2x, float p2y)
{
    float step[4];
    TrackballQuat(p1x, p1y, p2x, p2y, step);
    // The new step is composed on the left of the current orientation.
    AddQuats(step, quat, quat);
}

bool CViewCamera::DragRotate(int mode, POINT from, POINT to, const GLViewport& vp, bool trackball)
{
    const float w = vp.Width(), h = vp.Height();
    // Pixels map to [-1, 1] with y upward. For example, x = 600 in width 800 gives 0.5.
    const float x1 = (2.0f * from.x - w) / w, y1 = (h - 2.0f * from.y) / h;
    const float x2 = (2.0f * to.x - w) / w, y2 = (h - 2.0f * to.y) / h;
    const float dx = static_cast<float>(to.x - from.x), dy = static_cast<float>(to.y - from.y);
    switch (mode) {
    case ID_MOUSE_ROTATE:
        if (trackball)
            TrackballRotate(x1, y1, x2, y2);
        else if (std::fabs(dx) > std::fabs(dy))
            angle[1] += dx * 180.0f / w;
        else
            angle[0] += dy * 180.0f / h;
        return true;
    case ID_MOUSE_ROTATE_X:
        if (trackball)
            TrackballRotate(x1, 1.0f, x2, 1.0f);
        else
            angle[0] += dy * 180.0f / h;
        return true;
    case ID_MOUSE_ROTATE_Y:
        if (trackball)
            TrackballRotate(-1.0f, y1, -1.0f, y2);
        else
            angle[1] += dx * 180.0f / w;
        return true;
    case ID_MOUSE_ROTATE_Z:
        if (trackball)
            TrackballRotate(x1, 0.0f, x2, 0.0f);
        else
            angle[2] += dx * 180.0f / w;
        return true;
    default:
        return false;
    }
}

bool CViewCamera::DragPan(int mode, POINT from, POINT to, const GLViewport& vp)
{
    // A pixel move becomes box units divided by the axis scale. For example, a box width of 20,
    // viewport 800, a 40 px drag and scale 2 give 0.5.
    const float moveX = (right - left) * ((to.x - from.x) / vp.Width()) / scale[0];
    const float moveY = (top - bottom) * (-(to.y - from.y) / vp.Height()) / scale[1];
    switch (mode) {
    case ID_MOUSE_PAN:
        pan[0] += moveX;
        pan[1] += moveY;
        return true;
    case ID_MOUSE_PAN_X:
        pan[0] += moveX;
        return true;
    case ID_MOUSE_PAN_Y:
        pan[1] += moveY;
        return true;
    case ID_MOUSE_PAN_Z:
        // Z pan follows the vertical mouse move.
        pan[2] += moveY;
        return true;
    default:
        return false;
    }
}

void CViewCamera::PixelToModel(POINT pt, const GLViewport& vp, float out[3]) const
{
    const float w = vp.Width(), h = vp.Height();
    const float up = h - pt.y;
    // Inverts the box mapping and then removes the pan to reach model X and Y.
    out[0] = ((right - left) * pt.x / w + left) / scale[0] - pan[0];
    out[1] = ((top - bottom) * up / h + bottom) / scale[1] - pan[1];
    // Window height of the world origin; before the first frame has set the
    // units per pixel it is taken at mid-height.
    const float oy = unitsPerPixel[1] != 0.0f ? scale[1] * pan[1] / unitsPerPixel[1] + h / 2.0f
                                               : h / 2.0f;
    // Depth is estimated from the height above the origin's window row, scaled by farDist, and is
    // 0 when the denominator is zero.
    out[2] = (h - oy) != 0.0f ? farDist * (up - oy) / (h - oy) / scale[2] : 0.0f;
}

void CViewCamera::PixelToWorld(POINT pt, const GLViewport& vp, float out[3]) const
{
    float m[3];
    PixelToModel(pt, vp, m);
    // The six axis views place model X and Y onto world axes with the unseen axis 0. Any other
    // view passes all three model values through.
    switch (standardView) {
    case ID_VIEW_TOP:    out[0] = m[0];  out[1] = m[1];  out[2] = 0;    break;
    case ID_VIEW_BOTTOM: out[0] = -m[0]; out[1] = m[1];  out[2] = 0;    break;
    case ID_VIEW_FRONT:  out[0] = m[0];  out[1] = 0;     out[2] = m[1]; break;
    case ID_VIEW_BACK:   out[0] = -m[0]; out[1] = 0;     out[2] = m[1]; break;
    case ID_VIEW_LEFT:   out[0] = 0;     out[1] = -m[0]; out[2] = m[1]; break;
    case ID_VIEW_RIGHT:  out[0] = 0;     out[1] = m[0];  out[2] = m[1]; break;
    default:             out[0] = m[0];  out[1] = m[1];  out[2] = m[2]; break;
    }
}
