#include "KinLibrary.h"

#include "KinLibraryPath.h"

CKinLibrary::CKinLibrary(const char* name)
{
    char path[MAX_PATH];
    if (!ResolveKinLibraryPath(name, path))
        return;
    // A broken or foreign file is a failed call, not a system error box in
    // front of the simulator. The altered search order lets the library's own
    // imports (lua54.dll for a scripted library) come from its folder.
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
    m_module = LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    SetThreadErrorMode(oldMode, nullptr);
}

CKinLibrary::~CKinLibrary()
{
    if (m_module != nullptr)
        FreeLibrary(m_module);
    m_module = nullptr;
}
