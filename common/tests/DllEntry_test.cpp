#include "ScopedLibrary.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The slot TlsAlloc hands out next: the lowest free one (Windows and Wine
// alike), so a slot that a load and free cycle keeps moves it.
DWORD NextFreeTlsSlot()
{
    const DWORD slot = TlsAlloc();
    TlsFree(slot);
    return slot;
}

}  // namespace

// Each workbench DLL's statically linked winpthread takes a thread-local
// slot the first time the DLL needs it and never frees it; a process has
// 1,088. TrayStarter loads, runs and frees an application library at every
// pick: 1,080 cycles of one ended the process. The DLL entry gives the slot
// back at unload, whether the library took it at load (the application
// libraries' CWinApp reaches a function-local static) or once called.
TEST(DllEntry, LoadAndFreeCyclesGiveBackTheThreadLocalSlot)
{
    const struct {
        const char* library;
        const char* call;  // export called once loaded, or null
    } cases[] = {
        {"QuorixCellRoster.dll", nullptr},
        {"QuorixRobotArm.dll", nullptr},
        {"ThreadSlotUser.dll", "CountCallOnThread"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        const std::string path = wbtest::ProgramFolder() + c.library;
        const DWORD before = NextFreeTlsSlot();
        for (int cycle = 0; cycle < 3; ++cycle) {
            CScopedLibrary library(LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
            ASSERT_NE(nullptr, library.get());
            if (c.call) {
                auto call = library.Export<int (*)()>(c.call);
                ASSERT_NE(nullptr, call);
                EXPECT_EQ(1, call()) << "a fresh library counts from its load";
            }
        }
        EXPECT_EQ(before, NextFreeTlsSlot());
    }
}
