/*
 * Runs the launcher's chooser dialog and its notification-area icon from one file-wide TrayState
 * that every function here reads and writes. InitChooser must come first: it resets that state
 * (keeping any injected notify function), loads the language library as a data file and picks it,
 * or the program, as the resource source. CreateChooserDialog then builds the dialog, whose
 * WM_INITDIALOG records the window handle. ChooserDlgProc turns button commands, system commands
 * and tray callbacks into launches, show or hide, the about box, or a confirmed close. A launch
 * runs the simulator inside the button's command with the chooser hidden, then restores or closes
 * the chooser depending on what was asked meanwhile.
 */
#include "tray/TrayChooser.h"

#include <cstdio>
#include <cstring>

#include "AppLibrary.h"
#include "AppMessageBox.h"
#include "StdAPI.h"
#include "TrayIds.h"

namespace tray {
namespace {

const char kTrayTip[] = "Time flies like an arrow but\n   fruit flies like a banana!";
// The first, 104-byte form of NOTIFYICONDATAA: every Windows version takes it.
const DWORD kNotifyIconV1Bytes = 104;
// The tip field must end exactly at byte 104, so a cbSize of 104 covers the whole 64-byte tip.
static_assert(offsetof(NOTIFYICONDATAA, szTip) + 64 == kNotifyIconV1Bytes, "NOTIFYICONDATAA first form");

struct TrayState {
    HINSTANCE program = nullptr;
    HMODULE languageLibrary = nullptr;
    HINSTANCE resources = nullptr;
    HICON icon = nullptr;
    HWND chooser = nullptr;
    NOTIFYICONDATAA record = {};
    bool iconShown = false;
    bool running = false;
    // Exit confirmed while a simulator runs: carried out once it returns,
    // since destroying the chooser now would end the simulator's message
    // loop with its frame still open.
    bool closeAfterRun = false;
    NotifyIconFn notify = nullptr;
};
TrayState g_tray;

BOOL Notify(DWORD message, NOTIFYICONDATAA* data)
{
    // Without a hook set through SetNotifyIconFunction, the call goes to Shell_NotifyIconA.
    return g_tray.notify ? g_tray.notify(message, data) : Shell_NotifyIconA(message, data);
}

void LoadText(UINT id, char* text, int bytes)
{
    // Starts empty, so an id found in neither module reads as "", which InitChooserDialog tests
    // for its caption; the language resources are tried before the program's.
    text[0] = 0;
    if (!LoadStringA(g_tray.resources, id, text, bytes))
        LoadStringA(g_tray.program, id, text, bytes);
}

int Box(HWND owner, UINT textId, UINT captionId, UINT type)
{
    char text[1024], caption[1024];
    LoadText(textId, text, sizeof text);
    LoadText(captionId, caption, sizeof caption);
    return AppMessageBox(owner, text, caption, type);
}

void AddTrayIcon()
{
    // A second add while shown is skipped, and so is an add before WM_INITDIALOG has stored the
    // chooser.
    if (g_tray.iconShown || !g_tray.chooser)
        return;
    HICON small = static_cast<HICON>(LoadImageA(g_tray.resources, MAKEINTRESOURCEA(IDI_TRAY_PROGRAM), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                LR_DEFAULTCOLOR));
    NOTIFYICONDATAA& r = g_tray.record;
    // The record is rebuilt on each add, so the uFlags of 0 left by RemoveTrayIcon never reaches
    // NIM_ADD.
    r = NOTIFYICONDATAA();
    r.cbSize = kNotifyIconV1Bytes;
    r.hWnd = g_tray.chooser;
    r.uID = ID_TRAYICON;
    r.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    r.uCallbackMessage = WM_TRAYNOTIFY;
    r.hIcon = small;
    // Copies at most 63 characters plus the terminator into the 64-byte tip.
    lstrcpynA(r.szTip, kTrayTip, 64);
    // Stays false when the shell refuses the icon, so the next SyncTrayIcon tries again.
    g_tray.iconShown = Notify(NIM_ADD, &r) != FALSE;
    // The notification area keeps its own copy of the icon.
    if (small && DestroyIcon(small))
        r.hIcon = nullptr;
}

void RemoveTrayIcon()
{
    if (!g_tray.iconShown)
        return;
    g_tray.record.uFlags = 0;
    // The delete finds the icon by the hWnd and uID kept in the record since the add.
    Notify(NIM_DELETE, &g_tray.record);
    g_tray.iconShown = false;
}

// The icon is there whenever the chooser is not: during a run and while the
// chooser is hidden, so a hidden or "minimised" chooser can always be
// brought back.
void SyncTrayIcon()
{
    if (g_tray.running || !IsWindowVisible(g_tray.chooser))
        AddTrayIcon();
    else
        RemoveTrayIcon();
}

void ShowChooser(int command)
{
    ShowWindow(g_tray.chooser, command);
    // A hide leaves the foreground alone; the icon is synced only after the visibility has
    // changed.
    if (command != SW_HIDE)
        SetForegroundWindow(g_tray.chooser);
    SyncTrayIcon();
}

void EnableLaunchButtons(bool enable)
{
    // Relies on the launch button ids being consecutive from IDC_START_ARM to IDC_START_GROUP.
    for (int id = IDC_START_ARM; id <= IDC_START_GROUP; ++id)
        EnableWindow(GetDlgItem(g_tray.chooser, id), enable);
}

void CloseChooser()
{
    RemoveTrayIcon();
    // WM_DESTROY calls RemoveTrayIcon again, which does nothing because iconShown is already
    // false.
    DestroyWindow(g_tray.chooser);  // WM_DESTROY posts the quit
}

void ConfirmClose(HWND window)
{
    if (Box(window, IDS_TRAY_CLOSE_TEXT, IDS_TRAY_CLOSE_CAPTION, MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    // The close is deferred; LaunchFromTray reads closeAfterRun once the simulator returns.
    if (g_tray.running) {
        g_tray.closeAfterRun = true;
        Box(window, IDS_TRAY_BUSY, IDS_TRAY_CLOSE_CAPTION, MB_ICONINFORMATION | MB_OK);
        return;
    }
    CloseChooser();
}

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM)
{
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wp));
        return TRUE;
    }
    return FALSE;
}

