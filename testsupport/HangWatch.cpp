/*
 * Runs one watcher thread per HangWatch that sleeps until the current step has lasted the limit,
 * then ends the process through EndTestProgram. Watches nest: the constructor makes itself the
 * global running watch and remembers the previous one, and the destructor puts that one back, so
 * HangStep reaches the newest watch alive. Step and Watch share m_step and m_stepStart under
 * m_mutex, while g_watchMutex guards only the global pointer.
 */
#include "HangWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace wbtest {

namespace {

std::mutex g_watchMutex;
HangWatch* g_watch = nullptr;  // the running watch, not owned

std::string RunningTest()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        return "(no test)";
    return std::string(test->test_suite_name()) + "." + test->name();
}

}  // namespace

HangWatch::HangWatch(const std::string& firstStep, DWORD stepLimitMs)
    : m_limitMs(stepLimitMs), m_step(firstStep), m_stepStart(GetTickCount())
{
    {
        std::lock_guard<std::mutex> lock(g_watchMutex);
        m_outer = g_watch;
        g_watch = this;
    }
    // Started last so that the thread sees every field already set.
    m_thread = std::thread([this] { Watch(); });
}

HangWatch::~HangWatch()
{
    {
        std::lock_guard<std::mutex> lock(g_watchMutex);
        g_watch = m_outer;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();  // wakes at once: it only waits for the time or the stop
}

void HangWatch::Step(const std::string& what)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_step = what;
    m_stepStart = GetTickCount();
}

void HangWatch::Watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        // The unsigned subtraction stays correct across a wrap of GetTickCount.
        const DWORD spent = GetTickCount() - m_stepStart;
        if (spent >= m_limitMs) {
            const std::string step = m_step;
            lock.unlock();
            // A limit of 5000 prints as "5 s" and 1500 as "1500 ms".
            const std::string limit = m_limitMs % 1000 == 0 ? std::to_string(m_limitMs / 1000) + " s"
                                                             : std::to_string(m_limitMs) + " ms";
            EndTestProgram("no progress for " + limit + "; the last step begun: " + step);
        }
        // Sleeps for what is left of the limit, for example 300 ms when 4700 of 5000 have passed.
        // After a wake, spent is computed anew, so a Step taken meanwhile pushes the deadline out.
        m_changed.wait_for(lock, std::chrono::milliseconds(m_limitMs - spent));
    }
}

void HangStep(const std::string& what)
{
    // Holding g_watchMutex keeps the destructor from unlinking the watch during the call.
    std::lock_guard<std::mutex> lock(g_watchMutex);
    if (g_watch)
        g_watch->Step(what);
}

void EndTestProgram(const std::string& why)
{
    // Written to both streams and flushed, because TerminateProcess runs no exit handlers that
    // would flush them.
    const std::string text = "[  FAILED  ] " + RunningTest() + ": " + why + "; the test program ends\n";
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), HangWatch::kHungExitCode);
    for (;;)
        Sleep(INFINITE);  // TerminateProcess does not return for the own process
}

}  // namespace wbtest
