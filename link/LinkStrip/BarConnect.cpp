#include "BarConnect.h"

#include "HostAddress.h"
#include "LinkStripIds.h"
#include "LinkStripState.h"

#include <MsgMacros.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "AppMessageBox.h"
#include "AppMessages.h"
#include "CopyData.h"
#include "LinkExternal.h"

// LinkClient.dll, ordinal 1.
extern "C" HWND CreateLinkClient(HWND creator, UINT replyMessage);

LinkStripState g_linkStrip;
static_assert(sizeof g_linkStrip.sendText == CBarConnect::kSendTextChars + 1, "the send buffer holds the longest text");

BEGIN_MESSAGE_MAP(CBarConnect, CDockedPanel)
    ON_WM_DESTROY()                               // void OnDestroy()
    ON_WM_COPYDATA()                              // BOOL OnCopyData(CWnd*, COPYDATASTRUCT*)
    ON_BN_CLICKED(IDC_CONNECT, OnConnectButton)   // void OnConnectButton()
    ON_BN_CLICKED(IDC_SEND, OnSendButton)         // void OnSendButton()
    ON_BN_CLICKED(IDC_REDIRECT, OnRedirectCheck)  // void OnRedirectCheck()
    ON_MESSAGE(WM_LINK_PANEL, OnPanelMessage)     // LRESULT OnPanelMessage(WPARAM, LPARAM)
END_MESSAGE_MAP()

namespace {

enum StatusKind {
    STATUS_ADDRESS = 0,
    STATUS_PORT = 1,
    STATUS_CONNECT_REPLY = 2,
    STATUS_SEND_REPLY = 3,
    STATUS_CLOSE_REPLY = 4,
};

// The log texts always come from this library's own (English) table, as
// the buttons' texts do.
std::string OwnText(UINT id)
{
    char text[256] = "";
    LoadStringA(AfxGetInstanceHandle(), id, text, sizeof text);
    return text;
}

void CopyCut(char* out, size_t size, const char* text)
{
    std::snprintf(out, size, "%s", text ? text : "");
}

}  // namespace

CBarConnect::CBarConnect(UINT notifyMessage) : m_notifyMessage(notifyMessage)
{
    // Lives exactly as long as the object, so a reply that arrives while
    // the window is being destroyed never finds it deleted.
    InitializeCriticalSection(&m_logLock);
}

CBarConnect::~CBarConnect()
{
    DeleteCriticalSection(&m_logLock);
}

BOOL CBarConnect::Create(UINT templateId, CWnd* parent)
{
    m_parentWindow = parent;
    return CDockedPanel::Create(templateId, parent);
}

BOOL CBarConnect::OnInitDialog()
{
    CDockedPanel::OnInitDialog();
    std::memset(&g_linkStrip, 0, sizeof g_linkStrip);
    for (int id : {IDC_ADDRESS, IDC_PORT, IDC_SEND_TEXT, IDC_LOG})
        SetDlgItemText(id, "");
    SetDlgItemText(IDC_CONNECT, OwnText(IDS_CONNECT).c_str());
    SetDlgItemText(IDC_SEND, "Send");
    CheckDlgButton(IDC_HEX, g_linkStrip.hex == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_REDIRECT, g_linkStrip.redirect == 1 ? BST_CHECKED : BST_UNCHECKED);
    EnableItem(IDC_SEND, false);
    ::SendDlgItemMessageA(m_hWnd, IDC_LOG, EM_SETLIMITTEXT, kLogMaxChars * 2, 0);
    char local[32] = "0";
    if (CountHostAddresses() > 0)
        GetHostAddressText(0, local, sizeof local);
    SetDlgItemText(IDC_LOCAL_IP, local[0] ? local : "0");
    return TRUE;
}

void CBarConnect::EnableItem(int id, bool enable)
{
    ::EnableWindow(::GetDlgItem(m_hWnd, id), enable ? TRUE : FALSE);
}

void CBarConnect::PostNcDestroy()
{
    delete this;
}

void CBarConnect::ClosePanel()
{
    Disconnect(LINK_DISCONNECT_QUIET);
    DestroyWindow();
}

// The LinkClient window is a pop-up, owned by the panel's top-level window
// rather than by the panel: it is closed here, with the panel, whichever
// way the panel goes.
void CBarConnect::OnDestroy()
{
    CloseLinkWindow();
    CDockedPanel::OnDestroy();
}

