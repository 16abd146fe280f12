#pragma once
#include <windows.h>

// Every message box of the workbench goes through here. When the running
// program exports "AppMessageBoxHook" (the test programs do), the box is
// answered by that function instead of being shown, so no test ever waits
// for a person. Each module that compiles this file in finds the same hook,
// because it is looked up in the program, not in the module.
int AppMessageBox(HWND owner, const char* text, const char* caption, UINT type);

// The signature of the program's hook.
typedef int (*AppMessageBoxHookFn)(HWND owner, const char* text, const char* caption, UINT type);
