#include "BaseThread.h"

#include <process.h>

#include <utility>

CBaseThread::~CBaseThread()
{
    Stop();
}

int CBaseThread::Start()
{
    if (IsRunning())
        return 0;
    CScopedHandle stopEvent(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!stopEvent)
        return 0;
    unsigned id = 0;
    CScopedHandle thread(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ThreadProc, this, 0, &id)));
    if (!thread)
        return 0;
    // A thread that ended without a Stop still holds its handles: they go
    // as the new ones take their place.
    m_thread = std::move(thread);
    m_stopEvent = std::move(stopEvent);
    m_threadId = static_cast<int>(id);
    return 1;
}

int CBaseThread::Stop()
{
    if (!m_stopEvent || !SetEvent(m_stopEvent.get()))
        return 0;
    const HANDLE thread = m_thread.get();
    while (thread) {
        DWORD r = MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE);
        if (r != WAIT_OBJECT_0 + 1)
            break;
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    // The thread has ended: its handle, then the event it watched.
    m_thread.reset();
    m_stopEvent.reset();
    m_threadId = 0;
    return 1;
}

int CBaseThread::IsRunning() const
{
    DWORD code = 0;
    if (m_thread)
        GetExitCodeThread(m_thread.get(), &code);
    return code == STILL_ACTIVE ? 1 : 0;
}

unsigned __stdcall CBaseThread::ThreadProc(void* self)
{
    if (!self)
        return static_cast<unsigned>(-1);
    return static_cast<unsigned>(static_cast<CBaseThread*>(self)->Run());
}
