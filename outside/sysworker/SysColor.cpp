// Colour texts: parsing for colorvalueRead/SysS0013, the decimal form for
// colorvalueSave2. Formats are documented in SysWorker.h.
#include "SysWorker.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr long kMaxColour = 0xFFFFFF;

std::string Trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The whole text as a number in `base` within 0..maxValue, else -1.
long WholeNumber(const std::string& text, int base, long maxValue)
{
    // Only unsigned digits of the base pass, and at most 10 of them, so "-5", "12abc" and
    // "99999999999999" give -1 before strtol sees them.
    if (text.empty() || text.size() > 10)
        return -1;
    for (char c : text)
        if (!(base == 16 ? std::isxdigit(static_cast<unsigned char>(c))
                         : std::isdigit(static_cast<unsigned char>(c))))
            return -1;
    long value = std::strtol(text.c_str(), nullptr, base);
    return value <= maxValue ? value : -1;
}

long FromTriple(const std::string& text)
{
    // There must be exactly two commas: "1,2" leaves c2 at npos and "1,2,3,4" finds a third one,
    // while "1,,3" fails later on its empty middle part.
    size_t c1 = text.find(',');
    size_t c2 = c1 == std::string::npos ? c1 : text.find(',', c1 + 1);
    if (c2 == std::string::npos || text.find(',', c2 + 1) != std::string::npos)
        return -1;
    long r = WholeNumber(Trimmed(text.substr(0, c1)), 10, 255);
    long g = WholeNumber(Trimmed(text.substr(c1 + 1, c2 - c1 - 1)), 10, 255);
    long b = WholeNumber(Trimmed(text.substr(c2 + 1)), 10, 255);
    if (r < 0 || g < 0 || b < 0)
        return -1;
    // Red goes in the low byte: "255,128,0" gives 0xFF | 0x8000 = 0x0080FF.
    return r | (g << 8) | (b << 16);
}

long ParseColour(const char* colourText)
{
    if (!colourText)
        return -1;
    std::string text = Trimmed(colourText);
    if (text.find(',') != std::string::npos)
        return FromTriple(text);
    if (text.size() == 7 && text[0] == '#') {
        long rgb = WholeNumber(text.substr(1), 16, kMaxColour);
        if (rgb < 0)
            return -1;
        // HTML order puts red first, so the outer bytes swap: "#FF8000" reads as 0xFF8000 and
        // becomes 0x0080FF.
        return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    }
    // The length test sends a bare "0x" on to the decimal branch, where the 'x' makes it fail.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return WholeNumber(text.substr(2), 16, kMaxColour);
    return WholeNumber(text, 10, kMaxColour);
}

}  // namespace

extern "C" int SysS0013(const char* colourText)
{
    return static_cast<int>(ParseColour(colourText));
}

extern "C" int colorvalueRead(const char* section, const char* key, const char* iniFile)
{
    if (!section || !key || !iniFile)
        return 0;
    char value[SYSWORKER_OUT_BYTES] = {};
    // A missing key yields the empty default, which ParseColour rejects, so it reads as 0 like any
    // other bad text.
    GetPrivateProfileStringA(section, key, "", value, sizeof value, iniFile);
    long colour = ParseColour(value);
    return colour < 0 ? 0 : static_cast<int>(colour);
}

extern "C" int colorvalueSave2(const char* section, const char* key, int colour,
                               const char* iniFile)
{
    // The range is checked before the write, so an out-of-range colour leaves the key as it was.
    if (!section || !key || !iniFile || colour < 0 || colour > kMaxColour)
        return SYSWORKER_BAD_ARGUMENT;
    char text[16];
    // The value is written in decimal form: 0x0080FF becomes "33023".
    std::snprintf(text, sizeof text, "%d", colour);
    return WritePrivateProfileStringA(section, key, text, iniFile) ? SYSWORKER_OK
                                                                    : SYSWORKER_WRITE_FAILED;
}
