// The shell library on its own, as the robot-group shell links it: a frame
// on CPanelHostFrame with the six bars, the outside panels of the program
// folder, recorder windows standing in for panels where a test needs to see
// what the frame sends, and a hook that records what the real panels get.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "BoundedThread.h"
#include "AppMessages.h"
#include "BarMessenger.h"
#include "ControlBar.h"
#include "CopyData.h"
#include "DockingBars.h"
#include "MsgMacros.h"
#include "PanelHook.h"
#include "PanelHostFrame.h"
#include "SettingsRecords.h"
#include "ShellApp.h"
#include "ShellSettings.h"
#include "TestSupport.h"

namespace {

class CTestHostFrame : public CPanelHostFrame {
public:
    std::vector<std::pair<int, std::string>> status;
    std::vector<std::pair<int, float>> jogs;
    int enters = 0, leaves = 0;

    void SetStatusText(int pane, const char* text) override { status.push_back({pane, text ? text : ""}); }
    int EnterFullScreen() override { return ++enters; }
    void LeaveFullScreen() override { ++leaves; }
    std::string Title() const
    {
        char text[1100] = {};
        ::GetWindowTextA(m_hWnd, text, sizeof text);
        return text;
    }

protected:
    void JogJoint(int code, float value) override { jogs.push_back({code, value}); }
    afx_msg int OnCreate(LPCREATESTRUCT cs)  // WM_CREATE
    {
        if (CPanelHostFrame::OnCreate(cs) == -1)
            return -1;
        CreateDockingBars();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestHostFrame, CPanelHostFrame)
    ON_WM_CREATE()  // int OnCreate(LPCREATESTRUCT)
END_MESSAGE_MAP()

class CTestShellApp : public CShellApp {
public:
    CTestShellApp() : CShellApp("ShellTest") {}

protected:
    CFrameWnd* NewFrameObject() override { return new CTestHostFrame; }
};
CTestShellApp theApp;

// A robot with two arm joints and one hand joint after one base part.
class CFakeData : public IPanelDataSource {
public:
    std::vector<int> kinds;
    void SendStartData(CBarMessenger&, int kind) override { kinds.push_back(kind); }
    void GetToolPoint(float xyz[3]) override { xyz[0] = 1.5f, xyz[1] = 2.5f, xyz[2] = 3.5f; }
    int PanelItemOfPart(int part) override { return part >= 1 && part <= 3 ? part : 0; }
};

void DrainQuit()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

int CountNoticeWindows(bool destroy)
{
    struct Seen { int count; bool destroy; } seen = {0, destroy};
    EnumThreadWindows(GetCurrentThreadId(), [](HWND w, LPARAM p) -> BOOL {
        char cls[64] = {};
        GetClassNameA(w, cls, sizeof cls);
        auto* s = reinterpret_cast<Seen*>(p);
        if (std::strcmp(cls, "QuorixNoticeWin") == 0) {
            ++s->count;
            if (s->destroy)
                DestroyWindow(w);
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&seen));
    return seen.count;
}

std::string ListRow(HWND panel, int row)
{
    HWND list = GetDlgItem(panel, 100);
    char text[256] = {};
    if (SendMessageA(list, LB_GETTEXTLEN, row, 0) < static_cast<LRESULT>(sizeof text))
        SendMessageA(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
    return text;
}

int ListCount(HWND panel)
{
    return static_cast<int>(SendMessageA(GetDlgItem(panel, 100), LB_GETCOUNT, 0, 0));
}

int SendText(HWND to, ULONG_PTR channel, int code, const char* text)
{
    return SendCopyDataText(to, static_cast<int>(channel), code, static_cast<int>(std::strlen(text)), text);
}

class Shell : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_barState = BarState();
        g_appSettings = AppSettings();
        g_linkState = LINK_STATE_IDLE;
        g_barState.sidepanel = g_barState.taskstrip = g_barState.msgbar = 1;
        frame = new CTestHostFrame;
        theApp.m_pMainWnd = frame;
        ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW));
        hwnd = frame->m_hWnd;
    }
    void TearDown() override
    {
        SetPanelDataSource(nullptr);
        CPanelHostFrame::ForgetPayloadAreas();
        if (IsWindow(hwnd))
            frame->DestroyWindow();
        theApp.m_pMainWnd = nullptr;
        DrainQuit();
        CountNoticeWindows(true);
        g_barState = BarState();
    }
    // A recorder in place of a panel window.
    HWND StandIn(int index, wbtest::RecorderWindow& recorder)
    {
        CBarMessenger::SetBarWindow(index, recorder.hwnd());
        return recorder.hwnd();
    }

    CTestHostFrame* frame = nullptr;
    HWND hwnd = nullptr;
};

}  // namespace

