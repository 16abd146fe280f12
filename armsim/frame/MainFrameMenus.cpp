// The main frame's menus, tool bar, status bar, command dispatch and
// keyboard handling.
#include "MainFrame.h"

#include <algorithm>
#include <initializer_list>

#include "AboutDlg.h"
#include "ClientDC.h"
#include "ArmResourceIds.h"
#include "BarSeams.h"
#include "ControlBar.h"
#include "IniTransaction.h"
#include "MenuCommandIds.h"
#include "OGLSView.h"
#include "QuorixRobotArmApp.h"
#include "SettingsRecords.h"
#include "StdAPI.h"
#include "MenuLook.h"
#include "UIthreadOption.h"

namespace {

const UINT kToolBarButtons[] = {42491, 42492, 42493, 42494};

// Status bar panes.
enum StatusPane { PANE_LINK = 0, PANE_VIEW = 1, PANE_INSERT = 2, PANE_CAPS = 3, PANE_NUM = 4, PANE_SCROLL = 5 };
const UINT kIndicators[] = {0, 0, 0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Window menu toggles 41520-41524 by the frame's bar numbers.
const int kWindowToggles[] = {BAR_TASK, BAR_CODE, BAR_LINK, BAR_PANEL, BAR_FEED};

// Script commands: (kind, value) to the program editor; Save and Save as
// take the values of New and Open.
const int kScriptCommands[][2] = {{CODE_FILE, CODE_FILE_NEW},  {CODE_FILE, CODE_FILE_OPEN}, {CODE_FILE, CODE_FILE_CLOSE},
                                  {CODE_SAVE, CODE_FILE_NEW}, {CODE_SAVE, CODE_FILE_OPEN}};

// View menu: the groups of the display modes, view faces, move, rotate and
// zoom entries, and the view command each item sends.
const int kDisplayModes[] = {4240, 4241, 4242, 4243};
const int kViewFaces[] = {4257, 4258, 4259, 4260, 4261, 4262, 4263, 4264, 4265, 4266};
const int kMoveModes[] = {4294, 4295, 4296, 4297};
const int kRotateModes[] = {4288, 4289, 4290, 4291};
// Zoom All, Zoom In, Zoom Out, Zoom Window as the view's zoom commands.
const int kZoomCommands[] = {ID_ZOOM_ALL, ID_ZOOM_IN, ID_ZOOM_OUT, ID_MOUSE_ZOOMWINDOW};

struct ToggleKey {
    int which;
    const char* key;
};
const ToggleKey kToggleKeys[] = {
    {BAR_CODE, "codebar"}, {BAR_PANEL, "sidepanel"}, {BAR_TASK, "taskstrip"},
    {BAR_FEED, "msgbar"},  {BAR_LINK, "linkstrip"},  {BAR_STATUSBAR, "statusbar"},
};

}  // namespace

// ---- menus -------------------------------------------------------------------------

void CMainFrame::BuildMenuBar()
{
    HMENU old = ::GetMenu(m_hWnd);
    ::SetMenu(m_hWnd, ::CreateMenu());
    if (old)
        ::DestroyMenu(old);
    for (int g = 0; g < CCommandTables::kMenuGroups; ++g) {
        const CCommandTables::Group& group = m_tables.MenuGroup(g);
        if (g == MG_WINDOW)
            BuildWindowMenu();
        else if (g == MG_VIEW)
            BuildViewMenu();
        else
            BuildMenuGroup(group.commandBase, group.count, group.stringBase);
    }
    DrawMenuBar();
}

void CMainFrame::BuildMenuGroup(int commandBase, int count, int stringBase)
{
    HMENU popup = ::CreatePopupMenu();
    for (int i = 1; i <= count; ++i)
        ::AppendMenuA(popup, MF_STRING, commandBase + i, LoadResString(stringBase + i));
    ::AppendMenuA(::GetMenu(m_hWnd), MF_POPUP, reinterpret_cast<UINT_PTR>(popup), LoadResString(stringBase));
}

// Items 1-9 (the last the status bar), a separator, the five panel
// toggles; the 15th item of the table is not shown.
void CMainFrame::BuildWindowMenu()
{
    const CCommandTables::Group& g = m_tables.MenuGroup(MG_WINDOW);
    HMENU popup = ::CreatePopupMenu();
    for (int i = 1; i <= 14; ++i) {
        ::AppendMenuA(popup, MF_STRING, g.commandBase + i, LoadResString(g.stringBase + i));
        if (i == 9)
            ::AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    }
    ::AppendMenuA(::GetMenu(m_hWnd), MF_POPUP, reinterpret_cast<UINT_PTR>(popup), LoadResString(g.stringBase));
}

// One View sub-popup titled with a tool group's string base: `count`
// group-7 items from `firstItem` (1-based), a separator after item number
// `separatorAfter` of the popup when it is above 0.
void CMainFrame::AppendViewSubMenu(CMenu& viewMenu, int toolGroup, int firstItem, int count, int separatorAfter)
{
    const CCommandTables::Group& g = m_tables.MenuGroup(MG_VIEW);
    HMENU popup = ::CreatePopupMenu();
    for (int i = 0; i < count; ++i) {
        int item = firstItem + i;
        ::AppendMenuA(popup, MF_STRING, g.commandBase + item, LoadResString(g.stringBase + item));
        if (i + 1 == separatorAfter)
            ::AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    }
    viewMenu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup),
                        LoadResString(m_tables.GetToolTableValue(toolGroup, TABLE_STRING_BASE)));
}

