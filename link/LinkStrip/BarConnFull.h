#pragma once
// The Connect Tool's alternative form (template 5001): shows itself and
// closes; no behaviour.
#include <Afx.h>

class CBarConnFull : public CDialog {
public:
    CBarConnFull() = default;
    void PostNcDestroy() override { delete this; }
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }

protected:
    afx_msg void OnClose() { DestroyWindow(); }
    DECLARE_MESSAGE_MAP()
};
