// A robot group panel for the tests: copied into a program folder copy as
// CellRoster.dll, it makes a plain child window in the bar and keeps the
// arguments of each creation call. What the host sends the window is
// recorded by the tests' own message hook (PanelHook); the window accepts
// every WM_COPYDATA as the real panel does.
#include <windows.h>

namespace {

const char kClass[] = "GroupPanelRecorder";
const int kMaxCalls = 8;

struct CreateCall {
    HWND parent;
    HWND notifyWnd;
    UINT notifyMsg;
    int style;
    LANGID language;
    HWND panel;
};
CreateCall g_calls[kMaxCalls];
int g_callCount = 0;

LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COPYDATA)
        return TRUE;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HINSTANCE ThisModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&PanelProc), &module);
    return module;
}

}  // namespace

extern "C" HWND CreateCellRoster(HWND parent, HWND notifyWnd, UINT notifyMsg, int style, LANGID language)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PanelProc;
    wc.hInstance = ThisModule();
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);  // fails harmlessly when already registered
    HWND panel = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, parent, nullptr,
                                 wc.hInstance, nullptr);
    if (g_callCount < kMaxCalls)
        g_calls[g_callCount++] = {parent, notifyWnd, notifyMsg, style, language, panel};
    return panel;
}

// The creation calls so far: copies up to `max` of them, returns how many
// there were. Each call is six values: parent, notify window, notify
// message, style, language, the panel made.
extern "C" int RecordedCreateCalls(INT_PTR* valuesOut, int max)
{
    for (int i = 0; i < g_callCount && i < max; ++i) {
        const CreateCall& c = g_calls[i];
        INT_PTR* v = valuesOut + i * 6;
        v[0] = reinterpret_cast<INT_PTR>(c.parent);
        v[1] = reinterpret_cast<INT_PTR>(c.notifyWnd);
        v[2] = static_cast<INT_PTR>(c.notifyMsg);
        v[3] = c.style;
        v[4] = c.language;
        v[5] = reinterpret_cast<INT_PTR>(c.panel);
    }
    return g_callCount;
}

// A class of a library outlives the library unless it is unregistered: a
// second load in the same process would find the old window procedure.
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_DETACH)
        UnregisterClassA(kClass, module);
    return TRUE;
}