TEST_F(Shell, BarsCarryTheirIdsTitlesAndTheOutsidePanels)
{
    const UINT ids[] = {10001, 10003, 10000, 10005, 10002};
    for (int index = BAR_CODE; index <= BAR_LINK; ++index) {
        CControlBar* bar = frame->DockingBar(index);
        ASSERT_NE(bar, nullptr) << index;
        EXPECT_EQ(static_cast<UINT>(bar->GetDlgCtrlID()), ids[index]);
        EXPECT_EQ(CBarMessenger().FindBar(index), bar);
    }
    EXPECT_EQ(frame->DockingBar(BAR_GROUP), nullptr);  // the arm layout makes no Robot Group bar
    // The outside panels are children of their bars and stretched over them.
    for (int index : {BAR_PANEL, BAR_TASK, BAR_FEED}) {
        HWND panel = CBarMessenger::GetBarWindow(index);
        ASSERT_TRUE(IsWindow(panel)) << index;
        EXPECT_EQ(GetParent(panel), frame->DockingBar(index)->m_hWnd);
    }
    // Shown by their flags (the frame itself is not on screen here).
    EXPECT_NE(frame->DockingBar(BAR_PANEL)->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(frame->DockingBar(BAR_CODE)->GetStyle() & WS_VISIBLE, 0u);  // codebar flag 0
}

TEST_F(Shell, MessengerResultsByBarAndPanel)
{
    CBarMessenger m;
    EXPECT_EQ(m.SendToBar(BAR_GROUP, 1, 1), BARSEND_NO_BAR);
    EXPECT_EQ(m.SendToBar(-1, 1, 1), BARSEND_NO_BAR);
    CBarMessenger::SetBarWindow(BAR_LINK, nullptr);
    EXPECT_EQ(m.SendToBar(BAR_LINK, 1, 1), BARSEND_NO_PANEL);
    wbtest::RecorderWindow link;
    StandIn(BAR_LINK, link);
    EXPECT_EQ(m.SendToBar(BAR_LINK, LINKPANEL_PORT, -5), BARSEND_OK);
    ASSERT_EQ(link.MessagesOf(WM_LINK_PANEL).size(), 1u);
    EXPECT_EQ(link.MessagesOf(WM_LINK_PANEL)[0].lParam, static_cast<LPARAM>(-5));  // sign-extended
    EXPECT_EQ(CBarMessenger::GetBarMessage(BAR_GROUP), WM_GROUP_COMMAND);
    EXPECT_EQ(CBarMessenger::GetBarMessage(6), 0u);
}

TEST_F(Shell, CloseRequestsGoOnceInOrderWithTheStatusPanelsFloat)
{
    wbtest::RecorderWindow panels[BAR_COUNT];
    for (int i = 0; i < BAR_COUNT; ++i)
        StandIn(i, panels[i]);
    PanelHook hook;
    CBarMessenger().CloseBarWindows();
    CBarMessenger().CloseBarWindows();  // nothing left to close
    const std::vector<PanelMessage>& sent = hook.All();
    const struct { int bar; UINT msg; } order[] = {{BAR_TASK, WM_TASK_COMMAND}, {BAR_PANEL, WM_PANEL_COMMAND},
                                                   {BAR_CODE, WM_CODE_COMMAND}, {BAR_FEED, WM_FEED_COMMAND},
                                                   {BAR_LINK, WM_LINK_PANEL},   {BAR_GROUP, WM_GROUP_COMMAND}};
    ASSERT_EQ(sent.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(sent[i].window, panels[order[i].bar].hwnd()) << i;
        EXPECT_EQ(sent[i].msg, order[i].msg) << i;
        EXPECT_EQ(sent[i].wParam, 255);
        if (order[i].bar == BAR_PANEL)
            EXPECT_FLOAT_EQ(sent[i].Float(), 0.99f);
        else
            EXPECT_EQ(sent[i].lParam, 255);
    }
    for (int i = 0; i < BAR_COUNT; ++i)
        EXPECT_EQ(CBarMessenger::GetBarWindow(i), nullptr);
}

TEST_F(Shell, EachStartDataKindWaitsForItsOwnPanelOnly)
{
    CFakeData data;
    SetPanelDataSource(&data);
    wbtest::RecorderWindow task, feed, link;
    CBarMessenger::SetBarWindow(BAR_PANEL, nullptr);
    StandIn(BAR_TASK, task);
    StandIn(BAR_FEED, feed);
    StandIn(BAR_LINK, link);
    CBarMessenger m;
    EXPECT_EQ(m.SendInitialData(START_DATA_PANEL), 1);  // no Status Panel
    EXPECT_EQ(m.SendInitialData(START_DATA_TASK), 0);
    EXPECT_EQ(m.SendInitialData(START_DATA_FEED), 0);
    EXPECT_EQ(m.SendInitialData(START_DATA_LINK), 0);
    EXPECT_EQ(m.SendInitialData(START_DATA_NONE), 0);
    EXPECT_EQ(m.SendInitialData(START_DATA_GROUP), 0);
    EXPECT_EQ(data.kinds, (std::vector<int>{START_DATA_TASK, START_DATA_FEED, START_DATA_LINK}));
    CBarMessenger::SetBarWindow(BAR_LINK, nullptr);
    EXPECT_EQ(m.SendInitialData(START_DATA_LINK), 1);
    // The reset after an unload.
    wbtest::RecorderWindow panel;
    StandIn(BAR_PANEL, panel);
    PanelHook hook;
    EXPECT_EQ(m.SendInitialData(START_DATA_RESET), 0);
    ASSERT_EQ(hook.All().size(), 2u);
    EXPECT_EQ(hook.All()[0].msg, WM_TASK_COMMAND);
    EXPECT_EQ(hook.All()[0].wParam, TASK_RESET);
    EXPECT_EQ(hook.All()[1].msg, WM_PANEL_COMMAND);
    EXPECT_EQ(hook.All()[1].wParam, PANEL_RESET);
}

// The Robot Group panel's start data: background colour, font height and
// the robot-cell database beside the program, so that its tree persists.
class CTestGroupBar : public CGroupBar {
public:
    using CGroupBar::SendStartData;
};

TEST_F(Shell, GroupBarGivesThePanelTheDatabaseBesideTheProgram)
{
    wbtest::RecorderWindow panel;
    PanelHook hook;
    CTestGroupBar().SendStartData(panel.hwnd());
    std::vector<PanelMessage> commands = hook.Of(WM_GROUP_COMMAND, panel.hwnd());
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].wParam, GROUPPANEL_BK_COLOR);
    EXPECT_EQ(commands[0].lParam, 0xCDCDCD);
    EXPECT_EQ(commands[1].wParam, GROUPPANEL_FONT_HEIGHT);
    EXPECT_EQ(commands[1].lParam, 16);
    std::vector<PanelMessage> paths = hook.Of(WM_COPYDATA, panel.hwnd(), COPYDATA_BAR_TEXT);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].code, GROUPPANEL_TEXT_DB_PATH);
    EXPECT_EQ(paths[0].text, wbtest::ProgramFolder() + "devices.db");
}

