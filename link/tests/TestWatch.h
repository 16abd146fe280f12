#pragma once
// Bounds for the socket engine's tests, so that a fault ends a test with a
// message naming what it waited for instead of hanging:
// - WaitFor polls a condition for a bounded time; its failure names it.
// - A TestWatch lives as long as one test: when the test begins no new
//   step for longer than the watch's limit, it ends the test program,
//   naming the test and the last step begun. A lock that never frees blocks the test's own thread
//   inside an engine call (a close, a send, even a snapshot of the mode),
//   where no bounded wait of the test can end it: under such a fault the
//   engine's tests once hung until ctest's time limit, naming nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace linktest {

// A wait of a test for something the engine or a peer does.
constexpr DWORD kWaitMs = 10000;
// A step of a test, past every bounded wait inside it (the longest reads
// 48 MB from a peer within 60 s).
constexpr DWORD kStepLimitMs = 120000;

class TestWatch {
public:
    explicit TestWatch(DWORD stepLimitMs = kStepLimitMs);
    ~TestWatch();
    TestWatch(const TestWatch&) = delete;
    TestWatch& operator=(const TestWatch&) = delete;

    // The test's next step; its time starts now.
    void Step(const std::string& what);

private:
    void Watch();

    const DWORD m_limitMs;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_step;
    DWORD m_stepStart;
    bool m_stop = false;
    std::thread m_thread;  // last: started once the fields above exist
};

// The running test's watch notes its next step (no watch: nothing).
void Step(const std::string& what);

// Ends the test program at once, naming the running test and why: for a
// helper thread that would go on using the test's objects after the test
// left (a detached sender inside the engine the test destroys next).
[[noreturn]] void EndProgram(const std::string& why);

// Polls `done` every 2 ms until it holds: a failure says what was waited
// for and how long. The wait is the running test's step meanwhile.
testing::AssertionResult WaitFor(const std::string& what, const std::function<bool()>& done,
                                 DWORD timeoutMs = kWaitMs);

}  // namespace linktest
