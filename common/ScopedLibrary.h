#pragma once
// Owns a loaded library for one scope: FreeLibrary when it ends (a null
// handle is left alone).
#include <windows.h>

class CScopedLibrary {
public:
    explicit CScopedLibrary(HMODULE module) : m_module(module) {}
    ~CScopedLibrary()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    CScopedLibrary(const CScopedLibrary&) = delete;
    CScopedLibrary& operator=(const CScopedLibrary&) = delete;

    HMODULE get() const { return m_module; }
    // The export `name` as a pointer of type Fn, null when missing.
    template <typename Fn>
    Fn Export(const char* name) const
    {
        if (!m_module)
            return nullptr;
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
    }

private:
    HMODULE m_module;
};
