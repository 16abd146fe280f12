#include "StlText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The next whitespace-separated word at or after `pos`; empty at the end.
std::string_view NextWord(std::string_view line, size_t& pos)
{
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    const size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos]))
        ++pos;
    return line.substr(start, pos - start);
}

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits into `mantissa`; false when they would overflow it.
bool ReadDigits(const char*& p, const char* end, uint64_t& mantissa)
{
    for (; p < end && IsDigit(*p); ++p) {
        if (mantissa > (UINT64_MAX - 9) / 10)
            return false;
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    }
    return true;
}

// The plain decimals that CAD programs write ("-123.456789", "1.5e-3"),
// converted exactly: with at most 2^53 as the digits and 10^0..10^22 as the
// scale, one double operation rounds correctly (Clinger's fast path), and
// rounding that double to float is correct unless it fell exactly on the
// midpoint of two floats. Anything else is left to from_chars, which costs
// about four times as much and was most of an ASCII read's time.
bool ParseFloatFast(const char* p, const char* end, float& valueOut)
{
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    uint64_t mantissa = 0;
    const char* digitsStart = p;
    if (!ReadDigits(p, end, mantissa))
        return false;
    int exponent = 0;
    long digits = p - digitsStart;
    if (p < end && *p == '.') {
        const char* fraction = ++p;
        if (!ReadDigits(p, end, mantissa))
            return false;
        exponent = -static_cast<int>(p - fraction);
        digits += p - fraction;
    }
    if (digits == 0)
        return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negativeExponent = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+'))
            ++p;
        if (p == end || !IsDigit(*p))
            return false;
        int e = 0;
        for (; p < end && IsDigit(*p); ++p)
            e = e < 1000 ? e * 10 + (*p - '0') : e;
        exponent += negativeExponent ? -e : e;
    }
    if (p != end || mantissa > (1ull << 53) || exponent < -22 || exponent > 22)
        return false;
    double value = static_cast<double>(mantissa);
    value = exponent < 0 ? value / kPow10[-exponent] : value * kPow10[exponent];
    const float rounded = static_cast<float>(value);
    if (static_cast<double>(rounded) != value) {
        const float other = std::nextafter(rounded, value > rounded ? HUGE_VALF : -HUGE_VALF);
        if (value == (static_cast<double>(rounded) + static_cast<double>(other)) / 2)
            return false;
    }
    valueOut = negative ? -rounded : rounded;
    return true;
}

// from_chars refuses a leading '+' and leaves the value alone when it is out
// of float range, where the C runtime's scanf gives +-inf or 0; both cases
// go through strtof so that a file reads the same as with scanf.
float ParseFloat(std::string_view word)
{
    float value = 0.0f;
    const char* first = word.data();
    const char* last = first + word.size();
    if (ParseFloatFast(first, last, value))
        return value;
    if (first != last && *first == '+')
        ++first;
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc())
        return value;
    if (result.ec != std::errc::result_out_of_range)
        return 0.0f;
    char copy[64];  // longer numerals are not numbers a mesh holds
    const size_t n = word.size() < sizeof copy - 1 ? word.size() : sizeof copy - 1;
    std::memcpy(copy, word.data(), n);
    copy[n] = '\0';
    return std::strtof(copy, nullptr);
}

}  // namespace

StlLineKind ClassifyStlLine(std::string_view line)
{
    size_t pos = 0;
    const std::string_view word = NextWord(line, pos);
    if (word == "vertex")
        return StlLineKind::Vertex;
    if (word == "facet")
        return StlLineKind::Facet;
    if (word == "endfacet")
        return StlLineKind::EndFacet;
    return StlLineKind::Other;
}

void ReadStlLineFloats(std::string_view line, int skipWords, float* xyzOut)
{
    size_t pos = 0;
    for (int i = 0; i < skipWords; ++i)
        NextWord(line, pos);
    for (int i = 0; i < 3; ++i) {
        const std::string_view word = NextWord(line, pos);
        xyzOut[i] = word.empty() ? 0.0f : ParseFloat(word);
    }
}
