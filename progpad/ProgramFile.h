#pragma once
// CProgramFile: turns the bytes of a robot program file (".nc", ".rc",
// ".lua"; ANSI, UTF-8 with EF BB BF, UTF-16 LE with FF FE or UTF-16 BE with
// FE FF) into the editor's ANSI lines, and the editor's text back into the
// bytes of a file of the same kind. A line longer than a piece (511 bytes,
// or 255 UTF-16 units) becomes several lines; CR LF, LF or a CR alone ends
// a line; blanks at the ends of each line are removed (not at the ends of
// its pieces). The conversions of a load are
// SysWorker's (SysS0027, SysS0024), loaded once for the whole file; where
// SysWorker is missing or refuses a piece, the same conversion is done
// here with the ANSI code page.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ScopedLibrary.h"

enum class ProgramEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// What ends a program file's lines.
enum class LineEnd { CrLf, Lf, Cr };

// How a program file is written: what a save of its text writes again.
struct ProgramFormat {
    ProgramEncoding encoding = ProgramEncoding::Ansi;
    LineEnd lineEnd = LineEnd::CrLf;
    bool lastLineEnded = true;  // its last line ends in a line end too
};

class CProgramFile {
public:
    static constexpr size_t kPieceBytes = 511;  // a byte line piece, NUL not included
    static constexpr size_t kPieceUnits = 255;  // a UTF-16 line piece, NUL not included

    CProgramFile();
    CProgramFile(const CProgramFile&) = delete;
    CProgramFile& operator=(const CProgramFile&) = delete;

    // ReadBytes' error for a name that is a device, a pipe or a console.
    static constexpr DWORD kNotDiskFile = ERROR_BAD_FILE_TYPE;
    // The whole file; false when it cannot be opened or read, or is no file
    // on disk, with the system's error code in *errorOut when it is given.
    static bool ReadBytes(const char* path, std::string* bytesOut, DWORD* errorOut = nullptr);
    // The encoding by the order mark, and the mark's length.
    static ProgramEncoding DetectEncoding(const std::string& bytes, size_t* markLength);

    // Calls onLine(n, text) for every line from 0; false from onLine stops
    // the decoding, and Decode returns false.
    using LineSink = std::function<bool(int line, const std::string& text)>;
    bool Decode(const std::string& bytes, const LineSink& onLine);

    // After Decode: the file's format, and whether its lines differ from
    // the file in more than the blanks around them: a character the ANSI
    // code page lacks (or a NUL, or half a UTF-16 unit) was replaced, a
    // line was split into pieces, or the lines ended in more than one kind
    // of line end (a save writes one kind). Such lines, saved, would not
    // give the file back.
    const ProgramFormat& Format() const { return m_format; }
    bool Altered() const { return m_altered; }
    // After Decode: blanks were taken off the start or end of a line, so
    // the lines, saved, would not give the file's layout back.
    bool BlanksTrimmed() const { return m_blanksTrimmed; }

    // A line of the file that became several lines: its number in the file
    // (from 0), the line number of its first piece (from 0, as onLine
    // counts) and how many pieces it became.
    struct SplitLine {
        int fileLine;
        int firstPiece;
        int pieces;
    };
    // After Decode: the lines that were split, in file order.
    const std::vector<SplitLine>& SplitLines() const { return m_alteredLines; }

    // Characters of the file that the editor's text shows as others (a
    // character the ANSI code page lacks, a NUL): columns [from, to) of
    // line `line`, as onLine counts and gives them.
    struct ReplacedSpan {
        int line;
        int from;
        int to;
    };
    // After Decode: the replaced characters, in line order.
    const std::vector<ReplacedSpan>& Replaced() const { return m_replaced; }

    // The bytes of a file in `format` holding the editor's `text` (ANSI
    // lines separated by CR LF).
    static std::string Encode(const std::string& text, const ProgramFormat& format);
    // Whether those bytes are the first *lengthOut bytes of `text` itself
    // (an ANSI file with CR LF line ends), so that no copy need be made.
    static bool EncodesAsIs(const std::string& text, const ProgramFormat& format, size_t* lengthOut);

private:
    bool DecodeWith(const std::string& bytes, size_t mark, const LineSink& onLine);
    bool DecodeBytes(const std::string& bytes, size_t begin, bool utf8, const LineSink& onLine);
    bool DecodeWide(const std::string& bytes, size_t begin, bool bigEndian, const LineSink& onLine);
    std::string FromUtf8(const std::string& piece);
    std::string FromWide(const std::wstring& piece);
    std::string WithoutNuls(std::string text);
    void NoteTrimmedEnds(bool nul, bool trimmed);
    void CheckRoundTrip(const wchar_t* wide, size_t units, const std::string& ansi);
    void NoteLineBreak(LineEnd lineEnd);
    void SettleLineEnds(bool lastLineEnded);
    void NotePieces(int fileLine, int firstPiece, int pieces);
    void NoteReplaced(int from, int to);

    using WideToAnsiFn = int (*)(const wchar_t*, char*);
    using Utf8ToAnsiFn = int (*)(const char*, char*);
    CScopedLibrary m_sysWorker;
    Utf8ToAnsiFn m_fromUtf8 = nullptr;
    WideToAnsiFn m_fromWide = nullptr;
    ProgramFormat m_format;
    bool m_altered = false;
    bool m_blanksTrimmed = false;
    bool m_sawCrLf = false;
    bool m_sawLf = false;
    bool m_sawCr = false;
    std::vector<SplitLine> m_alteredLines;
    std::vector<ReplacedSpan> m_replaced;
    int m_shownLine = 0;  // the line the piece being converted becomes
};
