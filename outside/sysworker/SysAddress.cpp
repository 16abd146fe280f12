// Dotted IPv4 address texts (format in SysWorker.h).
#include "SysWorker.h"

#include <cstring>

namespace {

// Parses "a.b.c.d" with blanks around the whole text; false for anything else.
bool ParseAddress(const char* text, int out[4])
{
    if (!text)
        return false;
    const char* p = text;
    while (*p == ' ')
        ++p;
    for (int part = 0; part < 4; ++part) {
        // A blank after a dot gives zero digits, so "1. 2.3.4" fails; blanks count only around the
        // whole text.
        if (part > 0 && *p++ != '.')
            return false;
        int value = 0, digits = 0;
        // Reading stops after a fourth digit, so "0001" counts four digits and fails below, while
        // value stays at most 9999.
        while (*p >= '0' && *p <= '9' && digits < 4) {
            value = value * 10 + (*p++ - '0');
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255)
            return false;
        out[part] = value;
    }
    while (*p == ' ')
        ++p;
    return *p == '\0';
}

}  // namespace

extern "C" int SysD0011(const char* addressText)
{
    int parts[4];
    return ParseAddress(addressText, parts) ? 1 : 0;
}

extern "C" int SysD0012(const char* addressText, int* out)
{
    int parts[4];
    if (!out || !ParseAddress(addressText, parts))
        return SYSWORKER_BAD_ARGUMENT;
    // out is written only after the whole text has parsed, so a failure leaves it as the caller
    // had it.
    std::memcpy(out, parts, sizeof parts);
    return SYSWORKER_OK;
}
