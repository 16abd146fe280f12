#include "EngineLock.h"

#include <initializer_list>

CEngineLock::~CEngineLock()
{
    for (HANDLE* handle : {&m_mutex, &m_timer, &m_gate}) {
        if (*handle)
            CloseHandle(*handle);
        *handle = nullptr;
    }
}

int CEngineLock::CreateMissing()
{
    if (!m_mutex && !(m_mutex = CreateMutexA(nullptr, FALSE, nullptr)))
        return static_cast<int>(GetLastError());
    if (!m_timer && !(m_timer = CreateWaitableTimerA(nullptr, FALSE, nullptr)))
        return static_cast<int>(GetLastError());
    if (!m_gate && !(m_gate = CreateEventA(nullptr, TRUE, TRUE, nullptr)))
        return static_cast<int>(GetLastError());
    return 0;
}

HANDLE CEngineLock::Timer()
{
    CreateMissing();
    return m_timer;
}

// WAIT_ABANDONED counts as taken: a worker that died inside its pass (the
// process is ending) must not lock the closing caller out for ever.
static bool Taken(DWORD wait)
{
    return wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
}

int CEngineLock::LockForLoop()
{
    if (int e = CreateMissing())
        return e;
    if (WaitForSingleObject(m_gate, INFINITE) == WAIT_FAILED)
        return static_cast<int>(GetLastError());
    if (!Taken(WaitForSingleObject(m_mutex, INFINITE)))
        return static_cast<int>(GetLastError());
    return 0;
}

int CEngineLock::LockForCaller()
{
    if (int e = CreateMissing())
        return e;
    if (!ResetEvent(m_gate))
        return static_cast<int>(GetLastError());
    LARGE_INTEGER due;
    due.QuadPart = -1;  // relative, 100 ns: fires at once
    if (!SetWaitableTimer(m_timer, &due, 0, nullptr, nullptr, FALSE)) {
        int e = static_cast<int>(GetLastError());
        SetEvent(m_gate);
        return e;
    }
    if (!Taken(WaitForSingleObject(m_mutex, INFINITE))) {
        int e = static_cast<int>(GetLastError());
        SetEvent(m_gate);
        return e;
    }
    SetEvent(m_gate);
    return 0;
}

void CEngineLock::Unlock()
{
    if (m_mutex)
        ReleaseMutex(m_mutex);
}
