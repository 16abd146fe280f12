// A stand-in application library for the launcher tests. Each start
// function appends "<name> <reserved> <noSplash> <ms since the process
// started>" to fakeapp.log beside the library, then, while a file
// fakeapp.hold exists there, keeps running (dispatching messages) as a real
// application would, for at most 20 s.
#include <windows.h>

#include <cstdio>
#include <string>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

std::string Folder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH);
    std::string p = path;
    return p.substr(0, p.find_last_of('\\') + 1);
}

long long MsSinceProcessStart()
{
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER a, b;
    a.LowPart = created.dwLowDateTime, a.HighPart = created.dwHighDateTime;
    b.LowPart = now.dwLowDateTime, b.HighPart = now.dwHighDateTime;
    return static_cast<long long>((b.QuadPart - a.QuadPart) / 10000);
}

int Record(const char* name, int reserved, int noSplash)
{
    std::string folder = Folder();
    if (FILE* f = std::fopen((folder + "fakeapp.log").c_str(), "a")) {
        std::fprintf(f, "%s %d %d %lld\n", name, reserved, noSplash, MsSinceProcessStart());
        std::fclose(f);
    }
    std::string hold = folder + "fakeapp.hold";
    DWORD start = GetTickCount();
    while (GetFileAttributesA(hold.c_str()) != INVALID_FILE_ATTRIBUTES && GetTickCount() - start < 20000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return 0;
}

}  // namespace

extern "C" int StartSimRobot(int reserved, int noSplash)
{
    return Record("StartSimRobot", reserved, noSplash);
}

extern "C" int StartSimCellRoster(int reserved, int noSplash)
{
    return Record("StartSimCellRoster", reserved, noSplash);
}
