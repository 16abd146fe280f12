#include "ArmLink.h"

#include <cstdio>

#include "CellRosterDlg.h"
#include "RobotLink.h"

BEGIN_MESSAGE_MAP(CArmLink, CWnd)
    ON_MESSAGE(WM_LINK_NOTIFY, OnLinkNotify)  // LRESULT OnLinkNotify(WPARAM, LPARAM)
    ON_WM_COPYDATA()                          // BOOL OnCopyData(CWnd*, COPYDATASTRUCT*)
END_MESSAGE_MAP()

CArmLink::CArmLink(CCellRosterDlg* panel, int nodeId) : m_panel(panel), m_nodeId(nodeId) {}

CArmLink::~CArmLink()
{
    m_closing = true;
    CRobotLink().Close(m_linkWindow);
    m_linkWindow = nullptr;
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CArmLink::CreateReplyWindow()
{
    return CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, 0, 0, 0, 0, m_panel->m_hWnd, nullptr);
}

std::string CArmLink::AddressText() const
{
    char text[64];
    snprintf(text, sizeof text, "%d.%d.%d.%d:%d", m_address.ip1, m_address.ip2, m_address.ip3, m_address.ip4,
             m_address.port);
    return text;
}

void CArmLink::Tell(ArmLinkEvent event, LPARAM value) { m_panel->OnArmLinkEvent(this, event, value); }

void CArmLink::OnConnectReply(LPARAM value)
{
    if (value == 0)  // the connect was started
        return;
    if (value == LINK_CONNECTED) {
        // Only a connect still under way becomes a connection: an "up"
        // that arrives after the user disconnected changes nothing.
        if (m_state == ARMLINK_CONNECTING) {
            m_state = ARMLINK_CONNECTED;
            Tell(ARMLINK_EVENT_UP, value);
        }
        return;
    }
    // A failure, a peer close or a receive error; a late one after the
    // user's own disconnect changes nothing.
    ArmLinkState before = m_state;
    m_state = ARMLINK_IDLE;
    if (before == ARMLINK_CONNECTING)
        Tell(ARMLINK_EVENT_CONNECT_FAILED, value);
    else if (before == ARMLINK_CONNECTED)
        Tell(ARMLINK_EVENT_LOST, value);
}

void CArmLink::OnSendReply(LPARAM value)
{
    if (value == LINK_SEND_DONE || m_state == ARMLINK_IDLE)
        return;
    // Refused without closing the link: an earlier rest still pending, or
    // a text too long for LinkClient. Any other error has closed it.
    if (value == ERROR_IO_PENDING || value == WSAEMSGSIZE) {
        Tell(ARMLINK_EVENT_NOT_SENT, value);
        return;
    }
    m_state = ARMLINK_IDLE;
    Tell(ARMLINK_EVENT_LOST, value);
}

LRESULT CArmLink::OnLinkNotify(WPARAM code, LPARAM value)
{
    if (m_closing)  // a last reply while the link window ends
        return 0;
    switch (code) {
    case LINK_REPLY_CONNECT:
        OnConnectReply(value);
        break;
    case LINK_REPLY_SEND:
        OnSendReply(value);
        break;
    case LINK_REPLY_CLOSED:
        // The answer to a disconnect; the panel has set the link idle
        // before it sent one. A close it did not ask for still ends it.
        if (m_state != ARMLINK_IDLE) {
            m_state = ARMLINK_IDLE;
            Tell(ARMLINK_EVENT_LOST, value > LINK_CLOSED_BASE ? value - LINK_CLOSED_BASE : 0);
        }
        break;
    default:
        break;
    }
    return 0;
}

BOOL CArmLink::OnCopyData(CWnd*, COPYDATASTRUCT*)
{
    return TRUE;  // bytes from the robot arm: the panel shows none
}
