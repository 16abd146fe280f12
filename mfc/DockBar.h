#pragma once
// CDockBar: one side of a frame that holds docked control bars, in rows
// (top and bottom sides) or columns (left and right sides). In a row, bars
// that stretch (the docking bars) keep the lengths they asked for and share
// in equal parts what the length left by the fixed ones (tool bars) has
// over or under their sum; every bar of a row gets the row's thickness. Rows are laid out from the frame's edge inwards for the
// top and left sides, and in creation order from the view outwards for the
// right and bottom sides.
#include <vector>
#include "ControlBar.h"

class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
public:
    CDockBar();

    BOOL Create(CFrameWnd* frame, UINT id, DWORD alignStyle);
    // Moves `bar` into this side (see CFrameWnd::DockControlBar).
    void DockControlBar(CControlBar* bar, LPCRECT rectScreen = nullptr);
    void RemoveControlBar(CControlBar* bar);

    int GetRowCount() const { return (int)m_rows.size(); }
    // The row holding `bar` and its position there; -1 when not here.
    int FindBar(const CControlBar* bar, int* indexOut = nullptr) const;
    // The visible bars of a row, in order.
    std::vector<CControlBar*> GetVisibleBars(int row) const;
    BOOL IsVertical() const { return (m_dwStyle & CBRS_ORIENT_VERT) != 0; }

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;

protected:
    void OnBarPlaced(const CRect& rect) override;
    // Thickness of a row (0 when no bar of it is visible).
    int RowThickness(int row) const;
    void LayoutRow(int row, int offset, int thickness, int length);

private:
    std::vector<std::vector<CControlBar*>> m_rows;
};
