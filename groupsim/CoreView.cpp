/*
 * Gives the main view a sunken edge, no border and a window class of its own; drawing does
 * nothing.
 */
#include "CoreView.h"

#include "ModuleState.h"

IMPLEMENT_DYNCREATE(CCoreView, CView)

BOOL CCoreView::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CView::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style &= ~WS_BORDER;
    // COLOR_WINDOW + 1 is how a system colour is given as a class brush, so that brush alone fills
    // the empty view.
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr);
    return TRUE;
}

void CCoreView::OnDraw(CDC*)
{
}
