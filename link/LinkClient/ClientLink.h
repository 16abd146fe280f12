#pragma once
// One outgoing TCP connection of a LinkClient window: the socket engine in
// client configuration, its receive thread and the record buffer. The
// receive thread reaches windows only by SendMessage, after the engine lock
// is released.
#include <winsock2.h>  // before windows.h, which would bring the old winsock.h
#include "ByteBuffer.h"
#include "LinkDelivery.h"
#include "RecordRelay.h"
#include "SocketEngine.h"

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "CopyData.h"
#include "ScopedHandle.h"

// CClientLink::Open results.
enum ClientOpenResult {
    CLIENT_OPEN_OK = 0,
    CLIENT_OPEN_BAD_PORT = -2,
    CLIENT_OPEN_BUSY = -3,
    CLIENT_OPEN_NO_THREAD = -5,
    CLIENT_OPEN_NO_SOCKET = -6,
    CLIENT_OPEN_NO_ADDRESSES = -7,
    CLIENT_OPEN_CONNECT_FAILED = -10,  // ConnectError() tells why
};
// CClientLink::Send results besides the length sent.
enum ClientSendResult {
    CLIENT_SEND_PENDING = 0,     // part sent, the rest goes out on FD_WRITE
    CLIENT_SEND_FAILED = -1,     // the link was closed
    CLIENT_SEND_REFUSED = -2,    // not taken (an earlier rest pending, too long); link stays
    CLIENT_SEND_NO_SOCKET = 5,
};

class CClientLink {
public:
    CClientLink();
    // The receive thread must have ended (ReleaseThread returned true), or
    // be the one deleting it.
    ~CClientLink() = default;
    CClientLink(const CClientLink&) = delete;
    CClientLink& operator=(const CClientLink&) = delete;

    void SetReply(HWND window, UINT message);
    // The record relay on the target's thread (see RecordRelay.h): made when
    // the link's window is created on that thread, dropped with the window.
    void MakeRelay(HWND target) { m_relay.Create(target); }
    void DropRelay() { m_relay.Destroy(); }
    int Open(HWND target, uint32_t ip, int port);
    int Close();
    // errorOut: the engine's code when the result is negative.
    int Send(uint32_t socket, const char* text, int length, int* errorOut);
    // The low 32 bits of the connection's socket, 0 when none.
    uint32_t Socket();
    int ConnectError() const { return m_connectError; }

    int GetLocalAddressCount();
    void FormatLocalAddress(int index, char* text, size_t size);

    // Ends the link's use of its receive thread before the owner frees the
    // object (after Close): joins the thread (handling sent messages
    // meanwhile) and returns true. When the calling thread is handling a
    // reply of that very thread, it cannot be joined: the object is then
    // left to the thread, which frees it when it ends, and the result is
    // false.
    bool ReleaseThread();

    // The process-wide link-open flag of all LinkClient windows.
    static bool LinkOpen();

private:
    // The receive thread: one ReceiveLoop per connection. Between two
    // connections of the link it waits for the next one instead of ending:
    // under Wine starting a thread and ending one cost 5 to 8 ms, most of a
    // connect/disconnect cycle.
    static DWORD ThreadProc(void* self);
    int ReceiveLoop();
    void Reply(int wParam, int lParam);
    void Deliver(const EngineEvents& ev, const LinkDeliveryTarget& delivery);
    // True when the calling thread is inside a reply or a delivery of the
    // receive thread.
    bool InsideReply() const;
    // Waits until the receive thread has finished its loop (the engine is
    // empty); false when it cannot be waited for (see ReleaseThread).
    bool WaitLoopEnded();
    // Hands the new connection to a waiting receive thread; false when
    // there is none.
    bool ResumeThread();
    // Moves the thread state from `from` to `to`, setting or resetting
    // m_loopEnded with it; false when the state was not `from`.
    bool ChangeThreadState(int from, int to);

    enum ThreadState {
        THREAD_RUNNING = 0,   // in its loop
        THREAD_ENDED = 1,     // none, or it has ended
        THREAD_ORPHANED = 2,  // left by its window: frees the link when its loop ends
        THREAD_WAITING = 3,   // loop done, waits for the next connection
        THREAD_QUITTING = 4,  // told to end
    };

    HWND m_target = nullptr;
    CopyDataRecord m_record;
    CScopedHandle m_receiveThread;
    CSocketEngine m_engine;
    CByteBuffer m_localAddresses;
    HWND m_replyWindow = nullptr;
    UINT m_replyMessage = 0;
    int m_connectError = 0;
    // The state changes together with m_loopEnded under m_threadLock.
    SRWLOCK m_threadLock = SRWLOCK_INIT;
    std::atomic<int> m_threadState{THREAD_ENDED};
    CScopedHandle m_loopEnded;  // manual reset: set while the thread waits
    CScopedHandle m_resume;     // auto reset: the thread's next connection, or its end
    std::atomic<DWORD> m_replyThreadId{0};  // thread the receive thread is sending to
    CRecordRelay m_relay;
};
