#include "AppDriver.h"

#include <cstring>
#include <vector>

#include <commctrl.h>

#include "ARMSelectData.h"
#include "MainFrame.h"
#include "MenuCommandIds.h"
#include "QuorixRobotArmApp.h"
#include "TestSupport.h"

namespace {

std::function<void()> g_tick;
DWORD g_startTick = 0;

void CALLBACK OnTick(HWND, UINT, UINT_PTR id, DWORD)
{
    if (!g_tick)
        return;
    auto tick = g_tick;
    tick();
    (void)id;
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

// Runs the steps one per tick once a frame window exists, then closes it
// with Yes; gives up (posting a quit) after 20 s without a frame.
int RunWithTimer(const std::vector<std::function<void(HWND)>>& steps, const std::function<int()>& start)
{
    size_t next = 0;
    bool closing = false;
    // A step that pumps messages (a wait for a socket, a program run) gets
    // the ticks too: they must not start the next step inside it.
    bool inStep = false;
    wbtest::MessageBoxAnswers yes(IDYES);
    g_startTick = GetTickCount();
    g_tick = [&] {
        if (closing || inStep)
            return;
        HWND frame = FindFrameWindow();
        if (!frame) {
            if (GetTickCount() - g_startTick > 20000) {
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

HWND FindFrameWindow()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindFrame, reinterpret_cast<LPARAM>(&found));
    return found;
}

int RunAppSteps(const FrameSteps& steps, int noSplash)
{
    std::vector<std::function<void(HWND)>> wrapped;
    for (const auto& step : steps)
        wrapped.push_back([step](HWND hwnd) {
            if (auto* frame = static_cast<CMainFrame*>(CWnd::FromHandlePermanent(hwnd)))
                step(frame);
        });
    return RunWithTimer(wrapped, [&] { return ArmApp().RunSimulator(noSplash); });
}

int RunAppInProcess(const std::function<void(CMainFrame*)>& script, int noSplash)
{
    return RunAppSteps({script}, noSplash);
}

int RunAppThroughDll(const std::function<void(HWND)>& script, bool* loaded, int noSplash)
{
    std::string path = wbtest::ProgramFolder() + "QuorixRobotArm.dll";
    HMODULE dll = LoadLibraryExA(path.c_str(), nullptr, 0);
    auto start = dll ? reinterpret_cast<int (*)(int, int)>(
                           reinterpret_cast<void*>(GetProcAddress(dll, "StartSimRobot")))
                     : nullptr;
    if (loaded)
        *loaded = start != nullptr;
    if (!start) {
        if (dll)
            FreeLibrary(dll);
        return -1;
    }
    int result = RunWithTimer({script}, [&] { return start(0, noSplash); });
    FreeLibrary(dll);
    return result;
}

std::wstring MenuTextW(HMENU menu, UINT position)
{
    wchar_t text[256] = {};
    GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
    return text;
}

void LoadFirstModel(CMainFrame* frame)
{
    wbtest::ModalDismisser dismisser(IDCANCEL, [](HWND dialog) {
        NMITEMACTIVATE activate = {};
        activate.hdr.hwndFrom = GetDlgItem(dialog, IDC_ARM_SELECT_LIST);
        activate.hdr.idFrom = IDC_ARM_SELECT_LIST;
        activate.hdr.code = static_cast<UINT>(NM_DBLCLK);
        activate.iItem = 0;
        activate.iSubItem = 4;
        SendMessageA(dialog, WM_NOTIFY, IDC_ARM_SELECT_LIST, reinterpret_cast<LPARAM>(&activate));
    });
    frame->SendMessage(WM_COMMAND, ID_ROBOT_LOAD, 0);
}
