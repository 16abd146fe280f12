#include "OpenGLInfoDlg.h"

#include "ArmResourceIds.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

INT_PTR CALLBACK COpenGLInfoDlg::DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowTextA(dlg, Title());
        if (HWND cancel = GetDlgItem(dlg, IDCANCEL))
            ShowWindow(cancel, SW_HIDE);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, 1);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        EndDialog(dlg, 1);
        return TRUE;
    default:
        return FALSE;
    }
}

// The template is taken from the resource module and run with this
// module's instance: a language library is mapped as a data file, which
// holds resources but is no module to create windows for.
INT_PTR COpenGLInfoDlg::Show(HWND owner, HMODULE resources)
{
    HMODULE self = reinterpret_cast<HMODULE>(&__ImageBase);
    HMODULE from = resources;
    HRSRC found = from ? FindResourceA(from, MAKEINTRESOURCEA(IDD_OPENGL_INFO), (LPCSTR)RT_DIALOG) : nullptr;
    if (!found) {
        from = self;
        found = FindResourceA(from, MAKEINTRESOURCEA(IDD_OPENGL_INFO), (LPCSTR)RT_DIALOG);
    }
    HGLOBAL loaded = found ? LoadResource(from, found) : nullptr;
    auto* dialog = loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
    if (!dialog)
        return -1;
    return DialogBoxIndirectParamA(reinterpret_cast<HINSTANCE>(self), dialog, owner, DlgProc, 0);
}
