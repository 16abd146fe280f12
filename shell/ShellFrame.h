#pragma once
// CShellFrame: the main frame both simulator shells build on. It owns the
// six docking bars (Code Editor, Status Panel, Action Panel, RT Message,
// Connect Tool, Robot Group), creates and docks them, and keeps the title.
// The arm simulator's frame adds its view, menus and notifications; the
// robot-group shell docks its bars its own way (CreateDockingBars).
#include <string>

#include "AppMessages.h"
#include "DockingBars.h"
#include "FrameWnd.h"

class CControlBar;

class CShellFrame : public CFrameWnd {
    DECLARE_DYNAMIC(CShellFrame)
public:
    CShellFrame() = default;
    ~CShellFrame() override = default;

    // "Quorix Workcell", or "Quorix Workcell - <text>" (cut to fit 1024 bytes).
    void SetTitleText(const char* text);
    static const char* BaseTitle() { return "Quorix Workcell"; }
    // Status bar pane text; a frame without a status bar shows nothing.
    virtual void SetStatusText(int pane, const char* text);
    // The docking bar of a bar index, null when it was not created.
    virtual CControlBar* DockingBar(int index) const;

protected:
    // What both shells' window procedures drop before any handling: Esc and
    // Space as characters, every activation, and the system's screen saver
    // and monitor power-off.
    static bool IsDroppedFrameMessage(UINT message, WPARAM wParam);
    // The arm simulator's bars: Code Editor left; Status Panel, Action Panel
    // (in the Status Panel's column when [sys] casamecolumn is 1), RT
    // Message and Connect Tool right; each shown by its BarState flag. 0, or
    // -1 when a bar could not be created (the others are still made).
    virtual int CreateDockingBars();
    // Creates one bar; false leaves its slot empty.
    bool CreatePanelBar(CPanelBar& bar);
    void ShowDockingBar(CControlBar* bar, int show);

    CCodeBar m_codeBar;
    CSidePanel m_sidePanel;
    CTaskStrip m_taskStrip;
    CMsgBar m_msgBar;
    CLinkStrip m_linkStrip;
    CGroupBar m_groupBar;
    CControlBar* m_bars[BAR_COUNT] = {};  // the created bars among the members above
};
