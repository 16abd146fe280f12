#pragma once
// Waits on the UI thread while dispatching that thread's messages, so the
// program editor stays responsive while it paces a program run or a file
// load; window handlers run re-entrantly from inside the caller.
//
// A WM_QUIT taken from the queue during a delay ends that delay at once and
// is not lost: it is posted again (same exit code) before Delay returns, so
// the application's message loop still ends on it. While it waits there,
// every later delay ends at once too; QuitRequested() lets a caller's
// waiting loop see that the application is quitting and stop.
class CDelay {
public:
    CDelay() = default;
    virtual ~CDelay() = default;

    // Waits about `milliseconds`, dispatching messages; returns early when
    // a message is already waiting at the start. 1.
    int Delay(unsigned milliseconds);
    // Delay(2) count + 1 times (once when count < 0). 0.
    int DelayTimes(int count);
    // True once a WM_QUIT went through a delay of this module.
    static bool QuitRequested();
};
