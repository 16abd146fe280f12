#pragma once
// CSizingControlBarG: a sizing bar with a caption strip (a gripper) above
// its client area and a close button at the caption's right end; the
// button hides the bar unless m_bNoClose is set.
#include "SizingControlBar.h"

class CSizingControlBarG : public CSizingControlBar {
    DECLARE_DYNAMIC(CSizingControlBarG)
public:
    CSizingControlBarG() = default;

    // Caption and close button, in window coordinates.
    CRect GetCaptionRect() const;
    CRect GetCloseButtonRect() const;

protected:
    virtual int CaptionHeight() const { return 12; }
    void NcCalcClient(LPRECT rect, UINT dockBarId) override;
    void NcPaintGripper(CDC* dc, const CRect& client) override;
    void DrawCloseButton(CDC* dc, const CRect& button) const;

    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonUp(UINT hitTest, CPoint point);

    DECLARE_MESSAGE_MAP()
};
