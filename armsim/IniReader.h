#pragma once
#include <windows.h>

#include <string>

// Reads keys of one section of a settings file by the two rules of the
// settings readers: "value or default" (a missing or empty key, which reads
// as the text "null", gives the default) and "parsed" (no test: a missing
// key parses as 0 or 0.0, like any text without leading digits).
class CIniReader {
public:
    CIniReader(const char* iniFile, const char* section) : m_file(iniFile), m_section(section) {}

    std::string Text(const char* key) const;
    bool IsNull(const char* key) const { return Text(key) == kNull; }
    int IntOr(const char* key, int defaultValue) const;
    float FloatOr(const char* key, float defaultValue) const;
    int Int(const char* key) const;
    float Float(const char* key) const;

    // COLORREF of three float channels: the low 8 bits of
    // trunc(channel x 255) each, red in bits 0-7.
    static COLORREF PackColor(float r, float g, float b);

    static constexpr const char* kNull = "null";

private:
    const char* m_file;
    const char* m_section;
};

// Copies text into a fixed buffer, cut to fit (always NUL-terminated).
void CopyBounded(char* out, size_t capacity, const std::string& text);
