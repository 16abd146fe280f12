// The window procedure of the layer: handle map, creation hook, message
// dispatch and pre-translation. Part of CWnd (see Wnd.h).
#include "Dialog.h"
#include "HandleMap.h"
#include "Menu.h"
#include "MsgMacros.h"
#include "Wnd.h"

namespace {

// Builds the map on first call and shares it across threads. The three callbacks given to it set
// an object's m_hWnd when a handle is bound to it, clear m_hWnd when it is unbound, and test a
// handle with IsWindow.
CHandleMap<HWND, CWnd>& WndMap()
{
    static CHandleMap<HWND, CWnd> map([](CWnd* w, HWND h) { w->m_hWnd = h; },
                                      [](CWnd* w) { w->m_hWnd = nullptr; },
                                      [](HWND h) { return ::IsWindow(h) != FALSE; });
    return map;
}

// What this module's window procedure keeps per thread.
struct ThreadState {
    // AfxWndProc saves and restores this around each call, so Default and AfxGetCurrentMessage see
    // the message of the innermost call still running on this thread.
    MSG lastSentMsg = {};       // the message being handled
    HHOOK createHook = nullptr;
    // The hook clears this when it attaches the object, so AfxUnhookWindowCreate takes null to
    // mean the window was taken.
    CWnd* pendingWnd = nullptr; // to attach at the next matching creation
    // Null matches any class; a value made by MAKEINTRESOURCE is compared with the class atom,
    // anything else with the class name.
    const char* expectedClass = nullptr;
    // Counts nested AfxHookWindowCreate calls, so the CBT hook is removed only by the unhook of
    // the outermost one.
    int hookDepth = 0;
    // Set on WM_INITMENUPOPUP and read by OnMeasureItem, because WM_MEASUREITEM carries no menu
    // handle.
    HWND trackingWindow = nullptr;  // owner of the popup menu being shown
    HMENU trackingMenu = nullptr;
};

// Per thread because the CBT hook is installed for the current thread only, and nested messages
// are tracked per thread.
thread_local ThreadState t_state;

// Three cases: no expected class takes any window; an integer resource value is compared with the
// window's class atom; a string is compared with the class name, ignoring case, from a 256-byte
// buffer.
bool ClassMatches(HWND hwnd, const char* expected)
{
    if (expected == nullptr)
        return true;
    if (IS_INTRESOURCE(expected))
        return (ATOM)::GetClassLongPtrA(hwnd, GCW_ATOM) == LOWORD((ULONG_PTR)expected);
    char name[256] = "";
    ::GetClassNameA(hwnd, name, sizeof(name));
    return lstrcmpiA(name, expected) == 0;
}

// Compares with the system dialog class name. A 16-byte buffer is enough, because a longer class
// name is cut and then cannot equal it.
bool IsDialogWindow(HWND hwnd)
{
    char name[16] = "";
    ::GetClassNameA(hwnd, name, sizeof(name));
    return strcmp(name, "#32770") == 0;
}

// Keyboard and mouse messages only, the ones that dialog navigation acts on.
bool IsInputMessage(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

}  // namespace

void AfxDeleteTempMapMenus();
void AfxDeleteTempMapGdi();

// Drops the temporary entries of each handle map in turn: windows here, then menus, device
// contexts and GDI objects.
void AfxDeleteTempMaps()
{
    WndMap().DeleteTemps();
    AfxDeleteTempMapMenus();
    AfxDeleteTempMapDC();
    AfxDeleteTempMapGdi();
}

// Points into this thread's state. What it points at changes while nested messages are handled and
// returns to the outer message afterwards.
const MSG* AfxGetCurrentMessage() { return &t_state.lastSentMsg; }

CWnd* CWnd::FromHandle(HWND hwnd) { return WndMap().FromHandle(hwnd); }
CWnd* CWnd::FromHandlePermanent(HWND hwnd) { return WndMap().LookupPermanent(hwnd); }

// A null handle fails. Otherwise the object takes the handle and becomes the permanent object that
// AfxWndProc dispatches to.
BOOL CWnd::Attach(HWND hwnd)
{
    if (hwnd == nullptr)
        return FALSE;
    m_hWnd = hwnd;
    WndMap().SetPermanent(hwnd, this);
    return TRUE;
}

// Removes the map entry only when this object is the one registered for the handle, so another
// object's entry stays. It always clears m_hWnd and returns the previous handle, which is null
// when there was none.
HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    if (hwnd != nullptr && WndMap().LookupPermanent(hwnd) == this)
        WndMap().RemovePermanent(hwnd);
    m_hWnd = nullptr;
    return hwnd;
}

