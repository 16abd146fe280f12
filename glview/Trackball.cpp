/*
 * Implements a virtual trackball. Drag points are lifted onto a sphere that flattens into a
 * hyperbolic sheet, the chord between them becomes a rotation quaternion, and rotations compose
 * through AddQuats. A single process-wide counter, shared by all callers, triggers periodic
 * renormalisation. Quaternions are stored as float (x, y, z, w), with intermediate work in double.
 */
#include "Trackball.h"

#include <cmath>

#include "VecMath.h"

namespace {
// Radius in the [-1, 1] drag coordinates.
const double kTrackballRadius = 0.8;
const int kRenormalizeEvery = 97;  // renormalise when the counter exceeds this
int gQuatCount = 0;
}  // namespace

int QuatCompositionCount() { return gQuatCount; }
void ResetQuatCompositionCount() { gQuatCount = 0; }

// The axis is normalised first, so any length works. A zero axis stays zero, giving (0, 0, 0,
// cos(angle/2)). For example, axis (0, 0, 2) with angle pi gives (0, 0, 1, 0).
void AxisAngleToQuatD(const double axis[3], double angle, float quatOut[4])
{
    double a[3];
    Vec3dCopy(axis, a);
    Vec3dNormalize(a);
    Vec3dScale(a, std::sin(angle / 2.0));
    quatOut[0] = static_cast<float>(a[0]);
    quatOut[1] = static_cast<float>(a[1]);
    quatOut[2] = static_cast<float>(a[2]);
    quatOut[3] = static_cast<float>(std::cos(angle / 2.0));
}

void AxisAngleToQuatF(const float axis[3], float angle, float quatOut[4])
{
    float a[3];
    Vec3fCopy(axis, a);
    Vec3fNormalize(a);
    Vec3fScale(a, std::sin(angle / 2.0f));
    Vec3fCopy(a, quatOut);
    quatOut[3] = std::cos(angle / 2.0f);
}

double ProjectToSphere(double r, double x, double y)
{
    const double d = std::sqrt(x * x + y * y);
    // Inside r/sqrt(2) this is the sphere's height; beyond it, t^2/d, and both give r/sqrt(2)
    // where they meet. For example, r = 0.8 and d = 0.5 give sqrt(0.39), about 0.624.
    if (d < r * 0.7071067811865476)
        return std::sqrt(r * r - d * d);
    const double t = r / 1.4142135623730951;
    return t * t / d;
}

void TrackballQuat(float p1x, float p1y, float p2x, float p2y, float quatOut[4])
{
    // Equal points give the identity, avoiding a zero cross-product axis.
    if (p1x == p2x && p1y == p2y) {  // bit equality: no drag at all
        quatOut[0] = quatOut[1] = quatOut[2] = 0.0f;
        quatOut[3] = 1.0f;
        return;
    }
    double p1[3], p2[3], axis[3], d[3];
    Vec3dSet(p1, p1x, p1y, ProjectToSphere(kTrackballRadius, p1x, p1y));
    Vec3dSet(p2, p2x, p2y, ProjectToSphere(kTrackballRadius, p2x, p2y));
    // The order p2 x p1 sets the sense of the turn.
    Vec3dCross(p2, p1, axis);
    Vec3dSub(p1, p2, d);
    // The chord length over the diameter is clamped into asin's domain.
    double t = Vec3dLength(d) / (2.0 * kTrackballRadius);
    if (t > 1.0)
        t = 1.0;
    if (t < -1.0)
        t = -1.0;
    AxisAngleToQuatD(axis, 2.0 * std::asin(t), quatOut);
}

void AddQuats(const float q1[4], const float q2[4], float quatOut[4])
{
    // All terms are computed into temporaries before quatOut is written, so quatOut may alias
    // either input.
    float t1[3], t2[3], t3[3], sum[3];
    Vec3fCopy(q1, t1);
    Vec3fScale(t1, q2[3]);
    Vec3fCopy(q2, t2);
    Vec3fScale(t2, q1[3]);
    Vec3fCross(q2, q1, t3);
    Vec3fAdd(t1, t2, sum);
    Vec3fAdd(t3, sum, sum);
    const float w = q1[3] * q2[3] - Vec3fDot(q1, q2);
    Vec3fCopy(sum, quatOut);
    quatOut[3] = w;
    if (++gQuatCount > kRenormalizeEvery) {
        gQuatCount = 0;
        NormalizeQuat(quatOut);
    }
}

void NormalizeQuat(float q[4])
{
    const float mag = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
    // A zero quaternion is left unchanged.
    if (mag <= 0.0f)
        return;
    for (int i = 0; i < 4; ++i)
        q[i] /= mag;
}

void QuatToMatrix(const float q[4], float m[16])
{
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    m[0] = 1.0f - 2.0f * (y * y + z * z);
    m[1] = 2.0f * (x * y - z * w);
    m[2] = 2.0f * (z * x + y * w);
    m[3] = 0.0f;
    m[4] = 2.0f * (x * y + z * w);
    m[5] = 1.0f - 2.0f * (z * z + x * x);
    m[6] = 2.0f * (y * z - x * w);
    m[7] = 0.0f;
    m[8] = 2.0f * (z * x - y * w);
    m[9] = 2.0f * (y * z + x * w);
    m[10] = 1.0f - 2.0f * (y * y + x * x);
    m[11] = 0.0f;
    m[12] = m[13] = m[14] = 0.0f;
    m[15] = 1.0f;
}
