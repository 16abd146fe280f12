// TrayStarter: a chooser with one button per simulator kind; the chosen
// application runs on this thread while an icon sits in the notification
// area. Only one TrayStarter runs at a time.
#include <windows.h>

#include "AppMessageBox.h"
#include "StdAPI.h"
#include "TrayIds.h"
#include "tray/TrayChooser.h"

namespace {

enum TrayExit { kExitNormal = 0, kExitNoClass = 1, kExitFailed = -1 };
const char kClassName[] = "QuorixPro";

void ShowRefusal(HINSTANCE program)
{
    char caption[1024] = {}, text[1024] = {};
    LoadStringA(program, IDS_TRAY_ERROR, caption, sizeof caption);
    LoadStringA(program, IDS_TRAY_TWICE, text, sizeof text);
    AppMessageBox(nullptr, text, caption, MB_ICONERROR);
}

// The class is registered as the launcher always did, although no window
// uses it (the chooser is a dialog).
bool RegisterLauncherClass(HINSTANCE program)
{
    HICON icon = LoadIconA(program, MAKEINTRESOURCEA(IDI_TRAY_PROGRAM));
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = program;
    wc.hIcon = icon;
    wc.hIconSm = icon;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    return RegisterClassExA(&wc) != 0;
}

int RunLoop(HWND chooser)
{
    MSG msg;
    for (;;) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == -1)
            return kExitFailed;
        if (got == 0)
            return kExitNormal;
        if (IsWindow(chooser) && IsDialogMessageA(chooser, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE program, HINSTANCE, LPSTR, int showCommand)
{
    CStdAPI api;
    if (api.IsAlreadyRunning()) {
        ShowRefusal(program);
        return kExitFailed;
    }
    if (!RegisterLauncherClass(program)) {
        AppMessageBox(nullptr, "Call to RegisterClassEx failed!", "Win32 Guided Tour", MB_OK);
        return kExitNoClass;
    }
    tray::InitChooser(program, GetSystemDefaultLangID());
    HWND chooser = tray::CreateChooserDialog();
    int result = kExitFailed;
    if (chooser) {
        ShowWindow(chooser, showCommand);
        result = RunLoop(chooser);
    }
    // The chooser and the About box use the language library's resources:
    // it goes only after they are gone.
    if (IsWindow(chooser))
        DestroyWindow(chooser);
    tray::FreeLanguage();
    UnregisterClassA(kClassName, program);
    return result;
}
