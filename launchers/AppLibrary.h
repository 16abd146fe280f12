#pragma once
#include <windows.h>

// Loads an application library from the program folder by its full path
// (never through the search path, so no library of the same name elsewhere
// can stand in for it), runs its start function (0, 1) and frees it.
class CAppLibrary {
public:
    enum Result {
        kStarted = 0,        // the start function's own result follows it
        kNoLibrary = 1,      // the library (or one it links to) did not load
        kNoStartFunction = 2,
    };

    // The start function's result, kNoLibrary (after the error box) or
    // kNoStartFunction.
    static int Run(const char* fileName, const char* startExport, HINSTANCE resources);
    // Starts the application of `kind` (SimKind); other kinds do nothing.
    static int Launch(int kind, HINSTANCE resources);
    // The folder the application libraries are loaded from, ending in a
    // backslash; empty (the default) means the program's own folder. Tests
    // that run a launcher in their own process point it at a folder of fakes.
    static void SetFolder(const char* folder);
};
