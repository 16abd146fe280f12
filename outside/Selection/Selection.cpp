// Selection.dll: the picking back ends of the simulator's view. Each call
// reads the Kinetic block that the simulator keeps (joint colours, pick
// names and the links' current geometry) and answers with a pick name, 0
// when nothing is there.
#include <windows.h>

#include <cstring>

#include "KineticBlock.h"
#include "LinkPicker.h"
#include "MemoryData.h"

namespace {

// A private copy of the block: the simulator may write it meanwhile.
bool SnapshotKinetic(KineticBlock* copyOut)
{
    CMemoryData blocks;
    if (blocks.OpenKineticReadOnly() != MEMOPEN_OK || g_pKineticView == nullptr)
        return false;
    std::memcpy(copyOut, g_pKineticView, sizeof(KineticBlock));
    blocks.CloseKinetic();
    return true;
}

}  // namespace

// pixelColor: four floats, red, green, blue, alpha of the pixel under the cursor.
extern "C" int Sel_ColorSel(void* pixelColor)
{
    if (pixelColor == nullptr)
        return 0;
    static KineticBlock block;
    if (!SnapshotKinetic(&block))
        return 0;
    return CLinkPicker(block).ByColor(static_cast<const float*>(pixelColor));
}

// first, second: the near and far points (three doubles each) of the ray
// under the cursor, in scene coordinates.
extern "C" int Sel_RayTriangleSel(void* first, void* second)
{
    if (first == nullptr || second == nullptr)
        return 0;
    static KineticBlock block;
    if (!SnapshotKinetic(&block))
        return 0;
    return CLinkPicker(block).ByRay(static_cast<const double*>(first), static_cast<const double*>(second));
}
