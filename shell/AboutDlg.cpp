/*
 * Shows the About dialog and writes the caller's version text into its version control when the
 * dialog initialises.
 */
#include "AboutDlg.h"

#include "MsgMacros.h"

namespace {
// The same numbers in both applications' resources.
constexpr UINT kAboutDialog = 100;
constexpr int kAboutVersion = 150;
}  // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(const char* versionText, CWnd* parent)
    : CDialog(kAboutDialog, parent), m_versionText(versionText)
{
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A template without that control is left unchanged, and a null text shows as empty.
    if (HWND version = ::GetDlgItem(m_hWnd, kAboutVersion))
        ::SetWindowTextA(version, m_versionText ? m_versionText : "");
    return TRUE;
}
