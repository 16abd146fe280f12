#pragma once
// The scene's 4x4 part matrices: column-major, as glMultMatrixf takes them.
// A rotation about one axis by a degrees fills the entries the scene has
// always used (about X: m5 = cos a, m6 = -sin a, m9 = sin a, m10 = cos a;
// about Y: m0 = cos a, m2 = sin a, m8 = -sin a, m10 = cos a; about Z:
// m0 = cos a, m1 = -sin a, m4 = sin a, m5 = cos a).

void SetIdentity(float m[16]);
// The part's rotation for the assembly angles (degrees): the product of the
// rotations about X, Y and Z in this order, each left out when its angle is
// 0, so that a single angle gives exactly the entries above and two or
// three angles still give a rotation.
void ComposePartRotation(float ax, float ay, float az, float out[16]);
// out = a * b (column-major).
void MultiplyMatrix(const float a[16], const float b[16], float out[16]);
