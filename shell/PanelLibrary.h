#pragma once
// The panel libraries of the docking bars (ProgramPad, SidePanel, TaskStrip,
// LiveFeed, LinkStrip, CellRoster, NoticeWin): each exports its creation
// function as ordinal 1 and is loaded by its full path in the program
// folder, never through the search path.
#include <windows.h>

// Ordinal 1 of "<program folder>\<fileName>", the library loaded once and
// kept until FreePanelLibraries; null when the library or its export is
// missing, which writes one line naming the file to the message ring.
FARPROC LoadPanelFunction(const char* fileName);
// Frees every library LoadPanelFunction loaded (the exit step, after the
// frame and with it every panel window is gone).
void FreePanelLibraries();