// The display modes, view faces, move, rotate and zoom groups as
// sub-popups, then Reset and Full Screen; the 29th item is not shown.
void CMainFrame::BuildViewMenu()
{
    const CCommandTables::Group& g = m_tables.MenuGroup(MG_VIEW);
    CMenu view;
    view.CreatePopupMenu();
    AppendViewSubMenu(view, 5, 1, 4, 0);
    AppendViewSubMenu(view, 6, 5, 10, 6);
    view.AppendMenu(MF_SEPARATOR);
    AppendViewSubMenu(view, 7, 15, 4, 0);
    AppendViewSubMenu(view, 8, 19, 4, 0);
    AppendViewSubMenu(view, 9, 23, 4, 0);
    view.AppendMenu(MF_SEPARATOR);
    view.AppendMenu(MF_STRING, ID_VIEW_RESET_ITEM, LoadResString(g.stringBase + 27));
    view.AppendMenu(MF_STRING, ID_VIEW_FULLSCREEN, LoadResString(g.stringBase + 28));
    ::AppendMenuA(::GetMenu(m_hWnd), MF_POPUP, reinterpret_cast<UINT_PTR>(view.Detach()),
                  LoadResString(g.stringBase));
}

// ---- commands ----------------------------------------------------------------------

void CMainFrame::OnSystemExit()
{
    OnClose();
}

void CMainFrame::OnWindowToggle(UINT id)
{
    if (id == ID_WINDOW_STATUSBAR)
        ToggleBar(BAR_STATUSBAR);
    else if (id > ID_WINDOW_STATUSBAR && id <= ID_WINDOW_LAST_TOGGLE)
        ToggleBar(kWindowToggles[id - ID_WINDOW_STATUSBAR - 1]);
}

void CMainFrame::OnRobotLoad()
{
    LoadRobotModel();
}

void CMainFrame::OnRobotUnload()
{
    UnloadRobotModel(1);
}

void CMainFrame::OnOptionCommand(UINT id)
{
    CUIthreadOption option;
    option.RunOption(static_cast<int>(id - ID_OPTION_FIRST));
}

void CMainFrame::OnHelpFile()
{
    OpenHelpFile();
}

void CMainFrame::OnHelpDriver()
{
    ShowOpenGLInfo();
}

void CMainFrame::OnHelpAbout()
{
    CAboutDlg(kArmVersionText, this).DoModal();
}

void CMainFrame::OnScriptCommand(UINT id)
{
    if (id < ID_SCRIPT_FIRST || id > ID_SCRIPT_LAST)
        return;
    const int* command = kScriptCommands[id - ID_SCRIPT_FIRST];
    SendToCodeEditor(command[0], command[1]);
    CControlBar* code = m_bars[BAR_CODE];
    if (code && code->GetSafeHwnd() && !code->IsWindowVisible())
        ToggleBar(BAR_CODE);
}

void CMainFrame::OnViewCommand(UINT id)
{
    if (!m_pView)
        return;
    int item = static_cast<int>(id - ID_VIEW_MENU_FIRST);  // 0-based
    if (item < 4)
        m_pView->OnViewCommand(VIEWGROUP_DISPLAY_MODE, kDisplayModes[item], 0.0f);
    else if (item < 14)
        m_pView->OnViewCommand(VIEWGROUP_VIEW_FACE, kViewFaces[item - 4], 0.0f);
    else if (item < 18)
        m_pView->OnViewCommand(VIEWGROUP_MOVE, kMoveModes[item - 14], 0.0f);
    else if (item < 22)
        m_pView->OnViewCommand(VIEWGROUP_ROTATE, kRotateModes[item - 18], 0.0f);
    else if (item < 26)
        m_pView->OnViewCommand(VIEWGROUP_ZOOM, kZoomCommands[item - 22], 0.0f);
    else if (id == ID_VIEW_RESET_ITEM)
        ResetViewOrFullScreen(0);
    else if (id == ID_VIEW_FULLSCREEN)
        ResetViewOrFullScreen(1);
}

