// The entry point of every workbench DLL (wb_add_dll links with
// --entry=WbDllEntry): the C runtime's own entry, and then, when the DLL is
// being freed while the process goes on (FreeLibrary: lpReserved is null),
// what the DLL's statically linked runtimes took and never give back:
//
// - libstdc++'s emergency exception pool. Each DLL links the C++ runtime
//   statically and so has a pool of its own, about 72 KB taken from the C
//   runtime's heap when the DLL starts: every load and free of a DLL left
//   73 KB behind (measured with bench/dllcycle, 1,000 cycles per DLL),
//   +144 MB after 2,000 jogs that loaded the kinematics library per call.
//
// - winpthread's thread-local slot. winpthread takes one with TlsAlloc the
//   first time anything in the DLL needs its thread record (pthread_once,
//   so every function-local static with a constructor, every thread_local
//   and every throw) and has no TlsFree. A process has 1,088 slots: the
//   application libraries, whose CWinApp reaches such a static at load,
//   ended the process (winpthread aborts, exit code 3) after about 1,080
//   load and free cycles, and TrayStarter runs one per pick.
//
// Freed after the C runtime's own detach work (static destructors may still
// throw) and after the DLL's TLS callbacks (Windows and Wine call them
// before the entry point), never at process exit, where nothing needs
// giving back and other threads may have died holding the heap.
#include <windows.h>

namespace __gnu_cxx {
void __freeres() noexcept;   // libstdc++ (eh_alloc.cc); not in its headers
}

extern "C" BOOL WINAPI DllMainCRTStartup(HANDLE module, DWORD reason, LPVOID reserved);

using TlsAllocFunction = DWORD(WINAPI*)();
using TlsFreeFunction = BOOL(WINAPI*)(DWORD);

// ld --wrap=__imp_TlsAlloc and --wrap=__imp_TlsFree (see _wb_shared_library):
// kernel32's import entries, which the rest of the DLL reaches only through
// the tracking below.
extern "C" TlsAllocFunction __real___imp_TlsAlloc;
extern "C" TlsFreeFunction __real___imp_TlsFree;

namespace {

// The most slots a process has: 64, and 1,024 more on demand.
constexpr DWORD kTlsSlotLimit = 1088;
constexpr DWORD kSlotsPerWord = 32;

// The slots this DLL took and still holds, one bit each: winpthread keeps
// its slot in a variable of its own that nothing outside it can read, so
// every TlsAlloc and TlsFree of the DLL is counted here.
LONG gHeldSlots[kTlsSlotLimit / kSlotsPerWord];

LONG* HeldWord(DWORD slot) { return &gHeldSlots[slot / kSlotsPerWord]; }
LONG HeldBit(DWORD slot) { return (LONG)(slot % kSlotsPerWord); }

DWORD WINAPI TrackedTlsAlloc()
{
    const DWORD slot = __real___imp_TlsAlloc();
    if (slot < kTlsSlotLimit)
        InterlockedBitTestAndSet(HeldWord(slot), HeldBit(slot));
    return slot;
}

BOOL WINAPI TrackedTlsFree(DWORD slot)
{
    if (slot < kTlsSlotLimit)
        InterlockedBitTestAndReset(HeldWord(slot), HeldBit(slot));
    return __real___imp_TlsFree(slot);
}

void FreeHeldTlsSlots()
{
    for (DWORD slot = 0; slot < kTlsSlotLimit; ++slot) {
        if (InterlockedBitTestAndReset(HeldWord(slot), HeldBit(slot)))
            __real___imp_TlsFree(slot);
    }
}

}  // namespace

// Where the DLL's calls through __imp_TlsAlloc and __imp_TlsFree go; set
// before any code of the DLL runs (constant initialisation).
extern "C" {
TlsAllocFunction __wrap___imp_TlsAlloc = TrackedTlsAlloc;
TlsFreeFunction __wrap___imp_TlsFree = TrackedTlsFree;
}

extern "C" BOOL WINAPI WbDllEntry(HANDLE module, DWORD reason, LPVOID reserved)
{
    const BOOL result = DllMainCRTStartup(module, reason, reserved);
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        __gnu_cxx::__freeres();
        FreeHeldTlsSlots();
    }
    return result;
}
