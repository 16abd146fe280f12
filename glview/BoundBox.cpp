#include "BoundBox.h"

void CBoundBox::Clear()
{
    for (float& v : m_v)
        v = 0.0f;
}

void CBoundBox::Set(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax)
{
    m_v[0] = xmin;
    m_v[1] = ymin;
    m_v[2] = zmin;
    m_v[3] = xmax;
    m_v[4] = ymax;
    m_v[5] = zmax;
}

float CBoundBox::Get(int i) const
{
    if (i < 0 || i > 5)
        return 0.0f;
    // Even i: minimum of axis i / 2, stored first; odd i: its maximum.
    return m_v[(i % 2) * 3 + i / 2];
}
