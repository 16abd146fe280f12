/*
 * Reads one section of a settings file as text through CStdAPI and turns its values into ints or
 * floats, with or without a default; PackColor and CopyBounded are standalone helpers.
 */
#include "IniReader.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "StdAPI.h"

std::string CIniReader::Text(const char* key) const
{
    return CStdAPI::GetIniString(m_section, key, m_file);
}

int CIniReader::IntOr(const char* key, int defaultValue) const
{
    std::string text = Text(key);
    // Only the exact text "null" picks the default; any other text goes to atoi, so "abc" gives 0.
    return text == kNull ? defaultValue : std::atoi(text.c_str());
}

float CIniReader::FloatOr(const char* key, float defaultValue) const
{
    std::string text = Text(key);
    return text == kNull ? defaultValue : static_cast<float>(std::atof(text.c_str()));
}

int CIniReader::Int(const char* key) const
{
    return std::atoi(Text(key).c_str());
}

float CIniReader::Float(const char* key) const
{
    return static_cast<float>(std::atof(Text(key).c_str()));
}

namespace {

DWORD ChannelByte(float channel)
{
    // Channels outside 0..1 are kept as read; only their low byte counts.
    // Clamp to a range that converts to an integer without overflow first.
    double scaled = static_cast<double>(channel * 255.0f);
    // Written as !(>) so that NaN also lands on -1e9; with bounds of ±1e9, the cast to long long
    // cannot overflow.
    if (!(scaled > -1e9))
        scaled = -1e9;
    if (scaled > 1e9)
        scaled = 1e9;
    // Example: 1.5 scales to 382.5, truncates to 382, and keeps 382 & 0xFF = 126.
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
    size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}