// 41519-41524 show their bar's visibility as the check mark and keep the
// flag in step with it; every other item of the range is enabled.
void CMainFrame::OnUpdateMenuCommand(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    UINT id = cmdUI->m_nID;
    if (id < ID_WINDOW_STATUSBAR || id > ID_WINDOW_LAST_TOGGLE)
        return;
    int which = id == ID_WINDOW_STATUSBAR ? BAR_STATUSBAR : kWindowToggles[id - ID_WINDOW_STATUSBAR - 1];
    CControlBar* bar = which == BAR_STATUSBAR ? &m_wndStatusBar : m_bars[which];
    int visible = bar && bar->GetSafeHwnd() && bar->IsWindowVisible() ? 1 : 0;
    cmdUI->SetCheck(visible);
    *BarFlag(which) = visible;
}

void CMainFrame::OnToolCommand(UINT)
{
    // The tool bar's buttons have no action.
}

void CMainFrame::OnUpdateToolCommand(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
}

void CMainFrame::ToggleBar(int which)
{
    const char* key = nullptr;
    for (const ToggleKey& t : kToggleKeys)
        if (t.which == which)
            key = t.key;
    if (!key)
        return;
    CControlBar* bar = which == BAR_STATUSBAR ? &m_wndStatusBar : m_bars[which];
    if (!bar || !bar->GetSafeHwnd())
        return;
    int show = bar->IsWindowVisible() ? 0 : 1;
    ShowBar(bar, show);
    *BarFlag(which) = show;
    CIniTransaction::WriteOne(g_settingsPaths.settingsFile, "sys", key, show ? "1" : "0");
}

// ---- status bar and tool bar ----------------------------------------------------------

int CMainFrame::CreateStatusBar()
{
    if (!m_wndStatusBar.Create(this, 0x50008200, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, 6))
        return -1;
    SizeStatusPanes();
    for (UINT key : {VK_INSERT, VK_CAPITAL, VK_NUMLOCK, VK_SCROLL})
        UpdateKeyIndicator(key);
    ShowBar(&m_wndStatusBar, g_barState.statusbar);
    return 0;
}

// The panes are as wide as their widest text in the status bar's font:
// fixed widths of 20 and 25 pixels cut "OVR", "NUM" and "SCRL" ("OVF",
// "NUI"), and 160 cut the z of the cursor position.
void CMainFrame::SizeStatusPanes()
{
    CClientDC dc(&m_wndStatusBar);
    HFONT font = reinterpret_cast<HFONT>(m_wndStatusBar.SendMessage(WM_GETFONT));
    if (font == nullptr) {
        // The control's own font: the system's status font.
        static HFONT statusFont = [] {
            NONCLIENTMETRICSA metrics = {};
            metrics.cbSize = sizeof metrics;
            return ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)
                       ? ::CreateFontIndirectA(&metrics.lfStatusFont)
                       : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        }();
        font = statusFont;
    }
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), font);
    auto widest = [&](std::initializer_list<CString> texts) {
        int width = 0;
        for (const CString& text : texts) {
            SIZE size = {};
            ::GetTextExtentPoint32A(dc.GetSafeHdc(), text, text.GetLength(), &size);
            width = std::max(width, static_cast<int>(size.cx));
        }
        // The control's inner margins on both sides of the text.
        return width + 2 * ::GetSystemMetrics(SM_CXEDGE) + 4;
    };
    const int cursor = widest({"x -88888.88 y -88888.88 z -88888.88"});
    const int insert = widest({LoadResString(IDS_IND_OVR), LoadResString(IDS_IND_INS)});
    const int caps = widest({LoadResString(IDS_IND_CAP)});
    const int num = widest({LoadResString(IDS_IND_NUM)});
    const int scroll = widest({LoadResString(IDS_IND_SCRL)});
    ::SelectObject(dc.GetSafeHdc(), old);
    m_wndStatusBar.SetPaneInfo(PANE_LINK, 0, SBPS_STRETCH | SBPS_NOBORDERS, 0);
    m_wndStatusBar.SetPaneInfo(PANE_VIEW, 0, SBPS_NOBORDERS, std::max(160, cursor));
    m_wndStatusBar.SetPaneInfo(PANE_INSERT, 0, SBPS_NORMAL, insert);
    m_wndStatusBar.SetPaneInfo(PANE_CAPS, 0, SBPS_NORMAL, caps);
    m_wndStatusBar.SetPaneInfo(PANE_NUM, 0, SBPS_NORMAL, num);
    m_wndStatusBar.SetPaneInfo(PANE_SCROLL, 0, SBPS_NORMAL, scroll);
}

