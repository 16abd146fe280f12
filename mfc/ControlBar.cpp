/*
 * Gives control bars their shared behaviour. A frame parent registers the bar in OnCreate, and
 * OnDestroy or the destructor takes it out of its dock bar and frame. During RepositionBars, each
 * visible bar cuts its strip off the shared layout rectangle in OnSizeParent. At idle time the bar
 * updates its items through a frame, and child messages its map does not handle go on to the
 * owner.
 */
#include "ControlBar.h"
#include "DockBar.h"
#include "FrameWnd.h"
#include "MsgMacros.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::~CControlBar()
{
    // Normally OnDestroy did this; not when the object dies before its window.
    if (m_pDockBar != nullptr)
        m_pDockBar->RemoveControlBar(this);
    if (m_pDockSite != nullptr)
        m_pDockSite->RemoveControlBar(this);
}

DWORD CControlBar::SplitStyle(DWORD style, DWORD* barStyleOut)
{
    *barStyleOut = style & CBRS_ALL;
    // Bits in CBRS_ALL go to *barStyleOut, and all others are returned as the window style.
    return style & ~CBRS_ALL;
}

void CControlBar::SetBarStyle(DWORD style)
{
    m_dwStyle = style & CBRS_ALL;
    if (m_hWnd != nullptr)
        Invalidate();
}

BOOL CControlBar::IsHorz() const
{
    // A bar with neither orientation bit counts as horizontal.
    return (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_dwStyle & CBRS_ORIENT_VERT) == 0;
}

void CControlBar::SetBorders(int left, int top, int right, int bottom)
{
    m_cxLeftBorder = left;
    m_cyTopBorder = top;
    m_cxRightBorder = right;
    m_cyBottomBorder = bottom;
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL) const
{
    rect.left += m_cxLeftBorder;
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
}

CSize CControlBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    // With `stretch`, the side's length starts at 32767, which OnSizeParent then clamps to the
    // room left. If `inside` starts empty, CalcInsideRect makes its width and height negative, so
    // subtracting them adds the borders: for example, left and right borders of 6 add 12 to cx.
    CSize size(stretch && horz ? 32767 : 0, stretch && !horz ? 32767 : 0);
    CRect inside;
    CalcInsideRect(inside, horz);
    size.cx -= inside.Width();
    size.cy -= inside.Height();
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD mode)
{
    return CalcFixedLayout(FALSE, (mode & LM_HORZ) != 0);
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

int CControlBar::GetMinLength(BOOL horz) const
{
    return horz ? m_cxLeftBorder + m_cxRightBorder : m_cyTopBorder + m_cyBottomBorder;
}

void CControlBar::OnDockedSize(CSize, BOOL) {}

int CControlBar::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // The creator stays the owner when the bar moves into a dock bar.
    if (m_hWndOwner == nullptr)
        m_hWndOwner = ::GetParent(m_hWnd);
    CWnd* parent = FromHandlePermanent(::GetParent(m_hWnd));
    // Only a CFrameWnd parent becomes the dock site; any other parent leaves m_pDockSite null.
    if (parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        m_pDockSite = static_cast<CFrameWnd*>(parent);
        m_pDockSite->AddControlBar(this);
    }
    return 0;
}

void CControlBar::OnDestroy()
{
    if (m_pDockBar != nullptr)
        m_pDockBar->RemoveControlBar(this);
    // Cleared so that the destructor does not remove the bar a second time.
    m_pDockBar = nullptr;
    if (m_pDockSite != nullptr)
        m_pDockSite->RemoveControlBar(this);
    m_pDockSite = nullptr;
    Default();
}

