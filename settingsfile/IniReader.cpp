/*
 * Reads typed values from one section of a settings file through CStdAPI::GetIniString, by the
 * "value or default" rule (IntOr, FloatOr) or the "parsed" rule (Int, Float). Both rules parse
 * with the bounded ParseInt and ParseFloat, then test the caller's range. A value that fails goes
 * to NoteUnusable, which keeps only the first such setting in module-wide state until
 * ResetUnusable. PackColor turns float channels into a COLORREF, and CopyBounded fills fixed char
 * buffers.
 */
#include "IniReader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "StdAPI.h"

namespace {

// Set by the first NoteUnusable since the last reset; later notes are dropped, so the first one
// stays the one reported.
bool g_hasUnusable = false;
UnusableSetting g_firstUnusable;

// atoi's reading (leading white space, a sign, the digits up to the first
// other character; none gives 0), without its wrap: false past 32 bits.
bool ParseInt(const std::string& text, int* valueOut)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Stops as soon as the magnitude passes INT_MAX + 1, so a long run of digits cannot
        // overflow long long. INT_MAX + 1 itself is allowed because "-2147483648" is INT_MIN.
        if (magnitude > 1LL + INT_MAX)
            return false;
    }
    const long long value = negative ? -magnitude : magnitude;
    // A positive 2147483648 reaches this test and fails; text with no digits keeps magnitude 0 and
    // succeeds with 0.
    if (value < INT_MIN || value > INT_MAX)
        return false;
    *valueOut = static_cast<int>(value);
    return true;
}

// atof's reading; false when the number is not finite or no float holds it.
bool ParseFloat(const std::string& text, float* valueOut)
{
    // Text without a number reads as 0.0 and succeeds; "1e39" is finite as a double but above
    // FLT_MAX, so it fails.
    const double value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX)
        return false;
    *valueOut = static_cast<float>(value);
    return true;
}

}  // namespace

std::string CIniReader::Text(const char* key) const
{
    return CStdAPI::GetIniString(m_section, key, m_file);
}

int CIniReader::IntOr(const char* key, int defaultValue, IntRange range) const
{
    std::string text = Text(key);
    if (text == kNull)
        return defaultValue;
    int value = 0;
    if (!ParseInt(text, &value) || value < range.low || value > range.high) {
        NoteUnusable(key, text);
        return defaultValue;
    }
    return value;
}

float CIniReader::FloatOr(const char* key, float defaultValue, FloatRange range) const
{
    std::string text = Text(key);
    if (text == kNull)
        return defaultValue;
    float value = 0.0f;
    if (!ParseFloat(text, &value) || value < range.low || value > range.high) {
        NoteUnusable(key, text);
        return defaultValue;
    }
    return value;
}

int CIniReader::Int(const char* key, IntRange range) const
{
    std::string text = Text(key);
    int value = 0;
    // Zero skips the range test: missing or non-numeric text parses as 0, which the readers' own
    // clamps then handle.
    if (!ParseInt(text, &value) || (value != 0 && (value < range.low || value > range.high))) {
        NoteUnusable(key, text);
        return 0;
    }
    return value;
}

float CIniReader::Float(const char* key, FloatRange range) const
{
    std::string text = Text(key);
    float value = 0.0f;
    if (!ParseFloat(text, &value) || (value != 0.0f && (value < range.low || value > range.high))) {
        NoteUnusable(key, text);
        return 0.0f;
    }
    return value;
}

void CIniReader::NoteUnusable(const char* key, const std::string& text) const
{
    if (g_hasUnusable)
        return;
    g_hasUnusable = true;
    g_firstUnusable = {m_section, key, text};
}

const UnusableSetting* CIniReader::FirstUnusable()
{
    return g_hasUnusable ? &g_firstUnusable : nullptr;
}

void CIniReader::ResetUnusable()
{
    g_hasUnusable = false;
    g_firstUnusable = UnusableSetting();
}

namespace {

DWORD ChannelByte(float channel)
{
    // Channels outside 0..1 are kept as read; only their low byte counts.
    // Clamp to a range that converts to an integer without overflow first.
    double scaled = static_cast<double>(channel * 255.0f);
    // The negated comparison sends NaN to the lower bound too.
    if (!(scaled > -1e9))
        scaled = -1e9;
    if (scaled > 1e9)
        scaled = 1e9;
    // Example: 2.0 gives 510, low byte 0xFE; -0.5 gives trunc(-127.5) = -127, low byte 0x81; 1e30
    // is clamped to 1e9, whose low byte is 0x00.
    return static_cast<DWORD>(static_cast<long long>(std::trunc(scaled)) & 0xFF);
}

}  // namespace

COLORREF CIniReader::PackColor(float r, float g, float b)
{
    return ChannelByte(r) | (ChannelByte(g) << 8) | (ChannelByte(b) << 16);
}

void CopyBounded(char* out, size_t capacity, const std::string& text)
{
    if (capacity == 0)
        return;
    // Leaves room for the NUL: with capacity 32, a 40-character text keeps its first 31
    // characters.
    size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}
