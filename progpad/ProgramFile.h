#pragma once
// CProgramFile: turns the bytes of a robot program file (".nc", ".rc",
// ".lua"; ANSI, UTF-8 with EF BB BF, UTF-16 LE with FF FE or UTF-16 BE with
// FE FF) into the editor's ANSI lines. A line longer than a piece (511
// bytes, or 255 UTF-16 units) becomes several lines; CR LF or LF ends a
// line; blanks around each line are removed. The conversions are
// SysWorker's (SysS0027, SysS0024), loaded once for the whole file; where
// SysWorker is missing or refuses a piece, the same conversion is done
// here with the ANSI code page.
#include <windows.h>

#include <functional>
#include <string>

#include "ScopedLibrary.h"

enum class ProgramEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

class CProgramFile {
public:
    static constexpr size_t kPieceBytes = 511;  // a byte line piece, NUL not included
    static constexpr size_t kPieceUnits = 255;  // a UTF-16 line piece, NUL not included

    CProgramFile();
    CProgramFile(const CProgramFile&) = delete;
    CProgramFile& operator=(const CProgramFile&) = delete;

    // The whole file; false when it cannot be opened or read.
    static bool ReadBytes(const char* path, std::string* bytesOut);
    // The encoding by the order mark, and the mark's length.
    static ProgramEncoding DetectEncoding(const std::string& bytes, size_t* markLength);

    // Calls onLine(n, text) for every line from 0; false from onLine stops
    // the decoding, and Decode returns false.
    using LineSink = std::function<bool(int line, const std::string& text)>;
    bool Decode(const std::string& bytes, const LineSink& onLine);

private:
    bool DecodeBytes(const std::string& bytes, size_t begin, bool utf8, const LineSink& onLine);
    bool DecodeWide(const std::string& bytes, size_t begin, bool bigEndian, const LineSink& onLine);
    std::string FromUtf8(const std::string& piece);
    std::string FromWide(const std::wstring& piece);

    using WideToAnsiFn = int (*)(const wchar_t*, char*);
    using Utf8ToAnsiFn = int (*)(const char*, char*);
    CScopedLibrary m_sysWorker;
    Utf8ToAnsiFn m_fromUtf8 = nullptr;
    WideToAnsiFn m_fromWide = nullptr;
};
