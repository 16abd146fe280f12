#pragma once
// The robot-arm simulator's application object: the shell's start and
// exit steps (CShellApp) with the arm's settings file, option dialogs,
// splash and frame.
#include "ShellApp.h"

class CMainFrame;

// The About box's version line.
constexpr char kArmVersionText[] = "Quorix 1.1.9 64-bit";

class CQuorixRobotArmApp : public CShellApp {
    DECLARE_DYNAMIC(CQuorixRobotArmApp)
public:
    CQuorixRobotArmApp();

    // Makes the frame object of the start (tests give a frame of their own).
    using FrameFactory = CMainFrame* (*)();
    static void SetFrameFactory(FrameFactory factory);

protected:
    void ReadSettings() override;
    void AfterPrepare() override;
    CFrameWnd* NewFrameObject() override;
    void ShowStartSplash(int noSplash) override;
    void BeforeBlocksClose() override;

    afx_msg void OnAppAbout();
    DECLARE_MESSAGE_MAP()
};

CQuorixRobotArmApp& ArmApp();
