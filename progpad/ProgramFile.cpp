#include "ProgramFile.h"

#include <algorithm>

#include "LinkExternal.h"
#include "ScopedHandle.h"

namespace {

constexpr int kSysWorkerOk = 0;
constexpr size_t kSysWorkerOutBytes = 512;

// What stays of a file line once the blanks at its ends go (spaces, as
// CStdAPI::TrimLeft/TrimRight take them, and NULs, which become blanks):
// [*leadOut, *trailOut). True when a NUL went with them.
template <class Text>
bool KeptPart(const Text& line, size_t* leadOut, size_t* trailOut)
{
    using Char = typename Text::value_type;
    bool nul = false;
    auto blank = [&nul](Char c) {
        nul = nul || c == Char(0);
        return c == Char(' ') || c == Char(0);
    };
    size_t lead = 0;
    while (lead < line.size() && blank(line[lead]))
        ++lead;
    size_t trail = line.size();
    while (trail > lead && blank(line[trail - 1]))
        --trail;
    *leadOut = lead;
    *trailOut = trail;
    return nul;
}

// Bytes and units below 0x80 are the same in UTF-8, UTF-16 and every ANSI
// code page: such a piece converts to itself, and most program lines are
// such pieces. Skipping their conversions took the decoding of a 100,000-line
// UTF-8 program from 130 to 77 ms.
bool IsAscii(const std::string& piece)
{
    for (char c : piece)
        if ((unsigned char)c >= 0x80)
            return false;
    return true;
}

bool IsAscii(const std::wstring& piece)
{
    for (wchar_t c : piece)
        if (c >= 0x80)
            return false;
    return true;
}

std::wstring AnsiToWide(const char* text, int bytes)
{
    if (bytes <= 0)
        return std::wstring();
    int units = ::MultiByteToWideChar(CP_ACP, 0, text, bytes, nullptr, 0);
    std::wstring out(units > 0 ? units : 0, L'\0');
    if (units > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text, bytes, &out[0], units);
    return out;
}

std::string WideToAnsi(const wchar_t* text, int units)
{
    if (units <= 0)
        return std::string();
    int bytes = ::WideCharToMultiByte(CP_ACP, 0, text, units, nullptr, 0, nullptr, nullptr);
    std::string out(bytes > 0 ? bytes : 0, '\0');
    if (bytes > 0)
        ::WideCharToMultiByte(CP_ACP, 0, text, units, &out[0], bytes, nullptr, nullptr);
    return out;
}

// Where a byte piece may end: not inside a UTF-8 sequence.
size_t Utf8PieceLength(const std::string& line, size_t start, size_t maxBytes)
{
    size_t length = std::min(maxBytes, line.size() - start);
    if (start + length == line.size())
        return length;
    size_t cut = length;
    while (cut > 0 && (static_cast<unsigned char>(line[start + cut]) & 0xC0) == 0x80)
        --cut;
    return cut > 0 ? cut : length;  // a run of stray continuation bytes: cut anywhere
}

// Where the line that starts at `pos` of `text` ends (*endOut) and the
// next begins (*nextOut), and what ended it; false for the last line,
// which ends with the text. A line ends in CR LF, LF or a CR alone: a file
// of CR line ends came out as one line with the CRs inside, and a run sent
// it so.
template <class Text>
bool NextLineEnd(const Text& text, size_t pos, size_t* endOut, size_t* nextOut, LineEnd* lineEndOut)
{
    using Char = typename Text::value_type;
    size_t end = pos;
    while (end < text.size() && text[end] != Char('\r') && text[end] != Char('\n'))
        ++end;
    *endOut = end;
    if (end == text.size()) {
        *nextOut = end;
        return false;
    }
    if (text[end] == Char('\n')) {
        *lineEndOut = LineEnd::Lf;
        *nextOut = end + 1;
    } else if (end + 1 < text.size() && text[end + 1] == Char('\n')) {
        *lineEndOut = LineEnd::CrLf;
        *nextOut = end + 2;
    } else {
        *lineEndOut = LineEnd::Cr;
        *nextOut = end + 1;
    }
    return true;
}

// The first `length` bytes of the editor's text (lines separated by CR LF)
// with `lineEnd` between its lines instead: one copy, appended in runs
// between the line breaks. Every copy of a 2.7 MB program costs about
// 9 ms under Wine (each of its pages is fresh memory): passing the text
// cut to length as a temporary copied it once more, and a save took a
// quarter longer.
std::string WithLineEnds(const std::string& text, size_t length, LineEnd lineEnd)
{
    if (lineEnd == LineEnd::CrLf)
        return text.substr(0, length);
    const char replacement = lineEnd == LineEnd::Lf ? '\n' : '\r';
    std::string lines;
    lines.reserve(length);
    size_t from = 0;
    for (size_t at; (at = text.find("\r\n", from)) != std::string::npos && at + 2 <= length; from = at + 2) {
        lines.append(text, from, at - from);
        lines += replacement;
    }
    lines.append(text, from, length - from);
    return lines;
}

// The whole file in one read where its size is known: in 64 KB pieces
// appended one by one, reading a 3 MB program took 20 to 28 ms under Wine,
// in one read 12 to 15 ms. Whatever the file grew by meanwhile follows.
bool ReadWhole(HANDLE file, std::string* bytesOut)
{
    LARGE_INTEGER size = {};
    if (::GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < 0x7FFFFFFF) {
        bytesOut->resize((size_t)size.QuadPart);
        DWORD got = 0;
        if (!::ReadFile(file, &(*bytesOut)[0], (DWORD)bytesOut->size(), &got, nullptr))
            return false;
        bytesOut->resize(got);
    }
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr))
            return false;
        if (got == 0)
            return true;
        bytesOut->append(buffer, got);
    }
}

}  // namespace

