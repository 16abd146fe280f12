#include "KinCalls.h"

#include <cstring>

#include "KinBridge.h"
#include "KinLibraryPath.h"
#include "MemoryData.h"

KineticBlock* KineticView()
{
    return static_cast<KineticBlock*>(g_pKineticView);
}

namespace {

// The model's own library as last found in the program folder, so that a
// jog does not look for the file again; empty when none. Checked against
// the block's field at every call, which another process may change.
char g_foundOwnLibrary[kKinLibraryNameSize];

}  // namespace

void GetKinLibraryName(char (&nameOut)[kKinLibraryNameSize])
{
    KineticBlock* block = KineticView();
    if (block == nullptr) {
        std::memset(nameOut, 0, sizeof(nameOut));
        std::strcpy(nameOut, kDefaultKinLibrary);
        return;
    }
    if (block->ownKinematics != 0 && g_foundOwnLibrary[0] != '\0' &&
        std::strncmp(block->kinematicsLibrary, g_foundOwnLibrary, sizeof(g_foundOwnLibrary)) == 0) {
        std::memcpy(nameOut, g_foundOwnLibrary, sizeof(g_foundOwnLibrary));
        return;
    }
    ChooseKinLibrary(*block, nameOut);
    if (std::strcmp(nameOut, kDefaultKinLibrary) != 0)
        std::memcpy(g_foundOwnLibrary, nameOut, sizeof(g_foundOwnLibrary));
}

void ReleaseKinLibrary()
{
    g_foundOwnLibrary[0] = '\0';
    kio_keepLibrary(nullptr);
}

namespace {

// The library for the next call, kept loaded from here on while this module
// has the block open (a library loaded without the block would keep no view
// of it). Keeping the library already kept changes nothing.
void ChooseAndKeepKinLibrary(char (&nameOut)[kKinLibraryNameSize])
{
    GetKinLibraryName(nameOut);
    if (KineticView() != nullptr)
        kio_keepLibrary(nameOut);
}

}  // namespace

int KinInitKData()
{
    char name[kKinLibraryNameSize];
    ChooseAndKeepKinLibrary(name);
    return kio_initKData(name);
}

int KinResetKline()
{
    char name[kKinLibraryNameSize];
    ChooseAndKeepKinLibrary(name);
    return kio_resetKline(name);
}

int KinRtKData(int chain, int joint, float delta)
{
    char name[kKinLibraryNameSize];
    ChooseAndKeepKinLibrary(name);
    return kio_rtKData(chain, joint, delta, name);
}

int KinMakeBoxVertex(int chain, int link, float x0, float y0, float z0, float x1, float y1, float z1)
{
    char name[kKinLibraryNameSize];
    ChooseAndKeepKinLibrary(name);
    return kio_make_kd_box_vertex(chain, link, x0, y0, z0, x1, y1, z1, name);
}

int KinMakeCoreLineVertex(int chain, int link, float x0, float y0, float z0, float x1, float y1,
                          float z1)
{
    char name[kKinLibraryNameSize];
    ChooseAndKeepKinLibrary(name);
    return kio_make_kd_coreLine_vertex(chain, link, x0, y0, z0, x1, y1, z1, name);
}
