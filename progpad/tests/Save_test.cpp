// Save File and Save as on real files in a temp folder: each encoding
// written back as it was loaded, the working file that replaces the file
// in one step, failures that leave file and editor as they were, and the
// question asked before Close File, New Script File, Load Script and the
// host's close would drop unsaved edits.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PadFixture.h"
#include "ProgramPadIds.h"
#include "WorkFile.h"

using padtest::AnswerFileDialog;
using padtest::Utf16;
using wbtest::FileBytes;
using padtest::PadTest;
using Strings = std::vector<std::string>;

namespace {

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE h = ::FindFirstFileA((folder + "*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (::FindNextFileA(h, &found));
    ::FindClose(h);
    return names;
}

class SaveTest : public PadTest {
protected:
    // Replaces line `line` of the editor as typing over it would.
    void Retype(int line, const char* text)
    {
        int start = (int)::SendMessageA(edit, EM_LINEINDEX, line, 0);
        int length = (int)::SendMessageA(edit, EM_LINELENGTH, start, 0);
        ::SendMessageA(edit, EM_SETSEL, start, start + length);
        ::SendMessageA(edit, EM_REPLACESEL, TRUE, (LPARAM)text);
    }
    void SaveFile() { Send(CODE_SAVE, CODE_FILE_NEW); }
    void SaveAs() { Send(CODE_SAVE, CODE_FILE_OPEN); }
    std::string Path(const char* name) const { return folder.File(name); }
};

// Each encoding a program is loaded in is written back: the edited line
// changed, every other byte as it was (order mark, line ends, characters
// of the ANSI code page, here 1252, in UTF-8 and UTF-16).
TEST_F(SaveTest, EachEncodingIsWrittenBackAsItWasLoaded)
{
    const std::wstring before = L"G1 X1\r\n; caf\u00E9 \u02DC\u20AC\r\nM2\r\n";
    const std::wstring after = L"G1 X25\r\n; caf\u00E9 \u02DC\u20AC\r\nM2\r\n";
    auto lf = [](std::wstring text) {
        for (size_t i; (i = text.find(L"\r\n")) != std::wstring::npos;)
            text.erase(i, 1);
        return text;
    };
    auto cr = [](std::wstring text) {
        for (size_t i; (i = text.find(L"\r\n")) != std::wstring::npos;)
            text.erase(i + 1, 1);
        return text;
    };
    auto last = [](std::wstring text) { return text.substr(0, text.find_last_not_of(L"\r\n") + 1); };
    auto utf8 = [](const std::wstring& text) {
        int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), nullptr, 0, nullptr, nullptr);
        std::string out(n, '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), &out[0], n, nullptr, nullptr);
        return out;
    };
    auto ansi = [](const std::wstring& text) {
        int n = ::WideCharToMultiByte(CP_ACP, 0, text.data(), (int)text.size(), nullptr, 0, nullptr, nullptr);
        std::string out(n, '\0');
        ::WideCharToMultiByte(CP_ACP, 0, text.data(), (int)text.size(), &out[0], n, nullptr, nullptr);
        return out;
    };
    struct {
        const char* name;
        std::string file, saved;
    } cases[] = {
        {"ANSI", ansi(before), ansi(after)},
        {"ANSI, LF line ends", ansi(lf(before)), ansi(lf(after))},
        // Without its mark UTF-8 loads as ANSI bytes: they go back unchanged.
        {"UTF-8 without mark", utf8(before), utf8(after)},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + utf8(before), "\xEF\xBB\xBF" + utf8(after)},
        {"UTF-8 with mark, LF", "\xEF\xBB\xBF" + utf8(lf(before)), "\xEF\xBB\xBF" + utf8(lf(after))},
        {"UTF-16 LE", Utf16(before, false), Utf16(after, false)},
        {"UTF-16 BE", Utf16(before, true), Utf16(after, true)},
        {"UTF-16 LE, LF", Utf16(lf(before), false), Utf16(lf(after), false)},
        {"ANSI, CR line ends", ansi(cr(before)), ansi(cr(after))},
        {"UTF-16 BE, CR", Utf16(cr(before), true), Utf16(cr(after), true)},
        {"ANSI, no line end after the last line", ansi(last(before)), ansi(last(after))},
        {"UTF-8 with mark, CR, none after the last line", "\xEF\xBB\xBF" + utf8(last(cr(before))),
         "\xEF\xBB\xBF" + utf8(last(cr(after)))},
    };
    for (auto& c : cases) {
        folder.Write("p.nc", c.file);
        AnswerFileDialog(Path("p.nc"));
        Send(CODE_FILE, CODE_FILE_OPEN);
        SaveFile();  // unchanged: the very bytes again
        EXPECT_EQ(FileBytes(Path("p.nc")), c.file) << c.name;
        Retype(0, "G1 X25");
        EXPECT_TRUE(dlg->HasUnsavedEdits()) << c.name;
        SaveFile();
        EXPECT_EQ(FileBytes(Path("p.nc")), c.saved) << c.name;
        EXPECT_FALSE(dlg->HasUnsavedEdits()) << c.name;
        EXPECT_FALSE(::SendMessageA(edit, EM_GETMODIFY, 0, 0)) << c.name;
    }
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(padtest::FileDialogKinds(), std::string(std::size(cases), 'O')) << "Save File asks no name";
    EXPECT_EQ(FilesIn(folder.path()), Strings{"p.nc"}) << "no working file is left";
    EXPECT_EQ(Events().back(), "N202/16");
}

