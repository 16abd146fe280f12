// The entry point of every workbench DLL (wb_add_dll links with
// --entry=WbDllEntry): the C runtime's own entry, and then, when the DLL is
// being freed while the process goes on (FreeLibrary: lpReserved is null),
// libstdc++'s emergency exception pool is freed as well.
//
// Each DLL links the C++ runtime statically and so has a pool of its own,
// about 72 KB taken from the C runtime's heap when the DLL starts and never
// given back: every load and free of a DLL left 73 KB behind (measured with
// bench/dllcycle, 1,000 cycles per DLL), +144 MB after 2,000 jogs that
// loaded the kinematics library per call. Freed after the C runtime's own
// detach work (static destructors may still throw), never at process exit,
// where nothing needs giving back and other threads may have died holding
// the heap.
#include <windows.h>

namespace __gnu_cxx {
void __freeres() noexcept;   // libstdc++ (eh_alloc.cc); not in its headers
}

extern "C" BOOL WINAPI DllMainCRTStartup(HANDLE module, DWORD reason, LPVOID reserved);

extern "C" BOOL WINAPI WbDllEntry(HANDLE module, DWORD reason, LPVOID reserved)
{
    const BOOL result = DllMainCRTStartup(module, reason, reserved);
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr)
        __gnu_cxx::__freeres();
    return result;
}
