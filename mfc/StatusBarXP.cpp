/*
 * Lets the status bar paint itself as usual, then draws a one-pixel frame in the button-shadow
 * colour around each pane not styled SBPS_NOBORDERS.
 */
#include "StatusBarXP.h"
#include "ClientDC.h"
#include "MsgMacros.h"

IMPLEMENT_DYNAMIC(CStatusBarXP, CStatusBar)

BEGIN_MESSAGE_MAP(CStatusBarXP, CStatusBar)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CStatusBarXP::OnPaint()
{
    Default();
    CClientDC dc(this);
    COLORREF frame = ::GetSysColor(COLOR_BTNSHADOW);
    for (int i = 0; i < GetCount(); ++i) {
        if (GetPaneStyle(i) & SBPS_NOBORDERS)
            continue;
        CRect r;
        GetItemRect(i, &r);
        dc.Draw3dRect(&r, frame, frame);
    }
}
