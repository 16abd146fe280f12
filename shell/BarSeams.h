#pragma once
// The panel calls the rest of the application makes without knowing the
// bars: the option commands, the frame's close and the Script menu.

// Sends the Connect Tool panel its [net] settings again (after the System
// options dialog). Nothing while no Connect Tool panel exists.
void SendNetSettingsToConnectTool();
// Sends every existing panel window its close request and forgets it
// (the frame's close, before the frame window goes).
void CloseAllBarWindows();

// The program editor's command message (WM_CODE_COMMAND: kind, value);
// 0 when sent, otherwise a BarSendResult.
int SendToCodeEditor(int kind, int value);
