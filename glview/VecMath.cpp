#include "VecMath.h"

#include <cmath>

// The double and float operations are one template each, instantiated for
// both element types; the named functions are the module's interface.
namespace {

template <class T>
void Copy(const T from[3], T to[3])
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

template <class T>
void Cross(const T a[3], const T b[3], T out[3])
{
    // Computed before any store, so `out` may be `a` or `b`.
    const T x = a[1] * b[2] - a[2] * b[1];
    const T y = a[2] * b[0] - a[0] * b[2];
    const T z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

template <class T>
T Length(const T v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

template <class T>
void Scale(T v[3], T factor)
{
    v[0] *= factor;
    v[1] *= factor;
    v[2] *= factor;
}

// A zero vector stays zero rather than turning into NaNs.
template <class T>
void Normalize(T v[3])
{
    const T length = Length(v);
    if (length > T(0))
        Scale(v, T(1) / length);
}

}  // namespace

void Vec3dZero(double v[3]) { v[0] = v[1] = v[2] = 0.0; }

void Vec3dSet(double v[3], double x, double y, double z)
{
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

void Vec3dSub(const double a[3], const double b[3], double out[3])
{
    out[0] = a[0] - b[0];
    out[1] = a[1] - b[1];
    out[2] = a[2] - b[2];
}

void Vec3dCopy(const double from[3], double to[3]) { Copy(from, to); }
void Vec3dCross(const double a[3], const double b[3], double out[3]) { Cross(a, b, out); }
double Vec3dLength(const double v[3]) { return Length(v); }
void Vec3dScale(double v[3], double factor) { Scale(v, factor); }
void Vec3dNormalize(double v[3]) { Normalize(v); }

void Vec3fCopy(const float from[3], float to[3]) { Copy(from, to); }
void Vec3fCross(const float a[3], const float b[3], float out[3]) { Cross(a, b, out); }
float Vec3fLength(const float v[3]) { return Length(v); }
void Vec3fScale(float v[3], float factor) { Scale(v, factor); }
void Vec3fNormalize(float v[3]) { Normalize(v); }

float Vec3fDot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void Vec3fAdd(const float a[3], const float b[3], float out[3])
{
    out[0] = a[0] + b[0];
    out[1] = a[1] + b[1];
    out[2] = a[2] + b[2];
}
