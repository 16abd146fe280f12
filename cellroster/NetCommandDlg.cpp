/*
 * Shows the caller's caption, prompt and command when the dialog opens, and copies the edited
 * command back into m_command only when OK closes it.
 */
#include "NetCommandDlg.h"

#include "CellRosterRes.h"

BEGIN_MESSAGE_MAP(CNetCommandDlg, CDialog)
END_MESSAGE_MAP()

CNetCommandDlg::CNetCommandDlg(CWnd* parent) : CDialog(IDD_NET_COMMAND, parent) {}

BOOL CNetCommandDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_caption);
    SetDlgItemText(IDC_COMMAND_PROMPT, m_prompt);
    SetDlgItemText(IDC_COMMAND_TEXT, m_command);
    return TRUE;
}

void CNetCommandDlg::OnOK()
{
    GetDlgItemText(IDC_COMMAND_TEXT, m_command);
    CDialog::OnOK();
}
