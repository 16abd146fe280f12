#pragma once
// CBarMessenger: how a shell frame talks to the panels its docking bars
// host. Stateless: it works on g_barState (the panel windows) and on the
// application's main window, so it is built as a local around each use.
// The start data a panel receives is the host application's: it registers
// an IPanelDataSource; without one (a shell with no robot) no start data
// is sent.
#include <windows.h>

#include "AppMessages.h"

class CBarMessenger;
class CControlBar;

// Kinds of CBarMessenger::SendInitialData.
enum StartDataKind {
    START_DATA_NONE = 0,     // the Code Editor: nothing
    START_DATA_PANEL = 1,    // Status Panel: joint values, tool point, run state
    START_DATA_TASK = 2,     // Action Panel: joint counts
    START_DATA_FEED = 3,     // RT Message: log folder and colours
    START_DATA_LINK = 4,     // Connect Tool: address and [net] values
    START_DATA_GROUP = 5,    // Robot Group: nothing through here
    START_DATA_RESET = 1024, // Action and Status Panel reset (robot unloaded)
};

// SendToBar results.
enum BarSendResult {
    BARSEND_OK = 0,
    BARSEND_NO_BAR = 1,      // the frame has no bar of that index
    BARSEND_NO_PANEL = 2,    // the bar's panel window does not exist
    BARSEND_NO_MESSAGE = 3,  // the index has no command message
};

// What the host application tells its panels about its robot.
class IPanelDataSource {
public:
    virtual ~IPanelDataSource() = default;
    // Start data kinds 1-4; called only while the kind's panel window exists.
    virtual void SendStartData(CBarMessenger& messenger, int kind) = 0;
    // The tool point x, y, z that follows every joint value.
    virtual void GetToolPoint(float xyzOut[3]) = 0;
    // The Status Panel item that shows the joint of a global part index
    // (arm joints from 1, then hand joints); 0 when the part has none.
    virtual int PanelItemOfPart(int part) = 0;
};
// source: not owned; null takes it away.
void SetPanelDataSource(IPanelDataSource* source);
IPanelDataSource* GetPanelDataSource();

class CBarMessenger {
public:
    // The bar table: panel window (null when not created or closed), the
    // command message into the panel, the notify message the panel is
    // given, the bar's control id and title string. Other indexes: null, 0.
    static HWND GetBarWindow(int index);
    static void SetBarWindow(int index, HWND panel);
    static UINT GetBarMessage(int index);
    static UINT GetBarNotifyMessage(int index);
    static UINT GetBarId(int index);
    static UINT GetBarTitleId(int index);

    // The main window's control bar of the index, or null.
    CControlBar* FindBar(int index) const;
    // SendMessageA (panel, command message, wParam, lParam), both values
    // sign-extended: a BarSendResult.
    int SendToBar(int index, int wParam, int lParam);
    // The same with the float's 32 bits as lParam.
    int SendFloatToBar(int index, int wParam, float value);
    // A COPYDATA_BAR_TEXT record with `code` when the panel exists and
    // length > 0.
    int SendTextToBar(int index, int length, const char* text, int code);

    // The start data of a kind (StartDataKind): 1 when the kind's panel
    // window does not exist, otherwise 0 (also for the kinds that send
    // nothing).
    int SendInitialData(int kind);
    // Status Panel (index 1) item := value, then the tool point items
    // 100-102; 1 while the Status Panel does not exist.
    int SendPanelValue(int index, int item, float value);
    // Every existing panel gets its close request, once, in the order
    // Action, Status, Code Editor, RT Message, Connect Tool, Robot Group;
    // its window field is forgotten before the request goes out.
    void CloseBarWindows();
};
