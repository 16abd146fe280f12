#include "MainFrame.h"

#include <cstdio>

#include "AppMessageBox.h"
#include "ArmResourceIds.h"
#include "ArmPanelData.h"
#include "BarMessenger.h"
#include "BarSeams.h"
#include "ControlBar.h"
#include "GLViewState.h"
#include "MenuCommandIds.h"
#include "MenuLook.h"
#include "MsgMacros.h"
#include "OGLSView.h"
#include "OpenGLInfoDlg.h"
#include "ResourceText.h"
#include "RobotCommands.h"
#include "RobotSeams.h"
#include "SettingsRecords.h"
#include "StdAPI.h"
#include "UIthreadOption.h"
#include "WinApp.h"

namespace {

int SendPanelStartData(int kind)
{
    return CBarMessenger().SendInitialData(kind);
}

// A load that fails takes back the model name the dialog put in the title.
void SetMainFrameTitle(const char* text)
{
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main->IsKindOf(RUNTIME_CLASS(CMainFrame)))
        static_cast<CMainFrame*>(main)->SetTitleText(text);
}

}  // namespace

IMPLEMENT_DYNAMIC(CMainFrame, CPanelHostFrame)

// The shell's CPanelHostFrame handles WM_COPYDATA, WM_FRAME_NOTIFY and the
// panels' reports; the menu commands each have their entry here.
BEGIN_MESSAGE_MAP(CMainFrame, CPanelHostFrame)
    ON_WM_CREATE()                 // int OnCreate(LPCREATESTRUCT)
    ON_WM_SETFOCUS()               // void OnSetFocus(CWnd*)
    ON_WM_CLOSE()                  // void OnClose()
    ON_WM_SIZE()                   // void OnSize(UINT, int, int): CFrameWnd's
    ON_WM_DESTROY()                // void OnDestroy()
    ON_WM_HELPINFO()               // BOOL OnHelpInfo(HELPINFO*)
    ON_WM_INITMENUPOPUP()          // void OnInitMenuPopup(CMenu*, UINT, BOOL)
    ON_WM_MEASUREITEM()            // void OnMeasureItem(int, LPMEASUREITEMSTRUCT)
    ON_WM_DRAWITEM()               // void OnDrawItem(int, LPDRAWITEMSTRUCT)
    ON_WM_MENUCHAR()               // LRESULT OnMenuChar(UINT, UINT, CMenu*)
    ON_COMMAND(ID_SYSTEM_EXIT, OnSystemExit)                                     // void OnSystemExit()
    ON_COMMAND_RANGE(ID_WINDOW_STATUSBAR, ID_WINDOW_LAST_TOGGLE, OnWindowToggle) // void OnWindowToggle(UINT id)
    ON_COMMAND(ID_ROBOT_LOAD, OnRobotLoad)                                       // void OnRobotLoad()
    ON_COMMAND(ID_ROBOT_UNLOAD, OnRobotUnload)                                   // void OnRobotUnload()
    ON_COMMAND_RANGE(ID_SCRIPT_FIRST, ID_SCRIPT_LAST, OnScriptCommand)           // void OnScriptCommand(UINT id)
    ON_COMMAND_RANGE(ID_OPTION_FIRST, ID_OPTION_LAST, OnOptionCommand)           // void OnOptionCommand(UINT id)
    ON_COMMAND_RANGE(ID_VIEW_MENU_FIRST, ID_VIEW_FULLSCREEN, OnViewCommand)      // void OnViewCommand(UINT id)
    ON_COMMAND(ID_HELP_FILE, OnHelpFile)                                         // void OnHelpFile()
    ON_COMMAND(ID_HELP_DRIVER, OnHelpDriver)                                     // void OnHelpDriver()
    ON_COMMAND(ID_HELP_ABOUT, OnHelpAbout)                                       // void OnHelpAbout()
    ON_UPDATE_COMMAND_UI_RANGE(ID_MENU_FIRST, ID_MENU_LAST, OnUpdateMenuCommand) // void OnUpdateMenuCommand(CCmdUI*)
    ON_COMMAND_RANGE(ID_TOOL_FIRST, ID_TOOL_LAST, OnToolCommand)                 // void OnToolCommand(UINT id)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_FIRST, ID_TOOL_LAST, OnUpdateToolCommand) // void OnUpdateToolCommand(CCmdUI*)
    ON_MESSAGE(WM_GLTOOLBAR_CLICK, OnGLToolbarClick)  // LRESULT OnGLToolbarClick(WPARAM code, LPARAM item)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CPanelHostFrame::PreCreateWindow(cs))
        return FALSE;
    // Exactly an overlapped window: the frame sets its own title.
    cs.style = WS_OVERLAPPEDWINDOW;
    return CPanelHostFrame::PreCreateWindow(cs);
}

