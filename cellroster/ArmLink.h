#pragma once
// One robot arm's connection: the hidden window that creates the arm's
// LinkClient window and gets its replies, so that each reply is known to
// belong to this arm (LinkClient's replies name no window). It keeps the
// state the replies tell: connecting after the connect command, connected
// once LinkClient reports the connection up, idle after any failure, a peer
// close or a disconnect; and it tells the panel what happened.
#include <Afx.h>

#include <string>

#include "AppMessages.h"

class CCellRosterDlg;

enum ArmLinkState {
    ARMLINK_IDLE = 0,
    ARMLINK_CONNECTING = 1,
    ARMLINK_CONNECTED = 2,
};

// What a LinkClient reply meant for the arm (CCellRosterDlg::OnArmLinkEvent).
enum ArmLinkEvent {
    ARMLINK_EVENT_UP = 1,              // the connection is up
    ARMLINK_EVENT_CONNECT_FAILED = 2,  // a connect under way failed; value: LinkClient's reply value
    ARMLINK_EVENT_LOST = 3,            // an open connection ended; value: the reply value
    ARMLINK_EVENT_NOT_SENT = 4,        // a command was refused, the link stays; value: the error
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
    // The LinkClient window this link made: the only window the panel
    // sends link commands to.
    HWND LinkWindow() const { return m_linkWindow; }
    void SetLinkWindow(HWND window) { m_linkWindow = window; }
    ArmLinkState State() const { return m_state; }
    void SetState(ArmLinkState state) { m_state = state; }
    // The address of the last connect, and its "a.b.c.d:port" text.
    void SetAddress(const LinkAddress& address) { m_address = address; }
    const LinkAddress& Address() const { return m_address; }
    std::string AddressText() const;

protected:
    afx_msg LRESULT OnLinkNotify(WPARAM code, LPARAM value);        // ON_MESSAGE
    afx_msg BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);    // ON_WM_COPYDATA
    DECLARE_MESSAGE_MAP()

private:
    void OnConnectReply(LPARAM value);
    void OnSendReply(LPARAM value);
    void Tell(ArmLinkEvent event, LPARAM value);

    CCellRosterDlg* m_panel;
    int m_nodeId;
    HWND m_linkWindow = nullptr;
    ArmLinkState m_state = ARMLINK_IDLE;
    LinkAddress m_address = {};
    bool m_closing = false;
};
