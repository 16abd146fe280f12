#pragma once
// The robot-group shell's application object: the shell's start and exit
// steps (CShellApp) without a settings file, option dialogs or robot.
// Every setting stays 0, language 0 (taken as 1033), so its own language
// library res\1033\QuorixCellRosterRes.dll supplies the texts.
#include "ShellApp.h"

// The About box's version line.
constexpr char kGroupVersionText[] = "QuorixCellRoster 1.1.9 64-bit";

class CQuorixCellRosterApp : public CShellApp {
    DECLARE_DYNAMIC(CQuorixCellRosterApp)
public:
    CQuorixCellRosterApp();

    // The exit step, with the frame made to end first when the loop ended
    // while it still existed.
    int ExitInstance() override;

protected:
    void ReadSettings() override;
    CFrameWnd* NewFrameObject() override;
    void ShowStartSplash(int noSplash) override;

    afx_msg void OnAppAbout();  // ID_APP_ABOUT
    DECLARE_MESSAGE_MAP()

private:
    void DestroyRemainingFrame();
};

CQuorixCellRosterApp& GroupApp();
