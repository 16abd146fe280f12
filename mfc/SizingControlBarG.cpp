/*
 * Adds a caption strip with a close button above the client area of a sizing bar. NcCalcClient
 * reserves CaptionHeight pixels after the edges, and GetCaptionRect finds the strip again just
 * above the client area in window coordinates. The close button is a square at the strip's right
 * end. Hit testing reports that button as HTCLOSE, and button-up on it hides the bar through the
 * frame unless m_bNoClose is set.
 */
#include "SizingControlBarG.h"
#include "FrameWnd.h"
#include "MsgMacros.h"

IMPLEMENT_DYNAMIC(CSizingControlBarG, CSizingControlBar)

BEGIN_MESSAGE_MAP(CSizingControlBarG, CSizingControlBar)
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONUP()
END_MESSAGE_MAP()

void CSizingControlBarG::NcCalcClient(LPRECT rect, UINT dockBarId)
{
    CSizingControlBar::NcCalcClient(rect, dockBarId);
    rect->top += CaptionHeight();
}

CRect CSizingControlBarG::GetCaptionRect() const
{
    // The strip between the edges, above the client area.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    // The caption has the client area's width and sits directly above it, so it stays inside the
    // edges.
    CRect caption(client.left, client.top - CaptionHeight(), client.right, client.top);
    caption.OffsetRect(-window.left, -window.top);
    return caption;
}

CRect CSizingControlBarG::GetCloseButtonRect() const
{
    CRect caption = GetCaptionRect();
    // The button's side is two less than the caption height, set 1 pixel in from the top and
    // right: a 12-high caption gives a 10 by 10 button. A caption 2 pixels or less high has no
    // button.
    int side = caption.Height() - 2;
    if (side <= 0)
        return CRect();
    return CRect(caption.right - side - 1, caption.top + 1, caption.right - 1, caption.top + 1 + side);
}

void CSizingControlBarG::DrawCloseButton(CDC* dc, const CRect& button) const
{
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT));
    CPen* old = dc->SelectObject(&pen);
    CRect cross = button;
    // Right and bottom are exclusive and LineTo leaves out its end point. The second diagonal
    // therefore runs from right-1 to left-1 to cover the same columns as the first.
    cross.DeflateRect(3, 3);
    dc->MoveTo(cross.left, cross.top);
    dc->LineTo(cross.right, cross.bottom);
    dc->MoveTo(cross.right - 1, cross.top);
    dc->LineTo(cross.left - 1, cross.bottom);
    dc->SelectObject(old);
}

void CSizingControlBarG::NcPaintGripper(CDC* dc, const CRect&)
{
    CRect caption = GetCaptionRect();
    CRect button = GetCloseButtonRect();
    // Two raised lines from the left edge to the close button.
    int right = button.IsRectEmpty() ? caption.right : button.left - 3;
    COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT), dark = ::GetSysColor(COLOR_BTNSHADOW);
    int middle = caption.top + caption.Height() / 2;
    // The gripper lines are skipped when 4 pixels or fewer are left before the button.
    if (right > caption.left + 4) {
        dc->Draw3dRect(CRect(caption.left + 2, middle - 3, right, middle), light, dark);
        dc->Draw3dRect(CRect(caption.left + 2, middle, right, middle + 3), light, dark);
    }
    if (!button.IsRectEmpty())
        DrawCloseButton(dc, button);
}

LRESULT CSizingControlBarG::OnNcHitTest(CPoint point)
{
    CRect window;
    GetWindowRect(&window);
    CPoint inWindow(point.x - window.left, point.y - window.top);
    // The close button is tested before the edges, so it wins where the two overlap.
    if (GetCloseButtonRect().PtInRect(inWindow))
        return HTCLOSE;
    return CSizingControlBar::OnNcHitTest(point);
}

void CSizingControlBarG::OnNcLButtonUp(UINT hitTest, CPoint point)
{
    if (hitTest == HTCLOSE && !m_bNoClose && m_pDockSite != nullptr)
        m_pDockSite->ShowControlBar(this, FALSE, FALSE);
    CSizingControlBar::OnNcLButtonUp(hitTest, point);
}