void CBarConnect::CloseLinkWindow()
{
    HWND link = g_linkStrip.linkWindow;
    g_linkStrip.linkWindow = nullptr;
    g_linkStrip.state = STRIP_IDLE;
    if (link && ::IsWindow(link))
        ::SendMessageA(link, WM_LINK_COMMAND, LINK_CMD_CLOSE, 0);
}

BOOL CBarConnect::OnCopyData(CWnd* from, COPYDATASTRUCT* data)
{
    char text[kCopyDataTextBytes];
    int code = 0;
    // Only whole kind-2 records on the panel's channel are read.
    if (ReadCopyDataText(data, COPYDATA_BAR_TEXT, &code, text, sizeof text) != COPYDATA_REJECTED) {
        if (code == LINKPANEL_TEXT_ADDRESS) {
            CopyCut(g_linkStrip.address, sizeof g_linkStrip.address, text);
            ShowStatus(STATUS_ADDRESS, 0);
        } else if (code == LINKPANEL_TEXT_SEND) {
            CopyCut(g_linkStrip.sendText, sizeof g_linkStrip.sendText, text);
            if (g_linkStrip.state == STRIP_CONNECTED)
                SendToLink(static_cast<int>(std::strlen(g_linkStrip.sendText)),
                           g_linkStrip.sendText);
        }
    }
    (void)from;
    return static_cast<BOOL>(Default());
}

LRESULT CBarConnect::OnPanelMessage(WPARAM what, LPARAM value)
{
    int v = static_cast<int>(value);
    switch (static_cast<int>(what)) {
    case LINKPANEL_PORT:
        g_linkStrip.linkAddress.port = v;
        ShowStatus(STATUS_PORT, 0);
        break;
    case LINKPANEL_MODE: g_linkStrip.mode = v; break;
    case LINKPANEL_RETRY: g_linkStrip.retry = v; break;
    case LINKPANEL_TIMEOUT: g_linkStrip.timeout = v; break;
    case LINKPANEL_HEX: g_linkStrip.hex = v; break;
    case LINKPANEL_AUTOCONNECT:
        g_linkStrip.autoconnect = v;
        if (v == 1) {
            Sleep(10);
            Sleep(10);
            OnConnectButton();
        }
        break;
    case LINKPANEL_REDIRECT: g_linkStrip.redirect = v; break;
    case LINKPANEL_CLOSE:
        if (value == PANEL_CLOSE_VALUE || value == PANEL_CLOSE_BY_OK)
            ClosePanel();
        break;
    case LINK_REPLY_CONNECT:
        ShowStatus(STATUS_CONNECT_REPLY, v);
        break;
    case LINK_REPLY_SEND:
        ShowStatus(STATUS_SEND_REPLY, v != LINK_SEND_DONE ? 1 : 0);
        break;
    case LINK_REPLY_CLOSED:
        if (v == LINK_CLOSED_BASE)
            ShowStatus(STATUS_CLOSE_REPLY, 0);
        else if (v == LINK_CLOSED_BASE + 1)
            ShowStatus(STATUS_CLOSE_REPLY, 1);
        break;
    default:
        break;
    }
    return 0;
}

void CBarConnect::OnConnectButton()
{
    if (g_linkStrip.state != STRIP_IDLE) {
        EnableItem(IDC_CONNECT, false);
        Disconnect(0);
    } else {
        char text[32] = "";
        GetDlgItemText(IDC_ADDRESS, text, sizeof text);
        char port[16] = "";
        GetDlgItemText(IDC_PORT, port, sizeof port);
        g_linkStrip.linkAddress.port = std::atoi(port);
        LinkAddress& a = g_linkStrip.linkAddress;
        // Without SysWorker the parser gives 0 and writes nothing: the
        // previous numbers stay.
        int ip[4] = {a.ip1, a.ip2, a.ip3, a.ip4};
        if (CLinkExternal::ParseAddress(text, ip) != 0) {
            AppMessageBox(m_hWnd, "ipaddress error", "error", MB_ICONERROR);
        } else {
            a.ip1 = ip[0];
            a.ip2 = ip[1];
            a.ip3 = ip[2];
            a.ip4 = ip[3];
            EnableItem(IDC_CONNECT, false);
            Connect();
        }
    }
    SetFocus();
}

