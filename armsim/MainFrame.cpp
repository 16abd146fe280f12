#include "MainFrame.h"

#include <cstdio>

#include "AboutDlg.h"
#include "AppMessageBox.h"
#include "ArmResourceIds.h"
#include "BarSeams.h"
#include "ControlBar.h"
#include "CopyData.h"
#include "JointJog.h"
#include "MenuLook.h"
#include "MsgMacros.h"
#include "OGLSView.h"
#include "OpenGLInfoDlg.h"
#include "ResourceText.h"
#include "RobotSeams.h"
#include "SettingsRecords.h"
#include "StdAPI.h"
#include "UIthreadOption.h"

namespace {

const UINT kMenuFirst = 41470, kMenuLast = 41740;
const UINT kToolFirst = 42470, kToolLast = 42660;
const int kTitleBytes = 1024;

}  // namespace

IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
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
    ON_COMMAND_RANGE(kMenuFirst, kMenuLast, OnMenuCommand)               // void OnMenuCommand(UINT id)
    ON_UPDATE_COMMAND_UI_RANGE(kMenuFirst, kMenuLast, OnUpdateMenuCommand) // void OnUpdateMenuCommand(CCmdUI*)
    ON_COMMAND_RANGE(kToolFirst, kToolLast, OnToolCommand)               // void OnToolCommand(UINT id)
    ON_UPDATE_COMMAND_UI_RANGE(kToolFirst, kToolLast, OnUpdateToolCommand) // void OnUpdateToolCommand(CCmdUI*)
    ON_MESSAGE(WM_FRAME_NOTIFY, OnFrameNotify)        // LRESULT OnFrameNotify(WPARAM code, LPARAM value)
    ON_MESSAGE(WM_GLTOOLBAR_CLICK, OnGLToolbarClick)  // LRESULT OnGLToolbarClick(WPARAM code, LPARAM item)
    ON_MESSAGE(WM_TASK_NOTIFY, OnTaskNotify)          // LRESULT OnTaskNotify(WPARAM code, LPARAM step)
    ON_WM_COPYDATA()                                  // BOOL OnCopyData(CWnd*, COPYDATASTRUCT*)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Exactly an overlapped window: the frame sets its own title.
    cs.style = WS_OVERLAPPEDWINDOW;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMainFrame::LoadFrame(UINT resourceId, DWORD defaultStyle, CWnd* parent, CCreateContext* context)
{
    if (!CFrameWnd::LoadFrame(resourceId, defaultStyle, parent, context))
        return FALSE;
    if (m_xpMenus)
        MenuLookTakeOver(this);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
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

int CMainFrame::CreateDockingBars()
{
    // The bars and the panel libraries they host come with the bar code;
    // until then there is no bar to create, dock or show.
    return 0;
}

CControlBar* CMainFrame::DockingBar(int index) const
{
    return index >= 0 && index < BAR_COUNT ? m_bars[index] : nullptr;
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

void CMainFrame::SetTitleText(const char* text)
{
    if (!text || !*text) {
        SetWindowText(BaseTitle());
        return;
    }
    // The text comes from outside (a model name, a program path): bounded.
    char title[kTitleBytes];
    std::snprintf(title, sizeof title, "%s - %s", BaseTitle(), text);
    SetWindowText(title);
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
    CFrameWnd::OnClose();
}

void CMainFrame::OnDestroy()
{
    if (m_bCreated)
        PostQuitMessage(0);
    CFrameWnd::OnDestroy();
}

void CMainFrame::PostNcDestroy()
{
    m_pView = nullptr;
    CFrameWnd::PostNcDestroy();  // deletes the frame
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

// The Action Panel's jog requests: the step is the float in the low 32
// bits of lParam; the view checks the limits and moves the joint. The
// requests still queued come along and are merged per joint: handled one
// by one, a burst queued minutes of work behind a stale picture.
LRESULT CMainFrame::OnTaskNotify(WPARAM code, LPARAM step)
{
    if (m_pView) {
        const TaskStep first{static_cast<int>(code), CJointJog::StepOfTaskNotify(step)};
        m_pView->OnTaskSteps(CJointJog::TakeQueuedTaskSteps(m_hWnd, first));
    }
    return 0;
}

// The model selection dialog names the chosen model for the title.
BOOL CMainFrame::OnCopyData(CWnd*, COPYDATASTRUCT* data)
{
    char text[kCopyDataTextBytes];
    if (ReadCopyDataText(data, COPYDATA_MODEL_TITLE, nullptr, text) != COPYDATA_REJECTED)
        SetTitleText(text);
    return static_cast<BOOL>(Default());
}

// The view's requests: leave (12010) or enter (12011) full screen, and the
// cursor position text (15012) for status pane 1. The joint values that the
// robot scene reports go to the Status Panel, which the bar code handles.
LRESULT CMainFrame::OnFrameNotify(WPARAM code, LPARAM value)
{
    const int target = static_cast<int>(code) / 10000;
    const int kind = (static_cast<int>(code) % 10000) / 1000;
    const int command = static_cast<int>(code) % 100;
    if (target != 1)
        return 0;
    if (command == 10 && kind == 2) {
        LeaveFullScreen();
    } else if (command == 11 && kind == 2) {
        EnterFullScreen();
    } else if (command == 12 && kind == 5 && value) {
        char text[512];
        std::snprintf(text, sizeof text, "%s", reinterpret_cast<const char*>(value));
        SetStatusText(1, text);
    }
    return 0;
}
