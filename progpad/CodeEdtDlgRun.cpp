// The program run: every line of the editor in turn, 200 ms apart,
// selected and (when not empty) sent to the host; pause, breakpoints,
// stop and the run-state reports. With "Sync RA" ticked the run stops
// before a piece of a line that the load split.
#include <cmath>

#include "AppMessageBox.h"
#include "AppMessages.h"
#include "BoxQuote.h"
#include "CodeEdtDlg.h"
#include "CopyData.h"
#include "Delay.h"
#include "PadState.h"
#include "ProgramPadIds.h"

namespace {

constexpr int kPollDelays = 3;  // a polling wait sleeps DelayTimes(3): four 2 ms delays

LARGE_INTEGER Now()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

double MsSince(const LARGE_INTEGER& from)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(Now().QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

}  // namespace

void CCodeEdtDlg::OnRun()
{
    if (!BeginBusy())
        return;
    StartRun();
    EndBusy();  // may delete this object: nothing after it
}

void CCodeEdtDlg::OnStop()
{
    StopRun(0);
}

void CCodeEdtDlg::OnPause()
{
    TogglePause();
}

void CCodeEdtDlg::OnStopRunning() {}

void CCodeEdtDlg::OnSyncRa()
{
    if (g_runFlags.active == 1) {
        m_syncRa.SetCheck(g_runFlags.syncRa ? BST_CHECKED : BST_UNCHECKED);  // undo the click
        return;
    }
    g_runFlags.syncRa = m_syncRa.GetCheck() == BST_CHECKED ? 1 : 0;
    NotifyHost(CODE_SYNC_RA, g_runFlags.syncRa);
}

void CCodeEdtDlg::StartRun()
{
    if (g_runFlags.active == 1) {
        if (g_runFlags.breakWait == 1) {
            NotifyHost(CODE_RUN_STATE, RUN_CONTINUED);
            g_runFlags.breakWait = 0;
        }
        return;
    }
    m_toolBar.SendMessage(TB_ENABLEBUTTON, ID_CODE_SYNC_RA, FALSE);
    m_editor.RefuseEdits([this] { ReportEditRefused(); });
    // Active before the reports go out: a host that cannot take the run's
    // lines (Sync RA ticked while no controller is connected) answers
    // RUN_BEGIN with Stop, and the run ends before its first line.
    g_runFlags.active = 1;
    m_lineHeld = false;
    NotifyHost(CODE_RUN_STATE, RUN_BEGIN);
    if (RunGoesOn())
        NotifyHost(CODE_RUN_STATE, RUN_STARTED);
    if (RunGoesOn())
        RunProgram();
    // Closed during the run: the window is gone and nothing of it is
    // touched again (the close already cleared the flags).
    if (WindowGone())
        return;
    if (g_runFlags.active == 1)
        StopRun(CDelay::QuitRequested() ? 0 : 1);
    m_toolBar.SendMessage(TB_ENABLEBUTTON, ID_CODE_SYNC_RA, TRUE);
    m_editor.RefuseEdits(nullptr);
    ReportRunHalt();
}

// The run reads each line from the editor as it comes to it: a line typed
// above the next one sent a line twice, one deleted above skipped one while
// the run reported finished. While a run is active (paused or at a
// breakpoint too) the editor refuses edits, and this box says why. Shown
// while the run waits, it holds the run until answered (its modal loop
// runs above the run's wait); the interval after the last line counts on
// under it, so the next line goes once it is answered and no earlier than
// its interval, and the lines after it 200 ms apart.
void CCodeEdtDlg::ReportEditRefused()
{
    AppMessageBox(m_hWnd, PadText(IDS_EDIT_DURING_RUN), PadText(IDS_MENU_TITLE), MB_OK | MB_ICONWARNING);
}

void CCodeEdtDlg::StopRun(int finished)
{
    if (g_runFlags.active != 1)
        return;
    g_runFlags.active = 0;
    g_runFlags.breakWait = 0;
    g_runFlags.ackWait = 0;
    g_runFlags.paused = 0;
    NotifyHost(CODE_RUN_STATE, finished == 0 ? RUN_STOPPED : RUN_FINISHED);
}

void CCodeEdtDlg::TogglePause()
{
    if (g_runFlags.paused == 1) {
        g_runFlags.paused = 0;
        NotifyHost(CODE_RUN_STATE, RUN_RESUMED);
    } else if (g_runFlags.active == 1) {
        g_runFlags.paused = 1;
        m_lineHeld = true;
        NotifyHost(CODE_RUN_STATE, RUN_PAUSED);
    }
}

// After every wait: the panel still has its window, the run was not
// stopped, and the application is not quitting.
bool CCodeEdtDlg::RunGoesOn() const
{
    return !WindowGone() && !g_runFlags.Stopped() && !CDelay::QuitRequested();
}

// Polls while `flag` is 1; false when the run must end.
bool CCodeEdtDlg::WaitWhile(const int& flag)
{
    CDelay delay;
    while (flag == 1) {
        delay.DelayTimes(kPollDelays);
        if (!RunGoesOn())
            return false;
    }
    return true;
}

// Waits until kLineIntervalMs have passed since `from`, or a pause holds
// the line, dispatching messages. Unlike CDelay::Delay, pending paint and
// selection messages do not end the wait early: it waits again for the
// time that is left.
bool CCodeEdtDlg::PaceLine(const LARGE_INTEGER& from)
{
    CDelay delay;
    for (;;) {
        double left = kLineIntervalMs - MsSince(from);
        if (left <= 0 || m_lineHeld)
            return true;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, (DWORD)std::ceil(left), QS_ALLINPUT);
        delay.Delay(0);  // one pass over the waiting messages, WM_QUIT kept for the main loop
        if (!RunGoesOn())
            return false;
    }
}

