/*
 * Runs a top-level frame window. LoadFrame or Create builds the window, and WM_CREATE then creates
 * the view from the creation context and lays out the control bars. Commands pass through OnCmdMsg
 * to the active view, then the frame, then the application, and menu popups and the status bar
 * pane follow the same command ids. The window ends through DestroyWindow, then OnNcDestroy (which
 * may end the message loop), then PostNcDestroy, which deletes the object. m_bCreated,
 * m_pViewActive and the saved status text are the state these handlers share.
 */
#include "FrameWnd.h"
#include "ControlBar.h"
#include "DockBar.h"
#include "ModuleState.h"
#include "MsgMacros.h"
#include "View.h"
#include "WinApp.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// ID_VIEW_STATUS_BAR and ID_VIEW_TOOLBAR act on the control bar whose child id equals the command
// id. They both toggle it and show its check mark.
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd()
{
    // Clears the application's main window pointer if it still names this frame, so the pointer
    // cannot dangle once the object is gone.
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // A caller that names no class gets a registered class with the arrow cursor and the window
    // colour as background.
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                           (HBRUSH)(COLOR_WINDOW + 1));
    }
    // The title bit is the layer's, not the system's.
    cs.style &= ~FWS_ADDTOTITLE;
    return TRUE;
}

BOOL CFrameWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                       CWnd* parent, const char* menuName, DWORD exStyle, CCreateContext* context)
{
    HMENU menu = nullptr;
    if (menuName != nullptr) {
        // The menu is loaded from the module that holds a menu of that name. A named menu that
        // fails to load ends creation before any window exists.
        menu = ::LoadMenuA(AfxFindResourceHandle(menuName, (LPCSTR)RT_MENU), menuName);
        if (menu == nullptr)
            return FALSE;
    }
    // The title is stored before CreateEx, so handlers that run during creation already see it.
    m_strTitle = windowName ? windowName : "";
    if (!CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, menu, context)) {
        // The frame object may be gone (PostNcDestroy); only the menu is ours.
        if (menu != nullptr)
            ::DestroyMenu(menu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD defaultStyle, CWnd* parent, CCreateContext* context)
{
    // One resource id names the icon, menu, accelerator table and title string alike.
    const char* name = MAKEINTRESOURCE(resourceId);
    HINSTANCE iconModule = AfxFindResourceHandle(name, (LPCSTR)RT_GROUP_ICON);
    HICON icon = ::LoadIconA(iconModule, name);
    const char* className = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                                ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1), icon);
    CString title;
    title.LoadString(resourceId);
    // Only the first line of the string becomes the title. For example, "Editor\nDocument" becomes
    // "Editor".
    int newline = title.Find('\n');
    if (newline >= 0)
        title = title.Left(newline);
    // The menu name is passed only when the resource exists, because Create fails outright on a
    // named menu it cannot load.
    bool hasMenu = ::FindResourceA(AfxFindResourceHandle(name, (LPCSTR)RT_MENU), name, (LPCSTR)RT_MENU) != nullptr;
    // Accelerators are optional; the result is null when there is no table.
    HACCEL accel = ::LoadAcceleratorsA(AfxFindResourceHandle(name, (LPCSTR)RT_ACCELERATOR), name);
    m_nIDHelp = resourceId;
    // The table is assigned only after the window exists. A failed frame therefore keeps no table,
    // and the table is destroyed here instead.
    if (!Create(className, title, defaultStyle, rectDefault, parent, hasMenu ? name : nullptr, 0, context)) {
        if (accel != nullptr)
            ::DestroyAcceleratorTable(accel);
        return FALSE;
    }
    m_hAccelTable = accel;
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs)
{
    // The client is created before m_bCreated is set. A frame whose view fails is then treated by
    // OnNcDestroy as never created.
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
    if (!OnCreateClient(cs, context))
        return -1;
    m_bCreated = true;
    // Lays out the bars once, now that the window and view exist.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    if (context != nullptr && context->m_pNewViewClass != nullptr)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (context == nullptr || context->m_pNewViewClass == nullptr)
        return nullptr;
    // The class object makes an instance. If that instance is not a window, it is deleted and no
    // view results.
    CObject* object = context->m_pNewViewClass->CreateObject();
    CWnd* view = dynamic_cast<CWnd*>(object);
    if (view == nullptr) {
        delete object;
        return nullptr;
    }
    // The pane starts empty; the frame's layout gives it its area later.
    CRect none(0, 0, 0, 0);
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, none, this, id, context))
        return nullptr;  // the view deleted itself with its window
    return view;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* previous = m_pViewActive;
    // Setting the same view again sends no notifications.
    if (view == previous)
        return;
    m_pViewActive = view;
    // The old view is told of deactivation before the new one is told of activation. Views without
    // a window are skipped, and with notify false only the pointer changes.
    if (notify && previous != nullptr && previous->m_hWnd != nullptr)
        previous->OnActivateView(FALSE, view, previous);
    if (notify && view != nullptr && view->m_hWnd != nullptr)
        view->OnActivateView(TRUE, view, previous);
}