// A program line reaches the Connect Tool only while the link is up and
// "Sync RA" is ticked; a Sync RA value other than 0 or 1 is ignored.
TEST_F(Shell, ProgramLinesForwardedOnlyWhileConnectedAndSynced)
{
    wbtest::RecorderWindow link;
    StandIn(BAR_LINK, link);
    link.OnMessage(WM_COPYDATA, [&](WPARAM, LPARAM) -> LRESULT {
        SendMessageA(hwnd, WM_LINK_STATUS, LINKSTAT_SEND, 0);  // sent, as the Connect Tool says
        return TRUE;
    });
    const struct { int linkValue; int sync; bool sent; } rows[] = {
        {1, 1, true}, {1, 0, false}, {0, 1, false}, {2, 1, false}, {1, 7, false /* stays 0 */},
    };
    for (const auto& row : rows) {
        SendMessageA(hwnd, WM_CODE_NOTIFY, CODE_SYNC_RA, 0);
        SendMessageA(hwnd, WM_LINK_STATUS, LINKSTAT_CONNECTION, row.linkValue);
        SendMessageA(hwnd, WM_CODE_NOTIFY, CODE_SYNC_RA, row.sync);
        link.Clear();
        SendText(hwnd, COPYDATA_PROGRAM_TEXT, PROGRAM_TEXT_LINE, "MOVJ P1");
        ASSERT_EQ(link.CopyData().size(), row.sent ? 1u : 0u) << row.linkValue << "/" << row.sync;
        if (row.sent) {
            const auto* record = reinterpret_cast<const CopyDataRecord*>(link.CopyData()[0].bytes.data());
            EXPECT_EQ(link.CopyData()[0].channel, COPYDATA_BAR_TEXT);
            EXPECT_EQ(record->code, LINKPANEL_TEXT_SEND);
            EXPECT_STREQ(record->text, "MOVJ P1");
        }
    }
    // Closed by the peer: no more lines.
    SendMessageA(hwnd, WM_CODE_NOTIFY, CODE_SYNC_RA, 1);
    SendMessageA(hwnd, WM_LINK_STATUS, LINKSTAT_CONNECTION, 1);
    SendMessageA(hwnd, WM_LINK_STATUS, LINKSTAT_CLOSED, 0);
    link.Clear();
    SendText(hwnd, COPYDATA_PROGRAM_TEXT, PROGRAM_TEXT_LINE, "MOVJ P2");
    EXPECT_TRUE(link.CopyData().empty());
    EXPECT_EQ(g_linkState, LINK_STATE_IDLE);
}

// A stand-in for the program editor that counts presses of its Stop button.
class StopCounter {
public:
    StopCounter() : m_hwnd(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr))
    {
        SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_base = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
    }
    ~StopCounter() { DestroyWindow(m_hwnd); }
    HWND hwnd() const { return m_hwnd; }
    int stops = 0;

private:
    static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<StopCounter*>(GetWindowLongPtrA(w, GWLP_USERDATA));
        if (msg == WM_COMMAND && LOWORD(wParam) == CODE_BUTTON_STOP)
            ++self->stops;
        return CallWindowProcA(self->m_base, w, msg, wParam, lParam);
    }
    HWND m_hwnd;
    WNDPROC m_base = nullptr;
};

