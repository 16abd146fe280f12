#pragma once
// The lock between a link's worker thread, which holds the mutex for a whole
// pass including its blocking wait, and any other thread that sends or
// closes: the caller closes the gate (so the worker does not take the mutex
// again between passes) and fires the waitable timer, which wakes the
// worker's wait; the worker ends its pass and releases the mutex.
#include <winsock2.h>  // before windows.h, which would bring the old winsock.h
#include <windows.h>

class CEngineLock {
public:
    CEngineLock() = default;
    ~CEngineLock();
    CEngineLock(const CEngineLock&) = delete;
    CEngineLock& operator=(const CEngineLock&) = delete;

    // Worker, at the start of each pass. 0 or the system error.
    int LockForLoop();
    // Any other thread. 0 or the system error; on an error nothing is held.
    int LockForCaller();
    void Unlock();

    // The auto-reset timer the worker waits on (created on demand; null when
    // creation failed).
    HANDLE Timer();

private:
    int CreateMissing();

    HANDLE m_mutex = nullptr;
    HANDLE m_timer = nullptr;
    HANDLE m_gate = nullptr;
};
