#pragma once
// Thin wrappers of the few GL and window calls the library shares.
#include <windows.h>

class COpenGLAPI {
public:
    COpenGLAPI() = default;
    virtual ~COpenGLAPI() = default;

    BOOL DeleteContext(HGLRC context);
    // Sends WM_GLTOOLBAR_CLICK to the application's main window; 0 without one.
    LRESULT NotifyMainWnd(WPARAM wParam, LPARAM lParam);
};
