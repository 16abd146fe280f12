#include "FrameDriver.h"

#include <cstring>
#include <string>

#include "TestSupport.h"

namespace wbtest {
namespace {

std::function<void()> g_tick;

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (!g_tick)
        return;
    auto tick = g_tick;
    tick();
}

struct FrameSearch {
    const char* prefix;
    HWND found;
};

BOOL CALLBACK FindFrame(HWND hwnd, LPARAM out)
{
    auto* search = reinterpret_cast<FrameSearch*>(out);
    char title[64] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    if (IsWindowVisible(hwnd) && std::strncmp(title, search->prefix, std::strlen(search->prefix)) == 0) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND FindThreadFrame(const char* titlePrefix)
{
    FrameSearch search = {titlePrefix, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindFrame, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int RunFrameSteps(const FrameWindowSteps& steps, const char* titlePrefix, const std::function<int()>& start)
{
    size_t next = 0;
    bool closing = false;
    // A step that pumps messages (a wait for a socket, a program run) gets
    // the ticks too: they must not start the next step inside it.
    bool inStep = false;
    MessageBoxAnswers yes(IDYES);
    const DWORD startTick = GetTickCount();
    g_tick = [&] {
        if (closing || inStep)
            return;
        HWND frame = FindThreadFrame(titlePrefix);
        if (!frame) {
            if (GetTickCount() - startTick > 20000) {
                closing = true;
                PostQuitMessage(0);
            }
            return;
        }
        if (next < steps.size()) {
            inStep = true;
            steps[next++](frame);
            inStep = false;
            return;
        }
        closing = true;
        yes.SetAnswer(IDYES);  // a step may have changed the answer
        // Yes to the frame's exit question; No to a panel's question on the
        // way out (the Code Editor asks whether to save a program a step
        // typed: Yes would open a save dialog nobody answers).
        yes.WhileShown([frame](const MessageBoxCall& call) { return call.owner == frame ? IDYES : IDNO; });
        if (IsWindow(frame))
            PostMessageA(frame, WM_CLOSE, 0, 0);
    };
    UINT_PTR timer = SetTimer(nullptr, 0, 50, OnTick);
    int result = start();
    KillTimer(nullptr, timer);
    g_tick = nullptr;
    return result;
}

int RunFrameThroughDll(const char* dllFile, const char* exportName, int secondArg,
                       const std::function<void(HWND)>& script, const char* titlePrefix, bool* loaded)
{
    const std::string path = ProgramFolder() + dllFile;
    HMODULE dll = LoadLibraryExA(path.c_str(), nullptr, 0);
    auto start = dll ? reinterpret_cast<int (*)(int, int)>(
                           reinterpret_cast<void*>(GetProcAddress(dll, exportName)))
                     : nullptr;
    if (loaded)
        *loaded = start != nullptr;
    if (!start) {
        if (dll)
            FreeLibrary(dll);
        return -1;
    }
    int result = RunFrameSteps({script}, titlePrefix, [&] { return start(0, secondArg); });
    FreeLibrary(dll);
    return result;
}

}  // namespace wbtest
