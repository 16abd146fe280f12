#pragma once
// Degree-based trigonometry. The degree-to-radian conversion is done in double
// precision and the result handed out as float, as every caller (joint
// matrices, icons, arcs) expects.

float SinDeg(float degrees);
float CosDeg(float degrees);
float TanDeg(float degrees);

class CFastMath {
public:
    CFastMath() = default;
    virtual ~CFastMath() = default;

    float Sin(float degrees) const { return SinDeg(degrees); }
    float Cos(float degrees) const { return CosDeg(degrees); }
    float Tan(float degrees) const { return TanDeg(degrees); }
    // One coordinate of (x, y) turned by `degrees`: flag != 0 gives the new y
    // (x sin a + y cos a), flag 0 the new x (x cos a - y sin a).
    float Rotate2D(int flag, float x, float y, float degrees) const;
};
