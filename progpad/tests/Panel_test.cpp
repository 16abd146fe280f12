// The panel driven as its host drives it: creation, the host's commands,
// file loads through FILE_OPEN, the context menu's line operations with
// their breakpoints, the margin, the "Sync RA" box.
#include <windows.h>

#include <gtest/gtest.h>

#include "PadFixture.h"
#include "ProgramPadIds.h"

using padtest::PadTest;
using padtest::AnswerFileDialog;
using Strings = std::vector<std::string>;

namespace {

TEST_F(PadTest, CreatedAsAChildWithToolBarSyncBoxAndEditor)
{
    EXPECT_EQ(::GetParent(panel), bar.hwnd());
    EXPECT_TRUE(::GetWindowLongPtrA(panel, GWL_STYLE) & WS_CHILD);
    EXPECT_TRUE(::IsWindowVisible(panel));
    HWND templateEdit = ::GetDlgItem(panel, IDC_TEMPLATE_EDIT);
    ASSERT_NE(templateEdit, nullptr);
    EXPECT_FALSE(::IsWindowVisible(templateEdit));
    EXPECT_FALSE(::IsWindowEnabled(templateEdit));

    HWND toolBar = dlg->ToolBar().m_hWnd;
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(::SendMessageA(toolBar, TB_BUTTONCOUNT, 0, 0), 8);
    HWND box = ::GetDlgItem(toolBar, ID_CODE_SYNC_RA);
    ASSERT_NE(box, nullptr);
    char caption[32] = "";
    ::GetWindowTextA(box, caption, sizeof caption);
    EXPECT_STREQ(caption, "Sync RA");
    EXPECT_EQ(::SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    TBBUTTONINFOA info = {sizeof info, TBIF_STYLE};
    ::SendMessageA(toolBar, TB_GETBUTTONINFOA, ID_CODE_SYNC_RA, (LPARAM)&info);
    EXPECT_TRUE(info.fsStyle & TBSTYLE_SEP);
    RECT boxRect;
    ::GetWindowRect(box, &boxRect);
    EXPECT_EQ(boxRect.right - boxRect.left, CCodeEdtDlg::kSyncRaWidth);

    // The editor below the tool bar, filling the panel.
    RECT barRect, editRect, panelRect;
    ::GetWindowRect(toolBar, &barRect);
    ::GetWindowRect(edit, &editRect);
    ::GetWindowRect(panel, &panelRect);
    EXPECT_GE(editRect.top, barRect.bottom);
    EXPECT_EQ(editRect.bottom, panelRect.bottom - 1);
    EXPECT_EQ(editRect.right, panelRect.right - 3);
    EXPECT_EQ(Text(), "");
    EXPECT_TRUE(host.Messages().empty()) << "nothing is reported during creation";
}

TEST_F(PadTest, HostCommandTable)
{
    struct {
        WPARAM kind;
        LPARAM value;
        Strings events;
    } cases[] = {
        {CODE_SAVE, CODE_FILE_OPEN, {"N202/32"}},
        {CODE_SAVE, CODE_FILE_NEW, {"N202/16"}},
        {CODE_SAVE, 48, {}},
        {CODE_FILE, CODE_FILE_CLOSE, {"N201/48"}},
        {CODE_FILE, 99, {}},
        {777, 1, {}},
        {CODE_RUN_STATE, 12, {}},
    };
    for (auto& c : cases) {
        size_t before = Events().size();
        SetText("G1 X1\r\n");
        Send(c.kind, c.value);
        Strings events(Events().begin() + before, Events().end());
        EXPECT_EQ(events, c.events) << c.kind << "/" << c.value;
    }
    // Both saves asked for a name (the editor has no file; both were
    // cancelled), 202/48 did nothing; 201/48 cleared the editor.
    EXPECT_EQ(padtest::FileDialogKinds(), "SS");
    SetText("G1 X1\r\n");
    Send(CODE_FILE, CODE_FILE_CLOSE);
    EXPECT_EQ(Text(), "");

    // View values: stored (font size at least 8), kinds 1-5 report nothing.
    Send(1, 5);
    EXPECT_EQ(g_viewValues.fontSize, 8);
    Send(1, 14);
    EXPECT_EQ(g_viewValues.fontSize, 14);
    Send(2, 0x123456);
    EXPECT_EQ(g_viewValues.background, 0x123456u);
    Send(CODE_RUN_STATE, 11);
    EXPECT_EQ(g_runFlags.syncWait, 1);
}

TEST_F(PadTest, CloseRequestsDestroyThePanel)
{
    for (LPARAM value : {PANEL_CLOSE_VALUE, PANEL_CLOSE_BY_OK}) {
        if (!Alive())
            SetUp();
        g_runFlags.syncWait = 1;
        Send(CODE_CLOSE, value);
        EXPECT_FALSE(Alive()) << value;
        EXPECT_EQ(g_runFlags.syncWait, 0);
    }
    // Another value closes nothing.
    SetUp();
    Send(CODE_CLOSE, 7);
    EXPECT_TRUE(Alive());
}

TEST_F(PadTest, OpenLoadsTheFileThenReportsPathAndCode)
{
    SetText("old\r\n");
    dlg->Editor().Margin().SetBreakpoint(0, 1);
    Load("  G0 X0\r\n\r\nG1 X10  \r\nM2", "part.NC");
    EXPECT_EQ(Text(), "G0 X0\r\n\r\nG1 X10\r\nM2\r\n");
    EXPECT_EQ(Events(), (Strings{"P:" + folder.File("part.NC"), "N201/32"}));
    EXPECT_FALSE(::SendMessageA(edit, EM_GETMODIFY, 0, 0));
    EXPECT_TRUE(Breakpoints().empty()) << "a load starts without marks";
    EXPECT_EQ(dlg->m_fileType, 1);
    EXPECT_STREQ(dlg->m_path, folder.File("part.NC").c_str());

    struct {
        const char* name;
        int type;
    } types[] = {{"a.rc", 0}, {"b.lua", 2}, {"c.txt", -1}};
    for (auto& t : types) {
        Load("G1\r\n", t.name);
        EXPECT_EQ(dlg->m_fileType, t.type) << t.name;
    }
}

// The system's text for an error, as a box quotes it.
std::string SystemText(DWORD error)
{
    char text[512] = "";
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                               sizeof text, nullptr);
    std::string result(text, n);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' '))
        result.pop_back();
    return result;
}

