#include "MainFrame.h"

#include "AppMessageBox.h"
#include "ControlBar.h"
#include "GroupResourceIds.h"
#include "MenuLook.h"
#include "MsgMacros.h"
#include "ResourceText.h"
#include "SettingsRecords.h"
#include "StdAPI.h"

namespace {

enum StatusPane { PANE_LINK = 0, PANE_VIEW = 1, PANE_INSERT = 2, PANE_CAPS = 3, PANE_NUM = 4, PANE_SCROLL = 5 };
const UINT kIndicators[] = {0, 0, 0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
const DWORD kStatusBarStyle = 0x50008200;  // child, visible, bottom, size grip
const DWORD kToolBarStyle = 0x50402834;    // child, visible, top, gripper, tool tips, fly-by, dynamic size

}  // namespace

IMPLEMENT_DYNAMIC(CMainFrame, CShellFrame)

// No WM_COPYDATA, panel notification or command-range entries: what the
// panels report to this frame goes to the default window procedure.
BEGIN_MESSAGE_MAP(CMainFrame, CShellFrame)
    ON_WM_CREATE()          // int OnCreate(LPCREATESTRUCT)
    ON_WM_CLOSE()           // void OnClose()
    ON_WM_DESTROY()         // void OnDestroy()
    ON_WM_SIZE()            // void OnSize(UINT, int, int): CFrameWnd's
    ON_WM_HELPINFO()        // BOOL OnHelpInfo(HELPINFO*)
    ON_WM_SETFOCUS()        // void OnSetFocus(CWnd*)
    ON_WM_INITMENUPOPUP()   // void OnInitMenuPopup(CMenu*, UINT, BOOL)
    ON_WM_MEASUREITEM()     // void OnMeasureItem(int, LPMEASUREITEMSTRUCT)
    ON_WM_DRAWITEM()        // void OnDrawItem(int, LPDRAWITEMSTRUCT)
    ON_WM_MENUCHAR()        // LRESULT OnMenuChar(UINT, UINT, CMenu*)
END_MESSAGE_MAP()

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CShellFrame::PreCreateWindow(cs))
        return FALSE;
    // Exactly an overlapped window: the frame sets its own title.
    cs.style = WS_OVERLAPPEDWINDOW;
    return CShellFrame::PreCreateWindow(cs);
}

BOOL CMainFrame::LoadFrame(UINT resourceId, DWORD defaultStyle, CWnd* parent, CCreateContext* context)
{
    if (!CShellFrame::LoadFrame(resourceId, defaultStyle, parent, context))
        return FALSE;
    MenuLookTakeOver(this);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CShellFrame::OnCreate(cs) == -1)
        return -1;
    MenuLookAttach(this);
    if (CreateStatusBar() != 0 || CreateToolBar() != 0) {
        // No loop will run for a frame that failed here: its window's end
        // must not post a quit into the caller's queue.
        m_bCreated = false;
        return -1;
    }
    CreateDockingBars();
    if (CreateMainView() != 0) {
        m_bCreated = false;
        return -1;
    }
    SetTitleText("");
    return 0;
}

// The key panes are filled once: this frame follows no keys.
int CMainFrame::CreateStatusBar()
{
    if (!m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, 6))
        return -1;
    m_wndStatusBar.SetPaneInfo(PANE_LINK, 0, SBPS_STRETCH | SBPS_NOBORDERS, 0);
    m_wndStatusBar.SetPaneInfo(PANE_VIEW, 0, SBPS_NOBORDERS, 160);
    m_wndStatusBar.SetPaneInfo(PANE_INSERT, 0, SBPS_NORMAL, 20);
    m_wndStatusBar.SetPaneInfo(PANE_CAPS, 0, SBPS_NORMAL, 20);
    m_wndStatusBar.SetPaneInfo(PANE_NUM, 0, SBPS_NORMAL, 20);
    m_wndStatusBar.SetPaneInfo(PANE_SCROLL, 0, SBPS_NORMAL, 25);
    const bool insert = (GetKeyState(VK_INSERT) & 1) != 0;
    SetStatusText(PANE_INSERT, CResourceText::Load(insert ? IDS_IND_OVR : IDS_IND_INS).c_str());
    const struct {
        int pane;
        int key;
        UINT text;
    } keys[] = {{PANE_CAPS, VK_CAPITAL, IDS_IND_CAP}, {PANE_NUM, VK_NUMLOCK, IDS_IND_NUM}, {PANE_SCROLL, VK_SCROLL, IDS_IND_SCRL}};
    for (const auto& k : keys)
        SetStatusText(k.pane, (GetKeyState(k.key) & 1) ? CResourceText::Load(k.text).c_str() : "");
    return 0;
}

