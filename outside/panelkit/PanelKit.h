#pragma once
// What the window libraries of outside/ (SidePanel.dll, TaskStrip.dll,
// LiveFeed.dll, NoticeWin.dll) share: their module handle, their texts with
// the English fallback, their window class and the state each window owns.
// Header only: each function runs in the library that includes it (its own
// __ImageBase), so no code crosses a DLL boundary.
#include <windows.h>

#include <memory>
#include <string>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace panelkit {

// The library this code is linked into.
inline HINSTANCE Instance()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

// The string of the language library, or this library's own English one.
inline std::wstring LoadText(HMODULE language, UINT id)
{
    wchar_t text[128] = {};
    if (!language || LoadStringW(language, id, text, 128) <= 0)
        LoadStringW(Instance(), id, text, 128);
    return text;
}

// Registers the window class once per load of the library (arrow cursor,
// `background` a system colour index: the button face unless said
// otherwise); true when it is registered.
inline bool RegisterPanelClass(const char* className, WNDPROC proc, int background = COLOR_BTNFACE)
{
    WNDCLASSA wc = {};
    if (GetClassInfoA(Instance(), className, &wc))
        return true;
    wc.lpfnWndProc = proc;
    wc.hInstance = Instance();
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
    wc.lpszClassName = className;
    return RegisterClassA(&wc) != 0;
}

// The state a window owns, kept in its GWLP_USERDATA: attached while the
// window is created, taken back at WM_NCDESTROY (the last message a window
// gets), where it is deleted with the pointer TakeState returns.
template <typename T>
T* StateOf(HWND hwnd)
{
    return reinterpret_cast<T*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

template <typename T>
T* AttachState(HWND hwnd, std::unique_ptr<T> state)
{
    T* kept = state.release();
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(kept));
    return kept;
}

template <typename T>
std::unique_ptr<T> TakeState(HWND hwnd)
{
    std::unique_ptr<T> state(StateOf<T>(hwnd));
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    return state;
}

}  // namespace panelkit
