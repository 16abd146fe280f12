#include "LinkThread.h"

#include <memory>

namespace {

struct StartBlock {
    LinkThreadProc proc;
    void* argument;
    HMODULE module;  // referenced for the thread's life; null in a program
};

DWORD WINAPI LinkThreadEntry(void* parameter)
{
    const StartBlock block = *std::unique_ptr<StartBlock>(static_cast<StartBlock*>(parameter));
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

CScopedHandle StartLinkThread(LinkThreadProc proc, void* argument)
{
    auto block = std::make_unique<StartBlock>(StartBlock{proc, argument, ReferenceOwnModule()});
    CScopedHandle thread(CreateThread(nullptr, 0, LinkThreadEntry, block.get(), 0, nullptr));
    if (thread) {
        block.release();  // the thread's now: LinkThreadEntry deletes it
    } else {
        DWORD e = GetLastError();
        if (block->module)
            FreeLibrary(block->module);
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

void JoinLinkThread(CScopedHandle& thread)
{
    if (!thread)
        return;
    const HANDLE handle = thread.get();
    WaitHandlingSentMessages(&handle, 1);
    thread.reset();
}
