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
    // No turn (a joint asked for the value it has, the inverse kinematics
    // keeping the shoulder): cos and sin of +-0 are exactly 1 and +-0, and
    // MinGW's cos and sin run on the x87 unit at about 40 ns each.
    m.m_cos = rad == 0.0 ? 1.0 : std::cos(rad);
    m.m_sin = rad == 0.0 ? rad : std::sin(rad);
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
