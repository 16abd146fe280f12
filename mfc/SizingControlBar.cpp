/*
 * Implements a dockable bar that the user resizes by dragging its non-client edges. NcCalcClient
 * decides which edges exist from the dock side and the bar's place in its row, OnNcPaint draws
 * them, and OnNcHitTest reports them as sizing hit codes for OnSetCursor and OnNcLButtonDown. A
 * press on an edge starts tracking under mouse capture. Each mouse move rewrites the stored docked
 * sizes (m_szHorz or m_szVert) of this bar, its neighbour or the whole row, then asks the dock
 * site to lay out again. Button-up or loss of capture ends the drag, and CalcFixedLayout returns
 * the stored sizes, raised to the minimums, to the layout.
 */
#include "SizingControlBar.h"
#include "DockBar.h"
#include "FrameWnd.h"
#include "ModuleState.h"
#include "MsgMacros.h"
#include "WindowDC.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CSizingControlBar, CControlBar)

BEGIN_MESSAGE_MAP(CSizingControlBar, CControlBar)
    ON_WM_CREATE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CSizingControlBar::CSizingControlBar()
    : m_szHorz(200, 200), m_szVert(200, 200), m_szFloat(200, 200),
      m_szMinHorz(33, 32), m_szMinVert(33, 32), m_szMinFloat(37, 32)
{
    // No base-class borders: the only non-client space is the edges, plus a caption in derived
    // bars.
    SetBorders(0, 0, 0, 0);
}

BOOL CSizingControlBar::Create(const char* title, CWnd* parent, CSize sizeDefault, BOOL, UINT id, DWORD style)
{
    // The horizontal, vertical and floating sizes all start from the one default size.
    m_szHorz = m_szVert = m_szFloat = sizeDefault;
    return Create(title, parent, id, style);
}

BOOL CSizingControlBar::Create(const char* title, CWnd* parent, UINT id, DWORD style)
{
    const char* cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    // The bar-style bits are kept in m_dwStyle and the rest become the window style.
    // WS_CLIPCHILDREN keeps the bar's own painting off a child panel.
    DWORD windowStyle = SplitStyle(style, &m_dwStyle) | WS_CLIPCHILDREN;
    // The bar starts with a zero rectangle; its real position and size come later from the frame's
    // layout through CalcFixedLayout.
    CRect none(0, 0, 0, 0);
    return CWnd::CreateEx(0, cls, title, windowStyle, none, parent, id);
}

int CSizingControlBar::OnCreate(LPCREATESTRUCT cs)
{
    return CControlBar::OnCreate(cs);
}

void CSizingControlBar::SetBarSize(int kind, int cx, int cy)
{
    // Kind 0 also sets the vertical minimum one pixel narrower than the size, so (150, 300) gives
    // the minimum (149, 300). Unknown kinds set the vertical size.
    switch (kind) {
    case 0:
        m_szVert = CSize(cx, cy);
        m_szMinVert = CSize(cx - 1, cy);
        break;
    case 1: m_szHorz = CSize(cx, cy); break;
    case 2: m_szFloat = CSize(cx, cy); break;
    case 10: m_szMinVert = CSize(cx, cy); break;
    case 11: m_szMinHorz = CSize(cx, cy); break;
    case 12: m_szMinFloat = CSize(cx, cy); break;
    default: m_szVert = CSize(cx, cy); break;
    }
}

UINT CSizingControlBar::GetDockBarId() const
{
    // Returns 0 when there is no dock bar, so neither IsHorzDocked nor IsVertDocked holds for an
    // undocked bar.
    return m_pDockBar != nullptr ? (UINT)m_pDockBar->GetDlgCtrlID() : 0;
}

BOOL CSizingControlBar::IsHorzDocked() const
{
    UINT id = GetDockBarId();
    return id == AFX_IDW_DOCKBAR_TOP || id == AFX_IDW_DOCKBAR_BOTTOM;
}

BOOL CSizingControlBar::IsVertDocked() const
{
    UINT id = GetDockBarId();
    return id == AFX_IDW_DOCKBAR_LEFT || id == AFX_IDW_DOCKBAR_RIGHT;
}

CSize CSizingControlBar::CalcFixedLayout(BOOL, BOOL horz)
{
    // The stretch flag is ignored. Each dimension is raised to its minimum, so m_szVert (20, 400)
    // with minimum (33, 32) gives (33, 400).
    CSize size = horz ? m_szHorz : m_szVert;
    CSize minimum = horz ? m_szMinHorz : m_szMinVert;
    return CSize(std::max(size.cx, minimum.cx), std::max(size.cy, minimum.cy));
}

