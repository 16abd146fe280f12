#include "StlCountMemory.h"

#include <windows.h>

#include <cstring>

namespace {

// Paths up to the readers' limit of 511 characters; a caller counting more
// files than this before reading them gets the oldest counts forgotten, and
// those reads keep to the file as it is then.
constexpr size_t kPathBytes = 512;
constexpr int kEntries = 32;

struct CountEntry {
    DWORD thread;
    unsigned long long age;  // 0: free
    int facets;
    char path[kPathBytes];
};

SRWLOCK g_lock = SRWLOCK_INIT;
CountEntry g_entries[kEntries];   // guarded by g_lock
unsigned long long g_clock = 0;   // guarded by g_lock

bool Matches(const CountEntry& e, DWORD thread, const char* path)
{
    return e.age != 0 && e.thread == thread && std::strcmp(e.path, path) == 0;
}

bool Usable(const char* path)
{
    return path != nullptr && strnlen(path, kPathBytes) < kPathBytes;
}

}  // namespace

void CStlCountMemory::Remember(const char* path, int facets)
{
    if (!Usable(path))
        return;
    const DWORD thread = GetCurrentThreadId();
    AcquireSRWLockExclusive(&g_lock);
    CountEntry* slot = &g_entries[0];
    for (CountEntry& e : g_entries) {
        if (Matches(e, thread, path)) {
            slot = &e;
            break;
        }
        if (e.age < slot->age)
            slot = &e;   // a free entry, or else the oldest
    }
    slot->thread = thread;
    slot->age = ++g_clock;
    slot->facets = facets > 0 ? facets : 0;
    std::strcpy(slot->path, path);
    ReleaseSRWLockExclusive(&g_lock);
}

bool CStlCountMemory::Recall(const char* path, int* facetsOut)
{
    if (!Usable(path))
        return false;
    const DWORD thread = GetCurrentThreadId();
    bool found = false;
    AcquireSRWLockShared(&g_lock);
    for (const CountEntry& e : g_entries) {
        if (Matches(e, thread, path)) {
            *facetsOut = e.facets;
            found = true;
            break;
        }
    }
    ReleaseSRWLockShared(&g_lock);
    return found;
}
