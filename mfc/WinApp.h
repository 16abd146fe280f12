#pragma once
// CWinApp: the application object of a module and its message loop.
//
// The workbench's applications live in DLLs whose start function runs on
// the launcher's thread, so nothing here happens by itself at load time:
// the start function calls AfxWinInit (or sets up its own state), its own
// start steps or InitInstance, and then Run, which pumps the thread's
// messages until WM_QUIT and returns ExitInstance's result. An application
// object can be run again after Run returned (a launcher may start the same
// library twice).
#include "CmdTarget.h"

class CWnd;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // The first application object of a module becomes AfxGetApp() there.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    HINSTANCE m_hInstance = nullptr;
    const char* m_pszAppName = nullptr;   // caption of AfxMessageBox
    const char* m_pszExeName = nullptr;
    const char* m_pszHelpFilePath = nullptr;
    const char* m_lpCmdLine = "";
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;           // not owned: the frame deletes itself
    MSG m_msgCur = {};

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // Pumps this thread's messages, with idle processing, until WM_QUIT;
    // then returns ExitInstance(). The WM_QUIT is consumed.
    virtual int Run();
    // The layer's pre-translation of a message taken from the queue: this
    // module's windows from the message's window up to the main window,
    // the main window (for accelerators) and, last, dialog navigation for
    // dialogs of other modules. TRUE when the message was consumed.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Idle-time work: command-UI updates of the main window's bars (count
    // 0) and freeing of temporary objects. TRUE asks for more idle calls.
    virtual BOOL OnIdle(LONG count);
    // Takes, pre-translates and dispatches one message; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    virtual BOOL IsIdleMessage(MSG* msg);
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }

    HICON LoadIcon(UINT id) const;
    HICON LoadStandardIcon(const char* name) const { return ::LoadIconA(nullptr, name); }
    HCURSOR LoadCursor(UINT id) const;
    HCURSOR LoadStandardCursor(const char* name) const { return ::LoadCursorA(nullptr, name); }

protected:
    afx_msg void OnAppExit();

    DECLARE_MESSAGE_MAP()

private:
    POINT m_lastMousePoint = {-1, -1};
    UINT m_lastMouseMessage = 0;
};

CWinApp* AfxGetApp();
// The application's main window (of this module), or null.
CWnd* AfxGetMainWnd();
// Fills the module's application object for a start from a DLL or an
// executable; instance null means this module.
BOOL AfxWinInit(HINSTANCE instance = nullptr, const char* cmdLine = "", int cmdShow = SW_SHOWNORMAL);
// AfxWinInit, InitInstance, then Run (or ExitInstance when InitInstance
// failed); the result of the run.
int AfxWinMain(HINSTANCE instance = nullptr, const char* cmdLine = "", int cmdShow = SW_SHOWNORMAL);
// Nothing to prepare: the layer hosts no ActiveX controls.
inline void AfxEnableControlContainer() {}

// The function every message box of the layer (AfxMessageBox,
// CWnd::MessageBox) is shown through, per module: ::MessageBoxA until the
// module sets its own at its start (the workbench's modules set the one
// that test programs can answer).
using AFX_MESSAGEBOX_FN = int (*)(HWND owner, const char* text, const char* caption, UINT type);
// Sets the module's box function (null: ::MessageBoxA again); the one set
// before.
AFX_MESSAGEBOX_FN AfxSetMessageBoxFunction(AFX_MESSAGEBOX_FN function);
// A box through the module's box function.
int AfxShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);

// A message box through the module's box function: owner the main window
// (else the active window), caption the application name (else string
// AFX_IDS_APP_TITLE, else the module's file name).
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT textId, UINT type = MB_OK, UINT helpId = (UINT)-1);
