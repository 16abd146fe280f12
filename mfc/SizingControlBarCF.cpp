/*
 * Paints a flat caption for a gripper bar: a filled strip holding the window text and a close
 * button. A click on that button hides the bar through the frame, and a change of text repaints
 * the caption.
 */
#include "SizingControlBarCF.h"
#include "FrameWnd.h"
#include "MsgMacros.h"

IMPLEMENT_DYNAMIC(CSizingControlBarCF, CSizingControlBarG)

BEGIN_MESSAGE_MAP(CSizingControlBarCF, CSizingControlBarG)
    ON_WM_NCLBUTTONUP()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

void CSizingControlBarCF::NcPaintGripper(CDC* dc, const CRect&)
{
    CRect caption = GetCaptionRect();
    CRect button = GetCloseButtonRect();
    dc->FillSolidRect(&caption, ::GetSysColor(COLOR_INACTIVECAPTION));
    CString title;
    GetWindowText(title);
    CRect text = caption;
    text.left += 4;
    // The text stops 2 pixels short of the close button and ends in an ellipsis when it is too
    // long.
    text.right = button.IsRectEmpty() ? caption.right : button.left - 2;
    HFONT font = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    HGDIOBJ old = dc->SelectObject(font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(::GetSysColor(COLOR_INACTIVECAPTIONTEXT));
    dc->DrawText(title, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    dc->SelectObject(old);
    if (!button.IsRectEmpty())
        DrawCloseButton(dc, button);
}

void CSizingControlBarCF::OnNcLButtonUp(UINT hitTest, CPoint point)
{
    if (hitTest == HTCLOSE && !m_bNoClose && m_pDockSite != nullptr)
        m_pDockSite->ShowControlBar(this, FALSE, FALSE);
    CSizingControlBar::OnNcLButtonUp(hitTest, point);
}

LRESULT CSizingControlBarCF::OnSetText(WPARAM, LPARAM)
{
    // The text is stored first. SWP_FRAMECHANGED then makes Windows recalculate and repaint the
    // non-client area, so the new title shows in the caption.
    LRESULT result = Default();
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return result;
}
