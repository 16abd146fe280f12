// Program files to editor lines: order marks, line ends, long lines, blanks,
// and bytes that must not reach the editor as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PadFixture.h"
#include "ProgramFile.h"

using padtest::Utf16;

namespace {

std::vector<std::string> Decode(const std::string& bytes, bool* blanksTrimmedOut = nullptr)
{
    CProgramFile file;
    std::vector<std::string> lines;
    int expected = 0;
    EXPECT_TRUE(file.Decode(bytes, [&](int n, const std::string& line) {
        EXPECT_EQ(n, expected++);
        lines.push_back(line);
        return true;
    }));
    if (blanksTrimmedOut != nullptr)
        *blanksTrimmedOut = file.BlanksTrimmed();
    return lines;
}

using Lines = std::vector<std::string>;

struct LoadCase {
    const char* name;
    std::string bytes;
    Lines lines;
    bool blanksTrimmed = false;  // a line lost blanks at its start or end
};

TEST(ProgramFile, LoadTable)
{
    const std::string e9 = "\xE9";  // é in the ANSI code page (1252 here)
    const LoadCase cases[] = {
        {"empty file", "", {}},
        {"CR LF lines", "G0 X0\r\nG1 X10\r\n", {"G0 X0", "G1 X10"}},
        {"LF lines", "G0 X0\nG1 X10\n", {"G0 X0", "G1 X10"}},
        {"last line without newline", "G0 X0\r\nG1 X10", {"G0 X0", "G1 X10"}},
        {"empty lines stay", "G0\r\n\r\n\r\nG1\r\n", {"G0", "", "", "G1"}},
        {"blanks trimmed, tabs kept", "   G1 X10  \r\n\tM3 \r\n", {"G1 X10", "\tM3"}, true},
        {"only blanks", "    \r\n", {""}, true},
        {"UTF-8 mark", "\xEF\xBB\xBF" "G1 caf\xC3\xA9\r\nM2\r\n", {"G1 caf" + e9, "M2"}},
        {"UTF-8 mark then blanks", "\xEF\xBB\xBF  G1\r\n", {"G1"}, true},
        {"ANSI kept as it is", "G1 caf\xE9\r\n", {"G1 caf" + e9}},
        {"UTF-16 LE", Utf16(L"G1 caf\u00E9\r\nM2\r\n", false), {"G1 caf" + e9, "M2"}},
        {"UTF-16 BE (FE FF)", Utf16(L"G1 X1\r\nM2", true), {"G1 X1", "M2"}},
        {"UTF-16 odd last byte dropped", Utf16(L"G1\r\nM2", false) + "\x41", {"G1", "M2"}},
        {"NUL becomes a blank", std::string("G1\0X1\r\n", 7), {"G1 X1"}},
        {"CR lines", "G0 X0\rG1 X10\rM2", {"G0 X0", "G1 X10", "M2"}},
        {"a CR alone ends a line beside CR LF", "G1\rX\r\n", {"G1", "X"}},
        {"UTF-16 CR lines", Utf16(L"G1 caf\u00E9\rM2\r", false), {"G1 caf" + e9, "M2"}},
        {"UTF-16 indented", Utf16(L"if a then\r\n  b()\r\n", false), {"if a then", "b()"}, true},
        {"blanks inside a line kept", "G1  X1\r\n", {"G1  X1"}},
    };
    for (const LoadCase& c : cases) {
        bool blanksTrimmed = !c.blanksTrimmed;
        EXPECT_EQ(Decode(c.bytes, &blanksTrimmed), c.lines) << c.name;
        EXPECT_EQ(blanksTrimmed, c.blanksTrimmed) << c.name;
    }
}

TEST(ProgramFile, LongLinesComeInPieces)
{
    // ANSI: 511-byte pieces.
    std::string line(1200, 'a');
    line[511] = 'b';
    line[1022] = 'c';
    Lines lines = Decode(line + "\r\nM2\r\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::string(511, 'a'));
    EXPECT_EQ(lines[1][0], 'b');
    EXPECT_EQ(lines[1].size(), 511u);
    EXPECT_EQ(lines[2], "c" + std::string(177, 'a'));
    EXPECT_EQ(lines[3], "M2");

    // UTF-8: a piece never ends inside a character.
    std::string utf8 = "\xEF\xBB\xBF" + std::string(510, 'x') + "\xC3\xA9" + "yz";
    lines = Decode(utf8);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(510, 'x'));
    EXPECT_EQ(lines[1], "\xE9yz");

    // UTF-16: 255-unit pieces, each converted whole.
    std::wstring wide(600, L'w');
    lines = Decode(Utf16(wide, false));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 255u);
    EXPECT_EQ(lines[1].size(), 255u);
    EXPECT_EQ(lines[2].size(), 90u);
}

