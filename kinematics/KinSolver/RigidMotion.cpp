#include "RigidMotion.h"

#include <cmath>

namespace {
const double kPi = 3.141592653589793;
}

CRigidMotion CRigidMotion::Rotation(const KinPoint& axisFrom, const KinPoint& axisTo, double degrees)
{
    CRigidMotion m;
    const double d[3] = {double(axisTo.x) - axisFrom.x, double(axisTo.y) - axisFrom.y,
                         double(axisTo.z) - axisFrom.z};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (len == 0.0 || !std::isfinite(len) || !std::isfinite(degrees))
        return m;  // no axis to turn about: nothing moves
    m.m_identity = false;
    m.m_rotates = true;
    m.m_origin[0] = axisFrom.x;
    m.m_origin[1] = axisFrom.y;
    m.m_origin[2] = axisFrom.z;
    for (int k = 0; k < 3; ++k)
        m.m_unit[k] = d[k] / len;
    const double rad = degrees * kPi / 180.0;
    m.m_cos = std::cos(rad);
    m.m_sin = std::sin(rad);
    return m;
}

CRigidMotion CRigidMotion::Translation(int globalAxis, double distance)
{
    CRigidMotion m;
    if (globalAxis < 0 || globalAxis > 2 || !std::isfinite(distance))
        return m;
    m.m_identity = false;
    m.m_shift[globalAxis] = distance;
    return m;
}

CRigidMotion CRigidMotion::TranslationAlong(const KinPoint& axisFrom, const KinPoint& axisTo,
                                            double distance)
{
    CRigidMotion m;
    const double d[3] = {double(axisTo.x) - axisFrom.x, double(axisTo.y) - axisFrom.y,
                         double(axisTo.z) - axisFrom.z};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (len == 0.0 || !std::isfinite(len) || !std::isfinite(distance))
        return m;
    m.m_identity = false;
    for (int k = 0; k < 3; ++k)
        m.m_shift[k] = d[k] / len * distance;
    return m;
}

// Rodrigues: v cos + (u x v) sin + u (u . v)(1 - cos).
void CRigidMotion::Turn(const double in[3], double out[3]) const
{
    const double* u = m_unit;
    const double cross[3] = {u[1] * in[2] - u[2] * in[1], u[2] * in[0] - u[0] * in[2],
                             u[0] * in[1] - u[1] * in[0]};
    const double dot = u[0] * in[0] + u[1] * in[1] + u[2] * in[2];
    for (int k = 0; k < 3; ++k)
        out[k] = in[k] * m_cos + cross[k] * m_sin + u[k] * dot * (1.0 - m_cos);
}

KinPoint CRigidMotion::ApplyToPoint(const KinPoint& pointIn) const
{
    if (m_identity)
        return pointIn;
    if (!m_rotates)
        return {float(pointIn.x + m_shift[0]), float(pointIn.y + m_shift[1]),
                float(pointIn.z + m_shift[2])};
    const double q[3] = {pointIn.x - m_origin[0], pointIn.y - m_origin[1], pointIn.z - m_origin[2]};
    double r[3];
    Turn(q, r);
    return {float(r[0] + m_origin[0]), float(r[1] + m_origin[1]), float(r[2] + m_origin[2])};
}

KinPoint CRigidMotion::ApplyToVector(const KinPoint& vectorIn) const
{
    if (!m_rotates)
        return vectorIn;  // a shift leaves differences alone
    const double v[3] = {vectorIn.x, vectorIn.y, vectorIn.z};
    double r[3];
    Turn(v, r);
    return {float(r[0]), float(r[1]), float(r[2])};
}
