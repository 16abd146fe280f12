/*
 * Deletes a GL context unless it is null, and sends the toolbar click notice to the main window
 * when there is one.
 */
#include "OpenGLAPI.h"

#include "GLViewDefs.h"

HWND GLViewMainWindow();  // AppMainWindow.cpp

BOOL COpenGLAPI::DeleteContext(HGLRC context) { return context ? wglDeleteContext(context) : FALSE; }

LRESULT COpenGLAPI::NotifyMainWnd(WPARAM wParam, LPARAM lParam)
{
    HWND main = GLViewMainWindow();
    if (!main)
        return 0;
    return SendMessageA(main, WM_GLTOOLBAR_CLICK, wParam, lParam);
}
