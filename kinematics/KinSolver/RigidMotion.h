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

    KinPoint ApplyToPoint(const KinPoint& pointIn) const;
    // Turns a difference vector (for example the gap between two links).
    KinPoint ApplyToVector(const KinPoint& vectorIn) const;
    bool IsIdentity() const { return m_identity; }

private:
    void Turn(const double in[3], double out[3]) const;

    bool m_identity = true;
    bool m_rotates = false;
    double m_origin[3] = {0, 0, 0};
    double m_unit[3] = {0, 0, 0};
    double m_cos = 1, m_sin = 0;
    double m_shift[3] = {0, 0, 0};
};