void ShowAboutBox(HWND owner)
{
    // Modal and loaded from the current resource module only, with no fallback to the program.
    DialogBoxParamA(g_tray.resources, MAKEINTRESOURCEA(IDD_TRAY_ABOUTBOX), owner, AboutDlgProc, 0);
}

void LaunchFromTray(HWND chooser, int id)
{
    if (g_tray.running)
        return;  // one simulator at a time: the buttons are disabled meanwhile
    // Set before the hide so that SyncTrayIcon shows the icon for the whole run.
    g_tray.running = true;
    EnableLaunchButtons(false);
    ShowChooser(SW_HIDE);
    // Blocks until the simulator ends; ids map from 1, so IDC_START_ARM gives 1 and IDC_START_ARM
    // + 2 gives 3.
    CAppLibrary::Launch(id - (IDC_START_ARM - 1), g_tray.resources);
    g_tray.running = false;
    // The chooser can be destroyed during the nested run; then nothing else touches it.
    if (!IsWindow(chooser))
        return;
    EnableLaunchButtons(true);
    if (g_tray.closeAfterRun) {
        CloseChooser();
        return;
    }
    ShowChooser(SW_RESTORE);
}

void ShowTrayMenu(HWND window)
{
    HMENU menu = BuildTrayMenu(IsWindowVisible(window) != FALSE);
    POINT at;
    GetCursorPos(&at);
    // The window must be foreground for the popup to close on a click elsewhere; the chosen item
    // arrives as WM_COMMAND through OnCommand.
    SetForegroundWindow(window);
    TrackPopupMenu(menu, TPM_BOTTOMALIGN, at.x, at.y, 0, window, nullptr);
    DestroyMenu(menu);
}

void InitChooserDialog(HWND dialog)
{
    g_tray.chooser = dialog;
    if (HMENU system = GetSystemMenu(dialog, FALSE)) {
        char about[64];
        LoadText(IDS_TRAY_MENU_ABOUT, about, sizeof about);
        AppendMenuA(system, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(system, MF_STRING, IDM_ABOUTBOX, about);
    }
    SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(g_tray.icon));
    SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(g_tray.icon));
    // The program's own resources have no caption of their own: without a
    // language library the chooser keeps the name it always had.
    char caption[128];
    LoadText(IDS_TRAY_CAPTION, caption, sizeof caption);
    // Falls back to the fixed literal when neither module has the caption string.
    SetWindowTextA(dialog, caption[0] ? caption : "m_strCaption");
    // Moves to the fixed screen point 50, 80 while keeping size and z-order.
    SetWindowPos(dialog, nullptr, 50, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

BOOL OnCommand(HWND dialog, int id)
{
    switch (id) {
    case IDOK:
    case IDCANCEL:
    case ID_TRAY_EXIT:
        ConfirmClose(dialog);
        break;
    case IDM_ABOUTBOX:
    case ID_TRAY_ABOUT:
        ShowAboutBox(dialog);
        break;
    case IDC_START_ARM:
    case IDC_START_CNC:
    case IDC_START_PRINTER:
    case IDC_START_GROUP:
        LaunchFromTray(dialog, id);
        break;
    case ID_TRAY_SHOW:
        ShowChooser(SW_RESTORE);
        break;
    case ID_TRAY_HIDE:
        ShowChooser(SW_HIDE);
        break;
    default:
        break;
    }
    // Reports TRUE for every id, unknown ones included.
    return TRUE;
}

}  // namespace