void CBarConnect::Connect()
{
    if (g_linkStrip.state != STRIP_IDLE)
        return;
    // The LinkClient window goes with its top-level owner, which need not be
    // this panel's: make a new one when the kept one is gone.
    if (g_linkStrip.linkWindow && !::IsWindow(g_linkStrip.linkWindow))
        g_linkStrip.linkWindow = nullptr;
    if (!g_linkStrip.linkWindow)
        g_linkStrip.linkWindow = CreateLinkClient(m_hWnd, WM_LINK_PANEL);
    if (!g_linkStrip.linkWindow) {
        EnableItem(IDC_CONNECT, true);  // nothing to wait for
        return;
    }
    ::SendMessageA(g_linkStrip.linkWindow, WM_LINK_COMMAND, LINK_CMD_CONNECT,
                   reinterpret_cast<LPARAM>(&g_linkStrip.linkAddress));
}

void CBarConnect::Disconnect(LPARAM quiet)
{
    if (g_linkStrip.state <= STRIP_IDLE)
        return;
    if (g_linkStrip.linkWindow)
        ::SendMessageA(g_linkStrip.linkWindow, WM_LINK_COMMAND, LINK_CMD_DISCONNECT, quiet);
    g_linkStrip.state = STRIP_IDLE;
}

// A text that does not fit the send buffer is refused whole: cut at its
// 2047th character, half a command went to the controller without a word.
void CBarConnect::OnSendButton()
{
    const int length = ::GetWindowTextLengthA(::GetDlgItem(m_hWnd, IDC_SEND_TEXT));
    if (length > kSendTextChars) {
        RefuseLongText(length);
        return;
    }
    GetDlgItemText(IDC_SEND_TEXT, g_linkStrip.sendText, sizeof g_linkStrip.sendText);
    if (g_linkStrip.linkWindow && g_linkStrip.state == STRIP_CONNECTED)
        SendToLink(static_cast<int>(std::strlen(g_linkStrip.sendText)), g_linkStrip.sendText);
}

// As a send that LinkClient refuses: the log's send error line (and its
// report), and a box, since the user pressed Send and nothing went.
void CBarConnect::RefuseLongText(int length)
{
    char text[512];
    std::snprintf(text, sizeof text, LanguageText(IDS_SEND_TOO_LONG).c_str(), length, kSendTextChars);
    AddLogLine(text);
    if (g_linkStrip.redirect == 1)
        ForwardLogLine(LINKLOG_SEND_ERROR, text);
    ReportStatus(LINKSTAT_SEND, 1);
    AppMessageBox(m_hWnd, text, LanguageText(IDS_SEND_ERROR).c_str(), MB_ICONERROR);
}

// A text of the panel's language library (res\<language>\LinkStripRes.dll,
// loaded for the one text), or of this library's own table.
std::string CBarConnect::LanguageText(UINT id) const
{
    char text[512] = "";
    HMODULE library = CLinkExternal::LoadResourceLibrary(1, m_language, nullptr, "LinkStrip");
    if (library) {
        LoadStringA(library, id, text, sizeof text);
        CLinkExternal::LoadResourceLibrary(0, m_language, library, "LinkStrip");
    }
    return text[0] ? std::string(text) : OwnText(id);
}

void CBarConnect::SendToLink(int length, const char* text)
{
    if (length <= 0 || !g_linkStrip.linkWindow)
        return;
    ::SendMessageA(g_linkStrip.linkWindow, WM_LINK_COMMAND, LINK_CMD_SEND + length,
                   reinterpret_cast<LPARAM>(text));
}

void CBarConnect::OnRedirectCheck()
{
    g_linkStrip.redirect = IsDlgButtonChecked(IDC_REDIRECT) != 0 ? 1 : 0;
}

void CBarConnect::ReportStatus(int what, int value)
{
    if (m_notifyWindow)
        ::SendMessageA(m_notifyWindow, m_notifyMessage, static_cast<WPARAM>(what),
                       static_cast<LPARAM>(value));
}

