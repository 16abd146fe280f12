/*
 * Keeps at most one kinematics library loaded, with every export looked up once when it is loaded.
 * Keep replaces the kept library under the exclusive lock. A CUse holds the shared lock from
 * construction to destruction, so the module and its exports cannot be freed while a caller uses
 * them.
 */
#include "KeptKinLibrary.h"

#include "KinLibrary.h"

#include <cstring>

namespace {

struct KeptLibrary {
    HMODULE module = nullptr;
    char name[kKinLibraryNameSize] = {};  // NUL-terminated, as the keeper gave it
    void* exports[KIN_EXPORT_COUNT] = {};
};

SRWLOCK g_keptLock = SRWLOCK_INIT;
KeptLibrary g_kept;  // guarded by g_keptLock

bool SameName(const char* name, const char* kept)
{
    // kept ends within the field, so the compare stops there even for a
    // name without a NUL in its field.
    return name != nullptr && std::strncmp(name, kept, kKinLibraryNameSize) == 0;
}

}  // namespace

bool CKeptKinLibrary::Keep(const char* name)
{
    AcquireSRWLockExclusive(&g_keptLock);
    // A null or empty name means release, which counts as success.
    const bool release = name == nullptr || strnlen(name, kKinLibraryNameSize) == 0;
    bool kept = release;
    if (!release && g_kept.module != nullptr && SameName(name, g_kept.name)) {
        kept = true;
    } else {
        KeptLibrary next;
        // A name that fills the whole field without a NUL is refused, so strcpy always fits with
        // its terminator.
        if (!release && strnlen(name, kKinLibraryNameSize) < size_t(kKinLibraryNameSize)) {
            next.module = LoadKinLibrary(name);
            if (next.module != nullptr) {
                std::strcpy(next.name, name);
                for (int k = 0; k < KIN_EXPORT_COUNT; ++k)
                    next.exports[k] = reinterpret_cast<void*>(
                        GetProcAddress(next.module, KinExportName(KinExportId(k))));
                kept = true;
            }
        }
        // The old module is freed only after the new load, which keeps a shared file's load count
        // above zero. After a failed load, next is empty, so the old library is freed and nothing
        // stays kept.
        if (g_kept.module != nullptr)
            FreeLibrary(g_kept.module);
        g_kept = next;
    }
    ReleaseSRWLockExclusive(&g_keptLock);
    return kept;
}

CKeptKinLibrary::CUse::CUse(const char* name)
{
    AcquireSRWLockShared(&g_keptLock);
    // The shared lock stays held until the destructor, so Keep waits for this use to end.
    m_matches = g_kept.module != nullptr && SameName(name, g_kept.name);
}

CKeptKinLibrary::CUse::~CUse()
{
    ReleaseSRWLockShared(&g_keptLock);
}

void* CKeptKinLibrary::CUse::ExportAddress(KinExportId which)
{
    // An id outside the table gives null.
    return which >= 0 && which < KIN_EXPORT_COUNT ? g_kept.exports[which] : nullptr;
}
