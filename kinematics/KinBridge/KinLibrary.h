#pragma once
// One kinematics library loaded for one bridge call: loaded by full path
// (ResolveBridgeLibraryPath) when the object is made, freed when it dies.
#include <windows.h>

// Loads the library `name` as the bridge resolves it; null when it cannot.
// A broken or foreign file is a failed call, not a system error box in front
// of the caller.
HMODULE LoadKinLibrary(const char* name);

class CKinLibrary {
public:
    explicit CKinLibrary(const char* name) : m_module(LoadKinLibrary(name)) {}
    ~CKinLibrary();
    CKinLibrary(const CKinLibrary&) = delete;
    CKinLibrary& operator=(const CKinLibrary&) = delete;

    bool loaded() const { return m_module != nullptr; }
    // The export `name` as a pointer of type Fn, null when missing.
    template <typename Fn>
    Fn Export(const char* name) const
    {
        if (m_module == nullptr)
            return nullptr;
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
    }

private:
    HMODULE m_module = nullptr;
};
