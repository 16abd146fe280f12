#pragma once
// CSizingControlBarCF: a sizing bar whose caption is a flat title bar with
// the bar's window text and a close button.
#include "SizingControlBarG.h"

class CSizingControlBarCF : public CSizingControlBarG {
    DECLARE_DYNAMIC(CSizingControlBarCF)
public:
    CSizingControlBarCF() = default;

protected:
    int CaptionHeight() const override { return ::GetSystemMetrics(SM_CYSMCAPTION) + 2; }
    void NcPaintGripper(CDC* dc, const CRect& client) override;

    afx_msg void OnNcLButtonUp(UINT hitTest, CPoint point);
    afx_msg LRESULT OnSetText(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};