void CMainFrame::UpdateKeyIndicator(UINT virtualKey)
{
    bool on = (GetKeyState(virtualKey) & 1) != 0;
    switch (virtualKey) {
    case VK_INSERT:
        SetStatusText(PANE_INSERT, LoadResString(on ? IDS_IND_OVR : IDS_IND_INS));
        break;
    case VK_CAPITAL:
        SetStatusText(PANE_CAPS, on ? LoadResString(IDS_IND_CAP) : CString());
        break;
    case VK_NUMLOCK:
        SetStatusText(PANE_NUM, on ? LoadResString(IDS_IND_NUM) : CString());
        break;
    case VK_SCROLL:
        SetStatusText(PANE_SCROLL, on ? LoadResString(IDS_IND_SCRL) : CString());
        break;
    default:
        break;
    }
}

int CMainFrame::CreateToolBars()
{
    return CreateToolBarFromTable(m_wndToolBar[2], 2);
}

int CMainFrame::CreateToolBarFromTable(CToolBarXP& bar, int toolGroup)
{
    CRect borders(0, 0, 0, 0);
    if (!bar.CreateEx(this, TBSTYLE_FLAT, 0x50402834, borders, AFX_IDW_TOOLBAR))
        return -1;
    if (!bar.LoadBitmap(m_tables.GetToolTableValue(toolGroup, TABLE_BITMAP)) ||
        !bar.SetButtons(kToolBarButtons, 4))
        return -1;
    bar.SetSizes(CSize(24, 23), CSize(16, 16));
    bar.SetWindowText(LoadResString(m_tables.GetToolTableValue(toolGroup, TABLE_STRING_BASE)));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&bar);
    return 0;
}

// ---- keyboard and window procedure ----------------------------------------------------

BOOL CMainFrame::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        switch (msg->wParam) {
        case VK_CONTROL:
            if (GetKeyState(VK_DELETE) < 0 && GetKeyState(VK_MENU) < 0)
                ShowWindow(SW_MINIMIZE);
            break;
        case VK_CAPITAL:
        case VK_NUMLOCK:
        case VK_SCROLL:
            UpdateKeyIndicator(static_cast<UINT>(msg->wParam));
            return TRUE;
        case VK_INSERT:
            // The indicator follows the key, but the key goes on: an editor
            // panel switches between insert and overwrite on it.
            UpdateKeyIndicator(VK_INSERT);
            break;
        case VK_F1:
            return TRUE;
        // F4 and Esc leave full screen wherever the focus is: after a
        // dialog it stays on the frame, and without caption and menu only
        // Alt+F4 got the user out.
        case VK_F4:
            if (g_barState.fullScreen == 1)
                LeaveFullScreen();
            else
                EnterFullScreen();
            return TRUE;
        case VK_ESCAPE:
            if (g_barState.fullScreen == 1) {
                LeaveFullScreen();
                return TRUE;
            }
            break;
        default:
            break;
        }
    }
    return CPanelHostFrame::PreTranslateMessage(msg);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsDroppedFrameMessage(message, wParam))
        return 0;
    return CPanelHostFrame::WindowProc(message, wParam, lParam);
}

// ---- XP-look menus ---------------------------------------------------------------------

void CMainFrame::OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu)
{
    CPanelHostFrame::OnInitMenuPopup(popup, index, sysMenu);
    if (m_xpMenus)
        MenuLookInitPopup(this, popup, index, sysMenu);
}

void CMainFrame::OnMeasureItem(int, LPMEASUREITEMSTRUCT measure)
{
    if (!m_xpMenus || !MenuLookMeasure(measure))
        Default();
}

void CMainFrame::OnDrawItem(int, LPDRAWITEMSTRUCT draw)
{
    if (!m_xpMenus || !MenuLookDraw(draw))
        Default();
}

LRESULT CMainFrame::OnMenuChar(UINT ch, UINT flags, CMenu* menu)
{
    LRESULT result = 0;
    if (m_xpMenus && MenuLookMenuChar(ch, flags, menu, &result))
        return result;
    return Default();
}
