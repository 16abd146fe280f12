/*
 * Builds the shell frame's title and docking bars and filters its incoming messages.
 * CreateDockingBars makes each bar through CreatePanelBar, which records it in m_bars under the
 * bar's own index. Docking, column placement and showing then read only m_bars, so a bar that
 * failed to create is skipped at every later step.
 */
#include "ShellFrame.h"
#include "SettingsRecords.h"

#include <cstdio>


namespace {
const int kTitleBytes = 1024;
}

IMPLEMENT_DYNAMIC(CShellFrame, CFrameWnd)

void CShellFrame::SetTitleText(const char* text)
{
    // A null or empty text gives the bare base title, with no trailing " - ".
    if (!text || !*text) {
        SetWindowText(BaseTitle());
        return;
    }
    // The text comes from outside (a model name, a program path): bounded.
    char title[kTitleBytes];
    // snprintf truncates, so a long text is cut and the title holds at most 1023 characters plus
    // its NUL.
    std::snprintf(title, sizeof title, "%s - %s", BaseTitle(), text);
    SetWindowText(title);
}

bool CShellFrame::IsDroppedFrameMessage(UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_CHAR:
        return wParam == 27 || wParam == 32;
    case WM_ACTIVATE:
        return true;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of a WM_SYSCOMMAND wParam, so they are masked off:
        // SC_MONITORPOWER | 2 still matches.
        return (wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER;
    default:
        return false;
    }
}

void CShellFrame::SetStatusText(int, const char*)
{
}

CControlBar* CShellFrame::DockingBar(int index) const
{
    // An index out of range, such as -1 or BAR_COUNT, gives null instead of reading past the
    // array.
    return index >= 0 && index < BAR_COUNT ? m_bars[index] : nullptr;
}

bool CShellFrame::CreatePanelBar(CPanelBar& bar)
{
    if (!bar.CreateBar(this))
        return false;
    // The slot is written only after CreateBar succeeds, so a failed bar leaves its slot null.
    m_bars[bar.BarIndex()] = &bar;
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    return true;
}

// A bar that cannot be created leaves only its own place empty: the bars
// after it are still created, docked and shown.
int CShellFrame::CreateDockingBars()
{
    // A failure only changes result from 0 to -1; it never stops the loop.
    int result = 0;
    CPanelBar* order[] = {&m_codeBar, &m_sidePanel, &m_taskStrip, &m_msgBar, &m_linkStrip};
    for (CPanelBar* bar : order)
        if (!CreatePanelBar(*bar))
            result = -1;
    EnableDocking(CBRS_ALIGN_ANY);
    if (m_bars[BAR_CODE])
        DockControlBar(m_bars[BAR_CODE], AFX_IDW_DOCKBAR_LEFT);
    if (m_bars[BAR_PANEL])
        DockControlBar(m_bars[BAR_PANEL], AFX_IDW_DOCKBAR_RIGHT);
    if (m_bars[BAR_TASK]) {
        if (g_appSettings.casamecolumn == 1 && m_bars[BAR_PANEL]) {
            // Docked at a rectangle just under the Status Panel's top, the
            // Action Panel joins its column.
            RecalcLayout();
            CRect rect;
            // The RecalcLayout above runs first, so this rectangle reflects where the Status Panel
            // was just docked.
            m_bars[BAR_PANEL]->GetWindowRect(&rect);
            rect.OffsetRect(0, 1);
            DockControlBar(m_bars[BAR_TASK], AFX_IDW_DOCKBAR_RIGHT, &rect);
        } else {
            DockControlBar(m_bars[BAR_TASK], AFX_IDW_DOCKBAR_RIGHT);
        }
    }
    // These two are docked right after the Action Panel's own docking, in this order.
    for (int index : {BAR_FEED, BAR_LINK})
        if (m_bars[index])
            DockControlBar(m_bars[index], AFX_IDW_DOCKBAR_RIGHT);
    const struct {
        int index;
        int flag;
    } shown[] = {{BAR_LINK, g_barState.linkstrip}, {BAR_PANEL, g_barState.sidepanel}, {BAR_CODE, g_barState.codebar},
                 {BAR_FEED, g_barState.msgbar},    {BAR_TASK, g_barState.taskstrip}};
    // Only a flag of exactly 1 shows a bar, and any other value, such as 7, hides it. Null slots
    // are passed on and skipped in ShowDockingBar.
    for (const auto& s : shown)
        ShowDockingBar(m_bars[s.index], s.flag == 1 ? 1 : 0);
    return result;
}

void CShellFrame::ShowDockingBar(CControlBar* bar, int show)
{
    // A bar that is null or has no window is ignored. The FALSE delay applies the change at once.
    if (bar && bar->GetSafeHwnd())
        ShowControlBar(bar, show == 1, FALSE);
}
