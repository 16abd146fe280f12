#pragma once
// Where the docking bars and their panel libraries plug into the frame.
// The panel libraries (ProgramPad, LinkStrip, CellRoster and the outside
// SidePanel, TaskStrip, LiveFeed, NoticeWin) are linked at load time by the
// bar code; until that code is part of this library these seams do nothing
// and the frame creates no bar.

// Sends the Connect Tool panel its [net] settings (after the System
// options dialog). Nothing while no Connect Tool panel exists.
void SendNetSettingsToConnectTool();
// Sends every existing panel window its close request and forgets it
// (the frame's close, before the frame window goes).
void CloseAllBarWindows();

// The program editor's command message (WM_CODE_COMMAND: kind, value);
// 0 when sent, 2 while no editor panel window exists.
int SendToCodeEditor(int kind, int value);
