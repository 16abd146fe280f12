/*
 * Keeps one row per bar index that ties that bar's panel window field in g_barState to its command
 * and notify messages, control id and title string id. Every static accessor goes through a
 * range-checked lookup. The send methods check the main frame's control bar and the recorded panel
 * window, then use SendMessageA. Start data and tool points come from the IPanelDataSource, which
 * is held in one file-level pointer that all messengers share.
 */
#include "BarMessenger.h"

#include "ControlBar.h"
#include "FrameWnd.h"
#include "SettingsRecords.h"
#include "WinApp.h"

namespace {

// Null makes the start data and tool point steps do nothing.
IPanelDataSource* g_source = nullptr;  // not owned

struct BarEntry {
    // A pointer to a member of BarState, applied to g_barState, so one row can read or write that
    // bar's window field.
    HWND BarState::*window;
    UINT command;
    UINT notify;
    UINT barId;
    UINT titleId;
};

// By bar index (BarIndex).
const BarEntry kBars[BAR_COUNT] = {
    {&BarState::programPadWnd, WM_CODE_COMMAND, WM_CODE_NOTIFY, 10001, 2371},
    {&BarState::sidePanelWnd, WM_PANEL_COMMAND, WM_PANEL_NOTIFY, 10003, 2372},
    {&BarState::taskStripWnd, WM_TASK_COMMAND, WM_TASK_NOTIFY, 10000, 2373},
    {&BarState::liveFeedWnd, WM_FEED_COMMAND, WM_FEED_NOTIFY, 10005, 2375},
    {&BarState::linkStripWnd, WM_LINK_PANEL, WM_LINK_STATUS, 10002, 2376},
    {&BarState::cellRosterWnd, WM_GROUP_COMMAND, WM_GROUP_NOTIFY, 10006, 2374},
};

const BarEntry* Entry(int index)
{
    // An index outside 0..BAR_COUNT-1, such as -1, gives null, so getters return null or 0 and
    // SetBarWindow writes nothing.
    return index >= 0 && index < BAR_COUNT ? &kBars[index] : nullptr;
}

// The panel that a start data kind is for.
int PanelOfKind(int kind)
{
    switch (kind) {
    case START_DATA_PANEL: return BAR_PANEL;
    case START_DATA_TASK: return BAR_TASK;
    case START_DATA_FEED: return BAR_FEED;
    case START_DATA_LINK: return BAR_LINK;
    default: return -1;
    }
}

}  // namespace

void SetPanelDataSource(IPanelDataSource* source)
{
    g_source = source;
}

IPanelDataSource* GetPanelDataSource()
{
    return g_source;
}

HWND CBarMessenger::GetBarWindow(int index)
{
    const BarEntry* e = Entry(index);
    return e ? g_barState.*(e->window) : nullptr;
}

void CBarMessenger::SetBarWindow(int index, HWND panel)
{
    if (const BarEntry* e = Entry(index))
        g_barState.*(e->window) = panel;
}

UINT CBarMessenger::GetBarMessage(int index)
{
    const BarEntry* e = Entry(index);
    return e ? e->command : 0;
}

UINT CBarMessenger::GetBarNotifyMessage(int index)
{
    const BarEntry* e = Entry(index);
    return e ? e->notify : 0;
}

UINT CBarMessenger::GetBarId(int index)
{
    const BarEntry* e = Entry(index);
    return e ? e->barId : 0;
}

UINT CBarMessenger::GetBarTitleId(int index)
{
    const BarEntry* e = Entry(index);
    return e ? e->titleId : 0;
}

CControlBar* CBarMessenger::FindBar(int index) const
{
    // Null when the main window is not a CFrameWnd, has no window handle yet, or the index has no
    // control id.
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    UINT id = GetBarId(index);
    if (!frame || !frame->GetSafeHwnd() || id == 0)
        return nullptr;
    return frame->GetControlBar(id);
}