// With Sync RA ticked, a line that cannot go out (no link, a send the
// Connect Tool reports failed, or a line it takes without a report, as it
// drops one while its own state is not connected) presses the editor's Stop and, once the run
// has returned, says from which line the program was not sent: once per run.
// A synced run that begins without a link is stopped at its begin.
TEST_F(Shell, ASyncedLineThatCannotGoOutStopsTheRunOnce)
{
    wbtest::RecorderWindow link, feed;
    StandIn(BAR_LINK, link);
    StandIn(BAR_FEED, feed);
    StopCounter pad;
    CBarMessenger::SetBarWindow(BAR_CODE, pad.hwnd());
    constexpr int kNoReport = -1;
    int sendReport = 0;  // what the Connect Tool reports for each line it takes
    link.OnMessage(WM_COPYDATA, [&](WPARAM, LPARAM) -> LRESULT {
        if (sendReport != kNoReport)
            SendMessageA(hwnd, WM_LINK_STATUS, LINKSTAT_SEND, sendReport);
        return TRUE;
    });
    const struct {
        int linkValue, sync;
        int sendReport;
        int lines;  // lines of the run before its report is shown
        const char* said;  // in the report; null: none, and no Stop
    } rows[] = {
        {1, 1, 0, 2, nullptr},
        {1, 1, 1, 2, "from the line MOVJ P1 on"},
        {1, 1, kNoReport, 2, "from the line MOVJ P1 on"},
        {2, 1, 0, 3, "from the line MOVJ P1 on"},
        {0, 1, 0, 1, "from the line MOVJ P1 on"},
        {2, 0, 0, 2, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.linkValue << "/" << row.sync << "/" << row.sendReport);
        SendMessageA(hwnd, WM_LINK_STATUS, LINKSTAT_CONNECTION, row.linkValue);
        SendMessageA(hwnd, WM_CODE_NOTIFY, CODE_SYNC_RA, row.sync);
        sendReport = row.sendReport;
        pad.stops = 0;
        feed.Clear();
        wbtest::MessageBoxAnswers boxes(IDOK);
        for (int i = 1; i <= row.lines; ++i)
            SendText(hwnd, COPYDATA_PROGRAM_TEXT, PROGRAM_TEXT_LINE, ("MOVJ P" + std::to_string(i)).c_str());
        wbtest::PumpMessages(50);
        EXPECT_EQ(pad.stops, row.said ? 1 : 0);
        ASSERT_EQ(boxes.Count(), row.said ? 1u : 0u);
        if (!row.said)
            continue;
        EXPECT_EQ(boxes.Calls()[0].owner, hwnd);
        EXPECT_NE(boxes.LastText().find(row.said), std::string::npos) << boxes.LastText();
        ASSERT_EQ(feed.CopyData().size(), 1u);
        const auto* record = reinterpret_cast<const CopyDataRecord*>(feed.CopyData()[0].bytes.data());
        EXPECT_EQ(record->text, boxes.LastText());
        EXPECT_EQ(record->code, LINKLOG_CONNECT_ERROR);
    }
    // A synced run that begins without a link: stopped at its begin.
    for (int linkValue : {0, 1, 2}) {
        SendMessageA(hwnd, WM_LINK_STATUS, LINKSTAT_CONNECTION, linkValue);
        SendMessageA(hwnd, WM_CODE_NOTIFY, CODE_SYNC_RA, 1);
        pad.stops = 0;
        wbtest::MessageBoxAnswers boxes(IDOK);
        SendMessageA(hwnd, WM_CODE_NOTIFY, CODE_RUN_STATE, RUN_BEGIN);
        wbtest::PumpMessages(50);
        const bool refused = linkValue != LINK_STATE_CONNECTED;
        EXPECT_EQ(pad.stops, refused ? 1 : 0) << linkValue;
        ASSERT_EQ(boxes.Count(), refused ? 1u : 0u) << linkValue;
        if (refused) {
            EXPECT_NE(boxes.LastText().find("no robot controller is connected"), std::string::npos);
        }
    }
}

// Every known report writes pane 0, a sent line too (it replaces the error
// of an earlier refused send); an unknown one leaves it.
TEST_F(Shell, LinkStatusSetsTheStateAndPaneZero)
{
    const struct { int what, value, state; bool pane; } rows[] = {
        {1, 0, 0, true}, {1, 1, 1, true}, {1, 2, 2, true}, {2, 0, 2, true},
        {2, 1, 2, true}, {3, 1, 0, true}, {1, 1, 1, true}, {3, 0, 0, true}, {4, 0, 0, false},
    };
    for (const auto& row : rows) {
        frame->status.clear();
        SendMessageA(hwnd, WM_LINK_STATUS, row.what, row.value);
        EXPECT_EQ(g_linkState, row.state) << row.what << "/" << row.value;
        EXPECT_EQ(frame->status.size(), row.pane ? 1u : 0u) << row.what << "/" << row.value;
        if (row.pane && !frame->status.empty()) {
            EXPECT_EQ(frame->status[0].first, 0);
        }
    }
}

