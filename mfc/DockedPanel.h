#pragma once
// CDockedPanel: a modeless child dialog that lives in a docking bar of its
// host frame (the program editor, the Connect Tool, the robot group panel).
//
// Such a panel is made once, with its bar, and nothing makes it again: it
// must not end because of a key. A dialog's keyboard handling turns Enter
// into IDOK and Esc into IDCANCEL (IsDialogMessage, run by the host's
// loop), and a multi-line edit inside a dialog posts WM_CLOSE to it on Esc;
// CDialog's defaults of all three end the dialog. Here they do nothing: the
// panel closes only when its host asks for it (ClosePanel, called from the
// panel's close request) or when its bar is destroyed.
#include "Dialog.h"

class CDockedPanel : public CDialog {
    DECLARE_DYNAMIC(CDockedPanel)
public:
    CDockedPanel() = default;
    explicit CDockedPanel(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}

    // Enter, Esc and WM_CLOSE: nothing.
    void OnOK() final {}
    void OnCancel() final {}

protected:
    afx_msg void OnClose() {}  // WM_CLOSE
    DECLARE_MESSAGE_MAP()
};
