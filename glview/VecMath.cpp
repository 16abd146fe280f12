#include "VecMath.h"

#include <cmath>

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

void Vec3dCopy(const double from[3], double to[3])
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

void Vec3dCross(const double a[3], const double b[3], double out[3])
{
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    Vec3dSet(out, x, y, z);
}

double Vec3dLength(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

void Vec3dScale(double v[3], double factor)
{
    v[0] *= factor;
    v[1] *= factor;
    v[2] *= factor;
}

// A zero vector stays zero rather than turning into NaNs.
void Vec3dNormalize(double v[3])
{
    const double length = Vec3dLength(v);
    if (length > 0.0)
        Vec3dScale(v, 1.0 / length);
}

void Vec3fCopy(const float from[3], float to[3])
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

void Vec3fCross(const float a[3], const float b[3], float out[3])
{
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

float Vec3fLength(const float v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

void Vec3fScale(float v[3], float factor)
{
    v[0] *= factor;
    v[1] *= factor;
    v[2] *= factor;
}

void Vec3fNormalize(float v[3])
{
    const float length = Vec3fLength(v);
    if (length > 0.0f)
        Vec3fScale(v, 1.0f / length);
}

float Vec3fDot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void Vec3fAdd(const float a[3], const float b[3], float out[3])
{
    out[0] = a[0] + b[0];
    out[1] = a[1] + b[1];
    out[2] = a[2] + b[2];
}