int CSizingControlBar::GetMinLength(BOOL horz) const
{
    // Length runs along the row: the width when docked at top or bottom, the height at left or
    // right. It bounds both this bar and its neighbour during an inner drag.
    return horz ? m_szMinHorz.cx : m_szMinVert.cy;
}

// Stores the size given by a tracking step, so the next CalcFixedLayout returns it.
void CSizingControlBar::OnDockedSize(CSize size, BOOL horz)
{
    (horz ? m_szHorz : m_szVert) = size;
}

void CSizingControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

void CSizingControlBar::NcCalcClient(LPRECT rect, UINT dockBarId)
{
    // The edge towards the view, and the edge towards the next bar of the
    // same column or row.
    m_dwSCBStyle &= ~SCBS_EDGEALL;
    // The edge bits are rebuilt on every call. A bar docked at the left gets a right edge, so
    // dragging that edge widens the column. An undocked bar (id 0) gets no outer edge.
    switch (dockBarId) {
    case AFX_IDW_DOCKBAR_TOP: m_dwSCBStyle |= SCBS_EDGEBOTTOM; break;
    case AFX_IDW_DOCKBAR_BOTTOM: m_dwSCBStyle |= SCBS_EDGETOP; break;
    case AFX_IDW_DOCKBAR_LEFT: m_dwSCBStyle |= SCBS_EDGERIGHT; break;
    case AFX_IDW_DOCKBAR_RIGHT: m_dwSCBStyle |= SCBS_EDGELEFT; break;
    default: break;
    }
    if (m_pDockBar != nullptr) {
        // A second edge, right for a horizontal dock or bottom for a vertical one, is added unless
        // this bar is the last visible bar of its row. The border between two neighbours therefore
        // belongs to the first of them.
        std::vector<CControlBar*> row = m_pDockBar->GetVisibleBars(m_pDockBar->FindBar(this));
        if (!row.empty() && row.back() != this)
            m_dwSCBStyle |= IsVertDocked() ? SCBS_EDGEBOTTOM : SCBS_EDGERIGHT;
    }
    // Each edge takes m_cxEdge (5 by default) off the client area. A left-docked bar 200 by 300
    // with a bar below it keeps a client area of 195 by 295.
    if (m_dwSCBStyle & SCBS_EDGELEFT) rect->left += m_cxEdge;
    if (m_dwSCBStyle & SCBS_EDGERIGHT) rect->right -= m_cxEdge;
    if (m_dwSCBStyle & SCBS_EDGETOP) rect->top += m_cxEdge;
    if (m_dwSCBStyle & SCBS_EDGEBOTTOM) rect->bottom -= m_cxEdge;
}

void CSizingControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    // rgrc[0] comes in as the window rectangle and must leave as the client rectangle.
    RECT& r = params->rgrc[0];
    NcCalcClient(&r, GetDockBarId());
    // The rectangle is clamped so that a bar smaller than its edges and caption gets an empty
    // client area rather than an inverted one.
    r.right = std::max(r.left, r.right);
    r.bottom = std::max(r.top, r.bottom);
}

CRect CSizingControlBar::GetEdgeRect(const CRect& window, DWORD edge) const
{
    // Each edge is an m_cxEdge-wide strip along one side. Only single edge bits match a case, so a
    // combined mask gives an empty rectangle.
    CRect r = window;
    switch (edge) {
    case SCBS_EDGELEFT: r.right = r.left + m_cxEdge; break;
    case SCBS_EDGERIGHT: r.left = r.right - m_cxEdge; break;
    case SCBS_EDGETOP: r.bottom = r.top + m_cxEdge; break;
    case SCBS_EDGEBOTTOM: r.top = r.bottom - m_cxEdge; break;
    default: r.SetRectEmpty(); break;
    }
    return r;
}

void CSizingControlBar::NcPaintGripper(CDC*, const CRect&) {}

