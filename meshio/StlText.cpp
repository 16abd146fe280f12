#include "StlText.h"

#include <charconv>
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

// from_chars refuses a leading '+' and leaves the value alone when it is out
// of float range, where the C runtime's scanf gives +-inf or 0; both cases
// go through strtof so that a file reads the same as with scanf.
float ParseFloat(std::string_view word)
{
    float value = 0.0f;
    const char* first = word.data();
    const char* last = first + word.size();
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