// Puts AfxWndProc in place of the window's procedure. The old procedure is kept for DefWindowProc
// to chain to, unless it was AfxWndProc itself; then m_pfnSuper keeps its value, so chaining never
// calls back into AfxWndProc.
BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (hwnd == nullptr || !Attach(hwnd))
        return FALSE;
    WNDPROC old = (WNDPROC)::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
    if (old != AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

// Puts back the saved procedure only when there is one, then detaches the object and returns the
// handle.
HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd != nullptr && m_pfnSuper != nullptr)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
    m_pfnSuper = nullptr;
    return Detach();
}

// Call before creating the window and match each call with AfxUnhookWindowCreate. Only the first
// nesting level installs the hook. A later call replaces any object and class still waiting.
void AfxHookWindowCreate(CWnd* wnd, const char* expectedClass)
{
    if (t_state.createHook == nullptr)
        t_state.createHook = ::SetWindowsHookExA(WH_CBT, AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    ++t_state.hookDepth;
    t_state.pendingWnd = wnd;
    t_state.expectedClass = expectedClass;
}

// Returns TRUE when the hook took the waiting object and FALSE when no matching window was
// created. Either way nothing is left waiting afterwards.
BOOL AfxUnhookWindowCreate()
{
    bool attached = t_state.pendingWnd == nullptr;
    t_state.pendingWnd = nullptr;
    if (--t_state.hookDepth <= 0 && t_state.createHook != nullptr) {
        ::UnhookWindowsHookEx(t_state.createHook);
        t_state.createHook = nullptr;
        t_state.hookDepth = 0;
    }
    return attached;
}

// HCBT_CREATEWND comes before the new window gets its creation messages, so the object subclassed
// here receives WM_NCCREATE and WM_CREATE itself. The waiting object is cleared before
// subclassing, so only the first matching window takes it.
LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    // Windows the system makes on its own (an IME window, say) are left
    // alone: only the class being created is taken.
    HWND hwnd = (HWND)wParam;
    if (code == HCBT_CREATEWND && t_state.pendingWnd != nullptr &&
        ClassMatches(hwnd, t_state.expectedClass)) {
        CWnd* wnd = t_state.pendingWnd;
        t_state.pendingWnd = nullptr;
        wnd->SubclassWindow(hwnd);
    }
    return ::CallNextHookEx(t_state.createHook, code, wParam, lParam);
}

// m_pfnSuper is cleared before detaching, so nothing chains to the procedure of the destroyed
// window. PostNcDestroy runs last, and nothing touches wnd after it.
void AfxFinishNcDestroy(CWnd* wnd)
{
    // The window is gone: forget it, then let the object end itself.
    wnd->m_pfnSuper = nullptr;
    wnd->Detach();
    wnd->PostNcDestroy();
}

// Windows with no permanent object get the system default. Saving lastSentMsg and putting it back
// keeps Default correct when a handler sends another message, which re-enters this function. The
// saved message has no time or point.
LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (wnd == nullptr)
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    MSG saved = t_state.lastSentMsg;
    t_state.lastSentMsg = MSG{hwnd, message, wParam, lParam, 0, {0, 0}};
    // Recorded before dispatch, so WM_MEASUREITEM sent while this popup is shown can find the
    // menu.
    if (message == WM_INITMENUPOPUP) {
        t_state.trackingWindow = hwnd;
        t_state.trackingMenu = (HMENU)wParam;
    }
    LRESULT result = wnd->WindowProc(message, wParam, lParam);
    // The object may be gone by now (PostNcDestroy of a nested destroy);
    // only WM_NCDESTROY itself still touches it.
    if (message == WM_NCDESTROY)
        AfxFinishNcDestroy(wnd);
    t_state.lastSentMsg = saved;
    return result;
}

