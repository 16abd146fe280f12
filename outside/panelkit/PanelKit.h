#pragma once
// What the panel libraries of outside/ (SidePanel.dll, TaskStrip.dll) share:
// their module handle, their texts with the English fallback and their
// window class. Header only: each function runs in the library that
// includes it (its own __ImageBase), so no code crosses a DLL boundary.
#include <windows.h>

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

// Registers the panel's window class once per load of the library (button
// face background, arrow cursor); true when it is registered.
inline bool RegisterPanelClass(const char* className, WNDPROC proc)
{
    WNDCLASSA wc = {};
    if (GetClassInfoA(Instance(), className, &wc))
        return true;
    wc.lpfnWndProc = proc;
    wc.hInstance = Instance();
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className;
    return RegisterClassA(&wc) != 0;
}

}  // namespace panelkit
