#include "BaseThread.h"

#include <process.h>

CBaseThread::~CBaseThread()
{
    Stop();
}

int CBaseThread::Start()
{
    if (IsRunning())
        return 0;
    HANDLE stopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!stopEvent)
        return 0;
    unsigned id = 0;
    auto thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ThreadProc, this, 0, &id));
    if (!thread) {
        CloseHandle(stopEvent);
        return 0;
    }
    // A thread that ended without a Stop still holds its handles: release
    // them before taking the new ones.
    if (m_thread)
        CloseHandle(m_thread);
    if (m_stopEvent)
        CloseHandle(m_stopEvent);
    m_stopEvent = stopEvent;
    m_thread = thread;
    m_threadId = static_cast<int>(id);
    return 1;
}

int CBaseThread::Stop()
{
    if (!m_stopEvent || !SetEvent(m_stopEvent))
        return 0;
    while (m_thread) {
        DWORD r = MsgWaitForMultipleObjects(1, &m_thread, FALSE, INFINITE, QS_SENDMESSAGE);
        if (r != WAIT_OBJECT_0 + 1)
            break;
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    if (m_thread)
        CloseHandle(m_thread);
    CloseHandle(m_stopEvent);
    m_thread = nullptr;
    m_stopEvent = nullptr;
    m_threadId = 0;
    return 1;
}

int CBaseThread::IsRunning() const
{
    DWORD code = 0;
    if (m_thread)
        GetExitCodeThread(m_thread, &code);
    return code == STILL_ACTIVE ? 1 : 0;
}

unsigned __stdcall CBaseThread::ThreadProc(void* self)
{
    if (!self)
        return static_cast<unsigned>(-1);
    return static_cast<unsigned>(static_cast<CBaseThread*>(self)->Run());
}
