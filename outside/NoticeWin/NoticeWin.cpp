// NoticeWin.dll: a small pop-up with one message that closes itself after
// a few seconds (or on a click). It is owned by the window that asked for
// it, so it goes when that window goes, and it sends nothing back.
#include <windows.h>

#include <memory>
#include <string>

#include "PanelKit.h"

namespace {

using panelkit::Instance;

const char kClassName[] = "QuorixNoticeWin";
const UINT_PTR kCloseTimer = 1;
const int kMargin = 10;
const int kMaxTextWidth = 360;
const int kMaxSeconds = 60;

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    InflateRect(&r, -kMargin, -kMargin);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    if (const std::string* text = panelkit::StateOf<std::string>(hwnd))
        DrawTextA(dc, text->c_str(), static_cast<int>(text->size()), &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK NoticeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        const char* text = static_cast<const char*>(cs->lpCreateParams);
        panelkit::AttachState(hwnd, std::make_unique<std::string>(text ? text : ""));
        break;
    }
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_TIMER:
    case WM_LBUTTONUP:
        DestroyWindow(hwnd);
        return 0;
    case WM_NCDESTROY:
        panelkit::TakeState<std::string>(hwnd);
        break;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

bool RegisterNoticeClass()
{
    return panelkit::RegisterPanelClass(kClassName, NoticeProc, COLOR_INFOBK);
}

// The text's size with the margins, at least `width` pixels wide.
SIZE NoticeSize(const char* text, int width)
{
    RECT r = {0, 0, kMaxTextWidth, 0};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextA(dc, text, -1, &r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    SIZE size = {r.right + 2 * kMargin, r.bottom + 2 * kMargin};
    if (size.cx < width)
        size.cx = width;
    return size;
}

}  // namespace

// Shows `text` in a pop-up owned by notifyWnd at the bottom right of the
// work area, at least `width` pixels wide, for `seconds` seconds (1-60).
// Returns the pop-up, or null when it cannot be made. language and
// notifyMsg are not used: the pop-up reports nothing.
extern "C" HWND CreateNoticeWin(LANGID language, UINT notifyMsg, HWND notifyWnd, const char* text, int width,
                                int seconds)
{
    (void)language, (void)notifyMsg;
    if (!text || !RegisterNoticeClass())
        return nullptr;
    const SIZE size = NoticeSize(text, width);
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, "Notice", WS_POPUP | WS_BORDER,
                                work.right - size.cx - kMargin, work.bottom - size.cy - kMargin, size.cx, size.cy,
                                notifyWnd, nullptr, Instance(), const_cast<char*>(text));
    if (!hwnd)
        return nullptr;
    const int shown = seconds < 1 ? 1 : seconds > kMaxSeconds ? kMaxSeconds : seconds;
    SetTimer(hwnd, kCloseTimer, static_cast<UINT>(shown) * 1000, nullptr);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    return hwnd;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_DETACH)
        UnregisterClassA(kClassName, instance);
    return TRUE;
}
