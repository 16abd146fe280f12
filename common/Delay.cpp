#include "Delay.h"

#include <windows.h>

namespace {

bool g_quitSeen = false;

// Dispatches every waiting message except WM_QUIT, which is taken out and
// reported through quitCode.
void DispatchWaiting(bool* quit, WPARAM* quitCode)
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            *quit = true;
            *quitCode = msg.wParam;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

unsigned ElapsedMs(const LARGE_INTEGER& start, const LARGE_INTEGER& frequency)
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<unsigned>((now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart);
}

}  // namespace

int CDelay::Delay(unsigned milliseconds)
{
    LARGE_INTEGER frequency, start;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    bool quit = false;
    WPARAM quitCode = 0;
    unsigned timeout = milliseconds;
    for (;;) {
        DWORD r = MsgWaitForMultipleObjects(0, nullptr, FALSE, timeout, QS_ALLINPUT);
        if (r != WAIT_TIMEOUT)
            DispatchWaiting(&quit, &quitCode);
        if (quit)
            break;  // the application is ending: no reason to wait longer
        unsigned elapsed = ElapsedMs(start, frequency);
        // The next wait lasts at most the time already elapsed; the delay
        // ends at once when a message was waiting within its first
        // millisecond, or once more than the asked time has passed.
        timeout = elapsed;
        if (elapsed == 0 || elapsed > milliseconds)
            break;
    }
    if (quit) {
        g_quitSeen = true;
        PostQuitMessage(static_cast<int>(quitCode));
    }
    return 1;
}

int CDelay::DelayTimes(int count)
{
    int times = count < 0 ? 1 : count + 1;
    for (int i = 0; i < times; ++i)
        Delay(2);
    return 0;
}

bool CDelay::QuitRequested()
{
    return g_quitSeen;
}
