#pragma once
// TrayStarter's chooser: a modeless dialog with one button per simulator
// kind. A button hides the chooser and runs the application library on this
// thread, nested in the button's WM_COMMAND, with an icon in the
// notification area meanwhile; the simulator's message loop dispatches the
// chooser's and the icon's messages, so the tray menu works during a run.
#include <windows.h>
#include <shellapi.h>

namespace tray {

// Shell_NotifyIconA, replaceable so that tests can see what reaches the
// notification area.
typedef BOOL (*NotifyIconFn)(DWORD message, NOTIFYICONDATAA* data);
void SetNotifyIconFunction(NotifyIconFn fn);  // null: Shell_NotifyIconA

// Loads the language library res\<languageId>\QuorixRes.dll of the program
// folder (as a data file: no code of it runs) and the program icon; the
// resources come from the program itself when it is missing.
void InitChooser(HINSTANCE program, LANGID languageId);
// Frees the language library. Only after every window that uses its
// resources is gone (the end of the message loop).
void FreeLanguage();
HINSTANCE Resources();

// The chooser dialog (not yet shown), or null.
HWND CreateChooserDialog();
HWND Chooser();
bool Running();        // a simulator runs (nested in the chooser)
bool TrayIconShown();  // the icon is in the notification area

INT_PTR CALLBACK ChooserDlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
// The tray menu's items for a chooser that is (not) visible: Hide or Show,
// About, Exit. The caller destroys it.
HMENU BuildTrayMenu(bool chooserVisible);

}  // namespace tray
