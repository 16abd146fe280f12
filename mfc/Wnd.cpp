/*
 * Implements CWnd's out-of-line members. Creation fills a CREATESTRUCTA that PreCreateWindow may
 * edit, then brackets CreateWindowExA with AfxHookWindowCreate and AfxUnhookWindowCreate so the
 * new window is attached to this object. Destruction first takes the window back from the object
 * and only then destroys it. Tree helpers walk child windows in Z order, wrapping handles through
 * FromHandle (possibly temporary objects) or FromHandlePermanent (only objects of this module).
 * Layout helpers edit styles, map and center rectangles, and share one AFX_SIZEPARENTPARAMS with
 * control bars through WM_SIZEPARENT; the On* handlers all fall back to Default.
 */
#include "Wnd.h"
#include "FrameWnd.h"
#include "MsgMacros.h"
#include "ModuleState.h"
#include "WinApp.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

CWnd::~CWnd()
{
    // Never destroy through virtual functions of a half-destroyed object:
    // take the window back from the object first.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        // The object counts as subclassed when it saved an earlier procedure or when the window
        // already runs through AfxWndProc; then UnsubclassWindow gives the handle back, otherwise
        // Detach just drops the map entry.
        bool subclassed = m_pfnSuper != nullptr ||
                          ::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == (LONG_PTR)AfxWndProc;
        HWND hwnd = subclassed ? UnsubclassWindow() : Detach();
        ::DestroyWindow(hwnd);
    }
}

HWND CWnd::GetSafeHwnd() const
{
    return this != nullptr ? m_hWnd : nullptr;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    // A null parent yields FALSE without calling SubclassWindow; an unknown id passes a null HWND
    // to SubclassWindow, whose result then decides.
    return parent != nullptr && SubclassWindow(::GetDlgItem(parent->m_hWnd, (int)id));
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, CCreateContext* context)
{
    // WS_CHILD is always added, and the RECT becomes origin plus size, e.g. {10,20,110,70} gives a
    // 100x50 window at (10,20); the id travels in the HMENU slot and the context as
    // lpCreateParams.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    (HMENU)(UINT_PTR)id, context);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, LPVOID param)
{
    // Same RECT conversion as Create, but the style is passed unchanged, so popups and top-level
    // windows can be made here.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, (HMENU)(UINT_PTR)id, param);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
    // Every argument goes into cs first, and CreateWindowExA reads only cs, so any field
    // PreCreateWindow changes takes effect.
    CREATESTRUCTA cs = {};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = style;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = param;
    // A refusal ends like a failed creation: no window is made, and PostNcDestroy still runs so a
    // self-deleting heap object is freed.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // Set right before the call and with the class as PreCreateWindow left it, so the window is
    // attached and subclassed before its first message reaches the map.
    AfxHookWindowCreate(this, cs.lpszClass);
    HWND hwnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx,
                                  cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // When the window never came to exist the object was never attached;
    // when its WM_CREATE failed, WM_NCDESTROY already ended the object.
    // Either way `this` must not be touched after a failure.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // Success is judged by the handle alone; after a failure the object may already be gone, so
    // the caller must not use it.
    return hwnd != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // With no class given, one is registered with double-click messages and the arrow cursor.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

// Does nothing, so stack and member objects outlive their windows; heap classes override it to
// delete themselves.
void CWnd::PostNcDestroy() {}

BOOL CWnd::DestroyWindow()
{
    HWND hwnd = m_hWnd;
    if (hwnd == nullptr)
        return FALSE;
    // The handle was copied into a local because the object may be deleted during this call;
    // afterwards only hwnd and the handle map are consulted, never members of this.
    BOOL ok = ::DestroyWindow(hwnd);
    // A window that was attached without subclassing never told us it went.
    // (A subclassed one is detached already, its object perhaps deleted.)
    if (CWnd* still = FromHandlePermanent(hwnd); still != nullptr && !::IsWindow(hwnd))
        still->Detach();
    return ok;
}

void CWnd::WinHelp(DWORD_PTR, UINT)
{
    // The system help viewer of this call does not exist on current Windows;
    // the workbench opens its help with HtmlHelp itself.
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL onlyPermanent)
{
    // Children are visited in Z order, and recursion goes only into children that have children of
    // their own, through FromHandle, so subtrees under windows without objects are still reached.
    for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Without onlyPermanent the message goes straight to the handle; with it, children lacking
        // an object get nothing but are still descended when deep.
        if (!onlyPermanent)
            ::SendMessageA(child, message, wParam, lParam);
        else if (CWnd* wnd = FromHandlePermanent(child))
            wnd->SendMessage(message, wParam, lParam);
        if (deep && ::GetTopWindow(child) != nullptr)
            CWnd::FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, deep, onlyPermanent);
    }
}