// Waits until line `line` may go out: its interval since *paceFrom over
// and its breakpoint continued. A pause that comes at any moment before the
// line goes out holds it, at its breakpoint too, and so does a pause whose
// resume came in the same pass over the messages: after the resume the
// line waits its interval again, and its breakpoint is not reported a
// second time. (A pause that came while the run waited out the interval
// let the line out at the interval's end, the panel reporting paused.)
// False when the run must end.
bool CCodeEdtDlg::HoldLine(int line, LARGE_INTEGER* paceFrom)
{
    bool breakpoint = m_editor.Margin().IsBreakpoint(line);
    for (;;) {
        if (m_lineHeld) {
            m_lineHeld = false;
            if (!WaitWhile(g_runFlags.paused))
                return false;
            *paceFrom = Now();
        }
        if (!PaceLine(*paceFrom))
            return false;
        if (m_lineHeld)
            continue;
        if (breakpoint) {
            breakpoint = false;
            NotifyHost(CODE_RUN_STATE, RUN_AT_BREAKPOINT);
            g_runFlags.breakWait = 1;
        }
        if (!WaitWhile(g_runFlags.breakWait))
            return false;
        if (!m_lineHeld)
            return true;
    }
}

void CCodeEdtDlg::RunProgram()
{
    char buffer[kLineBufferBytes];
    int firstVisible = m_editor.GetFirstVisibleLine();
    if (firstVisible > 0)
        m_editor.LineScroll(-firstVisible);
    const int count = m_editor.GetLineCount();  // lines added during the run are not run
    LARGE_INTEGER paceFrom = Now();
    for (int i = 0; i < count; ++i) {
        if (!RunGoesOn() || !HoldLine(i, &paceFrom))
            return;
        if (StopsBeforeAlteredLine(i))
            return;
        RunLine(i, buffer, &paceFrom);
        if (WindowGone())
            return;  // the host closed the panel while it took the line
        if (g_runFlags.syncWait == 1 && !WaitWhile(g_runFlags.ackWait))
            return;
    }
}