int CMainFrame::CreateToolBar()
{
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, kToolBarStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

int CMainFrame::CreateDockingBars()
{
    int result = 0;
    // The Action Panel bar is never created: TaskStrip has no window here.
    CPanelBar* order[] = {&m_codeBar, &m_sidePanel, &m_groupBar, &m_msgBar, &m_linkStrip};
    for (CPanelBar* bar : order)
        if (!CreatePanelBar(*bar))
            result = -1;
    // The caption's close button leaves the Robot Group bar shown: this
    // frame has no menu to bring it back.
    m_groupBar.m_bNoClose = 1;
    EnableDocking(CBRS_ALIGN_ANY);
    const struct {
        int index;
        UINT side;
    } docked[] = {{BAR_GROUP, AFX_IDW_DOCKBAR_LEFT},
                  {BAR_CODE, AFX_IDW_DOCKBAR_LEFT},
                  {BAR_FEED, AFX_IDW_DOCKBAR_RIGHT},
                  {BAR_LINK, AFX_IDW_DOCKBAR_RIGHT}};
    for (const auto& d : docked)
        if (m_bars[d.index])
            DockControlBar(m_bars[d.index], d.side);
    // No settings file: every flag is 0 but Robot Group's.
    g_barState.groupbar = 1;
    const struct {
        int index;
        int flag;
    } shown[] = {{BAR_LINK, g_barState.linkstrip}, {BAR_PANEL, g_barState.sidepanel}, {BAR_CODE, g_barState.codebar},
                 {BAR_FEED, g_barState.msgbar},    {BAR_GROUP, g_barState.groupbar}};
    for (const auto& s : shown)
        ShowDockingBar(m_bars[s.index], s.flag == 1 ? 1 : 0);
    return result;
}

int CMainFrame::CreateMainView()
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CCoreView);
    CWnd* view = CreateView(&context, AFX_IDW_PANE_FIRST);
    if (!view || !view->IsKindOf(RUNTIME_CLASS(CCoreView)))
        return 1;
    m_pView = static_cast<CCoreView*>(view);
    RecalcLayout();
    m_pView->ShowWindow(SW_SHOW);
    m_pView->OnInitialUpdate();
    SetActiveView(m_pView, TRUE);
    return 0;
}

void CMainFrame::SetStatusText(int pane, const char* text)
{
    if (m_wndStatusBar.GetSafeHwnd())
        m_wndStatusBar.SetPaneText(pane, text ? text : "");
}

// File Exit (ID_APP_EXIT) comes here too: the same question either way.
// The panels get no close request; their windows end with their bars.
void CMainFrame::OnClose()
{
    const std::string text = CResourceText::Load(IDS_EXIT_CONFIRM);
    const std::string caption = CResourceText::Load(IDS_APP_TITLE);
    if (AppMessageBox(m_hWnd, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    CShellFrame::OnClose();
}

void CMainFrame::OnDestroy()
{
    if (m_bCreated)
        PostQuitMessage(0);
    CShellFrame::OnDestroy();
}

void CMainFrame::OnSetFocus(CWnd*)
{
}

BOOL CMainFrame::OnHelpInfo(HELPINFO*)
{
    return static_cast<BOOL>(Default());
}

void CMainFrame::WinHelp(DWORD_PTR, UINT)
{
}

BOOL CMainFrame::PreTranslateMessage(MSG* msg)
{
    return CShellFrame::PreTranslateMessage(msg);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsDroppedFrameMessage(message, wParam))
        return 0;
    return CShellFrame::WindowProc(message, wParam, lParam);
}

BOOL CMainFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    return CShellFrame::OnCmdMsg(id, code, extra, handlerInfo);
}

void CMainFrame::RecalcLayout(BOOL notify)
{
    CShellFrame::RecalcLayout(notify);
}

void CMainFrame::PostNcDestroy()
{
    m_pView = nullptr;
    CShellFrame::PostNcDestroy();  // deletes the frame
}

void CMainFrame::OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu)
{
    CShellFrame::OnInitMenuPopup(popup, index, sysMenu);
    MenuLookInitPopup(this, popup, index, sysMenu);
}

void CMainFrame::OnMeasureItem(int, LPMEASUREITEMSTRUCT measure)
{
    if (!MenuLookMeasure(measure))
        Default();
}

void CMainFrame::OnDrawItem(int, LPDRAWITEMSTRUCT draw)
{
    if (!MenuLookDraw(draw))
        Default();
}

LRESULT CMainFrame::OnMenuChar(UINT ch, UINT flags, CMenu* menu)
{
    LRESULT result = 0;
    if (MenuLookMenuChar(ch, flags, menu, &result))
        return result;
    return Default();
}