TEST_F(SaveTest, SaveAsWritesANewFileThatSaveFileThenKeeps)
{
    const std::string original = Utf16(L"G1 X1\r\n", false);
    folder.Write("a.nc", original);
    AnswerFileDialog(Path("a.nc"));
    Send(CODE_FILE, CODE_FILE_OPEN);
    Retype(0, "G1 X7");
    AnswerFileDialog(Path("b.lua"));
    SaveAs();
    EXPECT_EQ(FileBytes(Path("b.lua")), Utf16(L"G1 X7\r\n", false)) << "the encoding it was loaded in";
    EXPECT_EQ(FileBytes(Path("a.nc")), original);
    EXPECT_EQ(dlg->FilePath(), Path("b.lua"));
    // The host's title follows the file; the command is echoed once done.
    Strings tail(Events().end() - 2, Events().end());
    EXPECT_EQ(tail, (Strings{"P:" + Path("b.lua"), "N202/32"}));

    Retype(0, "G1 X8");
    SaveFile();
    EXPECT_EQ(FileBytes(Path("b.lua")), Utf16(L"G1 X8\r\n", false));
    EXPECT_EQ(padtest::FileDialogKinds(), "OS");

    // A cancelled Save as writes nothing and keeps the file.
    Retype(0, "G1 X9");
    SaveAs();
    EXPECT_EQ(dlg->FilePath(), Path("b.lua"));
    EXPECT_TRUE(dlg->HasUnsavedEdits());
    EXPECT_EQ(Events().back(), "N202/32");
}

TEST_F(SaveTest, WithoutAFileSaveFileAsksForAName)
{
    SetText("G0 X0\r\n");
    AnswerFileDialog(Path("typed.nc"));
    SaveFile();
    EXPECT_EQ(padtest::FileDialogKinds(), "S");
    EXPECT_EQ(FileBytes(Path("typed.nc")), "G0 X0\r\n");
    EXPECT_EQ(Events(), (Strings{"P:" + Path("typed.nc"), "N202/16"}));

    // A new script file is saved to the name it was given, in ANSI.
    AnswerFileDialog(Path("new.nc"));
    Send(CODE_FILE, CODE_FILE_NEW);
    SetText("M3\r\n");
    SaveFile();
    EXPECT_EQ(FileBytes(Path("new.nc")), "M3\r\n");
    EXPECT_EQ(padtest::FileDialogKinds(), "SO");
}

// A file that cannot be written is reported with the system's reason; the
// file keeps its bytes, the editor its text, and the edits stay unsaved.
TEST_F(SaveTest, AFailedWriteIsReportedAndLosesNothing)
{
    folder.Write("ro.nc", "G1 X1\r\n");
    AnswerFileDialog(Path("ro.nc"));
    Send(CODE_FILE, CODE_FILE_OPEN);
    Retype(0, "G1 X2");
    ::SetFileAttributesA(Path("ro.nc").c_str(), FILE_ATTRIBUTE_READONLY);
    SaveFile();
    ::SetFileAttributesA(Path("ro.nc").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(FileBytes(Path("ro.nc")), "G1 X1\r\n");
    EXPECT_EQ(Text(), "G1 X2\r\n");
    EXPECT_TRUE(dlg->HasUnsavedEdits());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.LastText().find(Path("ro.nc")), std::string::npos) << boxes.LastText();
    EXPECT_NE(boxes.LastText().find("read-only"), std::string::npos) << boxes.LastText();
    EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, (UINT)MB_ICONERROR);

    // A folder that does not exist.
    AnswerFileDialog(Path("no\\such\\x.nc"));
    SaveAs();
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_NE(boxes.LastText().find("no\\such\\x.nc"), std::string::npos);
    EXPECT_EQ(dlg->FilePath(), Path("ro.nc"));
    EXPECT_EQ(FilesIn(folder.path()), Strings{"ro.nc"});
}

// A file whose lines the editor shows changed is not saved over: its
// characters outside the ANSI code page would come back as '?', its long
// lines split, its NUL bytes as blanks, its mix of line ends as one kind
// (a file of CR LF and LF lines, saved unchanged, came back with CR LF
// after every line, without a word). Save as to another file goes.
TEST_F(SaveTest, AFileShownChangedIsNotSavedOver)
{
    const std::string longLine = "G1 X1 ;" + std::string(600, 'c');
    struct {
        const char* name;
        std::string bytes;
        std::string copy;  // what Save as writes: the editor's text in the file's encoding, split lines whole
    } files[] = {
        {"UTF-8 with a character 1252 lacks", "\xEF\xBB\xBFG1 X1 ; \xE4\xB8\xAD\r\n", "\xEF\xBB\xBFG1 X1 ; ?\r\n"},
        {"UTF-16 with a character 1252 lacks", Utf16(L"G1 X1 ; \u4E2D\r\n", false), Utf16(L"G1 X1 ; ?\r\n", false)},
        {"a line of 607 bytes", longLine + "\r\n", longLine + "\r\n"},
        {"a NUL byte", std::string("G1 X1\0\r\n", 8), "G1 X1\r\n"},
        {"lines ending in a CR alone and in LF", "G1 X1\rM2\n", "G1 X1\nM2\n"},
        {"lines ending in CR LF and in LF", "G00 X0 Y0\r\nG01 X1 Y1\nM30\r\n", "G00 X0 Y0\r\nG01 X1 Y1\r\nM30\r\n"},
        {"UTF-8, lines ending in LF and in CR LF, none after the last", "\xEF\xBB\xBFG1\nG2\r\nM30",
         "\xEF\xBB\xBFG1\r\nG2\r\nM30"},
    };
    int n = 0;
    for (auto& f : files) {
        const std::string name = "f" + std::to_string(n++) + ".nc";
        folder.Write(name, f.bytes);
        AnswerFileDialog(Path(name.c_str()));
        Send(CODE_FILE, CODE_FILE_OPEN);
        size_t boxesBefore = boxes.Count();
        SaveFile();
        EXPECT_EQ(FileBytes(Path(name.c_str())), f.bytes) << f.name;
        ASSERT_EQ(boxes.Count(), boxesBefore + 1) << f.name;
        EXPECT_NE(boxes.LastText().find(Path(name.c_str())), std::string::npos) << boxes.LastText();
        EXPECT_NE(boxes.LastText().find("Save as"), std::string::npos) << boxes.LastText();
        EXPECT_NE(boxes.LastText().find("more than one kind of line end"), std::string::npos) << boxes.LastText();
        // Save as to the file itself is saving over it as well.
        AnswerFileDialog(Path(name.c_str()));
        SaveAs();
        EXPECT_EQ(FileBytes(Path(name.c_str())), f.bytes) << f.name;
        EXPECT_EQ(boxes.Count(), boxesBefore + 2) << f.name;
        const std::string copy = "copy" + name;
        AnswerFileDialog(Path(copy.c_str()));
        boxes.SetAnswer(IDYES);  // the stand-ins written, where asked
        SaveAs();
        boxes.SetAnswer(IDNO);
        EXPECT_EQ(FileBytes(Path(copy.c_str())), f.copy) << f.name;
        EXPECT_FALSE(dlg->HasUnsavedEdits()) << f.name;
    }
    // A file of the ANSI code page's characters only is saved over.
    folder.Write("plain.nc", "\xEF\xBB\xBF" "caf\xC3\xA9\r\n");
    AnswerFileDialog(Path("plain.nc"));
    Send(CODE_FILE, CODE_FILE_OPEN);
    size_t boxesBefore = boxes.Count();
    SaveFile();
    EXPECT_EQ(boxes.Count(), boxesBefore);
}

