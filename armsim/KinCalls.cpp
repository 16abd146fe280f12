/*
 * Thin wrappers that look up the kinematics library name afresh for each call and pass it, with
 * their arguments, to the matching kio_ function, returning its result unchanged.
 */
#include "KinCalls.h"

#include <cstring>

#include "KinBridge.h"
#include "KinLibraryPath.h"
#include "MemoryData.h"

KineticBlock* KineticView()
{
    return static_cast<KineticBlock*>(g_pKineticView);
}

void GetKinLibraryName(char (&nameOut)[kKinLibraryNameSize])
{
    KineticBlock* block = KineticView();
    // Without an open block, the buffer is zeroed first and then given the default library name.
    if (block == nullptr) {
        std::memset(nameOut, 0, sizeof(nameOut));
        std::strcpy(nameOut, kDefaultKinLibrary);
        return;
    }
    ChooseKinLibrary(*block, nameOut);
}

int KinInitKData()
{
    // The name buffer lives on the stack for this one call only, so each call picks the library
    // again.
    char name[kKinLibraryNameSize];
    GetKinLibraryName(name);
    return kio_initKData(name);
}

int KinResetKline()
{
    char name[kKinLibraryNameSize];
    GetKinLibraryName(name);
    return kio_resetKline(name);
}

int KinRtKData(int chain, int joint, float delta)
{
    char name[kKinLibraryNameSize];
    GetKinLibraryName(name);
    // The delta's sign is set by the caller and passed through as given.
    return kio_rtKData(chain, joint, delta, name);
}

int KinMakeBoxVertex(int chain, int link, float x0, float y0, float z0, float x1, float y1, float z1)
{
    char name[kKinLibraryNameSize];
    GetKinLibraryName(name);
    return kio_make_kd_box_vertex(chain, link, x0, y0, z0, x1, y1, z1, name);
}

int KinMakeCoreLineVertex(int chain, int link, float x0, float y0, float z0, float x1, float y1,
                          float z1)
{
    char name[kKinLibraryNameSize];
    GetKinLibraryName(name);
    return kio_make_kd_coreLine_vertex(chain, link, x0, y0, z0, x1, y1, z1, name);
}
