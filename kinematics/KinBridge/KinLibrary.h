#pragma once
// One kinematics library loaded for one bridge call: loaded by full path
// from the program folder when the object is made, freed when it dies.
#include <windows.h>

class CKinLibrary {
public:
    explicit CKinLibrary(const char* name);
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
