#include "BaseThread.h"
#include "Delay.h"
#include "UIthreadOption.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ends as soon as it starts.
class QuickThread : public CBaseThread {
public:
    ~QuickThread() override { Stop(); }

protected:
    int Run() override { return 7; }
};

// Waits for its stop, then reports to a window of the owner's thread with
// SendMessage, which only returns once the owner handles it.
class ReportingThread : public CBaseThread {
public:
    explicit ReportingThread(HWND target) : m_target(target) {}
    ~ReportingThread() override { Stop(); }

protected:
    int Run() override
    {
        WaitForSingleObject(StopEvent(), INFINITE);
        SendMessageA(m_target, WM_USER + 5, 0, 0);
        return 0;
    }

private:
    HWND m_target;  // not owned
};

std::vector<int> g_dialogTypes;
int g_dialogResult = 0;

int RecordingRunner(int type)
{
    g_dialogTypes.push_back(type);
    return g_dialogResult;
}

struct RunnerScope {
    explicit RunnerScope(CUIthreadOption::DialogRunner runner)
    {
        g_dialogTypes.clear();
        CUIthreadOption::SetDialogRunner(runner);
    }
    ~RunnerScope() { CUIthreadOption::SetDialogRunner(nullptr); }
};

}  // namespace

TEST(BaseThread, StartStopLifecycle)
{
    CUIthreadOption worker;
    EXPECT_EQ(0, worker.Stop());  // nothing to stop
    EXPECT_EQ(0, worker.IsRunning());
    EXPECT_EQ(1, worker.Start());
    EXPECT_EQ(1, worker.IsRunning());
    EXPECT_EQ(0, worker.Start());  // already running
    EXPECT_EQ(1, worker.Stop());
    EXPECT_EQ(0, worker.IsRunning());
    EXPECT_EQ(0, worker.Stop());   // a second stop touches nothing
    EXPECT_EQ(1, worker.Start());  // and it can start again
}

TEST(BaseThread, EndedThreadCanBeStoppedAndRestarted)
{
    QuickThread worker;
    ASSERT_EQ(1, worker.Start());
    ASSERT_TRUE(wbtest::PumpUntil([&] { return worker.IsRunning() == 0; }));
    EXPECT_EQ(1, worker.Start());
    EXPECT_EQ(1, worker.Stop());
}

TEST(BaseThread, StopHandlesMessagesTheWorkerSends)
{
    wbtest::RecorderWindow owner(true);
    ReportingThread worker(owner.hwnd());
    ASSERT_EQ(1, worker.Start());
    EXPECT_EQ(1, worker.Stop());  // would deadlock with a plain wait
    EXPECT_EQ(1u, owner.MessagesOf(WM_USER + 5).size());
}

TEST(UIthreadOption, RunOptionResults)
{
    struct Case {
        bool runner;
        int dialogResult;
        int type;
        int shown;     // expected ShowOptionDialog result
        int expected;  // expected RunOption result
        bool called;
    } cases[] = {
        {true, 0, 3, 0, OPTION_RUN_STOPPED, true},   // arm options, Cancel
        {true, 1, 0, 1, OPTION_RUN_STOPPED, true},   // system options, OK
        {true, 1, 7, OPTION_DIALOG_UNKNOWN_TYPE, OPTION_RUN_NOT_STARTED, false},
        {true, 1, -1, OPTION_DIALOG_UNKNOWN_TYPE, OPTION_RUN_NOT_STARTED, false},
        {true, 5, 2, 5, OPTION_RUN_NOT_STARTED, true},  // a result of 3 or more starts nothing
        {false, 0, 1, 0, OPTION_RUN_STOPPED, false},    // no dialogs supplied yet
    };
    for (const Case& c : cases) {
        RunnerScope scope(c.runner ? RecordingRunner : nullptr);
        g_dialogResult = c.dialogResult;
        CUIthreadOption option;
        EXPECT_EQ(c.shown, option.ShowOptionDialog(c.type)) << "type " << c.type;
        g_dialogTypes.clear();
        EXPECT_EQ(c.expected, option.RunOption(c.type)) << "type " << c.type;
        EXPECT_EQ(c.called ? std::vector<int>{c.type} : std::vector<int>{}, g_dialogTypes);
        EXPECT_EQ(0, option.IsRunning());
    }
}

TEST(Delay, DispatchesMessagesAndPassesQuitOn)
{
    wbtest::RecorderWindow window(true);
    PostMessageA(window.hwnd(), WM_USER + 7, 1, 2);
    PostQuitMessage(42);
    CDelay delay;
    EXPECT_EQ(1, delay.Delay(50));
    EXPECT_EQ(1u, window.MessagesOf(WM_USER + 7).size());
    EXPECT_TRUE(CDelay::QuitRequested());
    // The quit is still there for the application's loop, exit code intact.
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_QUIT), msg.message);
    EXPECT_EQ(42u, msg.wParam);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));

    // Nested delays (a handler waiting again) still leave exactly one quit.
    window.OnMessage(WM_USER + 8, [](WPARAM, LPARAM) { return CDelay().Delay(5); });
    PostMessageA(window.hwnd(), WM_USER + 8, 0, 0);
    PostQuitMessage(3);
    delay.Delay(20);
    delay.DelayTimes(2);
    int quits = 0;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message == WM_QUIT && msg.wParam == 3)
            ++quits;
    EXPECT_EQ(1, quits);
}

TEST(Delay, WaitsWithoutMessages)
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    CDelay().Delay(40);
    QueryPerformanceCounter(&end);
    // It ends only once more than the asked time has passed.
    EXPECT_GE((end.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart, 40);
}