// Handlers from the message map come first; a message that none takes goes to DefWindowProc.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Chains to the procedure replaced by SubclassWindow, else to the system default.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Replays the message now being handled on this thread, with its own parameters, to DefWindowProc.
LRESULT CWnd::Default()
{
    const MSG& m = t_state.lastSentMsg;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

// The control that a notification message comes from, or null.
static HWND NotifyingControl(HWND parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Colour and scroll messages carry the control in lParam. A scroll message from the window's
    // own scroll bar has a null lParam, so no control is found for it.
    switch (message) {
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
    case WM_HSCROLL: case WM_VSCROLL:
        return (HWND)lParam;
    case WM_DRAWITEM: {
        auto* d = (LPDRAWITEMSTRUCT)lParam;
        // For a menu, hwndItem holds the menu handle rather than a window, so no control is
        // returned.
        return d->CtlType == ODT_MENU ? nullptr : d->hwndItem;
    }
    case WM_MEASUREITEM: {
        auto* m = (LPMEASUREITEMSTRUCT)lParam;
        // The measure message carries no window handle, so the control is found among the parent's
        // children by its id.
        return m->CtlType == ODT_MENU ? nullptr : ::GetDlgItem(parent, (int)m->CtlID);
    }
    case WM_DELETEITEM:
        return ((LPDELETEITEMSTRUCT)lParam)->hwndItem;
    case WM_COMPAREITEM:
        return ((LPCOMPAREITEMSTRUCT)lParam)->hwndItem;
    default:
        (void)wParam;
        return nullptr;
    }
}

// Order of dispatch: commands and notifications have their own routing; for other messages a child
// that sent the message gets it reflected first; only then is this window's map searched.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT r = 0;
        if (!OnNotify(wParam, lParam, &r))
            return FALSE;
        *result = r;
        return TRUE;
    }
    if (HWND control = NotifyingControl(m_hWnd, message, wParam, lParam)) {
        CWnd* child = FromHandlePermanent(control);
        // The child != this test keeps a window from reflecting a message into its own map.
        if (child != nullptr && child != this && child->OnChildNotify(message, wParam, lParam, result))
            return TRUE;
    }
    // The seven colour messages share one map entry; the extra argument tells the kind, for
    // example WM_CTLCOLOREDIT gives 1 and WM_CTLCOLORSTATIC gives 6.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        return DispatchMapMessage(WM_CTLCOLOR, 0, wParam, lParam, result, message - WM_CTLCOLORMSGBOX);
    return DispatchMapMessage(message, 0, wParam, lParam, result);
}

// A null lParam means a menu item or an accelerator, and id 0 is never routed. For a control, its
// object may take the reflected command first. The return value says whether any handler took it.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    HWND control = (HWND)lParam;
    int code = HIWORD(wParam);
    if (control == nullptr) {
        if (id == 0)
            return FALSE;
        // A menu item or accelerator whose command is disabled does nothing.
        CTestCmdUI state;
        state.m_nID = id;
        // Runs the update handler first, so a command disabled there never reaches its handler.
        // The frame tests use this for a menu item and for Ctrl+D.
        OnCmdMsg(id, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
        // Accelerators send 1 in the high word and menus 0; both become one plain command.
        code = CN_COMMAND;
    } else {
        CWnd* child = FromHandlePermanent(control);
        LRESULT ignored = 0;
        if (child != nullptr && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, &ignored))
            return TRUE;
        if (id == 0)
            return FALSE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

// Tool tips of tool bar buttons: the text after '\n' in the string that has
// the button's command id (the whole string when it has no '\n').
static BOOL ToolTipTextFromResource(NMHDR* header)
{
    // Answers both the ANSI and the wide request for tool tip text; every other notification is
    // declined.
    if (header->code != TTN_NEEDTEXTA && header->code != TTN_NEEDTEXTW)
        return FALSE;
    // Both forms start with the header, the text pointer and the buffer.
    auto* info = (NMTTDISPINFOA*)header;
    UINT id = (UINT)header->idFrom;
    // With TTF_IDISHWND, idFrom holds the tool's window, so its control id names the string.
    if (info->uFlags & TTF_IDISHWND)
        id = (UINT)::GetDlgCtrlID((HWND)header->idFrom);
    CString text;
    // Id 0 or a missing string is declined, which leaves the tip to other code.
    if (id == 0 || !text.LoadString(id))
        return FALSE;
    // For example, "Open a file\nOpen" gives "Open".
    int newline = text.Find('\n');
    if (newline >= 0)
        text = text.Mid(newline + 1);
    if (header->code == TTN_NEEDTEXTA) {
        // Cut to the size of szText and always terminated.
        lstrcpynA(info->szText, text, sizeof(info->szText));
        info->lpszText = info->szText;
    } else {
        auto* wide = (NMTTDISPINFOW*)header;
        ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide->szText, (int)(sizeof(wide->szText) / sizeof(WCHAR)));
        // MultiByteToWideChar does not terminate a buffer that is too small, so the last character
        // is forced to zero.
        wide->szText[sizeof(wide->szText) / sizeof(WCHAR) - 1] = 0;
        wide->lpszText = wide->szText;
    }
    return TRUE;
}

