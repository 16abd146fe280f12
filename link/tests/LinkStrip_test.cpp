// The Connect Tool panel (LinkStrip.dll, ordinal 1) in a host window of the
// test thread: its controls, its reply table, its reports and log lines to
// the host, and the lines a host hands it reaching a loopback listener.
#include "LoopbackSockets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AppMessages.h"
#include "CopyData.h"
#include "TestSupport.h"

extern "C" HWND CreateLinkStrip(HWND parent, HWND notifyWindow, UINT notifyMessage,
                                LANGID languageId, int mode);

using namespace linktest;

namespace {

enum Control {
    kPort = 5001,
    kConnect = 5002,
    kSendText = 5003,
    kSend = 5004,
    kLog = 5005,
    kHex = 5006,
    kAddress = 5013,
    kLocalIp = 5014,
    kRedirect = 5015,
};

struct Status {
    WPARAM what;
    LPARAM value;
};

struct LogLine {
    int code;
    std::string text;
};

class Panel {
public:
    // The member order matters here: m_host is declared before m_panel, so the host window exists
    // when this initializer asks for its handle. The host is both the panel's parent and the
    // window its WM_LINK_STATUS reports go to, so Reports() can read them back.
    explicit Panel(LANGID language = 1033, int mode = 0)
        : m_panel(CreateLinkStrip(m_host.hwnd(), m_host.hwnd(), WM_LINK_STATUS, language, mode))
    {
    }
    // The panel is closed only while its window still exists, since several tests close or destroy
    // it first. PANEL_CLOSE_VALUE is the one value CloseRequestsCloseOnlyWith255AndQuietly shows
    // to close it. m_host is destroyed after this body runs.
    ~Panel()
    {
        if (IsWindow(m_panel))
            Settings(LINKPANEL_CLOSE, PANEL_CLOSE_VALUE);
    }
    HWND hwnd() const { return m_panel; }
    wbtest::RecorderWindow& host() { return m_host; }

    std::string Text(int id) const
    {
        // The buffer is larger than the log's cap, which TheLogKeepsTheNewestLinesWithinItsCap
        // bounds at 32000 characters, so the whole log is read back without truncation.
        char text[40000] = "";
        GetDlgItemTextA(m_panel, id, text, sizeof text);
        return text;
    }
    // This reads the label as UTF-16, which lets the language test compare it against the exact
    // English text.
    std::wstring WideText(int id) const
    {
        wchar_t text[256] = L"";
        GetDlgItemTextW(m_panel, id, text, 256);
        return text;
    }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(m_panel, id)) != 0; }
    bool Checked(int id) const { return IsDlgButtonChecked(m_panel, id) == BST_CHECKED; }
    void SetText(int id, const std::string& text) { SetDlgItemTextA(m_panel, id, text.c_str()); }
    // Click sends the same WM_COMMAND with BN_CLICKED that a real click would, including the
    // control's handle, and returns after the panel has handled it. It does not toggle a check
    // box, so ReplyTable sets kRedirect with CheckDlgButton before clicking.
    void Click(int id)
    {
        SendMessageA(m_panel, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(m_panel, id)));
    }
    // In WM_LINK_PANEL, wParam picks a setting or a link reply and lParam carries its value.
    // Because this is SendMessage, the effect is visible as soon as the call returns.
    void Settings(WPARAM what, LPARAM value) { SendMessageA(m_panel, WM_LINK_PANEL, what, value); }
    // The code picks which field the text is for, for example LINKPANEL_TEXT_ADDRESS or
    // LINKPANEL_TEXT_SEND. The text's byte count is passed explicitly.
    void BarText(int code, const std::string& text)
    {
        SendCopyDataText(m_panel, static_cast<int>(COPYDATA_BAR_TEXT), code,
                         static_cast<int>(text.size()), text.c_str());
    }
    // The log's lines, newest first.
    std::vector<std::string> LogLines() const
    {
        // Only lines that end in CRLF are returned; text after the last CRLF is dropped. For
        // example, "A\r\n\r\nB\r\n" gives {"A", "", "B"}.
        std::vector<std::string> lines;
        std::string log = Text(kLog);
        size_t start = 0;
        for (size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(log.substr(start, end - start));
        return lines;
    }
    std::vector<Status> Reports() const
    {
        std::vector<Status> out;
        // This returns every status message the host recorded, oldest first, so back() is the
        // newest one.
        for (const auto& m : m_host.MessagesOf(WM_LINK_STATUS))
            out.push_back({m.wParam, m.lParam});
        return out;
    }
    bool Reported(WPARAM what, LPARAM value) const
    {
        for (const Status& s : Reports())
            if (s.what == what && s.value == value)
                return true;
        return false;
    }
    std::vector<LogLine> ForwardedLines() const
    {
        std::vector<LogLine> out;
        // These are the log lines the panel forwards to the host while redirect is checked. A
        // record whose size differs from CopyDataRecord is skipped, and the text length comes from
        // textLength rather than from a terminator.
        for (const auto& c : m_host.CopyData()) {
            if (c.channel != COPYDATA_LINK_LOG || c.bytes.size() != sizeof(CopyDataRecord))
                continue;
            const auto* r = reinterpret_cast<const CopyDataRecord*>(c.bytes.data());
            out.push_back({r->code, std::string(r->text, static_cast<size_t>(r->textLength))});
        }
        return out;
    }
    void ConnectTo(int port)
    {
        // The address has to be set before the click, because the click starts connecting
        // synchronously. The connected report arrives later, while the caller pumps messages.
        BarText(LINKPANEL_TEXT_ADDRESS, "127.0.0.1");
        Settings(LINKPANEL_PORT, port);
        Click(kConnect);
    }

private:
    wbtest::RecorderWindow m_host;
    HWND m_panel;
};

