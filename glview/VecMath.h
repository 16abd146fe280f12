/*
 * Three-component vectors as plain arrays, in double and float sets that differ. Only double has
 * Set, Sub and Zero; only float has Dot and Add.
 */
#pragma once
// Three-component vector operations in double (d) and float (f).

void Vec3dZero(double v[3]);
void Vec3dSet(double v[3], double x, double y, double z);
void Vec3dSub(const double a[3], const double b[3], double out[3]);
void Vec3dCopy(const double from[3], double to[3]);
// out may be a or b.
void Vec3dCross(const double a[3], const double b[3], double out[3]);
double Vec3dLength(const double v[3]);
void Vec3dScale(double v[3], double factor);
void Vec3dNormalize(double v[3]);

void Vec3fCopy(const float from[3], float to[3]);
void Vec3fCross(const float a[3], const float b[3], float out[3]);
float Vec3fLength(const float v[3]);
void Vec3fScale(float v[3], float factor);
void Vec3fNormalize(float v[3]);
float Vec3fDot(const float a[3], const float b[3]);
void Vec3fAdd(const float a[3], const float b[3], float out[3]);
