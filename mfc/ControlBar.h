#pragma once
// CControlBar: a bar along a side of a frame (tool bar, status bar, docking
// bar) or of a dialog. Control bars take their place in RepositionBars
// (WM_SIZEPARENT), get command-UI updates at idle time, and pass the
// commands and notifications of their children on to their owner (the
// window that created them). Bars that are docked live in a CDockBar.
#include "Wnd.h"

class CDC;
class CFrameWnd;
class CDockBar;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar() = default;
    ~CControlBar() override;

    DWORD m_dwStyle = 0;             // CBRS_xxx
    DWORD m_dwDockStyle = 0;         // sides it may dock at (CBRS_ALIGN_xxx)
    CFrameWnd* m_pDockSite = nullptr;  // the frame it belongs to (not owned)
    CDockBar* m_pDockBar = nullptr;    // where it is docked (not owned)
    BOOL m_bAutoDelete = FALSE;        // delete the object with its window
    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 2;
    int m_cyBottomBorder = 2;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style);
    void EnableDocking(DWORD dockStyle) { m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY; }
    BOOL IsVisible() const { return m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0; }
    BOOL IsFloating() const { return FALSE; }
    BOOL IsHorz() const;
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
    void SetBorders(int left = 0, int top = 0, int right = 0, int bottom = 0);

    // The size the bar wants: along a horizontal or vertical side. With
    // `stretch` the bar fills the side's length.
    virtual CSize CalcFixedLayout(BOOL stretch, BOOL horz);
    virtual CSize CalcDynamicLayout(int length, DWORD mode);
    // The client rectangle less the bar's borders.
    virtual void CalcInsideRect(CRect& rect, BOOL horz) const;
    // Updates the bar's items through `target`'s update handlers.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler);
    // Docking bars share a row's length with the other such bars; the dock
    // bar tells them the size they got.
    virtual BOOL IsStretchedInRow() const { return FALSE; }
    virtual int GetMinLength(BOOL horz) const;
    virtual void OnDockedSize(CSize size, BOOL horz);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

protected:
    // Window style for CreateWindow: the CBRS bits are the layer's.
    static DWORD SplitStyle(DWORD style, DWORD* barStyleOut);
    // Called when RepositionBars gave the bar its rectangle (parent coordinates).
    virtual void OnBarPlaced(const CRect& rect);
    // For WM_NCPAINT: fills the bar's non-client frame with the button face
    // colour on `dc` (a window DC of the bar), whose clip region then leaves
    // out the client area. The window and client rectangles come back in
    // window coordinates, for the edges or gripper the bar draws on the same dc.
    void PaintNcFace(CDC& dc, CRect& windowOut, CRect& clientOut);

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg LRESULT OnSizeParent(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM);

    DECLARE_MESSAGE_MAP()
};
