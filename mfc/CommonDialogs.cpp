/*
 * Fills the Win32 colour and file chooser structures in the constructors and runs the dialogs in
 * DoModal, which reports IDOK or IDCANCEL. The file dialog's name helpers then read the chosen
 * path from its buffer.
 */
#include "ColorDialog.h"
#include "FileDialog.h"
#include "WinApp.h"

namespace {
HWND OwnerOf(CWnd* parent)
{
    // Without a parent, the main window owns the dialog, or nothing owns it when there is no main
    // window.
    if (parent != nullptr)
        return parent->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main->m_hWnd : nullptr;
}
}  // namespace

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent)
{
    for (COLORREF& c : m_custom)
        c = RGB(255, 255, 255);
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.hwndOwner = OwnerOf(parent);
    m_cc.rgbResult = initial;
    m_cc.lpCustColors = m_custom;
    // CC_RGBINIT makes the dialog start at `initial`.
    m_cc.Flags = flags | CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal()
{
    // Both a cancel and a failure of ChooseColorA come back as IDCANCEL.
    return ::ChooseColorA(&m_cc) ? IDOK : IDCANCEL;
}

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExt, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : m_open(openFileDialog), m_filter(filter ? filter : ""), m_defaultExt(defaultExt ? defaultExt : "")
{
    // The system wants NUL-separated pairs ending in two NULs.
    m_filter.Replace('|', '\0');
    // An empty filter stays empty and becomes a null lpstrFilter.
    if (!m_filter.IsEmpty())
        m_filter += CString('\0', 2);
    if (fileName != nullptr)
        lstrcpynA(m_file, fileName, sizeof(m_file));
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.hwndOwner = OwnerOf(parent);
    m_ofn.lpstrFilter = m_filter.IsEmpty() ? nullptr : m_filter.GetString();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_file;
    m_ofn.nMaxFile = sizeof(m_file);
    m_ofn.lpstrDefExt = m_defaultExt.IsEmpty() ? nullptr : m_defaultExt.GetString();
    m_ofn.Flags = flags | OFN_EXPLORER;
}

INT_PTR CFileDialog::DoModal()
{
    BOOL ok = m_open ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const
{
    CString path(m_file);
    // With no backslash, ReverseFind gives -1, so Mid(0) returns the whole string.
    return path.Mid(path.ReverseFind('\\') + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // For example, "report.tar.gz" gives "gz", and a name without a dot gives an empty string.
    return dot >= 0 ? name.Mid(dot + 1) : CString();
}
