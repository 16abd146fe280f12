#pragma once
// CPanelHostFrame: a shell frame that handles what its panels, its view and
// other windows report: the WM_COPYDATA text channels, WM_FRAME_NOTIFY, the
// Action Panel's jog requests, the program editor's reports and the
// Connect Tool's connection state. It forwards program lines to the
// Connect Tool while the link is up and "Sync RA" is ticked. What happens
// to the view and the robot is the application's (the virtual hooks).
#include <cstddef>
#include <string>

#include "ShellFrame.h"

class CPanelHostFrame : public CShellFrame {
    DECLARE_DYNAMIC(CPanelHostFrame)
public:
    CPanelHostFrame() = default;
    ~CPanelHostFrame() override = default;

    // Full screen of the view (1 when in full screen); nothing here.
    virtual int EnterFullScreen() { return 0; }
    virtual void LeaveFullScreen() {}

    // A pointer-carrying WM_FRAME_NOTIFY (payload kinds 5 and 6) is read
    // only when its whole payload lies inside an area registered here: the
    // view posts its cursor texts from a ring that lives as long as the
    // process, and a pointer from anywhere else (another process can post
    // any number) is never dereferenced. Process-wide; `area` not owned.
    static void AllowPayloadArea(const void* area, size_t bytes);
    static void ForgetPayloadAreas();

    // Sends the line to the Connect Tool (code 100) while the program
    // editor's "Sync RA" is 1; nothing without Sync RA. A line that cannot
    // go out (the link is not up, g_linkState not 1, or the Connect Tool
    // did not report its send as done) stops the run at that line and
    // tells the user which line it was.
    void ForwardProgramLine(int length, const char* text);
    // A NoticeWin pop-up with the text; the box 2102 when none comes up.
    void ShowNotice(const char* text);

protected:
    // The Action Panel's jog code with its float step; nothing here.
    virtual void JogJoint(int code, float value);
    // The program editor's "Sync RA" state (0 or 1).
    virtual int& SyncRA() { return m_syncRA; }

    afx_msg BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);  // WM_COPYDATA
    afx_msg LRESULT OnFrameNotify(WPARAM code, LPARAM payload);    // WM_FRAME_NOTIFY
    afx_msg LRESULT OnTaskNotify(WPARAM code, LPARAM step);        // WM_TASK_NOTIFY
    afx_msg LRESULT OnCodeNotify(WPARAM code, LPARAM value);       // WM_CODE_NOTIFY
    afx_msg LRESULT OnLinkStatus(WPARAM what, LPARAM value);       // WM_LINK_STATUS
    afx_msg LRESULT NoOperation(WPARAM, LPARAM);                   // panel reports that need nothing
    afx_msg LRESULT OnRunHalted(WPARAM reason, LPARAM);            // WM_RUN_HALTED (posted to itself)
    DECLARE_MESSAGE_MAP()

private:
    // Why the frame stopped a program run.
    enum RunHalt { HALT_NOT_CONNECTED = 1, HALT_LINE_NOT_SENT = 2 };
    void OnRunState(int state);
    // Stops the editor's run (its Stop button) and posts the report, which
    // goes out once the run has returned and the editor shows the line.
    void HaltRun(RunHalt reason, const char* line);
    std::string RunHaltText(int reason) const;
    int m_syncRA = 0;
    bool m_forwarding = false;    // inside ForwardProgramLine's send to the Connect Tool
    bool m_sendFailed = false;    // the Connect Tool reported that send as failed
    bool m_sendOk = false;        // the Connect Tool reported that send as done
    bool m_haltPending = false;   // a halt report is posted and not yet shown
    std::string m_haltLine;       // the line that did not go out
};
