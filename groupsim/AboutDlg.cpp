/*
 * Sets up the About box: after the base dialog starts, its version control, when the template has
 * one, gets the fixed version line.
 */
#include "AboutDlg.h"

#include "GroupResourceIds.h"
#include "MsgMacros.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent)
{
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (HWND version = ::GetDlgItem(m_hWnd, IDC_ABOUT_VERSION))
        ::SetWindowTextA(version, VersionText());
    return TRUE;
}