// A null header is declined. The sending control's object gets the notification first, then the
// map by sender id, with the code in the low word and WM_NOTIFY in the high word. The result goes
// back through AFX_NOTIFY.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = (NMHDR*)lParam;
    if (header == nullptr)
        return FALSE;
    if (header->hwndFrom != nullptr) {
        CWnd* child = FromHandlePermanent(header->hwndFrom);
        if (child != nullptr && child != this && child->OnChildNotify(WM_NOTIFY, 0, lParam, result))
            return TRUE;
    }
    AFX_NOTIFY notify = {result, header};
    if (OnCmdMsg((UINT)header->idFrom, MAKELONG(header->code, WM_NOTIFY), &notify, nullptr))
        return TRUE;
    return ToolTipTextFromResource(header);
}

// Child classes may override this to take notifications from their parent; by default they go to
// the reflected map entries.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

// Reflected messages are looked up at WM_REFLECT_BASE plus the message. For commands the sub-code
// is the notification code, for example BN_CLICKED. For notifications the code is cut to a WORD,
// so negative codes become values near 0xFFFF.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_COMMAND:
        return DispatchMapMessage(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), wParam, lParam, result);
    case WM_NOTIFY:
        return DispatchMapMessage(WM_REFLECT_BASE + WM_NOTIFY, (WORD)((NMHDR*)lParam)->code, wParam,
                                  lParam, result);
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
        return DispatchMapMessage(WM_REFLECT_BASE + WM_CTLCOLOR, 0, wParam, lParam, result,
                                  message - WM_CTLCOLORMSGBOX);
    default:
        return DispatchMapMessage(WM_REFLECT_BASE + message, 0, wParam, lParam, result);
    }
}

// By default a window lets messages go on to translation and dispatch.
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Starts at the window the message is for and walks up through its parents, so each permanent
// object can claim the message. The walk stops after `stop`, or at the top when `stop` is not an
// ancestor.
BOOL AfxWalkPreTranslateTree(HWND stop, MSG* msg)
{
    for (HWND hwnd = msg->hwnd; hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
        CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
        if (wnd != nullptr && wnd->PreTranslateMessage(msg))
            return TRUE;
        if (hwnd == stop)
            break;
    }
    return FALSE;
}

// Gives dialogs made outside this layer, such as a panel from another library, their Tab and arrow
// navigation from the layer's loop.
BOOL AfxPreTranslateForeignDialog(MSG* msg)
{
    if (msg->hwnd == nullptr || !IsInputMessage(msg->message))
        return FALSE;
    // The outermost dialog of the run of nested dialogs around the window:
    // a page inside a panel navigates as part of the panel.
    HWND dialog = nullptr;
    // Example: edit in a page dialog, in a panel dialog, in a docking bar. The edit is skipped,
    // the page and then the panel are recorded, and the bar ends the walk, so the panel is the
    // dialog used. A top-level window also ends the walk after its own check.
    for (HWND hwnd = msg->hwnd; hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
        if (IsDialogWindow(hwnd))
            dialog = hwnd;
        else if (dialog != nullptr)
            break;
        if (!(::GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    // A dialog of this module had its own PreTranslateMessage already.
    if (dialog == nullptr || CWnd::FromHandlePermanent(dialog) != nullptr)
        return FALSE;
    return ::IsDialogMessageA(dialog, msg);
}

// For menus, hwndItem is the menu handle, so the CMenu object registered for it draws. Unknown
// menus and controls get the default.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT draw)
{
    if (draw->CtlType == ODT_MENU) {
        if (CMenu* menu = CMenu::FromHandlePermanent((HMENU)draw->hwndItem)) {
            menu->DrawItem(draw);
            return;
        }
    }
    Default();
}

// Whatever CMenu AfxFindPopupMenuFromID returns does the measuring; when none is found, the
// default handling runs.
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT measure)
{
    if (measure->CtlType == ODT_MENU) {
        // No menu handle comes with the message: look in the popup being
        // shown by this window, else in its menu bar.
        HMENU start = t_state.trackingWindow == m_hWnd ? t_state.trackingMenu : ::GetMenu(m_hWnd);
        if (CMenu* menu = AfxFindPopupMenuFromID(start, measure->itemID)) {
            menu->MeasureItem(measure);
            return;
        }
    }
    Default();
}
