#pragma once
// A hidden message-only window on the thread of a link's target window.
// The link's worker hands it a whole received buffer with one cross-thread
// SendMessage; the relay sends the buffer's kind-4 records to the target on
// the target's own thread, where a send is a plain call. Under Wine a
// cross-thread SendMessage costs 240-380 us (about ten wineserver requests
// and two thread wake-ups) against 0.3 us on the same thread, and
// WM_COPYDATA cannot be posted instead (ERROR_MESSAGE_SYNC_ONLY): with one
// cross-thread send per 1024-byte record a link moved about 1.3 MB/s.
// The worker still waits until every record was handled.
#include <winsock2.h>  // before windows.h, which would bring the old winsock.h
#include <windows.h>

struct LinkDelivery;

class CRecordRelay {
public:
    CRecordRelay() = default;
    ~CRecordRelay() { Destroy(); }
    CRecordRelay(const CRecordRelay&) = delete;
    CRecordRelay& operator=(const CRecordRelay&) = delete;

    // Makes the relay for `target` when the calling thread owns that window
    // (a relay already made on this thread is kept); otherwise none, and a
    // relay of another thread is let go. The relay window, or null.
    HWND Create(HWND target);
    // On the relay's thread the window is destroyed at once; from another
    // thread it is cut off from this module's code and closed by its own
    // thread later (a window can only be destroyed by its thread, and this
    // module may be unloaded before that thread looks at its messages).
    void Destroy();
    HWND Window() const { return m_window; }

    // Worker side: hands `delivery` to `relay`, which sends its records on
    // its thread and advances the offset; returns when that is done. Does
    // nothing when the relay is gone (the offset then tells what is left).
    static void Hand(HWND relay, LinkDelivery& delivery);

private:
    HWND m_window = nullptr;
};
