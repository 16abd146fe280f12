/*
 * Lets tests drive the simulator. Each script step is wrapped in a callback on the frame window's
 * handle. The callback recovers the MFC frame object and hands it to the step, and the testsupport
 * runner starts the application and runs those callbacks. The frame lookup and both runners share
 * one title prefix, so any change to the frame's title must be made here too. The remaining
 * helpers load the first model by answering the selection dialog, read a menu item's UTF-16 text,
 * and capture one drawn frame of the view.
 */
#include "AppDriver.h"

#include <vector>

#include <commctrl.h>

#include "ARMSelectData.h"
#include "FrameDriver.h"
#include "MainFrame.h"
#include "MenuCommandIds.h"
#include "OGLSView.h"
#include "QuorixRobotArmApp.h"
#include "TestSupport.h"

namespace {

const char kFrameTitle[] = "Quorix Workcell";

}  // namespace

HWND FindFrameWindow()
{
    return wbtest::FindThreadFrame(kFrameTitle);
}

int RunAppSteps(const FrameSteps& steps, int noSplash)
{
    wbtest::FrameWindowSteps wrapped;
    for (const auto& step : steps)
        wrapped.push_back([step](HWND hwnd) {
            // FromHandlePermanent finds only windows that MFC itself attached, so a handle with no
            // MFC object skips the step instead of calling it with null.
            if (auto* frame = static_cast<CMainFrame*>(CWnd::FromHandlePermanent(hwnd)))
                step(frame);
        });
    return wbtest::RunFrameSteps(wrapped, kFrameTitle, [&] { return ArmApp().RunSimulator(noSplash); });
}

int RunAppInProcess(const std::function<void(CMainFrame*)>& script, int noSplash)
{
    return RunAppSteps({script}, noSplash);
}

int RunAppThroughDll(const std::function<void(HWND)>& script, bool* loaded, int noSplash)
{
    return wbtest::RunFrameThroughDll("QuorixRobotArm.dll", "StartSimRobot", noSplash, script, kFrameTitle, loaded);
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

GLFrameImage CaptureFrame(COGLSView* view)
{
    GLFrameImage image;
    // The capture is requested before the invalidation. UpdateWindow sends WM_PAINT at once, so
    // the paint it forces is the one read back.
    view->CaptureNextFrame(&image);
    view->InvalidateRect(nullptr, FALSE);
    view->UpdateWindow();
    return image;
}