CWnd* CWnd::GetOwner() const
{
    // An owner set by SetOwner wins; otherwise the parent stands in.
    return m_hWndOwner != nullptr ? FromHandle(m_hWndOwner) : GetParent();
}

CFrameWnd* CWnd::GetParentFrame() const
{
    // Starts at the parent, so a frame never finds itself; ::GetParent also yields the owner of a
    // popup, and only frames with an object in this module count.
    for (HWND hwnd = ::GetParent(m_hWnd); hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
        CWnd* wnd = FromHandlePermanent(hwnd);
        if (wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(wnd);
    }
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND top = m_hWnd;
    // Climbs while WS_CHILD is set; a window without it, itself included, is the answer.
    while (top != nullptr && (::GetWindowLongPtrA(top, GWL_STYLE) & WS_CHILD))
        top = ::GetParent(top);
    return FromHandle(top);
}

CWnd* CWnd::GetDescendantWindow(int id, BOOL onlyPermanent) const
{
    // Depth first: each child is tested before its subtree and the first hit wins; with
    // onlyPermanent a matching child without an object is passed over and the search continues.
    for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == id) {
            CWnd* wnd = onlyPermanent ? FromHandlePermanent(child) : FromHandle(child);
            if (wnd != nullptr)
                return wnd;
        }
        if (CWnd* found = CWnd::FromHandle(child)->GetDescendantWindow(id, onlyPermanent))
            return found;
    }
    return nullptr;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags)
{
    DWORD style = GetStyle();
    // Removal comes before addition, so a bit in both ends set; e.g. style 0110, remove 0100, add
    // 0001 gives 0011. An unchanged style returns FALSE with no write.
    DWORD newStyle = (style & ~remove) | add;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, (LONG_PTR)newStyle);
    // Frame bits show only after SetWindowPos; the caller's flags (such as SWP_FRAMECHANGED) are
    // combined with no-move, no-size, no-zorder and no-activate so the window stays put.
    if (swpFlags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags)
{
    // Same steps as ModifyStyle, on the extended style.
    DWORD style = GetExStyle();
    DWORD newStyle = (style & ~remove) | add;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, (LONG_PTR)newStyle);
    if (swpFlags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

// A RECT is laid out as two POINTs, left/top then right/bottom, so each half converts as a point.
void CWnd::ClientToScreen(LPRECT r) const
{
    ::ClientToScreen(m_hWnd, (LPPOINT)&r->left);
    ::ClientToScreen(m_hWnd, (LPPOINT)&r->right);
}

void CWnd::ScreenToClient(LPRECT r) const
{
    ::ScreenToClient(m_hWnd, (LPPOINT)&r->left);
    ::ScreenToClient(m_hWnd, (LPPOINT)&r->right);
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    // A child always centers in its parent, whatever alternateOwner says.
    HWND owner = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    if (GetStyle() & WS_CHILD)
        owner = ::GetParent(m_hWnd);
    CRect area;
    if (owner != nullptr) {
        ::GetWindowRect(owner, &area);
        // A child uses the parent's client rect, matching the client coordinates SetWindowPos
        // takes for children; others use the owner's screen rect, or the work area when there is
        // no owner.
        if (GetStyle() & WS_CHILD)
            ::GetClientRect(owner, &area);
    } else {
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    }
    CRect self;
    ::GetWindowRect(m_hWnd, &self);
    // E.g. area from 0 to 800 and a window 200 wide gives x = 0 + (800 - 200) / 2 = 300; a window
    // wider than the area gets an x before area.left.
    int x = area.left + (area.Width() - self.Width()) / 2;
    int y = area.top + (area.Height() - self.Height()) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::RepositionBars(UINT first, UINT last, UINT idLeftOver, UINT flag, LPRECT rectParam,
                          LPCRECT rectClient, BOOL stretch)
{
    // layout is shared by pointer with each bar in range, so the rect and hDWP they leave in it
    // are what the later steps use.
    AFX_SIZEPARENTPARAMS layout = {};
    if (rectClient != nullptr)
        layout.rect = *rectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    layout.bStretch = stretch;
    // A query begins no deferral, so nothing moves and only the remaining rect is reported; 8 is
    // an initial capacity that DeferWindowPos grows.
    layout.hDWP = flag == reposQuery ? nullptr : ::BeginDeferWindowPos(8);
    HWND leftOver = nullptr;
    for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // The left-over id is tested first, so if it lies within first..last that child still
        // receives no WM_SIZEPARENT.
        UINT id = (UINT)::GetDlgCtrlID(child);
        if (id == idLeftOver)
            leftOver = child;
        else if (id >= first && id <= last)
            ::SendMessageA(child, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }
    if (flag == reposQuery) {
        if (rectParam != nullptr)
            *rectParam = layout.rect;
        return;
    }
    // rectParam is read as four insets, e.g. rect 0,0,500,400 with insets 10,20,30,40 becomes
    // 10,20,470,360.
    if (flag == reposExtra && rectParam != nullptr) {
        layout.rect.left += rectParam->left;
        layout.rect.top += rectParam->top;
        layout.rect.right -= rectParam->right;
        layout.rect.bottom -= rectParam->bottom;
    }
    if (leftOver != nullptr && layout.hDWP != nullptr) {
        const RECT& r = layout.rect;
        layout.hDWP = ::DeferWindowPos(layout.hDWP, leftOver, nullptr, r.left, r.top, r.right - r.left,
                                       r.bottom - r.top, SWP_NOACTIVATE | SWP_NOZORDER);
    }
    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);
}

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
// A null dc returns 0 without calling ::ReleaseDC; a DC must be released with the window it came
// from.
int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }

void CWnd::GetWindowText(CString& text) const
{
    // The length may overestimate, so after reading with room for the terminator, ReleaseBuffer
    // takes the real length from the terminator.
    int length = ::GetWindowTextLengthA(m_hWnd);
    ::GetWindowTextA(m_hWnd, text.GetBufferSetLength(length), length + 1);
    text.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    HWND item = ::GetDlgItem(m_hWnd, id);
    // Cleared first, so a missing item leaves the string empty and returns 0.
    text.Empty();
    if (item == nullptr)
        return 0;
    CWnd::FromHandle(item)->GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    // A null font sends a null handle, which tells the control to use the system font.
    SendMessage(WM_SETFONT, (WPARAM)(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle((HFONT)SendMessage(WM_GETFONT, 0, 0));
}

int CWnd::GetCheckedRadioButton(int first, int last) const
{
    // Ids are checked in ascending order and the first checked one is returned; 0 also when none
    // is checked.
    for (int id = first; id <= last; ++id) {
        if (::IsDlgButtonChecked(m_hWnd, id))
            return id;
    }
    return 0;
}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
BOOL CWnd::SetMenu(CMenu* menu) { return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr); }
CMenu* CWnd::GetSystemMenu(BOOL revert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert)); }

int CWnd::MessageBox(const char* text, const char* caption, UINT type)
{
    CString title(caption ? caption : "");
    // A null caption becomes the app name when there is one, else an empty title; the box goes
    // through AfxShowMessageBox, not ::MessageBoxA.
    if (caption == nullptr && AfxGetApp() != nullptr && AfxGetApp()->m_pszAppName != nullptr)
        title = AfxGetApp()->m_pszAppName;
    return AfxShowMessageBox(m_hWnd, text, title, type);
}

// ---- default handlers: the default processing of the current message ----
int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// The arguments are unused here: Default works from the current message, so a derived handler that
// passes changed values to the base does not change what the default processing sees.
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return (BOOL)Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
// The default procedure's activation code is returned unchanged, so overriding it decides whether
// a click activates the window.
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
// The default dialog code decides which keys the dialog manager leaves to the control.
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return (HBRUSH)Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
// Returns the raw LRESULT so hit-test codes pass through uncut.
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return (BOOL)Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return (BOOL)Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
LRESULT CWnd::OnMenuChar(UINT, UINT, CMenu*) { return Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnEnterMenuLoop(BOOL) { Default(); }
void CWnd::OnExitMenuLoop(BOOL) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnSettingChange(UINT, LPCSTR) { Default(); }
void CWnd::OnParentNotify(UINT, LPARAM) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
// Lets a window end capture or tracking states the default procedure knows of when the system
// cancels modes.
void CWnd::OnCancelMode() { Default(); }
