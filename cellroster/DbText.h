#pragma once
// Texts at the database border: the robot-cell database holds UTF-8, the
// panel works in the ANSI code page. Converted through UTF-16 with the
// system's own code-page tables, without a length bound: a memo longer than
// any fixed buffer is stored whole.
#include <windows.h>

#include <string>

class CDbText {
public:
    CDbText() = default;
    virtual ~CDbText() = default;

    static std::string ToUtf8(const char* ansi);
    static std::string FromUtf8(const char* utf8);
    static std::wstring ToWide(const char* ansi);

    // Copies at most maxChars bytes of `text` into `out` (maxChars + 1 bytes)
    // with a NUL, never ending in the first byte of a two-byte character of
    // the ANSI code page.
    static void CopyCut(char* out, int maxChars, const char* text);

    // The code page taken as "ANSI": CP_ACP unless a test sets another
    // (CJK texts need a CJK code page, which a test machine may not run in).
    static void SetAnsiCodePage(UINT codePage);
    static UINT AnsiCodePage();
};