TEST_F(Shell, LinkLogGoesToRTMessageAndToANoticeWhileItsBarIsHidden)
{
    wbtest::RecorderWindow feed;
    StandIn(BAR_FEED, feed);
    const struct { int msgbar, code, notices; } rows[] = {
        {0, 1, 1}, {0, 2, 1}, {0, 3, 0}, {1, 1, 0}, {1, 2, 0},
    };
    for (const auto& row : rows) {
        g_barState.msgbar = row.msgbar;
        feed.Clear();
        SendText(hwnd, COPYDATA_LINK_LOG, row.code, "link lost");
        ASSERT_EQ(feed.CopyData().size(), 1u);
        const auto* record = reinterpret_cast<const CopyDataRecord*>(feed.CopyData()[0].bytes.data());
        EXPECT_EQ(record->code, row.code);
        EXPECT_STREQ(record->text, "link lost");
        EXPECT_EQ(CountNoticeWindows(true), row.notices) << row.msgbar << "/" << row.code;
    }
}

TEST_F(Shell, RunStatesShowAsTheirFloatsInTheStatusPanel)
{
    wbtest::RecorderWindow panel;
    StandIn(BAR_PANEL, panel);
    const struct { int state; float shown; } rows[] = {
        {1000, 10.1f}, {1010, 0.0f}, {1111, 11.11f}, {1313, 13.13f},
        {2121, 21.21f}, {2222, 22.22f}, {3131, 31.31f}, {9999, 99.99f},
    };
    for (const auto& row : rows) {
        panel.Clear();
        SendMessageA(hwnd, WM_CODE_NOTIFY, CODE_RUN_STATE, row.state);
        ASSERT_EQ(panel.MessagesOf(WM_PANEL_COMMAND).size(), 1u) << row.state;
        EXPECT_EQ(panel.MessagesOf(WM_PANEL_COMMAND)[0].wParam, static_cast<WPARAM>(PANEL_RUN_STATE));
        EXPECT_EQ(ParamToFloat(panel.MessagesOf(WM_PANEL_COMMAND)[0].lParam), row.shown) << row.state;
    }
    panel.Clear();
    SendMessageA(hwnd, WM_CODE_NOTIFY, CODE_RUN_STATE, 4444);
    EXPECT_TRUE(panel.Messages().empty());
}

