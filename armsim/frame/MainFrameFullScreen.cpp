// Full-screen mode of the main frame: the view covers the screen without
// caption, menu, bars or status bar, and everything comes back on leaving.
#include "MainFrame.h"

#include "ControlBar.h"
#include "OGLSView.h"
#include "SettingsRecords.h"

int* CMainFrame::BarFlag(int index) const
{
    switch (index) {
    case BAR_CODE: return &g_barState.codebar;
    case BAR_PANEL: return &g_barState.sidepanel;
    case BAR_TASK: return &g_barState.taskstrip;
    case BAR_FEED: return &g_barState.msgbar;
    case BAR_LINK: return &g_barState.linkstrip;
    case BAR_GROUP: return &g_barState.groupbar;
    case BAR_STATUSBAR: return &g_barState.statusbar;
    default: return nullptr;
    }
}

int CMainFrame::EnterFullScreen()
{
    if (g_barState.fullScreen)
        return 1;
    if (!GetActiveView() || !m_pView)
        return 0;
    g_barState.fullScreen = 1;
    GetWindowRect(&m_rectBeforeFullScreen);
    ModifyStyle(WS_CAPTION, 0);
    m_menuBar.Attach(::GetMenu(m_hWnd));
    ::SetMenu(m_hWnd, nullptr);
    m_pView->ModifyStyle(WS_CAPTION, 0);
    m_pView->ModifyStyleEx(WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE, 0);
    HideBarsForFullScreen();
    ShowWindow(SW_MAXIMIZE);
    m_placement = WINDOWPLACEMENT();
    m_placement.length = sizeof m_placement;
    GetWindowPlacement(&m_placement);
    // Last, after every layout that hiding the bars and maximising caused:
    // those put the view back under the tool bar (1280x997), and the view
    // library, which enters its full-screen state only at the screen's
    // size, never showed the in-view tool bar.
    PlaceViewOnScreen();
    return 1;
}

// The view over the whole screen, above the tool bar that stays in full
// screen. Called again after every layout while in full screen.
void CMainFrame::PlaceViewOnScreen()
{
    if (!m_pView || !m_pView->GetSafeHwnd())
        return;
    POINT origin = {0, 0};
    ::ScreenToClient(m_hWnd, &origin);
    // A child shown maximised once kept WS_MAXIMIZE, and the next entry
    // left it at its old place.
    m_pView->ModifyStyle(WS_MAXIMIZE, 0);
    ::SetWindowPos(m_pView->m_hWnd, HWND_TOP, origin.x, origin.y, GetSystemMetrics(SM_CXSCREEN),
                   GetSystemMetrics(SM_CYSCREEN), SWP_SHOWWINDOW);
}

void CMainFrame::RecalcLayout(BOOL notify)
{
    CFrameWnd::RecalcLayout(notify);
    if (g_barState.fullScreen == 1)
        PlaceViewOnScreen();
}

// A bar the user closed with its caption button is hidden while its flag
// still says shown; its flag is brought in line with what is on screen
// first, so that leaving full screen does not bring it back.
void CMainFrame::HideBarsForFullScreen()
{
    for (int& hidden : m_hiddenBars)
        hidden = 0;
    m_hiddenStatusBar = 0;
    const int order[] = {BAR_PANEL, BAR_CODE, BAR_TASK, BAR_LINK, BAR_FEED};
    for (int index : order) {
        CControlBar* bar = m_bars[index];
        if (!bar || !bar->GetSafeHwnd())
            continue;
        int* flag = BarFlag(index);
        *flag = bar->IsWindowVisible() ? 1 : 0;
        if (*flag) {
            m_hiddenBars[index] = 1;
            ShowBar(bar, 0);
        }
    }
    if (m_wndStatusBar.GetSafeHwnd()) {
        g_barState.statusbar = m_wndStatusBar.IsWindowVisible() ? 1 : 0;
        if (g_barState.statusbar) {
            m_hiddenStatusBar = 1;
            ShowBar(&m_wndStatusBar, 0);
        }
    }
}

void CMainFrame::LeaveFullScreen()
{
    if (g_barState.fullScreen != 1)
        return;
    // Off first: the layouts below give the view its place under the bars.
    g_barState.fullScreen = 0;
    if (m_menuBar.GetSafeHmenu())
        ::SetMenu(m_hWnd, m_menuBar.Detach());
    ModifyStyle(0, WS_CAPTION);
    ModifyStyleEx(0, WS_EX_WINDOWEDGE);
    const RECT& r = m_rectBeforeFullScreen;
    MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    RecalcLayout();
    m_placement.showCmd = SW_SHOWNORMAL;
    m_placement.rcNormalPosition = m_rectBeforeFullScreen;
    SetWindowPlacement(&m_placement);
    RestoreBarsAfterFullScreen();
}

void CMainFrame::RestoreBarsAfterFullScreen()
{
    if (m_hiddenStatusBar && m_wndStatusBar.GetSafeHwnd())
        ShowBar(&m_wndStatusBar, g_barState.statusbar);
    const int order[] = {BAR_PANEL, BAR_CODE, BAR_TASK, BAR_LINK, BAR_FEED, BAR_GROUP};
    for (int index : order)
        if (m_hiddenBars[index] && m_bars[index])
            ShowBar(m_bars[index], *BarFlag(index));
    for (int& hidden : m_hiddenBars)
        hidden = 0;
    m_hiddenStatusBar = 0;
    RecalcLayout();
}

void CMainFrame::ResetViewOrFullScreen(int fullScreen)
{
    if (!fullScreen) {
        if (m_pView)
            m_pView->OnViewCommand(VIEWGROUP_VIEW_FACE, ID_VIEW_RESET, 0.0f);
        return;
    }
    g_barState.fullScreen = EnterFullScreen();
}

void CMainFrame::ShowBar(CControlBar* bar, int show)
{
    if (bar && bar->GetSafeHwnd())
        ShowControlBar(bar, show == 1, FALSE);
}
