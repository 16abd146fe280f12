// A library for the tests of the DLL entry that takes its C++ runtime's
// thread-local slot only when called, as a panel library does once its
// windows run: a thread_local goes through winpthread's thread record.
#include <windows.h>

namespace {

thread_local int t_calls = 0;

}  // namespace

// Counts the calls made on the calling thread since the library was loaded.
extern "C" int CountCallOnThread()
{
    return ++t_calls;
}
