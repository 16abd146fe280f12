/*
 * Shows a borderless, topmost splash picture centred on the screen and keeps it up for a set time
 * or until a click or key press, running its own message loop meanwhile. ShowAndWait registers the
 * class, creates the window with this object as its create parameter, pumps messages, then
 * destroys the window and unregisters the class. WndProc finds the object through GWLP_USERDATA to
 * paint it and to set m_dismissed. The destructor only cleans up what an early return from
 * ShowAndWait left behind.
 */
#include "SplashWindow.h"

#include <cwchar>

extern "C" IMAGE_DOS_HEADER __ImageBase;

CSplashWindow::CSplashWindow(int languageId, int splashMode, int caller)
    : m_module(reinterpret_cast<HINSTANCE>(&__ImageBase)),
      m_languageId(languageId), m_splashMode(splashMode), m_caller(caller)
{
}

CSplashWindow::~CSplashWindow()
{
    if (m_hwnd) {
        DestroyWindow(m_hwnd);
        m_hwnd = nullptr;
    }
    if (m_registered)
        UnregisterClassA(ClassName(), m_module);
}

bool CSplashWindow::Register()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = m_module;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = ClassName();
    m_registered = RegisterClassA(&wc) != 0;
    return m_registered;
}

// splashMode 1 to 100 counts tenths of a second, so 25 gives 2500 ms; any other value, zero or
// negative included, gives kDefaultShowMs.
DWORD CSplashWindow::ShowTimeMs() const
{
    if (m_splashMode >= 1 && m_splashMode <= 100)
        return static_cast<DWORD>(m_splashMode) * 100;
    return kDefaultShowMs;
}

void CSplashWindow::ShowAndWait()
{
    if (!Register())
        return;
    // Half the spare width and height go on each side; a window larger than the screen gets a
    // negative offset.
    int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    m_hwnd = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, ClassName(), "Quorix",
                             WS_POPUP | WS_BORDER, x, y, kWidth, kHeight, nullptr, nullptr,
                             m_module, this);
    if (!m_hwnd)
        return;
    ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(m_hwnd);

    // Pump the thread's messages until the time is up or the user clicked.
    // A quit request that arrives meanwhile belongs to the caller's loop:
    // it is posted again once the picture is gone.
    bool quit = false;
    WPARAM quitCode = 0;
    DWORD start = GetTickCount();
    DWORD total = ShowTimeMs();
    while (!quit && !m_dismissed) {
        // Unsigned subtraction keeps elapsed right even when the tick counter wraps during the
        // wait.
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= total)
            break;
        // Sleeps until input arrives or the remaining time runs out, so the loop does not spin
        // while idle.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, total - elapsed, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                quitCode = msg.wParam;
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    DestroyWindow(m_hwnd);
    m_hwnd = nullptr;
    // Unregistering here lets a later ShowAndWait register the class again, and clearing
    // m_registered stops the destructor from repeating it.
    UnregisterClassA(ClassName(), m_module);
    m_registered = false;
    if (quit)
        PostQuitMessage(static_cast<int>(quitCode));
}

void CSplashWindow::Paint(HDC dc) const
{
    RECT rc = {0, 0, kWidth, kHeight};
    // A vertical blue gradient in 32 bands: no bitmap to carry around.
    for (int band = 0; band < 32; ++band) {
        // Band edges come from integer division of the height, so bands differ by at most a pixel
        // and the last one ends exactly at kHeight.
        RECT r = {0, rc.bottom * band / 32, rc.right, rc.bottom * (band + 1) / 32};
        HBRUSH b = CreateSolidBrush(RGB(20 + band * 2, 50 + band * 3, 110 + band * 4));
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    HFONT big = CreateFontA(36, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                            ANTIALIASED_QUALITY, 0, "Arial");
    HFONT small = CreateFontA(18, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                              ANTIALIASED_QUALITY, 0, "Arial");
    HGDIOBJ old = SelectObject(dc, big);
    RECT title = {0, 60, kWidth, 110};
    DrawTextW(dc, L"Quorix Workcell", -1, &title, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, small);
    // Language 2052 selects the Chinese texts; caller 2 gets the group subtitle, any other caller
    // the simulator one.
    bool chinese = m_languageId == 2052;
    const wchar_t* sub = m_caller == 2
        ? (chinese ? L"\x673A\x5668\x4EBA\x7EC4" : L"Robot Group")
        : (chinese ? L"\x673A\x68B0\x81C2\x4EFF\x771F" : L"Robot Arm Simulator");
    RECT subtitle = {0, 120, kWidth, 150};
    DrawTextW(dc, sub, -1, &subtitle, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    RECT version = {0, kHeight - 40, kWidth - 16, kHeight - 16};
    DrawTextW(dc, L"1.1.9", -1, &version, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, old);
    DeleteObject(big);
    DeleteObject(small);
}

LRESULT CALLBACK CSplashWindow::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // The pointer is stored at WM_NCCREATE, so messages that arrive before it find a null self,
    // which is why the handlers check it.
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<CSplashWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (self)
            self->Paint(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Returning 1 skips erasing, since WM_PAINT covers the whole client area with the gradient;
    // this avoids a flash of blank background.
    case WM_ERASEBKGND:
        return 1;
    // A click or key press sets the flag that ends the loop in ShowAndWait.
    case WM_LBUTTONDOWN:
    case WM_KEYDOWN:
        if (self)
            self->m_dismissed = true;
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}
