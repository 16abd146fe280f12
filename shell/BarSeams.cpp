/*
 * Each function builds a stateless CBarMessenger on the spot and forwards one bar call.
 */
#include "BarSeams.h"

#include "BarMessenger.h"

void SendNetSettingsToConnectTool()
{
    CBarMessenger().SendInitialData(START_DATA_LINK);
}

void CloseAllBarWindows()
{
    CBarMessenger().CloseBarWindows();
}

int SendToCodeEditor(int kind, int value)
{
    return CBarMessenger().SendToBar(BAR_CODE, kind, value);
}
