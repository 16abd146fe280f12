// A robot model library for the SysWorker tests. Its DllMain leaves a mark
// in the process environment, so a test can tell whether the loader ran the
// library's code.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        SetEnvironmentVariableA("WB_PROBE_MODEL_RAN", "1");
    return TRUE;
}
