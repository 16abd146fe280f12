// Resources of robot model libraries. A model library is opened as a data
// file and image resource: its resources can be found and read, but the
// loader runs none of its code (no DllMain, no imports resolved).
#include "SysWorker.h"

#include "ScopedLibrary.h"

#include <cstring>

namespace {

// The model library mapped as a data file and image resource; the caller
// frees it.
HMODULE OpenModelImage(const char* path)
{
    return LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

bool ValidRequest(const char* libraryPath, int resourceId, const char* resourceType)
{
    return libraryPath && resourceType && resourceId >= 1 && resourceId <= 0xFFFF;
}

HRSRC FindModelResource(HMODULE module, int resourceId, const char* resourceType)
{
    return FindResourceA(module, MAKEINTRESOURCEA(resourceId), resourceType);
}

}  // namespace

extern "C" int SysO0008(const char* libraryPath, int resourceId, const char* resourceType)
{
    if (!ValidRequest(libraryPath, resourceId, resourceType))
        return 0;
    CScopedLibrary image(OpenModelImage(libraryPath));
    if (!image.get())
        return 0;
    HRSRC found = FindModelResource(image.get(), resourceId, resourceType);
    return found ? static_cast<int>(SizeofResource(image.get(), found)) : 0;
}

extern "C" int SysO0010(const char* libraryPath, int resourceId, const char* resourceType,
                        int size, void* buffer)
{
    if (!ValidRequest(libraryPath, resourceId, resourceType) || size < 0 ||
        (size > 0 && !buffer))
        return SYSWORKER_RES_BAD_ARGUMENT;
    CScopedLibrary image(OpenModelImage(libraryPath));
    if (!image.get())
        return SYSWORKER_RES_NO_LIBRARY;
    HRSRC found = FindModelResource(image.get(), resourceId, resourceType);
    HGLOBAL loaded = found ? LoadResource(image.get(), found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return SYSWORKER_RES_NOT_FOUND;
    DWORD available = SizeofResource(image.get(), found);
    DWORD copied = static_cast<DWORD>(size) < available ? static_cast<DWORD>(size) : available;
    if (copied > 0)
        std::memcpy(buffer, bytes, copied);
    return static_cast<int>(copied);
}
