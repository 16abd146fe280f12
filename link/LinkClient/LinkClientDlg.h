#pragma once
// The hidden LinkClient window: one outgoing TCP connection driven by
// WM_LINK_COMMAND, answering its creator with the creator's message.
#include <winsock2.h>  // before windows.h, which would bring the old winsock.h
#include <Afx.h>

#include <memory>

#include "AppMessages.h"
#include "ClientLink.h"
#include "NetErrorMsg.h"

class CLinkClientDLG : public CDialog {
public:
    CLinkClientDLG(HWND creatorWindow, UINT replyMessage);
    ~CLinkClientDLG() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;

protected:
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnLinkCommand(WPARAM command, LPARAM argument);
    DECLARE_MESSAGE_MAP()

private:
    void ConnectTo(const LinkAddress* address);
    void SendText(const char* text);
    void Disconnect(LPARAM quiet);
    void Shutdown();
    void Reply(int wParam, int lParam);

    CWnd* m_parentWindow = nullptr;  // not owned
    uint32_t m_socket = 0;
    UINT m_replyMessage;
    HWND m_creatorWindow;
    LinkAddress m_address = {};
    std::unique_ptr<CClientLink> m_link;
    CNetErrorMsg m_errorMessages;
};
