#pragma once
// CCmdUI: the state of one command's user interface (menu item, tool bar
// button, status bar pane) while update handlers run.
#include <windows.h>

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;          // menu item or bar button index
    CMenu* m_pMenu = nullptr;   // the menu being updated, if any (not owned)
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;   // the bar or control being updated, if any (not owned)
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);  // 0 off, 1 on, 2 indeterminate
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(const char* text);
    // Lets the next command target see the update too.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Runs the update handler of `target`; when none decided the enabled
    // state and disableIfNoHandler is set, the item is enabled exactly when
    // a command handler exists. TRUE when an update handler ran.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};

// Only records whether the command is enabled; used before a menu or
// accelerator command runs, so that a disabled command does nothing.
class CTestCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL on = TRUE) override { m_bEnabled = on; m_bEnableChanged = TRUE; }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(const char*) override {}
};