void SetNotifyIconFunction(NotifyIconFn fn)
{
    g_tray.notify = fn;
}

void InitChooser(HINSTANCE program, LANGID languageId)
{
    NotifyIconFn notify = g_tray.notify;
    // The reset keeps the notify hook, so a test may install it before InitChooser.
    g_tray = TrayState();
    g_tray.notify = notify;
    g_tray.program = program;
    char folder[kStdPathBytes] = {};
    CStdAPI::GetExeDirectory(folder);
    char path[kStdPathBytes + 64];
    // With languageId 1033 the path is the exe folder directly followed by res\1033\QuorixRes.dll.
    std::snprintf(path, sizeof path, "%sres\\%d\\%sRes.dll", folder, languageId, "Quorix");
    g_tray.languageLibrary = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // A data-file module still serves dialogs, strings and icons.
    g_tray.resources = g_tray.languageLibrary ? reinterpret_cast<HINSTANCE>(g_tray.languageLibrary) : program;
    // LR_SHARED leaves the icon to the system, so nothing here destroys it.
    g_tray.icon = static_cast<HICON>(LoadImageA(g_tray.resources, MAKEINTRESOURCEA(IDI_TRAY_PROGRAM), IMAGE_ICON, 0,
                                                0, LR_SHARED | LR_DEFAULTSIZE));
}

void FreeLanguage()
{
    if (g_tray.languageLibrary)
        FreeLibrary(g_tray.languageLibrary);
    g_tray.languageLibrary = nullptr;
    // Later loads use the program's own resources.
    g_tray.resources = g_tray.program;
}

HINSTANCE Resources()
{
    return g_tray.resources;
}

HWND CreateChooserDialog()
{
    HWND dialog = CreateDialogParamA(g_tray.resources, MAKEINTRESOURCEA(IDD_TRAY_CHOOSER), nullptr, ChooserDlgProc, 0);
    // Only retried when the first attempt used the language library.
    if (!dialog && g_tray.resources != g_tray.program)  // a language library without the dialog
        dialog = CreateDialogParamA(g_tray.program, MAKEINTRESOURCEA(IDD_TRAY_CHOOSER), nullptr, ChooserDlgProc, 0);
    return dialog;
}

HWND Chooser()
{
    return g_tray.chooser;
}

bool Running()
{
    return g_tray.running;
}

bool TrayIconShown()
{
    return g_tray.iconShown;
}

HMENU BuildTrayMenu(bool chooserVisible)
{
    char show[64], about[64], exitText[64];
    // The first item toggles with visibility: Hide for a shown chooser, Show for a hidden one.
    LoadText(chooserVisible ? IDS_TRAY_MENU_HIDE : IDS_TRAY_MENU_SHOW, show, sizeof show);
    LoadText(IDS_TRAY_MENU_ABOUT, about, sizeof about);
    LoadText(IDS_TRAY_MENU_EXIT, exitText, sizeof exitText);
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, chooserVisible ? ID_TRAY_HIDE : ID_TRAY_SHOW, show);
    AppendMenuA(menu, MF_STRING, ID_TRAY_ABOUT, about);
    AppendMenuA(menu, MF_STRING, ID_TRAY_EXIT, exitText);
    return menu;
}

INT_PTR CALLBACK ChooserDlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        InitChooserDialog(dialog);
        return TRUE;
    case WM_COMMAND:  // wp: LOWORD id
        return OnCommand(dialog, LOWORD(wp));
    case WM_SYSCOMMAND:  // wp: command
        // The low four bits of the command are reserved by the system and masked off before
        // comparing.
        if ((wp & 0xFFF0) == SC_MINIMIZE) {
            ShowChooser(SW_HIDE);  // hidden, not minimised: the tray icon brings it back
            // A result of 0 with TRUE marks the message handled, so the default minimise never
            // happens.
            SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
            return TRUE;
        }
        if (wp == IDM_ABOUTBOX)
            ShowAboutBox(dialog);
        // FALSE lets default processing handle every other system command, the about entry
        // included.
        return FALSE;
    case WM_CLOSE:
        ConfirmClose(dialog);
        return TRUE;
    case WM_DESTROY:
        RemoveTrayIcon();
        // Cleared only for the tracked chooser, so AddTrayIcon then skips until a new one exists.
        if (g_tray.chooser == dialog)
            g_tray.chooser = nullptr;
        // Ends the message loop; FreeLanguage belongs after that.
        PostQuitMessage(0);
        return FALSE;
    case WM_TRAYNOTIFY:  // lp: the mouse message on the icon
        // With the first-form record, lParam carries the mouse message itself; a right click opens
        // the menu, a double click restores the chooser.
        if (lp == WM_CONTEXTMENU || lp == WM_RBUTTONDOWN)
            ShowTrayMenu(dialog);
        else if (lp == WM_LBUTTONDBLCLK)
            ShowChooser(SW_RESTORE);
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace tray
