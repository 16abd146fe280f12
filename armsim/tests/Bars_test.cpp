// The docking bars and their outside panels in the running simulator: how
// the bars dock, what the panels receive at the start and after a robot
// load, jogging from the Action Panel with the values shown in the Status
// Panel and the moves in RT Message, and a missing panel library.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "ARMSelectData.h"
#include "AppDriver.h"
#include "BarMessenger.h"
#include "ControlBar.h"
#include "KinCalls.h"
#include "MainFrame.h"
#include "PanelHook.h"
#include "ProgramCopy.h"
#include "RobotLoader.h"
#include "SettingsRecords.h"
#include "StatusBar.h"
#include "TestSupport.h"
#include "TextBuffer.h"

namespace {

// The product's panel libraries that other modules build: left out, so
// that only the outside panels answer.
const std::vector<std::string> kOtherPanels = {"ProgramPad.dll", "LinkStrip.dll", "CellRoster.dll"};

RECT BarRect(CMainFrame* f, int index)
{
    RECT r = {};
    if (CControlBar* bar = f->DockingBar(index))
        GetWindowRect(bar->m_hWnd, &r);
    return r;
}

std::vector<std::string> ListRows(HWND panel)
{
    std::vector<std::string> rows;
    HWND list = GetDlgItem(panel, 100);
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[300] = {};
        if (SendMessageA(list, LB_GETTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof text))
            SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        rows.push_back(text);
    }
    return rows;
}

bool HasRow(HWND panel, const std::string& row)
{
    for (const std::string& r : ListRows(panel))
        if (r == row)
            return true;
    return false;
}

// (item, value) pairs of one panel's command message, in order.
std::vector<std::pair<int, int>> Items(const PanelHook& hook, UINT msg)
{
    std::vector<std::pair<int, int>> items;
    for (const PanelMessage& m : hook.Of(msg))
        items.push_back({static_cast<int>(m.wParam), static_cast<int>(m.lParam)});
    return items;
}

