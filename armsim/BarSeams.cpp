#include "BarSeams.h"

#include "SettingsRecords.h"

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
