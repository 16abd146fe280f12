#pragma once
// A watch over a test that may hang where no bounded wait of its own can
// end it (a thread stuck inside a lock, a script run whose limit no longer
// holds): when the test begins no new step for longer than the watch's
// limit, the watch ends the test program, naming the running test and the
// last step begun. Without it such a test held its program until ctest's
// time limit, which names no case.
#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace wbtest {

class HangWatch {
public:
    // The program's exit code when a watch ends it.
    static constexpr UINT kHungExitCode = 3;

    HangWatch(const std::string& firstStep, DWORD stepLimitMs);
    ~HangWatch();
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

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
    HangWatch* m_outer;    // the watch that was the running one before this one
    std::thread m_thread;  // last: started once the fields above exist
};

// The running watch (the newest alive) notes the test's next step; without
// one, nothing.
void HangStep(const std::string& what);

// Ends the test program at once, naming the running test and why: for a
// hang, or a helper thread that would go on using the test's objects after
// the test left.
[[noreturn]] void EndTestProgram(const std::string& why);

}  // namespace wbtest
