// Starter: shows the splash picture for a moment, then runs one simulator
// application library on this thread until the user closes it. Built twice:
// STARTER_NAME/STARTER_SIMKIND choose the program name (window class,
// splash title, language library) and the application.
#include <windows.h>

#include <cstdio>
#include <io.h>

#include "AppLibrary.h"
#include "AppMessageBox.h"
#include "LauncherSettings.h"
#include "SplashTicker.h"
#include "StarterIds.h"
#include "StdAPI.h"

#ifndef STARTER_NAME
#error STARTER_NAME must name the program (QuorixRobot or QuorixRobGroup)
#endif
#ifndef STARTER_SIMKIND
#error STARTER_SIMKIND must name the application kind
#endif

namespace {

const char kStarterName[] = STARTER_NAME;
const UINT_PTR IDT_SPLASH = 1024;
const UINT kTickMs = 100;

enum StarterExit { kExitNormal = 0, kExitNoClass = 1, kExitRefused = -1 };

// Program-wide state of the one splash window.
struct StarterState {
    HINSTANCE resources = nullptr;   // language library, else the program
    HMODULE languageLibrary = nullptr;
    CSplashTicker ticker;
    bool timerRunning = false;
    HBITMAP bitmap = nullptr;
    int bitmapWidth = 0;
    int bitmapHeight = 0;
    HWND splashWindow = nullptr;
    HICON icon = nullptr;
    int splash = 0;
};
StarterState g_state;

// Language libraries hold only resources: they are mapped as images for
// resource look-ups and none of their code runs.
HMODULE LoadLanguageDll(int languageId)
{
    char folder[kStdPathBytes] = {};
    CStdAPI::GetExeDirectory(folder);
    char path[1024];
    std::snprintf(path, sizeof path, "%sres\\%d\\%sRes.dll", folder, languageId, kStarterName);
    if (_access(path, 0) != 0)
        std::snprintf(path, sizeof path, "%sres\\%d\\%sRes.dll", folder, 1033, kStarterName);
    return LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

void FreeLanguageDll(HMODULE& library)
{
    if (library)
        FreeLibrary(library);
    library = nullptr;
}

int CheckSingleInstance()
{
    CStdAPI api;
    return api.IsAlreadyRunning();
}

void ShowBox(UINT captionId, UINT textId, UINT type)
{
    char caption[1024] = {};
    char text[1024] = {};
    LoadStringA(g_state.resources, captionId, caption, sizeof caption);
    LoadStringA(g_state.resources, textId, text, sizeof text);
    AppMessageBox(nullptr, text, caption, type);
}

void InitSplashSettings(HINSTANCE resources)
{
    HMODULE language = g_state.languageLibrary;
    g_state = StarterState();
    g_state.languageLibrary = language;
    g_state.splash = CLauncherSettings::ReadSplash(CLauncherSettings::FilePath().c_str());
    g_state.ticker.Reset(g_state.splash);
    g_state.resources = resources;
    g_state.icon = static_cast<HICON>(LoadImageA(resources, MAKEINTRESOURCEA(IDI_STARTER), IMAGE_ICON, 0, 0,
                                                 LR_DEFAULTSIZE | LR_SHARED));
}

void StopTimer(HWND hwnd)
{
    if (g_state.timerRunning) {
        KillTimer(hwnd, IDT_SPLASH);
        g_state.timerRunning = false;
    }
}

void HideAndLaunch(HWND hwnd, int kind)
{
    ShowWindow(hwnd, SW_HIDE);
    CAppLibrary::Launch(kind, g_state.resources);
}

// The application runs inside this tick, with its own message loop; the
// timer is stopped first so that no further tick can arrive meanwhile.
void OnSplashTick(HWND hwnd)
{
    if (!g_state.ticker.Tick())
        return;
    StopTimer(hwnd);
    HideAndLaunch(hwnd, STARTER_SIMKIND);
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
}

void OnCreate(HWND hwnd, const CREATESTRUCTA* cs)
{
    HINSTANCE resources = static_cast<HINSTANCE>(cs->lpCreateParams);
    g_state.ticker.Reset(g_state.splash);
    g_state.bitmap = LoadBitmapA(resources, MAKEINTRESOURCEA(IDB_STARTER_SPLASH));
    BITMAP bm = {};
    if (g_state.bitmap && GetObjectA(g_state.bitmap, sizeof bm, &bm)) {
        g_state.bitmapWidth = bm.bmWidth;
        g_state.bitmapHeight = bm.bmHeight;
    }
    g_state.timerRunning = SetTimer(hwnd, IDT_SPLASH, kTickMs, nullptr) != 0;
    SetWindowTextA(hwnd, kStarterName);
}

void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (g_state.bitmap) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, g_state.bitmap);
        BitBlt(dc, 0, 0, g_state.bitmapWidth, g_state.bitmapHeight, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK SplashWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE:      // lp: CREATESTRUCTA, lpCreateParams = resource instance
        OnCreate(hwnd, reinterpret_cast<CREATESTRUCTA*>(lp));
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_TIMER:       // wp: timer id
        if (wp == IDT_SPLASH)
            OnSplashTick(hwnd);
        return 0;
    case WM_CLOSE:
        StopTimer(hwnd);
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        if (g_state.bitmap)
            DeleteObject(g_state.bitmap);
        g_state.bitmap = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

// The size of the splash bitmap, centred on the work area.
HWND CreateSplashWindow(HINSTANCE program, HINSTANCE resources, int showCommand)
{
    int width = 0, height = 0;
    if (HBITMAP bmp = LoadBitmapA(resources, MAKEINTRESOURCEA(IDB_STARTER_SPLASH))) {
        BITMAP bm = {};
        if (GetObjectA(bmp, sizeof bm, &bm)) {
            width = bm.bmWidth;
            height = bm.bmHeight;
        }
        DeleteObject(bmp);
    }
    int x = (GetSystemMetrics(SM_CXFULLSCREEN) - width) / 2;
    int y = (GetSystemMetrics(SM_CYFULLSCREEN) - height) / 2;
    HWND hwnd = CreateWindowExA(WS_EX_APPWINDOW, kStarterName, nullptr, WS_POPUP, x, y, width, height,
                                nullptr, nullptr, program, resources);
    if (!hwnd)
        return nullptr;
    g_state.splashWindow = hwnd;
    ShowWindow(hwnd, g_state.splash == 1 ? SW_HIDE : showCommand);
    UpdateWindow(hwnd);
    return hwnd;
}

bool RegisterSplashClass(HINSTANCE program, HINSTANCE resources)
{
    HICON icon = static_cast<HICON>(LoadImageA(resources, MAKEINTRESOURCEA(IDI_STARTER), IMAGE_ICON, 0, 0,
                                               LR_DEFAULTSIZE | LR_SHARED));
    if (!icon)
        icon = LoadIconA(program, MAKEINTRESOURCEA(IDI_STARTER));
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = SplashWndProc;
    wc.hInstance = program;
    wc.hIcon = icon;
    wc.hIconSm = icon;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kStarterName;
    return RegisterClassExA(&wc) != 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE program, HINSTANCE, LPSTR, int showCommand)
{
    g_state.languageLibrary = LoadLanguageDll(GetSystemDefaultLangID());
    // A data-file module still serves LoadString, LoadBitmap and LoadImage.
    g_state.resources = g_state.languageLibrary ? reinterpret_cast<HINSTANCE>(g_state.languageLibrary) : program;
    if (CheckSingleInstance()) {
        ShowBox(IDS_STARTER_ERROR, IDS_STARTER_TWICE, MB_ICONERROR);
        FreeLanguageDll(g_state.languageLibrary);
        return kExitRefused;
    }
    HINSTANCE resources = g_state.resources;
    // The class belongs to the program's own module, whose code runs it; a
    // data-file handle is no module to register a window procedure with.
    if (!RegisterSplashClass(program, resources)) {
        AppMessageBox(nullptr, "Fail to Register window Class.", "Quorix Robot", MB_OK);
        FreeLanguageDll(g_state.languageLibrary);
        return kExitNoClass;
    }
    InitSplashSettings(resources);
    if (!CreateSplashWindow(program, resources, showCommand)) {
        UnregisterClassA(kStarterName, program);
        FreeLanguageDll(g_state.languageLibrary);
        return kExitRefused;
    }
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    UnregisterClassA(kStarterName, program);
    FreeLanguageDll(g_state.languageLibrary);
    return kExitNormal;
}