void CFrameWnd::ActivateFrame(int cmdShow)
{
    // -1 restores a minimized frame and otherwise just shows it.
    if (cmdShow == -1)
        cmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(cmdShow);
    BringWindowToTop();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // The flag blocks a nested layout while one is running. Before the window exists, there is
    // nothing to lay out.
    if (m_bInRecalcLayout || m_hWnd == nullptr)
        return;
    m_bInRecalcLayout = true;
    // The range 0 to 0xFFFF lets every child bar take its place. The area left over goes to the
    // pane AFX_IDW_PANE_FIRST.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
    m_bInRecalcLayout = false;
}

void CFrameWnd::OnSize(UINT type, int, int)
{
    // Default processing runs first. A minimized frame is not laid out because its client area is
    // empty.
    Default();
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd*)
{
    // Focus goes on to the active view when it has a window.
    if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr)
        m_pViewActive->SetFocus();
    else
        Default();
}

void CFrameWnd::OnClose()
{
    // This starts OnDestroy, OnNcDestroy and PostNcDestroy, so the object is deleted before
    // DestroyWindow returns. Nothing may touch the frame after that call.
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // The view's window is being destroyed with the frame, so the pointer is cleared. Focus and
    // command routing then no longer reach the view.
    m_pViewActive = nullptr;
    Default();
}

void CFrameWnd::OnNcDestroy()
{
    // The application's main window ends the message loop when it goes,
    // unless its creation failed: then no loop runs for it, and a quit
    // message would end the caller's own loop instead.
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        if (m_bCreated)
            ::PostQuitMessage(0);
        // Cleared whether or not a quit message was posted, so the application never keeps a
        // pointer to the deleted frame.
        app->m_pMainWnd = nullptr;
    }
    Default();
}

void CFrameWnd::PostNcDestroy()
{
    // Frames must be allocated with new. No member may be used after the window's final message.
    delete this;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The first handler that reports success ends the routing. For example, a command handled by
    // both view and frame runs only in the view.
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (CWnd::PreTranslateMessage(msg))
        return TRUE;
    // Only keyboard messages are tried against the accelerator table. A key turned into a command
    // counts as handled and is not dispatched further.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hAccelTable != nullptr)
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, msg);
    return FALSE;
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu)
{
    if (sysMenu || popup == nullptr)
        return;
    CCmdUI state;
    state.m_pMenu = popup;
    // Each command item of the popup gets one CCmdUI update, with the index and id set before
    // DoUpdate.
    state.m_nIndexMax = popup->GetMenuItemCount();
    for (UINT index = 0; index < state.m_nIndexMax; ++index) {
        state.m_nIndex = index;
        state.m_nID = popup->GetMenuItemID((int)index);
        if (state.m_nID == 0 || state.m_nID == (UINT)-1)
            continue;  // separator or popup: left as they are
        state.m_pSubMenu = nullptr;
        // System commands (0xF000 and up) are the system's to enable.
        state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
    }
}

void CFrameWnd::OnMenuSelect(UINT itemId, UINT flags, HMENU menu)
{
    // Without a status bar, menu selection changes nothing.
    CWnd* bar = GetMessageBar();
    if (bar == nullptr)
        return;
    // A flags value of 0xFFFF with a null menu means the menu has closed.
    if (flags == 0xFFFF && menu == nullptr) {
        // The menu closed: the pane shows again what it showed before.
        if (m_bMessageSaved)
            SetMessageText(m_strSavedMessage);
        m_bMessageSaved = false;
        return;
    }
    // The pane text is saved only on the first selection. Moving across items therefore keeps the
    // text from before the menu opened, not an earlier prompt.
    if (!m_bMessageSaved) {
        bar->GetWindowText(m_strSavedMessage);
        m_bMessageSaved = true;
    }
    // Popups and separators clear the pane; commands show their prompt string.
    if (flags & (MF_POPUP | MF_SEPARATOR))
        SetMessageText("");
    else
        SetMessageText(itemId);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM id, LPARAM text)
{
    // A nonzero id takes precedence over the text pointer, and a null pointer shows empty text.
    if (id != 0)
        SetMessageText((UINT)id);
    else
        SetMessageText(text ? (const char*)text : "");
    return 0;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    return 0;
}

