/*
 * Sums the sizes of allocated blocks over up to 256 process heaps, walking each heap while it is
 * locked. A heap that fails to lock adds nothing.
 */
#include "HeapUse.h"

#include <windows.h>

#include <algorithm>

namespace wbtest {

long long HeapBytesInUse()
{
    HANDLE heaps[256];
    const DWORD count = std::min<DWORD>(GetProcessHeaps(256, heaps), 256);
    long long total = 0;
    for (DWORD h = 0; h < count; ++h) {
        if (!HeapLock(heaps[h]))
            continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heaps[h], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                total += entry.cbData;
        }
        HeapUnlock(heaps[h]);
    }
    return total;
}

}  // namespace wbtest