void CSizingControlBar::OnNcPaint()
{
    CWindowDC dc(this);
    CRect window, client;
    // The code relies on PaintNcFace to fill in the window and client rectangles used below.
    PaintNcFace(dc, window, client);
    // Without SCBS_SHOWEDGES the edges are not drawn, but they still take space and still hit-test
    // as sizing edges.
    if (m_dwSCBStyle & SCBS_SHOWEDGES) {
        for (DWORD edge : {SCBS_EDGELEFT, SCBS_EDGERIGHT, SCBS_EDGETOP, SCBS_EDGEBOTTOM}) {
            if (m_dwSCBStyle & edge)
                dc.Draw3dRect(GetEdgeRect(window, edge), ::GetSysColor(COLOR_BTNHIGHLIGHT),
                              ::GetSysColor(COLOR_BTNSHADOW));
        }
    }
    // The gripper is drawn last so that a derived caption lies over the face; the base version
    // draws nothing.
    NcPaintGripper(&dc, client);
}

LRESULT CSizingControlBar::OnNcHitTest(CPoint point)
{
    CRect window;
    GetWindowRect(&window);
    // All tests run in window coordinates: the window's top-left becomes (0, 0).
    point.Offset(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);
    static const struct {
        DWORD edge;
        UINT hit;
    } kEdges[] = {{SCBS_EDGELEFT, HTLEFT}, {SCBS_EDGERIGHT, HTRIGHT}, {SCBS_EDGETOP, HTTOP}, {SCBS_EDGEBOTTOM, HTBOTTOM}};
    // The first present edge that contains the point wins, in the order left, right, top, bottom.
    // Where the right and bottom strips overlap, HTRIGHT is returned.
    for (const auto& e : kEdges) {
        if ((m_dwSCBStyle & e.edge) && GetEdgeRect(window, e.edge).PtInRect(point))
            return e.hit;
    }
    // The client rectangle goes from screen to window coordinates. Points in a derived caption
    // strip fall outside it and give HTNOWHERE.
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    CRect frame;
    GetWindowRect(&frame);
    client.OffsetRect(-frame.left, -frame.top);
    return client.PtInRect(point) ? HTCLIENT : HTNOWHERE;
}

BOOL CSizingControlBar::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    // Edge hit codes get the matching double-arrow cursor; all other codes go to the base handler.
    if (hitTest == HTLEFT || hitTest == HTRIGHT) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    if (hitTest == HTTOP || hitTest == HTBOTTOM) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
        return TRUE;
    }
    return CControlBar::OnSetCursor(wnd, hitTest, message);
}

void CSizingControlBar::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    // Only edge hits start a drag; other non-client clicks get default processing.
    if (hitTest == HTLEFT || hitTest == HTRIGHT || hitTest == HTTOP || hitTest == HTBOTTOM)
        StartTracking(hitTest, point);
    else
        Default();
}

void CSizingControlBar::StartTracking(UINT hitTest, CPoint screenPoint)
{
    // A drag needs both the dock bar and the frame, so an undocked bar cannot be resized here.
    if (m_pDockBar == nullptr || m_pDockSite == nullptr)
        return;
    BOOL horz = IsHorzDocked();
    // The edge facing the view is opposite the dock side, as with the right edge of a left-docked
    // bar. Any other id, bottom included, maps to HTTOP.
    UINT towardsView = GetDockBarId() == AFX_IDW_DOCKBAR_LEFT    ? HTRIGHT
                       : GetDockBarId() == AFX_IDW_DOCKBAR_RIGHT ? HTLEFT
                       : GetDockBarId() == AFX_IDW_DOCKBAR_TOP   ? HTBOTTOM : HTTOP;
    m_track = Tracking();
    m_track.hitTest = hitTest;
    m_track.start = screenPoint;
    // Dragging the edge towards the view changes the thickness of the whole row. Any other edge
    // moves the border with the next bar.
    m_track.thickness = hitTest == towardsView;
    CRect window;
    GetWindowRect(&window);
    // Thickness runs across the dock direction: the height at top or bottom, the width at left or
    // right. Length runs along it.
    m_track.startThickness = horz ? window.Height() : window.Width();
    m_track.startLength = horz ? window.Width() : window.Height();
    if (!m_track.thickness) {
        std::vector<CControlBar*> row = m_pDockBar->GetVisibleBars(m_pDockBar->FindBar(this));
        auto it = std::find(row.begin(), row.end(), this);
        // An inner drag needs a visible next bar that is itself a sizing bar. Otherwise tracking
        // does not start and capture is never taken.
        if (it == row.end() || it + 1 == row.end() || !(*(it + 1))->IsKindOf(RUNTIME_CLASS(CSizingControlBar)))
            return;
        // The neighbour's stored size is written directly during the drag, which is why it must be
        // a CSizingControlBar.
        m_track.next = static_cast<CSizingControlBar*>(*(it + 1));
        CRect next;
        m_track.next->GetWindowRect(&next);
        m_track.startNextLength = horz ? next.Width() : next.Height();
        // Every other bar of the row keeps the length it has now.
        for (CControlBar* bar : row) {
            CRect r;
            bar->GetWindowRect(&r);
            bar->OnDockedSize(r.Size(), horz);
        }
    }
    // active is set only after every check passes, so mouse messages are diverted only for a real
    // drag. Capture keeps them coming when the cursor leaves the bar.
    m_track.active = true;
    SetCapture();
}

