#pragma once
// The Connect Tool panel: the peer's address and port, connect and
// disconnect, a line to send, and a log of what happened (newest first).
// It reaches the network only through one LinkClient window. Keys never
// close it (CDockedPanel); the host's close request does.
#include <Afx.h>

#include <string>

class CBarConnect : public CDockedPanel {
public:
    explicit CBarConnect(UINT notifyMessage);
    ~CBarConnect() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;
    // Set after creation, so that OnInitDialog reports nothing.
    void SetNotifyWindow(HWND window) { m_notifyWindow = window; }
    // The language of the texts the panel shows in boxes.
    void SetLanguage(LANGID language) { m_language = language; }

    // Longest text one send takes: the text buffer less its NUL.
    static constexpr int kSendTextChars = 2047;

    // Most characters the log keeps; older lines are dropped from its end.
    static constexpr int kLogMaxChars = 32000;
    static constexpr int kLogKeepChars = 24000;

protected:
    afx_msg void OnDestroy();
    afx_msg BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data);
    afx_msg void OnConnectButton();
    afx_msg void OnSendButton();
    afx_msg void OnRedirectCheck();
    afx_msg LRESULT OnPanelMessage(WPARAM what, LPARAM value);
    DECLARE_MESSAGE_MAP()

private:
    void Connect();
    void Disconnect(LPARAM quiet);
    void SendToLink(int length, const char* text);
    void RefuseLongText(int length);
    std::string LanguageText(UINT id) const;
    void ShowStatus(int kind, int value);
    void ShowConnectReply(int value, std::string& line, int& code);
    void ShowCloseReply(int value, std::string& line, int& code);
    void AddLogLine(const std::string& line);
    void ForwardLogLine(int code, const std::string& line);
    void ReportStatus(int what, int value);
    void ClosePanel();
    void CloseLinkWindow();
    void EnableItem(int id, bool enable);

    CRITICAL_SECTION m_logLock;
    CWnd* m_parentWindow = nullptr;  // not owned
    UINT m_notifyMessage;
    HWND m_notifyWindow = nullptr;
    LANGID m_language = 0;
};
