#include "View.h"
#include "FrameWnd.h"
#include "ModuleState.h"
#include "MsgMacros.h"
#include "PaintDC.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView()
{
    // A frame that outlives its view must not keep pointing at it.
    if (m_pFrame != nullptr && CWnd::FromHandlePermanent(m_hFrame) == m_pFrame &&
        m_pFrame->GetActiveView() == this)
        m_pFrame->SetActiveView(nullptr, FALSE);
}

BOOL CView::Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                   CWnd* parent, UINT id, CCreateContext* context)
{
    return CWnd::Create(className, windowName, style, rect, parent, id, context);
}

BOOL CView::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                           (HBRUSH)(COLOR_WINDOW + 1));
    }
    // A view shows a sunken edge instead of a border.
    if (cs.style & WS_BORDER) {
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        cs.style &= ~WS_BORDER;
    }
    return TRUE;
}

void CView::PostNcDestroy()
{
    delete this;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CView::OnInitialUpdate()
{
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL activate, CView* activeView, CView*)
{
    if (activate && activeView == this && m_hWnd != nullptr)
        SetFocus();
}

int CView::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    m_pFrame = GetParentFrame();
    m_hFrame = m_pFrame ? m_pFrame->m_hWnd : nullptr;
    return 0;
}

int CView::OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message)
{
    int result = CWnd::OnMouseActivate(topParent, hitTest, message);
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT)
        return result;
    CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr)
        return result;
    // A click in the active view brings the keyboard focus back to it, as
    // after a dialog or a message box it stayed on the frame: the keys of
    // the view did nothing.
    const HWND focus = ::GetFocus();
    if (frame->GetActiveView() == this && focus != m_hWnd && !::IsChild(m_hWnd, focus))
        OnActivateView(TRUE, this, this);
    else
        frame->SetActiveView(this, TRUE);
    return result;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}
