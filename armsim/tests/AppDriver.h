#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"

class CMainFrame;
class COGLSView;
struct GLFrameImage;

// Runs the simulator on this thread and, once its frame is shown, runs
// `script` inside the simulator's message loop (from a thread timer). After
// the script the frame is closed with the confirmation answered Yes,
// unless the script ended the application itself. Returns what the start
// returned.
int RunAppInProcess(const std::function<void(CMainFrame*)>& script, int noSplash = 1);
// Steps run on successive timer ticks (50 ms apart), so that the
// simulator's own loop handles what one step posted before the next looks.
using FrameSteps = std::vector<std::function<void(CMainFrame*)>>;
int RunAppSteps(const FrameSteps& steps, int noSplash = 1);

// The same through QuorixRobotArm.dll of the program folder: StartSimRobot
// with a script that gets the frame window. `loaded` false when the library
// or its export is missing.
int RunAppThroughDll(const std::function<void(HWND)>& script, bool* loaded = nullptr, int noSplash = 1);

// Robot Arm > Load RobotArm, choosing the selection dialog's first row by
// double-click (KV31507 in the program folder's model list).
void LoadFirstModel(CMainFrame* frame);

// The view's frame, drawn now and read back.
GLFrameImage CaptureFrame(COGLSView* view);

// The visible top-level window of this thread whose title starts with
// "Quorix Workcell", or null.
HWND FindFrameWindow();

// Child modes report their failed checks through testsupport's CheckList.
using wbtest::CheckList;

// Texts of a menu item (UTF-16, so Chinese texts compare whatever the ANSI
// code page is).
std::wstring MenuTextW(HMENU menu, UINT position);
