#pragma once
// CFrameWnd: a top-level frame with a menu, accelerators, control bars
// (tool bars, status bar, docking bars on its sides) and one view in the
// pane AFX_IDW_PANE_FIRST. Commands go to the active view first, then to the
// frame, then to the application. Menu items without a handler are shown
// disabled. The frame deletes itself after its window is gone.
#include <vector>
#include "CreateContext.h"
#include "Wnd.h"

class CView;
class CControlBar;
class CDockBar;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    static const CRect rectDefault;

    // Creates the frame with menu, accelerator table, icon and title (the
    // first line of string `resourceId`) of that id from the resource
    // module. The context's view class, if any, becomes the view.
    virtual BOOL LoadFrame(UINT resourceId, DWORD defaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    virtual BOOL Create(const char* className, const char* windowName,
                        DWORD style = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CWnd* parent = nullptr, const char* menuName = nullptr, DWORD exStyle = 0,
                        CCreateContext* context = nullptr);
    // The view of the context's class in pane `id`; null when it could not
    // be created (the view object is gone then).
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual void ActivateFrame(int cmdShow = -1);

    // Lays out the control bars and gives the rest to the view.
    virtual void RecalcLayout(BOOL notify = TRUE);
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);

    // ---- control bars ----
    // Makes the sides in dockStyle (CBRS_ALIGN_xxx) accept docked bars.
    void EnableDocking(DWORD dockStyle);
    // Docks `bar` at dock bar `dockBarId` (AFX_IDW_DOCKBAR_xxx; 0: the first
    // side that both allow). With `rect` (screen coordinates) the bar joins
    // the row or column that holds the rectangle's top-left corner, at that
    // place; without, it starts a new row or column after the others.
    void DockControlBar(CControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    CControlBar* GetControlBar(UINT id) const;
    CDockBar* GetDockBar(UINT dockBarId) const;
    void AddControlBar(CControlBar* bar);
    void RemoveControlBar(CControlBar* bar);
    // Status bar pane 0 text (the message bar).
    void SetMessageText(const char* text);
    void SetMessageText(UINT id);
    CWnd* GetMessageBar();

    HACCEL m_hAccelTable = nullptr;
    BOOL m_bAutoMenuEnable = TRUE;
    CString m_strTitle;
    UINT m_nIDHelp = 0;

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PostNcDestroy() override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
    afx_msg void OnMenuSelect(UINT itemId, UINT flags, HMENU menu);
    afx_msg LRESULT OnSetMessageString(WPARAM id, LPARAM text);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    afx_msg BOOL OnBarCheck(UINT id);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* cmdUI);
    afx_msg void OnUpdateKeyIndicator(CCmdUI* cmdUI);

    CView* m_pViewActive = nullptr;          // not owned
    std::vector<CControlBar*> m_listControlBars;  // not owned
    bool m_bInRecalcLayout = false;
    bool m_bCreated = false;                 // WM_CREATE succeeded
    bool m_bMessageSaved = false;            // pane 0 text kept while a menu is open
    CString m_strSavedMessage;

    DECLARE_MESSAGE_MAP()
};
