#pragma once
// The X, Y and Z rulers through the origin, drawn in scene coordinates.
#include "OpenGLState.h"

class CWGLBitmapFont;
class CWGLOutlineFont;

// Tick step and count along one axis.
struct RulerTicks {
    float step = 0.0f;
    int count = 0;
};

class COpenGLBaseRuler {
public:
    // Longest ruler the tick rule can give: a step from the decade below
    // the extent and fewer than 50 ticks, whatever the extent.
    static constexpr int kMaxTicks = 49;

    COpenGLBaseRuler() = default;
    virtual ~COpenGLBaseRuler() = default;

    // Tick step and count for an axis whose extent reaches `extent`; none
    // for an extent of 0 or less, or one that is not a finite number.
    static RulerTicks TickStep(float extent);

    // Choose the label font (not owned) and the switches, then Draw.
    void DrawWithBitmapFont(const CWGLBitmapFont* font, int noLabel, int noTick);
    void DrawWithOutlineFont(const CWGLOutlineFont* font, int noLabel, int noTick);
    // extents xmin, xmax, ymin, ymax, zmin, zmax; zPos 0-4 the Z ruler's foot.
    void Draw(const float extents[6], int zPos);

private:
    void DrawAxis(int axis, const float extents[6], const float foot[2]);
    void DrawLabel(float x, float y, float z, float value, float size);

    COpenGLState m_state;
    float m_majorScale = 2.0f;
    float m_minorScale = 1.0f;
    int m_noLabel = 0;
    int m_noTick = 0;
    const CWGLOutlineFont* m_outlineFont = nullptr;  // not owned
    const CWGLBitmapFont* m_bitmapFont = nullptr;    // not owned
};
