#pragma once
// Bounding box of the vertices a reader stored. It starts empty rather than
// at the readers' seeds: seeding the minima with 9999 would give a part
// lying wholly beyond x = 9999 the minimum 9999 instead of its own. The
// seeds only appear for an axis that received no vertex (no facets, or only
// NaN coordinates, which never win a comparison).
#include <limits>

class CMeshBox {
public:
    CMeshBox() { Reset(); }

    void Reset()
    {
        for (int axis = 0; axis < 3; ++axis)
            ResetAxis(axis);
    }
    void ResetAxis(int axis)
    {
        m_min[axis] = std::numeric_limits<float>::infinity();
        m_max[axis] = -std::numeric_limits<float>::infinity();
    }

    void Add(const float* xyz)
    {
        for (int axis = 0; axis < 3; ++axis) {
            const float v = xyz[axis];
            m_min[axis] = v < m_min[axis] ? v : m_min[axis];
            m_max[axis] = v > m_max[axis] ? v : m_max[axis];
        }
    }
    void AddXY(float x, float y)
    {
        m_min[0] = x < m_min[0] ? x : m_min[0];
        m_max[0] = x > m_max[0] ? x : m_max[0];
        m_min[1] = y < m_min[1] ? y : m_min[1];
        m_max[1] = y > m_max[1] ? y : m_max[1];
    }

    bool HasAxis(int axis) const { return m_min[axis] <= m_max[axis]; }

    // File readers: [maxX, minX, maxY, minY, maxZ, minZ], seeds -9999 / 9999.
    void WriteMaxFirst(float* boxOut) const;
    // Buffer parsers: [minX, maxX, minY, maxY, minZ, maxZ], seeds 999998 / -999998.
    void WriteMinFirst(float* boxOut) const;

    static constexpr float kFileSeedMax = -9999.0f;
    static constexpr float kFileSeedMin = 9999.0f;
    static constexpr float kBufferSeedMin = 999998.0f;
    static constexpr float kBufferSeedMax = -999998.0f;

private:
    float m_min[3];
    float m_max[3];
};
