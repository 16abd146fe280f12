#include "GroupDriver.h"

#include <cstring>

#include "MainFrame.h"
#include "QuorixCellRosterApp.h"
#include "TestSupport.h"

namespace {

std::function<void()> g_tick;

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_tick) {
        auto tick = g_tick;
        tick();
    }
}

BOOL CALLBACK FindFrame(HWND hwnd, LPARAM out)
{
    char title[64] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    if (IsWindowVisible(hwnd) && std::strncmp(title, "Quorix Workcell", 15) == 0) {
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Gives up (posting a quit) after 20 s without a frame.
int RunWithTimer(const std::vector<std::function<void(HWND)>>& steps, const std::function<int()>& start)
{
    size_t next = 0;
    bool closing = false;
    wbtest::MessageBoxAnswers yes(IDYES);
    const DWORD startTick = GetTickCount();
    g_tick = [&] {
        if (closing)
            return;
        HWND frame = FindGroupFrame();
        if (!frame) {
            if (GetTickCount() - startTick > 20000) {
                closing = true;
                PostQuitMessage(0);
            }
            return;
        }
        if (next < steps.size()) {
            steps[next++](frame);
            return;
        }
        closing = true;
        yes.SetAnswer(IDYES);  // a step may have changed the answer
        if (IsWindow(frame))
            PostMessageA(frame, WM_CLOSE, 0, 0);
    };
    UINT_PTR timer = SetTimer(nullptr, 0, 50, OnTick);
    int result = start();
    KillTimer(nullptr, timer);
    g_tick = nullptr;
    return result;
}

}  // namespace

HWND FindGroupFrame()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindFrame, reinterpret_cast<LPARAM>(&found));
    return found;
}

int RunGroupSteps(const GroupSteps& steps, int noSplash)
{
    std::vector<std::function<void(HWND)>> wrapped;
    for (const auto& step : steps)
        wrapped.push_back([step](HWND hwnd) {
            if (auto* frame = dynamic_cast<CMainFrame*>(CWnd::FromHandlePermanent(hwnd)))
                step(frame);
        });
    return RunWithTimer(wrapped, [&] { return GroupApp().RunSimulator(noSplash); });
}

int RunGroupThroughDll(const std::function<void(HWND)>& script, bool* loaded)
{
    const std::string path = wbtest::ProgramFolder() + "QuorixCellRoster.dll";
    HMODULE dll = LoadLibraryExA(path.c_str(), nullptr, 0);
    auto start = dll ? reinterpret_cast<int (*)(int, int)>(
                           reinterpret_cast<void*>(GetProcAddress(dll, "StartSimCellRoster")))
                     : nullptr;
    if (loaded)
        *loaded = start != nullptr;
    if (!start) {
        if (dll)
            FreeLibrary(dll);
        return -1;
    }
    int result = RunWithTimer({script}, [&] { return start(0, 1); });
    FreeLibrary(dll);
    return result;
}
