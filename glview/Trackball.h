#pragma once
// Quaternions (x, y, z, w) of the virtual trackball and the Euler-to-
// quaternion bridge of the camera. Angles in radians here.

void AxisAngleToQuatD(const double axis[3], double angle, float quatOut[4]);
void AxisAngleToQuatF(const float axis[3], float angle, float quatOut[4]);
// Height of the point (x, y) lifted onto a sphere of radius r that turns into
// a hyperbolic sheet away from the centre.
double ProjectToSphere(double r, double x, double y);
// Rotation of a drag from p1 to p2, points in [-1, 1] with y upwards.
void TrackballQuat(float p1x, float p1y, float p2x, float p2y, float quatOut[4]);
// Composition of two rotations; quatOut may be q2. Every 98th composition of
// the process renormalises the result (NormalizeQuat).
void AddQuats(const float q1[4], const float q2[4], float quatOut[4]);
// Divides the four components by x^2 + y^2 + z^2 + w^2 (not by its root).
void NormalizeQuat(float q[4]);
// Rotation matrix of q, column order as glMultMatrixf takes it.
void QuatToMatrix(const float q[4], float matrixOut[16]);

// The composition counter shared by every AddQuats of the process.
int QuatCompositionCount();
void ResetQuatCompositionCount();
