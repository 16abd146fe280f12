#pragma once
// CSizingControlBar: a resizable docking bar. Docked at a side of the frame
// it shares its column (left and right sides) or row (top and bottom) with
// other sizing bars. Its edges are splitters: the edge towards the view
// changes the column's width, the edge between two bars of a column moves
// the border between them. With SCBS_SIZECHILD its first child window (a
// panel) is stretched over its client area. Floating is not supported.
#include "ControlBar.h"

// Kit styles (GetSCBStyle / SetSCBStyle). The edge bits are worked out by
// the bar from where it is docked.
#define SCBS_EDGELEFT    0x00000001
#define SCBS_EDGERIGHT   0x00000002
#define SCBS_EDGETOP     0x00000004
#define SCBS_EDGEBOTTOM  0x00000008
#define SCBS_EDGEALL     0x0000000F
#define SCBS_SHOWEDGES   0x00000010
#define SCBS_SIZECHILD   0x00000020

class CSizingControlBar : public CControlBar {
    DECLARE_DYNAMIC(CSizingControlBar)
public:
    CSizingControlBar();

    virtual BOOL Create(const char* title, CWnd* parent, UINT id,
                        DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP);
    virtual BOOL Create(const char* title, CWnd* parent, CSize sizeDefault, BOOL hasGripper, UINT id,
                        DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP);

    DWORD GetSCBStyle() const { return m_dwSCBStyle; }
    void SetSCBStyle(DWORD style) { m_dwSCBStyle = style & ~SCBS_EDGEALL; }
    BOOL IsHorzDocked() const;
    BOOL IsVertDocked() const;
    // Size fields by kind: 0 vertical-dock size (and vertical minimum
    // (cx - 1, cy)), 1 horizontal-dock size, 2 floating size, 10 vertical
    // minimum, 11 horizontal minimum, 12 floating minimum, other: vertical size.
    void SetBarSize(int kind, int cx, int cy);

    // While non-zero the caption's close button leaves the bar shown.
    int m_bNoClose = 0;

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    BOOL IsStretchedInRow() const override { return TRUE; }
    int GetMinLength(BOOL horz) const override;
    void OnDockedSize(CSize size, BOOL horz) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
    // The client rectangle inside the edges (and, in derived bars, the caption).
    virtual void NcCalcClient(LPRECT rect, UINT dockBarId);
    virtual void NcPaintGripper(CDC* dc, const CRect& client);
    UINT GetDockBarId() const;
    // The edge rectangle (window coordinates) of one SCBS_EDGExxx bit.
    CRect GetEdgeRect(const CRect& window, DWORD edge) const;
    void StartTracking(UINT hitTest, CPoint screenPoint);
    void StopTracking();
    void OnTrackUpdateSize(CPoint screenPoint);

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* wnd);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);

    DECLARE_MESSAGE_MAP()

    CSize m_szHorz, m_szVert, m_szFloat;
    CSize m_szMinHorz, m_szMinVert, m_szMinFloat;
    int m_cxEdge = 5;
    DWORD m_dwSCBStyle = 0;

private:
    struct Tracking {
        bool active = false;
        UINT hitTest = 0;
        CPoint start;
        bool thickness = false;         // the edge towards the view
        int startThickness = 0;
        int startLength = 0;
        CSizingControlBar* next = nullptr;  // the neighbour sharing the edge
        int startNextLength = 0;
    } m_track;
};
