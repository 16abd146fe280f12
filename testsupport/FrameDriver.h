#pragma once
// Drives an application's frame from inside its own message loop, for the
// test programs of the simulators (the robot-arm and the robot-group shell):
// a thread timer runs the steps once the frame is shown, then closes it.
#include <windows.h>

#include <functional>
#include <vector>

namespace wbtest {

using FrameWindowSteps = std::vector<std::function<void(HWND)>>;

// The visible top-level window of this thread whose title starts with
// `titlePrefix`, or null.
HWND FindThreadFrame(const char* titlePrefix);

// Runs `start` (which runs the application's loop on this thread) and, from
// a 50 ms thread timer, the steps one per tick once a frame titled
// `titlePrefix` exists; then closes the frame with the question answered
// Yes. A step that pumps messages does not start the next one inside it.
// Gives up (posting a quit) after 20 s without a frame. Returns what
// `start` returned.
int RunFrameSteps(const FrameWindowSteps& steps, const char* titlePrefix, const std::function<int()>& start);

// The same through `dllFile` of the program folder and its export
// `exportName` (int (int, int)), called with (0, secondArg); `loaded` false
// (and -1 returned) when the library or the export is missing.
int RunFrameThroughDll(const char* dllFile, const char* exportName, int secondArg,
                       const std::function<void(HWND)>& script, const char* titlePrefix, bool* loaded);

}  // namespace wbtest
