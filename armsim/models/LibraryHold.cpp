/*
 * Takes one extra load of each named library for the hold's lifetime and frees every one of them,
 * newest first, when the hold is destroyed.
 */
#include "LibraryHold.h"

CLibraryHold::~CLibraryHold()
{
    for (auto it = m_modules.rbegin(); it != m_modules.rend(); ++it)
        FreeLibrary(*it);
}

void CLibraryHold::Hold(const std::string& path)
{
    if (path.empty())
        return;
    if (HMODULE module = LoadLibraryExA(path.c_str(), nullptr, 0))
        m_modules.push_back(module);
}