int CBarMessenger::SendToBar(int index, int wParam, int lParam)
{
    // Checks run in the order bar, panel window, message, and the first one that fails gives the
    // result; a bar whose panel was closed returns BARSEND_NO_PANEL.
    if (!FindBar(index))
        return BARSEND_NO_BAR;
    HWND panel = GetBarWindow(index);
    if (!panel)
        return BARSEND_NO_PANEL;
    // Both values are sign-extended through INT_PTR, so a wParam of -1 arrives with all bits set.
    UINT message = GetBarMessage(index);
    if (message == 0)
        return BARSEND_NO_MESSAGE;
    ::SendMessageA(panel, message, static_cast<WPARAM>(static_cast<INT_PTR>(wParam)),
                   static_cast<LPARAM>(lParam));
    return BARSEND_OK;
}

int CBarMessenger::SendFloatToBar(int index, int wParam, float value)
{
    if (!FindBar(index))
        return BARSEND_NO_BAR;
    HWND panel = GetBarWindow(index);
    if (!panel)
        return BARSEND_NO_PANEL;
    ::SendMessageA(panel, GetBarMessage(index), static_cast<WPARAM>(static_cast<INT_PTR>(wParam)),
                   FloatToParam(value));
    return BARSEND_OK;
}

int CBarMessenger::SendTextToBar(int index, int length, const char* text, int code)
{
    HWND panel = GetBarWindow(index);
    // Does not look for the bar; an empty or null text reports BARSEND_NO_PANEL, and otherwise the
    // copy-data result is returned as is.
    if (!panel || length <= 0 || !text)
        return BARSEND_NO_PANEL;
    return SendCopyDataText(panel, static_cast<int>(COPYDATA_BAR_TEXT), code, length, text);
}

// Each kind waits for its own panel only: an Action Panel or Connect Tool
// without a Status Panel still gets its joint counts or its address.
int CBarMessenger::SendInitialData(int kind)
{
    // Reset goes to the Action Panel first and then the Status Panel; each call does nothing when
    // its bar or window is missing.
    if (kind == START_DATA_RESET) {
        SendToBar(BAR_TASK, TASK_RESET, 0);
        SendToBar(BAR_PANEL, PANEL_RESET, 0);
        return 0;
    }
    const int panel = PanelOfKind(kind);
    if (panel < 0)
        return 0;
    // For example, START_DATA_LINK maps to BAR_LINK; with no Connect Tool window this returns 1
    // and the source is not asked.
    if (!GetBarWindow(panel))
        return 1;
    if (g_source)
        g_source->SendStartData(*this, kind);
    return 0;
}

int CBarMessenger::SendPanelValue(int index, int item, float value)
{
    // This check comes before the index check, so any index returns 1 while the Status Panel is
    // missing.
    if (!GetBarWindow(BAR_PANEL))
        return 1;
    if (index != BAR_PANEL)
        return 0;
    SendFloatToBar(BAR_PANEL, item, value);
    if (g_source) {
        // Zeroed, so any coordinate the source leaves unset is sent as 0.
        float point[3] = {};
        g_source->GetToolPoint(point);
        SendFloatToBar(BAR_PANEL, PANEL_TCP_X, point[0]);
        SendFloatToBar(BAR_PANEL, PANEL_TCP_Y, point[1]);
        SendFloatToBar(BAR_PANEL, PANEL_TCP_Z, point[2]);
    }
    return 0;
}

void CBarMessenger::CloseBarWindows()
{
    const int order[] = {BAR_TASK, BAR_PANEL, BAR_CODE, BAR_FEED, BAR_LINK, BAR_GROUP};
    for (int index : order) {
        HWND panel = GetBarWindow(index);
        if (!panel)
            continue;
        // Forgotten first: a panel that answers its close request with a
        // report of its own must not be sent a second request.
        SetBarWindow(index, nullptr);
        // The Status Panel takes the close value as float bits, and the other panels take it as a
        // plain integer.
        LPARAM value = index == BAR_PANEL ? FloatToParam(PANEL_CLOSE_FLOAT) : PANEL_CLOSE_VALUE;
        ::SendMessageA(panel, GetBarMessage(index), PANEL_CLOSE_REQUEST, value);
    }
}
