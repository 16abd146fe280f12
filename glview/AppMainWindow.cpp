#include <windows.h>

#include "WinApp.h"
#include "Wnd.h"

// The application's main window (the CWinApp's), to which the in-view tool
// bar reports; null when the module has no application or no main window.
HWND GLViewMainWindow()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}