// Save as to the loaded file by another spelling of its name is saving over
// it too: the file is told by what it is (its volume and its index there),
// not by how its path is spelled. By its short name, Save as wrote the
// stand-ins ("G01 X-5 (O)" for a minus sign U+2212 and an omega, an invalid
// coordinate made a move) over the file that Save File refused to write.
TEST_F(SaveTest, SaveAsToTheLoadedFileByAnotherNameIsRefused)
{
    const std::string bytes = "\xEF\xBB\xBF" "G01 X\xE2\x88\x92" "5 (\xCE\xA9)\r\n";
    const char* name = "Omega program.nc";
    folder.Write(name, bytes);
    const std::string path = Path(name);
    ASSERT_TRUE(::CreateHardLinkA(Path("hard link.nc").c_str(), path.c_str(), nullptr));
    char shortPath[MAX_PATH] = "";
    ASSERT_GT(::GetShortPathNameA(path.c_str(), shortPath, MAX_PATH), 0u);
    ASSERT_NE(std::string(shortPath).substr(std::string(shortPath).rfind('\\')), "\\" + std::string(name));
    std::string capitals = path, slashes = path;
    ::CharUpperA(&capitals[0]);
    std::replace(slashes.begin(), slashes.end(), '\\', '/');
    const std::string& dir = folder.path();
    const std::string leaf = dir.substr(dir.rfind('\\', dir.size() - 2) + 1);  // its own name and a backslash
    const struct {
        const char* name;
        std::string path;
    } spellings[] = {
        {"the same name", path},
        {"its short name", shortPath},
        {"in capitals", capitals},
        {"through . and ..", dir + ".\\..\\" + leaf + name},
        {"with forward slashes", slashes},
        {"a hard link to it", Path("hard link.nc")},
    };
    for (const auto& s : spellings) {
        folder.Write(name, bytes);
        boxes.SetAnswer(IDNO);
        AnswerFileDialog(path);
        Send(CODE_FILE, CODE_FILE_OPEN);
        boxes.SetAnswer(IDYES);  // a question, if asked, is not what keeps the file
        const size_t boxesBefore = boxes.Count();
        AnswerFileDialog(s.path);
        SaveAs();
        EXPECT_EQ(FileBytes(path), bytes) << s.name;
        EXPECT_EQ(boxes.Count(), boxesBefore + 1) << s.name;
        EXPECT_NE(boxes.LastText().find("is not saved over"), std::string::npos) << s.name << ": " << boxes.LastText();
        EXPECT_EQ(dlg->FilePath(), path) << s.name;
    }
    std::vector<std::string> files = FilesIn(folder.path());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (Strings{"Omega program.nc", "hard link.nc"})) << "nothing written beside it";
}

