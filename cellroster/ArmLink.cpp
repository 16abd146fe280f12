#include "ArmLink.h"

#include "AppMessages.h"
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

LRESULT CArmLink::OnLinkNotify(WPARAM code, LPARAM value)
{
    if (m_closing)  // a last reply while the link window ends
        return 0;
    ArmLinkState before = m_state;
    switch (code) {
    case LINK_REPLY_CONNECT:
        if (value == LINK_CONNECTED) {
            // Only a connect still under way becomes a connection: an "up"
            // that arrives after the user disconnected changes nothing.
            if (m_state == ARMLINK_CONNECTING)
                m_state = ARMLINK_CONNECTED;
        } else if (value != 0) {  // 0: the connect was started
            m_state = ARMLINK_IDLE;
        }
        break;
    case LINK_REPLY_SEND:
        if (value != 1)  // a failed send closes the link
            m_state = ARMLINK_IDLE;
        break;
    case LINK_REPLY_CLOSED:
        m_state = ARMLINK_IDLE;
        break;
    default:
        break;
    }
    if (m_state != before)
        m_panel->OnArmLinkChanged(this);
    return 0;
}

BOOL CArmLink::OnCopyData(CWnd*, COPYDATASTRUCT*)
{
    return TRUE;  // bytes from the robot arm: the panel shows none
}