BOOL CMainFrame::LoadFrame(UINT resourceId, DWORD defaultStyle, CWnd* parent, CCreateContext* context)
{
    if (!CPanelHostFrame::LoadFrame(resourceId, defaultStyle, parent, context))
        return FALSE;
    if (m_xpMenus)
        MenuLookTakeOver(this);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CPanelHostFrame::OnCreate(cs) == -1)
        return -1;
    // The panels' start data is the robot's; the loader sends it again
    // after a load or an unload.
    SetPanelDataSource(&ArmPanelData());
    RobotLoaderHooks hooks = GetRobotLoaderHooks();
    hooks.sendInitialData = SendPanelStartData;
    SetRobotLoaderHooks(hooks);
    SetRobotTitleHook(SetMainFrameTitle);
    // The view posts its cursor texts from this ring (it lives as long as
    // the process); no other pointer in a frame notification is read.
    AllowPayloadArea(ViewState().cursorTexts, sizeof ViewState().cursorTexts);
    m_xpMenus = g_barState.noXPmenu != 1;
    if (m_xpMenus)
        MenuLookAttach(this);
    m_tables.InitToolTable();
    m_tables.InitMenuTable();
    BuildMenuBar();
    CreateStatusBar();
    CreateToolBars();
    CreateDockingBars();
    if (CreateMainView() != 0) {
        // No loop will run for a frame that failed here: its window's end
        // must not post a quit into the caller's queue.
        m_bCreated = false;
        return -1;
    }
    SetTitleText("");
    return 0;
}

int CMainFrame::CreateMainView()
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(COGLSView);
    CWnd* view = CreateView(&context, AFX_IDW_PANE_FIRST);
    if (!view || !view->IsKindOf(RUNTIME_CLASS(COGLSView)))
        return 1;
    m_pView = static_cast<COGLSView*>(view);
    RecalcLayout();
    m_pView->ShowWindow(SW_SHOW);
    m_pView->OnInitialUpdate();
    SetActiveView(m_pView, TRUE);
    m_pView->SetFocus();
    return 0;
}

HWND CMainFrame::GetMainViewWnd() const
{
    return m_pView ? m_pView->GetSafeHwnd() : nullptr;
}

// The frame keeps the focus where it is: the view takes it on a click.
void CMainFrame::OnSetFocus(CWnd*)
{
}

void CMainFrame::SetStatusText(int pane, const char* text)
{
    if (m_wndStatusBar.GetSafeHwnd())
        m_wndStatusBar.SetPaneText(pane, text ? text : "");
}

CString CMainFrame::LoadResString(UINT id) const
{
    return CString(CResourceText::Load(id).c_str());
}

void CMainFrame::OnClose()
{
    CString text = LoadResString(IDS_EXIT_CONFIRM);
    CString caption = LoadResString(IDS_APP_TITLE);
    if (AppMessageBox(m_hWnd, text, caption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Jogs still queued would only hold the exit up.
    CJointJog::DropQueuedTaskSteps(m_hWnd);
    UnloadRobotModel(0);
    CloseAllBarWindows();
    CPanelHostFrame::OnClose();
}

void CMainFrame::OnDestroy()
{
    if (m_bCreated)
        PostQuitMessage(0);
    if (GetPanelDataSource() == &ArmPanelData())
        SetPanelDataSource(nullptr);
    CPanelHostFrame::OnDestroy();
}

void CMainFrame::PostNcDestroy()
{
    m_pView = nullptr;
    CPanelHostFrame::PostNcDestroy();  // deletes the frame
}

void CMainFrame::LoadRobotModel()
{
    SelectAndLoadRobot(0);
}

void CMainFrame::UnloadRobotModel(int kind)
{
    RobotModelCommand(kind);
    SetTitleText("");
}

void CMainFrame::ShowOpenGLInfo()
{
    COpenGLInfoDlg::Show(m_hWnd, CResourceText::Module());
}

// The help file is shown through the system's HTML help, loaded for the
// call from the system folder; without it (or the file) nothing is shown.
void CMainFrame::OpenHelpFile()
{
    char system[MAX_PATH] = {};
    if (!GetSystemDirectoryA(system, MAX_PATH))
        return;
    std::string path = std::string(system) + "\\hhctrl.ocx";
    HMODULE hh = LoadLibraryExA(path.c_str(), nullptr, 0);
    if (!hh)
        return;
    typedef HWND(WINAPI * HtmlHelpFn)(HWND, LPCSTR, UINT, DWORD_PTR);
    auto htmlHelp = reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(GetProcAddress(hh, "HtmlHelpA")));
    const UINT kDisplayTopic = 0;  // HH_DISPLAY_TOPIC
    if (htmlHelp && CStdAPI::FileExists(g_settingsPaths.helpFile))
        htmlHelp(nullptr, g_settingsPaths.helpFile, kDisplayTopic, 0);
    // hhctrl keeps its help windows' code loaded by itself; the handle is
    // not freed here, so an open help window never outlives its code.
}

BOOL CMainFrame::OnHelpInfo(HELPINFO*)
{
    OpenHelpFile();
    return static_cast<BOOL>(Default());
}

LRESULT CMainFrame::OnGLToolbarClick(WPARAM code, LPARAM item)
{
    if (m_pView)
        m_pView->OnToolBarCommand(static_cast<int>(code), static_cast<int>(item));
    return 0;
}

// The Action Panel's jog requests: the view checks the limits and moves
// the joint. The requests still queued come along and are merged per
// joint: handled one by one, a burst queued minutes of work behind a stale
// picture.
void CMainFrame::JogJoint(int code, float value)
{
    if (m_pView) {
        const TaskStep first{code, value};
        m_pView->OnTaskSteps(CJointJog::TakeQueuedTaskSteps(m_hWnd, first));
    }
}

int& CMainFrame::SyncRA()
{
    return g_netSettings.syncRA;
}