// The LinkClient window the panel made (a window of this thread).
HWND FindLinkClientWindow()
{
    // EnumThreadWindows visits only this thread's top-level windows. The first window whose
    // caption is exactly "LinkClient" wins, and returning FALSE stops the search. The result stays
    // nullptr when no such window exists.
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM out) {
            char caption[32] = "";
            GetWindowTextA(w, caption, sizeof caption);
            if (std::string(caption) == "LinkClient") {
                *reinterpret_cast<HWND*>(out) = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

TEST(LinkStrip, AFreshPanelShowsItsStartState)
{
    // A new panel starts with Send disabled until it connects and Hex checked. It sends the host
    // no report at creation.
    Panel panel;
    ASSERT_TRUE(IsWindow(panel.hwnd()));
    EXPECT_TRUE(GetWindowLongA(panel.hwnd(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(panel.host().hwnd(), GetParent(panel.hwnd()));
    EXPECT_EQ("Connect", panel.Text(kConnect));
    EXPECT_EQ("Send", panel.Text(kSend));
    EXPECT_EQ("", panel.Text(kLog));
    EXPECT_FALSE(panel.Enabled(kSend));
    EXPECT_TRUE(panel.Checked(kHex));
    EXPECT_FALSE(panel.Checked(kRedirect));
    EXPECT_FALSE(panel.Text(kLocalIp).empty());
    EXPECT_TRUE(panel.Reports().empty());
}

TEST(LinkStrip, TheLanguageLibraryGivesTheFormItsTextsAndAMissingOneFallsBack)
{
    // The panel's windows are ANSI: under a code page without Chinese the
    // Chinese label reads as question marks, but it is not the English one.
    struct Row {
        LANGID language;
        bool english;
    } rows[] = {{2052, false}, {1033, true}, {1041, true}};
    // The 1041 row expects the English label, which is the fallback the test name describes. 2052
    // must give a label other than the English one.
    for (const Row& row : rows) {
        Panel panel(row.language);
        ASSERT_TRUE(IsWindow(panel.hwnd())) << row.language;
        EXPECT_EQ(row.english, panel.WideText(kHex) == L"Hex Value") << row.language;
    }
    std::string path = wbtest::ProgramFolder() + "res\\2052\\LinkStripRes.dll";
    // The library is loaded as a data file, so only its resources are read and none of its code
    // runs. The string is compared by its UTF-16 code units, which does not depend on the thread's
    // ANSI code page.
    HMODULE chinese = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, chinese);
    wchar_t text[64] = L"";
    LoadStringW(chinese, 2201, text, 64);
    EXPECT_EQ(std::wstring(L"\x65AD\x5F00"), text);
    FreeLibrary(chinese);
}

TEST(LinkStrip, AnAddressTheParserRejectsShowsTheBoxAndChangesNothing)
{
    // The answerer is created before the panel so that the error box is recorded and answered
    // instead of blocking the test.
    wbtest::MessageBoxAnswers boxes;
    Panel panel;
    // The parser rejects 300 as an address part. The rejection happens before any LinkClient
    // window is made, which is why none is found afterwards.
    panel.SetText(kAddress, "300.1.2.3");
    panel.SetText(kPort, "5000");
    panel.Click(kConnect);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ("ipaddress error", boxes.Calls()[0].text);
    EXPECT_EQ("error", boxes.Calls()[0].caption);
    EXPECT_EQ(MB_ICONERROR, boxes.Calls()[0].type & MB_ICONMASK);
    EXPECT_EQ("Connect", panel.Text(kConnect));
    EXPECT_TRUE(panel.Enabled(kConnect));
    EXPECT_TRUE(panel.Reports().empty());
    EXPECT_EQ(nullptr, FindLinkClientWindow());
}

TEST(LinkStrip, AddressTextsReplaceEachOtherWholeAndOnlyWholeRecordsAreRead)
{
    Panel panel;
    panel.BarText(LINKPANEL_TEXT_ADDRESS, "192.168.100.200");
    panel.BarText(LINKPANEL_TEXT_ADDRESS, "10.0.0.1");
    EXPECT_EQ("10.0.0.1", panel.Text(kAddress));
    panel.BarText(LINKPANEL_TEXT_ADDRESS, std::string(60, '9'));
    // A 60-character address comes back as its first 31 characters, so the field keeps at most 31.
    EXPECT_EQ(std::string(31, '9'), panel.Text(kAddress));

    // A record of the wrong size is not read.
    CopyDataRecord record = {};
    record.kind = COPYDATA_KIND_TEXT;
    record.code = LINKPANEL_TEXT_ADDRESS;
    std::strcpy(record.text, "1.2.3.4");
    record.textLength = 7;
    // cbData is four bytes short of sizeof record, so the panel must ignore this record. The port
    // check that follows shows the panel still takes settings after ignoring it.
    COPYDATASTRUCT cds{COPYDATA_BAR_TEXT, sizeof record - 4, &record};
    SendMessageA(panel.hwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    EXPECT_EQ(std::string(31, '9'), panel.Text(kAddress));
    panel.Settings(LINKPANEL_PORT, 2345);
    EXPECT_EQ("2345", panel.Text(kPort));
}

TEST(LinkStrip, ReplyTable)
{
    // The rows are applied in order to one panel, so each row starts from the state the previous
    // row left behind. The send rows, for instance, come after the connected row.
    struct Row {
        WPARAM reply;
        LPARAM value;
        const char* firstLine;  // null: the log does not change
        const char* button;
        bool sendEnabled;
        Status report;  // what 0: no report
        int logCode;
    } rows[] = {
        {LINK_REPLY_CONNECT, 0, "Connecting to server", "Disconnect", false, {1, 0}, 0},
        {LINK_REPLY_CONNECT, LINK_CONNECTED, "Server Connected", "Disconnect", true, {1, 1}, 0},
        {LINK_REPLY_SEND, LINK_SEND_DONE, "Send Data OK", "Disconnect", true, {2, 0}, 0},
        {LINK_REPLY_SEND, WSA_IO_PENDING, "Send Data Error", "Disconnect", true, {2, 1}, 1},
        {LINK_REPLY_CONNECT, LINK_PEER_CLOSED, "connected fail,code = 10064", "Connect", false, {1, 2}, 2},
        {LINK_REPLY_CLOSED, LINK_CLOSED_BASE, "Disconnected", "Connect", false, {3, 0}, 0},
        {LINK_REPLY_CLOSED, LINK_CLOSED_BASE + 1, "Disconnect Error", "Connect", false, {3, 1}, 2},
        {LINK_REPLY_CLOSED, LINK_CLOSED_BASE + 10054, nullptr, "Connect", false, {0, 0}, 0},
        {LINK_REPLY_CONNECT, LINK_FAIL_PORT, "Connect Error, code = 2", "Connect", false, {1, 2}, 2},
    };
    // The table runs twice: once logging into the panel's own box, and once with redirect, where
    // each logged line is forwarded to the host as a record carrying logCode.
    for (bool redirect : {false, true}) {
        Panel panel;
        if (redirect) {
            CheckDlgButton(panel.hwnd(), kRedirect, BST_CHECKED);
            panel.Click(kRedirect);
        }
        for (const Row& row : rows) {
            size_t reports = panel.Reports().size();
            size_t forwarded = panel.ForwardedLines().size();
            std::vector<std::string> before = panel.LogLines();
            panel.Settings(row.reply, row.value);
            SCOPED_TRACE(std::to_string(row.reply) + "/" + std::to_string(row.value) +
                         (redirect ? " redirected" : ""));
            EXPECT_EQ(row.button, panel.Text(kConnect));
            EXPECT_EQ(row.sendEnabled, panel.Enabled(kSend));
            if (row.report.what) {
                ASSERT_EQ(reports + 1, panel.Reports().size());
                EXPECT_EQ(row.report.what, panel.Reports().back().what);
                EXPECT_EQ(row.report.value, panel.Reports().back().value);
            } else {
                // The row for LINK_CLOSED_BASE + 10054 expects no report and no log change. The
                // button still has to read Connect after it.
                EXPECT_EQ(reports, panel.Reports().size());
            }
            if (!row.firstLine) {
                EXPECT_EQ(before, panel.LogLines());
                EXPECT_EQ(forwarded, panel.ForwardedLines().size());
                continue;
            }
            if (redirect) {
                // With redirect on, the lines go only to the host, so the box stays empty through
                // every row.
                EXPECT_EQ("", panel.Text(kLog));  // the log box stays as it is
                ASSERT_EQ(forwarded + 1, panel.ForwardedLines().size());
                EXPECT_EQ(row.logCode, panel.ForwardedLines().back().code);
            } else {
                ASSERT_FALSE(panel.LogLines().empty());
                EXPECT_EQ(row.firstLine, panel.LogLines()[0]);
            }
        }
    }
}

TEST(LinkStrip, APeerCloseLogsItsCodeFollowedByAnEmptyLine)
{
    // This is the same sequence a real connection produces. The lines are newest first, so the
    // empty line sits between the close code and "Server Connected".
    Panel panel;
    panel.Settings(LINK_REPLY_CONNECT, 0);
    panel.Settings(LINK_REPLY_CONNECT, LINK_CONNECTED);
    panel.Settings(LINK_REPLY_CONNECT, LINK_PEER_CLOSED);
    std::vector<std::string> lines = panel.LogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ("connected fail,code = 10064", lines[0]);
    EXPECT_EQ("", lines[1]);
    EXPECT_EQ("Server Connected", lines[2]);
}

TEST(LinkStrip, TheLogKeepsTheNewestLinesWithinItsCap)
{
    Panel panel;
    // The loop sends 3000 alternating replies, roughly 45000 characters of lines, which is past
    // the 32000 cap. The log keeping more than 20000 shows that the oldest lines are dropped
    // rather than the log being cleared. The last value, i = 2999, is odd and so logs "Send Data
    // OK".
    for (int i = 0; i < 3000; ++i)
        panel.Settings(LINK_REPLY_SEND, i % 2 ? LINK_SEND_DONE : 0);
    std::string log = panel.Text(kLog);
    EXPECT_LE(log.size(), 32000u);
    EXPECT_GT(log.size(), 20000u);
    std::vector<std::string> lines = panel.LogLines();
    EXPECT_EQ("Send Data OK", lines[0]);  // the last reply, i = 2999
    for (const std::string& line : lines)
        ASSERT_TRUE(line == "Send Data OK" || line == "Send Data Error") << line;
}

TEST(LinkStrip, ConnectsSendsAndForwardsHostLinesToTheListenerInOrder)
{
    Listener listener;
    Panel panel;
    // This text is handed over before any link exists. The exact read and the empty read below
    // show it is never sent later.
    panel.BarText(LINKPANEL_TEXT_SEND, "not yet connected");  // dropped
    panel.ConnectTo(listener.Port());
    // The connecting report arrives during the click itself, while the connected report only comes
    // after pumping.
    EXPECT_TRUE(panel.Reported(LINKSTAT_CONNECTION, 0));
    ASSERT_TRUE(wbtest::PumpUntil([&] { return panel.Reported(LINKSTAT_CONNECTION, 1); }));
    Socket peer = listener.Accept();
    ASSERT_TRUE(peer.valid());
    std::vector<std::string> lines = panel.LogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ("Server Connected", lines[0]);
    EXPECT_EQ("Connecting to server", lines[1]);
    EXPECT_EQ("Disconnect", panel.Text(kConnect));
    EXPECT_TRUE(panel.Enabled(kSend));

    panel.SetText(kSendText, "typed");
    panel.Click(kSend);
    EXPECT_EQ("typed", peer.Read(5));
    EXPECT_TRUE(panel.Reported(LINKSTAT_SEND, 0));

    // The host's program lines (code 100), as the frame forwards them.
    std::vector<std::string> program = {"G0 X0 Y0\n", "G1 X10.5 Y-3 F200\n", "M3 S1000\n",
                                        std::string(1023, 'L'), "\t; comment \xB0\n", "M30\n"};
    // The lines, including a 1023-byte one and a byte above 0x7F, must arrive byte for byte and
    // back to back. Nothing is added between them.
    std::string expected;
    for (const std::string& line : program) {
        panel.BarText(LINKPANEL_TEXT_SEND, line);
        expected += line;
    }
    std::string got = peer.Read(expected.size());
    EXPECT_EQ(expected, got);
    EXPECT_EQ("", peer.Read(1, 200));

    // A peer close is reported as connection state 2 and logs code 10064, the same as the
    // LINK_PEER_CLOSED row of ReplyTable.
    peer.Close();
    ASSERT_TRUE(wbtest::PumpUntil([&] { return panel.Reported(LINKSTAT_CONNECTION, 2); }));
    EXPECT_EQ("connected fail,code = 10064", panel.LogLines()[0]);
    EXPECT_EQ("Connect", panel.Text(kConnect));
    EXPECT_FALSE(panel.Enabled(kSend));
}

// The send box's text goes whole or not at all: one character past the
// send buffer is refused with a box and a send error, and the text stays
// in the box for the user to shorten.
TEST(LinkStrip, ASendBoxTextThatCannotGoWholeIsRefusedWithAMessage)
{
    struct Case {
        LANGID language;
        int length;
        bool sent;
    } cases[] = {{1033, 2047, true}, {1033, 2048, false}, {1033, 5000, false}, {2052, 2048, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.language << "/" << k.length);
        Listener listener;
        Panel panel(k.language);
        panel.ConnectTo(listener.Port());
        ASSERT_TRUE(wbtest::PumpUntil([&] { return panel.Reported(LINKSTAT_CONNECTION, 1); }));
        Socket peer = listener.Accept();
        ASSERT_TRUE(peer.valid());
        const std::string text(static_cast<size_t>(k.length), 'G');
        panel.SetText(kSendText, text);
        // The box is answered with IDOK. Its owner must be the panel, and its text must also
        // become the newest log line.
        wbtest::MessageBoxAnswers boxes(IDOK);
        panel.Click(kSend);
        if (k.sent) {
            EXPECT_EQ(text, peer.Read(text.size()));
            EXPECT_EQ(0u, boxes.Count());
            continue;
        }
        EXPECT_EQ("", peer.Read(1, 300));
        ASSERT_EQ(1u, boxes.Count());
        const wbtest::MessageBoxCall& box = boxes.Calls()[0];
        EXPECT_EQ(panel.hwnd(), box.owner);
        EXPECT_NE(std::string::npos, box.text.find(std::to_string(k.length))) << box.text;
        EXPECT_NE(std::string::npos, box.text.find("2047")) << box.text;
        const bool english = box.text.find("characters long") != std::string::npos;
        EXPECT_EQ(k.language == 1033, english) << box.text;
        EXPECT_EQ(box.text, panel.LogLines()[0]);
        EXPECT_TRUE(panel.Reported(LINKSTAT_SEND, 1));
        EXPECT_EQ(text, panel.Text(kSendText));
        EXPECT_EQ("Disconnect", panel.Text(kConnect));  // the link stays
    }
}

TEST(LinkStrip, ARefusedConnectReturnsThePanelToIdle)
{
    Panel panel;
    // No one listens on this port, so the connect is refused with 10061 (WSAECONNREFUSED) and the
    // panel goes back to Connect.
    panel.ConnectTo(UnusedPort());
    EXPECT_TRUE(panel.Reported(LINKSTAT_CONNECTION, 0));
    ASSERT_TRUE(wbtest::PumpUntil([&] { return panel.Reported(LINKSTAT_CONNECTION, 2); }));
    EXPECT_EQ("connected fail,code = 10061", panel.LogLines()[0]);
    EXPECT_EQ("Connect", panel.Text(kConnect));
    EXPECT_TRUE(panel.Enabled(kConnect));
    // A second try goes through the same LinkClient window.
    HWND link = FindLinkClientWindow();
    ASSERT_NE(nullptr, link);
    Listener listener;
    panel.ConnectTo(listener.Port());
    ASSERT_TRUE(wbtest::PumpUntil([&] { return panel.Reported(LINKSTAT_CONNECTION, 1); }));
    EXPECT_EQ(link, FindLinkClientWindow());
}

TEST(LinkStrip, AutoConnectPressesConnectAndPressedAgainDisconnects)
{
    Listener listener;
    // LINKPANEL_AUTOCONNECT with value 1 acts like pressing the button. The first time it
    // connects; the second time the button reads Disconnect, so it disconnects and the peer sees
    // the close.
    Panel panel;
    panel.BarText(LINKPANEL_TEXT_ADDRESS, "127.0.0.1");
    panel.Settings(LINKPANEL_PORT, listener.Port());
    panel.Settings(LINKPANEL_AUTOCONNECT, 1);
    ASSERT_TRUE(wbtest::PumpUntil([&] { return panel.Reported(LINKSTAT_CONNECTION, 1); }));
    Socket peer = listener.Accept();
    panel.Settings(LINKPANEL_AUTOCONNECT, 1);
    EXPECT_TRUE(panel.Reported(LINKSTAT_CLOSED, 0));
    EXPECT_EQ("Disconnected", panel.LogLines()[0]);
    EXPECT_EQ("Connect", panel.Text(kConnect));
    EXPECT_TRUE(peer.WaitClosed());
}

TEST(LinkStrip, CloseRequestsCloseOnlyWith255AndQuietly)
{
    Listener listener;
    // A unique_ptr keeps the Panel alive after its window is gone. Its destructor then finds no
    // window and skips the close.
    auto panel = std::make_unique<Panel>();
    panel->ConnectTo(listener.Port());
    ASSERT_TRUE(wbtest::PumpUntil([&] { return panel->Reported(LINKSTAT_CONNECTION, 1); }));
    Socket peer = listener.Accept();
    HWND window = panel->hwnd();
    HWND link = FindLinkClientWindow();
    // Only PANEL_CLOSE_VALUE closes the panel; 7 is ignored. The real close sends no status report
    // and takes the LinkClient window and its connection with it.
    panel->Settings(LINKPANEL_CLOSE, 7);
    EXPECT_TRUE(IsWindow(window));
    size_t reports = panel->Reports().size();
    panel->Settings(LINKPANEL_CLOSE, PANEL_CLOSE_VALUE);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(link));  // the LinkClient window goes with the panel
    EXPECT_EQ(reports, panel->Reports().size());
    EXPECT_TRUE(peer.WaitClosed());
}

TEST(LinkStrip, TheAlternativeFormOnlyShowsItself)
{
    // Mode 1 builds a form containing control 5009. WM_CLOSE destroys it, so the destructor does
    // nothing.
    Panel panel(1033, 1);
    ASSERT_TRUE(IsWindow(panel.hwnd()));
    EXPECT_NE(nullptr, GetDlgItem(panel.hwnd(), 5009));
    SendMessageA(panel.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(panel.hwnd()));
}
