#include "RecordRelay.h"

#include "LinkDelivery.h"

#include <cstdint>

namespace {

constexpr char kRelayClass[] = "WbLinkRecordRelay";
constexpr UINT kRelayMessage = WM_APP + 0x2A4;

// wParam of every hand-over. The message carries a pointer into this
// process; a message-only window can still be found and sent to by other
// processes of the desktop, whose messages of this number would otherwise
// be taken for a delivery.
WPARAM RelayCookie()
{
    static const WPARAM cookie = [] {
        LARGE_INTEGER counter;
        QueryPerformanceCounter(&counter);
        uint64_t x = uint64_t(counter.QuadPart) ^ (uint64_t(GetCurrentProcessId()) << 32) ^
                     reinterpret_cast<uintptr_t>(&counter) ^ GetTickCount();
        // splitmix64's finalizer spreads the bits of the seeds over all 64.
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        x ^= x >> 31;
        return static_cast<WPARAM>(x | 1);
    }();
    return cookie;
}

LRESULT CALLBACK RelayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRelayMessage && wParam == RelayCookie() && lParam != 0) {
        DeliverRecords(*reinterpret_cast<LinkDelivery*>(lParam));
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HINSTANCE OwnModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&RelayProc), &module);
    return module;
}

bool RegisterRelayClass(HINSTANCE module)
{
    WNDCLASSA existing;
    if (GetClassInfoA(module, kRelayClass, &existing))
        return true;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = RelayProc;
    wc.hInstance = module;
    wc.lpszClassName = kRelayClass;
    return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND MakeRelayWindow()
{
    HINSTANCE module = OwnModule();
    // Twice: another thread may unregister the class between our
    // registration and the creation (its last relay went).
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!RegisterRelayClass(module))
            return nullptr;
        HWND window = CreateWindowExA(0, kRelayClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      module, nullptr);
        if (window)
            return window;
    }
    return nullptr;
}

}  // namespace

HWND CRecordRelay::Create(HWND target)
{
    DWORD here = GetCurrentThreadId();
    bool targetHere = target && GetWindowThreadProcessId(target, nullptr) == here;
    if (m_window && (!targetHere || GetWindowThreadProcessId(m_window, nullptr) != here))
        Destroy();
    if (targetHere && !m_window)
        m_window = MakeRelayWindow();
    return m_window;
}

void CRecordRelay::Destroy()
{
    HWND window = m_window;
    m_window = nullptr;
    if (!window)
        return;
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
        DestroyWindow(window);
        // Fails while other relays of this module exist; the last one
        // takes the class with it.
        UnregisterClassA(kRelayClass, OwnModule());
        return;
    }
    // Another thread's window (or one already gone with its thread).
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcA));
    PostMessageA(window, WM_CLOSE, 0, 0);
}

void CRecordRelay::Hand(HWND relay, LinkDelivery& delivery)
{
    SendMessageA(relay, kRelayMessage, RelayCookie(), reinterpret_cast<LPARAM>(&delivery));
}
