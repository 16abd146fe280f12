// The program run as the host sees it: event order with breakpoints,
// pause and resume, stop, sync-wait, closing the panel in the middle, the
// pacing floor under a flood of messages, and WM_QUIT during a run.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include <imm.h>

#include "BoxQuote.h"
#include "PadFixture.h"
#include "ProgramPadIds.h"

using padtest::PadTest;
using padtest::Utf16;
using Strings = std::vector<std::string>;

namespace {

const char* const kThreeLines = "G0 X0\r\n\r\nG1 X2\r\n";

class RunTest : public PadTest {
protected:
    void Run() { Command(ID_CODE_RUN); }
    // Each event from now on, with its time in ms.
    struct Timed {
        std::string event;
        double ms;
    };
    std::vector<Timed> timed;
    void TimeEvents()
    {
        OnEvent([this](const std::string& e) {
            LARGE_INTEGER frequency, now;
            QueryPerformanceFrequency(&frequency);
            QueryPerformanceCounter(&now);
            timed.push_back({e, double(now.QuadPart) * 1000.0 / double(frequency.QuadPart)});
        });
    }
    // The times of the line records.
    std::vector<double> LineTimes() const
    {
        std::vector<double> times;
        for (const Timed& t : timed)
            if (t.event.rfind("L:", 0) == 0)
                times.push_back(t.ms);
        return times;
    }
    // The time from the first `event` to the line record after it; -1: none.
    double LineAfter(const std::string& event) const
    {
        auto from = std::find_if(timed.begin(), timed.end(), [&](const Timed& t) { return t.event == event; });
        auto line = std::find_if(from, timed.end(), [](const Timed& t) { return t.event.rfind("L:", 0) == 0; });
        return line == timed.end() ? -1 : line->ms - from->ms;
    }
};

TEST_F(RunTest, ThreeLinesWithoutBreakpointsFinish)
{
    SetText(kThreeLines);
    TimeEvents();
    Run();
    EXPECT_EQ(Events(), (Strings{"N1000/1010", "N1000/1111", "L:G0 X0", "L:G1 X2", "N1000/9999"}));
    EXPECT_EQ(g_runFlags.active, 0);
    // The empty line takes its interval too: about 400 ms between the two.
    const std::vector<double> lineTimes = LineTimes();
    ASSERT_EQ(lineTimes.size(), 2u);
    EXPECT_GE(lineTimes[1] - lineTimes[0], 2 * 190.0);
    // The last line, the empty one after the final break, is selected last.
    DWORD start = 0, end = 0;
    ::SendMessageA(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(start, (DWORD)::GetWindowTextLengthA(edit));
}

// Lines that end in a CR alone are lines, as in the file's own editor.
TEST_F(RunTest, LinesEndingInACrAloneRunAsLines)
{
    Load("G0 X0\rG1 X2\rM2\r");
    Run();
    EXPECT_EQ(Events().back(), "N1000/9999");
    EXPECT_EQ(Strings(Events().end() - 6, Events().end()),
              (Strings{"N1000/1010", "N1000/1111", "L:G0 X0", "L:G1 X2", "L:M2", "N1000/9999"}));
}

TEST_F(RunTest, BreakpointHaltsBeforeTheLineUntilContinued)
{
    SetText(kThreeLines);
    dlg->Editor().Margin().SetBreakpoint(2, 1);
    OnEvent([this](const std::string& e) {
        if (e == "N1000/1313") {
            Post(ID_CODE_PAUSE);  // pausing at a breakpoint does not go past it
            Post(ID_CODE_PAUSE);
            Post(ID_CODE_RUN);
        }
    });
    Run();
    EXPECT_EQ(Events(), (Strings{"N1000/1010", "N1000/1111", "L:G0 X0", "N1000/1313", "N1000/2222",
                                 "N1000/2121", "N1000/3131", "L:G1 X2", "N1000/9999"}));
}

// A breakpoint on the first or the last line of the program halts there
// too, before the line goes out; so does one on the empty line after the
// final line break.
struct EdgeBreakpoint {
    int line;
    Strings events;
};

void PrintTo(const EdgeBreakpoint& b, std::ostream* out)
{
    *out << "breakpoint on line " << b.line;
}

class EdgeBreakpointTest : public RunTest, public ::testing::WithParamInterface<EdgeBreakpoint> {};

TEST_P(EdgeBreakpointTest, HaltsBeforeTheLineUntilContinued)
{
    SetText(kThreeLines);
    dlg->Editor().Margin().SetBreakpoint(GetParam().line, 1);
    OnEvent([this](const std::string& e) {
        if (e == "N1000/1313")
            Post(ID_CODE_RUN);  // go on from the breakpoint
    });
    Run();
    EXPECT_EQ(Events(), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    FirstAndLastLines, EdgeBreakpointTest,
    ::testing::Values(
        EdgeBreakpoint{0, {"N1000/1010", "N1000/1111", "N1000/1313", "N1000/3131", "L:G0 X0", "L:G1 X2", "N1000/9999"}},
        EdgeBreakpoint{2, {"N1000/1010", "N1000/1111", "L:G0 X0", "N1000/1313", "N1000/3131", "L:G1 X2", "N1000/9999"}},
        EdgeBreakpoint{3, {"N1000/1010", "N1000/1111", "L:G0 X0", "L:G1 X2", "N1000/1313", "N1000/3131", "N1000/9999"}}));

// Load Script, New Script File and Close File would replace the text the
// run reads its lines from: during a run they are refused with a box, the
// editor keeps its text and the run sends its own lines only.
struct FileCommandDuringRun {
    const char* name;
    LPARAM command;
    const char* trigger;  // the event after which the command arrives
};

TEST_F(RunTest, FileCommandsAreRefusedDuringARun)
{
    const FileCommandDuringRun cases[] = {
        {"close at a breakpoint", CODE_FILE_CLOSE, "N1000/1313"},
        {"new at a breakpoint", CODE_FILE_NEW, "N1000/1313"},
        {"load at a breakpoint", CODE_FILE_OPEN, "N1000/1313"},
        {"load after the first line", CODE_FILE_OPEN, "L:A1"},
    };
    folder.Write("b.nc", "B1\r\nB2\r\nB3\r\n");
    for (const FileCommandDuringRun& c : cases) {
        const size_t before = Events().size(), boxesBefore = boxes.Count();
        const int dialogs = padtest::FileDialogsShown();
        SetText("A1\r\nA2\r\nA3\r\n");
        dlg->Editor().Margin().SetBreakpoint(-1, 0);
        dlg->Editor().Margin().SetBreakpoint(1, 1);
        padtest::AnswerFileDialog(folder.File("b.nc"));
        const std::string trigger = c.trigger;
        const LPARAM command = c.command;
        OnEvent([this, trigger, command](const std::string& e) {
            if (e == trigger)
                PostCode(CODE_FILE, command);
            if (e == "N1000/1313")
                Post(ID_CODE_RUN);  // go on from the breakpoint, after the command
        });
        Run();
        OnEvent(nullptr);
        padtest::ForgetFileDialogAnswers();
        Strings events(Events().begin() + before, Events().end());
        EXPECT_EQ(events, (Strings{"N1000/1010", "N1000/1111", "L:A1", "N1000/1313", "N1000/3131", "L:A2", "L:A3",
                                   "N1000/9999"}))
            << c.name;
        EXPECT_EQ(Text(), "A1\r\nA2\r\nA3\r\n") << c.name;
        EXPECT_EQ(padtest::FileDialogsShown(), dialogs) << c.name;
        ASSERT_EQ(boxes.Count(), boxesBefore + 1) << c.name;
        EXPECT_NE(boxes.LastText().find("Stop the run"), std::string::npos) << boxes.LastText();
    }
    // After the run the commands work again.
    padtest::AnswerFileDialog(folder.File("b.nc"));
    Send(CODE_FILE, CODE_FILE_OPEN);
    EXPECT_EQ(Text(), "B1\r\nB2\r\nB3\r\n");
}

TEST_F(RunTest, PauseAndResume)
{
    SetText("A\r\nB\r\n");
    int resumes = 0;
    OnEvent([this, &resumes](const std::string& e) {
        if (e == "L:A")
            Post(ID_CODE_PAUSE);
        if (e == "N1000/2222" && resumes++ == 0)
            Post(ID_CODE_PAUSE);
    });
    Run();
    EXPECT_EQ(Events(), (Strings{"N1000/1010", "N1000/1111", "L:A", "N1000/2222", "N1000/2121", "L:B",
                                 "N1000/9999"}));
}

// ---- a pause, and edits during a run -------------------------------------------

const char* const kFiveLines = "G00\r\nG01 X1\r\nG02 X2\r\nG03 X3\r\nM30\r\n";

// What a thread timer runs: the test's steps while the run waits.
std::function<void()> g_atTimer;

void CALLBACK RunAtTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    std::function<void()> steps = std::move(g_atTimer);
    g_atTimer = nullptr;
    if (steps)
        steps();
}

void After(UINT ms, std::function<void()> steps)
{
    g_atTimer = std::move(steps);
    ::SetTimer(nullptr, 0, ms, RunAtTimer);
}

// A pause holds the line after it, whenever it comes before that line goes
// out, until the resume; the line then waits its interval again. A pause
// that came while the run waited out G01 X1's interval let G01 X1 go at the
// interval's end, after the panel had reported paused; one at G01 X1's
// breakpoint let it go on the continue.
TEST_F(RunTest, APauseHoldsTheNextLineUntilResumed)
{
    const Strings lines = {"L:G01 X1", "L:G02 X2", "L:G03 X3", "L:M30", "N1000/9999"};
    auto then = [&lines](Strings events) {
        events.insert(events.end(), lines.begin(), lines.end());
        return events;
    };
    const struct {
        const char* name;
        int breakpoint;        // -1: none
        const char* trigger;   // the event the steps come after
        std::function<void()> steps;
        bool resumeLater;      // resumed 300 ms after the pause
        Strings events;        // from G00 on
    } cases[] = {
        {"paused as soon as G00 went out", -1, "L:G00", [this] { Post(ID_CODE_PAUSE); }, true,
         then({"L:G00", "N1000/2222", "N1000/2121"})},
        {"paused while the host took G00", -1, "L:G00", [this] { Command(ID_CODE_PAUSE); }, true,
         then({"L:G00", "N1000/2222", "N1000/2121"})},
        {"paused and resumed at once, late in G01 X1's interval", -1, "L:G00",
         [this] {
             After(150, [this] {
                 Post(ID_CODE_PAUSE);
                 Post(ID_CODE_PAUSE);
             });
         },
         false, then({"L:G00", "N1000/2222", "N1000/2121"})},
        {"paused at G01 X1's breakpoint, continued before the resume", 1, "N1000/1313",
         [this] {
             Post(ID_CODE_PAUSE);
             Post(ID_CODE_RUN);
         },
         true, then({"L:G00", "N1000/1313", "N1000/2222", "N1000/3131", "N1000/2121"})},
    };
    ::SendMessageA(dlg->SyncRaBox().m_hWnd, BM_CLICK, 0, 0);
    for (const auto& c : cases) {
        SetText(kFiveLines);
        dlg->Editor().Margin().SetBreakpoint(-1, 0);
        if (c.breakpoint >= 0)
            dlg->Editor().Margin().SetBreakpoint(c.breakpoint, 1);
        timed.clear();
        OnEvent(nullptr);
        TimeEvents();
        OnEvent([this, &c](const std::string& e) {
            if (e == c.trigger)
                c.steps();
            if (e == "N1000/2222" && c.resumeLater)
                After(300, [this] { Post(ID_CODE_PAUSE); });
        });
        const size_t before = Events().size();
        Run();
        EXPECT_EQ(Strings(Events().begin() + before + 2, Events().end()), c.events) << c.name;  // from G00 on
        EXPECT_GE(LineAfter("N1000/2121"), 190.0) << c.name << ": the resumed line waits its interval";
    }
}

// The run reads each line from the editor as it comes to it: a line typed
// above the next one sent a line twice (and the typed one never), a line
// deleted above skipped one while the run reported finished. While a run
// is active, paused and at a breakpoint included, every way of editing is
// refused with a box, once for each attempt, and the text stays as it was;
// copying and the breakpoint items still work. After the run, editing works
// again.
TEST_F(RunTest, EditsAreRefusedWhileARunIsActive)
{
    auto at = [this](int line) { return (int)::SendMessageA(edit, EM_LINEINDEX, line, 0); };
    auto select = [this](int from, int to) { ::SendMessageA(edit, EM_SETSEL, from, to); };
    auto send = [this](UINT message, WPARAM wParam, LPARAM lParam) { ::SendMessageA(edit, message, wParam, lParam); };
    // A key down with Shift or Ctrl held, as the edit reads them (GetKeyState).
    auto keyWith = [&send](BYTE modifier, WPARAM key) {
        BYTE keys[256], saved[256];
        ::GetKeyboardState(saved);
        memcpy(keys, saved, sizeof keys);
        keys[modifier] = 0x80;
        ::SetKeyboardState(keys);
        send(WM_KEYDOWN, key, 1);
        ::SetKeyboardState(saved);
    };
    struct Edit {
        std::string name;
        std::function<void()> act;
        size_t attempts;
    };
    std::vector<Edit> edits = {
        {"G05 X9 and Enter typed at the start of line 1",
         [&] {
             select(at(1), at(1));
             for (char c : std::string("G05 X9\r"))
                 send(WM_CHAR, (WPARAM)(unsigned char)c, 0);
         },
         7},
        {"Tab", [&] { send(WM_CHAR, '\t', 0); }, 1},
        {"Backspace at the start of line 1", [&] { select(at(1), at(1)); send(WM_CHAR, VK_BACK, 0); }, 1},
        {"Delete of line 0", [&] { select(0, at(1)); send(WM_KEYDOWN, VK_DELETE, 1); }, 1},
        {"Shift+Delete of line 0", [&] { select(0, at(1)); keyWith(VK_SHIFT, VK_DELETE); }, 1},
        {"Ctrl+Delete at the start of line 0", [&] { select(0, 0); keyWith(VK_CONTROL, VK_DELETE); }, 1},
        {"Shift+Insert at line 1", [&] { select(at(1), at(1)); keyWith(VK_SHIFT, VK_INSERT); }, 1},
        {"Ctrl+V at line 1", [&] { select(at(1), at(1)); send(WM_CHAR, 0x16, 0); }, 1},
        {"Ctrl+X of line 0", [&] { select(0, at(1)); send(WM_CHAR, 0x18, 0); }, 1},
        {"Ctrl+Z", [&] { send(WM_CHAR, 0x1A, 0); }, 1},
        {"Alt+Backspace, its key and its character",
         [&] {
             send(WM_SYSKEYDOWN, VK_BACK, 0x20000001);
             send(WM_SYSCHAR, VK_BACK, 0x20000001);
         },
         1},
        {"WM_CUT of line 0", [&] { select(0, at(1)); send(WM_CUT, 0, 0); }, 1},
        {"WM_PASTE at line 1", [&] { select(at(1), at(1)); send(WM_PASTE, 0, 0); }, 1},
        {"WM_CLEAR of line 0", [&] { select(0, at(1)); send(WM_CLEAR, 0, 0); }, 1},
        {"WM_UNDO", [&] { send(WM_UNDO, 0, 0); }, 1},
        {"EM_UNDO", [&] { send(EM_UNDO, 0, 0); }, 1},
        {"EM_REPLACESEL at line 1",
         [&] {
             select(at(1), at(1));
             send(EM_REPLACESEL, TRUE, (LPARAM) "G05 X9\r\n");
         },
         1},
        {"an IME's character", [&] { send(WM_IME_CHAR, 'Q', 0); }, 1},
        {"an IME's result", [&] { send(WM_IME_COMPOSITION, 0, GCS_RESULTSTR); }, 1},
    };
    const struct {
        UINT id;
        const char* name;
    } menuItems[] = {
        {ID_MENU_INSERT, "insert"},
        {ID_MENU_DELETE, "delete"},
        {ID_MENU_EDIT, "edit"},
        {ID_MENU_MOVE_UP, "move up"},
        {ID_MENU_MOVE_DOWN, "move down"},
        {ID_MENU_REMOVE_ANNOTATE, "remove annotate"},
        {ID_MENU_REMOVE_LINENUMBER, "remove linenumber"},
        {ID_MENU_REMOVE_BLANK, "remove blank"},
        {ID_MENU_CUT, "cut"},
        {ID_MENU_PASTE, "paste"},
    };
    for (const auto& item : menuItems) {
        const UINT id = item.id;
        edits.push_back({std::string("the menu's ") + item.name + " at line 1",
                         [&, id] {
                             select(at(1), at(1) + 3);
                             Command(id);
                         },
                         1});
    }
    // Copies: line 1's text on the clipboard, no box.
    const struct {
        const char* name;
        std::function<void()> copy;
    } copies[] = {
        {"WM_COPY", [&] { send(WM_COPY, 0, 0); }},
        {"Ctrl+C", [&] { send(WM_CHAR, 0x03, 0); }},
        {"Ctrl+Insert", [&] { keyWith(VK_CONTROL, VK_INSERT); }},
        {"the menu's copy", [this] { Command(ID_MENU_COPY); }},
    };
    const struct {
        const char* name;
        int breakpoint;
        const char* trigger;  // the edits come 50 ms after it
        UINT enter;           // posted at the trigger
        const int* state;     // the run flag that is 1 meanwhile
        UINT leave;           // posted after the edits
    } moments[] = {
        {"running, in G01 X1's interval", -1, "L:G00", 0, &g_runFlags.active, 0},
        {"paused after two lines", -1, "L:G01 X1", ID_CODE_PAUSE, &g_runFlags.paused, ID_CODE_PAUSE},
        {"at G02 X2's breakpoint", 2, "N1000/1313", 0, &g_runFlags.breakWait, ID_CODE_RUN},
    };
    const std::string refused = "The program is running. Stop the run before you edit the program.";
    ::SendMessageA(dlg->SyncRaBox().m_hWnd, BM_CLICK, 0, 0);
    for (const auto& m : moments) {
        // The last line added as typed: there is an edit to undo.
        SetText("G00\r\nG01 X1\r\nG02 X2\r\nG03 X3\r\n");
        select(at(4), at(4));
        send(EM_REPLACESEL, TRUE, (LPARAM) "M30\r\n");
        ASSERT_EQ(Text(), kFiveLines);
        dlg->Editor().Margin().SetBreakpoint(-1, 0);
        if (m.breakpoint >= 0)
            dlg->Editor().Margin().SetBreakpoint(m.breakpoint, 1);
        // The first box stays up for a while, as a user reads it.
        int shown = 0;
        boxes.WhileShown([&shown](const wbtest::MessageBoxCall&) {
            if (shown++ == 0)
                wbtest::PumpMessages(300);
            return 0;
        });
        auto editAll = [&] {
            EXPECT_EQ(*m.state, 1) << m.name;
            padtest::ClipboardTurn clipboard;  // only meanwhile: other test programs wait for it
            ASSERT_TRUE(clipboard.Put("G05 X9\r\n"));
            for (const Edit& e : edits) {
                const size_t before = boxes.Count();
                e.act();
                EXPECT_EQ(Text(), kFiveLines) << m.name << ", " << e.name;
                ASSERT_EQ(boxes.Count(), before + e.attempts) << m.name << ", " << e.name;
                EXPECT_EQ(boxes.LastText(), refused) << m.name << ", " << e.name;
            }
            for (const auto& c : copies) {
                const size_t before = boxes.Count();
                ASSERT_TRUE(clipboard.Put(""));
                select(at(1), at(1) + 6);
                c.copy();
                EXPECT_EQ(clipboard.Text(), "G01 X1") << m.name << ", " << c.name;
                EXPECT_EQ(boxes.Count(), before) << m.name << ", " << c.name;
            }
            select(at(4), at(4));
            Command(ID_MENU_BREAK_HERE);
            EXPECT_TRUE(dlg->Editor().Margin().IsBreakpoint(4)) << m.name;
            Command(ID_MENU_REMOVE_BREAK);
            EXPECT_FALSE(dlg->Editor().Margin().IsBreakpoint(4)) << m.name;
        };
        timed.clear();
        OnEvent(nullptr);
        TimeEvents();
        OnEvent([&](const std::string& e) {
            if (e != m.trigger)
                return;
            if (m.enter != 0)
                Post(m.enter);
            After(50, [&] {
                editAll();
                if (m.leave != 0)
                    Post(m.leave);
            });
        });
        Run();
        boxes.WhileShown(nullptr);
        Strings sent;
        for (const Timed& t : timed)
            if (t.event.rfind("L:", 0) == 0 || t.event == "N1000/9999")
                sent.push_back(t.event);
        EXPECT_EQ(sent, (Strings{"L:G00", "L:G01 X1", "L:G02 X2", "L:G03 X3", "L:M30", "N1000/9999"}))
            << m.name;
        const std::vector<double> lineTimes = LineTimes();
        for (size_t i = 1; i < lineTimes.size(); ++i)
            EXPECT_GE(lineTimes[i] - lineTimes[i - 1], 195.0) << m.name << ", line " << i;
        EXPECT_EQ(Text(), kFiveLines) << m.name;
    }
    OnEvent(nullptr);

    // Over, the run lets edits through again.
    const size_t before = boxes.Count();
    select(0, 0);
    send(WM_CHAR, 'N', 0);
    EXPECT_EQ(Text(), std::string("N") + kFiveLines);
    Caret(1);
    Command(ID_MENU_DELETE);
    EXPECT_EQ(Text(), "NG00\r\nG02 X2\r\nG03 X3\r\nM30\r\n");
    EXPECT_EQ(boxes.Count(), before);
}

TEST_F(RunTest, IdleButtonsDoNothing)
{
    SetText(kThreeLines);
    Command(ID_CODE_PAUSE);
    Command(ID_CODE_STOP);
    Command(ID_CODE_STOP_RUNNING);
    Command(ID_CODE_BUTTON4);
    EXPECT_TRUE(Events().empty());
}

TEST_F(RunTest, StopDuringTheWaitSendsNoFurtherLine)
{
    SetText("A\r\nB\r\nC\r\n");
    OnEvent([this](const std::string& e) {
        if (e == "L:A") {
            Post(ID_CODE_RUN);  // not at a breakpoint: nothing
            Post(ID_CODE_STOP);
        }
    });
    Run();
    EXPECT_EQ(Events(), (Strings{"N1000/1010", "N1000/1111", "L:A", "N1000/1000"}));
    EXPECT_TRUE(::IsWindowEnabled(edit));
}

TEST_F(RunTest, StopWhileTheHostTakesALineKeepsTheRunStopped)
{
    SetText("A\r\nB\r\n");
    OnEvent([this](const std::string& e) {
        if (e == "L:A")
            Command(ID_CODE_STOP);  // sent, inside the record's delivery
    });
    Run();
    EXPECT_EQ(Events(), (Strings{"N1000/1010", "N1000/1111", "L:A", "N1000/1000"}));
    EXPECT_EQ(g_runFlags.ackWait, 0);
}

TEST_F(RunTest, SyncWaitHoldsAfterTheFirstLineUntilStopped)
{
    SetText("A\r\nB\r\n");
    Send(CODE_RUN_STATE, 11);
    OnEvent([this](const std::string& e) {
        if (e == "L:A")
            ::SetTimer(panel, 77, 500, [](HWND w, UINT, UINT_PTR id, DWORD) {
                ::KillTimer(w, id);
                ::PostMessageA(w, WM_COMMAND, ID_CODE_STOP, 0);
            });
    });
    Run();
    EXPECT_EQ(Events(), (Strings{"N1000/1010", "N1000/1111", "L:A", "N1000/1000"}));
}

TEST_F(RunTest, SyncRaIsLockedDuringARun)
{
    SetText("A\r\nB\r\n");
    HWND box = dlg->SyncRaBox().m_hWnd;
    OnEvent([box](const std::string& e) {
        if (e == "L:A")
            ::PostMessageA(box, BM_CLICK, 0, 0);
    });
    Run();
    EXPECT_EQ(::SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(Events(), (Strings{"N1000/1010", "N1000/1111", "L:A", "L:B", "N1000/9999"}));
}

struct CloseCase {
    const char* name;
    const char* trigger;
    bool breakpoint;
};

TEST_F(RunTest, ClosingThePanelDuringARunEndsItQuietly)
{
    const CloseCase cases[] = {
        {"in the pacing wait", "L:A", false},
        {"at a breakpoint", "N1000/1313", true},
        {"while paused", "N1000/2222", false},
    };
    for (const CloseCase& c : cases) {
        if (!Alive())
            SetUp();
        size_t before = Events().size();
        SetText("A\r\nB\r\nC\r\n");
        if (c.breakpoint)
            dlg->Editor().Margin().SetBreakpoint(1, 1);
        std::string trigger = c.trigger;
        OnEvent([this, trigger](const std::string& e) {
            if (e == "L:A" && trigger == "N1000/2222")
                Post(ID_CODE_PAUSE);
            if (e == trigger)
                PostCode(CODE_CLOSE, PANEL_CLOSE_VALUE);
        });
        Run();
        EXPECT_FALSE(Alive()) << c.name;
        Strings events(Events().begin() + before, Events().end());
        for (const std::string& e : events) {
            EXPECT_NE(e, "L:B") << c.name;
            EXPECT_NE(e, "N1000/9999") << c.name;
            EXPECT_NE(e, "N1000/1000") << c.name;
        }
        EXPECT_EQ(g_runFlags.active, 0) << c.name;
        OnEvent(nullptr);
    }
}

TEST_F(RunTest, DestroyingTheBarDuringARunEndsIt)
{
    SetText("A\r\nB\r\n");
    HWND barWindow = bar.hwnd();
    OnEvent([barWindow](const std::string& e) {
        if (e == "L:A")
            ::PostMessageA(barWindow, WM_CLOSE, 0, 0);  // DefWindowProc destroys it
    });
    Run();
    EXPECT_FALSE(Alive());
    EXPECT_EQ(Events(), (Strings{"N1000/1010", "N1000/1111", "L:A"}));
}

TEST_F(RunTest, PacingHoldsUnderAFloodOfMessages)
{
    std::string text;
    for (int i = 0; i < 6; ++i)
        text += "G1 X" + std::to_string(i) + "\r\n";
    SetText(text);
    TimeEvents();
    HWND editor = edit;
    OnEvent([this, editor](const std::string& e) {
        if (e.rfind("L:", 0) != 0)
            return;
        // Paint, selection and posted messages all through the interval.
        for (int i = 0; i < 50; ++i) {
            ::PostMessageA(editor, EM_SETSEL, 0, 0);
            ::PostMessageA(panel, WM_NULL, 0, 0);
        }
        ::SetTimer(editor, 5, 1, nullptr);
        ::InvalidateRect(editor, nullptr, TRUE);
    });
    Run();
    ::KillTimer(editor, 5);
    const std::vector<double> lineTimes = LineTimes();
    ASSERT_EQ(lineTimes.size(), 6u);
    for (size_t i = 1; i < lineTimes.size(); ++i)
        EXPECT_GE(lineTimes[i] - lineTimes[i - 1], 195.0) << i;
}

// ---- a line the load split into pieces -----------------------------------------

// 600 bytes, cut by the load after 511 inside a word: "... X1" | ".0 Y2.0 ;...".
const std::string kLongLine = "G1 F1" + std::string(503, '0') + " X1.0 Y2.0 ;" + std::string(80, 'c');
const std::string kPiece0 = kLongLine.substr(0, 511), kPiece1 = kLongLine.substr(511);
// 593 bytes of many words, cut after "... X1.5 X1" | ".5 X1.5 ...". Wine's edit
// control finds no place for the characters of such a line (it puts them
// all at the line's start), and repainted nothing of it for a new
// selection: the run's stop line showed unselected.
const std::string kWordyLine = [] {
    std::string line = "G01";
    for (int i = 0; i < 118; ++i)
        line += " X1.5";
    return line;
}();

// A run after an edit: with or without Sync RA, the events it gives from
// its begin, and the line its box names (-1: none).
struct SplitRunCase {
    const char* name;
    bool synced;
    std::function<void()> edit;
    Strings events;
    int stopLine;
};

// A run's events: its begin, `lines` sent, its end (finished or stopped).
Strings RunOf(const Strings& lines, bool finished)
{
    Strings all = {"N1000/1010", "N1000/1111"};
    for (const std::string& line : lines)
        all.push_back("L:" + line);
    all.push_back(finished ? "N1000/9999" : "N1000/1000");
    return all;
}

class SplitRunTest : public RunTest {
protected:
    void TickSyncRa() { ::SendMessageA(dlg->SyncRaBox().m_hWnd, BM_CLICK, 0, 0); }
    // As the user types `text` over `length` characters of `line` from
    // `column` on ("\r" is Enter; "" with a length deletes).
    void Type(int line, int column, int length, const char* text)
    {
        int start = (int)::SendMessageA(edit, EM_LINEINDEX, line, 0) + column;
        ::SendMessageA(edit, EM_SETSEL, start, start + length);
        if (*text == '\0')
            ::SendMessageA(edit, WM_KEYDOWN, VK_DELETE, 0);
        for (const char* c = text; *c != '\0'; ++c)
            ::SendMessageA(edit, WM_CHAR, (WPARAM)(unsigned char)*c, 0);
    }
    void Retype(int line, const char* text)
    {
        int start = (int)::SendMessageA(edit, EM_LINEINDEX, line, 0);
        int length = (int)::SendMessageA(edit, EM_LINELENGTH, start, 0);
        ::SendMessageA(edit, EM_SETSEL, start, start + length);
        ::SendMessageA(edit, EM_REPLACESEL, TRUE, (LPARAM)text);
    }
    // Lines first..last with the line end after them, as a mouse selects them.
    void SelectLines(int first, int last)
    {
        ::SendMessageA(edit, EM_SETSEL, ::SendMessageA(edit, EM_LINEINDEX, first, 0),
                       ::SendMessageA(edit, EM_LINEINDEX, last + 1, 0));
    }
    std::string LineText(int line) const
    {
        char text[1100] = "";
        *(WORD*)text = sizeof text - 1;
        const int n = (int)::SendMessageA(edit, EM_GETLINE, line, (LPARAM)text);
        return std::string(text, n > 0 ? n : 0);
    }
    int LineLength(int line) const
    {
        return (int)::SendMessageA(edit, EM_LINELENGTH, ::SendMessageA(edit, EM_LINEINDEX, line, 0), 0);
    }
    // The events of a run, from its begin.
    Strings RunEvents()
    {
        const size_t before = Events().size();
        Run();
        return Strings(Events().begin() + before, Events().end());
    }
    // Each case on `file` loaded afresh: its edit, then a run.
    void RunEach(const std::string& file, const std::vector<SplitRunCase>& cases)
    {
        for (const SplitRunCase& c : cases) {
            Load(file);
            if ((g_runFlags.syncRa == 1) != c.synced)
                TickSyncRa();
            if (c.edit)
                c.edit();
            const size_t boxesBefore = boxes.Count();
            EXPECT_EQ(RunEvents(), c.events) << c.name;
            const bool boxed = boxes.Count() == boxesBefore + 1;
            EXPECT_EQ(boxed, c.stopLine >= 0) << c.name;
            if (boxed && c.stopLine >= 0) {
                EXPECT_NE(boxes.LastText().find("from line " + std::to_string(c.stopLine) + " on ("),
                          std::string::npos)
                    << c.name << ": " << boxes.LastText();
            }
            boxes.SetAnswer(IDNO);
            Send(CODE_FILE, CODE_FILE_CLOSE);  // edits let go
        }
    }
};

// With Sync RA ticked each line goes to the controller as a command: the
// run stops before the split line's first piece, as it stops for a lost
// link. The editor shows that line, selected in view even without the
// focus, the run state goes to stopped, and once the run has returned a
// box names the line by its number and text; the editor has the focus
// back after it.
TEST_F(SplitRunTest, ASyncedRunStopsBeforeAPieceAndNamesIt)
{
    Load("G1 X0\r\n" + kWordyLine + "\r\nM2\r\n");
    TickSyncRa();
    ASSERT_EQ(g_runFlags.syncRa, 1);
    const size_t boxesBefore = boxes.Count();
    bool runOverAtBox = false;
    boxes.WhileShown([&](const wbtest::MessageBoxCall&) {
        runOverAtBox = g_runFlags.active == 0 && Events().back() == "N1000/1000";
        ::SetFocus(bar.hwnd());  // as the box takes it
        return 0;
    });
    EXPECT_EQ(RunEvents(), (Strings{"N1000/1010", "N1000/1111", "L:G1 X0", "N1000/1000"}));
    boxes.WhileShown(nullptr);
    ASSERT_EQ(boxes.Count(), boxesBefore + 1);
    const std::string said = boxes.LastText();
    // Named by its head: the piece quoted whole made the box wider than the screen.
    EXPECT_NE(said.find("from line 1 on (" + kWordyLine.substr(0, kBoxQuoteChars) + "...)"), std::string::npos)
        << said;
    EXPECT_EQ(boxes.Calls().back().type & MB_ICONMASK, (UINT)MB_ICONERROR);
    EXPECT_TRUE(runOverAtBox) << "the box comes once the run has returned";

    DWORD start = 0, end = 0;
    ::SendMessageA(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ((int)start, (int)::SendMessageA(edit, EM_LINEINDEX, 1, 0));
    EXPECT_EQ((int)end, (int)::SendMessageA(edit, EM_LINEINDEX, 2, 0));
    EXPECT_EQ(::GetFocus(), edit);
    // The line stays shown selected when the focus goes elsewhere.
    EXPECT_TRUE(::GetWindowLongA(edit, GWL_STYLE) & ES_NOHIDESEL);
    ::SetFocus(dlg->SyncRaBox().m_hWnd);
    EXPECT_GT(wbtest::PaintedSelectionPixels(edit, 1), 0);
    EXPECT_EQ(wbtest::PaintedSelectionPixels(edit, 0), 0);
    EXPECT_EQ(wbtest::PaintedSelectionPixels(edit, 3), 0);

    // A second run stops there again.
    EXPECT_EQ(RunEvents(), (Strings{"N1000/1010", "N1000/1111", "L:G1 X0", "N1000/1000"}));
    EXPECT_EQ(boxes.Count(), boxesBefore + 2);
}

// A piece stays one through edits inside it, for as long as its file line
// is still cut: only joined back, or left alone by the deletion of the
// other pieces, is it the user's line; a line break typed into a joined
// line is the user's own. Without Sync RA the run walks the pieces as
// lines, as it always did.
TEST_F(SplitRunTest, RunsOfASplitLine)
{
    static const int joint = (int)kPiece0.size();  // the line break between the pieces
    RunEach("G1 X0\r\n" + kLongLine + "\r\nM2\r\n", {
        {"unsynced: the pieces go as lines", false, nullptr, RunOf({"G1 X0", kPiece0, kPiece1, "M2"}, true), -1},
        {"synced, a line added above: stops there still", true,
         [this] {
             Caret(0);
             ::SendMessageA(edit, EM_REPLACESEL, TRUE, (LPARAM) "G0 Z5\r\n");
         },
         RunOf({"G0 Z5", "G1 X0"}, false), 2},
        {"synced, a line removed above: stops there still", true,
         [this] {
             Caret(0);
             Command(ID_MENU_DELETE);
         },
         RunOf({}, false), 0},
        {"synced, one character of the first piece typed over: still a piece", true,
         [this] { Type(1, 4, 1, "2"); }, RunOf({"G1 X0"}, false), 1},
        {"synced, the first piece retyped whole: still a piece", true,
         [this] { Retype(1, "G1 X1.5"); }, RunOf({"G1 X0"}, false), 1},
        {"synced, a line break typed inside the first piece: both halves are pieces", true,
         [this] { Type(1, 300, 0, "\r"); }, RunOf({"G1 X0"}, false), 1},
        {"synced, the first piece moved above the line before it: stops before it", true,
         [this] {
             Caret(1);
             Command(ID_MENU_MOVE_UP);
         },
         RunOf({}, false), 0},
        {"synced, the second piece deleted: the first is the user's line", true,
         [this] {
             Caret(2);
             Command(ID_MENU_DELETE);
         },
         RunOf({"G1 X0", kPiece0, "M2"}, true), -1},
        {"synced, the pieces joined: the whole line goes", true,
         [this] { Type(1, joint, 2, ""); },
         RunOf({"G1 X0", kLongLine, "M2"}, true), -1},
        {"synced, the pieces joined and the join undone: stops again", true,
         [this] {
             Type(1, joint, 2, "");
             ::SendMessageA(edit, WM_UNDO, 0, 0);
         },
         RunOf({"G1 X0"}, false), 1},
        {"synced, the second piece deleted and that undone (Ctrl+Z): stops again", true,
         [this] {
             SelectLines(2, 2);
             ::SendMessageA(edit, WM_KEYDOWN, VK_DELETE, 0);
             ::SendMessageA(edit, WM_CHAR, 0x1A, 0);
         },
         RunOf({"G1 X0"}, false), 1},
        {"synced, the pieces joined and the line broken elsewhere: the user's lines go", true,
         [this] {
             Type(1, joint, 2, "");
             Type(1, 300, 0, "\r");
         },
         RunOf({"G1 X0", kLongLine.substr(0, 300), kLongLine.substr(300), "M2"}, true), -1},
    });
}

// A file whose first line is the first piece of its second line as the
// load shows it: two equal editor lines, the second a piece. Deleting the
// first, however it is deleted, leaves the pieces pieces (the editor's
// text alone cannot tell which of the two went: it lost the marks, and a
// synced run sent the line's 511 and 82 bytes as two commands); a piece
// cut and pasted elsewhere is a piece there.
TEST_F(SplitRunTest, APieceBesideALineLikeItStaysAPiece)
{
    const std::string piece0 = kWordyLine.substr(0, 511), piece1 = kWordyLine.substr(511);
    // Editor lines: 0 piece0 (a line of the file), 1 piece0, 2 piece1, 3 M2.
    RunEach(piece0 + "\r\n" + kWordyLine + "\r\nM2\r\n", {
        {"unsynced: each line goes", false, nullptr, RunOf({piece0, piece0, piece1, "M2"}, true), -1},
        {"line 0 deleted from the menu", true,
         [this] {
             Caret(0);
             Command(ID_MENU_DELETE);
         },
         RunOf({}, false), 0},
        {"line 0 selected with its line end, Delete", true,
         [this] {
             SelectLines(0, 0);
             ::SendMessageA(edit, WM_KEYDOWN, VK_DELETE, 0);
         },
         RunOf({}, false), 0},
        {"line 0 selected with its line end, Backspace", true,
         [this] {
             SelectLines(0, 0);
             ::SendMessageA(edit, WM_CHAR, VK_BACK, 0);
         },
         RunOf({}, false), 0},
        {"line 0's line end deleted after it (Delete at its end): line 0 holds both", true,
         [this] { Type(0, 511, 0, ""); }, RunOf({}, false), 0},
        {"the text set without line 0", true,
         [this, piece0, piece1] { SetText(piece0 + "\r\n" + piece1 + "\r\nM2\r\n"); }, RunOf({}, false), 0},
        {"the second piece cut and pasted above line 0 (menu)", true,
         [this] {
             padtest::ClipboardTurn clipboard;
             SelectLines(2, 2);
             Command(ID_MENU_CUT);
             Caret(0);
             Command(ID_MENU_PASTE);
         },
         RunOf({}, false), 0},
        {"the first piece cut and pasted after M2 (Ctrl+X, Ctrl+V)", true,
         [this] {
             padtest::ClipboardTurn clipboard;
             SelectLines(1, 1);
             ::SendMessageA(edit, WM_CHAR, 0x18, 0);
             Caret(3);
             ::SendMessageA(edit, WM_CHAR, 0x16, 0);
         },
         RunOf({piece0}, false), 1},
    });
}

// A key as the edit control takes it with `modifier` held: it reads the
// keyboard's state (GetKeyState) while it handles the key.
void KeyWith(HWND edit, int modifier, UINT message, UINT key, LPARAM data = 1)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    const BYTE saved = keys[modifier];
    keys[modifier] = 0x80;
    ::SetKeyboardState(keys);
    ::SendMessageA(edit, message, key, data);
    keys[modifier] = saved;
    ::SetKeyboardState(keys);
}

constexpr LPARAM kAltHeld = LPARAM(1) << 29;

// Every way the edit control cuts, copies, pastes or undoes keeps the
// pieces' marks, as the context menu, Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+Z
// do. Wine's control serves Shift+Delete, Shift+Insert, Ctrl+Insert and
// Alt+Backspace itself, without the messages it takes for them: the second
// piece cut with Shift+Delete and pasted with Shift+Insert at the end was
// no piece there, and a synced run sent the 511 bytes, M30 and then the
// 82 bytes as commands.
TEST_F(SplitRunTest, EveryCutCopyPasteAndUndoKeepsThePieces)
{
    // Editor lines: 0 G00, 1 and 2 the pieces, 3 M30, 4 empty.
    auto clipboard = [this](std::function<void()> edit) {
        return [edit] {
            padtest::ClipboardTurn turn;
            edit();
        };
    };
    RunEach("G00\r\n" + kWordyLine + "\r\nM30\r\n", {
        {"Shift+Delete, Shift+Insert on the last line", true, clipboard([this] {
             SelectLines(2, 2);
             KeyWith(edit, VK_SHIFT, WM_KEYDOWN, VK_DELETE);
             Caret(3);
             KeyWith(edit, VK_SHIFT, WM_KEYDOWN, VK_INSERT);
         }),
         RunOf({"G00"}, false), 1},
        {"Ctrl+Insert, Shift+Insert on the last line, the original deleted", true, clipboard([this] {
             SelectLines(2, 2);
             KeyWith(edit, VK_CONTROL, WM_KEYDOWN, VK_INSERT);
             Caret(4);
             KeyWith(edit, VK_SHIFT, WM_KEYDOWN, VK_INSERT);
             Caret(2);
             Command(ID_MENU_DELETE);
         }),
         RunOf({"G00"}, false), 1},
        {"WM_CUT, WM_PASTE on the last line", true, clipboard([this] {
             SelectLines(2, 2);
             ::SendMessageA(edit, WM_CUT, 0, 0);
             Caret(3);
             ::SendMessageA(edit, WM_PASTE, 0, 0);
         }),
         RunOf({"G00"}, false), 1},
        {"WM_COPY, WM_PASTE on the last line, the original cleared (WM_CLEAR)", true, clipboard([this] {
             SelectLines(2, 2);
             ::SendMessageA(edit, WM_COPY, 0, 0);
             Caret(4);
             ::SendMessageA(edit, WM_PASTE, 0, 0);
             SelectLines(2, 2);
             ::SendMessageA(edit, WM_CLEAR, 0, 0);
         }),
         RunOf({"G00"}, false), 1},
        {"the pieces joined, and that undone with Alt+Backspace", true,
         [this] {
             Type(1, 511, 2, "");
             KeyWith(edit, VK_MENU, WM_SYSKEYDOWN, VK_BACK, 1 | kAltHeld);
         },
         RunOf({"G00"}, false), 1},
        {"Shift+Delete with nothing selected deletes no piece's mark", true,
         [this] {
             Caret(3);
             KeyWith(edit, VK_SHIFT, WM_KEYDOWN, VK_DELETE);
         },
         RunOf({"G00"}, false), 1},
    });
}

// A piece copied to the clipboard is a piece where it is pasted after a
// load too: in another program (with or without pieces of its own), and in
// the same program loaded again. The load dropped the clipboard's marks,
// and the 511 bytes went out as a command. Another program's text on the
// clipboard brings no marks.
TEST_F(SplitRunTest, APieceCopiedBeforeALoadIsAPieceWhereItIsPasted)
{
    const std::string program = "G00\r\n" + kWordyLine + "\r\nM30\r\n";  // 1 and 2 the pieces
    // Piece 1 with its line end copied, `then` loaded, the clipboard pasted at line 0.
    auto copyLoadPaste = [this](std::string then, const char* name, const char* otherText) {
        return [this, then, name, otherText] {
            padtest::ClipboardTurn turn;
            SelectLines(1, 1);
            ::SendMessageA(edit, WM_COPY, 0, 0);
            if (otherText != nullptr) {
                ASSERT_TRUE(turn.Put(otherText));
            }
            Load(then, name);
            Caret(0);
            ::SendMessageA(edit, WM_PASTE, 0, 0);
        };
    };
    RunEach(program, {
        {"another program", true, copyLoadPaste("G1 X0\r\nM2\r\n", "other.nc", nullptr), RunOf({}, false), 0},
        {"the same program again", true, copyLoadPaste(program, "program.nc", nullptr), RunOf({}, false), 0},
        {"another program with pieces of its own", true,
         copyLoadPaste("G1 X0\r\n" + kWordyLine + "\r\n", "pieces.nc", nullptr), RunOf({}, false), 0},
        {"another program's text on the clipboard", true, copyLoadPaste("G1 X0\r\nM2\r\n", "other.nc", "G1 X7\r\n"),
         RunOf({"G1 X7", "G1 X0", "M2"}, true), -1},
        // The control's undo takes the paste out, and its next undo puts it
        // back: with the marks it had.
        {"another program, the paste undone and put back", true,
         [this, copyLoadPaste] {
             copyLoadPaste("G1 X0\r\nM2\r\n", "other.nc", nullptr)();
             ::SendMessageA(edit, WM_UNDO, 0, 0);
             ::SendMessageA(edit, WM_UNDO, 0, 0);
         },
         RunOf({}, false), 0},
        {"another program, the piece's line deleted and undone", true,
         [this, copyLoadPaste] {
             copyLoadPaste("G1 X0\r\nM2\r\n", "other.nc", nullptr)();
             SelectLines(0, 0);
             ::SendMessageA(edit, WM_CLEAR, 0, 0);
             ::SendMessageA(edit, WM_UNDO, 0, 0);
         },
         RunOf({}, false), 0},
    });
    // Pasted twice, the piece is one in both places, the next load too.
    Load(program);
    if (g_runFlags.syncRa != 1)
        TickSyncRa();
    {
        padtest::ClipboardTurn turn;
        SelectLines(1, 1);
        ::SendMessageA(edit, WM_COPY, 0, 0);
        Load("G1 X0\r\nM2\r\n", "other.nc");
        Caret(2);
        ::SendMessageA(edit, WM_PASTE, 0, 0);
        Type(0, 0, 0, "G1 X1\r");  // edits after the paste leave it a piece
        EXPECT_EQ(RunEvents(), RunOf({"G1 X1", "G1 X0", "M2"}, false));
        Load("M3\r\n", "third.nc");
        Caret(1);
        ::SendMessageA(edit, WM_PASTE, 0, 0);
    }
    EXPECT_EQ(RunEvents(), RunOf({"M3"}, false));
}

// A line the user types at a piece's start, ended with Enter, holds none of
// the piece: it is the user's line and goes, and the run stops before the
// piece. It stopped at the user's line, calling it a piece of the file,
// and still did once the pieces were joined, so it could never run.
TEST_F(SplitRunTest, ALineTypedBeforeAPieceIsTheUsersLine)
{
    RunEach("G00\r\n" + kWordyLine + "\r\nM30\r\n", {
        {"typed at the first piece's start", true, [this] { Type(1, 0, 0, "G05 X9\r"); },
         RunOf({"G00", "G05 X9"}, false), 2},
        {"typed at the first piece's start, the pieces joined after", true,
         [this] {
             Type(1, 0, 0, "G05 X9\r");
             Type(2, 511, 2, "");
         },
         RunOf({"G00", "G05 X9", kWordyLine, "M30"}, true), -1},
        {"pasted at the first piece's start", true,
         [this] {
             Caret(1);
             ::SendMessageA(edit, EM_REPLACESEL, TRUE, (LPARAM) "G05 X9\r\n");
         },
         RunOf({"G00", "G05 X9"}, false), 2},
        {"typed at the second piece's start: the first piece stops", true, [this] { Type(2, 0, 0, "G05 X9\r"); },
         RunOf({"G00"}, false), 1},
    });
}

// A character the ANSI code page lacks is shown as another ("Ω" as "O"),
// and a synced run would send that: it stops before such a line and names
// it, as the load's box named it. The user's edits decide: the character
// deleted or typed over, the line goes; the line copied elsewhere stops
// the run there too.
TEST_F(SplitRunTest, ASyncedRunStopsBeforeReplacedCharacters)
{
    const std::string omega = "\xEF\xBB\xBF" "G01 X1\r\nG00 (\xCE\xA9)\r\nM30\r\n";
    const std::string bmp = Utf16(L"G01 X1\r\nG00 (\xD83D\xDE00)\r\nM30\r\n", false);
    auto lineOne = [this] { return LineText(1); };
    Load(omega);
    const std::string said = boxes.LastText();
    EXPECT_NE(said.find("ANSI code page lacks"), std::string::npos) << said;
    EXPECT_NE(said.find("line 2 of the file: editor line 1"), std::string::npos) << said;
    const std::string shown = lineOne();
    RunEach(omega, {
        {"unsynced: the line goes as shown", false, nullptr, RunOf({"G01 X1", shown, "M30"}, true), -1},
        {"synced: stops before it", true, nullptr, RunOf({"G01 X1"}, false), 1},
        {"the replaced character deleted", true, [this] { Type(1, 5, 1, ""); },
         RunOf({"G01 X1", "G00 ()", "M30"}, true), -1},
        {"the replaced character typed over", true, [this] { Type(1, 5, 1, "W"); },
         RunOf({"G01 X1", "G00 (W)", "M30"}, true), -1},
        {"a character typed beside it", true, [this] { Type(1, 4, 0, "X"); }, RunOf({"G01 X1"}, false), 1},
        {"the line copied above the first", true,
         [this] {
             padtest::ClipboardTurn turn;
             SelectLines(1, 1);
             ::SendMessageA(edit, WM_COPY, 0, 0);
             Caret(0);
             ::SendMessageA(edit, WM_PASTE, 0, 0);
             SelectLines(2, 2);
             ::SendMessageA(edit, WM_CLEAR, 0, 0);
         },
         RunOf({}, false), 0},
    });
    RunEach(bmp, {{"UTF-16, a character outside the BMP", true, nullptr, RunOf({"G01 X1"}, false), 1}});
    RunEach(std::string("G01 X1\r\nG00\0X2\r\nM30\r\n", 21), {{"a NUL", true, nullptr, RunOf({"G01 X1"}, false), 1}});
}

// The pieces joined back are the file's line, byte for byte: a blank at
// the cut stays in its piece (the first piece of "N1 G1 X1.5 ..." lost the
// blank at byte 510, and the synced run sent "... X1.5X1.5 ..."), whether
// it ends the first piece or starts the second; only the line's own ends
// lose their blanks.
TEST_F(SplitRunTest, JoinedPiecesGiveBackTheFilesLine)
{
    auto words = [](std::string head) {
        for (int i = 0; i < 118; ++i)
            head += " X1.5";
        return head;
    };
    const std::string endsInBlank = words("N1 G1"), startsWithBlank = words("N1 G01"), wideCut = words("N1 G");
    const struct {
        const char* name;
        std::string bytes;
        std::string line;  // as the run sends it joined
    } cases[] = {
        {"a blank ends the first piece", "G1 X0\r\n" + endsInBlank + "\r\nM2\r\n", endsInBlank},
        {"a blank starts the second piece", "G1 X0\r\n" + startsWithBlank + "\r\nM2\r\n", startsWithBlank},
        {"blanks around the line, one at the cut", "G1 X0\r\n  " + wideCut + "   \r\nM2\r\n", wideCut},
        {"UTF-16, a blank ends the first piece",
         padtest::Utf16(L"G1 X0\r\n" + std::wstring(endsInBlank.begin(), endsInBlank.end()) + L"\r\nM2\r\n", false),
         endsInBlank},
    };
    TickSyncRa();
    for (const auto& c : cases) {
        Load(c.bytes);
        const int lines = (int)::SendMessageA(edit, EM_GETLINECOUNT, 0, 0);
        // Its pieces, joined one by one at the end of the first.
        for (int piece = 2; piece + 2 < lines; ++piece)
            Type(1, LineLength(1), 2, "");
        EXPECT_EQ(RunEvents(), RunOf({"G1 X0", c.line, "M2"}, true)) << c.name;
        boxes.SetAnswer(IDNO);
        Send(CODE_FILE, CODE_FILE_CLOSE);
    }
}

// A CR or an LF alone is a line end in the editor as in a file. The edit
// control kept a CR alone inside its line: "X5", CR, "Y5" pasted into a
// file of CR line ends went to the controller as one line with the CR in
// it, and saved, the file reopened with one line more than the run sent.
// It takes an LF alone for a line end, which the margin's line selection
// (up to the LF) left when deleted. Every way in gives CR LF, and a save
// writes the file's own line end there.
TEST_F(RunTest, ACrOrAnLfAloneEndsALine)
{
    const std::string file = "G00 X0 Y0\rG01 X5\rM2\r";
    auto atEndOfLine0 = [this] { ::SendMessageA(edit, EM_SETSEL, 9, 9); };
    const struct {
        const char* name;
        std::function<void()> edit;
        std::string text;
    } cases[] = {
        {"pasted (menu)",
         [&] {
             padtest::ClipboardTurn clipboard;
             ASSERT_TRUE(clipboard.Put("X5\rY5"));
             atEndOfLine0();
             Command(ID_MENU_PASTE);
         },
         "G00 X0 Y0X5\r\nY5\r\nG01 X5\r\nM2\r\n"},
        {"an LF alone pasted (Ctrl+V)",
         [&] {
             padtest::ClipboardTurn clipboard;
             ASSERT_TRUE(clipboard.Put("X5\nY5\r\n"));
             atEndOfLine0();
             ::SendMessageA(edit, WM_CHAR, 0x16, 0);
         },
         "G00 X0 Y0X5\r\nY5\r\n\r\nG01 X5\r\nM2\r\n"},
        {"replaced (EM_REPLACESEL)",
         [&] {
             atEndOfLine0();
             ::SendMessageA(edit, EM_REPLACESEL, TRUE, (LPARAM) "X5\rY5");
         },
         "G00 X0 Y0X5\r\nY5\r\nG01 X5\r\nM2\r\n"},
        {"set whole", [&] { SetText("G00 X0 Y0X5\rY5\nG01 X5\r\nM2\r"); },
         "G00 X0 Y0X5\r\nY5\r\nG01 X5\r\nM2\r\n"},
        {"the margin's line selected and deleted",
         [&] {
             ::SendMessageA(edit, CLineNumberEdit::SelectLineMessage(), 1, 0);
             ::SendMessageA(edit, WM_KEYDOWN, VK_DELETE, 0);
         },
         "G00 X0 Y0\r\n\r\nM2\r\n"},
        {"a selection to between a CR and its LF, deleted",
         [&] {
             ::SendMessageA(edit, EM_SETSEL, 11, 18);
             ::SendMessageA(edit, WM_KEYDOWN, VK_DELETE, 0);
         },
         "G00 X0 Y0\r\n\r\nM2\r\n"},
        {"the caret between a CR and its LF, typed at",
         [&] {
             ::SendMessageA(edit, EM_SETSEL, 10, 10);
             ::SendMessageA(edit, WM_CHAR, 'Z', 0);
         },
         "G00 X0 Y0Z\r\nG01 X5\r\nM2\r\n"},
    };
    for (const auto& c : cases) {
        Load(file);
        c.edit();
        EXPECT_EQ(Text(), c.text) << c.name;
        boxes.SetAnswer(IDNO);
        Send(CODE_FILE, CODE_FILE_CLOSE);
    }

    // What the run sends, and the file saved and opened again.
    Load(file);
    cases[0].edit();
    const Strings lines = {"L:G00 X0 Y0X5", "L:Y5", "L:G01 X5", "L:M2"};
    const size_t before = Events().size();
    Run();
    EXPECT_EQ(Strings(Events().begin() + before + 2, Events().end() - 1), lines);
    Send(CODE_SAVE, CODE_FILE_NEW);
    EXPECT_EQ(wbtest::FileBytes(folder.File("program.nc")), "G00 X0 Y0X5\rY5\rG01 X5\rM2\r");
    Send(CODE_FILE, CODE_FILE_CLOSE);
    padtest::AnswerFileDialog(folder.File("program.nc"));
    Send(CODE_FILE, CODE_FILE_OPEN);
    EXPECT_EQ(Text(), "G00 X0 Y0X5\r\nY5\r\nG01 X5\r\nM2\r\n");
}

// What an undo puts back holds the marks its text had, whatever came
// before it: the edit control's undo puts back one change, which the line
// operations (not undoable) empty and which typing and pasting where the
// change is go on. A synced run stops before the piece or the replaced
// character again, and Save as writes the file's line whole. Taking a
// deletion after a line operation for one change with it, and forgetting
// texts past 32 edits, an undo gave the pieces back without their marks:
// the run sent the 511 and the 82 bytes as two commands, Save as wrote
// them as two lines, and a full-width N's stand-in went out as "N".
TEST_F(SplitRunTest, AnUndoAfterLineOperationsAndLongChangesKeepsTheMarks)
{
    const std::string program = "G00\r\n" + kWordyLine + "\r\nM30\r\n";  // 0 G00, 1 and 2 the pieces, 3 M30
    const std::string fullWidth = "\xEF\xBB\xBF" "G00\r\nG04 P1\r\n\xEF\xBC\xAE" "10 G01 X5\r\nM30\r\n";
    auto key = [this](WPARAM c) { ::SendMessageA(edit, WM_CHAR, c, 0); };
    const struct {
        const char* name;
        const std::string& file;
        std::function<void()> edit;
        int stopLine;
        std::string saved;  // what Save as writes; "": not saved here
    } cases[] = {
        {"X and Enter at the second piece's start, line X deleted (menu), Backspace there, Ctrl+Z", program,
         [&] {
             Type(2, 0, 0, "X\r");
             Caret(2);
             Command(ID_MENU_DELETE);
             Caret(2);
             key(VK_BACK);
             key(0x1A);
         },
         1, program},
        {"Enter at the first piece's end, Remove blank lines, Delete there, Ctrl+Z", program,
         [&] {
             Type(1, 511, 0, "\r");
             Command(ID_MENU_REMOVE_BLANK);
             Type(1, 511, 0, "");
             key(0x1A);
         },
         1, "G00\r\n" + kWordyLine + "\r\nM30"},  // the empty last line was removed too
        {"Delete at the first piece's end, 20 times a and Ctrl+V, Ctrl+Z", program,
         [&] {
             padtest::ClipboardTurn turn;
             turn.Put("Y1");
             Type(1, 511, 0, "");
             for (int i = 0; i < 20; ++i) {
                 key('a');
                 key(0x16);
             }
             key(0x1A);
         },
         1, program},
        {"UTF-8: G04 P1 deleted (menu), Delete of the full-width N's stand-in, Ctrl+Z", fullWidth,
         [&] {
             Caret(1);
             Command(ID_MENU_DELETE);
             Type(1, 0, 0, "");
             key(0x1A);
         },
         1, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        Load(c.file);
        if (g_runFlags.syncRa != 1)
            TickSyncRa();
        c.edit();
        const size_t boxesBefore = boxes.Count();
        EXPECT_EQ(RunEvents(), RunOf({"G00"}, false)) << c.name;
        EXPECT_EQ(boxes.Count(), boxesBefore + 1) << c.name;
        if (boxes.Count() == boxesBefore + 1) {
            EXPECT_NE(boxes.LastText().find("from line " + std::to_string(c.stopLine) + " on ("), std::string::npos)
                << c.name << ": " << boxes.LastText();
        }
        if (!c.saved.empty()) {
            const std::string copy = folder.File(("undone" + std::to_string(n++) + ".nc").c_str());
            padtest::AnswerFileDialog(copy);
            Send(CODE_SAVE, CODE_FILE_OPEN);
            EXPECT_EQ(wbtest::FileBytes(copy), c.saved) << c.name;
            EXPECT_EQ(boxes.Count(), boxesBefore + 1) << c.name;
        }
        boxes.SetAnswer(IDNO);
        Send(CODE_FILE, CODE_FILE_CLOSE);
    }
}

// The edit control's undo in its shapes, each after the load: it puts back
// the text as loaded, and the marks with it, so the line edited and undone
// goes as before and the run stops before the first piece; undone twice,
// the edit is back, and a join of the pieces sends the line whole. An
// undo whose change the editor followed wrongly would mark what it put
// back unknown, and the run stop there.
TEST_F(SplitRunTest, EachShapeOfTheControlsUndoGivesBackTheMarks)
{
    const std::string program = "G00 X12\r\n" + kWordyLine + "\r\nM30\r\n";  // 0 G00 X12, 1 and 2 the pieces, 3 M30
    auto key = [this](WPARAM c) { ::SendMessageA(edit, WM_CHAR, c, 0); };
    auto del = [this] { ::SendMessageA(edit, WM_KEYDOWN, VK_DELETE, 0); };
    auto undo = [this] { ::SendMessageA(edit, WM_UNDO, 0, 0); };
    auto at = [this](int line, int column) {
        const int start = (int)::SendMessageA(edit, EM_LINEINDEX, line, 0) + column;
        ::SendMessageA(edit, EM_SETSEL, start, start);
    };
    const Strings stops = RunOf({"G00 X12"}, false);
    const struct {
        const char* name;
        std::function<void()> edit;
        Strings events;
    } cases[] = {
        {"characters typed", [&] { at(0, 3); key('Z'); key('Q'); undo(); }, stops},
        {"Backspace three times", [&] { at(0, 7); key(VK_BACK); key(VK_BACK); key(VK_BACK); undo(); }, stops},
        {"Delete three times", [&] { at(0, 3); del(); del(); del(); undo(); }, stops},
        {"a selection typed over", [&] { Type(0, 4, 3, "Y5"); undo(); }, stops},
        {"a selection cut, pasted back", [&] {
             padtest::ClipboardTurn turn;
             Type(0, 4, 3, "");
             ::SendMessageA(edit, EM_SETSEL, 2, 4);
             ::SendMessageA(edit, WM_CUT, 0, 0);
             ::SendMessageA(edit, WM_PASTE, 0, 0);
             undo();
         }, stops},  // the Delete, the cut before it and the paste there: one change
        {"the pieces joined by Backspace, two more characters", [&] {
             at(2, 0); key(VK_BACK); key(VK_BACK); key(VK_BACK); undo(); }, stops},
        {"the pieces joined by Delete, two more characters", [&] {
             at(1, 511); del(); del(); del(); undo(); }, stops},
        {"the pieces joined and typed into, undone", [&] { at(1, 511); del(); key('a'); key('b'); undo(); }, stops},
        {"the second piece deleted with its line end, undone", [&] { Type(2, 0, 84, ""); undo(); }, stops},
        {"the pieces joined, undone twice", [&] { Type(1, 511, 2, ""); undo(); undo(); },
         RunOf({"G00 X12", kWordyLine, "M30"}, true)},
        {"the first line retyped, undone twice: the pieces stop still", [&] {
             Type(0, 0, 7, "G01"); undo(); undo(); }, RunOf({"G01"}, false)},
    };
    for (const auto& c : cases) {
        Load(program);
        if (g_runFlags.syncRa != 1)
            TickSyncRa();
        c.edit();
        EXPECT_EQ(RunEvents(), c.events) << c.name;
        boxes.SetAnswer(IDNO);
        Send(CODE_FILE, CODE_FILE_CLOSE);
    }
}

// A piece whose text a whole line of the file holds too: that line goes,
// the piece in its line stops the run.
TEST_F(SplitRunTest, AWholeLineLikeAPieceIsSent)
{
    const std::string line = std::string(511, 'a') + "M2";
    Load("M2\r\n" + line + "\r\nM2\r\n");
    TickSyncRa();
    EXPECT_EQ(RunEvents(), (Strings{"N1000/1010", "N1000/1111", "L:M2", "N1000/1000"}));
    EXPECT_NE(boxes.LastText().find("from line 1 on ("), std::string::npos) << boxes.LastText();
}

// A line longer than a program line record holds (1023 characters; typed
// or pasted, as the load splits long lines) would reach the controller cut:
// a synced run stops before it and names it by its start; an unsynced run
// sends its first 1023 characters, as it always did.
TEST_F(SplitRunTest, ASyncedRunStopsBeforeALineTooLongToSend)
{
    const std::string longLine = "G1 X1.0 Y2.0 ;" + std::string(1100, 'c');
    const struct {
        bool synced;
        Strings events;
    } cases[] = {
        {true, {"N1000/1010", "N1000/1111", "L:G1 X0", "N1000/1000"}},
        {false, {"N1000/1010", "N1000/1111", "L:G1 X0", "L:" + longLine.substr(0, 1023), "L:M2", "N1000/9999"}},
    };
    for (const auto& c : cases) {
        SetText("G1 X0\r\n" + longLine + "\r\nM2\r\n");
        if ((g_runFlags.syncRa == 1) != c.synced)
            TickSyncRa();
        const size_t boxesBefore = boxes.Count();
        EXPECT_EQ(RunEvents(), c.events) << (c.synced ? "synced" : "unsynced");
        ASSERT_EQ(boxes.Count(), boxesBefore + (c.synced ? 1 : 0));
        if (c.synced) {
            EXPECT_NE(boxes.LastText().find("from line 1 on (" + longLine.substr(0, kBoxQuoteChars) + "...)"),
                      std::string::npos)
                << boxes.LastText();
        }
    }
}

// A quit message that arrives during a run ends the run and is still there
// for the application's loop.
WB_CHILD(quit_during_run)
{
    (void)args;
    padtest::BarWindow barWindow;
    wbtest::RecorderWindow frame;
    HWND panel = CCodeEdtDlg::CreatePanel(barWindow.hwnd(), frame.hwnd(), WM_CODE_NOTIFY, 1033);
    if (panel == nullptr)
        return 10;
    ::SetDlgItemTextA(panel, IDC_CODE_EDIT, "A\r\nB\r\nC\r\n");
    int lines = 0;
    frame.OnMessage(WM_COPYDATA, [&lines](WPARAM, LPARAM) {
        if (++lines == 1)
            ::PostQuitMessage(7);
        return (LRESULT)TRUE;
    });
    ::SendMessageA(panel, WM_COMMAND, ID_CODE_RUN, 0);
    if (lines != 1)
        return 11;
    bool stopped = false;
    for (const auto& m : frame.MessagesOf(WM_CODE_NOTIFY))
        stopped = stopped || (m.wParam == CODE_RUN_STATE && m.lParam == RUN_STOPPED);
    if (!stopped)
        return 12;
    MSG msg;
    if (!::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) || msg.wParam != 7)
        return 13;
    return 0;
}

// The same for a load: it is given up, nothing is reported.
std::string g_bigFile;
bool ChooseBigFile(HWND, CCodeEdtDlg::FileDialogKind, const char*, std::string* pathOut)
{
    *pathOut = g_bigFile;
    return true;
}

WB_CHILD(quit_during_load)
{
    (void)args;
    wbtest::TempFolder folder;
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "G1 X" + std::to_string(i) + "\r\n";
    folder.Write("big.nc", text);
    g_bigFile = folder.File("big.nc");
    CCodeEdtDlg::SetFileChooser(ChooseBigFile);
    padtest::BarWindow barWindow;
    wbtest::RecorderWindow frame;
    HWND panel = CCodeEdtDlg::CreatePanel(barWindow.hwnd(), frame.hwnd(), WM_CODE_NOTIFY, 1033);
    if (panel == nullptr)
        return 10;
    ::PostQuitMessage(9);
    ::SendMessageA(panel, WM_CODE_COMMAND, CODE_FILE, CODE_FILE_OPEN);
    if (!frame.Messages().empty())
        return 11;
    if (::GetWindowTextLengthA(::GetDlgItem(panel, IDC_CODE_EDIT)) != 0)
        return 12;
    MSG msg;
    if (!::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) || msg.wParam != 9)
        return 13;
    return 0;
}

TEST(RunQuit, QuitDuringARunOrALoadEndsItAndReachesTheLoop)
{
    EXPECT_EQ(wbtest::RunChild("quit_during_run"), 0);
    EXPECT_EQ(wbtest::RunChild("quit_during_load"), 0);
}

}  // namespace
