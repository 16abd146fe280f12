#pragma once
// The About box: dialog 100 of the current resource module; its control
// 150, when the template has one, shows the version line.
#include "Dialog.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

    static const char* VersionText() { return "Quorix 1.1.9 64-bit"; }

protected:
    DECLARE_MESSAGE_MAP()
};