// A piece's ends are no line ends: the blanks at the cut stay in their
// pieces (the first piece of "N1 G1 X1.5 ..." ended in the blank at byte
// 510, lost it, and the pieces joined read "X1.5X1.5"), and only the
// blanks at the file line's ends go, from whichever piece holds them.
TEST(ProgramFile, PiecesKeepTheBlanksAtTheirCut)
{
    auto words = [](std::string head) {
        for (int i = 0; i < 118; ++i)
            head += " X1.5";
        return head;
    };
    auto wide = [](const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); };
    const std::string endsInBlank = words("N1 G1"), startsWithBlank = words("N1 G01"), wideCut = words("N1 G");
    const struct {
        const char* name;
        std::string bytes;
        Lines lines;
        bool blanksTrimmed;
    } cases[] = {
        {"ANSI, a blank ends the first piece", endsInBlank + "\r\n",
         {endsInBlank.substr(0, 511), endsInBlank.substr(511)}, false},
        {"ANSI, a blank starts the second piece", startsWithBlank + "\r\n",
         {startsWithBlank.substr(0, 511), startsWithBlank.substr(511)}, false},
        {"UTF-8, a blank ends the first piece", "\xEF\xBB\xBF" + endsInBlank,
         {endsInBlank.substr(0, 511), endsInBlank.substr(511)}, false},
        {"UTF-16, a blank ends the first piece", Utf16(wide(wideCut), false),
         {wideCut.substr(0, 255), wideCut.substr(255, 255), wideCut.substr(510)}, false},
        {"blanks around the line, one at the cut", "  " + wideCut + "   \r\n",
         {wideCut.substr(0, 509), wideCut.substr(509)}, true},
        {"a first piece of blanks", std::string(600, ' ') + "G1 X1\r\n", {"", "G1 X1"}, true},
    };
    for (const auto& c : cases) {
        bool blanksTrimmed = !c.blanksTrimmed;
        EXPECT_EQ(Decode(c.bytes, &blanksTrimmed), c.lines) << c.name;
        EXPECT_EQ(blanksTrimmed, c.blanksTrimmed) << c.name;
    }
}

TEST(ProgramFile, DetectsTheOrderMarks)
{
    struct {
        std::string bytes;
        ProgramEncoding encoding;
        size_t mark;
    } cases[] = {
        {"\xEF\xBB\xBFG1", ProgramEncoding::Utf8, 3},
        {"\xFF\xFEG\0", ProgramEncoding::Utf16LE, 2},
        {"\xFE\xFF\0G", ProgramEncoding::Utf16BE, 2},
        {"\xEF\xBB", ProgramEncoding::Ansi, 0},
        {"G1", ProgramEncoding::Ansi, 0},
    };
    for (auto& c : cases) {
        size_t mark = 99;
        EXPECT_EQ(CProgramFile::DetectEncoding(c.bytes, &mark), c.encoding) << c.bytes;
        EXPECT_EQ(mark, c.mark);
    }
}

// What a save must know of the file: its line ends, and whether the lines
// the editor got give the file back (characters outside code page 1252, a
// NUL, half a UTF-16 unit, a line split into pieces, lines ending in more
// than one kind of line end do not).
TEST(ProgramFile, FormatAndAlteredLines)
{
    struct {
        const char* name;
        std::string bytes;
        ProgramEncoding encoding;
        LineEnd lineEnd;
        bool altered;
        bool lastLineEnded = true;
    } cases[] = {
        {"CR LF", "G0\r\nG1\r\n", ProgramEncoding::Ansi, LineEnd::CrLf, false},
        {"LF", "G0\nG1\n", ProgramEncoding::Ansi, LineEnd::Lf, false},
        {"CR", "G0\rG1\r", ProgramEncoding::Ansi, LineEnd::Cr, false},
        // More than one kind of line end: a save writes one kind.
        {"LF beside CR LF", "G0\nG1\r\n", ProgramEncoding::Ansi, LineEnd::CrLf, true},
        {"UTF-16 CR LF beside LF", Utf16(L"G0\r\nG1\nG2\r\n", false), ProgramEncoding::Utf16LE, LineEnd::CrLf, true},
        {"CR beside LF", "G0\rG1\n", ProgramEncoding::Ansi, LineEnd::Lf, true},
        {"CR beside CR LF", "G0\r\r\nG1\r\n", ProgramEncoding::Ansi, LineEnd::CrLf, true},
        {"no line break", "G0", ProgramEncoding::Ansi, LineEnd::CrLf, false, false},
        {"CR, none after the last line", "G0\rG1", ProgramEncoding::Ansi, LineEnd::Cr, false, false},
        {"every ANSI byte but NUL", std::string("\x01\x7F\x80\x98\xFF\n"), ProgramEncoding::Ansi, LineEnd::Lf, false},
        {"NUL", std::string("G0\0\n", 4), ProgramEncoding::Ansi, LineEnd::Lf, true},
        {"511-byte line", std::string(511, 'a') + "\n", ProgramEncoding::Ansi, LineEnd::Lf, false},
        {"512-byte line", std::string(512, 'a') + "\n", ProgramEncoding::Ansi, LineEnd::Lf, true},
        {"UTF-8 in 1252", "\xEF\xBB\xBF" "caf\xC3\xA9 \xE2\x82\xAC\n", ProgramEncoding::Utf8, LineEnd::Lf, false},
        {"UTF-8 beyond 1252", "\xEF\xBB\xBF\xE4\xB8\xAD\r\n", ProgramEncoding::Utf8, LineEnd::CrLf, true},
        {"UTF-8 invalid", "\xEF\xBB\xBF\xC3(\r\n", ProgramEncoding::Utf8, LineEnd::CrLf, true},
        {"UTF-16 in 1252", Utf16(L"caf\u00E9\u02DC\n", false), ProgramEncoding::Utf16LE, LineEnd::Lf, false},
        {"UTF-16 CR", Utf16(L"G0\rG1\r", true), ProgramEncoding::Utf16BE, LineEnd::Cr, false},
        {"UTF-16 beyond 1252", Utf16(L"\u4E2D\r\n", true), ProgramEncoding::Utf16BE, LineEnd::CrLf, true},
        {"UTF-16 odd byte", Utf16(L"G1\r\n", false) + "x", ProgramEncoding::Utf16LE, LineEnd::CrLf, true},
        {"UTF-16 long line", Utf16(std::wstring(256, L'w'), false), ProgramEncoding::Utf16LE, LineEnd::CrLf, true,
         false},
    };
    for (auto& c : cases) {
        CProgramFile file;
        EXPECT_TRUE(file.Decode(c.bytes, [](int, const std::string&) { return true; }));
        EXPECT_EQ(file.Format().encoding, c.encoding) << c.name;
        EXPECT_EQ(file.Format().lineEnd, c.lineEnd) << c.name;
        EXPECT_EQ(file.Format().lastLineEnded, c.lastLineEnded) << c.name;
        EXPECT_EQ(file.Altered(), c.altered) << c.name;
    }
}

