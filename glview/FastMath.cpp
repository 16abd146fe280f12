/*
 * Degree-based trigonometry: each function turns degrees into radians in double, calls the std
 * function and narrows to float; CFastMath forwards to them and builds its 2-D rotation on Sin and
 * Cos.
 */
#include "FastMath.h"

#include <cmath>

namespace {
const double kPi = 3.141592653589793;

double ToRadians(float degrees) { return static_cast<double>(degrees) * kPi / 180.0; }
}  // namespace

float SinDeg(float degrees) { return static_cast<float>(std::sin(ToRadians(degrees))); }
float CosDeg(float degrees) { return static_cast<float>(std::cos(ToRadians(degrees))); }
float TanDeg(float degrees) { return static_cast<float>(std::tan(ToRadians(degrees))); }

float CFastMath::Rotate2D(int flag, float x, float y, float degrees) const
{
    const float s = Sin(degrees);
    const float c = Cos(degrees);
    if (flag != 0)
        return x * s + y * c;
    return x * c - y * s;
}