BOOL CControlBar::OnEraseBkgnd(CDC* dc)
{
    CRect rect;
    GetClientRect(&rect);
    dc->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CControlBar::PaintNcFace(CDC& dc, CRect& windowOut, CRect& clientOut)
{
    GetWindowRect(&windowOut);
    GetClientRect(&clientOut);
    ClientToScreen(&clientOut);
    // Both rectangles move to window coordinates. For example, a window at (100,50) with its
    // client area at screen (103,52) gives a client origin of (3,2) and a window origin of (0,0).
    clientOut.OffsetRect(-windowOut.left, -windowOut.top);
    windowOut.OffsetRect(-windowOut.left, -windowOut.top);
    dc.ExcludeClipRect(&clientOut);
    dc.FillSolidRect(&windowOut, ::GetSysColor(COLOR_BTNFACE));
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* layout = (AFX_SIZEPARENTPARAMS*)lParam;
    // A hidden bar takes no room and leaves the layout rectangle as it is.
    if (!IsVisible())
        return 0;
    DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    bool horz = (align & CBRS_ORIENT_HORZ) != 0 || align == 0;
    CRect avail(layout->rect);
    CSize size = CalcFixedLayout(layout->bStretch, horz);
    size.cx = std::min<int>(size.cx, avail.Width());
    size.cy = std::min<int>(size.cy, avail.Height());
    CRect rect = avail;
    // The bar's strip is cut from the matching side, and the same amount is taken off layout->rect
    // for the next bar. For example, a bottom bar 20 high in a 600-high area gets top 580 and
    // leaves the layout bottom at 580. Top is the default side.
    if (align & CBRS_ALIGN_BOTTOM) {
        rect.top = rect.bottom - size.cy;
        layout->rect.bottom -= size.cy;
    } else if (align & CBRS_ALIGN_LEFT) {
        rect.right = rect.left + size.cx;
        layout->rect.left += size.cx;
    } else if (align & CBRS_ALIGN_RIGHT) {
        rect.left = rect.right - size.cx;
        layout->rect.right -= size.cx;
    } else {
        rect.bottom = rect.top + size.cy;
        layout->rect.top += size.cy;
    }
    // A left or right bar gets its own height, clamped to the room, rather than the whole side.
    if (!horz)
        rect.bottom = rect.top + std::min<int>(size.cy, avail.Height());
    // A null hDWP only asks for sizes: the layout rectangle still shrinks, but the bar is not
    // moved.
    if (layout->hDWP != nullptr) {
        layout->hDWP = ::DeferWindowPos(layout->hDWP, m_hWnd, nullptr, rect.left, rect.top, rect.Width(),
                                        rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
        OnBarPlaced(rect);
    }
    return 0;
}

void CControlBar::OnBarPlaced(const CRect&) {}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!IsVisible())
        return 0;
    CWnd* owner = GetOwner();
    // Updates go through the owner when it is a frame, otherwise through the frame the bar sits
    // in.
    CFrameWnd* target = owner && owner->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(owner)
                                                                          : GetParentFrame();
    if (target != nullptr)
        OnUpdateCmdUI(target, (BOOL)wParam);
    return 0;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: case WM_DRAWITEM: case WM_MEASUREITEM: case WM_DELETEITEM:
    case WM_COMPAREITEM: case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_NOTIFY: {
        // The tool tips of a tool bar control are the control's own business.
        if (message == WM_NOTIFY) {
            char name[32] = "";
            ::GetClassNameA(((NMHDR*)lParam)->hwndFrom, name, sizeof(name));
            if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0)
                break;
        }
        LRESULT result = 0;
        if (OnWndMsg(message, wParam, lParam, &result))
            return result;
        CWnd* owner = GetOwner();
        // The owner check keeps a bar that owns itself from sending the message back to itself.
        if (owner != nullptr && owner->m_hWnd != m_hWnd)
            return owner->SendMessage(message, wParam, lParam);
        break;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CControlBar::PostNcDestroy()
{
    // With m_bAutoDelete set, the object dies with its window, so no pointer to it may be used
    // after that.
    if (m_bAutoDelete)
        delete this;
}