// The characters a line shows as others, by their place in the editor's
// line: a run stops before such a line, and the user may delete them.
TEST(ProgramFile, TellsWhichCharactersWereReplaced)
{
    const struct {
        const char* name;
        std::string bytes;
        std::string spans;  // "line:from-to" each
    } cases[] = {
        {"UTF-8 omega", "\xEF\xBB\xBF" "G00 (\xCE\xA9)\r\nM30\r\n", "0:5-6 "},
        {"UTF-8 beside characters of 1252", "\xEF\xBB\xBF" "x\n\xC3\xA9\xE4\xB8\xAD\xC3\xA9 \xE2\x82\xAC\n", "1:1-2 "},
        {"UTF-8 in the second piece", "\xEF\xBB\xBF" + std::string(510, 'a') + "\xCE\xA9" "b\n", "1:0-1 "},
        {"UTF-16 beyond 1252, twice", Utf16(L"\u4E2Dx\u4E2D\r\n", false), "0:0-1 0:2-3 "},
        {"a NUL inside a line", std::string("G0\0X1\r\n", 7), "0:2-3 "},
        {"characters of 1252 only", "\xEF\xBB\xBF" "caf\xC3\xA9 \xE2\x82\xAC\n", ""},
    };
    for (const auto& c : cases) {
        CProgramFile file;
        EXPECT_TRUE(file.Decode(c.bytes, [](int, const std::string&) { return true; }));
        std::string spans;
        for (const CProgramFile::ReplacedSpan& span : file.Replaced())
            spans += std::to_string(span.line) + ":" + std::to_string(span.from) + "-" + std::to_string(span.to) + " ";
        EXPECT_EQ(spans, c.spans) << c.name;
    }
    // A character outside the BMP is one replaced character, however many
    // the code page shows for it.
    CProgramFile file;
    std::vector<std::string> lines;
    file.Decode(Utf16(L"G0 \xD83D\xDE00 X1", false), [&](int, const std::string& line) {
        lines.push_back(line);
        return true;
    });
    ASSERT_EQ(file.Replaced().size(), 1u);
    const CProgramFile::ReplacedSpan span = file.Replaced()[0];
    EXPECT_EQ(span.from, 3);
    EXPECT_EQ(lines[0].substr(span.to), " X1");
}

TEST(ProgramFile, StopsWhenTheSinkSaysSo)
{
    CProgramFile file;
    int seen = 0;
    EXPECT_FALSE(file.Decode("a\nb\nc\nd\n", [&](int n, const std::string&) {
        ++seen;
        return n < 1;
    }));
    EXPECT_EQ(seen, 2);
}

TEST(ProgramFile, ReadBytesFailsOnAMissingFile)
{
    std::string bytes = "old";
    DWORD error = 0;
    EXPECT_FALSE(CProgramFile::ReadBytes("C:\\no\\such\\folder\\x.nc", &bytes, &error));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(error, (DWORD)ERROR_PATH_NOT_FOUND) << "the system's reason, for the user";
    EXPECT_FALSE(CProgramFile::ReadBytes("", &bytes));
}

}  // namespace
