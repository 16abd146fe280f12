#pragma once
// CShellApp: the start and exit steps both simulator shells share. A shell
// has no process of its own: the launcher calls its start export on its GUI
// thread, which runs Start, the message loop and the exit step and returns.
// Start: settings (the application's), the language library, the XP-look
// menu hook, the frame object, the splash (the application's), the shared
// blocks, the frame window. A failed start shows its box, runs the exit
// step once and returns without a loop. The exit step runs once per start:
// it unmaps and closes the blocks, removes the menu hook, frees the panel
// libraries and frees the language library last.
#include "WinApp.h"

class CFrameWnd;

// Results of the block steps: 0, or the failing block (1-4), 98 ShmBlocks
// missing, 99 its export missing.
enum BlockStepResult { BLOCKS_OK = 0 };

class CShellApp : public CWinApp {
    DECLARE_DYNAMIC(CShellApp)
public:
    // appName: the application's name; its language library is
    // res\<language>\<appName>Res.dll.
    explicit CShellApp(const char* appName);

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The start export's body: start, loop, exit; 0.
    int RunSimulator(int noSplash);
    bool Start(int noSplash);
    bool PrepareStart();
    void LoadLanguageLibrary(int load);
    int CreateSharedBlocks(int create);
    int OpenSharedBlocks(int open);

    HMODULE LanguageLibrary() const { return m_languageLibrary; }
    int ExitCount() const { return m_exitCount; }

protected:
    // Reads the application's settings (g_appSettings, g_barState, ...);
    // nothing here, so everything stays zero.
    virtual void ReadSettings() {}
    // After the language library and the menu hook are in place.
    virtual void AfterPrepare() {}
    // The frame object of this start (its window is made by LoadFrame).
    virtual CFrameWnd* NewFrameObject() = 0;
    // The splash, when the application has one.
    virtual void ShowStartSplash(int noSplash) { (void)noSplash; }
    // At the exit step, before the blocks close: what the application keeps
    // mapped or loaded on top of them goes here.
    virtual void BeforeBlocksClose() {}

private:
    void ShowBlockError() const;
    void AbandonFailedStart();

    const char* m_appName;
    int m_exitCount = 0;
    int m_createResult = BLOCKS_OK;        // of the start's CreateSharedBlocks
    HMODULE m_languageLibrary = nullptr;   // a loaded library, or this module
    bool m_ownsLanguageLibrary = false;
};
