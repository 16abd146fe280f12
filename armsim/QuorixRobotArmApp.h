#pragma once
// The simulator's application object. It has no process of its own: the
// launcher calls StartSimRobot on its GUI thread, which runs the start
// step, the message loop and the exit step and returns.
#include "WinApp.h"

class CMainFrame;

// Results of the block steps: 0, or the failing block (1-4), 98 ShmBlocks
// missing, 99 its export missing.
enum BlockStepResult { BLOCKS_OK = 0 };

class CQuorixRobotArmApp : public CWinApp {
    DECLARE_DYNAMIC(CQuorixRobotArmApp)
public:
    CQuorixRobotArmApp();

    BOOL InitInstance() override;
    // Runs once per start (the counter makes later calls do nothing but
    // the base): unmaps the blocks, closes them, removes the menu hook and
    // frees the language library last.
    int ExitInstance() override;

    // StartSimRobot's body: start, loop, exit; 0.
    int RunSimulator(int noSplash);
    bool Start(int noSplash);
    bool PrepareStart();
    void LoadLanguageLibrary(int load);
    int CreateSharedBlocks(int create);
    int OpenSharedBlocks(int open);

    HMODULE LanguageLibrary() const { return m_languageLibrary; }
    int ExitCount() const { return m_exitCount; }

    // Makes the frame object of the start (tests give a frame of their own).
    using FrameFactory = CMainFrame* (*)();
    static void SetFrameFactory(FrameFactory factory);

protected:
    afx_msg void OnAppAbout();
    DECLARE_MESSAGE_MAP()

private:
    void ShowBlockError() const;
    void AbandonFailedStart();

    int m_exitCount = 0;
    int m_createResult = BLOCKS_OK;        // of the start's CreateSharedBlocks
    HMODULE m_languageLibrary = nullptr;   // a loaded library, or this module
    bool m_ownsLanguageLibrary = false;
};

CQuorixRobotArmApp& ArmApp();
