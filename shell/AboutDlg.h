#pragma once
// The About box of both simulators: dialog 100 of the current resource
// module; its control 150, when the template has one, shows the version
// line the application gives.
#include "Dialog.h"

class CAboutDlg : public CDialog {
public:
    // versionText: not owned; a string literal in practice.
    explicit CAboutDlg(const char* versionText, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    const char* m_versionText;
};
