/*
 * Runs the simulator's start and exit paths in child processes, each against a copy of the program
 * folder, and checks what every start leaves behind. Each WB_CHILD body runs inside a child that a
 * TEST launches through ProgramCopy::RunChild. Its return value becomes the child's exit code: the
 * CheckList failure count, or, for start_splash, 10 plus one if the splash was seen. The TEST side
 * prepares the folder first (listed files left out, an ini written) and then compares the exit
 * code. After a run, the checks confirm that no frame window remains and that no WM_QUIT is still
 * queued.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "AppDriver.h"
#include "MainFrame.h"
#include "ProgramCopy.h"
#include "QuorixRobotArmApp.h"
#include "TestSupport.h"

namespace {

// PM_NOREMOVE leaves a pending WM_QUIT in the queue, so the check does not consume the very
// message it looks for.
bool QuitPending()
{
    MSG msg;
    return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

// A control that does not exist counts as hidden, the same as an invisible one.
bool StatusBarShown(HWND frame)
{
    HWND status = GetDlgItem(frame, 0xE801);
    return status && IsWindowVisible(status);
}

// A frame whose view cannot be created: WM_CREATE fails.
class CFrameWithoutView : public CMainFrame {
protected:
    int CreateMainView() override { return 1; }
};

// Handed to SetFrameFactory so the next RunSimulator builds this failing frame.
CMainFrame* NewFrameWithoutView()
{
    return new CFrameWithoutView;
}

}  // namespace

WB_CHILD(start_without_shmblocks)
{
    CheckList c("start_without_shmblocks");
    // Records every box shown during the run and answers it with IDOK, so the error box cannot
    // block the child.
    wbtest::MessageBoxAnswers boxes(IDOK);
    bool loaded = false, sawFrame = false;
    // The callback runs only once a frame exists, so sawFrame stays false when the start fails
    // first.
    int result = RunAppThroughDll([&](HWND) { sawFrame = true; }, &loaded);
    c.Check(loaded, "QuorixRobotArm.dll loads without ShmBlocks (loaded at run time)");
    c.Check(result == 0, "StartSimRobot returns 0");
    c.Check(!sawFrame && FindFrameWindow() == nullptr, "no frame window");
    c.Check(boxes.Count() == 1, "one box, got " + std::to_string(boxes.Count()));
    // Guards against reading Calls()[0] from an empty list when the count check has already
    // failed.
    if (boxes.Count() >= 1) {
        c.Check(boxes.Calls()[0].text == "memory operation error.", "box text " + boxes.Calls()[0].text);
        c.Check(boxes.Calls()[0].caption == "Error", "box caption");
    }
    c.Check(!QuitPending(), "no quit left for the caller's loop");
    return c.Failures();
}

WB_CHILD(start_two_cycles)
{
    CheckList c("start_two_cycles");
    std::string ini = wbtest::ProgramFolder() + "quorixrobotarmconf.ini";
    for (int cycle = 0; cycle < 2; ++cycle) {
        WritePrivateProfileStringA("sys", "statusbar", cycle == 0 ? "0" : "1", ini.c_str());
        // shown starts as the opposite of the expected value (true in cycle 0, false in cycle 1),
        // so a callback that never runs fails the check.
        bool shown = !cycle, blocks = false, loaded = false;
        int result = RunAppThroughDll([&](HWND frame) {
            shown = StatusBarShown(frame);
            // Checked inside the callback, while the frame is still alive.
            blocks = wbtest::NamedMappingExists("Local\\Quorix_Kinetic");
        }, &loaded);
        std::string n = " (run " + std::to_string(cycle + 1) + ")";
        c.Check(loaded && result == 0, "started and returned 0" + n);
        c.Check(shown == (cycle == 1), "settings read again" + n);
        c.Check(blocks, "blocks exist while running" + n);
        c.Check(FindFrameWindow() == nullptr, "frame gone" + n);
        c.Check(!QuitPending(), "no quit left" + n);
    }
    return c.Failures();
}

// Exit code 0 when the first menu title is `expected`. The build is ANSI:
// the menu holds the text in the system's code page (936 on a Chinese
// system), so the expectation goes through the same conversion.
static int FirstMenuTitleIs(const wchar_t* expected, const char* name)
{
    CheckList c(name);
    std::string title;
    bool loaded = false;
    RunAppThroughDll([&](HWND frame) {
        char text[64] = {};
        // Takes the first menu's title by position; the 64-byte buffer bounds it.
        GetMenuStringA(GetMenu(frame), 0, text, sizeof text, MF_BYPOSITION);
        title = text;
    }, &loaded);
    char ansi[64] = {};
    WideCharToMultiByte(CP_ACP, 0, expected, -1, ansi, sizeof ansi, nullptr, nullptr);
    c.Check(loaded, "loaded");
    c.Check(title == ansi, "first menu title " + title);
    return c.Failures();
}

WB_CHILD(start_chinese)
{
    return FirstMenuTitleIs(L"\x7CFB\x7EDF", "start_chinese");  // "系统"
}

WB_CHILD(start_chinese_missing)
{
    return FirstMenuTitleIs(L"System", "start_chinese_missing");
}

WB_CHILD(start_failed_frame)
{
    CheckList c("start_failed_frame");
    // Must be set before RunSimulator so that this start builds the frame without a view.
    CQuorixRobotArmApp::SetFrameFactory(NewFrameWithoutView);
    int result = ArmApp().RunSimulator(1);
    c.Check(result == 0, "returns 0");
    c.Check(ArmApp().m_pMainWnd == nullptr, "no stale main window");
    c.Check(ArmApp().ExitCount() == 1, "exit step ran once");
    c.Check(FindFrameWindow() == nullptr, "no frame window");
    c.Check(!QuitPending(), "no quit left for the caller's loop");
    // The same process starts normally afterwards.
    CQuorixRobotArmApp::SetFrameFactory(nullptr);
    bool ran = false;
    RunAppInProcess([&](CMainFrame*) { ran = true; });
    c.Check(ran, "a second start shows its frame");
    c.Check(ArmApp().ExitCount() == 1, "counter reset by the new start");
    return c.Failures();
}

namespace {
// A global, because the timer procedure receives no user data; once set it stays true.
bool g_splashSeen = false;
void CALLBACK WatchSplash(HWND, UINT, UINT_PTR, DWORD)
{
    HWND w = wbtest::FindOwnWindow("QuorixSplashStandIn");
    if (w && IsWindowVisible(w))
        g_splashSeen = true;
}
}  // namespace

// argument "0" or "1": the noSplash argument. Exit code: 10 + splash seen.
WB_CHILD(start_splash)
{
    // With no argument noSplash is 1; a non-numeric argument reads as 0.
    int noSplash = args.empty() ? 1 : std::atoi(args[0].c_str());
    // A thread timer with no window fires only while messages are dispatched, which happens inside
    // the app's own loop during the run.
    UINT_PTR timer = SetTimer(nullptr, 0, 50, WatchSplash);
    RunAppThroughDll([](HWND) {}, nullptr, noSplash);
    KillTimer(nullptr, timer);
    return 10 + (g_splashSeen ? 1 : 0);
}

TEST(StartExit, ShmBlocksMissingShowsOneBoxAndNoWindow)
{
    ProgramCopy copy({"ShmBlocks.dll"});
    EXPECT_EQ(copy.RunChild("start_without_shmblocks"), 0);
}

TEST(StartExit, TwoStartAndCloseCyclesInOneProcess)
{
    ProgramCopy copy;
    EXPECT_EQ(copy.RunChild("start_two_cycles", {}, 60000), 0);
}

TEST(StartExit, ChineseFromItsLanguageLibraryAndEnglishWithoutIt)
{
    ProgramCopy chinese;
    chinese.Write("quorixrobotarmconf.ini", "[sys]\r\nlanguage=2052\r\n");
    EXPECT_EQ(chinese.RunChild("start_chinese"), 0);
    // With the 2052 resource library left out of this copy, the same language setting must give
    // the English title.
    ProgramCopy missing({"res\\2052\\QuorixRobotArmRes.dll"});
    missing.Write("quorixrobotarmconf.ini", "[sys]\r\nlanguage=2052\r\n");
    EXPECT_EQ(missing.RunChild("start_chinese_missing"), 0);
}

TEST(StartExit, AFrameThatCannotBeCreatedFailsTheStartCleanly)
{
    ProgramCopy copy;
    EXPECT_EQ(copy.RunChild("start_failed_frame"), 0);
}

TEST(StartExit, TheSplashShowsOnlyWithoutNoSplashAndWithSplashZero)
{
    // Only splash=0 together with noSplash "0" expects 11; the same ini with noSplash "1", or
    // splash=1, expects 10.
    struct Case { const char* ini; const char* noSplash; int expected; } cases[] = {
        {"[sys]\r\nsplash=0\r\nsplashmode=3\r\n", "0", 11},
        {"[sys]\r\nsplash=0\r\nsplashmode=3\r\n", "1", 10},
        {"[sys]\r\nsplash=1\r\n", "0", 10},
    };
    for (const auto& c : cases) {
        ProgramCopy copy;
        copy.Write("quorixrobotarmconf.ini", c.ini);
        // The ini text and the argument name the failing case in the message.
        EXPECT_EQ(copy.RunChild("start_splash", {c.noSplash}), c.expected) << c.ini << " noSplash " << c.noSplash;
    }
}
