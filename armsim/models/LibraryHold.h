#pragma once
// Keeps libraries mapped for one scope. The bridges still load and free
// their library around every call, but while a hold lives each of those
// loads only counts a reference up and down instead of mapping the file
// again: a robot load makes hundreds of calls into the same few libraries,
// and under Wine each fresh load costs milliseconds.
#include <windows.h>

#include <string>
#include <vector>

class CLibraryHold {
public:
    CLibraryHold() = default;
    ~CLibraryHold();
    CLibraryHold(const CLibraryHold&) = delete;
    CLibraryHold& operator=(const CLibraryHold&) = delete;

    // Loads the library at `path` (a full path) once more for the hold's
    // lifetime; a library that does not load is simply not held.
    void Hold(const std::string& path);

private:
    std::vector<HMODULE> m_modules;
};
