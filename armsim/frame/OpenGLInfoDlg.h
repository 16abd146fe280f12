#pragma once
#include <windows.h>

// The OpenGL information dialog (template 102 of the language library, or
// of this module's own resources): modal over `owner`, titled "OpenGL
// Information", Cancel hidden; OK, Cancel or closing end it with 1.
class COpenGLInfoDlg {
public:
    static INT_PTR Show(HWND owner, HMODULE resources);
    static const char* Title() { return "OpenGL Information"; }

private:
    static INT_PTR CALLBACK DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
};
