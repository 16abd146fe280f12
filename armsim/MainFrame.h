#pragma once
// CMainFrame: the simulator's single top-level window. It builds its menu
// bar at run time from the command tables, owns one tool bar, the status
// bar with the key indicators and the 3D view COGLSView, switches a
// full-screen mode for the view and asks before the application ends.
//
// Seams for the docking bars (Code Editor, Status Panel, Action Panel,
// RT Message, Connect Tool, Robot Group): CreateDockingBars() creates them
// after the tool bar and before the view, and DockingBar(index) hands them
// to the toggles, the full-screen mode and the View/Window menus. In this
// library it creates none: the panel libraries the bars host are linked at
// load time and are not part of it yet.
#include "CommandTables.h"
#include "FrameWnd.h"
#include "AppMessages.h"
#include "Menu.h"
#include "StatusBarXP.h"
#include "ToolBarXP.h"

class COGLSView;
class CControlBar;

// The toggles' "which" is a BarIndex (AppMessages.h) or this: the status bar.
constexpr int BAR_STATUSBAR = 32;

class CMainFrame : public CFrameWnd {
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

    // "Quorix Workcell", or "Quorix Workcell - <text>" (cut to fit 1024 bytes).
    void SetTitleText(const char* text);
    void SetStatusText(int pane, const char* text);
    // 1 when in full screen (also when already), 0 without an active view.
    int EnterFullScreen();
    void LeaveFullScreen();
    void ShowBar(CControlBar* bar, int show);
    // which: 0 Code Editor, 1 Status Panel, 2 Action Panel, 3 RT Message,
    // 4 Connect Tool, 32 status bar. Flips the visibility and writes it to
    // the flag and to [sys] of the settings file.
    void ToggleBar(int which);
    CString LoadResString(UINT id) const;
    HWND GetMainViewWnd() const;
    COGLSView* GetMainView() const { return m_pView; }
    // The docking bar of a bar index, null when it was not created.
    virtual CControlBar* DockingBar(int index) const;
    const CCommandTables& Tables() const { return m_tables; }

    // The frame's title for an empty text.
    static const char* BaseTitle() { return "Quorix Workcell"; }

protected:
    // Creates the docking bars and their panels: 0, or -1 when a bar could
    // not be created (the frame still opens).
    virtual int CreateDockingBars();
    // 0 when the view exists; otherwise the frame is not created.
    virtual int CreateMainView();

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    afx_msg void OnMenuCommand(UINT id);
    afx_msg void OnUpdateMenuCommand(CCmdUI* cmdUI);
    afx_msg void OnToolCommand(UINT id);
    afx_msg void OnUpdateToolCommand(CCmdUI* cmdUI);
    afx_msg LRESULT OnFrameNotify(WPARAM code, LPARAM value);
    afx_msg LRESULT OnGLToolbarClick(WPARAM code, LPARAM item);
    afx_msg LRESULT OnTaskNotify(WPARAM code, LPARAM step);
    afx_msg BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);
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
    void DispatchMenuCommand(UINT id);
    void OnMenuGroupCommand(int group, UINT id);
    void OnViewCommand(UINT id);
    void OnScriptCommand(UINT id);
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
    CControlBar* m_bars[BAR_COUNT] = {};  // not owned: the bars' own members
    CCommandTables m_tables;

    // Full-screen memory: 1 for each bar hidden on entering.
    int m_hiddenBars[BAR_COUNT] = {};
    int m_hiddenStatusBar = 0;
    RECT m_rectBeforeFullScreen = {};
    WINDOWPLACEMENT m_placement = {};
    bool m_xpMenus = false;
};
