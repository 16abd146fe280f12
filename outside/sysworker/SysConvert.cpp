// Code-page conversions between ANSI (CP_ACP), UTF-8 and UTF-16, each into a
// caller buffer of SYSWORKER_OUT_BYTES bytes (see SysWorker.h).
#include "SysWorker.h"

#include <cwchar>
#include <string>

namespace {

constexpr int kOutWide = SYSWORKER_OUT_BYTES / static_cast<int>(sizeof(wchar_t));

std::wstring ToWide(UINT codePage, const char* text)
{
    int n = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, text, -1, &wide[0], n);
    wide.resize(static_cast<size_t>(n - 1));  // drop the NUL the call counted
    return wide;
}

// Converts `wide` into out (SYSWORKER_OUT_BYTES bytes) in `codePage`.
int FromWide(UINT codePage, const std::wstring& wide, char* out)
{
    out[0] = '\0';
    if (wide.empty())
        return SYSWORKER_OK;
    int len = static_cast<int>(wide.size());
    int n = WideCharToMultiByte(codePage, 0, wide.data(), len, nullptr, 0, nullptr, nullptr);
    if (n <= 0 || n >= SYSWORKER_OUT_BYTES)
        return SYSWORKER_DOES_NOT_FIT;
    WideCharToMultiByte(codePage, 0, wide.data(), len, out, n, nullptr, nullptr);
    out[n] = '\0';
    return SYSWORKER_OK;
}

}  // namespace

extern "C" int SysS0024(const wchar_t* text, char* out)
{
    if (!text || !out)
        return SYSWORKER_BAD_ARGUMENT;
    // The caller's line buffer holds 512 bytes and need not end in a wide
    // NUL (a UTF-16 file read with fgets ends on a single zero byte).
    std::wstring wide(text, wcsnlen(text, kOutWide));
    return FromWide(CP_ACP, wide, out);
}

extern "C" int SysS0025(const char* text, wchar_t* out)
{
    if (!text || !out)
        return SYSWORKER_BAD_ARGUMENT;
    std::wstring wide = ToWide(CP_ACP, text);
    out[0] = L'\0';
    if (wide.size() >= static_cast<size_t>(kOutWide))
        return SYSWORKER_DOES_NOT_FIT;
    wide.copy(out, wide.size());
    out[wide.size()] = L'\0';
    return SYSWORKER_OK;
}

extern "C" int SysS0026(const char* text, char* out)
{
    if (!text || !out)
        return SYSWORKER_BAD_ARGUMENT;
    return FromWide(CP_UTF8, ToWide(CP_ACP, text), out);
}

extern "C" int SysS0027(const char* text, char* out)
{
    if (!text || !out)
        return SYSWORKER_BAD_ARGUMENT;
    return FromWide(CP_ACP, ToWide(CP_UTF8, text), out);
}
