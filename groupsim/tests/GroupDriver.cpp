/*
 * Adapts the shell to the generic frame driver: frames are found by one title, typed steps become
 * handle steps, and runs go through the application object or the library export.
 */
#include "GroupDriver.h"

#include "FrameDriver.h"
#include "MainFrame.h"
#include "QuorixCellRosterApp.h"
#include "TestSupport.h"

namespace {

const char kFrameTitle[] = "Quorix Workcell";

}  // namespace

HWND FindGroupFrame()
{
    return wbtest::FindThreadFrame(kFrameTitle);
}

int RunGroupSteps(const GroupSteps& steps, int noSplash)
{
    wbtest::FrameWindowSteps wrapped;
    for (const auto& step : steps)
        wrapped.push_back([step](HWND hwnd) {
            // A handle with no permanent CWnd, or one that is not a CMainFrame, skips the step
            // silently.
            if (auto* frame = dynamic_cast<CMainFrame*>(CWnd::FromHandlePermanent(hwnd)))
                step(frame);
        });
    return wbtest::RunFrameSteps(wrapped, kFrameTitle, [&] { return GroupApp().RunSimulator(noSplash); });
}

int RunGroupThroughDll(const std::function<void(HWND)>& script, bool* loaded)
{
    return wbtest::RunFrameThroughDll("QuorixCellRoster.dll", "StartSimCellRoster", 1, script, kFrameTitle, loaded);
}