// Sends line `line` when it is not empty and selects it. The next line's
// interval counts from *sentAt, the moment of the send.
void CCodeEdtDlg::RunLine(int line, char* buffer, LARGE_INTEGER* sentAt)
{
    int start = m_editor.LineIndex(line);
    int length = 0;
    if (start >= 0) {
        length = m_editor.LineLength(start);
        if (length > kLineBufferBytes - 1)
            length = kLineBufferBytes - 1;
        if (length >= 1) {
            int copied = m_editor.GetLine(line, buffer, length);
            length = copied < 0 ? 0 : (copied > length ? length : copied);
        }
    } else {
        start = m_editor.GetWindowTextLength();
    }
    buffer[length] = '\0';
    int next = m_editor.LineIndex(line + 1);
    int end = next >= 0 ? next : start + length;
    // The line goes out first, then it is selected: selecting scrolls the
    // edit, which took 10 to 50 ms under Wine once the run had moved past
    // the first screen, and came on top of the interval when it went first.
    *sentAt = Now();
    if (length > 0) {
        SendProgramText(PROGRAM_TEXT_LINE, length, buffer);
        // A host that stopped the run while it took the line keeps it stopped.
        if (g_runFlags.active == 1)
            g_runFlags.ackWait = 1;
    }
    if (WindowGone())
        return;  // the host closed the panel while it took the line
    m_editor.SetFocus();
    m_editor.SetSel(start, end);
}

// With "Sync RA" ticked each line goes to the robot controller as a
// command, and a line that would not reach it as the user sees it is not
// one. A piece of a line that the load split: the first piece of
// "G1 X1.0 Y2.0" cut after "X1" moves to X1, the next one is a command of
// its own. A line holding characters the ANSI code page lacks: it would
// go out with what the editor shows in their place ("G00 (O)" for the
// file's "G00 (Ω)"). A line longer than a text record holds (typed or
// pasted: the load splits long lines) would go out cut after 1023
// characters. The run stops before such a line as it stops for a lost
// link: the editor shows the line, the run state goes to stopped, and a
// box names the line once the run has returned (a box's own message loop
// inside the run would let the run's waits go on under it). Unsynced runs
// walk them as before: nothing reaches a controller.
bool CCodeEdtDlg::StopsBeforeAlteredLine(int line)
{
    if (g_runFlags.syncRa != 1)
        return false;
    const int start = m_editor.LineIndex(line);
    if (start < 0)
        return false;
    UINT reason = 0;
    if (m_editor.LineLength(start) > kLineBufferBytes - 1) {
        reason = IDS_RUN_LONG_LINE;
    } else if (!m_alteredLines.Empty() && m_editor.LineLength(start) > 0) {
        CheckPieces(line);
        if (m_alteredLines.IsPiece(line))
            reason = IDS_RUN_SPLIT_LINE;
        else if (m_alteredLines.HasReplaced(line))
            reason = IDS_RUN_REPLACED;
    }
    if (reason == 0)
        return false;
    const int next = m_editor.LineIndex(line + 1);
    m_editor.SetFocus();
    m_editor.SetSel(start, next >= 0 ? next : start + m_editor.LineLength(start));
    m_haltLine = line;
    m_haltReason = reason;
    m_haltText = BoxLineHead(LineText(line));
    StopRun(0);
    return true;
}

// The box of a run that stopped before an altered line; the editor
// gets the focus back after it, on the line it shows.
void CCodeEdtDlg::ReportRunHalt()
{
    if (m_haltLine < 0)
        return;
    CString text;
    text.Format(PadText(m_haltReason), m_haltLine, m_haltText.c_str());
    m_haltLine = -1;
    m_haltText.clear();
    AppMessageBox(m_hWnd, text, PadText(IDS_MENU_TITLE), MB_OK | MB_ICONERROR);
    if (!WindowGone())
        m_editor.SetFocus();
}
