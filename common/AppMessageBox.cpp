/*
 * Routes a message box to the hook the program exports, when there is one, and otherwise shows it
 * with MessageBoxA.
 */
#include "AppMessageBox.h"

int AppMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    HMODULE program = GetModuleHandleA(nullptr);
    auto hook = reinterpret_cast<AppMessageBoxHookFn>(
        reinterpret_cast<void*>(GetProcAddress(program, "AppMessageBoxHook")));
    if (hook)
        return hook(owner, text, caption, type);
    return MessageBoxA(owner, text, caption, type);
}
