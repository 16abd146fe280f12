#include <windows.h>

// The application's main window, to which the in-view tool bar reports.
HWND GLViewMainWindow() { return nullptr; }
