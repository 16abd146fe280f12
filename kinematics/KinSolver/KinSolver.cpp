// KinSolver.dll, the default kinematics library. KinBridge loads it for one
// call at a time; loading maps the Kinetic block and unloading unmaps it, so
// every export works on the block as it is at that call. Without the block
// (no simulator created it) every export returns without touching memory.
#include "KAaux.h"
#include "KineticAlgorithm.h"
#include "KineticBlock.h"

#include "BlockNames.h"
#include "MemoryData.h"

#include <windows.h>

namespace {

KineticBlock* KineticView() { return static_cast<KineticBlock*>(g_pKineticView); }

enum KinSolverResult : int { KINSOLVER_DONE = 0 };

}  // namespace

extern "C" {

int realtime_position(int chain, int joint, float delta)
{
    if (KineticBlock* block = KineticView())
        CKineticAlgorithm(*block).MoveJoint(chain, joint, delta);
    return KINSOLVER_DONE;
}

int box_vertex(int chain, int link, float x0, float y0, float z0, float x1, float y1, float z1)
{
    if (KineticBlock* block = KineticView())
        CKineticAlgorithm(*block).BoxVertex(chain, link, {x0, y0, z0}, {x1, y1, z1});
    return KINSOLVER_DONE;
}

int coreLine_vtx(int chain, int link, float x0, float y0, float z0, float x1, float y1, float z1)
{
    if (KineticBlock* block = KineticView())
        CKineticAlgorithm(*block).CoreLineVertex(chain, link, {x0, y0, z0}, {x1, y1, z1});
    return KINSOLVER_DONE;
}

int inverseMath(int code, const float* target, float* armOut, float* handOut)
{
    const KineticBlock* block = KineticView();
    if (block == nullptr)
        return KIN_IK_NOT_SOLVED;
    return CKAaux().InverseMath(*block, code, target, armOut, handOut);
}

int init_position()
{
    if (KineticBlock* block = KineticView())
        CKineticAlgorithm(*block).InitPosition();
    return KINSOLVER_DONE;
}

int reset_kaline()
{
    if (KineticBlock* block = KineticView())
        CKineticAlgorithm(*block).ResetLines();
    return KINSOLVER_DONE;
}

}  // extern "C"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        CMemoryData().OpenBlock(wbblocks::MEMBLOCK_KINETIC);
    else if (reason == DLL_PROCESS_DETACH)
        CMemoryData().CloseBlock(wbblocks::MEMBLOCK_KINETIC);
    return TRUE;
}
