#include "KinLibrary.h"

#include "KinLibraryPath.h"

HMODULE LoadKinLibrary(const char* name)
{
    char path[MAX_PATH];
    if (!ResolveBridgeLibraryPath(name, path))
        return nullptr;
    // The altered search order lets the library's own imports (lua54.dll for
    // a scripted library) come from its folder.
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
    HMODULE module = LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    SetThreadErrorMode(oldMode, nullptr);
    return module;
}

CKinLibrary::~CKinLibrary()
{
    if (m_module != nullptr)
        FreeLibrary(m_module);
    m_module = nullptr;
}