// A file that cannot be opened (another program holds it without sharing,
// or it is gone), or a name that is no file on disk (the null device, a
// pipe whose server never writes) takes nothing from the editor: the
// program shown stays with its path and breakpoints, the host hears nothing
// (it still names that program), and a box says which file could not be
// opened and why.
TEST_F(PadTest, AFileThatCannotBeOpenedKeepsTheProgramAndSaysWhy)
{
    folder.Write("held.nc", "M30\r\n");
    const std::string pipeName = "\\\\.\\pipe\\wbtest_pad_" + std::to_string(::GetCurrentProcessId());
    HANDLE pipe = ::CreateNamedPipeA(pipeName.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED, PIPE_TYPE_BYTE,
                                     PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    OVERLAPPED connect = {};
    connect.hEvent = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ::ConnectNamedPipe(pipe, &connect);  // pending: the server takes the client and never writes
    const char* const notDisk = "not a file on disk";
    const struct {
        const char* name;
        std::string path;
        bool hold;  // the test holds the file open without sharing
        DWORD error;
        const char* reason;  // our own, where the system's is not the reason
    } cases[] = {
        {"held without sharing", folder.File("held.nc"), true, ERROR_SHARING_VIOLATION, nullptr},
        {"missing", folder.File("missing.nc"), false, ERROR_FILE_NOT_FOUND, nullptr},
        {"the null device", folder.File("nul.nc"), false, 0, notDisk},
        {"a pipe whose server never writes", pipeName, false, 0, notDisk},
    };
    Load("G1 X1\r\nG1 X2\r\n", "shown.nc");
    dlg->Editor().Margin().SetBreakpoint(1, 1);
    const size_t events = Events().size();
    for (const auto& c : cases) {
        HANDLE held = c.hold ? ::CreateFileA(c.path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                             FILE_ATTRIBUTE_NORMAL, nullptr)
                             : INVALID_HANDLE_VALUE;
        ASSERT_EQ(held != INVALID_HANDLE_VALUE, c.hold) << c.name;
        const size_t boxesBefore = boxes.Count();
        AnswerFileDialog(c.path);
        Send(CODE_FILE, CODE_FILE_OPEN);
        if (held != INVALID_HANDLE_VALUE)
            ::CloseHandle(held);
        EXPECT_EQ(Text(), "G1 X1\r\nG1 X2\r\n") << c.name;
        EXPECT_EQ(Breakpoints(), std::vector<int>{1}) << c.name;
        EXPECT_EQ(dlg->FilePath(), folder.File("shown.nc")) << c.name;
        EXPECT_STREQ(dlg->m_path, folder.File("shown.nc").c_str()) << c.name;
        EXPECT_FALSE(dlg->HasUnsavedEdits()) << c.name;
        EXPECT_EQ(Events().size(), events) << c.name;
        ASSERT_EQ(boxes.Count(), boxesBefore + 1) << c.name;
        const std::string said = boxes.LastText();
        EXPECT_NE(said.find(c.path), std::string::npos) << said;
        const std::string why = c.reason != nullptr ? c.reason : SystemText(c.error);
        EXPECT_FALSE(why.empty()) << c.name;
        EXPECT_NE(said.find(why), std::string::npos) << said << " | " << why;
        EXPECT_EQ(boxes.Calls().back().type & MB_ICONMASK, (UINT)MB_ICONERROR) << c.name;
    }
    ::CancelIo(pipe);
    ::CloseHandle(connect.hEvent);
    ::CloseHandle(pipe);
    // Released, the file loads.
    AnswerFileDialog(folder.File("held.nc"));
    Send(CODE_FILE, CODE_FILE_OPEN);
    EXPECT_EQ(Text(), "M30\r\n");
    EXPECT_EQ(Events().back(), "N201/32");

    // Cancel: nothing at all.
    const size_t before = Events().size();
    Send(CODE_FILE, CODE_FILE_OPEN);  // no answer queued: Cancel
    EXPECT_EQ(Text(), "M30\r\n");
    EXPECT_EQ(Events().size(), before);
}

// A line longer than the editor's line (511 bytes; 255 characters in
// UTF-16) is shown in pieces: once the host has heard of the file, a box
// names the first few such lines, by their lines in the file (from 1) and
// the editor lines of their pieces (as the margin numbers them), and how
// many there are. The pieces themselves are as the loader made them.
TEST_F(PadTest, LinesLongerThanTheEditorsLineAreToldAtLoad)
{
    const std::string longLine = "G1 X1.0 Y2.0 ;" + std::string(586, 'c');  // 600 bytes
    std::string sevenLong;
    for (int i = 0; i < 7; ++i)
        sevenLong += "M" + std::to_string(i) + "\r\n" + longLine + "\r\n";
    const struct {
        const char* name;
        std::string bytes;
        size_t count;
        Strings listed;  // the box's entries, in order
        const char* more;
    } cases[] = {
        {"one 600-byte line", "G1 X0\r\n" + longLine + "\r\nM2\r\n", 1,
         {"line 2 of the file: editor lines 1 to 2"}, nullptr},
        {"a 1200-byte line in three pieces", std::string(1200, 'a'), 1, {"line 1 of the file: editor lines 0 to 2"},
         nullptr},
        {"UTF-8, 600 bytes", "\xEF\xBB\xBFG0\r\n" + longLine, 1, {"line 2 of the file: editor lines 1 to 2"}, nullptr},
        {"UTF-16, 300 characters", padtest::Utf16(L"G0\r\n" + std::wstring(300, L'w'), false), 1,
         {"line 2 of the file: editor lines 1 to 2"}, nullptr},
        {"seven long lines", sevenLong, 7,
         {"line 2 of the file: editor lines 1 to 2", "line 4 of the file: editor lines 4 to 5",
          "line 6 of the file: editor lines 7 to 8", "line 8 of the file: editor lines 10 to 11",
          "line 10 of the file: editor lines 13 to 14"},
         "and 2 more"},
        {"511 bytes: one line", std::string(511, 'b') + "\r\n", 0, {}, nullptr},
    };
    for (const auto& c : cases) {
        const size_t boxesBefore = boxes.Count();
        size_t eventsAtBox = 0;
        boxes.WhileShown([&](const wbtest::MessageBoxCall&) {
            eventsAtBox = Events().size();
            return 0;
        });
        const size_t eventsBefore = Events().size();
        Load(c.bytes);
        boxes.WhileShown(nullptr);
        ASSERT_EQ(boxes.Count(), boxesBefore + (c.count > 0 ? 1 : 0)) << c.name;
        if (c.count == 0)
            continue;
        EXPECT_EQ(eventsAtBox, eventsBefore + 2) << c.name << ": the host heard of the file first";
        const std::string said = boxes.LastText();
        EXPECT_NE(said.find(folder.File("program.nc")), std::string::npos) << said;
        EXPECT_NE(said.find(std::to_string(c.count) + " in all"), std::string::npos) << said;
        size_t at = 0;
        for (const std::string& entry : c.listed) {
            size_t found = said.find(entry + "\n", at);
            EXPECT_NE(found, std::string::npos) << c.name << ": " << entry << "\n" << said;
            at = found == std::string::npos ? at : found;
        }
        EXPECT_EQ(said.find("line 12 of the file"), std::string::npos) << said;
        if (c.more != nullptr) {
            EXPECT_NE(said.find(c.more), std::string::npos) << said;
        }
        EXPECT_EQ(boxes.Calls().back().type & MB_ICONMASK, (UINT)MB_ICONWARNING) << c.name;
    }
    // The pieces stand as the loader makes them.
    Load("G1 X0\r\n" + longLine + "\r\nM2\r\n");
    EXPECT_EQ(Text(), "G1 X0\r\n" + longLine.substr(0, 511) + "\r\n" + longLine.substr(511) + "\r\nM2\r\n");
}

TEST_F(PadTest, NewClearsAndReportsThePathWithoutReading)
{
    SetText("old\r\n");
    AnswerFileDialog(folder.File("new.nc"));
    Send(CODE_FILE, CODE_FILE_NEW);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(Events(), (Strings{"P:" + folder.File("new.nc"), "N201/16"}));
}

TEST_F(PadTest, AFileOfManyLinesLoadsWholeWithItsLastBreak)
{
    std::string text;
    for (int i = 0; i < 45; ++i)
        text += "G1 X" + std::to_string(i) + "\r\n";
    Load(text);
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(::SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 46);
    EXPECT_EQ(Events(), (Strings{"P:" + folder.File("program.nc"), "N201/32"}));
}

// While a load dispatches messages, its progress window shows the file,
// the last line it passed and "finished %d line" with that line's number.
TEST_F(PadTest, TheProgressWindowShowsTheLoadWhileItDispatches)
{
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "G1 X" + std::to_string(i) + "\r\n";
    std::string caption, line, progress;
    const UINT kLook = WM_APP + 7;
    host.OnMessage(kLook, [&](WPARAM, LPARAM) {
        HWND wait = wbtest::FindOwnWindow("#32770", true);
        char buffer[600] = "";
        ::GetWindowTextA(wait, buffer, sizeof buffer);
        caption = buffer;
        ::GetDlgItemTextA(wait, IDC_WAIT_LINE, buffer, sizeof buffer);
        line = buffer;
        ::GetDlgItemTextA(wait, IDC_WAIT_PROGRESS, buffer, sizeof buffer);
        progress = buffer;
        return (LRESULT)0;
    });
    ::PostMessageA(host.hwnd(), kLook, 0, 0);  // dispatched by the load's first wait
    Load(text);
    EXPECT_EQ(caption, folder.File("program.nc"));
    EXPECT_EQ(line, "G1 X1");
    EXPECT_EQ(progress, "finished 1 line");
    EXPECT_EQ(wbtest::FindOwnWindow("#32770", true), nullptr) << "gone after the load";
}

TEST_F(PadTest, ACloseDuringTheLoadEndsItWithoutReport)
{
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "G1 X" + std::to_string(i) + "\r\n";
    PostCode(CODE_CLOSE, PANEL_CLOSE_VALUE);  // dispatched by the load's first wait
    Load(text);
    EXPECT_FALSE(Alive());
    EXPECT_TRUE(Events().empty());
}

TEST_F(PadTest, AFileCloseDuringTheLoadSupersedesIt)
{
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "G1 X" + std::to_string(i) + "\r\n";
    PostCode(CODE_FILE, CODE_FILE_CLOSE);
    Load(text);
    EXPECT_TRUE(Alive());
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(Events(), (Strings{"N201/48"}));
}

// Every byte a program file can hold reaches the editor and shows without
// taking the process down: under Wine a line that began with 0x98 (the
// tilde U+02DC in code page 1252) made the edit's text measurement fault in
// gdi32. Each byte stands alone at the start of a line, and all 256 follow
// each other in one file; every line is scrolled into view and painted.
TEST_F(PadTest, EveryByteValueLoadsAndShows)
{
    std::string startsOfLines, startsExpected;
    for (int b = 1; b < 256; ++b) {
        if (b == '\n' || b == '\r' || b == ' ')
            continue;  // line breaks, and the blank that loading trims
        startsOfLines += std::string(1, (char)b) + "\r\n";
    }
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += (char)b;
    // NUL becomes a blank and leading blanks go; the LF ends the first line
    // and the CR alone the second.
    std::string allExpected = all.substr(1, 9) + "\r\n" + all.substr(11, 2) + "\r\n" + all.substr(14) + "\r\n";
    struct {
        const char* name;
        std::string bytes;
        std::string text;
    } files[] = {
        {"one byte 0x98", "\x98", "\x98\r\n"},
        {"each byte starting a line", startsOfLines, startsOfLines},
        {"all bytes in a row", all, allExpected},
    };
    for (auto& f : files) {
        Load(f.bytes);
        ASSERT_TRUE(Alive()) << f.name;
        EXPECT_EQ(Text(), f.text) << f.name;
        int lines = (int)::SendMessageA(edit, EM_GETLINECOUNT, 0, 0);
        for (int line = 0; line < lines; line += 5) {
            ::SendMessageA(edit, EM_LINESCROLL, 0, line - ::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
            ::UpdateWindow(edit);
        }
    }
}

TEST_F(PadTest, TheByte0x98IsRunAsItWasLoaded)
{
    Load("\x98");
    Command(ID_CODE_RUN);
    EXPECT_EQ(Events(), (Strings{"P:" + folder.File("program.nc"), "N201/32", "N1000/1010", "N1000/1111",
                                 "L:\x98", "N1000/9999"}));
}

// ---- line operations -------------------------------------------------------------

struct LineCase {
    const char* name;
    const char* before;
    int caret;
    std::vector<int> marks;
    UINT command;
    const char* after;
    std::vector<int> marksAfter;
    bool modified;
};

TEST_F(PadTest, LineOperationTable)
{
    const char* abc = "A\r\nB\r\nC\r\n";
    const LineCase cases[] = {
        {"insert at first", abc, 0, {0, 2}, ID_MENU_INSERT, "\r\nA\r\nB\r\nC\r\n", {1, 3}, true},
        {"insert at last", abc, 3, {2}, ID_MENU_INSERT, "A\r\nB\r\nC\r\n\r\n", {2}, true},
        {"delete first", abc, 0, {0, 1}, ID_MENU_DELETE, "B\r\nC\r\n", {0}, true},
        {"delete last text line", abc, 2, {2}, ID_MENU_DELETE, "A\r\nB\r\n", {}, true},
        {"delete without final break", "A\r\nB", 1, {}, ID_MENU_DELETE, "A\r\n", {}, true},
        {"move up first: nothing", abc, 0, {0}, ID_MENU_MOVE_UP, abc, {0}, true},
        {"move up last text line", abc, 2, {2}, ID_MENU_MOVE_UP, "A\r\nC\r\nB\r\n", {1}, true},
        {"move down first", abc, 0, {0}, ID_MENU_MOVE_DOWN, "B\r\nA\r\nC\r\n", {1}, true},
        {"move down last text line: nothing", abc, 2, {2}, ID_MENU_MOVE_DOWN, abc, {2}, true},
        {"move down onto a last line without break", "A\r\nB", 0, {0}, ID_MENU_MOVE_DOWN, "B\r\nA", {1}, true},
        {"remove blank", "\r\nA\r\n\r\n\r\nB\r\n", 0, {1, 4}, ID_MENU_REMOVE_BLANK, "A\r\nB", {0, 1}, true},
        {"remove linenumber", "A\r\n\r\nB\r\n", 0, {2}, ID_MENU_REMOVE_LINENUMBER, "A\r\nB", {1}, false},
        {"edit: nothing", abc, 1, {}, ID_MENU_EDIT, abc, {}, true},
        {"break here", abc, 1, {}, ID_MENU_BREAK_HERE, abc, {1}, false},
        {"remove break", abc, 1, {0, 1}, ID_MENU_REMOVE_BREAK, abc, {0}, false},
        {"remove all break", abc, 1, {0, 1, 2}, ID_MENU_REMOVE_ALL_BREAK, abc, {}, false},
        {"trace result: nothing", abc, 1, {}, ID_MENU_TRACE_RESULT, abc, {}, false},
    };
    for (const LineCase& c : cases) {
        SetText(c.before);
        ::SendMessageA(edit, EM_SETMODIFY, 0, 0);
        dlg->Editor().Margin().SetBreakpoint(-1, 0);
        for (int line : c.marks)
            dlg->Editor().Margin().SetBreakpoint(line, 1);
        Caret(c.caret);
        Command(c.command);
        EXPECT_EQ(Text(), c.after) << c.name;
        EXPECT_EQ(Breakpoints(), c.marksAfter) << c.name;
        EXPECT_EQ(::SendMessageA(edit, EM_GETMODIFY, 0, 0) != 0, c.modified) << c.name;
    }
}

TEST_F(PadTest, TypedAndPastedLinesMoveTheMarks)
{
    SetText("A\r\nB\r\nC\r\nD\r\n");
    dlg->Editor().Margin().SetBreakpoint(2, 1);
    dlg->Editor().Margin().SetBreakpoint(3, 1);
    // Return after "A": a new line 1, the marked lines move down.
    ::SendMessageA(edit, EM_SETSEL, 1, 1);
    ::SendMessageA(edit, WM_CHAR, VK_RETURN, 0);
    EXPECT_EQ(Text(), "A\r\n\r\nB\r\nC\r\nD\r\n");
    EXPECT_EQ(Breakpoints(), (std::vector<int>{3, 4}));
    // Backspace at the start of "B" joins it to the empty line before.
    Caret(2);
    ::SendMessageA(edit, WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(Text(), "A\r\nB\r\nC\r\nD\r\n");
    EXPECT_EQ(Breakpoints(), (std::vector<int>{2, 3}));
    // Deleting a selection of whole lines takes their marks with them.
    padtest::ClipboardTurn clipboard;
    int start = (int)::SendMessageA(edit, EM_LINEINDEX, 1, 0);
    int end = (int)::SendMessageA(edit, EM_LINEINDEX, 3, 0);
    ::SendMessageA(edit, EM_SETSEL, start, end);
    Command(ID_MENU_CUT);
    EXPECT_EQ(Text(), "A\r\nD\r\n");
    EXPECT_EQ(Breakpoints(), (std::vector<int>{1}));
    // Pasting them back in front of "D" moves its mark down again.
    Caret(1);
    Command(ID_MENU_PASTE);
    EXPECT_EQ(Text(), "A\r\nB\r\nC\r\nD\r\n");
    EXPECT_EQ(Breakpoints(), (std::vector<int>{3}));
}

TEST_F(PadTest, CopyAndPasteGoThroughTheClipboard)
{
    padtest::ClipboardTurn clipboard;
    SetText("G1 X1\r\n");
    ::SendMessageA(edit, EM_SETSEL, 0, 5);
    Command(ID_MENU_COPY);
    EXPECT_TRUE(::SendMessageA(edit, EM_GETMODIFY, 0, 0));
    ::SendMessageA(edit, EM_SETSEL, 7, 7);
    Command(ID_MENU_PASTE);
    EXPECT_EQ(Text(), "G1 X1\r\nG1 X1");
    ::SendMessageA(edit, EM_SETSEL, 0, 7);
    Command(ID_MENU_CUT);
    EXPECT_EQ(Text(), "G1 X1");
}

TEST_F(PadTest, BreakpointSetterRules)
{
    CLineNumberStatic& margin = dlg->Editor().Margin();
    margin.SetBreakpoint(5, 1);
    EXPECT_TRUE(margin.IsBreakpoint(5));
    margin.SetBreakpoint(5, 2);
    EXPECT_FALSE(margin.IsBreakpoint(5));
    margin.SetBreakpoint(9998, 1);
    margin.SetBreakpoint(9999, 1);
    margin.SetBreakpoint(-5, 1);
    EXPECT_TRUE(margin.IsBreakpoint(9998));
    EXPECT_FALSE(margin.IsBreakpoint(9999));
    margin.SetBreakpoint(3, 1);
    margin.SetBreakpoint(-1, 1);
    EXPECT_FALSE(margin.IsBreakpoint(3));
    EXPECT_FALSE(margin.IsBreakpoint(9998));
    // Shifts never write past the last mark.
    margin.SetBreakpoint(9998, 1);
    margin.ShiftBreakpoints(9990, 20);
    EXPECT_FALSE(margin.IsBreakpoint(9998));
    margin.SetBreakpoint(9998, 1);
    margin.ShiftBreakpoints(9997, -5);
    EXPECT_FALSE(margin.IsBreakpoint(9998));
}

// ---- the margin -------------------------------------------------------------------

TEST_F(PadTest, MarginClickWhileScrolledSelectsThatLine)
{
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "G1 X" + std::to_string(i) + "\r\n";
    SetText(text);
    ::SendMessageA(edit, EM_LINESCROLL, 0, 10);
    ASSERT_EQ(::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 10);
    CLineNumberStatic& margin = dlg->Editor().Margin();
    EXPECT_EQ(margin.FirstLine(), 10);
    EXPECT_GT(margin.LastLine(), 12);

    HDC dc = ::GetDC(edit);
    HGDIOBJ old = ::SelectObject(dc, (HFONT)::SendMessageA(edit, WM_GETFONT, 0, 0));
    SIZE zero;
    ::GetTextExtentPoint32A(dc, "0", 1, &zero);
    ::SelectObject(dc, old);
    ::ReleaseDC(edit, dc);
    RECT format;
    ::SendMessageA(edit, EM_GETRECT, 0, (LPARAM)&format);
    int y = format.top + 2 * zero.cy + zero.cy / 2;  // the third row
    ::SendMessageA(margin.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, y));
    DWORD start = 0, end = 0;
    ::SendMessageA(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    int line12 = (int)::SendMessageA(edit, EM_LINEINDEX, 12, 0);
    EXPECT_EQ((int)start, line12);
    // "G1 X12" up to its line end: with its CR but not its LF, the line
    // deleted left the LF alone, which the edit control takes for a line end.
    EXPECT_EQ((int)end, line12 + 6);
}

TEST_F(PadTest, MarkedLineIsDrawnInBreakpointColours)
{
    SetText("A\r\nB\r\nC\r\n");
    CLineNumberStatic& margin = dlg->Editor().Margin();
    margin.SetBreakpoint(1, 1);
    ::RedrawWindow(margin.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client;
    ::GetClientRect(margin.m_hWnd, &client);
    HDC screen = ::GetDC(margin.m_hWnd);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    // Paint into our own bitmap: the margin draws with WM_PRINTCLIENT-free
    // painting, so copy what is on the screen.
    ::BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    HGDIOBJ old = ::SelectObject(screen, (HFONT)::SendMessageA(edit, WM_GETFONT, 0, 0));
    SIZE zero;
    ::GetTextExtentPoint32A(screen, "0", 1, &zero);
    ::SelectObject(screen, old);
    RECT format;
    ::SendMessageA(edit, EM_GETRECT, 0, (LPARAM)&format);
    int row0 = format.top + zero.cy / 2, row1 = format.top + zero.cy + zero.cy / 2;
    EXPECT_EQ(::GetPixel(memory, 1, row1), margin.m_breakBackgroundColor);
    EXPECT_EQ(::GetPixel(memory, 1, row0), RGB(0xD9, 0xF5, 0xF5));
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(margin.m_hWnd, screen);
}

TEST_F(PadTest, RightClickIsReportedOnlyToATarget)
{
    wbtest::RecorderWindow target(true);
    dlg->Editor().SetMenuNotify(nullptr, 0);
    ::SendMessageA(edit, WM_CONTEXTMENU, (WPARAM)edit, MAKELPARAM(10, 10));
    dlg->Editor().SetMenuNotify(target.hwnd(), WM_CODE_COMMAND);
    ::SendMessageA(edit, WM_CONTEXTMENU, (WPARAM)edit, MAKELPARAM(10, 10));
    auto got = target.MessagesOf(WM_CODE_COMMAND);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, (WPARAM)CODE_SHOW_MENU);
    EXPECT_EQ(got[0].lParam, 200);
}

// ---- the context menu, tracked ---------------------------------------------------

struct MenuDriver {
    int ups = 0;
    int ticks = 0;
    bool sawTitle = false;
};
MenuDriver g_menu;

HWND g_menuOwner = nullptr;
void CALLBACK MenuTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (++g_menu.ticks > 200) {
        ::EndMenu();
        return;
    }
    if (wbtest::FindThreadMenuWindow() == nullptr || g_menu.ups > 0)
        return;
    // From no selection, up goes to the last item: six ups reach "break here".
    // All keys at once, in order: posted tick by tick, a key could reach the
    // menu loop between others of its own and the choice came out wrong
    // now and then under load.
    for (; g_menu.ups < 6; ++g_menu.ups)
        ::PostMessageA(g_menuOwner, WM_KEYDOWN, VK_UP, 0);
    ::PostMessageA(g_menuOwner, WM_KEYDOWN, VK_RETURN, 0);
    ++g_menu.ups;
}

TEST_F(PadTest, ContextMenuChosenItemRunsItsOperation)
{
    SetText("A\r\nB\r\nC\r\n");
    Caret(2);
    g_menu = MenuDriver();
    g_menuOwner = panel;
    UINT_PTR timer = ::SetTimer(nullptr, 0, 20, MenuTimer);
    Send(CODE_SHOW_MENU, 0);
    ::KillTimer(nullptr, timer);
    // The chosen command is posted: wait for it rather than for a fixed time.
    wbtest::PumpUntil([&] { return Breakpoints() == std::vector<int>{2}; }, 3000);
    EXPECT_EQ(g_menu.ups, 7);
    EXPECT_EQ(Breakpoints(), (std::vector<int>{2}));
}

// ---- Sync RA ------------------------------------------------------------------------

TEST_F(PadTest, SyncRaReportsTicksWhileIdle)
{
    HWND box = dlg->SyncRaBox().m_hWnd;
    ::SendMessageA(box, BM_CLICK, 0, 0);
    EXPECT_EQ(g_runFlags.syncRa, 1);
    ::SendMessageA(box, BM_CLICK, 0, 0);
    EXPECT_EQ(g_runFlags.syncRa, 0);
    EXPECT_EQ(Events(), (Strings{"N205/1", "N205/0"}));
}

// The box's text fits it at the Code Editor's docked width (165 pixels,
// where the buttons left the box room for "Sy") and wider: the text in the
// box's font beside the check mark within the box's client area, the box
// inside the tool bar's client area, the tool bar inside the panel, and the
// editor below the box.
TEST_F(PadTest, SyncRaIsReadableAtTheDockedWidthAndWider)
{
    HWND box = dlg->SyncRaBox().m_hWnd;
    HWND toolBar = dlg->ToolBar().m_hWnd;
    for (int width : {165, 200, 400}) {
        ::MoveWindow(panel, 0, 0, width, 340, TRUE);
        char caption[64] = "";
        ::GetWindowTextA(box, caption, sizeof caption);
        HDC dc = ::GetDC(box);
        HGDIOBJ old = ::SelectObject(dc, (HFONT)::SendMessageA(box, WM_GETFONT, 0, 0));
        SIZE text = {};
        ::GetTextExtentPoint32A(dc, caption, (int)strlen(caption), &text);
        ::SelectObject(dc, old);
        ::ReleaseDC(box, dc);
        RECT client;
        ::GetClientRect(box, &client);
        const int checkMark = ::GetSystemMetrics(SM_CXMENUCHECK) + 4;
        EXPECT_LE(checkMark + text.cx, client.right) << width << " px: \"" << caption << "\"";

        RECT boxRect, barClient, barRect, panelClient, editRect;
        ::GetWindowRect(box, &boxRect);
        ::MapWindowPoints(nullptr, toolBar, (POINT*)&boxRect, 2);
        ::GetClientRect(toolBar, &barClient);
        EXPECT_GE(boxRect.left, barClient.left) << width;
        EXPECT_GE(boxRect.top, barClient.top) << width;
        EXPECT_LE(boxRect.right, barClient.right) << width;
        EXPECT_LE(boxRect.bottom, barClient.bottom) << width;
        ::GetWindowRect(toolBar, &barRect);
        ::MapWindowPoints(nullptr, panel, (POINT*)&barRect, 2);
        ::GetClientRect(panel, &panelClient);
        EXPECT_GE(barRect.left, 0) << width;
        EXPECT_LE(barRect.right, panelClient.right) << width;
        ::GetWindowRect(box, &boxRect);
        ::GetWindowRect(edit, &editRect);
        EXPECT_GE(editRect.top, boxRect.bottom) << width;
        EXPECT_TRUE(::IsWindowVisible(box)) << width;
    }
    // Wide, the box keeps its place in the buttons' row.
    RECT boxRect, runRect;
    ::GetWindowRect(box, &boxRect);
    ::MapWindowPoints(nullptr, toolBar, (POINT*)&boxRect, 2);
    ::SendMessageA(toolBar, TB_GETRECT, ID_CODE_RUN, (LPARAM)&runRect);
    EXPECT_EQ(boxRect.top, runRect.top);
    EXPECT_GT(boxRect.left, runRect.right);
}

}  // namespace
