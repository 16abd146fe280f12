/*
 * Tests the test helpers themselves: answering and recording AppMessageBox calls, ModalDismisser
 * on system boxes, RecorderWindow, child modes with HangWatch and CheckList, the process-scoped
 * window search and TempFolder. Several tests start this same program again in a child mode
 * registered with WB_CHILD and read its exit code through RunChild or ChildProcess. One
 * coordinates with its child through named events. The modal calls run real modal loops on this
 * thread, so they return only because a helper answers the box.
 */
#include "CopyData.h"
#include "HangWatch.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include "AppMessageBox.h"

using namespace wbtest;

TEST(MessageBoxAnswers, AnswersAndRecordsOurBoxes)
{
    MessageBoxAnswers answers(IDNO);
    EXPECT_EQ(IDNO, AppMessageBox(nullptr, "Are you sure?", "Quorix", MB_YESNO));
    answers.SetAnswer(IDYES);
    EXPECT_EQ(IDYES, AppMessageBox(nullptr, "Again?", "Quorix", MB_YESNO));
    ASSERT_EQ(2u, answers.Count());
    EXPECT_EQ("Are you sure?", answers.Calls()[0].text);
    EXPECT_EQ("Quorix", answers.Calls()[0].caption);
    EXPECT_EQ("Again?", answers.LastText());
}

TEST(MessageBoxAnswers, WithoutScopeTheFirstButtonAnswers)
{
    // No MessageBoxAnswers is alive here, so each box takes its first button: IDYES for MB_YESNO,
    // IDRETRY for MB_RETRYCANCEL.
    EXPECT_EQ(IDYES, AppMessageBox(nullptr, "q", "c", MB_YESNO));
    EXPECT_EQ(IDRETRY, AppMessageBox(nullptr, "q", "c", MB_RETRYCANCEL));
    EXPECT_EQ("q", AllMessageBoxes().back().text);
}

TEST(ModalDismisser, PressesTheButtonOfAForeignModalBox)
{
    ModalDismisser dismiss(IDNO);
    // MessageBoxA bypasses AppMessageBox, so only the dismisser's CBT hook answers it, by posting
    // WM_COMMAND IDNO to the activated dialog.
    EXPECT_EQ(IDNO, MessageBoxA(nullptr, "foreign", "Foreign box", MB_YESNO));
    ASSERT_EQ(1u, dismiss.Captions().size());
    EXPECT_EQ("Foreign box", dismiss.Captions()[0]);
}

TEST(ModalDismisser, AnswersABoxThatIsNeverActivated)
{
    ModalDismisser dismiss(IDNO);
    // Installed after the dismisser's hook, this one runs first and refuses
    // every activation, as another program's window in front can.
    HHOOK refuse = SetWindowsHookExA(
        WH_CBT,
        [](int code, WPARAM w, LPARAM l) -> LRESULT {
            // Returning nonzero for HCBT_ACTIVATE blocks the activation, so the dismisser's
            // activation path never fires and only its 300 ms thread timer can answer the box.
            return code == HCBT_ACTIVATE ? 1 : CallNextHookEx(nullptr, code, w, l);
        },
        nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, refuse);
    EXPECT_EQ(IDNO, MessageBoxA(nullptr, "never active", "Inactive box", MB_YESNO));
    UnhookWindowsHookEx(refuse);
    ASSERT_EQ(1u, dismiss.Captions().size());
    EXPECT_EQ("Inactive box", dismiss.Captions()[0]);
}

TEST(RecorderWindow, RecordsMessagesAndCopyData)
{
    RecorderWindow host;
    ASSERT_NE(nullptr, host.hwnd());
    // The handler's result becomes SendMessage's result: wParam 21 gives 42, and the message is
    // still recorded.
    host.OnMessage(WM_APP + 5, [](WPARAM w, LPARAM) { return static_cast<LRESULT>(w * 2); });
    EXPECT_EQ(42, SendMessageA(host.hwnd(), WM_APP + 5, 21, 7));
    char payload[] = "hello";
    // sizeof payload is 6, the terminating zero included, so the recorded bytes can be read back
    // as a C string below.
    COPYDATASTRUCT cds{COPYDATA_BAR_TEXT, sizeof payload, payload};
    SendMessageA(host.hwnd(), WM_COPYDATA, 100, reinterpret_cast<LPARAM>(&cds));
    ASSERT_EQ(1u, host.CopyData().size());
    EXPECT_EQ(COPYDATA_BAR_TEXT, host.CopyData()[0].channel);
    EXPECT_EQ(100u, host.CopyData()[0].wParam);
    EXPECT_EQ(std::string("hello"), reinterpret_cast<const char*>(host.CopyData()[0].bytes.data()));
    EXPECT_EQ(1u, host.MessagesOf(WM_APP + 5).size());
    PostMessageA(host.hwnd(), WM_APP + 6, 1, 2);
    // A posted message reaches the window only through a message loop, so the test pumps until it
    // is recorded or the 5000 ms default passes.
    EXPECT_TRUE(PumpUntil([&] { return !host.MessagesOf(WM_APP + 6).empty(); }));
}

