/*
 * Keeps the module's application object in its module state and drives it: AfxWinMain fills it
 * through AfxWinInit, calls InitInstance and then Run. Run alternates idle passes with pumping
 * every queued message, and IsIdleMessage decides which messages bring idle work back. Each pumped
 * message goes through PreTranslateMessage before translation and dispatch. Message boxes pass
 * through a per-module function, with a caption from the application name, a string resource or
 * the module's file name.
 */
#include "WinApp.h"
#include "AfxString.h"
#include "HandleMap.h"
#include "ModuleState.h"
#include "MsgMacros.h"
#include "Wnd.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName)
{
    AFX_MODULE_STATE* state = AfxGetModuleState();
    // The first object created in the module is kept; later ones do not replace it.
    if (state->m_pCurrentWinApp == nullptr)
        state->m_pCurrentWinApp = this;
    m_hInstance = AfxGetInstanceHandle();
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* state = AfxGetModuleState();
    // Only the registered object clears the slot, so destroying a second object leaves the first
    // one current.
    if (state->m_pCurrentWinApp == this)
        state->m_pCurrentWinApp = nullptr;
}

CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetMainWnd() : nullptr;
}

BOOL AfxWinInit(HINSTANCE instance, const char* cmdLine, int cmdShow)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    // A null instance means this module's own handle; a null command line becomes an empty string.
    app->m_hInstance = instance ? instance : AfxGetInstanceHandle();
    app->m_lpCmdLine = cmdLine ? cmdLine : "";
    app->m_nCmdShow = cmdShow;
    return TRUE;
}

int AfxWinMain(HINSTANCE instance, const char* cmdLine, int cmdShow)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || !AfxWinInit(instance, cmdLine, cmdShow))
        return -1;
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance()
{
    AfxDeleteTempMaps();
    // After Run, m_msgCur holds the WM_QUIT, whose wParam is the exit code given to
    // PostQuitMessage.
    return (int)m_msgCur.wParam;
}

int CWinApp::Run()
{
    bool idle = true;
    LONG idleCount = 0;
    // Cleared so that a second Run starts without the previous run's message.
    m_msgCur = MSG{};
    for (;;) {
        // While the queue is empty, OnIdle runs with counts 0, 1, ... until it returns FALSE: with
        // the base OnIdle, count 0 updates the command UI, count 1 frees temporary maps and ends
        // idle work.
        while (idle && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = false;
        }
        // Drains every queued message; any one that counts as idle-worthy restarts idle work at
        // count 0.
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinApp::PumpMessage()
{
    // GetMessageA returns 0 for WM_QUIT, which ends the loop without dispatching it.
    if (!::GetMessageA(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinApp::IsIdleMessage(MSG* msg)
{
    // A mouse that did not move, a repaint or the caret's blink is no
    // reason to update the interface again.
    if (msg->message == WM_MOUSEMOVE || msg->message == WM_NCMOUSEMOVE) {
        // Two WM_MOUSEMOVE at the same screen point: the second returns FALSE; a switch between
        // the client and non-client message at that point still counts as a move.
        bool same = m_lastMouseMessage == msg->message && m_lastMousePoint.x == msg->pt.x &&
                    m_lastMousePoint.y == msg->pt.y;
        m_lastMousePoint = msg->pt;
        m_lastMouseMessage = msg->message;
        return !same;
    }
    return msg->message != WM_PAINT && msg->message != 0x0118 /* caret blink timer */;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    CWnd* main = GetMainWnd();
    HWND mainHwnd = main != nullptr ? main->m_hWnd : nullptr;
    if (AfxWalkPreTranslateTree(mainHwnd, msg))
        return TRUE;
    // A window outside the main window (a modeless dialog, say) still gets
    // the main window's accelerators.
    if (mainHwnd != nullptr && msg->hwnd != nullptr) {
        HWND top = msg->hwnd;
        // Climbs from the message's window through child windows to its top-level window.
        while (top != nullptr && (::GetWindowLongPtrA(top, GWL_STYLE) & WS_CHILD))
            top = ::GetParent(top);
        if (top != mainHwnd && main->PreTranslateMessage(msg))
            return TRUE;
    }
    return AfxPreTranslateForeignDialog(msg);
}

BOOL CWinApp::OnIdle(LONG count)
{
    if (count <= 0) {
        CWnd* main = GetMainWnd();
        // A missing or hidden main window gets no command-UI update.
        if (main != nullptr && main->m_hWnd != nullptr && ::IsWindowVisible(main->m_hWnd)) {
            main->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        return TRUE;
    }
    // Every pass after the first frees the temporary handle maps and stops idle work until an
    // idle-worthy message arrives.
    AfxDeleteTempMaps();
    return FALSE;
}

void CWinApp::OnAppExit()
{
    // Sends WM_CLOSE instead of quitting directly, so the main window's close handling runs.
    if (CWnd* main = GetMainWnd())
        main->SendMessage(WM_CLOSE);
}

HICON CWinApp::LoadIcon(UINT id) const
{
    // The module holding the icon is found by its group-icon resource, which is the type LoadIconA
    // looks up.
    return ::LoadIconA(AfxFindResourceHandle(MAKEINTRESOURCE(id), (LPCSTR)RT_GROUP_ICON), MAKEINTRESOURCE(id));
}

HCURSOR CWinApp::LoadCursor(UINT id) const
{
    return ::LoadCursorA(AfxFindResourceHandle(MAKEINTRESOURCE(id), (LPCSTR)RT_GROUP_CURSOR), MAKEINTRESOURCE(id));
}

static CString MessageBoxCaption()
{
    // Tries the application name, then string AFX_IDS_APP_TITLE, then the module's file name.
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pszAppName != nullptr)
        return CString(app->m_pszAppName);
    CString title;
    if (title.LoadString(AFX_IDS_APP_TITLE))
        return title;
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(AfxGetInstanceHandle(), path, MAX_PATH);
    title = path;
    // Strips the directory and, if the dot is not the first character, the extension: "x\Tool.exe"
    // gives "Tool.exe" and then "Tool".
    title = title.Mid(title.ReverseFind('\\') + 1);
    int dot = title.ReverseFind('.');
    return dot > 0 ? title.Left(dot) : title;
}

AFX_MESSAGEBOX_FN AfxSetMessageBoxFunction(AFX_MESSAGEBOX_FN function)
{
    AFX_MODULE_STATE* state = AfxGetModuleState();
    // Returns the previous function, so a caller can put it back later.
    AFX_MESSAGEBOX_FN before = state->m_pfnMessageBox;
    state->m_pfnMessageBox = function;
    return before;
}

int AfxShowMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    AFX_MESSAGEBOX_FN show = AfxGetModuleState()->m_pfnMessageBox;
    // With no function set, the system MessageBoxA shows the box.
    return show != nullptr ? show(owner, text, caption, type) : ::MessageBoxA(owner, text, caption, type);
}

int AfxMessageBox(const char* text, UINT type, UINT)
{
    CWnd* main = AfxGetMainWnd();
    // Without a main window the box is owned by the thread's active window, which may be null.
    HWND owner = main != nullptr ? main->m_hWnd : ::GetActiveWindow();
    return AfxShowMessageBox(owner, text, MessageBoxCaption(), type);
}

int AfxMessageBox(UINT textId, UINT type, UINT)
{
    CString text;
    text.LoadString(textId);
    return AfxMessageBox(text, type);
}
