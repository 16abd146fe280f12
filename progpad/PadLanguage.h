#pragma once
// For one scope: ProgramPad's language library
// ("res\<language>\ProgramPadRes.dll") loaded and made the resource module, or the
// library's own resources when it is missing; the previous resource module
// and the library's release at the end.
#include <Afx.h>

class CPadLanguage {
public:
    explicit CPadLanguage(LANGID language);
    ~CPadLanguage();
    CPadLanguage(const CPadLanguage&) = delete;
    CPadLanguage& operator=(const CPadLanguage&) = delete;
    bool Loaded() const { return m_library != nullptr; }

private:
    HINSTANCE m_saved;
    HMODULE m_library;
};
