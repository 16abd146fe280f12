#pragma once
// CMainFrame: the simulator's single top-level window. It builds its menu
// bar at run time from the command tables, owns one tool bar, the status
// bar with the key indicators and the 3D view COGLSView, switches a
// full-screen mode for the view and asks before the application ends.
//
// The docking bars, their panels and what the panels and the view report
// are the shell's (CPanelHostFrame, shell/); this class adds the
// view, the robot, the menus and the full-screen mode.
#include "CommandTables.h"
#include "AppMessages.h"
#include "Menu.h"
#include "PanelHostFrame.h"
#include "StatusBarXP.h"
#include "ToolBarXP.h"

class COGLSView;
class CControlBar;

// The toggles' "which" is a BarIndex (AppMessages.h) or this: the status bar.
constexpr int BAR_STATUSBAR = 32;

class CMainFrame : public CPanelHostFrame {
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL LoadFrame(UINT resourceId, DWORD defaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    // In full screen the view keeps the whole screen after each layout.
    void RecalcLayout(BOOL notify = TRUE) override;

    void SetStatusText(int pane, const char* text) override;
    // 1 when in full screen (also when already), 0 without an active view.
    int EnterFullScreen() override;
    void LeaveFullScreen() override;
    void ShowBar(CControlBar* bar, int show);
    // which: 0 Code Editor, 1 Status Panel, 2 Action Panel, 3 RT Message,
    // 4 Connect Tool, 32 status bar. Flips the visibility and writes it to
    // the flag and to [sys] of the settings file.
    void ToggleBar(int which);
    CString LoadResString(UINT id) const;
    HWND GetMainViewWnd() const;
    COGLSView* GetMainView() const { return m_pView; }
    const CCommandTables& Tables() const { return m_tables; }

protected:
    // The Action Panel's jogs go to the view, which checks the limits.
    void JogJoint(int code, float value) override;
    int& SyncRA() override;
    // 0 when the view exists; otherwise the frame is not created.
    virtual int CreateMainView();

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    afx_msg void OnUpdateMenuCommand(CCmdUI* cmdUI);
    afx_msg void OnToolCommand(UINT id);
    afx_msg void OnUpdateToolCommand(CCmdUI* cmdUI);
    afx_msg LRESULT OnGLToolbarClick(WPARAM code, LPARAM item);
    // Menu commands (MainFrameMenus.cpp), one message-map entry each.
    afx_msg void OnSystemExit();
    afx_msg void OnWindowToggle(UINT id);
    afx_msg void OnRobotLoad();
    afx_msg void OnRobotUnload();
    afx_msg void OnScriptCommand(UINT id);
    afx_msg void OnOptionCommand(UINT id);
    afx_msg void OnViewCommand(UINT id);
    afx_msg void OnHelpFile();
    afx_msg void OnHelpDriver();
    afx_msg void OnHelpAbout();
    afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
    afx_msg void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT measure);
    afx_msg void OnDrawItem(int idCtl, LPDRAWITEMSTRUCT draw);
    afx_msg LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu);

    DECLARE_MESSAGE_MAP()

private:
    // Menus (MainFrameMenus.cpp).
    void BuildMenuBar();
    void BuildMenuGroup(int commandBase, int count, int stringBase);
    void BuildWindowMenu();
    void BuildViewMenu();
    void AppendViewSubMenu(CMenu& viewMenu, int toolGroup, int firstItem, int count, int separatorAfter);
    int CreateStatusBar();
    void SizeStatusPanes();
    int CreateToolBars();
    int CreateToolBarFromTable(CToolBarXP& bar, int toolGroup);
    void UpdateKeyIndicator(UINT virtualKey);

    // Full screen (MainFrameFullScreen.cpp).
    void HideBarsForFullScreen();
    void PlaceViewOnScreen();
    void RestoreBarsAfterFullScreen();
    void ResetViewOrFullScreen(int fullScreen);

    void LoadRobotModel();
    void UnloadRobotModel(int kind);
    void ShowOpenGLInfo();
    void OpenHelpFile();
    int* BarFlag(int index) const;

    CMenu m_menuBar;              // also holds the menu while in full screen
    CStatusBarXP m_wndStatusBar;
    CToolBarXP m_wndToolBar[7];   // only the third is created
    COGLSView* m_pView = nullptr; // not owned: the view deletes itself
    CCommandTables m_tables;

    // Full-screen memory: 1 for each bar hidden on entering.
    int m_hiddenBars[BAR_COUNT] = {};
    int m_hiddenStatusBar = 0;
    RECT m_rectBeforeFullScreen = {};
    WINDOWPLACEMENT m_placement = {};
    bool m_xpMenus = false;
};
