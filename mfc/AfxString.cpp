/*
 * CString's out-of-line members, working on the private std::string. Positions and counts from
 * callers are clamped or rejected before they reach std::string, so bad input gives an empty
 * result, -1 or no change rather than an exception. Resource strings come through AfxLoadString,
 * which the MAKEINTRESOURCE constructor, LoadString and Format(UINT) all share; formatting goes
 * through vsnprintf.
 */
#include "AfxString.h"
#include "ModuleState.h"
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
const char kWhitespace[] = " \t\r\n\v\f";
}

CString::CString(const char* text)
{
    // A pointer value that fits in 16 bits is taken as a string id; a missing resource leaves the
    // string empty.
    if (text != nullptr && IS_INTRESOURCE(text))
        LoadString(LOWORD((ULONG_PTR)text));
    else if (text != nullptr)
        m_str = text;
}

CString::CString(const char* text, int length)
{
    // Copying stops early at a NUL, so CString("ab\0cd", 5) holds "ab".
    if (text != nullptr && length > 0)
        m_str.assign(text, strnlen(text, (size_t)length));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength() - first);
}

CString CString::Mid(int first, int count) const
{
    // Negative values count as zero, and substr trims a count that is too long, so Mid(2, 99) of
    // "abcde" is "cde".
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (first >= GetLength())
        return CString();
    return CString(m_str.substr((size_t)first, (size_t)count));
}

CString CString::Right(int count) const
{
    // Right(10) of "abc" is "abc"; Right(-1) is empty.
    count = std::clamp(count, 0, GetLength());
    return CString(m_str.substr(m_str.size() - (size_t)count));
}

CString CString::SpanIncluding(const char* charSet) const
{
    // A null set counts as empty, which gives an empty result; npos (every character is in the
    // set) makes substr take the whole string.
    size_t n = m_str.find_first_not_of(charSet ? charSet : "");
    return CString(m_str.substr(0, n));
}

CString CString::SpanExcluding(const char* charSet) const
{
    size_t n = m_str.find_first_of(charSet ? charSet : "");
    return CString(m_str.substr(0, n));
}

CString& CString::MakeUpper()
{
    if (!m_str.empty())
        CharUpperBuffA(&m_str[0], (DWORD)m_str.size());
    return *this;
}

CString& CString::MakeLower()
{
    if (!m_str.empty())
        CharLowerBuffA(&m_str[0], (DWORD)m_str.size());
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

int CString::Replace(char from, char to)
{
    int count = 0;
    for (char& c : m_str) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* from, const char* to)
{
    if (from == nullptr || *from == '\0')
        return 0;
    std::string replacement = to ? to : "";
    size_t fromLength = strlen(from);
    int count = 0;
    // The search resumes after the inserted text, so Replace("a", "aa") on "aa" gives "aaaa" and
    // returns 2 instead of looping.
    for (size_t pos = m_str.find(from); pos != std::string::npos;
         pos = m_str.find(from, pos + replacement.size())) {
        m_str.replace(pos, fromLength, replacement);
        ++count;
    }
    return count;
}

int CString::Remove(char ch)
{
    size_t before = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return (int)(before - m_str.size());
}

int CString::Insert(int index, char ch)
{
    // Out-of-range indexes are clamped, so Insert(99, 'x') appends.
    index = std::clamp(index, 0, GetLength());
    m_str.insert((size_t)index, 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* s)
{
    index = std::clamp(index, 0, GetLength());
    if (s)
        m_str.insert((size_t)index, s);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index >= 0 && index < GetLength() && count > 0)
        m_str.erase((size_t)index, (size_t)count);
    return GetLength();
}

CString& CString::TrimLeft() { return TrimLeft(kWhitespace); }
CString& CString::TrimRight() { return TrimRight(kWhitespace); }

CString& CString::TrimLeft(char ch)
{
    char set[2] = {ch, 0};
    return TrimLeft(set);
}

CString& CString::TrimRight(char ch)
{
    char set[2] = {ch, 0};
    return TrimRight(set);
}

CString& CString::TrimLeft(const char* chars)
{
    m_str.erase(0, m_str.find_first_not_of(chars ? chars : ""));
    return *this;
}

CString& CString::TrimRight(const char* chars)
{
    size_t last = m_str.find_last_not_of(chars ? chars : "");
    // npos means every character is in the set, so the whole string is erased.
    m_str.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start > GetLength())
        return -1;
    size_t pos = m_str.find(ch, (size_t)start);
    return pos == std::string::npos ? -1 : (int)pos;
}

int CString::Find(const char* s, int start) const
{
    // An empty s is found at start itself.
    if (s == nullptr || start < 0 || start > GetLength())
        return -1;
    size_t pos = m_str.find(s, (size_t)start);
    return pos == std::string::npos ? -1 : (int)pos;
}

int CString::ReverseFind(char ch) const
{
    size_t pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : (int)pos;
}

int CString::FindOneOf(const char* charSet) const
{
    size_t pos = m_str.find_first_of(charSet ? charSet : "");
    return pos == std::string::npos ? -1 : (int)pos;
}

CString CString::Tokenize(const char* delimiters, int& start) const
{
    const char* delims = delimiters ? delimiters : "";
    // Leading delimiters are skipped, and start moves one past the delimiter that ends the token.
    // For "a,,b" with ",", the first call returns "a" with start 2, the second returns "b" with
    // start 5 (length plus one), and the third returns an empty string with start -1.
    if (start >= 0 && start < GetLength()) {
        size_t begin = m_str.find_first_not_of(delims, (size_t)start);
        if (begin != std::string::npos) {
            size_t end = m_str.find_first_of(delims, begin);
            if (end == std::string::npos)
                end = m_str.size();
            start = (int)std::min(end + 1, m_str.size() + 1);
            return CString(m_str.substr(begin, end - begin));
        }
    }
    start = -1;
    return CString();
}

void CString::FormatV(const char* format, va_list args)
{
    if (format == nullptr) {
        m_str.clear();
        return;
    }
    va_list copy;
    // Measuring consumes the argument list, so it runs on a copy and args stays usable for the
    // real pass.
    va_copy(copy, args);
    int length = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        m_str.clear();
        return;
    }
    // One extra byte holds vsnprintf's NUL, and resize drops it afterwards.
    std::string out((size_t)length + 1, '\0');
    vsnprintf(&out[0], out.size(), format, args);
    out.resize((size_t)length);
    m_str.swap(out);
}

void CString::FormatRaw(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

BOOL CString::LoadString(UINT id)
{
    std::string text;
    // On failure the current text is kept.
    if (!AfxLoadString(id, text))
        return FALSE;
    m_str.swap(text);
    return TRUE;
}

char* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_str.resize((size_t)minLength);
    return &m_str[0];
}

char* CString::GetBufferSetLength(int length)
{
    m_str.resize((size_t)std::max(length, 0));
    return &m_str[0];
}

void CString::ReleaseBuffer(int newLength)
{
    // -1 measures up to the first NUL written; a newLength above the size is cut to it, so
    // ReleaseBuffer never lengthens the string.
    if (newLength < 0)
        newLength = (int)strnlen(m_str.c_str(), m_str.size());
    m_str.resize((size_t)std::min(newLength, GetLength()));
}
