/*
 * Builds the column-major 4x4 matrices the scene multiplies onto the GL stack: identity, product,
 * and a part's rotation composed from up to three single-axis rotations in X, Y, Z order.
 */
#include "PartMatrix.h"

#include <cstring>

#include "FastMath.h"

namespace {

void AxisRotation(int axis, float degrees, float m[16])
{
    SetIdentity(m);
    const float c = CosDeg(degrees);
    const float s = SinDeg(degrees);
    switch (axis) {
    case 0: m[5] = c; m[6] = -s; m[9] = s; m[10] = c; break;
    case 1: m[0] = c; m[2] = s; m[8] = -s; m[10] = c; break;
    default: m[0] = c; m[1] = -s; m[4] = s; m[5] = c; break;
    }
}

}  // namespace

void SetIdentity(float m[16])
{
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void MultiplyMatrix(const float a[16], const float b[16], float out[16])
{
    // The product goes to a scratch array first, so out may alias a or b, as ComposePartRotation
    // passes it.
    float r[16];
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[col * 4 + k];
            r[col * 4 + row] = sum;
        }
    }
    std::memcpy(out, r, sizeof(r));
}

void ComposePartRotation(float ax, float ay, float az, float out[16])
{
    const float angles[3] = {ax, ay, az};
    bool first = true;
    for (int axis = 0; axis < 3; ++axis) {
        if (angles[axis] == 0.0f)
            continue;
        float m[16];
        AxisRotation(axis, angles[axis], m);
        // The first non-zero axis is copied as is, so one angle yields exactly that axis's
        // entries; no non-zero angle yields identity.
        if (first)
            std::memcpy(out, m, sizeof(m));
        else
            MultiplyMatrix(out, m, out);
        first = false;
    }
    if (first)
        SetIdentity(out);
}