CProgramFile::CProgramFile() : m_sysWorker(CLinkExternal::LoadLinkedLibrary("SysWorker.dll"))
{
    m_fromUtf8 = m_sysWorker.Export<Utf8ToAnsiFn>("SysS0027");
    m_fromWide = m_sysWorker.Export<WideToAnsiFn>("SysS0024");
}

bool CProgramFile::ReadBytes(const char* path, std::string* bytesOut, DWORD* errorOut)
{
    bytesOut->clear();
    DWORD error = 0;
    if (path == nullptr || *path == '\0') {
        error = ERROR_INVALID_NAME;
    } else {
        // Shared for reading and writing, as fopen's "rb" opened it: a file
        // that another program holds open for writing is still read. The
        // system's error is kept for the user: a file held without sharing,
        // gone or refused each says so.
        CScopedHandle file(::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        // Only a file on disk is read: "nul.nc" is the null device (it
        // loaded as an empty program of that name), and a pipe or a console
        // blocks the window thread until someone writes to it.
        if (file && ::GetFileType(file.get()) != FILE_TYPE_DISK)
            error = kNotDiskFile;
        else if (!file || !ReadWhole(file.get(), bytesOut))
            error = ::GetLastError() != 0 ? ::GetLastError() : ERROR_READ_FAULT;
    }
    if (errorOut != nullptr)
        *errorOut = error;
    if (error != 0)
        bytesOut->clear();
    return error == 0;
}

ProgramEncoding CProgramFile::DetectEncoding(const std::string& bytes, size_t* markLength)
{
    auto starts = [&](const char* mark, size_t n) { return bytes.size() >= n && bytes.compare(0, n, mark, n) == 0; };
    *markLength = 0;
    if (starts("\xEF\xBB\xBF", 3)) {
        *markLength = 3;
        return ProgramEncoding::Utf8;
    }
    if (starts("\xFF\xFE", 2)) {
        *markLength = 2;
        return ProgramEncoding::Utf16LE;
    }
    if (starts("\xFE\xFF", 2)) {
        *markLength = 2;
        return ProgramEncoding::Utf16BE;
    }
    return ProgramEncoding::Ansi;
}

bool CProgramFile::Decode(const std::string& bytes, const LineSink& onLine)
{
    size_t mark = 0;
    m_format = ProgramFormat();
    m_format.encoding = DetectEncoding(bytes, &mark);
    m_altered = false;
    m_blanksTrimmed = false;
    m_sawCrLf = m_sawLf = m_sawCr = false;
    m_alteredLines.clear();
    m_replaced.clear();
    return DecodeWith(bytes, mark, onLine);
}

bool CProgramFile::DecodeWith(const std::string& bytes, size_t mark, const LineSink& onLine)
{
    switch (m_format.encoding) {
    case ProgramEncoding::Utf8:
        return DecodeBytes(bytes, mark, true, onLine);
    case ProgramEncoding::Utf16LE:
        return DecodeWide(bytes, mark, false, onLine);
    case ProgramEncoding::Utf16BE:
        return DecodeWide(bytes, mark, true, onLine);
    case ProgramEncoding::Ansi:
    default:
        return DecodeBytes(bytes, 0, false, onLine);
    }
}

bool CProgramFile::DecodeBytes(const std::string& bytes, size_t begin, bool utf8, const LineSink& onLine)
{
    int n = 0;
    int fileLine = 0;
    size_t pos = begin;
    bool ended = true;
    for (; pos < bytes.size(); ++fileLine) {
        size_t end = 0, next = 0;
        LineEnd lineEnd = LineEnd::CrLf;
        ended = NextLineEnd(bytes, pos, &end, &next, &lineEnd);
        if (ended)
            NoteLineBreak(lineEnd);
        std::string line = bytes.substr(pos, end - pos);
        const int firstPiece = n;
        size_t lead = 0, trail = 0;
        const bool nulTrimmed = KeptPart(line, &lead, &trail);
        NoteTrimmedEnds(nulTrimmed, lead > 0 || trail < line.size());
        size_t start = 0;
        do {
            size_t length = utf8 ? Utf8PieceLength(line, start, kPieceBytes)
                                 : std::min(kPieceBytes, line.size() - start);
            // Blanks go at the line's ends only: a piece's end is no line
            // end, and a blank at the cut taken off its piece was missing
            // from the line when the pieces were joined again.
            const size_t from = std::max(start, lead), to = std::min(start + length, trail);
            std::string piece = to > from ? line.substr(from, to - from) : std::string();
            start += length;
            m_shownLine = n;
            if (!onLine(n++, WithoutNuls(utf8 ? FromUtf8(piece) : piece)))
                return false;
        } while (start < line.size());
        NotePieces(fileLine, firstPiece, n - firstPiece);
        pos = next;
    }
    SettleLineEnds(ended);
    return true;
}

bool CProgramFile::DecodeWide(const std::string& bytes, size_t begin, bool bigEndian, const LineSink& onLine)
{
    // An odd last byte is half a character: dropped.
    if ((bytes.size() - begin) % 2 != 0)
        m_altered = true;
    std::wstring text;
    text.reserve((bytes.size() - begin) / 2);
    for (size_t i = begin; i + 1 < bytes.size(); i += 2) {
        unsigned char a = bytes[i], b = bytes[i + 1];
        text.push_back(static_cast<wchar_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    int n = 0;
    int fileLine = 0;
    size_t pos = 0;
    bool ended = true;
    for (; pos < text.size(); ++fileLine) {
        size_t end = 0, next = 0;
        LineEnd lineEnd = LineEnd::CrLf;
        ended = NextLineEnd(text, pos, &end, &next, &lineEnd);
        if (ended)
            NoteLineBreak(lineEnd);
        std::wstring line = text.substr(pos, end - pos);
        const int firstPiece = n;
        size_t lead = 0, trail = 0;
        const bool nulTrimmed = KeptPart(line, &lead, &trail);
        NoteTrimmedEnds(nulTrimmed, lead > 0 || trail < line.size());
        size_t start = 0;
        do {
            size_t length = std::min(kPieceUnits, line.size() - start);
            // Never half a surrogate pair.
            if (start + length < line.size() && length > 1 && line[start + length - 1] >= 0xD800 &&
                line[start + length - 1] <= 0xDBFF)
                --length;
            const size_t from = std::max(start, lead), to = std::min(start + length, trail);
            std::wstring piece = to > from ? line.substr(from, to - from) : std::wstring();
            start += length;
            m_shownLine = n;
            if (!onLine(n++, WithoutNuls(FromWide(piece))))
                return false;
        } while (start < line.size());
        NotePieces(fileLine, firstPiece, n - firstPiece);
        pos = next;
    }
    SettleLineEnds(ended);
    return true;
}

void CProgramFile::NoteLineBreak(LineEnd lineEnd)
{
    (lineEnd == LineEnd::CrLf ? m_sawCrLf : lineEnd == LineEnd::Lf ? m_sawLf : m_sawCr) = true;
}

// The line end a save writes: the file's own. A file whose lines end in
// more than one kind cannot be written back so: a save wrote CR LF after
// every line of a file of CR LF and LF lines without a word. Its lines
// count as shown changed, and Save as writes CR LF where the file had any.
void CProgramFile::SettleLineEnds(bool lastLineEnded)
{
    m_format.lastLineEnded = lastLineEnded;
    if (m_sawCrLf)
        m_format.lineEnd = LineEnd::CrLf;
    else if (m_sawLf)
        m_format.lineEnd = LineEnd::Lf;
    else if (m_sawCr)
        m_format.lineEnd = LineEnd::Cr;
    if (int(m_sawCrLf) + int(m_sawLf) + int(m_sawCr) > 1)
        m_altered = true;
}

// A line split into pieces is not given back by saving them.
void CProgramFile::NotePieces(int fileLine, int firstPiece, int pieces)
{
    if (pieces < 2)
        return;
    m_altered = true;
    m_alteredLines.push_back({fileLine, firstPiece, pieces});
}

// A NUL would end the editor's text there: it becomes a blank.
std::string CProgramFile::WithoutNuls(std::string text)
{
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\0') {
            text[at] = ' ';
            m_altered = true;
            NoteReplaced((int)at, (int)at + 1);
        }
    }
    return text;
}

void CProgramFile::NoteReplaced(int from, int to)
{
    if (!m_replaced.empty() && m_replaced.back().line == m_shownLine && m_replaced.back().to == from)
        m_replaced.back().to = to;
    else
        m_replaced.push_back({m_shownLine, from, to});
}

// Blanks taken off a line's ends; a NUL among them is a character the
// file had and the editor's text has not.
void CProgramFile::NoteTrimmedEnds(bool nul, bool trimmed)
{
    m_altered = m_altered || nul;
    m_blanksTrimmed = m_blanksTrimmed || trimmed;
}

// Where the ANSI text of a piece does not give its characters back: the
// characters that became others ("Ω" shown and sent as "O", "€" as "?"),
// found by converting them one by one. Where that does not add up to the
// piece's own conversion, the whole piece counts as replaced.
void CProgramFile::CheckRoundTrip(const wchar_t* wide, size_t units, const std::string& ansi)
{
    std::wstring back = AnsiToWide(ansi.data(), (int)ansi.size());
    if (back.size() == units && back.compare(0, units, wide, units) == 0)
        return;
    m_altered = true;
    const size_t spansBefore = m_replaced.size();
    size_t column = 0;
    for (size_t at = 0; at < units;) {
        const size_t n = IS_HIGH_SURROGATE(wide[at]) && at + 1 < units && IS_LOW_SURROGATE(wide[at + 1]) ? 2 : 1;
        const std::string one = WideToAnsi(wide + at, (int)n);
        const std::wstring oneBack = AnsiToWide(one.data(), (int)one.size());
        if (oneBack.size() != n || oneBack.compare(0, n, wide + at, n) != 0)
            NoteReplaced((int)column, (int)(column + one.size()));
        column += one.size();
        at += n;
    }
    if (column != ansi.size() || m_replaced.size() == spansBefore) {
        m_replaced.resize(spansBefore);
        NoteReplaced(0, (int)ansi.size());
    }
}

std::string CProgramFile::FromUtf8(const std::string& piece)
{
    if (piece.empty() || IsAscii(piece))
        return piece;
    int units = ::MultiByteToWideChar(CP_UTF8, 0, piece.data(), (int)piece.size(), nullptr, 0);
    std::wstring wide(units > 0 ? units : 0, L'\0');
    if (units > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, piece.data(), (int)piece.size(), &wide[0], units);
    std::string out;
    char converted[kSysWorkerOutBytes] = {};
    if (m_fromUtf8 != nullptr && piece.size() <= kPieceBytes && piece.find('\0') == std::string::npos &&
        m_fromUtf8(piece.c_str(), converted) == kSysWorkerOk) {
        converted[kSysWorkerOutBytes - 1] = '\0';
        out = converted;
    } else {
        out = WideToAnsi(wide.data(), (int)wide.size());
    }
    CheckRoundTrip(wide.data(), wide.size(), out);
    return out;
}

std::string CProgramFile::FromWide(const std::wstring& piece)
{
    if (IsAscii(piece))
        return std::string(piece.begin(), piece.end());
    std::string out;
    char converted[kSysWorkerOutBytes] = {};
    if (m_fromWide != nullptr && piece.size() <= kPieceUnits && piece.find(L'\0') == std::wstring::npos &&
        m_fromWide(piece.c_str(), converted) == kSysWorkerOk) {
        converted[kSysWorkerOutBytes - 1] = '\0';
        out = converted;
    } else {
        out = WideToAnsi(piece.data(), (int)piece.size());
    }
    CheckRoundTrip(piece.data(), piece.size(), out);
    return out;
}

bool CProgramFile::EncodesAsIs(const std::string& text, const ProgramFormat& format, size_t* lengthOut)
{
    // The editor ends every line it loaded with CR LF, the last one too.
    const bool dropLast = !format.lastLineEnded && text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0;
    *lengthOut = dropLast ? text.size() - 2 : text.size();
    return format.encoding == ProgramEncoding::Ansi && format.lineEnd == LineEnd::CrLf;
}

std::string CProgramFile::Encode(const std::string& text, const ProgramFormat& format)
{
    size_t length = 0;
    if (EncodesAsIs(text, format, &length))
        return text.substr(0, length);
    if (format.encoding == ProgramEncoding::Ansi)
        return WithLineEnds(text, length, format.lineEnd);
    // With CR LF the text itself is converted, not a copy of it.
    std::string lines;
    const char* ansi = text.data();
    if (format.lineEnd != LineEnd::CrLf) {
        lines = WithLineEnds(text, length, format.lineEnd);
        ansi = lines.data();
        length = lines.size();
    }
    std::wstring wide = AnsiToWide(ansi, (int)length);
    if (format.encoding == ProgramEncoding::Utf8) {
        int bytes = wide.empty() ? 0
                                 : ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), nullptr, 0,
                                                         nullptr, nullptr);
        std::string out = "\xEF\xBB\xBF";
        out.resize(3 + (bytes > 0 ? bytes : 0));
        if (bytes > 0)
            ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), &out[3], bytes, nullptr, nullptr);
        return out;
    }
    const bool bigEndian = format.encoding == ProgramEncoding::Utf16BE;
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    out.reserve(2 + wide.size() * 2);
    for (wchar_t c : wide) {
        char hi = (char)((c >> 8) & 0xFF), lo = (char)(c & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}
