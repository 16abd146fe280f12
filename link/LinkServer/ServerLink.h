#pragma once
// The one TCP listening server of a process: the socket engine in server
// configuration (the listener and up to 62 clients, clients idle for 300 s
// closed) and one receive thread, reporting to the host window with
// WM_LINK_NOTIFY and handing it received bytes as kind-4 records.
#include <winsock2.h>  // before windows.h, which would bring the old winsock.h
#include "LinkDelivery.h"
#include "NetErrorMsg.h"
#include "RecordRelay.h"
#include "SocketEngine.h"

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "CopyData.h"
#include "ScopedHandle.h"

class CServerLink {
public:
    static constexpr int kIdleSeconds = 300;

    CServerLink();
    // Never waits: the receive thread holds a reference on the library, so
    // the library (and this object) cannot go while the thread runs.
    ~CServerLink();
    CServerLink(const CServerLink&) = delete;
    CServerLink& operator=(const CServerLink&) = delete;

    int Start(HWND host, const char* ipText, int port);
    int Stop();
    int Send(uint32_t clientSocket, const char* data, int length);

private:
    static DWORD ThreadProc(void* self);
    void ReceiveLoop();
    void Report(int kind, int code);
    void Deliver(const EngineEvents& ev, const LinkDeliveryTarget& delivery);
    // True when the calling thread is inside a report or a delivery of the
    // receive thread.
    bool InsideReport() const;
    // Stops the old thread's server and waits for the thread; false when the
    // caller is inside one of its reports and so cannot wait for it.
    bool JoinPrevious();

    HWND m_host = nullptr;
    CopyDataRecord m_record;
    CSocketEngine m_engine;
    CScopedHandle m_receiveThread;
    std::atomic<int> m_running{0};
    std::atomic<DWORD> m_reportThreadId{0};  // thread the receive thread is sending to
    std::atomic<DWORD> m_loopThreadId{0};    // the receive thread while it runs
    // On the thread of the host of the last start, when that start was
    // called there (the server has no window of its own to be made with).
    CRecordRelay m_relay;
};
