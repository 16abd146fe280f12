#include "LinkClientDlg.h"

#include "LinkClientIds.h"

#include <MsgMacros.h>

#include <cstring>
#include <string>

BEGIN_MESSAGE_MAP(CLinkClientDLG, CDialog)
    ON_WM_CLOSE()                                 // void OnClose()
    ON_WM_DESTROY()                               // void OnDestroy()
    ON_MESSAGE(WM_LINK_COMMAND, OnLinkCommand)    // LRESULT OnLinkCommand(WPARAM, LPARAM)
END_MESSAGE_MAP()

namespace {
constexpr int kAddressListChars = 1023;
}

CLinkClientDLG::CLinkClientDLG(HWND creatorWindow, UINT replyMessage)
    : m_replyMessage(replyMessage), m_creatorWindow(creatorWindow), m_link(new CClientLink)
{
}

CLinkClientDLG::~CLinkClientDLG() = default;

BOOL CLinkClientDLG::Create(UINT templateId, CWnd* parent)
{
    m_parentWindow = parent;
    return CDialog::Create(templateId, parent);
}

BOOL CLinkClientDLG::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_socket = 0;
    m_link->MakeRelay(m_creatorWindow);
    std::string list;
    int count = m_link->GetLocalAddressCount();
    for (int i = 0; i < count; ++i) {
        char text[32];
        m_link->FormatLocalAddress(i, text, sizeof text);
        list += text;
        list += "\r\n";
    }
    if (list.size() > static_cast<size_t>(kAddressListChars))
        list.resize(kAddressListChars);
    SetDlgItemText(IDC_LOCAL_ADDRESSES, list.c_str());
    return TRUE;
}

void CLinkClientDLG::PostNcDestroy()
{
    delete this;
}

void CLinkClientDLG::OnClose()
{
    Shutdown();
}

// Also reached when the creator's window is destroyed, which destroys this
// owned window: the receive thread must be done with the link before the
// object goes.
void CLinkClientDLG::OnDestroy()
{
    if (m_link) {
        m_link->Close();
        bool released = m_link->ReleaseThread();
        // An orphaned receive thread delivers nothing more (its engine is
        // empty); the relay belongs to this thread and goes now.
        m_link->DropRelay();
        if (!released)
            m_link.release();  // the receive thread frees it when it ends
    }
    m_socket = 0;
    CDialog::OnDestroy();
}

LRESULT CLinkClientDLG::OnLinkCommand(WPARAM command, LPARAM argument)
{
    if (!m_link)
        return 0;
    if (command >= static_cast<WPARAM>(LINK_CMD_SEND)) {
        SendText(reinterpret_cast<const char*>(argument));
        return 0;
    }
    switch (command) {
    case LINK_CMD_DISCONNECT:
        Disconnect(argument);
        break;
    case LINK_CMD_CONNECT:
        ConnectTo(reinterpret_cast<const LinkAddress*>(argument));
        break;
    case LINK_CMD_CLOSE:
        Shutdown();
        break;
    default:
        break;
    }
    return 0;
}

void CLinkClientDLG::Reply(int wParam, int lParam)
{
    m_errorMessages.SendCode(m_creatorWindow, m_replyMessage, wParam, lParam);
}

void CLinkClientDLG::ConnectTo(const LinkAddress* address)
{
    if (!address)
        return;
    m_address = *address;
    uint32_t ip = uint32_t(m_address.ip1 & 0xFF) | uint32_t(m_address.ip2 & 0xFF) << 8 |
                  uint32_t(m_address.ip3 & 0xFF) << 16 | uint32_t(m_address.ip4 & 0xFF) << 24;
    m_link->SetReply(m_creatorWindow, m_replyMessage);
    int rc = m_link->Open(m_creatorWindow, ip, m_address.port);
    if (rc == CLIENT_OPEN_OK) {
        m_socket = m_link->Socket();
        Reply(LINK_REPLY_CONNECT, 0);
    } else if (rc == CLIENT_OPEN_CONNECT_FAILED) {
        // The engine's own error: GetLastError after the clean-up may well
        // be 0, which the caller would take for "started".
        Reply(LINK_REPLY_CONNECT, m_link->ConnectError());
    } else {
        Reply(LINK_REPLY_CONNECT, -rc);
    }
}

void CLinkClientDLG::SendText(const char* text)
{
    if (m_socket == 0 || !text)
        return;
    std::string copy(text, strnlen(text, 65537));
    int error = 0;
    int rc = m_link->Send(m_socket, copy.c_str(), static_cast<int>(copy.size()), &error);
    if (rc >= 0)
        Reply(LINK_REPLY_SEND, static_cast<int>(LINK_SEND_DONE));
    else
        Reply(LINK_REPLY_SEND, error);
}

void CLinkClientDLG::Disconnect(LPARAM quiet)
{
    int code = m_link->Close();
    m_socket = 0;
    if (quiet == LINK_DISCONNECT_QUIET)
        return;
    if (code <= 0 || code == WSAENOTCONN)
        Reply(LINK_REPLY_CLOSED, LINK_CLOSED_BASE);
    else
        Reply(LINK_REPLY_CLOSED, LINK_CLOSED_BASE + code);
}

void CLinkClientDLG::Shutdown()
{
    Disconnect(LINK_DISCONNECT_QUIET);
    DestroyWindow();
}
