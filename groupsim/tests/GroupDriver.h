#pragma once
// Runs the robot-group shell in the test's own process, as a launcher does:
// the steps run one per tick (50 ms apart) inside the shell's message loop
// once its frame is shown, then the frame is closed with the question
// answered Yes, unless a step ended the shell itself.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class CMainFrame;

using GroupSteps = std::vector<std::function<void(CMainFrame*)>>;
// What CQuorixCellRosterApp::RunSimulator returned.
int RunGroupSteps(const GroupSteps& steps, int noSplash = 1);
// The same through QuorixCellRoster.dll of the program folder and its
// StartSimCellRoster; `loaded` false when the library or export is missing.
int RunGroupThroughDll(const std::function<void(HWND)>& script, bool* loaded = nullptr);

// The visible top-level window of this thread titled "Quorix Workcell...".
HWND FindGroupFrame();
