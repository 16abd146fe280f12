#include "BarSeams.h"

#include "AppMessages.h"

#include "SettingsRecords.h"

#include <windows.h>

// No panel window can exist yet: the bar code that creates them, and sends
// them their start data and close requests, is not part of this library.
void SendNetSettingsToConnectTool()
{
}

void CloseAllBarWindows()
{
    g_barState.taskStripWnd = nullptr;
    g_barState.sidePanelWnd = nullptr;
    g_barState.programPadWnd = nullptr;
    g_barState.liveFeedWnd = nullptr;
    g_barState.linkStripWnd = nullptr;
    g_barState.cellRosterWnd = nullptr;
}

int SendToCodeEditor(int kind, int value)
{
    HWND editor = g_barState.programPadWnd;
    if (!editor)
        return 2;
    SendMessageA(editor, WM_CODE_COMMAND, static_cast<WPARAM>(static_cast<INT_PTR>(kind)),
                 static_cast<LPARAM>(value));
    return 0;
}