WB_CHILD(exit_with)
{
    // The exit code comes from the first argument: "17" ends the child with 17.
    return args.empty() ? 0 : std::atoi(args[0].c_str());
}

TEST(ChildProcess, RunsThisProgramInChildMode)
{
    EXPECT_EQ(17, RunChild("exit_with", {"17"}));
    // The test expects 99 as the exit code when the mode name is not registered.
    EXPECT_EQ(99, RunChild("no_such_mode"));
}

// A watch ends a program whose step does not move on within its limit,
// with the watch's exit code; a watch whose test ends in time lets the
// program end as it would.
WB_CHILD(hang_watch)
{
    const bool hang = !args.empty() && args[0] == "hang";
    // With "hang" the 300 ms limit expires long before the 30 s sleep ends, so the watch ends the
    // process. Otherwise the 60 s limit is never reached and the child returns 0.
    HangWatch watch("the child's only step", hang ? 300 : 60000);
    if (hang)
        Sleep(30000);
    return 0;
}

TEST(HangWatch, EndsTheProgramOfAStepThatDoesNotMoveOn)
{
    EXPECT_EQ(0, RunChild("hang_watch"));
    EXPECT_EQ((int)HangWatch::kHungExitCode, RunChild("hang_watch", {"hang"}));
}

// Failed checks are counted and the child carries on, unless a required
// one fails (args "stop"): then it ends there.
WB_CHILD(failing_checks)
{
    // Without args: the failures at 342, 344 and 345 give 3. With "stop": the failure at 342 plus
    // the failed requirement give 2, and the later checks never run.
    CheckList c("failing_checks");
    c.Check(true, "passes");
    c.Check(false, "expected failure, carries on");
    WB_CHILD_REQUIRE(c, args.empty());
    c.Check(false, "expected failure after the requirement");
    c.Check(false, "expected failure again");
    return c.Failures();
}

TEST(CheckList, ChildModesReturnTheirFailedChecks)
{
    EXPECT_EQ(3, RunChild("failing_checks"));
    EXPECT_EQ(2, RunChild("failing_checks", {"stop"}));
}

// Shows a recorder window until the parent sets the event named in args[1],
// after setting the one named in args[0].
WB_CHILD(show_recorder)
{
    if (args.size() < 2)
        return 1;
    RecorderWindow window;
    ShowWindow(window.hwnd(), SW_SHOWNOACTIVATE);
    HANDLE shown = OpenEventA(EVENT_MODIFY_STATE, FALSE, args[0].c_str());
    HANDLE done = OpenEventA(SYNCHRONIZE, FALSE, args[1].c_str());
    // A nonzero code makes the parent's Wait differ from its expected 0.
    if (!shown || !done)
        return 2;
    SetEvent(shown);
    WaitForSingleObject(done, 30000);
    CloseHandle(shown);
    CloseHandle(done);
    return 0;
}

TEST(FindOwnWindow, SeesOnlyThisProcessesWindows)
{
    const std::string tag = std::to_string(GetCurrentProcessId());
    // The process id in the names keeps parallel test programs from sharing these events.
    const std::string shownName = "Local\\wbtest_shown_" + tag, doneName = "Local\\wbtest_done_" + tag;
    HANDLE shown = CreateEventA(nullptr, TRUE, FALSE, shownName.c_str());
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, doneName.c_str());
    ChildProcess other("show_recorder", {shownName, doneName});
    ASSERT_TRUE(other.Started());
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(shown, 30000));
    // The child's window of this class is already visible, yet the search must skip it because it
    // belongs to another process.
    EXPECT_EQ(nullptr, FindOwnWindow("WbTestRecorder")) << "the other process's window";
    {
        RecorderWindow mine;
        EXPECT_EQ(mine.hwnd(), FindOwnWindow("wbtestrecorder")) << "class names ignore case";
        EXPECT_EQ(nullptr, FindOwnWindow("WbTestRecorder", true)) << "hidden";
        ShowWindow(mine.hwnd(), SW_SHOWNOACTIVATE);
        EXPECT_EQ(mine.hwnd(), FindOwnWindow("WbTestRecorder", true));
    }
    // Setting done lets the child leave its wait and return 0.
    SetEvent(done);
    EXPECT_EQ(0, other.Wait());
    CloseHandle(shown);
    CloseHandle(done);
}

TEST(TempFolder, IsCreatedAndRemoved)
{
    std::string path;
    {
        TempFolder tmp;
        path = tmp.path();
        tmp.Write("a.txt", "abc");
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(tmp.File("a.txt").c_str()));
    }
    // Once tmp is destroyed, the folder and the file written into it are gone.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
}