void CSizingControlBar::OnTrackUpdateSize(CPoint screenPoint)
{
    BOOL horz = IsHorzDocked();
    CSize& size = horz ? m_szHorz : m_szVert;
    const CSize& minimum = horz ? m_szMinHorz : m_szMinVert;
    if (m_track.thickness) {
        // For the thickness edge, movement across the row counts, and the sign flips for left or
        // top edges so that dragging outward grows the bar. Example: a right-docked bar 200 wide,
        // dragged by HTLEFT from x 500 to 470, gives delta 30 and thickness 230.
        int delta = horz ? screenPoint.y - m_track.start.y : screenPoint.x - m_track.start.x;
        if (m_track.hitTest == HTLEFT || m_track.hitTest == HTTOP)
            delta = -delta;
        // Thickness never drops below the minimum, and every visible bar of the row gets it while
        // keeping its current length.
        int thickness = std::max<int>(m_track.startThickness + delta, horz ? minimum.cy : minimum.cx);
        for (CControlBar* bar : m_pDockBar->GetVisibleBars(m_pDockBar->FindBar(this))) {
            CRect r;
            bar->GetWindowRect(&r);
            bar->OnDockedSize(horz ? CSize(r.Width(), thickness) : CSize(thickness, r.Height()), horz);
        }
    } else if (m_track.next != nullptr) {
        // On an inner edge the pair's total length stays fixed and is split between the two bars,
        // each above its minimum. Example: lengths 300 and 200, neighbour minimum 32, move +250
        // give total 500 and length clamped to 468, leaving 32 for the neighbour. The outer max
        // keeps the upper bound no lower than the lower one, as std::clamp requires.
        int delta = horz ? screenPoint.x - m_track.start.x : screenPoint.y - m_track.start.y;
        int total = m_track.startLength + m_track.startNextLength;
        int length = std::clamp(m_track.startLength + delta, GetMinLength(horz),
                                std::max(GetMinLength(horz), total - m_track.next->GetMinLength(horz)));
        (horz ? size.cx : size.cy) = length;
        CSize& nextSize = horz ? m_track.next->m_szHorz : m_track.next->m_szVert;
        (horz ? nextSize.cx : nextSize.cy) = total - length;
    }
    // There is one layout pass per mouse move, and the layout reads back the sizes just stored
    // through CalcFixedLayout.
    m_pDockSite->RecalcLayout();
}

void CSizingControlBar::StopTracking()
{
    // Does nothing when no drag is running.
    if (!m_track.active)
        return;
    m_track.active = false;
    // Capture is released only while this window holds it, so another window's capture is left
    // alone.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CSizingControlBar::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_track.active) {
        CControlBar::OnMouseMove(flags, point);
        return;
    }
    // Mouse points arrive in client coordinates, but tracking compares them with the screen point
    // saved at the start.
    ClientToScreen(&point);
    OnTrackUpdateSize(point);
}

void CSizingControlBar::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_track.active) {
        CControlBar::OnLButtonUp(flags, point);
        return;
    }
    ClientToScreen(&point);
    // The final position is applied before tracking ends.
    OnTrackUpdateSize(point);
    StopTracking();
}

void CSizingControlBar::OnCaptureChanged(CWnd* wnd)
{
    // When another window takes capture, the drag ends at the last applied size without releasing
    // capture again.
    if (m_track.active && wnd != this)
        m_track.active = false;
    CControlBar::OnCaptureChanged(wnd);
}

void CSizingControlBar::OnSize(UINT type, int cx, int cy)
{
    CControlBar::OnSize(type, cx, cy);
    // The first child window fills the whole client area only with SCBS_SIZECHILD.
    if (!(m_dwSCBStyle & SCBS_SIZECHILD))
        return;
    HWND child = ::GetWindow(m_hWnd, GW_CHILD);
    if (child != nullptr)
        ::SetWindowPos(child, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}
