#include "QuorixCellRosterApp.h"

#include <string>

#include "AboutDlg.h"
#include "AppMessageBox.h"
#include "GroupResourceIds.h"
#include "MainFrame.h"
#include "MsgMacros.h"
#include "ResourceText.h"
#include "ScopedLibrary.h"
#include "SettingsRecords.h"
#include "StdAPI.h"

namespace {

CQuorixCellRosterApp theApp;

typedef void (*SplashFn)(int languageId, int splashMode, int caller);
const int kSplashCaller = 2;

}  // namespace

IMPLEMENT_DYNAMIC(CQuorixCellRosterApp, CShellApp)

BEGIN_MESSAGE_MAP(CQuorixCellRosterApp, CShellApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)  // void OnAppAbout()
END_MESSAGE_MAP()

CQuorixCellRosterApp& GroupApp()
{
    return theApp;
}

CQuorixCellRosterApp::CQuorixCellRosterApp() : CShellApp("QuorixCellRoster")
{
}

// No settings file: what a previous run (or anything else in the process)
// left in the shared records must not decide this run's bars or language.
void CQuorixCellRosterApp::ReadSettings()
{
    g_appSettings = AppSettings();
    const BarState cleared = {};
    g_barState = cleared;
}

CFrameWnd* CQuorixCellRosterApp::NewFrameObject()
{
    return new CMainFrame;
}

void CQuorixCellRosterApp::ShowStartSplash(int noSplash)
{
    if (noSplash == 1)
        return;
    char folder[kStdPathBytes] = {};
    CStdAPI::GetExeDirectory(folder);
    const std::string path = std::string(folder) + "splash.dll";
    CScopedLibrary lib(LoadLibraryExA(path.c_str(), nullptr, 0));
    if (!lib.get()) {
        AppMessageBox(nullptr, CResourceText::Load(IDS_LOAD_SPLASH_FAIL).c_str(), nullptr, MB_OK);
        return;
    }
    if (auto start = lib.Export<SplashFn>("StartSplash"))
        start(0, 0, kSplashCaller);
}

void CQuorixCellRosterApp::OnAppAbout()
{
    CAboutDlg about(kGroupVersionText, m_pMainWnd);
    about.DoModal();
}

int CQuorixCellRosterApp::ExitInstance()
{
    if (ExitCount() == 0)
        DestroyRemainingFrame();
    return CShellApp::ExitInstance();
}

// A quit that reached the loop while the frame was still open (posted by
// the launcher or anything else on its thread) would leave the frame, its
// menu and the panel windows alive after the exit step freed the language
// and panel libraries they use, and after the export returned. The frame
// ends first; the quit its end posts would stop the caller's own loop, so
// it is taken off the queue again.
void CQuorixCellRosterApp::DestroyRemainingFrame()
{
    if (!m_pMainWnd || !m_pMainWnd->GetSafeHwnd())
        return;
    m_pMainWnd->DestroyWindow();
    m_pMainWnd = nullptr;
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}
