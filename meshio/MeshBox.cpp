#include "MeshBox.h"

// Writes the box in either order, giving an axis that received no vertex (its minimum still above
// its maximum) the seed pair.
void CMeshBox::WriteMaxFirst(float* boxOut) const
{
    for (int axis = 0; axis < 3; ++axis) {
        const bool has = HasAxis(axis);
        boxOut[2 * axis] = has ? m_max[axis] : kFileSeedMax;
        boxOut[2 * axis + 1] = has ? m_min[axis] : kFileSeedMin;
    }
}

void CMeshBox::WriteMinFirst(float* boxOut) const
{
    for (int axis = 0; axis < 3; ++axis) {
        const bool has = HasAxis(axis);
        boxOut[2 * axis] = has ? m_min[axis] : kBufferSeedMin;
        boxOut[2 * axis + 1] = has ? m_max[axis] : kBufferSeedMax;
    }
}
