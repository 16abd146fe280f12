#include "QuorixRobotArmApp.h"

#include "AboutDlg.h"
#include "ArmResourceIds.h"
#include "KinCalls.h"
#include "MainFrame.h"
#include "MsgMacros.h"
#include "OptionCalls.h"
#include "SettingsReader.h"
#include "SettingsRecords.h"
#include "SettingsReport.h"
#include "UIthreadOption.h"

namespace {

CQuorixRobotArmApp theApp;

CMainFrame* NewMainFrame()
{
    return new CMainFrame;
}

CQuorixRobotArmApp::FrameFactory g_frameFactory = NewMainFrame;

const int kSplashCaller = 1;

}  // namespace

IMPLEMENT_DYNAMIC(CQuorixRobotArmApp, CShellApp)

BEGIN_MESSAGE_MAP(CQuorixRobotArmApp, CShellApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)  // void OnAppAbout()
END_MESSAGE_MAP()

CQuorixRobotArmApp& ArmApp()
{
    return theApp;
}

CQuorixRobotArmApp::CQuorixRobotArmApp() : CShellApp("QuorixRobotArm")
{
}

void CQuorixRobotArmApp::SetFrameFactory(FrameFactory factory)
{
    g_frameFactory = factory ? factory : NewMainFrame;
}

void CQuorixRobotArmApp::OnAppAbout()
{
    CAboutDlg about(kArmVersionText, m_pMainWnd);
    about.DoModal();
}

void CQuorixRobotArmApp::ReadSettings()
{
    ReadAllSettings();
}

void CQuorixRobotArmApp::AfterPrepare()
{
    // Once a start, in the user's language: the keys a cut write lost now
    // hold their defaults, which the user should know before saving over them.
    ReportDamagedSettingsFile();
    // The option commands of the frame show their dialogs through here.
    CUIthreadOption::SetDialogRunner(RunOptionDialog);
}

CFrameWnd* CQuorixRobotArmApp::NewFrameObject()
{
    return g_frameFactory();
}

// The kept kinematics library maps the Kinetic block: it goes before the
// blocks close and before this library can be unloaded.
void CQuorixRobotArmApp::BeforeBlocksClose()
{
    ReleaseKinLibrary();
}

void CQuorixRobotArmApp::ShowStartSplash(int noSplash)
{
    if (noSplash != 1 && g_appSettings.splash == 0)
        ShowSplash(g_appSettings.languageId, g_appSettings.splashmode, kSplashCaller);
}
