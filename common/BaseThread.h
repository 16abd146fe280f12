#pragma once
// A worker thread with a manual-reset stop event, started and stopped by its
// owner; the work is the virtual Run, whose result is the thread's exit code.
#include <windows.h>

#include "ScopedHandle.h"

class CBaseThread {
public:
    CBaseThread() = default;
    // Stops a running thread. A derived class must call Stop() in its own
    // destructor: once it has run, Run is no longer the derived one.
    virtual ~CBaseThread();
    CBaseThread(const CBaseThread&) = delete;
    CBaseThread& operator=(const CBaseThread&) = delete;

    // 1 started; 0 when a thread is running already, or the event or the
    // thread could not be created.
    int Start();
    // Sets the stop event and waits for the thread to end (handling messages
    // sent to this thread meanwhile, so a worker that uses SendMessage cannot
    // deadlock it), then releases both handles: 1. 0 when there is no event
    // or setting it failed; nothing happens then.
    int Stop();
    // 1 while the thread has not ended.
    int IsRunning() const;

protected:
    virtual int Run() = 0;
    // The stop event for Run to watch (null while no thread was started).
    HANDLE StopEvent() const { return m_stopEvent.get(); }

private:
    static unsigned __stdcall ThreadProc(void* self);

    int m_threadId = 0;
    CScopedHandle m_thread;
    CScopedHandle m_stopEvent;
};
