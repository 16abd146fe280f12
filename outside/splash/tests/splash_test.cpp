/*
 * Loads splash.dll by full path, calls StartSplash and frees the library again, then checks four
 * things. The picture is visible during the call, no window or class of the library outlives it, a
 * quit request posted beforehand is still queued afterwards, and a click ends a long showing
 * early. Timers without a window watch from inside the call: their callbacks run only when a
 * message loop on this thread dispatches WM_TIMER, and during the call that loop is the splash's
 * own pump.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "TestSupport.h"

namespace {

typedef void (*StartSplashFn)(int, int, int);

const char kClass[] = "QuorixSplashStandIn";

bool g_sawVisibleSplash = false;

void CALLBACK LookForSplash(HWND, UINT, UINT_PTR, DWORD)
{
    HWND w = wbtest::FindOwnWindow(kClass);
    if (w && IsWindowVisible(w))
        g_sawVisibleSplash = true;
}

// Loads splash.dll by full path, runs StartSplash and frees the library
// again, as the simulators do.
void RunSplashOnce(int languageId, int mode, int caller)
{
    std::string path = wbtest::ProgramFolder() + "splash.dll";
    HMODULE lib = LoadLibraryExA(path.c_str(), nullptr, 0);
    ASSERT_NE(lib, nullptr);
    auto start = reinterpret_cast<StartSplashFn>(
        reinterpret_cast<void*>(GetProcAddress(lib, "StartSplash")));
    ASSERT_NE(start, nullptr);
    start(languageId, mode, caller);
    FreeLibrary(lib);
}

}  // namespace

TEST(Splash, ShowsWhileCalledAndLeavesNothingBehindOnceFreed)
{
    // Modes 3 and 2 show the picture for 300 and 200 ms, and mode 0 gets the 1500 ms default, so
    // the 50 ms poll has several chances to see the window in each case.
    struct Case { int language, mode, caller; } cases[] = {{1033, 3, 1}, {2052, 2, 2}, {0, 0, 1}};
    for (const Case& c : cases) {
        g_sawVisibleSplash = false;
        UINT_PTR timer = SetTimer(nullptr, 0, 50, LookForSplash);
        RunSplashOnce(c.language, c.mode, c.caller);
        KillTimer(nullptr, timer);
        EXPECT_TRUE(g_sawVisibleSplash) << c.language << "/" << c.mode;
        // No window of the library may outlive it: its procedure is gone.
        EXPECT_EQ(wbtest::FindOwnWindow(kClass), nullptr);
        WNDCLASSA wc;
        EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), kClass, &wc));
        wbtest::PumpMessages(100);
    }
}

TEST(Splash, KeepsAQuitRequestForTheCallersLoop)
{
    // The quit with code 7 is posted before the call and must still be in the queue after a 2 s
    // showing (mode 20).
    PostQuitMessage(7);
    RunSplashOnce(1033, 20, 1);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST(Splash, AClickEndsThePictureEarly)
{
    // Every 100 ms this posts a left click to the splash window if one exists, so a showing of 10
    // s (mode 100) should end well inside the 8000 ms limit.
    UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        if (HWND w = wbtest::FindOwnWindow(kClass))
            PostMessageA(w, WM_LBUTTONDOWN, 0, 0);
    });
    DWORD start = GetTickCount();
    RunSplashOnce(1033, 100, 1);  // 10 s unless the click ends it
    KillTimer(nullptr, timer);
    EXPECT_LT(GetTickCount() - start, 8000u);
}
