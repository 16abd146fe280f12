#pragma once
// The links' receive threads: started holding a reference on the module
// whose code they run, so that a library freed while its thread still runs
// stays loaded until the thread has left its code; and the owner's wait for
// such a thread, which keeps handling the messages the thread sends.
#include <winsock2.h>  // before windows.h, which would bring the old winsock.h
#include <windows.h>

#include "ScopedHandle.h"

using LinkThreadProc = DWORD (*)(void* argument);

// The thread's handle, or none (GetLastError tells why).
CScopedHandle StartLinkThread(LinkThreadProc proc, void* argument);

// Waits until one of the handles is signalled while dispatching messages
// sent to the calling thread (the awaited thread may be sending to it); the
// index of that handle, or -1 when the wait failed.
int WaitHandlingSentMessages(const HANDLE* handles, DWORD count);

// Waits for the thread to end while dispatching messages sent to the
// calling thread, then closes the handle. Nothing when there is none.
void JoinLinkThread(CScopedHandle& thread);
