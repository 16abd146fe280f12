#pragma once
// The lock between a link's worker thread and the other threads that send
// or close through the same engine. Two levels:
// - the pass lock: the worker holds it for a whole pass, its blocking wait
//   included. A caller that changes which sockets the table holds (a close,
//   an open) takes it by firing the waitable timer, which ends the worker's
//   wait; the worker then stays out of its next pass until the caller is
//   done. The worker's wait must never see an event handle closed under it.
// - the table lock: held briefly around every use of the table, by the
//   worker while it handles what its wait returned (not during the wait)
//   and by a caller for a send or a snapshot. A send therefore goes out
//   without waking the worker: under Wine each wake-up and hand-over of a
//   kernel mutex, gate event and timer cost wineserver requests and thread
//   switches, 0.6 to 4.8 ms per send on a loaded machine.
// Both are user-mode locks (slim reader/writer locks and a condition
// variable): taking them costs no system call unless another thread holds
// them, where the mutex and gate events cost three wineserver requests in
// every pass.
#include <winsock2.h>  // before windows.h, which would bring the old winsock.h
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "ScopedHandle.h"

class CEngineLock {
public:
    CEngineLock() = default;
    CEngineLock(const CEngineLock&) = delete;
    CEngineLock& operator=(const CEngineLock&) = delete;

    // Worker, at the start of each pass: waits while a caller holds or
    // wants the pass lock. 0 or the system error (the timer could not be
    // made).
    int LockForLoop();
    void UnlockLoop();
    // Any other thread. 0 or the system error; on an error nothing is held.
    int LockForCaller();
    void UnlockCaller();

    // Short holds around the table's data (never while waiting for the pass
    // lock's owner); not recursive.
    void LockTable() { AcquireSRWLockExclusive(&m_table); }
    void UnlockTable() { ReleaseSRWLockExclusive(&m_table); }

    // The auto-reset timer the worker waits on (created on demand; null when
    // creation failed).
    HANDLE Timer();
    // Sets the timer to fire in `delayMs` (0: at once), from any thread.
    // 0 or the system error.
    int ArmTimer(uint32_t delayMs);
    // How many times a caller or a sender has set the timer: a setting
    // replaces whatever expiry the idle rule had set.
    uint32_t Firings() const { return m_firings.load(); }

private:
    int CreateMissing();
    // ArmTimer once the timer exists (callable under m_state).
    int SetTimerDue(uint32_t delayMs);
    // True when the worker that holds the pass lock has ended without
    // giving it back (the process is ending and the system ended it).
    bool WorkerGone() const;

    SRWLOCK m_state = SRWLOCK_INIT;  // guards the four fields below
    CONDITION_VARIABLE m_changed = CONDITION_VARIABLE_INIT;
    bool m_workerInPass = false;
    bool m_callerInside = false;
    int m_callersWaiting = 0;
    DWORD m_workerThread = 0;

    SRWLOCK m_table = SRWLOCK_INIT;
    CScopedHandle m_timer;
    std::atomic<uint32_t> m_firings{0};
};
