#include "LinkThread.h"

namespace {

struct StartBlock {
    LinkThreadProc proc;
    void* argument;
    HMODULE module;  // referenced for the thread's life; null in a program
};

DWORD WINAPI LinkThreadEntry(void* parameter)
{
    StartBlock block = *static_cast<StartBlock*>(parameter);
    delete static_cast<StartBlock*>(parameter);
    DWORD code = block.proc(block.argument);
    if (block.module)
        FreeLibraryAndExitThread(block.module, code);
    return code;
}

// The module this code is linked into, with its load count raised; null
// when it is the program itself, which never unloads.
HMODULE ReferenceOwnModule()
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCSTR>(&LinkThreadEntry), &module))
        return nullptr;
    if (module == GetModuleHandleA(nullptr)) {
        FreeLibrary(module);
        return nullptr;
    }
    return module;
}

}  // namespace

HANDLE StartLinkThread(LinkThreadProc proc, void* argument)
{
    auto* block = new StartBlock{proc, argument, ReferenceOwnModule()};
    HANDLE thread = CreateThread(nullptr, 0, LinkThreadEntry, block, 0, nullptr);
    if (!thread) {
        DWORD e = GetLastError();
        if (block->module)
            FreeLibrary(block->module);
        delete block;
        SetLastError(e);
    }
    return thread;
}

int WaitHandlingSentMessages(const HANDLE* handles, DWORD count)
{
    for (;;) {
        DWORD r = MsgWaitForMultipleObjects(count, handles, FALSE, INFINITE, QS_SENDMESSAGE);
        if (r < WAIT_OBJECT_0 + count)
            return static_cast<int>(r - WAIT_OBJECT_0);
        if (r != WAIT_OBJECT_0 + count)
            return -1;
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

void JoinLinkThread(HANDLE& thread)
{
    if (!thread)
        return;
    WaitHandlingSentMessages(&thread, 1);
    CloseHandle(thread);
    thread = nullptr;
}