void Click(HWND panel, int id)
{
    SendMessageA(panel, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// argument "1" or "0": [sys] casamecolumn.
WB_CHILD(bars_docking)
{
    CheckList c("bars_docking");
    const bool sameColumn = !args.empty() && args[0] == "1";
    RunAppSteps({
        [&](CMainFrame* f) {
            for (int index = BAR_CODE; index <= BAR_LINK; ++index)
                c.Check(f->DockingBar(index) != nullptr, "bar " + std::to_string(index));
            c.Check(f->DockingBar(BAR_PANEL)->IsWindowVisible() && f->DockingBar(BAR_TASK)->IsWindowVisible(),
                    "Status and Action Panel shown by their flags");
            c.Check(!f->DockingBar(BAR_CODE)->IsWindowVisible(), "Code Editor hidden by codebar=0");
            const RECT side = BarRect(f, BAR_PANEL), task = BarRect(f, BAR_TASK);
            RECT view = {};
            GetWindowRect(f->GetMainViewWnd(), &view);
            c.Check(side.left >= view.right && task.left >= view.right, "both right of the view");
            if (sameColumn)
                c.Check(task.left == side.left && task.right == side.right && task.top >= side.bottom - 1,
                        "one column, the Action Panel under the Status Panel");
            else
                c.Check(task.left != side.left, "two columns");
            // Full screen hides the shown bars and brings them back.
            f->SendMessage(WM_FRAME_NOTIFY, VN_ENTER_FULLSCREEN, 0);
        },
        [&](CMainFrame* f) {
            c.Check(!f->DockingBar(BAR_PANEL)->IsWindowVisible(), "Status Panel hidden in full screen");
            f->SendMessage(WM_FRAME_NOTIFY, VN_LEAVE_FULLSCREEN, 0);
        },
        [&](CMainFrame* f) {
            c.Check(f->DockingBar(BAR_PANEL)->IsWindowVisible() && f->DockingBar(BAR_TASK)->IsWindowVisible(),
                    "both back after full screen");
            c.Check(!f->DockingBar(BAR_CODE)->IsWindowVisible(), "the hidden bar stays hidden");
            // The view posts its cursor position from its ring: the frame takes it.
            PostMessageA(f->GetMainViewWnd(), WM_MOUSEMOVE, 0, MAKELPARAM(50, 50));
        },
        [&](CMainFrame* f) {
            auto* status = static_cast<CStatusBar*>(CWnd::FromHandlePermanent(GetDlgItem(f->m_hWnd, AFX_IDW_STATUS_BAR)));
            const CString text = status ? status->GetPaneText(1) : CString();
            c.Check(std::strncmp(text, "x ", 2) == 0, std::string("cursor position in pane 1: ") + text.GetString());
        },
    });
    return c.Failures();
}

WB_CHILD(bars_robot)
{
    CheckList c("bars_robot");
    PanelHook hook;  // from before the bars exist: their start data
    wbtest::MessageBoxAnswers boxes(IDOK);
    HWND side = nullptr, task = nullptr, feed = nullptr;
    bool lastStepRan = false;
    RunAppSteps({
        [&](CMainFrame* f) {
            side = g_barState.sidePanelWnd;
            task = g_barState.taskStripWnd;
            feed = g_barState.liveFeedWnd;
            c.Check(side && task && feed, "the three outside panels exist");
            // Start data without a robot.
            std::vector<std::pair<int, int>> toTask = Items(hook, WM_TASK_COMMAND);
            c.Check(toTask == std::vector<std::pair<int, int>>{{1, 0}, {2, 0}}, "Action Panel: no joints");
            auto toSide = hook.Of(WM_PANEL_COMMAND, side);
            c.Check(toSide.size() == 4 && toSide[0].wParam == PANEL_TCP_X && toSide[3].wParam == PANEL_RUN_STATE &&
                        toSide[3].Float() == 0.0f,
                    "Status Panel: tool point and run state " + std::to_string(toSide.size()));
            auto feedText = hook.Of(WM_COPYDATA, feed, COPYDATA_BAR_TEXT);
            c.Check(feedText.size() == 1 && feedText[0].code == FEED_TEXT_LOG_PATH &&
                        feedText[0].text == "C:\\quorix\\logs\\",
                    "RT Message: the log folder");
            std::vector<std::pair<int, int>> feedItems = Items(hook, WM_FEED_COMMAND);
            c.Check(feedItems.size() == 11 && feedItems[0] == std::make_pair(1, 0x112233) &&
                        feedItems[4] == std::make_pair(5, 14) && feedItems[10] == std::make_pair(11, 0x112233),
                    "RT Message: its eleven items");
            hook.Clear();
            LoadFirstModel(f);
            c.Check(Items(hook, WM_TASK_COMMAND) == std::vector<std::pair<int, int>>{{1, 6}, {2, 1}},
                    "Action Panel: six arm joints and a hand joint");
            c.Check(HasRow(side, "J1  0.00") && HasRow(side, "J6  0.00") && HasRow(side, "Run  0.00"),
                    "Status Panel shows the joints");
            // The hand joint by the Action Panel's name for it.
            c.Check(HasRow(side, Format("H1  %.2f", KineticView()->handChain.joints[0].currentValue)) &&
                        !HasRow(side, Format("J7  %.2f", KineticView()->handChain.joints[0].currentValue)),
                    "the hand joint as H1");
        },
        [&](CMainFrame*) {
            // Jogs from the Action Panel's buttons: arm joint 2 "+", twice.
            Click(task, 1003);
            Click(task, 1003);
            const KineticBlock* block = KineticView();
            c.Check(block->armChain.joints[1].currentValue == 2.0f, "arm joint 2 at 2");
            c.Check(HasRow(side, "J2  2.00"), "the Status Panel shows it");
            c.Check(HasRow(side, Format("Z  %.2f", GetEndEffectorCoordinate(2))), "and the tool point");
            // The hand joint after the arm joints.
            Click(task, 1101);
            c.Check(HasRow(side, Format("H1  %.2f", block->handChain.joints[0].currentValue)),
                    "hand joint as item 7, shown as H1");
            // Values that round to zero show without a sign.
            SendMessageA(side, WM_PANEL_COMMAND, 1, FloatToParam(-0.004f));
            SendMessageA(side, WM_PANEL_COMMAND, PANEL_TCP_X, FloatToParam(-0.0f));
            c.Check(HasRow(side, "J1  0.00") && HasRow(side, "X  0.00"), "no -0.00");
        },
        // RT Message reads the message ring on a 200 ms timer: a few ticks
        // of the simulator's own loop (a nested loop here would run the
        // next steps inside this one).
        [](CMainFrame*) {}, [](CMainFrame*) {}, [](CMainFrame*) {}, [](CMainFrame*) {},
        [](CMainFrame*) {}, [](CMainFrame*) {}, [](CMainFrame*) {}, [](CMainFrame*) {},
        [&](CMainFrame*) {
            c.Check(HasRow(feed, "arm p=1,a=2,pos = 2.00"), "RT Message shows the move");
            // Past the limit: the box, the joint stays.
            SendMessageA(GetDlgItem(task, 1300), CB_SETCURSEL, 3, 0);  // step 10
            const float before = KineticView()->armChain.joints[0].currentValue;
            for (int i = 0; i < 40 && boxes.Count() == 0; ++i)
                Click(task, 1001);
            c.Check(boxes.Count() == 1 && boxes.LastText() == "exceed rotate limitation.", "the limit box");
            const float after = KineticView()->armChain.joints[0].currentValue;
            c.Check(after > before && after <= KineticView()->armChain.joints[0].upperLimit, "stopped at the limit");
            Click(task, 1200);  // Home
            c.Check(KineticView()->armChain.joints[0].currentValue == 0.0f &&
                        KineticView()->armChain.joints[1].currentValue == 0.0f,
                    "every joint home");
            c.Check(HasRow(side, "J2  0.00"), "the Status Panel shows home");
            boxes.SetAnswer(IDYES);
            lastStepRan = true;
        },
    });
    c.Check(lastStepRan, "every step ran");
    return c.Failures();
}

WB_CHILD(bars_missing_side)
{
    CheckList c("bars_missing_side");
    PanelHook hook;
    RunAppSteps({
        [&](CMainFrame* f) {
            c.Check(f->DockingBar(BAR_PANEL) != nullptr, "the Status Panel's bar is there");
            c.Check(g_barState.sidePanelWnd == nullptr, "with no panel in it");
            CTextBuffer ring;
            bool told = false;
            char line[kTextMsgLineBuffer];
            for (int n = 0; n <= ring.GetLastIndex(); ++n)
                if (ring.GetLine(n, line) > 0 && std::strstr(line, "SidePanel.dll"))
                    told = true;
            c.Check(told, "a ring line names the missing library");
            // The other panels get their start data all the same.
            c.Check(Items(hook, WM_TASK_COMMAND) == std::vector<std::pair<int, int>>{{1, 0}, {2, 0}},
                    "Action Panel start data without a Status Panel");
            c.Check(Items(hook, WM_FEED_COMMAND).size() == 11, "RT Message start data without a Status Panel");
            hook.Clear();
            LoadFirstModel(f);
            c.Check(Items(hook, WM_TASK_COMMAND) == std::vector<std::pair<int, int>>{{1, 6}, {2, 1}},
                    "the joint counts after a load");
            Click(g_barState.taskStripWnd, 1001);
            c.Check(KineticView()->armChain.joints[0].currentValue == 1.0f, "the Action Panel still jogs");
        },
    });
    return c.Failures();
}

// The first start from a program folder as the build ships it: the panels
// its settings file shows, in the shipped layout, beside a view that keeps
// at least half of the frame.
WB_CHILD(bars_first_start)
{
    CheckList c("bars_first_start");
    RunAppSteps({
        [&](CMainFrame* f) {
            struct Shown { int index; const char* name; bool shown; } bars[] = {
                {BAR_CODE, "Code Editor", false}, {BAR_PANEL, "Status Panel", true},
                {BAR_TASK, "Action Panel", true}, {BAR_FEED, "RT Message", true},
                {BAR_LINK, "Connect Tool", false},
            };
            for (const Shown& b : bars) {
                CControlBar* bar = f->DockingBar(b.index);
                c.Check(bar && (bar->IsWindowVisible() != FALSE) == b.shown,
                        std::string(b.name) + (b.shown ? " shown" : " hidden"));
            }
            HWND status = GetDlgItem(f->m_hWnd, AFX_IDW_STATUS_BAR);
            c.Check(status && IsWindowVisible(status), "status bar shown");
            const RECT side = BarRect(f, BAR_PANEL), task = BarRect(f, BAR_TASK), feed = BarRect(f, BAR_FEED);
            c.Check(task.left == side.left && task.right == side.right && task.top >= side.bottom - 1,
                    "the Action Panel under the Status Panel in one column");
            // Both tall enough to be used: the Action Panel's six joint rows
            // of the demo robot, its step choice and Home take about 200 px.
            for (const RECT& r : {side, task})
                c.Check(r.bottom - r.top >= 200, "panel height " + std::to_string(r.bottom - r.top));
            c.Check(feed.left >= side.right - 1 || feed.right <= side.left + 1, "RT Message in a column of its own");
            RECT frame = {}, view = {};
            GetClientRect(f->m_hWnd, &frame);
            GetClientRect(f->GetMainViewWnd(), &view);
            c.Check(2 * view.right >= frame.right, "view " + std::to_string(view.right) + " px of " +
                                                        std::to_string(frame.right));
            LoadFirstModel(f);
            // Every jog button of the demo robot (six arm joints and the
            // hand) inside the Action Panel's client area.
            RECT client = {}, last = {};
            GetClientRect(g_barState.taskStripWnd, &client);
            HWND handPlus = GetDlgItem(g_barState.taskStripWnd, 1101);
            c.Check(handPlus && GetWindowRect(handPlus, &last), "the hand joint's + button");
            MapWindowPoints(nullptr, g_barState.taskStripWnd, reinterpret_cast<POINT*>(&last), 2);
            c.Check(last.bottom <= client.bottom, "the last jog row ends at " + std::to_string(last.bottom) +
                                                      " in a panel of " + std::to_string(client.bottom));
        },
    });
    return c.Failures();
}

namespace {
int RunBars(const char* name, const std::string& ini, std::vector<std::string> leaveOut = kOtherPanels,
            const std::string& arg = "")
{
    ProgramCopy copy(leaveOut);
    copy.Write("quorixrobotarmconf.ini", ini);
    return copy.RunChild(name, arg.empty() ? std::vector<std::string>{} : std::vector<std::string>{arg}, 60000);
}
}  // namespace

TEST(Bars, DockedInOneColumnOrTwoAsCasamecolumnSays)
{
    const std::string ini = "[3DEnvironment]\r\nmousepos=1\r\n[sys]\r\nstatusbar=1\r\nsidepanel=1\r\ntaskstrip=1\r\ncasamecolumn=";
    EXPECT_EQ(RunBars("bars_docking", ini + "1\r\n", kOtherPanels, "1"), 0);
    EXPECT_EQ(RunBars("bars_docking", ini + "0\r\n", kOtherPanels, "0"), 0);
}

TEST(Bars, StartDataJogsFromTheActionPanelAndTheirEchoInTheOtherPanels)
{
    EXPECT_EQ(RunBars("bars_robot",
                      "[sys]\r\nsidepanel=1\r\ntaskstrip=1\r\nmsgbar=1\r\n[msg]\r\nmsgpath=C:\\quorix\\logs\r\n"
                      "msgbkcolor=1122867\r\nmsgfontsize=14\r\n"),
              0);
}

TEST(Bars, AFirstStartShowsTheShippedPanelsBesideAWideView)
{
    const char kSettings[] = "quorixrobotarmconf.ini";
    // The test folder has no settings file of its own: its tests expect
    // the readers' defaults.
    EXPECT_EQ(GetFileAttributesA((wbtest::ProgramFolder() + kSettings).c_str()), INVALID_FILE_ATTRIBUTES);
    ProgramCopy fresh;
    ASSERT_TRUE(CopyFileA((wbtest::ProductFolder() + kSettings).c_str(), fresh.File(kSettings).c_str(), FALSE))
        << "the program folder ships " << kSettings;
    EXPECT_EQ(fresh.RunChild("bars_first_start", {}, 60000), 0);
}

TEST(Bars, AMissingPanelLibraryLeavesItsBarEmpty)
{
    std::vector<std::string> leaveOut = kOtherPanels;
    leaveOut.push_back("SidePanel.dll");
    EXPECT_EQ(RunBars("bars_missing_side", "[sys]\r\ntaskstrip=1\r\n", leaveOut), 0);
}
