#pragma once
// The robot-group shell's About box: dialog 100 of the current resource
// module; its control 150, when the template has one, shows the version.
#include "Dialog.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

    static const char* VersionText() { return "QuorixCellRoster 1.1.9 64-bit"; }

protected:
    DECLARE_MESSAGE_MAP()
};
