/*
 * Coordinates the worker and caller threads through one SRW lock and a condition variable that
 * guard the pass-lock flags, plus a waitable timer made on first use. A waiting caller sets that
 * timer due at once, which pulls the worker out of its blocking wait. Callers take precedence: the
 * worker does not begin a pass while any caller waits or is inside.
 */
#include "EngineLock.h"

namespace {

// How often a caller waiting for the pass lock looks whether the worker
// holding it still exists.
constexpr DWORD kWorkerCheckMs = 500;

}  // namespace

int CEngineLock::CreateMissing()
{
    // This is a fast path with no lock once the timer exists. The check is repeated under m_state,
    // so concurrent first calls create a single timer.
    if (m_timer)
        return 0;
    AcquireSRWLockExclusive(&m_state);
    if (!m_timer)
        m_timer.reset(CreateWaitableTimerA(nullptr, FALSE, nullptr));
    int e = m_timer ? 0 : static_cast<int>(GetLastError());
    ReleaseSRWLockExclusive(&m_state);
    return e;
}

HANDLE CEngineLock::Timer()
{
    CreateMissing();
    return m_timer.get();
}

int CEngineLock::ArmTimer(uint32_t delayMs)
{
    if (int e = CreateMissing())
        return e;
    return SetTimerDue(delayMs);
}

int CEngineLock::SetTimerDue(uint32_t delayMs)
{
    LARGE_INTEGER due;
    // A negative due time is relative, in 100 ns units: 500 ms gives -5,000,000. A delay of 0
    // becomes -1, the shortest relative delay.
    due.QuadPart = delayMs == 0 ? -1 : -int64_t(delayMs) * 10000;  // relative, 100 ns
    if (!SetWaitableTimer(m_timer.get(), &due, 0, nullptr, nullptr, FALSE))
        return static_cast<int>(GetLastError());
    // Each successful setting is counted, so CheckIdle can see that its own expiry was replaced.
    ++m_firings;
    return 0;
}

bool CEngineLock::WorkerGone() const
{
    CScopedHandle thread(OpenThread(SYNCHRONIZE, FALSE, m_workerThread));
    // ERROR_INVALID_PARAMETER means no thread has that id. Any other failure to open is taken as
    // the thread still existing.
    if (!thread)
        return GetLastError() == ERROR_INVALID_PARAMETER;  // no such thread
    // A thread handle is signalled once the thread has ended, so a zero-time wait tells without
    // blocking.
    return WaitForSingleObject(thread.get(), 0) == WAIT_OBJECT_0;
}

int CEngineLock::LockForLoop()
{
    if (int e = CreateMissing())
        return e;
    AcquireSRWLockExclusive(&m_state);
    while (m_callersWaiting > 0 || m_callerInside)
        SleepConditionVariableSRW(&m_changed, &m_state, INFINITE, 0);
    m_workerInPass = true;
    m_workerThread = GetCurrentThreadId();
    ReleaseSRWLockExclusive(&m_state);
    return 0;
}

void CEngineLock::UnlockLoop()
{
    AcquireSRWLockExclusive(&m_state);
    m_workerInPass = false;
    // Whether callers wait is read under the lock, and the wake happens after release. With no
    // caller waiting, the wake is skipped.
    bool waiting = m_callersWaiting > 0;
    ReleaseSRWLockExclusive(&m_state);
    if (waiting)
        WakeAllConditionVariable(&m_changed);
}

int CEngineLock::LockForCaller()
{
    if (int e = CreateMissing())
        return e;
    AcquireSRWLockExclusive(&m_state);
    // Counting itself as waiting first keeps a worker that returns to LockForLoop from starting
    // another pass.
    ++m_callersWaiting;
    bool fired = false;
    while (m_workerInPass || m_callerInside) {
        if (m_workerInPass && !fired) {
            // Fires at once and ends the worker's wait (its pass returns 0).
            if (int e = SetTimerDue(0)) {
                --m_callersWaiting;
                ReleaseSRWLockExclusive(&m_state);
                WakeAllConditionVariable(&m_changed);
                return e;
            }
            fired = true;
        }
        // The 500 ms bound lets a caller notice a worker that ended without UnlockLoop. A false
        // return means the sleep timed out.
        if (!SleepConditionVariableSRW(&m_changed, &m_state, kWorkerCheckMs, 0) && m_workerInPass &&
            WorkerGone()) {
            // A worker that died inside its pass must not lock the closing
            // caller out for ever.
            m_workerInPass = false;
        }
    }
    --m_callersWaiting;
    m_callerInside = true;
    ReleaseSRWLockExclusive(&m_state);
    return 0;
}

void CEngineLock::UnlockCaller()
{
    AcquireSRWLockExclusive(&m_state);
    m_callerInside = false;
    ReleaseSRWLockExclusive(&m_state);
    // All waiters are woken, because other callers as well as the worker may be waiting on
    // m_changed.
    WakeAllConditionVariable(&m_changed);
}
