/*
 * CString keeps its text in a std::string and offers MFC-style members over it. Inline members
 * cover length, element access, concatenation and comparison, while searching, trimming, editing
 * and formatting live in the .cpp. Most members take a null const char* as an empty string. Format
 * and AppendFormat pass CString arguments through FormatArg, which turns them into const char*
 * before they reach the C variable-argument FormatRaw.
 */
#pragma once
// CString: the layer's ANSI string (texts in the ANSI code page), with the
// members of MFC's CString that the workbench uses.
#include <windows.h>
#include <string>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) = default;
    // A string, or a string resource when `text` is MAKEINTRESOURCE(id).
    CString(const char* text);
    CString(const char* text, int length);
    // A non-positive repeat gives an empty string.
    CString(char ch, int repeat = 1) : m_str(repeat > 0 ? repeat : 0, ch) {}
    CString(const std::string& s) : m_str(s) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) = default;
    CString& operator=(const char* text) { m_str = text ? text : ""; return *this; }
    CString& operator=(char ch) { m_str.assign(1, ch); return *this; }

    int GetLength() const { return (int)m_str.size(); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // at() throws std::out_of_range for a bad index, and operator[] goes through the same check.
    char GetAt(int index) const { return m_str.at((size_t)index); }
    void SetAt(int index, char ch) { m_str.at((size_t)index) = ch; }
    char operator[](int index) const { return GetAt(index); }
    const char* GetString() const { return m_str.c_str(); }
    // The pointer stays valid only until the string is next changed.
    operator const char*() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
    CString& operator+=(const char* s) { if (s) m_str += s; return *this; }
    CString& operator+=(char ch) { m_str += ch; return *this; }
    void Append(const char* s) { *this += s; }
    void Append(const char* s, int length) { if (s && length > 0) m_str.append(s, (size_t)length); }
    void AppendChar(char ch) { m_str += ch; }

    // A null argument compares as an empty string. Compare orders bytes with strcmp, while
    // CompareNoCase and Collate use the Windows lstrcmpiA and lstrcmpA, which follow the user
    // locale's sort rules rather than byte values.
    int Compare(const char* s) const { return strcmp(GetString(), s ? s : ""); }
    int CompareNoCase(const char* s) const { return lstrcmpiA(GetString(), s ? s : ""); }
    int Collate(const char* s) const { return lstrcmpA(GetString(), s ? s : ""); }

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const { return Mid(0, count); }
    CString Right(int count) const;
    CString SpanIncluding(const char* charSet) const;
    CString SpanExcluding(const char* charSet) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* s);
    int Delete(int index, int count = 1);

    // Trailing characters are trimmed first, then leading ones, and both steps use the same set.
    CString& Trim() { return TrimRight().TrimLeft(); }
    CString& Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
    CString& Trim(const char* chars) { return TrimRight(chars).TrimLeft(chars); }
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* chars);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* chars);

    // Positions are 0-based; -1 when not found.
    int Find(char ch, int start = 0) const;
    int Find(const char* s, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* charSet) const;
    // The next token after `start` (which moves past it); empty with start
    // -1 at the end.
    CString Tokenize(const char* delimiters, int& start) const;

    // printf-style formatting; CString arguments may be passed directly.
    template <class... Args>
    void Format(const char* format, const Args&... args) { FormatRaw(format, FormatArg(args)...); }
    template <class... Args>
    void Format(UINT formatId, const Args&... args)
    {
        // If the id has no string, the template stays empty and the result is an empty string.
        CString format;
        format.LoadString(formatId);
        FormatRaw(format.GetString(), FormatArg(args)...);
    }
    template <class... Args>
    void AppendFormat(const char* format, const Args&... args)
    {
        // Formatting into a temporary keeps the current text from being overwritten; the temporary
        // is then appended.
        CString more;
        more.FormatRaw(format, FormatArg(args)...);
        *this += more;
    }
    void FormatV(const char* format, va_list args);

    // A string of the current resource module, or of the module's own
    // resources when the current one lacks it. FALSE when neither has it.
    BOOL LoadString(UINT id);

    // Direct access to the characters: room for at least minLength
    // characters and a NUL; ReleaseBuffer takes the new length (-1: up to
    // the first NUL).
    char* GetBuffer(int minLength);
    // Asks for room for the current length, so the caller can edit in place without the string
    // growing.
    char* GetBuffer() { return GetBuffer(GetLength()); }
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }

    friend CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
    friend CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
    friend CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }
    // CString-to-CString comparisons compare the whole stored std::string, while those with a
    // const char* go through strcmp and so stop at the first NUL.
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }
    friend bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
    friend bool operator>(const CString& a, const char* b) { return a.Compare(b) > 0; }
    friend bool operator<=(const CString& a, const char* b) { return a.Compare(b) <= 0; }
    friend bool operator>=(const CString& a, const char* b) { return a.Compare(b) >= 0; }

private:
    // Every other argument type passes through unchanged; only CString gets the overload below.
    template <class T>
    static const T& FormatArg(const T& value) { return value; }
    // A CString object cannot travel through C varargs, so its character pointer is passed
    // instead; that pointer lives as long as the argument, which outlasts the call.
    static const char* FormatArg(const CString& value) { return value.GetString(); }
    void FormatRaw(const char* format, ...);

    // Holds the characters; its own terminator serves c_str, GetBuffer and the conversion
    // operator.
    std::string m_str;
};
