#pragma once
#include <windows.h>

#include <cfloat>
#include <climits>
#include <string>

// Reads keys of one section of a settings file by the two rules of the
// settings readers: "value or default" (a missing or empty key, which reads
// as the text "null", gives the default) and "parsed" (no test: a missing
// key parses as 0 or 0.0, like any text without leading digits).
//
// A value no key can mean is read as the key's default (the rule's default,
// 0 or 0.0 for a parsed key) and noted: an integer past 32 bits (atoi
// wrapped 99999999999 to 1215752191, which the option dialogs then wrote
// back), a float that is not finite or past a float's range, and a number
// outside the range the caller gives (the range its option dialog keeps
// to). A parsed key's 0 is what a missing key gives and is never noted: the
// readers' own clamps take it.
struct IntRange {
    int low;
    int high;
};
struct FloatRange {
    float low;
    float high;
};
constexpr IntRange kAnyInt = {INT_MIN, INT_MAX};
constexpr FloatRange kAnyFloat = {-FLT_MAX, FLT_MAX};
constexpr IntRange kColorRefRange = {0, 0xFFFFFF};
constexpr IntRange kPortRange = {0, 65535};
constexpr FloatRange kChannelRange = {0.0f, 1.0f};

// A value that a reader could not use, as the file holds it.
struct UnusableSetting {
    std::string section;
    std::string key;
    std::string text;
};

class CIniReader {
public:
    CIniReader(const char* iniFile, const char* section) : m_file(iniFile), m_section(section) {}

    std::string Text(const char* key) const;
    bool IsNull(const char* key) const { return Text(key) == kNull; }
    int IntOr(const char* key, int defaultValue, IntRange range = kAnyInt) const;
    float FloatOr(const char* key, float defaultValue, FloatRange range = kAnyFloat) const;
    int Int(const char* key, IntRange range = kAnyInt) const;
    float Float(const char* key, FloatRange range = kAnyFloat) const;

    // COLORREF of three float channels: the low 8 bits of
    // trunc(channel x 255) each, red in bits 0-7.
    static COLORREF PackColor(float r, float g, float b);

    // The first value noted since the last reset (module-wide; the readers
    // run on one thread); null when there was none.
    static const UnusableSetting* FirstUnusable();
    static void ResetUnusable();

    static constexpr const char* kNull = "null";

private:
    void NoteUnusable(const char* key, const std::string& text) const;

    const char* m_file;
    const char* m_section;
};

// Copies text into a fixed buffer, cut to fit (always NUL-terminated).
void CopyBounded(char* out, size_t capacity, const std::string& text);
