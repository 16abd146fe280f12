/*
 * Hands out one of four static 256 KiB slots, claimed and released with interlocked operations, or
 * a heap block when none is free or more is asked.
 */
#include "StlScratch.h"

#include <windows.h>

namespace {

constexpr int kSlots = 4;
alignas(64) unsigned char g_slots[kSlots][CStlScratch::kSlotBytes];
volatile LONG g_slotBusy[kSlots];   // 1 while a CStlScratch holds the slot

}  // namespace

CStlScratch::CStlScratch(size_t bytes)
{
    if (bytes <= kSlotBytes) {
        for (int i = 0; i < kSlots; ++i) {
            if (InterlockedCompareExchange(&g_slotBusy[i], 1, 0) == 0) {
                m_slot = i;
                m_data = g_slots[i];
                m_size = kSlotBytes;
                return;
            }
        }
    }
    // A request of 0 still allocates one byte so that Data is non-null.
    m_owned.reset(new unsigned char[bytes > 0 ? bytes : 1]);
    m_data = m_owned.get();
    m_size = bytes;
}

CStlScratch::~CStlScratch()
{
    if (m_slot >= 0)
        InterlockedExchange(&g_slotBusy[m_slot], 0);
}
