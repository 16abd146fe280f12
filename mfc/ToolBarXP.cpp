/*
 * Draws tool bar buttons itself through NM_CUSTOMDRAW: it asks the control for notifications per
 * button, fills hot, checked or pressed buttons with a solid colour and a dark one-pixel frame,
 * and turns off the control's own edges and pressed offset.
 */
#include "ToolBarXP.h"
#include "DC.h"
#include "MsgMacros.h"

IMPLEMENT_DYNAMIC(CToolBarXP, CToolBar)

BEGIN_MESSAGE_MAP(CToolBarXP, CToolBar)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

void CToolBarXP::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = (NMTBCUSTOMDRAW*)header;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT: {
        UINT state = draw->nmcd.uItemState;
        // Pressed buttons get the darker fill, hot or checked ones the lighter.
        if (state & (CDIS_HOT | CDIS_CHECKED | CDIS_SELECTED)) {
            CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
            CRect r(draw->nmcd.rc);
            dc->FillSolidRect(&r, (state & CDIS_SELECTED) ? RGB(133, 146, 181) : RGB(182, 189, 210));
            dc->Draw3dRect(&r, RGB(10, 36, 106), RGB(10, 36, 106));
        }
        *result = TBCDRF_NOEDGES | TBCDRF_NOOFFSET;
        return;
    }
    default:
        *result = CDRF_DODEFAULT;
        return;
    }
}