TEST_F(Shell, TitleFromTheModelTheProgramPathAndItsClose)
{
    SendText(hwnd, COPYDATA_MODEL_TITLE, 0, "KV31507");
    EXPECT_EQ(frame->Title(), "Quorix Workcell - KV31507");
    SendText(hwnd, COPYDATA_PROGRAM_TEXT, PROGRAM_TEXT_PATH, "C:\\prog\\a.prg");
    EXPECT_EQ(frame->Title(), "Quorix Workcell - C:\\prog\\a.prg");
    SendMessageA(hwnd, WM_CODE_NOTIFY, CODE_FILE, CODE_FILE_OPEN);
    EXPECT_EQ(frame->Title(), "Quorix Workcell - C:\\prog\\a.prg");
    SendMessageA(hwnd, WM_CODE_NOTIFY, CODE_FILE, CODE_FILE_CLOSE);
    EXPECT_EQ(frame->Title(), "Quorix Workcell");
    // Records of the wrong size or with a text length past 1023 are not read.
    CopyDataRecord record = {};
    record.kind = COPYDATA_KIND_TEXT;
    std::strcpy(record.text, "bad");
    record.textLength = 3;
    COPYDATASTRUCT cds = {COPYDATA_MODEL_TITLE, sizeof record - 1, &record};
    SendMessageA(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    record.textLength = 1024;
    cds.cbData = sizeof record;
    SendMessageA(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    record.kind = COPYDATA_KIND_DATA;
    record.textLength = 3;
    SendMessageA(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    EXPECT_EQ(frame->Title(), "Quorix Workcell");
}

TEST_F(Shell, ViewNotificationsAndJogRequests)
{
    SendMessageA(hwnd, WM_FRAME_NOTIFY, VN_ENTER_FULLSCREEN, 0);
    SendMessageA(hwnd, WM_FRAME_NOTIFY, VN_LEAVE_FULLSCREEN, 0);
    SendMessageA(hwnd, WM_FRAME_NOTIFY, VN_ZOOM_CHANGED, 0);
    EXPECT_EQ(frame->enters, 1);
    EXPECT_EQ(frame->leaves, 1);
    SendMessageA(hwnd, WM_TASK_NOTIFY, 161, FloatToParam(2.5f));
    SendMessageA(hwnd, WM_TASK_NOTIFY, TASK_INITIAL_POSE, FloatToParam(99.99f));
    ASSERT_EQ(frame->jogs.size(), 2u);
    EXPECT_EQ(frame->jogs[0], std::make_pair(161, 2.5f));
    EXPECT_EQ(frame->jogs[1], std::make_pair(15, 99.99f));
    // A joint value of the scene: the part's Status Panel item, then the tool point.
    CFakeData data;
    SetPanelDataSource(&data);
    wbtest::RecorderWindow panel;
    StandIn(BAR_PANEL, panel);
    SendMessageA(hwnd, WM_FRAME_NOTIFY, VN_JOINT_VALUE + 2, FloatToParam(-12.5f));
    SendMessageA(hwnd, WM_FRAME_NOTIFY, VN_JOINT_VALUE + 0, FloatToParam(3.0f));  // a base part: no item
    auto sent = panel.MessagesOf(WM_PANEL_COMMAND);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].wParam, 2u);
    EXPECT_EQ(ParamToFloat(sent[0].lParam), -12.5f);
    EXPECT_EQ(sent[1].wParam, static_cast<WPARAM>(PANEL_TCP_X));
    EXPECT_EQ(ParamToFloat(sent[3].lParam), 3.5f);
}

// Pointer payloads are read only from the registered ring and never from a
// message another thread sent; a wild pointer posted from outside is left
// alone (the frame used to copy a text from any lParam).
TEST_F(Shell, PointerPayloadsOnlyFromTheRegisteredRing)
{
    static char ring[4][255] = {};
    std::strcpy(ring[1], "x 1.00 y 2.00 z 3.00");
    char outside[] = "x 9 y 9 z 9";
    auto paneOne = [&] {
        std::vector<std::string> texts;
        for (const auto& s : frame->status)
            if (s.first == 1)
                texts.push_back(s.second);
        return texts;
    };
    SendMessageA(hwnd, WM_FRAME_NOTIFY, VN_CURSOR_POSITION, reinterpret_cast<LPARAM>(ring[1]));
    EXPECT_TRUE(paneOne().empty()) << "no area registered yet";
    CPanelHostFrame::AllowPayloadArea(ring, sizeof ring);
    SendMessageA(hwnd, WM_FRAME_NOTIFY, VN_CURSOR_POSITION, reinterpret_cast<LPARAM>(ring[1]));
    PostMessageA(hwnd, WM_FRAME_NOTIFY, VN_CURSOR_POSITION, reinterpret_cast<LPARAM>(ring[1]));
    SendMessageA(hwnd, WM_FRAME_NOTIFY, VN_CURSOR_POSITION, reinterpret_cast<LPARAM>(outside));
    PostMessageA(hwnd, WM_FRAME_NOTIFY, VN_CURSOR_POSITION, 0x10);
    PostMessageA(hwnd, WM_FRAME_NOTIFY, 16612, 0x20);  // kind 6: values, no receiver
    wbtest::PumpMessages(100);
    EXPECT_EQ(paneOne(), (std::vector<std::string>{ring[1], ring[1]}));
    // A text without its NUL is cut at the end of the ring.
    std::memset(ring[3], 'A', sizeof ring[3]);
    SendMessageA(hwnd, WM_FRAME_NOTIFY, VN_CURSOR_POSITION, reinterpret_cast<LPARAM>(ring[3]));
    ASSERT_EQ(paneOne().size(), 3u);
    EXPECT_EQ(paneOne()[2], std::string(255, 'A'));
    // Another thread's send, even with a pointer into the ring.
    wbtest::BoundedThread sender("another thread's send of a ring pointer", [&] {
        SendMessageA(hwnd, WM_FRAME_NOTIFY, VN_CURSOR_POSITION, reinterpret_cast<LPARAM>(ring[1]));
    });
    ASSERT_TRUE(sender.Join());
    EXPECT_EQ(paneOne().size(), 3u);
}

namespace {
std::string Hex(unsigned long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llx", value);
    return text;
}
unsigned long long FromHex(const std::string& text)
{
    return std::strtoull(text.c_str(), nullptr, 16);
}
}  // namespace

// args: frame window, a pointer into the frame's registered ring, the name
// of the event to set when done (all in hex but the name).
WB_CHILD(notify_from_outside)
{
    if (args.size() < 3)
        return 2;
    HWND frame = reinterpret_cast<HWND>(static_cast<UINT_PTR>(FromHex(args[0])));
    const LPARAM inRing = static_cast<LPARAM>(FromHex(args[1]));
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(frame, WM_FRAME_NOTIFY, VN_CURSOR_POSITION, inRing, SMTO_NORMAL, 10000, &answer);
    PostMessageA(frame, WM_FRAME_NOTIFY, VN_CURSOR_POSITION, 0x1234);  // a wild pointer
    PostMessageA(frame, WM_FRAME_NOTIFY, 16612, 0x1234);                // kind 6: count values at lParam
    HANDLE done = OpenEventA(EVENT_MODIFY_STATE, FALSE, args[2].c_str());
    if (done) {
        SetEvent(done);
        CloseHandle(done);
    }
    return 0;
}

// Another process's send is refused even with a pointer that would be
// valid here; its posted wild pointers are not read (the frame used to read
// a text at any lParam it was sent).
TEST_F(Shell, PointerPayloadsFromAnotherProcessAreNotRead)
{
    static char ring[2][255] = {"x 5.00 y 6.00 z 7.00"};
    CPanelHostFrame::AllowPayloadArea(ring, sizeof ring);
    const std::string eventName = "Local\\QuorixShellTestDone_" + std::to_string(GetCurrentProcessId());
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    ASSERT_NE(done, nullptr);
    wbtest::ChildProcess child("notify_from_outside",
                               {Hex(reinterpret_cast<UINT_PTR>(hwnd)), Hex(reinterpret_cast<UINT_PTR>(ring[0])),
                                eventName});
    ASSERT_TRUE(child.Started());
    EXPECT_TRUE(wbtest::PumpUntil([&] { return WaitForSingleObject(done, 0) == WAIT_OBJECT_0; }, 20000));
    EXPECT_EQ(child.Wait(10000), 0);
    CloseHandle(done);
    wbtest::PumpMessages(100);  // the posted ones
    for (const auto& s : frame->status)
        EXPECT_NE(s.first, 1) << s.second;
    EXPECT_TRUE(IsWindow(hwnd));
}

TEST_F(Shell, ABarThatCannotBeCreatedLeavesTheOthers)
{
    frame->DestroyWindow();
    DrainQuit();
    // Refuses the Status Panel's bar window (id 10003).
    static HHOOK hook = SetWindowsHookExA(WH_CBT, [](int code, WPARAM w, LPARAM l) -> LRESULT {
        if (code == HCBT_CREATEWND) {
            auto* create = reinterpret_cast<CBT_CREATEWNDA*>(l);
            if ((create->lpcs->style & WS_CHILD) && create->lpcs->hMenu == reinterpret_cast<HMENU>(10003))
                return 1;
        }
        return CallNextHookEx(hook, code, w, l);
    }, nullptr, GetCurrentThreadId());
    frame = new CTestHostFrame;
    theApp.m_pMainWnd = frame;
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    hwnd = frame->m_hWnd;
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(frame->DockingBar(BAR_PANEL), nullptr);
    for (int index : {BAR_TASK, BAR_FEED, BAR_LINK})
        EXPECT_NE(frame->DockingBar(index), nullptr) << index;
    EXPECT_TRUE(IsWindow(CBarMessenger::GetBarWindow(BAR_TASK)));
}

// ---- the outside panels ----------------------------------------------------------------

TEST_F(Shell, ActionPanelButtonsSendJogCodesWithTheChosenStep)
{
    HWND task = CBarMessenger::GetBarWindow(BAR_TASK);
    ASSERT_TRUE(IsWindow(task));
    SendMessageA(task, WM_TASK_COMMAND, TASK_ARM_COUNT, 6);
    SendMessageA(task, WM_TASK_COMMAND, TASK_HAND_COUNT, 2);
    auto click = [&](int id) { SendMessageA(task, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
    const struct { int id; int code; float step; } rows[] = {
        {1001, 161, 1.0f}, {1000, 161, -1.0f}, {1011, 166, 1.0f}, {1100, 177, -1.0f}, {1103, 178, 1.0f},
        {1012, 0, 0.0f} /* no 7th arm joint */, {1104, 0, 0.0f} /* no 3rd hand joint */,
    };
    for (const auto& row : rows) {
        frame->jogs.clear();
        click(row.id);
        if (row.code == 0) {
            EXPECT_TRUE(frame->jogs.empty()) << row.id;
            continue;
        }
        ASSERT_EQ(frame->jogs.size(), 1u) << row.id;
        EXPECT_EQ(frame->jogs[0], std::make_pair(row.code, row.step)) << row.id;
    }
    SendMessageA(GetDlgItem(task, 1300), CB_SETCURSEL, 2, 0);  // step 5
    frame->jogs.clear();
    click(1002);
    click(1200);  // Home
    ASSERT_EQ(frame->jogs.size(), 2u);
    EXPECT_EQ(frame->jogs[0], std::make_pair(162, -5.0f));
    EXPECT_EQ(frame->jogs[1], std::make_pair(15, 99.99f));
    SendMessageA(task, WM_TASK_COMMAND, TASK_RESET, 0);
    frame->jogs.clear();
    click(1001);
    EXPECT_TRUE(frame->jogs.empty());
    SendMessageA(task, WM_TASK_COMMAND, TASK_CLOSE, 255);
    EXPECT_FALSE(IsWindow(task));
}

TEST_F(Shell, StatusPanelShowsJointsToolPointAndRunState)
{
    HWND panel = CBarMessenger::GetBarWindow(BAR_PANEL);
    ASSERT_TRUE(IsWindow(panel));
    CFakeData data;
    SetPanelDataSource(&data);
    CBarMessenger().SendPanelValue(BAR_PANEL, 2, 45.25f);
    CBarMessenger().SendFloatToBar(BAR_PANEL, 1, -10.0f);
    SendMessageA(hwnd, WM_CODE_NOTIFY, CODE_RUN_STATE, RUN_STARTED);
    const std::vector<std::string> rows = {"J1  -10.00", "J2  45.25", "X  1.50", "Y  2.50", "Z  3.50", "Run  11.11"};
    ASSERT_EQ(ListCount(panel), static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(ListRow(panel, static_cast<int>(i)), rows[i]);
    SendMessageA(panel, WM_PANEL_COMMAND, static_cast<WPARAM>(PANEL_RESET), 0);
    EXPECT_EQ(ListCount(panel), 0);
    CBarMessenger().CloseBarWindows();
    EXPECT_FALSE(IsWindow(panel));
}

// The panels take their texts from res\2052\<panel>Res.dll for language 2052.
TEST_F(Shell, PanelTextsFromTheirLanguageLibraries)
{
    frame->DestroyWindow();
    DrainQuit();
    g_appSettings.languageId = 2052;
    frame = new CTestHostFrame;
    theApp.m_pMainWnd = frame;
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    hwnd = frame->m_hWnd;
    wchar_t text[64] = {};
    GetWindowTextW(GetDlgItem(CBarMessenger::GetBarWindow(BAR_TASK), 1200), text, 64);
    EXPECT_EQ(std::wstring(text), L"\x56DE\x96F6");  // "回零"
    HWND side = CBarMessenger::GetBarWindow(BAR_PANEL);
    SendMessageA(side, WM_PANEL_COMMAND, 1, FloatToParam(5.0f));
    SendMessageW(GetDlgItem(side, 100), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::wstring(text), L"\x8F74" L"1  5.00");  // "轴1"
}

TEST_F(Shell, RTMessageKeepsTheNewestLinesLast)
{
    HWND feed = CBarMessenger::GetBarWindow(BAR_FEED);
    ASSERT_TRUE(IsWindow(feed));
    SendText(feed, COPYDATA_BAR_TEXT, FEED_TEXT_LOG_PATH, "C:\\logs");  // a folder, not a line
    EXPECT_EQ(ListCount(feed), 0);
    for (int i = 1; i <= 505; ++i)
        SendText(feed, COPYDATA_BAR_TEXT, FEED_TEXT_LINE, ("line " + std::to_string(i)).c_str());
    EXPECT_EQ(ListCount(feed), 500);
    EXPECT_EQ(ListRow(feed, 0), "line 6");
    EXPECT_EQ(ListRow(feed, 499), "line 505");
}

TEST_F(Shell, ANoticeClosesItself)
{
    g_barState.msgbar = 0;
    SendText(hwnd, COPYDATA_LINK_LOG, 1, "connect failed");
    ASSERT_EQ(CountNoticeWindows(false), 1);
    EXPECT_TRUE(wbtest::PumpUntil([] { return CountNoticeWindows(false) == 0; }, 6000));
}

// Both shells' frames drop these before any handling; everything else of
// the same messages goes on.
TEST(ShellFrame, DropsEscSpaceActivationAndScreenSaver)
{
    struct Probe : CShellFrame {
        using CShellFrame::IsDroppedFrameMessage;
    };
    const struct {
        UINT message;
        WPARAM wParam;
        bool dropped;
    } cases[] = {
        {WM_CHAR, 27, true},
        {WM_CHAR, 32, true},
        {WM_CHAR, 'a', false},
        {WM_CHAR, 13, false},
        {WM_ACTIVATE, WA_ACTIVE, true},
        {WM_ACTIVATE, WA_INACTIVE, true},
        {WM_SYSCOMMAND, SC_SCREENSAVE, true},
        {WM_SYSCOMMAND, SC_MONITORPOWER | 2, true},
        {WM_SYSCOMMAND, SC_CLOSE, false},
        {WM_SYSCOMMAND, SC_MINIMIZE, false},
        {WM_KEYDOWN, VK_ESCAPE, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Probe::IsDroppedFrameMessage(c.message, c.wParam), c.dropped)
            << "message " << c.message << " wParam " << c.wParam;
}

// The layer's boxes (AfxMessageBox, CWnd::MessageBox) of an application on
// the shell go through AppMessageBox, which test programs answer.
TEST(ShellApp, LayerBoxesReachTheWorkbenchsBoxFunction)
{
    wbtest::ModalDismisser systemBox(IDCANCEL);  // a system box fails the test instead of waiting
    wbtest::MessageBoxAnswers answers(IDNO);
    EXPECT_EQ(IDNO, AfxMessageBox("application box", MB_YESNO));
    EXPECT_EQ(IDNO, CWnd().MessageBox("window box", "Caption", MB_YESNO));
    ASSERT_EQ(2u, answers.Count());
    EXPECT_EQ("application box", answers.Calls()[0].text);
    EXPECT_EQ("ShellTest", answers.Calls()[0].caption);
    EXPECT_EQ("window box", answers.Calls()[1].text);
    EXPECT_TRUE(systemBox.Captions().empty());
}
