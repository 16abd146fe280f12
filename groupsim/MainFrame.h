#pragma once
// CMainFrame of the robot-group shell: the shell's docking bars around an
// empty view, with a status bar, one tool bar and the resource menu 128.
// Its purpose is the Robot Group bar (CellRoster), docked on the left; the
// other bars exist but stay hidden, and the Action Panel bar is never
// created. It handles none of the panels' reports: program lines, run and
// connection states sent here go to the default window procedure.
#include "CoreView.h"
#include "ShellFrame.h"
#include "StatusBar.h"
#include "ToolBar.h"

class CMainFrame : public CShellFrame {
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame() = default;
    ~CMainFrame() override = default;

    BOOL LoadFrame(UINT resourceId, DWORD defaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    void RecalcLayout(BOOL notify = TRUE) override;
    void PostNcDestroy() override;
    // No help file: nothing is shown.
    void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT) override;

    void SetStatusText(int pane, const char* text) override;
    CCoreView* GetMainView() const { return m_pView; }
    CStatusBar& StatusBar() { return m_wndStatusBar; }
    CToolBar& ToolBar() { return m_wndToolBar; }


protected:
    // Robot Group and Code Editor left, RT Message and Connect Tool right,
    // the Status Panel created but not docked; only Robot Group shown.
    int CreateDockingBars() override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);       // WM_CREATE
    afx_msg void OnClose();                        // WM_CLOSE
    afx_msg void OnDestroy();                      // WM_DESTROY
    afx_msg void OnSetFocus(CWnd* oldWnd);         // WM_SETFOCUS
    afx_msg BOOL OnHelpInfo(HELPINFO* info);       // WM_HELP
    afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
    afx_msg void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT measure);
    afx_msg void OnDrawItem(int idCtl, LPDRAWITEMSTRUCT draw);
    afx_msg LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu);
    DECLARE_MESSAGE_MAP()

private:
    int CreateStatusBar();
    int CreateToolBar();
    int CreateMainView();

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
    CCoreView* m_pView = nullptr;  // not owned: the view deletes itself
};
