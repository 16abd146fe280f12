#pragma once
// A test's helper thread whose end the test waits for with a bound. While it
// waits it dispatches its own thread's messages (the helper may be sending
// to one of the test's windows, or a link may be delivering to them), and a
// helper that has not ended in time is named in the output and left behind:
// the test fails with what it waited for instead of hanging until ctest's
// time limit.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace wbtest {

class BoundedThread {
public:
    static constexpr DWORD kDefaultTimeoutMs = 10000;

    BoundedThread(std::string what, std::function<void()> body);
    ~BoundedThread();  // Join() with the default bound, when not joined yet
    BoundedThread(BoundedThread&&) = default;
    BoundedThread& operator=(BoundedThread&&) = delete;
    BoundedThread(const BoundedThread&) = delete;
    BoundedThread& operator=(const BoundedThread&) = delete;

    bool Done() const { return m_done->load(); }
    // Waits for the end while dispatching messages: true when the thread
    // ended within the time and was joined; false (and said on stderr) when
    // it did not, and it is left running.
    bool Join(DWORD timeoutMs = kDefaultTimeoutMs);

private:
    std::string m_what;
    std::shared_ptr<std::atomic<bool>> m_done;  // shared with a thread left behind
    std::thread m_thread;
};

}  // namespace wbtest
