/*
 * Runs a test body on its own thread and waits for its end with a bound, pumping messages while it
 * waits and detaching the thread on timeout.
 */
#include "BoundedThread.h"

#include <cstdio>

#include "TestSupport.h"

namespace wbtest {

BoundedThread::BoundedThread(std::string what, std::function<void()> body)
    : m_what(std::move(what)), m_done(std::make_shared<std::atomic<bool>>(false))
{
    // The flag is captured as a shared_ptr, so a detached thread can still set it after this
    // object is gone.
    m_thread = std::thread([done = m_done, body = std::move(body)] {
        body();
        *done = true;
    });
}

BoundedThread::~BoundedThread()
{
    if (m_thread.joinable())
        Join();
}

bool BoundedThread::Join(DWORD timeoutMs)
{
    // Already joined or detached: report only whether the body finished.
    if (!m_thread.joinable())
        return Done();
    if (!PumpUntil([this] { return Done(); }, timeoutMs)) {
        std::fprintf(stderr, "%s did not end within %lu ms: left running\n", m_what.c_str(), timeoutMs);
        std::fflush(stderr);
        // Detached so that the std::thread destructor does not terminate the process; the test
        // then fails with the message above.
        m_thread.detach();
        return false;
    }
    m_thread.join();
    return true;
}

}  // namespace wbtest
