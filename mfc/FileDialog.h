#pragma once
#include "Wnd.h"

// The system open and save file dialogs. The filter is written the way MFC
// takes it: "Text (*.txt)|*.txt|All (*.*)|*.*||".
class CFileDialog {
public:
    CFileDialog(BOOL openFileDialog, const char* defaultExt = nullptr, const char* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                CWnd* parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK or IDCANCEL.
    INT_PTR DoModal();
    CString GetPathName() const { return CString(m_file); }
    CString GetFileName() const;
    CString GetFileExt() const;
    OPENFILENAMEA m_ofn = {};

private:
    BOOL m_open;
    CString m_filter;   // NUL-separated, double NUL at the end
    CString m_defaultExt;
    char m_file[4096] = "";
};
