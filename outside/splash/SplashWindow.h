#pragma once
#include <windows.h>

// The start-up picture of the simulators. It lives only for the duration of
// the StartSplash call: the caller frees this library as soon as the call
// returns, so a window left behind would have its window procedure unloaded
// under it (the next message to it would jump into freed code). The picture
// is therefore shown for a while with a local message pump and destroyed,
// and the class unregistered, before the call returns.
class CSplashWindow {
public:
    // splashMode 1..100: shown for that many tenths of a second; any other
    // value: the default time. caller 1 is the arm simulator, 2 the group
    // shell (the subtitle differs).
    CSplashWindow(int languageId, int splashMode, int caller);
    ~CSplashWindow();
    CSplashWindow(const CSplashWindow&) = delete;
    CSplashWindow& operator=(const CSplashWindow&) = delete;

    void ShowAndWait();

    static const char* ClassName() { return "QuorixSplashStandIn"; }
    enum { kDefaultShowMs = 1500, kWidth = 420, kHeight = 240 };

private:
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
    void Paint(HDC dc) const;
    bool Register();
    DWORD ShowTimeMs() const;

    HINSTANCE m_module;
    int m_languageId;
    int m_splashMode;
    int m_caller;
    HWND m_hwnd = nullptr;
    bool m_registered = false;
    bool m_dismissed = false;
};
