#pragma once
// CPanelHostFrame: a shell frame that handles what its panels, its view and
// other windows report: the WM_COPYDATA text channels, WM_FRAME_NOTIFY, the
// Action Panel's jog requests, the program editor's reports and the
// Connect Tool's connection state. It forwards program lines to the
// Connect Tool while the link is up and "Sync RA" is ticked. What happens
// to the view and the robot is the application's (the virtual hooks).
#include <cstddef>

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

    // Sends the line to the Connect Tool (code 100) only while the link is
    // up (g_linkState 1) and the program editor's "Sync RA" is 1.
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
    DECLARE_MESSAGE_MAP()

private:
    void OnRunState(int state);
    int m_syncRA = 0;
};
