/*
 * Converts text between one module-wide ANSI code page (CP_ACP until SetAnsiCodePage changes it)
 * and UTF-8 or UTF-16, always going through UTF-16 with the Windows converters. It also copies
 * ANSI text into fixed buffers without splitting a double-byte character. Every call reads the
 * same code page value.
 */
#include "DbText.h"

namespace {
UINT g_ansiCodePage = CP_ACP;

// The first call measures with length -1, so the count includes the terminator. A result of 0
// (failure) or 1 (nothing but the terminator) gives an empty string, and the final resize drops
// the terminator.
std::wstring Widen(UINT codePage, const char* text)
{
    if (text == nullptr || *text == '\0')
        return std::wstring();
    int units = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    if (units <= 1)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(codePage, 0, text, -1, &wide[0], units);
    wide.resize(static_cast<size_t>(units - 1));
    return wide;
}

std::string Narrow(UINT codePage, const std::wstring& wide)
{
    if (wide.empty())
        return std::string();
    int bytes = WideCharToMultiByte(codePage, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1)
        return std::string();
    std::string text(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(codePage, 0, wide.c_str(), -1, &text[0], bytes, nullptr, nullptr);
    text.resize(static_cast<size_t>(bytes - 1));
    return text;
}
}  // namespace

// Two conversions in a row, so a failure in either step yields an empty string rather than partial
// text.
std::string CDbText::ToUtf8(const char* ansi) { return Narrow(CP_UTF8, Widen(g_ansiCodePage, ansi)); }

std::string CDbText::FromUtf8(const char* utf8) { return Narrow(g_ansiCodePage, Widen(CP_UTF8, utf8)); }

std::wstring CDbText::ToWide(const char* ansi) { return Widen(g_ansiCodePage, ansi); }

// The out buffer must hold maxChars + 1 bytes. A lead byte followed by NUL counts as one byte.
// Example: for "ab" plus one two-byte character with maxChars 3, n reaches 2, the pair would make
// it 4, so only "ab" is copied.
void CDbText::CopyCut(char* out, int maxChars, const char* text)
{
    int n = 0;
    if (text != nullptr) {
        while (text[n] != '\0') {
            int step = IsDBCSLeadByteEx(g_ansiCodePage, static_cast<BYTE>(text[n])) && text[n + 1] != '\0' ? 2 : 1;
            if (n + step > maxChars)
                break;
            n += step;
        }
        memcpy(out, text, static_cast<size_t>(n));
    }
    out[n] = '\0';
}

void CDbText::SetAnsiCodePage(UINT codePage) { g_ansiCodePage = codePage; }

UINT CDbText::AnsiCodePage() { return g_ansiCodePage; }
