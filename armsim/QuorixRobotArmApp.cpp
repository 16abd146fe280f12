#include "QuorixRobotArmApp.h"

#include "AboutDlg.h"
#include "AppMessageBox.h"
#include "ArmResourceIds.h"
#include "LinkExternal.h"
#include "MainFrame.h"
#include "MenuLook.h"
#include "MemoryData.h"
#include "ModuleState.h"
#include "MsgMacros.h"
#include "OptionCalls.h"
#include "ResourceText.h"
#include "SettingsReader.h"
#include "SettingsRecords.h"
#include "UIthreadOption.h"

namespace {

CQuorixRobotArmApp theApp;

CMainFrame* NewMainFrame()
{
    return new CMainFrame;
}

CQuorixRobotArmApp::FrameFactory g_frameFactory = NewMainFrame;

const DWORD kFrameStyle = 0xCF8000;  // WS_OVERLAPPEDWINDOW with the add-to-title bit
const int kSplashCaller = 1;

}  // namespace

IMPLEMENT_DYNAMIC(CQuorixRobotArmApp, CWinApp)

BEGIN_MESSAGE_MAP(CQuorixRobotArmApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)  // void OnAppAbout()
END_MESSAGE_MAP()

CQuorixRobotArmApp& ArmApp()
{
    return theApp;
}

CQuorixRobotArmApp::CQuorixRobotArmApp() : CWinApp("QuorixRobotArm")
{
}

void CQuorixRobotArmApp::SetFrameFactory(FrameFactory factory)
{
    g_frameFactory = factory ? factory : NewMainFrame;
}

BOOL CQuorixRobotArmApp::InitInstance()
{
    return TRUE;
}

void CQuorixRobotArmApp::OnAppAbout()
{
    CAboutDlg about(m_pMainWnd);
    about.DoModal();
}

bool CQuorixRobotArmApp::PrepareStart()
{
    m_exitCount = 0;
    m_createResult = BLOCKS_OK;
    m_languageLibrary = nullptr;
    m_ownsLanguageLibrary = false;
    ReadAllSettings();
    LoadLanguageLibrary(1);
    // Once a start, in the user's language: the keys a cut write lost now
    // hold their defaults, which the user should know before saving over them.
    ReportDamagedSettingsFile();
    InstallMenuLook();
    AfxEnableControlContainer();
    // The option commands of the frame show their dialogs through here.
    CUIthreadOption::SetDialogRunner(RunOptionDialog);
    return true;
}

void CQuorixRobotArmApp::LoadLanguageLibrary(int load)
{
    if (load) {
        m_languageLibrary = CLinkExternal::LoadResourceLibrary(1, g_appSettings.languageId, nullptr, "QuorixRobotArm");
        m_ownsLanguageLibrary = m_languageLibrary != nullptr;
        if (!m_languageLibrary)
            m_languageLibrary = AfxGetInstanceHandle();
        AfxSetResourceHandle(m_languageLibrary);
        CResourceText::SetModule(m_languageLibrary);
        return;
    }
    // This module's own resources are never freed; the handle goes back to
    // them so that nothing looks up a freed library afterwards.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    CResourceText::SetModule(nullptr);
    if (m_ownsLanguageLibrary)
        CLinkExternal::LoadResourceLibrary(0, 0, m_languageLibrary, "QuorixRobotArm");
    m_ownsLanguageLibrary = false;
    m_languageLibrary = nullptr;
}

int CQuorixRobotArmApp::CreateSharedBlocks(int create)
{
    return create ? CLinkExternal::CreateSharedMemory() : CLinkExternal::CloseSharedMemory();
}

int CQuorixRobotArmApp::OpenSharedBlocks(int open)
{
    CMemoryData blocks;
    if (!open)
        return blocks.CloseAll();
    int result = blocks.Open(1);
    if (result == 0)
        blocks.ClearAll();
    return result;
}

void CQuorixRobotArmApp::ShowBlockError() const
{
    AppMessageBox(nullptr, CResourceText::Load(IDS_MEMORY_ERROR).c_str(), CResourceText::Load(IDS_ERROR).c_str(),
                  MB_ICONERROR);
}

bool CQuorixRobotArmApp::Start(int noSplash)
{
    PrepareStart();
    CMainFrame* frame = g_frameFactory();
    m_pMainWnd = frame;
    if (noSplash != 1 && g_appSettings.splash == 0)
        ShowSplash(g_appSettings.languageId, g_appSettings.splashmode, kSplashCaller);
    m_createResult = CreateSharedBlocks(1);
    if (m_createResult > 0 || OpenSharedBlocks(1) > 0) {
        ShowBlockError();
        return false;
    }
    // A failed LoadFrame destroys the window, and with it the frame object
    // (which also takes itself off m_pMainWnd); nothing more to show.
    if (!frame->LoadFrame(IDR_MAINFRAME, kFrameStyle, nullptr, nullptr))
        return false;
    if (HICON icon = LoadIcon(IDR_MAINFRAME))
        frame->SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    return true;
}

// A start that failed enters no loop: the frame object is deleted unless
// its window's end already did, and a quit request that its creation may
// have posted is taken off the caller's queue, where it would end the
// launcher's own loop.
void CQuorixRobotArmApp::AbandonFailedStart()
{
    if (m_pMainWnd && !m_pMainWnd->GetSafeHwnd())
        delete m_pMainWnd;
    m_pMainWnd = nullptr;
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    ExitInstance();
}

int CQuorixRobotArmApp::RunSimulator(int noSplash)
{
    CAfxResourceScope keepResourceHandle;
    if (Start(noSplash))
        Run();  // runs ExitInstance when the loop ends
    else
        AbandonFailedStart();
    return 0;
}

int CQuorixRobotArmApp::ExitInstance()
{
    if (m_exitCount == 0) {
        if (OpenSharedBlocks(0) > 0)
            ShowBlockError();
        // With ShmBlocks (or its export) missing at the start, the start's box
        // has said so; asking the missing library to close again would only
        // repeat it.
        bool shmBlocksMissing = m_createResult == LINKEXT_SHM_NO_LIBRARY || m_createResult == LINKEXT_SHM_NO_EXPORT;
        if (!shmBlocksMissing && CreateSharedBlocks(0) > 0)
            ShowBlockError();
        RemoveMenuLook();
        LoadLanguageLibrary(0);  // last: the boxes above still need its texts
    }
    ++m_exitCount;
    return CWinApp::ExitInstance();
}
