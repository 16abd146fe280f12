#pragma once
// One joint move as a rigid motion of the links after the joint: a turn about
// an axis line or a shift along a direction. Computed in double so that a
// move of +d followed by -d lands every float point back within rounding.
#include "KineticBlock.h"

class CRigidMotion {
public:
    // Right-handed turn by `degrees` about the line from `axisFrom` through
    // `axisTo`; a zero-length axis gives the identity.
    static CRigidMotion Rotation(const KinPoint& axisFrom, const KinPoint& axisTo, double degrees);
    // Shift by `distance` along the unit global axis 0 = x, 1 = y, 2 = z.
    static CRigidMotion Translation(int globalAxis, double distance);
    // Shift by `distance` along the line from `axisFrom` through `axisTo`;
    // a zero-length axis gives the identity.
    static CRigidMotion TranslationAlong(const KinPoint& axisFrom, const KinPoint& axisTo,
                                         double distance);

    // Inline: the inverse kinematics' verification applies a motion to
    // every later link point, a dozen times per solve.
    KinPoint ApplyToPoint(const KinPoint& pointIn) const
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
    // Turns a difference vector (for example the gap between two links).
    KinPoint ApplyToVector(const KinPoint& vectorIn) const
    {
        if (!m_rotates)
            return vectorIn;  // a shift leaves differences alone
        const double v[3] = {vectorIn.x, vectorIn.y, vectorIn.z};
        double r[3];
        Turn(v, r);
        return {float(r[0]), float(r[1]), float(r[2])};
    }
    bool IsIdentity() const { return m_identity; }

private:
    // Rodrigues: v cos + (u x v) sin + u (u . v)(1 - cos).
    void Turn(const double in[3], double out[3]) const
    {
        const double* u = m_unit;
        const double cross[3] = {u[1] * in[2] - u[2] * in[1], u[2] * in[0] - u[0] * in[2],
                                 u[0] * in[1] - u[1] * in[0]};
        const double dot = u[0] * in[0] + u[1] * in[1] + u[2] * in[2];
        for (int k = 0; k < 3; ++k)
            out[k] = in[k] * m_cos + cross[k] * m_sin + u[k] * dot * (1.0 - m_cos);
    }

    bool m_identity = true;
    bool m_rotates = false;
    double m_origin[3] = {0, 0, 0};
    double m_unit[3] = {0, 0, 0};
    double m_cos = 1, m_sin = 0;
    double m_shift[3] = {0, 0, 0};
};
