#pragma once
// The command dialog: asks for one command line for a robot arm. The caller
// sets the caption and prompt (and command, normally empty), calls DoModal
// and, on IDOK, reads the command.
#include <Afx.h>

class CNetCommandDlg : public CDialog {
public:
    explicit CNetCommandDlg(CWnd* parent = nullptr);
    ~CNetCommandDlg() override = default;

    CString m_command;
    CString m_caption;
    CString m_prompt;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    DECLARE_MESSAGE_MAP()
};