CWnd* CFrameWnd::GetMessageBar()
{
    // The status bar is found by its id among all descendants, not only the direct children.
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

void CFrameWnd::SetMessageText(const char* text)
{
    if (CWnd* bar = GetMessageBar())
        bar->SetWindowText(text);
}

void CFrameWnd::SetMessageText(UINT id)
{
    CString prompt;
    if (id != 0)
        prompt.LoadString(id);
    // Only the first line of the prompt is shown. For example, "Opens a file\nOpen" shows "Opens a
    // file", and id 0 shows nothing.
    int newline = prompt.Find('\n');
    if (newline >= 0)
        prompt = prompt.Left(newline);
    SetMessageText(prompt);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* cmdUI)
{
    // Any id other than caps or num lock is taken as scroll lock. Bit 0 of GetKeyState is the
    // toggle state, and that bit enables the indicator.
    int key = cmdUI->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL
              : cmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK : VK_SCROLL;
    cmdUI->Enable((::GetKeyState(key) & 1) != 0);
}

// ---- control bars ----

void CFrameWnd::AddControlBar(CControlBar* bar)
{
    // Bars are not owned; RemoveControlBar takes out only the first matching entry.
    m_listControlBars.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar)
{
    for (auto it = m_listControlBars.begin(); it != m_listControlBars.end(); ++it) {
        if (*it == bar) {
            m_listControlBars.erase(it);
            return;
        }
    }
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const
{
    for (CControlBar* bar : m_listControlBars) {
        // Bars without a window are skipped, and the first bar with a matching child id wins.
        if (bar->m_hWnd != nullptr && (UINT)bar->GetDlgCtrlID() == id)
            return bar;
    }
    return nullptr;
}

CDockBar* CFrameWnd::GetDockBar(UINT dockBarId) const
{
    // Any control bar that carries a dock bar id is assumed to be a CDockBar.
    return static_cast<CDockBar*>(GetControlBar(dockBarId));
}

void CFrameWnd::EnableDocking(DWORD dockStyle)
{
    static const struct {
        DWORD style;
        UINT id;
    } kSides[] = {{CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP}, {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
                  {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT}, {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT}};
    for (const auto& side : kSides) {
        // Sides not asked for, or that already have a dock bar, are skipped. Calling this again
        // therefore adds no second dock bar to a side.
        if ((dockStyle & side.style) == 0 || GetDockBar(side.id) != nullptr)
            continue;
        auto* dockBar = new CDockBar;
        // A dock bar whose window could not be created is deleted here.
        if (!dockBar->Create(this, side.id, side.style))
            delete dockBar;
    }
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, LPCRECT rect)
{
    static const struct {
        DWORD style;
        UINT id;
    } kOrder[] = {{CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP}, {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
                  {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT}, {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT}};
    if (bar == nullptr || bar->m_hWnd == nullptr)
        return;
    // With id 0, the sides are tried in the order top, bottom, left, right. For example, a bar
    // allowing left and right on a frame docking only on the right goes right.
    if (dockBarId == 0) {
        for (const auto& side : kOrder) {
            if ((bar->m_dwDockStyle & side.style) && GetDockBar(side.id) != nullptr) {
                dockBarId = side.id;
                break;
            }
        }
    }
    CDockBar* dockBar = dockBarId ? GetDockBar(dockBarId) : nullptr;
    // With no such dock bar, the bar is left where it is.
    if (dockBar == nullptr)
        return;
    dockBar->DockControlBar(bar, rect);
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay)
{
    if (bar == nullptr || bar->m_hWnd == nullptr)
        return;
    // SW_SHOWNA shows the bar without activating it. With delay set, the caller must lay out the
    // frame later.
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    if (!delay)
        RecalcLayout();
}

BOOL CFrameWnd::OnBarCheck(UINT id)
{
    CControlBar* bar = GetControlBar(id);
    if (bar == nullptr)
        return FALSE;
    // Each command flips the bar's visibility and lays out the frame at once. TRUE marks the
    // command as handled.
    ShowControlBar(bar, !bar->IsVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* cmdUI)
{
    CControlBar* bar = GetControlBar(cmdUI->m_nID);
    if (bar == nullptr) {
        // With no bar of that id, the update is passed on so another handler can set the item.
        cmdUI->ContinueRouting();
        return;
    }
    cmdUI->SetCheck(bar->IsVisible() ? 1 : 0);
}
