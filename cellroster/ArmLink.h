#pragma once
// One robot arm's connection: the hidden window that creates the arm's
// LinkClient window and gets its replies, so that each reply is known to
// belong to this arm (LinkClient's replies name no window). It keeps the
// state the replies tell: connecting after the connect command, connected
// once LinkClient reports the connection up, idle after any failure, a peer
// close or a disconnect.
#include <Afx.h>

class CCellRosterDlg;

enum ArmLinkState {
    ARMLINK_IDLE = 0,
    ARMLINK_CONNECTING = 1,
    ARMLINK_CONNECTED = 2,
};

class CArmLink : public CWnd {
public:
    // panel: not owned; it owns this object and outlives it.
    CArmLink(CCellRosterDlg* panel, int nodeId);
    // Ends the LinkClient window (quiet disconnect) and this window.
    ~CArmLink() override;

    // The hidden reply window, a child of the panel.
    BOOL CreateReplyWindow();

    int NodeId() const { return m_nodeId; }
    HWND LinkWindow() const { return m_linkWindow; }
    void SetLinkWindow(HWND window) { m_linkWindow = window; }
    ArmLinkState State() const { return m_state; }
    void SetState(ArmLinkState state) { m_state = state; }

protected:
    afx_msg LRESULT OnLinkNotify(WPARAM code, LPARAM value);        // ON_MESSAGE
    afx_msg BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);    // ON_WM_COPYDATA
    DECLARE_MESSAGE_MAP()

private:
    CCellRosterDlg* m_panel;
    int m_nodeId;
    HWND m_linkWindow = nullptr;
    ArmLinkState m_state = ARMLINK_IDLE;
    bool m_closing = false;
};
