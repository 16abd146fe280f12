#pragma once
// CView: the frame's view. WM_PAINT draws through OnDraw; the frame sends
// it its first update (OnInitialUpdate) and tells it when it becomes the
// active view. A view deletes itself after its window is gone.
#include "Wnd.h"

class CFrameWnd;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override;

    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id, CCreateContext* context = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PostNcDestroy() override;

    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnInitialUpdate();
    virtual void OnActivateView(BOOL activate, CView* activeView, CView* deactiveView);
    CFrameWnd* GetParentFrame() const { return CWnd::GetParentFrame(); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    CFrameWnd* m_pFrame = nullptr;  // the frame it was created in (not owned)
    HWND m_hFrame = nullptr;
};
