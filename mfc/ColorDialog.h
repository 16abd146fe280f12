#pragma once
#include "Wnd.h"

// The system colour chooser.
class CColorDialog {
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    // IDOK or IDCANCEL.
    INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }
    CHOOSECOLORA m_cc = {};

private:
    COLORREF m_custom[16] = {};
};