// Save as of a program whose editor shows stand-ins for characters the
// ANSI code page lacks writes the stand-ins into the other file: it asks
// first, naming the lines that hold them as the load's box does, and No
// writes nothing. A line typed over holds none; Save File to that file
// later asks no more, nor does Save as of a program without stand-ins.
TEST_F(SaveTest, SaveAsOfStandInsToAnotherFileAsksFirst)
{
    const std::string mark = "\xEF\xBB\xBF", omega = "\xCE\xA9";
    const std::string program = mark + "G00\r\nG01 X\xE2\x88\x92" "5 (" + omega + ")\r\nM30\r\n";
    std::string sevenLines = mark;
    for (int i = 0; i < 7; ++i)
        sevenLines += "G01 X" + std::to_string(i) + " (" + omega + ")\r\n";
    auto shown = [this](int line) {
        char text[600] = "";
        *(WORD*)text = sizeof text - 1;
        const int n = (int)::SendMessageA(edit, EM_GETLINE, line, (LPARAM)text);
        return std::string(text, n > 0 ? n : 0);
    };
    const struct {
        const char* name;
        std::string file;
        std::function<void()> edit;
        int answer;
        Strings listed;  // the box's rows; empty: not asked
        bool written;
    } cases[] = {
        {"No", program, nullptr, IDNO, {"editor line 1: "}, false},
        {"Yes", program, nullptr, IDYES, {"editor line 1: "}, true},
        {"seven lines, five listed", sevenLines, nullptr, IDNO,
         {"editor line 0: ", "editor line 4: ", "and 2 more"}, false},
        {"the line typed over", program, [this] { Retype(1, "G01 X5"); }, IDNO, {}, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        folder.Write("greek.nc", c.file);
        boxes.SetAnswer(IDNO);
        AnswerFileDialog(Path("greek.nc"));
        Send(CODE_FILE, CODE_FILE_OPEN);
        if (c.edit)
            c.edit();
        const std::string copy = "copy" + std::to_string(n++) + ".nc";
        const size_t boxesBefore = boxes.Count();
        boxes.SetAnswer(c.answer);
        AnswerFileDialog(Path(copy.c_str()));
        SaveAs();
        EXPECT_EQ(FileBytes(Path("greek.nc")), c.file) << c.name;
        ASSERT_EQ(boxes.Count(), boxesBefore + (c.listed.empty() ? 0 : 1)) << c.name;
        for (const std::string& row : c.listed) {
            const bool named = row.rfind("editor line ", 0) == 0;
            const std::string expected = named ? row + shown(std::stoi(row.substr(12))) : row;
            EXPECT_NE(boxes.LastText().find(expected), std::string::npos) << c.name << ": " << boxes.LastText();
        }
        if (!c.listed.empty()) {
            EXPECT_EQ(boxes.Calls().back().type & MB_TYPEMASK, (UINT)MB_YESNO) << c.name;
            EXPECT_NE(boxes.LastText().find(Path(copy.c_str())), std::string::npos) << boxes.LastText();
        }
        if (!c.written) {
            EXPECT_EQ(::GetFileAttributesA(Path(copy.c_str()).c_str()), INVALID_FILE_ATTRIBUTES) << c.name;
            EXPECT_EQ(dlg->FilePath(), Path("greek.nc")) << c.name;
            continue;
        }
        EXPECT_EQ(FileBytes(Path(copy.c_str())), mark + Text()) << c.name;
        EXPECT_EQ(dlg->FilePath(), Path(copy.c_str())) << c.name;
        // The file holds them now: saved over without a question.
        Retype(0, "G00 X1");
        const size_t boxesAfter = boxes.Count();
        SaveFile();
        EXPECT_EQ(FileBytes(Path(copy.c_str())), mark + Text()) << c.name;
        EXPECT_EQ(boxes.Count(), boxesAfter) << c.name;
    }
    // A line with stand-ins copied into the next program loaded: its Save
    // File asks too.
    Load(program, "greek.nc");
    {
        padtest::ClipboardTurn turn;
        ::SendMessageA(edit, EM_SETSEL, ::SendMessageA(edit, EM_LINEINDEX, 1, 0),
                       ::SendMessageA(edit, EM_LINEINDEX, 2, 0));
        ::SendMessageA(edit, WM_COPY, 0, 0);
        Load("M2\r\n", "plain.nc");
        Caret(0);
        ::SendMessageA(edit, WM_PASTE, 0, 0);
    }
    const size_t boxesBefore = boxes.Count();
    boxes.SetAnswer(IDNO);
    SaveFile();
    EXPECT_EQ(FileBytes(Path("plain.nc")), "M2\r\n");
    ASSERT_EQ(boxes.Count(), boxesBefore + 1);
    EXPECT_NE(boxes.LastText().find("editor line 0: " + shown(0)), std::string::npos) << boxes.LastText();
}

// Save as (and Save File after it) writes each file line that the editor
// shows in pieces as one line again: the pieces joined, the file's bytes
// where nothing was changed. It wrote the pieces as two lines, and loaded
// again, a synced run sent each as a command. A line break the user typed
// stays. Where the pieces cannot be told from the user's lines (moved
// apart, out of order, pasted twice), a box names the line and nothing is
// written.
TEST_F(SaveTest, SaveAsWritesEachSplitLineWhole)
{
    std::string wordy = "G01";
    for (int i = 0; i < 118; ++i)
        wordy += " X1.5";
    const std::string program = "G00\r\n" + wordy + "\r\nM30\r\n";  // editor lines 0 G00, 1 and 2 the pieces, 3 M30
    auto at = [this](int line, int column) { return (int)::SendMessageA(edit, EM_LINEINDEX, line, 0) + column; };
    auto type = [&](int line, int column, const char* text) {
        ::SendMessageA(edit, EM_SETSEL, at(line, column), at(line, column));
        for (const char* c = text; *c != '\0'; ++c)
            ::SendMessageA(edit, WM_CHAR, (WPARAM)(unsigned char)*c, 0);
    };
    auto selectLine = [&](int line) { ::SendMessageA(edit, EM_SETSEL, at(line, 0), at(line + 1, 0)); };
    const struct {
        const char* name;
        std::function<void()> edit;
        std::string bytes;  // "": refused
        int unclearLine;
    } cases[] = {
        {"nothing edited", nullptr, program, -1},
        {"a character typed at the first piece's end", [&] { type(1, 511, "Z"); },
         "G00\r\n" + wordy.substr(0, 511) + "Z" + wordy.substr(511) + "\r\nM30\r\n", -1},
        {"a line break typed inside the first piece", [&] { type(1, 300, "\r"); },
         "G00\r\n" + wordy.substr(0, 300) + "\r\n" + wordy.substr(300) + "\r\nM30\r\n", -1},
        {"a line typed at the first piece's start", [&] { type(1, 0, "G05 X9\r"); },
         "G00\r\nG05 X9\r\n" + wordy + "\r\nM30\r\n", -1},
        {"the second piece cut and pasted at the end", [&] {
             padtest::ClipboardTurn turn;
             selectLine(2);
             ::SendMessageA(edit, WM_CUT, 0, 0);
             type(3, 0, "");
             ::SendMessageA(edit, WM_PASTE, 0, 0);
         }, "", 1},
        {"the second piece copied below itself", [&] {
             padtest::ClipboardTurn turn;
             selectLine(2);
             ::SendMessageA(edit, WM_COPY, 0, 0);
             type(3, 0, "");
             ::SendMessageA(edit, WM_PASTE, 0, 0);
         }, "", 1},
        {"the first piece moved below the second", [&] {
             Caret(1);
             Command(ID_MENU_MOVE_DOWN);
         }, "", 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        folder.Write("split.nc", program);
        boxes.SetAnswer(IDNO);
        AnswerFileDialog(Path("split.nc"));
        Send(CODE_FILE, CODE_FILE_OPEN);
        if (c.edit)
            c.edit();
        const std::string copy = "copy" + std::to_string(n++) + ".nc";
        AnswerFileDialog(Path(copy.c_str()));
        const size_t boxesBefore = boxes.Count();
        SaveAs();
        if (c.bytes.empty()) {
            EXPECT_EQ(::GetFileAttributesA(Path(copy.c_str()).c_str()), INVALID_FILE_ATTRIBUTES) << c.name;
            ASSERT_EQ(boxes.Count(), boxesBefore + 1) << c.name;
            EXPECT_NE(boxes.LastText().find("line " + std::to_string(c.unclearLine) + " ("), std::string::npos)
                << c.name << ": " << boxes.LastText();
            EXPECT_EQ(dlg->FilePath(), Path("split.nc")) << c.name;
            continue;
        }
        EXPECT_EQ(FileBytes(Path(copy.c_str())), c.bytes) << c.name;
        EXPECT_EQ(boxes.Count(), boxesBefore) << c.name;
        // Save File now writes to the copy, the pieces joined again.
        ::DeleteFileA(Path(copy.c_str()).c_str());
        SaveFile();
        EXPECT_EQ(FileBytes(Path(copy.c_str())), c.bytes) << c.name << ", Save File";
    }
    // Each encoding gives the file back, a character outside ASCII at the cut.
    const std::wstring wide = L"G01 X1 ;" + std::wstring(502, L'c') + L"\u00E9\u00E9 X2";
    for (const std::string& bytes : {Utf16(wide + L"\r\nM30\r\n", false), Utf16(wide + L"\r\nM30", true)}) {
        folder.Write("wide.nc", bytes);
        AnswerFileDialog(Path("wide.nc"));
        Send(CODE_FILE, CODE_FILE_OPEN);
        AnswerFileDialog(Path("widecopy.nc"));
        SaveAs();
        EXPECT_EQ(FileBytes(Path("widecopy.nc")), bytes);
    }
    const std::string utf8 = "\xEF\xBB\xBF" "G01 X1 ;" + std::string(502, 'c') + "\xC3\xA9\xC3\xA9 X2\nM30\n";
    folder.Write("utf8.nc", utf8);
    AnswerFileDialog(Path("utf8.nc"));
    Send(CODE_FILE, CODE_FILE_OPEN);
    AnswerFileDialog(Path("utf8copy.nc"));
    SaveAs();
    EXPECT_EQ(FileBytes(Path("utf8copy.nc")), utf8);
}

// Pieces copied from one program and pasted into another loaded after the
// copy: all the pieces of a file line, one after the other, are written as
// that line whole; some of them only would be a line of no file, and
// nothing is written.
TEST_F(SaveTest, PiecesPastedIntoTheNextProgramLoaded)
{
    std::string wordy = "G01";
    for (int i = 0; i < 118; ++i)
        wordy += " X1.5";
    const std::string program = "G00\r\n" + wordy + "\r\nM30\r\n";  // editor lines 1 and 2 the pieces
    const struct {
        const char* name;
        int first, last;    // the lines copied, with the line end after them
        std::string bytes;  // "": refused
    } cases[] = {
        {"the first piece", 1, 1, ""},
        {"the second piece", 2, 2, ""},
        {"both pieces", 1, 2, wordy + "\r\nM2\r\n"},
    };
    for (const auto& c : cases) {
        Load(program, "split.nc");
        {
            padtest::ClipboardTurn turn;
            ::SendMessageA(edit, EM_SETSEL, ::SendMessageA(edit, EM_LINEINDEX, c.first, 0),
                           ::SendMessageA(edit, EM_LINEINDEX, c.last + 1, 0));
            ::SendMessageA(edit, WM_COPY, 0, 0);
            Load("M2\r\n", "other.nc");
            Caret(0);
            ::SendMessageA(edit, WM_PASTE, 0, 0);
        }
        const size_t boxesBefore = boxes.Count();
        SaveFile();
        if (c.bytes.empty()) {
            EXPECT_EQ(FileBytes(Path("other.nc")), "M2\r\n") << c.name;
            ASSERT_EQ(boxes.Count(), boxesBefore + 1) << c.name;
            EXPECT_NE(boxes.LastText().find("line 0 ("), std::string::npos) << c.name << ": " << boxes.LastText();
        } else {
            EXPECT_EQ(FileBytes(Path("other.nc")), c.bytes) << c.name;
            EXPECT_EQ(boxes.Count(), boxesBefore) << c.name;
        }
        Send(CODE_FILE, CODE_FILE_CLOSE);  // the edits let go
    }
}

// New Script File names its file through the open dialog, which does not
// ask about replacing a file that exists: the first Save File asks, and
// once the file holds the program it asks no more.
TEST_F(SaveTest, SaveFileAsksBeforeReplacingAFileThatNewPicked)
{
    const struct {
        const char* name;
        int answer;
        const char* after;
    } cases[] = {
        {"No", IDNO, "M30\r\n"},
        {"Yes", IDYES, "G1 X5\r\n"},
    };
    for (const auto& c : cases) {
        folder.Write("old.nc", "M30\r\n");
        boxes.SetAnswer(IDNO);
        AnswerFileDialog(Path("old.nc"));
        Send(CODE_FILE, CODE_FILE_NEW);
        ASSERT_EQ(dlg->FilePath(), Path("old.nc")) << c.name;
        SetText("G1 X5\r\n");
        const size_t before = boxes.Count();
        boxes.SetAnswer(c.answer);
        SaveFile();
        EXPECT_EQ(FileBytes(Path("old.nc")), c.after) << c.name;
        ASSERT_EQ(boxes.Count(), before + 1) << c.name;
        EXPECT_EQ(boxes.Calls().back().type & MB_TYPEMASK, (UINT)MB_YESNO) << c.name;
        EXPECT_NE(boxes.LastText().find(Path("old.nc")), std::string::npos) << boxes.LastText();
        EXPECT_EQ(dlg->HasUnsavedEdits(), c.answer == IDNO) << c.name;
    }
    // Replaced once, the file is the program's: saved over without a question.
    const size_t before = boxes.Count();
    SetText("G1 X6\r\n");
    SaveFile();
    EXPECT_EQ(FileBytes(Path("old.nc")), "G1 X6\r\n");
    // A name that no file has: nothing to ask.
    AnswerFileDialog(Path("unused.nc"));
    Send(CODE_FILE, CODE_FILE_NEW);
    SetText("M3\r\n");
    SaveFile();
    EXPECT_EQ(FileBytes(Path("unused.nc")), "M3\r\n");
    EXPECT_EQ(boxes.Count(), before);
}

// The editor shows and runs lines without the blanks around them; saved
// over its file, an indented script would lose its layout without a word.
// Save File asks first; Save as to another file does not.
TEST_F(SaveTest, SavingOverBlanksTheEditorDoesNotShowAsksFirst)
{
    const std::string indented = "function f()\r\n    return 1  \r\nend\r\n";
    const std::string edited = "function f()\r\nreturn 2\r\nend\r\n";
    const struct {
        const char* name;
        std::string bytes;
        int line;
        const char* retyped;  // the edit: line `line` typed over
        int answer;
        bool asked;
        std::string after;
    } cases[] = {
        {"indented, No", indented, 1, "return 2", IDNO, true, indented},
        {"indented, Yes", indented, 1, "return 2", IDYES, true, edited},
        {"blanks at a line's end only, Yes", "G1 X1 \r\nM2\r\n", 1, "M30", IDYES, true, "G1 X1\r\nM30\r\n"},
        {"no blanks around lines", "function f()\r\nreturn 1\r\nend\r\n", 1, "return 2", IDNO, false, edited},
    };
    for (const auto& c : cases) {
        folder.Write("s.lua", c.bytes);
        boxes.SetAnswer(IDNO);
        AnswerFileDialog(Path("s.lua"));
        Send(CODE_FILE, CODE_FILE_OPEN);
        Retype(c.line, c.retyped);
        const size_t before = boxes.Count();
        boxes.SetAnswer(c.answer);
        SaveFile();
        EXPECT_EQ(FileBytes(Path("s.lua")), c.after) << c.name;
        ASSERT_EQ(boxes.Count(), before + (c.asked ? 1 : 0)) << c.name;
        if (c.asked) {
            EXPECT_EQ(boxes.Calls().back().type & MB_TYPEMASK, (UINT)MB_YESNO) << c.name;
            EXPECT_NE(boxes.LastText().find(Path("s.lua")), std::string::npos) << boxes.LastText();
            EXPECT_NE(boxes.LastText().find("blanks"), std::string::npos) << boxes.LastText();
        }
        const bool saved = c.after != c.bytes;
        EXPECT_EQ(dlg->HasUnsavedEdits(), !saved) << c.name;
        if (saved) {
            SaveFile();  // the file now holds what the editor shows
            EXPECT_EQ(boxes.Count(), before + (c.asked ? 1 : 0)) << c.name;
        }
    }
    // Save as to another file writes the shown text without a question,
    // and that file is then saved over without one.
    folder.Write("s.lua", indented);
    boxes.SetAnswer(IDNO);
    AnswerFileDialog(Path("s.lua"));
    Send(CODE_FILE, CODE_FILE_OPEN);
    Retype(1, "return 2");
    const size_t before = boxes.Count();
    AnswerFileDialog(Path("copy.lua"));
    SaveAs();
    EXPECT_EQ(FileBytes(Path("copy.lua")), edited);
    Retype(1, "return 3");
    SaveFile();
    EXPECT_EQ(FileBytes(Path("copy.lua")), "function f()\r\nreturn 3\r\nend\r\n");
    EXPECT_EQ(FileBytes(Path("s.lua")), indented);
    EXPECT_EQ(boxes.Count(), before);
}

// ---- the question before edits would be dropped ------------------------------------

struct QuestionCase {
    const char* name;
    LPARAM command;     // FILE_CLOSE, FILE_NEW or FILE_OPEN
    int answer;
    bool readOnly;      // the save of a Yes fails
    bool saved;         // the file holds the edit afterwards
    bool goesOn;        // the command went on
};

TEST_F(SaveTest, CloseNewAndLoadAskBeforeDroppingEdits)
{
    const QuestionCase cases[] = {
        {"close, Cancel", CODE_FILE_CLOSE, IDCANCEL, false, false, false},
        {"close, No", CODE_FILE_CLOSE, IDNO, false, false, true},
        {"close, Yes", CODE_FILE_CLOSE, IDYES, false, true, true},
        {"close, Yes, save fails", CODE_FILE_CLOSE, IDYES, true, false, false},
        {"new, Cancel", CODE_FILE_NEW, IDCANCEL, false, false, false},
        {"new, No", CODE_FILE_NEW, IDNO, false, false, true},
        {"new, Yes", CODE_FILE_NEW, IDYES, false, true, true},
        {"load, Cancel", CODE_FILE_OPEN, IDCANCEL, false, false, false},
        {"load, No", CODE_FILE_OPEN, IDNO, false, false, true},
        {"load, Yes", CODE_FILE_OPEN, IDYES, false, true, true},
        {"load, Yes, save fails", CODE_FILE_OPEN, IDYES, true, false, false},
    };
    folder.Write("other.nc", "M30\r\n");
    for (const QuestionCase& c : cases) {
        folder.Write("q.nc", "G1 X1\r\n");
        boxes.SetAnswer(IDNO);
        AnswerFileDialog(Path("q.nc"));
        Send(CODE_FILE, CODE_FILE_OPEN);
        Retype(0, "G1 X3");
        if (c.readOnly)
            ::SetFileAttributesA(Path("q.nc").c_str(), FILE_ATTRIBUTE_READONLY);
        size_t events = Events().size(), boxesBefore = boxes.Count();
        int dialogs = padtest::FileDialogsShown();
        boxes.SetAnswer(c.answer);
        if (c.command != CODE_FILE_CLOSE)
            AnswerFileDialog(Path(c.command == CODE_FILE_NEW ? "fresh.nc" : "other.nc"));
        Send(CODE_FILE, c.command);
        ::SetFileAttributesA(Path("q.nc").c_str(), FILE_ATTRIBUTE_NORMAL);

        ASSERT_GE(boxes.Count(), boxesBefore + 1) << c.name;
        const wbtest::MessageBoxCall& question = boxes.Calls()[boxesBefore];
        EXPECT_EQ(question.type & MB_TYPEMASK, (UINT)MB_YESNOCANCEL) << c.name;
        EXPECT_NE(question.text.find(Path("q.nc")), std::string::npos) << question.text;
        EXPECT_EQ(FileBytes(Path("q.nc")), c.saved ? "G1 X3\r\n" : "G1 X1\r\n") << c.name;
        const std::string expectedText = c.goesOn ? (c.command == CODE_FILE_OPEN ? "M30\r\n" : "") : "G1 X3\r\n";
        EXPECT_EQ(Text(), expectedText) << c.name;
        // A command that does not go on shows no file dialog and tells the host nothing.
        if (!c.goesOn) {
            EXPECT_EQ(Events().size(), events) << c.name;
            EXPECT_EQ(padtest::FileDialogsShown(), dialogs) << c.name;
            padtest::ForgetFileDialogAnswers();
        } else {
            EXPECT_GT(Events().size(), events) << c.name;
        }
        boxes.SetAnswer(IDNO);
        Send(CODE_FILE, CODE_FILE_CLOSE);
    }
}

TEST_F(SaveTest, NoQuestionWithoutUnsavedEdits)
{
    folder.Write("p.nc", "G1 X1\r\n");
    AnswerFileDialog(Path("p.nc"));
    Send(CODE_FILE, CODE_FILE_OPEN);
    // Breakpoints and the modified flag are not edits of the text; nor is
    // an edit typed back to what the file holds.
    dlg->Editor().Margin().SetBreakpoint(0, 1);
    ::SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
    Retype(0, "G1 X2");
    Retype(0, "G1 X1");
    Send(CODE_FILE, CODE_FILE_CLOSE);
    // After a save, no question either.
    SetText("M3\r\n");
    AnswerFileDialog(Path("m.nc"));
    SaveFile();
    Send(CODE_FILE, CODE_FILE_CLOSE);
    Send(CODE_CLOSE, PANEL_CLOSE_VALUE);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_FALSE(Alive());
}

// The host's close cannot be refused: Yes saves, No lets the edits go, and
// the panel closes. A Yes whose save fails or is refused asks again, its
// Yes choosing another file, until a save goes or the answer is No.
struct HostCloseCase {
    const char* name;
    std::string file;            // the file loaded; empty: an unnamed program
    bool readOnly;               // the file cannot be written
    std::vector<int> answers;    // to the Yes/No questions, in order
    Strings dialogs;             // the file dialogs' answers; "": Cancel
    const char* savedTo;         // the file that holds the edit afterwards; null: none
};

TEST_F(SaveTest, TheHostsCloseAsksUntilSavedOrLetGo)
{
    const std::string shownChanged("G1 X1\0\r\n", 8);
    const HostCloseCase cases[] = {
        {"Yes", "G1 X1\r\n", false, {IDYES}, {}, "c.nc"},
        {"No", "G1 X1\r\n", false, {IDNO}, {}, nullptr},
        {"read-only, Yes, then Save as", "G1 X1\r\n", true, {IDYES, IDYES}, {"else.nc"}, "else.nc"},
        {"read-only, Yes, then No", "G1 X1\r\n", true, {IDYES, IDNO}, {}, nullptr},
        {"shown changed, Yes, Save as cancelled, then No", shownChanged, false, {IDYES, IDYES, IDNO}, {""},
         nullptr},
        {"unnamed, Yes, Save as cancelled, then Save as", "", false, {IDYES, IDYES}, {"", "named.nc"}, "named.nc"},
    };
    for (const HostCloseCase& c : cases) {
        if (!Alive())
            SetUp();
        for (const char* name : {"c.nc", "else.nc", "named.nc"})
            ::DeleteFileA(Path(name).c_str());
        if (!c.file.empty()) {
            folder.Write("c.nc", c.file);
            AnswerFileDialog(Path("c.nc"));
            Send(CODE_FILE, CODE_FILE_OPEN);
            Retype(0, "G1 X4");
        } else {
            SetText("G1 X4\r\n");
        }
        if (c.readOnly)
            ::SetFileAttributesA(Path("c.nc").c_str(), FILE_ATTRIBUTE_READONLY);
        for (const std::string& d : c.dialogs)
            AnswerFileDialog(d.empty() ? d : Path(d.c_str()));
        size_t asked = 0;
        boxes.WhileShown([&](const wbtest::MessageBoxCall& call) {
            if ((call.type & MB_TYPEMASK) != MB_YESNO)
                return IDOK;
            return asked < c.answers.size() ? c.answers[asked++] : (++asked, IDNO);
        });
        Send(CODE_CLOSE, PANEL_CLOSE_VALUE);
        boxes.WhileShown(nullptr);
        ::SetFileAttributesA(Path("c.nc").c_str(), FILE_ATTRIBUTE_NORMAL);
        padtest::ForgetFileDialogAnswers();
        EXPECT_FALSE(Alive()) << c.name;
        EXPECT_EQ(asked, c.answers.size()) << c.name;
        if (!c.file.empty()) {
            const bool savedThere = c.savedTo != nullptr && std::string(c.savedTo) == "c.nc";
            EXPECT_EQ(FileBytes(Path("c.nc")), savedThere ? "G1 X4\r\n" : c.file) << c.name;
        }
        if (c.savedTo != nullptr) {
            EXPECT_EQ(FileBytes(Path(c.savedTo)), "G1 X4\r\n") << c.name;
        }
    }
}

// ---- the file replaced in one step ------------------------------------------------

// The identity of the file a path names (volume and file index): a file
// replaced by another one that was renamed over it has the other's; a file
// written in place keeps its own.
std::string FileIdentity(const std::string& path)
{
    HANDLE file = ::CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "";
    BY_HANDLE_FILE_INFORMATION info = {};
    const bool known = ::GetFileInformationByHandle(file, &info) != FALSE;
    ::CloseHandle(file);
    if (!known)
        return "";
    return std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(info.nFileIndexHigh) + ":" +
           std::to_string(info.nFileIndexLow);
}

// Save File and Save as over a file replace it with a file written whole
// beforehand: the file a path names afterwards is another one. A save
// that wrote into the file itself (and so could leave it cut when killed
// or when the disk fills) would keep its identity.
TEST_F(SaveTest, SavingReplacesTheFileRatherThanWritingIntoIt)
{
    folder.Write("p.nc", "G1 X1\r\n");
    folder.Write("other.nc", "M30\r\n");
    AnswerFileDialog(Path("p.nc"));
    Send(CODE_FILE, CODE_FILE_OPEN);
    const struct {
        const char* name;
        const char* file;
        const char* retyped;  // null: saved unchanged
        bool saveAs;
    } cases[] = {
        {"Save File, edited", "p.nc", "G1 X2", false},
        {"Save File, unchanged", "p.nc", nullptr, false},
        {"Save as over another file", "other.nc", "G1 X3", true},
    };
    for (const auto& c : cases) {
        const std::string before = FileIdentity(Path(c.file));
        ASSERT_FALSE(before.empty()) << c.name;
        if (c.retyped != nullptr)
            Retype(0, c.retyped);
        if (c.saveAs) {
            AnswerFileDialog(Path(c.file));
            SaveAs();
        } else {
            SaveFile();
        }
        EXPECT_EQ(FileBytes(Path(c.file)), Text()) << c.name;
        const std::string after = FileIdentity(Path(c.file));
        EXPECT_FALSE(after.empty()) << c.name;
        EXPECT_NE(after, before) << c.name << ": the file was written in place";
    }
}

// ---- working files of killed saves ---------------------------------------------------

// A save killed while it wrote: its working file, a whole copy of the
// program, stays beside the file.
WB_CHILD(save_killed)
{
    CWorkFile work(args.at(0).c_str());
    work.Write("G1 X9\r\n");
    ::TerminateProcess(::GetCurrentProcess(), 7);
    return 0;
}

// The working files that killed saves left (named after the file and
// their writer's process) go when that program is loaded or saved; those
// of a writer still running, and other files' ones, stay.
TEST_F(SaveTest, WorkingFilesOfKilledSavesGoAtLoadAndSave)
{
    folder.Write("p.nc", "G1 X1\r\n");
    ASSERT_EQ(wbtest::RunChild("save_killed", {Path("p.nc")}), 7);
    Strings left = FilesIn(folder.path());
    ASSERT_EQ(left.size(), 2u);
    const std::string killed = left[0] == "p.nc" ? left[1] : left[0];
    ASSERT_EQ(killed.rfind("p.nc.~", 0), 0u) << killed;
    const std::string deadId = killed.substr(6, killed.find('-') - 6);
    const std::string ownId = std::to_string(::GetCurrentProcessId());
    const std::string running = "p.nc.~" + ownId + "-999.tmp";
    const std::string killedOfQ = "q.nc.~" + deadId + "-3.tmp";
    folder.Write(running, "x");
    folder.Write("q.nc", "M30\r\n");
    folder.Write(killedOfQ, "x");
    auto has = [&](const std::string& name) {
        Strings files = FilesIn(folder.path());
        return std::find(files.begin(), files.end(), name) != files.end();
    };

    AnswerFileDialog(Path("p.nc"));
    Send(CODE_FILE, CODE_FILE_OPEN);
    EXPECT_EQ(Text(), "G1 X1\r\n");
    EXPECT_FALSE(has(killed)) << "the killed save's file goes at load";
    EXPECT_TRUE(has(running)) << "a running writer's stays";
    EXPECT_TRUE(has(killedOfQ)) << "another file's stays until that file is loaded or saved";

    Retype(0, "G1 X2");
    AnswerFileDialog(Path("q.nc"));
    SaveAs();
    EXPECT_EQ(FileBytes(Path("q.nc")), "G1 X2\r\n");
    EXPECT_FALSE(has(killedOfQ)) << "the killed save's file goes at save";
    EXPECT_TRUE(has(running));
    EXPECT_EQ(FilesIn(folder.path()).size(), 3u) << "p.nc, q.nc and the running writer's file";
}

}  // namespace