void CBarConnect::ShowConnectReply(int value, std::string& line, int& code)
{
    if (value == 0) {
        line = OwnText(IDS_CONNECTING);
        SetDlgItemText(IDC_CONNECT, OwnText(IDS_DISCONNECT).c_str());
        g_linkStrip.state = STRIP_CONNECTING;
        ReportStatus(LINKSTAT_CONNECTION, 0);
    } else if (value == LINK_CONNECTED) {
        g_linkStrip.state = STRIP_CONNECTED;
        line = OwnText(IDS_CONNECTED);
        EnableItem(IDC_SEND, true);
        ReportStatus(LINKSTAT_CONNECTION, 1);
    } else if (value > LINK_ERROR_BASE) {
        code = LINKLOG_CONNECT_ERROR;
        char text[64];
        std::snprintf(text, sizeof text, "connected fail,code = %d\r\n", value - LINK_ERROR_BASE);
        line = text;
        SetDlgItemText(IDC_CONNECT, OwnText(IDS_CONNECT).c_str());
        Disconnect(LINK_DISCONNECT_QUIET);
        EnableItem(IDC_SEND, false);
        g_linkStrip.state = STRIP_IDLE;
        ReportStatus(LINKSTAT_CONNECTION, 2);
    } else {
        // The connect could not be started (bad port, busy link, a system
        // error): say so, rather than logging an empty line and leaving the
        // host without a report.
        code = LINKLOG_CONNECT_ERROR;
        char text[96];
        std::snprintf(text, sizeof text, "%s, code = %d", OwnText(IDS_CONNECT_ERROR).c_str(),
                      value);
        line = text;
        ReportStatus(LINKSTAT_CONNECTION, 2);
    }
}

void CBarConnect::ShowCloseReply(int value, std::string& line, int& code)
{
    if (value == 0) {
        line = OwnText(IDS_DISCONNECTED);
        SetDlgItemText(IDC_CONNECT, OwnText(IDS_CONNECT).c_str());
        g_linkStrip.state = STRIP_IDLE;
        ReportStatus(LINKSTAT_CLOSED, 0);
    } else {
        code = LINKLOG_CONNECT_ERROR;
        line = OwnText(IDS_DISCONNECT_ERROR);
        ReportStatus(LINKSTAT_CLOSED, 1);
    }
}

void CBarConnect::ShowStatus(int kind, int value)
{
    if (kind == STATUS_ADDRESS) {
        SetDlgItemText(IDC_ADDRESS, g_linkStrip.address);
        return;
    }
    if (kind == STATUS_PORT) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", g_linkStrip.linkAddress.port);
        SetDlgItemText(IDC_PORT, text);
        return;
    }
    std::string line;
    int code = LINKLOG_NORMAL;
    if (kind == STATUS_CONNECT_REPLY) {
        ShowConnectReply(value, line, code);
    } else if (kind == STATUS_SEND_REPLY) {
        code = value ? LINKLOG_SEND_ERROR : LINKLOG_NORMAL;
        line = OwnText(value ? IDS_SEND_ERROR : IDS_SEND_OK);
        ReportStatus(LINKSTAT_SEND, value ? 1 : 0);
    } else if (kind == STATUS_CLOSE_REPLY) {
        ShowCloseReply(value, line, code);
    } else {
        return;
    }
    AddLogLine(line);
    if (g_linkStrip.redirect == 1)
        ForwardLogLine(code, line);
    if (kind == STATUS_CONNECT_REPLY) {
        EnableItem(IDC_CONNECT, true);
    } else if (kind == STATUS_CLOSE_REPLY) {
        EnableItem(IDC_CONNECT, true);
        EnableItem(IDC_SEND, false);
    }
}

// Newest line first. The line goes in at the top of the edit and the
// oldest lines are cut off its end once it passes kLogMaxChars, so a long
// stream costs a bounded amount per line instead of rewriting an ever
// growing text.
void CBarConnect::AddLogLine(const std::string& line)
{
    HWND log = ::GetDlgItem(m_hWnd, IDC_LOG);
    if (!log || g_linkStrip.redirect)
        return;
    EnterCriticalSection(&m_logLock);
    std::string entry = line + "\r\n";
    ::SendMessageA(log, EM_SETSEL, 0, 0);
    ::SendMessageA(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(entry.c_str()));
    int length = ::GetWindowTextLengthA(log);
    if (length > kLogMaxChars) {
        std::string text(static_cast<size_t>(length) + 1, '\0');
        ::GetWindowTextA(log, &text[0], length + 1);
        size_t cut = text.rfind("\r\n", kLogKeepChars);
        cut = (cut == std::string::npos) ? kLogKeepChars : cut + 2;
        ::SendMessageA(log, EM_SETSEL, static_cast<WPARAM>(cut), -1);
        ::SendMessageA(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    }
    ::SendMessageA(log, EM_SETSEL, 0, 0);
    LeaveCriticalSection(&m_logLock);
    ::UpdateWindow(log);
}

void CBarConnect::ForwardLogLine(int code, const std::string& line)
{
    SendCopyDataText(m_notifyWindow, static_cast<int>(COPYDATA_LINK_LOG), code,
                     static_cast<int>(line.size()), line.c_str());
}
