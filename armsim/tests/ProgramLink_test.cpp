// A program run reaches a robot controller: ProgramPad in the Code Editor
// bar runs a program, the frame forwards its lines while the Connect
// Tool reports a connection and "Sync RA" is ticked, LinkStrip sends them
// over TCP, and a loopback listener receives them in order.
#include <gtest/gtest.h>
#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "AppDriver.h"
#include "AppMessages.h"
#include "BoxQuote.h"
#include "CopyData.h"
#include "LoopbackPeer.h"
#include "MainFrame.h"
#include "MenuCommandIds.h"
#include "OptionDriver.h"
#include "PanelHook.h"
#include "SettingsRecords.h"
#include "ShellSettings.h"
#include "StatusBar.h"
#include "TestSupport.h"

namespace {

constexpr int kLinkConnectButton = 5002;  // Connect Tool's Connect/Disconnect
constexpr int kLinkSendText = 5003;       // its send box
constexpr int kLinkSend = 5004;           // its Send button
constexpr int kLinkLog = 5005;            // its log
constexpr int kCodeEdit = 1020;           // ProgramPad's line-numbered edit
constexpr int kCodeRun = 801;             // ProgramPad's run button
constexpr int kCodeSyncRa = 806;          // its "Sync RA" box on the tool bar
constexpr int kCodeMenuDelete = 1002;     // its context menu's "delete"
constexpr int kCodeMenuPaste = 1015;      // and "paste"


// The child window of `parent` (any depth) with the control id `id`.
HWND FindControl(HWND parent, int id)
{
    struct Search {
        int id;
        HWND found;
    } search = {id, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            if (GetDlgCtrlID(child) == s->id) {
                s->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The Connect Tool to the loopback listener; true once the frame knows of
// the connection.
bool ConnectTool(HWND link, int port)
{
    const char address[] = "127.0.0.1";
    SendCopyDataText(link, static_cast<int>(COPYDATA_BAR_TEXT), LINKPANEL_TEXT_ADDRESS,
                     static_cast<int>(sizeof address - 1), address);
    SendMessageA(link, WM_LINK_PANEL, LINKPANEL_PORT, port);
    SendMessageA(link, WM_COMMAND, MAKEWPARAM(kLinkConnectButton, BN_CLICKED), 0);
    return wbtest::PumpUntil([] { return g_linkState == LINK_STATE_CONNECTED; }, 15000);
}

std::string WindowText(HWND window)
{
    std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, &text[0], static_cast<int>(text.size()))));
    return text;
}

// The editor's line that holds the selection's start, and a line's text.
int SelectedLine(HWND editor)
{
    DWORD start = 0;
    SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int>(SendMessageA(editor, EM_LINEFROMCHAR, start, 0));
}

std::string LineText(HWND editor, int line)
{
    char text[1024] = {};
    *reinterpret_cast<WORD*>(text) = sizeof text - 1;
    LRESULT n = SendMessageA(editor, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text));
    return std::string(text, static_cast<size_t>(n));
}

// The run states the editor reported to the frame, in order.
std::vector<int> RunStates(const PanelHook& hook)
{
    std::vector<int> states;
    for (const PanelMessage& m : hook.Of(WM_CODE_NOTIFY))
        if (m.wParam == CODE_RUN_STATE)
            states.push_back(static_cast<int>(m.lParam));
    return states;
}

// A key pressed in a control, as the keyboard posts it: it goes through the
// application's loop and its dialog navigation (IsDialogMessage).
void PostKey(HWND control, UINT key)
{
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageA(control, WM_KEYDOWN, key, scan | 1);
    PostMessageA(control, WM_KEYUP, key, scan | 1 | (LPARAM(1) << 30) | (LPARAM(1) << 31));
}

// Script > Load Script, the open dialog given the file's name and OK.
void LoadScript(CMainFrame* frame, const std::string& file)
{
    wbtest::ModalDismisser dialog(IDOK, [&](HWND box) {
        for (int field : {0x47c, 0x480})  // the name box of explorer-style and older dialogs
            SetDlgItemTextA(box, field, file.c_str());
    });
    SendMessageA(frame->m_hWnd, WM_COMMAND, ID_SCRIPT_FIRST + 1, 0);
}

// `head` and 118 times " X1.5": a line of many words, longer than the
// editor's line, that the load cuts inside a word.
std::string WordyLine(const std::string& head)
{
    std::string line = head;
    for (int i = 0; i < 118; ++i)
        line += " X1.5";
    return line;
}

// The Code Editor shown in its bar and the Connect Tool connected to the
// loopback listener at `port`; false, and checked, when either fails.
bool ShowEditorConnected(CheckList& c, CMainFrame* frame, int port, HWND* padOut, HWND* editorOut)
{
    *padOut = g_barState.programPadWnd;
    if (!c.Check(*padOut != nullptr, "the Code Editor panel"))
        return false;
    *editorOut = GetDlgItem(*padOut, kCodeEdit);
    frame->ShowBar(frame->DockingBar(BAR_CODE), 1);
    return c.Check(ConnectTool(g_barState.linkStripWnd, port), "connected to the listener");
}

}  // namespace

WB_CHILD(program_to_controller)
{
    CheckList c("program_to_controller");
    wbtest::LoopbackPeer listener;
    int stepsRun = 0;
    RunAppSteps({
        [&](CMainFrame*) {
            ++stepsRun;
            HWND pad = g_barState.programPadWnd;
            HWND link = g_barState.linkStripWnd;
            c.Check(pad && link, "the Code Editor and Connect Tool panels exist");
            if (!pad || !link)
                return;
            const bool connected = ConnectTool(link, listener.port());
            char log[2048] = "";
            GetDlgItemTextA(link, kLinkLog, log, sizeof log);
            c.Check(connected, std::string("the frame learns of the connection; the panel's log: ") + log);
            // The program, typed into the editor (the run walks the editor's lines).
            SetDlgItemTextA(pad, kCodeEdit, "G1 X10\r\nG1 Y10\r\n\r\nG1 X0\r\nG1 Y0\r\n");
            c.Check(IsWindow(pad) != FALSE, "the editor panel still there");
            c.Check(IsWindow(link) != FALSE, "the Connect Tool panel still there");
        },
        [&](CMainFrame*) {
            ++stepsRun;
            HWND pad = g_barState.programPadWnd;
            HWND sync = FindControl(pad, kCodeSyncRa);
            c.Check(sync != nullptr, "the Sync RA box");
            SendMessageA(sync, BM_CLICK, 0, 0);
            c.Check(g_netSettings.syncRA == 1, "Sync RA reported to the frame");
            // The run paces its lines on this thread and returns at its end.
            SendMessageA(pad, WM_COMMAND, MAKEWPARAM(kCodeRun, BN_CLICKED), 0);
            const std::string expected = "G1 X10G1 Y10G1 X0G1 Y0";
            c.Check(wbtest::PumpUntil([&] { return listener.received().size() >= expected.size(); }, 15000),
                    "every line reached the controller");
            c.Check(listener.received() == expected, "the lines in order, byte-exact: " + listener.received());
        },
        [&](CMainFrame*) {
            ++stepsRun;
            // Without Sync RA nothing more goes out.
            HWND pad = g_barState.programPadWnd;
            SendMessageA(FindControl(pad, kCodeSyncRa), BM_CLICK, 0, 0);
            c.Check(g_netSettings.syncRA == 0, "Sync RA cleared");
            const size_t before = listener.received().size();
            SendMessageA(pad, WM_COMMAND, MAKEWPARAM(kCodeRun, BN_CLICKED), 0);
            wbtest::PumpMessages(300);
            c.Check(listener.received().size() == before, "no line forwarded without Sync RA");
            // The typed program was never saved: taken out again, or the
            // exit would ask whether to save it.
            SetDlgItemTextA(pad, kCodeEdit, "");
        },
    });
    c.Check(stepsRun == 3, "every step ran: " + std::to_string(stepsRun));
    return c.Failures();
}

TEST(ProgramToController, ARunIsForwardedOverTcpWhileConnectedAndSynced)
{
    EXPECT_EQ(0, wbtest::RunChild("program_to_controller", {}, 90000));
}

// Enter and Esc in every edit and check box of the Code Editor and the
// Connect Tool while connected: the panels stay (their windows are made
// once, with their bars), the link stays up and carries a line afterwards,
// and the editor keeps its program (Enter adds the line break it types).
WB_CHILD(panel_keys_keep_panels)
{
    CheckList c("panel_keys_keep_panels");
    wbtest::LoopbackPeer listener;
    const std::string program = "G1 X10\r\nG1 Y10\r\n";
    HWND pad = nullptr, link = nullptr;
    RunAppSteps({
        [&](CMainFrame*) {
            pad = g_barState.programPadWnd;
            link = g_barState.linkStripWnd;
            if (!c.Check(pad && link, "the Code Editor and Connect Tool panels exist"))
                return;
            if (!c.Check(ConnectTool(link, listener.port()), "connected to the listener"))
                return;
            HWND editor = GetDlgItem(pad, kCodeEdit);
            SetWindowTextA(editor, program.c_str());
            SendMessageA(editor, EM_SETSEL, program.size(), program.size());
            // No control holds the focus: Enter must not find a push button.
            SetFocus(nullptr);
            const std::vector<HWND> controls = {
                editor,        FindControl(pad, kCodeSyncRa),
                GetDlgItem(link, 5013), GetDlgItem(link, 5001), GetDlgItem(link, 5003),
                GetDlgItem(link, kLinkLog), GetDlgItem(link, 5006), GetDlgItem(link, 5015),
                GetDlgItem(link, 5016)};
            for (HWND control : controls) {
                c.Check(control != nullptr, "a control to press keys in");
                PostKey(control, VK_RETURN);
                PostKey(control, VK_ESCAPE);
            }
        },
        [&](CMainFrame*) {
            // The keys (and a close a multi-line edit posts on Esc) went
            // through the loop before this tick.
            // (Shown in their bars, which may be hidden themselves.)
            c.Check(IsWindow(pad) && (GetWindowLongA(pad, GWL_STYLE) & WS_VISIBLE), "the Code Editor panel stays");
            c.Check(IsWindow(link) && (GetWindowLongA(link, GWL_STYLE) & WS_VISIBLE), "the Connect Tool panel stays");
            c.Check(g_barState.programPadWnd == pad && g_barState.linkStripWnd == link, "the frame keeps them");
            c.Check(WindowText(GetDlgItem(pad, kCodeEdit)) == program + "\r\n",
                    "the editor keeps its program: " + WindowText(GetDlgItem(pad, kCodeEdit)));
            wbtest::PumpMessages(1500);
            c.Check(g_linkState == LINK_STATE_CONNECTED, "the frame still sees the link");
            c.Check(listener.ended() == 0, "the controller's connection is still open");
            SetDlgItemTextA(link, 5003, "M30");
            SendMessageA(link, WM_COMMAND, MAKEWPARAM(5004, BN_CLICKED), 0);
            c.Check(wbtest::PumpUntil([&] { return listener.received() == "M30"; }, 5000),
                    "a line still goes out: " + listener.received());
        },
    });
    return c.Failures();
}

TEST(ProgramToController, EnterAndEscKeepTheDockedPanelsAndTheLink)
{
    EXPECT_EQ(0, wbtest::RunChild("panel_keys_keep_panels", {}, 90000));
}

// With "Sync RA" ticked every line is meant for the controller. Without a
// connection the run is refused before its first line; a connection lost
// mid-run stops the run at the first line that cannot go out, the editor
// shows it, and a box of the frame and RT Message name it.
WB_CHILD(synced_run_without_link)
{
    CheckList c("synced_run_without_link");
    wbtest::LoopbackPeer listener;
    wbtest::MessageBoxAnswers boxes(IDOK);
    PanelHook hook;
    const char* lines[] = {"N1", "N2", "N3", "", "N4", "N5", "N6", "N7", "N8", "N9"};
    std::string program, all;
    for (const char* line : lines) {
        program += std::string(line) + "\r\n";
        all += line;
    }
    HWND pad = nullptr, link = nullptr, editor = nullptr, frame = nullptr;
    RunAppSteps({
        [&](CMainFrame* f) {
            frame = f->m_hWnd;
            pad = g_barState.programPadWnd;
            link = g_barState.linkStripWnd;
            if (!c.Check(pad && link, "the Code Editor and Connect Tool panels exist"))
                return;
            editor = GetDlgItem(pad, kCodeEdit);
            SetWindowTextA(editor, program.c_str());
            SendMessageA(FindControl(pad, kCodeSyncRa), BM_CLICK, 0, 0);
            c.Check(g_netSettings.syncRA == 1, "Sync RA reported to the frame");
            hook.Clear();
            SendMessageA(pad, WM_COMMAND, MAKEWPARAM(kCodeRun, BN_CLICKED), 0);
            const std::vector<int> states = RunStates(hook);
            c.Check(states == std::vector<int>({RUN_BEGIN, RUN_STOPPED}),
                    "refused at its begin: " + std::to_string(states.size()) + " states");
            c.Check(hook.Of(WM_COPYDATA, frame, COPYDATA_PROGRAM_TEXT).empty(), "no line was run");
        },
        [&](CMainFrame*) {
            if (!c.Check(boxes.Count() == 1, "one box for the refused run"))
                return;
            c.Check(boxes.Calls()[0].owner == frame, "the box is the frame's");
            c.Check(boxes.LastText().find("no robot controller is connected") != std::string::npos,
                    "it says why: " + boxes.LastText());
            const auto feed = hook.Of(WM_COPYDATA, g_barState.liveFeedWnd, COPYDATA_BAR_TEXT);
            c.Check(!feed.empty() && feed.back().text == boxes.LastText(), "RT Message says it too");
            if (!c.Check(ConnectTool(link, listener.port()), "connected to the listener"))
                return;
        },
        [&](CMainFrame*) {
            // The controller goes away after the second line.
            std::atomic<bool> stop{false};
            std::thread killer([&] {
                while (!stop && listener.received().size() < 4)
                    Sleep(5);
                listener.EndConnection();
            });
            hook.Clear();
            SendMessageA(pad, WM_COMMAND, MAKEWPARAM(kCodeRun, BN_CLICKED), 0);  // returns when the run ends
            stop = true;
            killer.join();
            const std::vector<int> states = RunStates(hook);
            c.Check(!states.empty() && states.back() == RUN_STOPPED, "the run ends stopped");
            bool finished = false;
            for (int s : states)
                finished = finished || s == RUN_FINISHED;
            c.Check(!finished, "not reported finished");
        },
        [&](CMainFrame*) {
            if (!c.Check(boxes.Count() == 2, "a box for the lost link"))
                return;
            const int line = SelectedLine(editor);
            const std::string text = LineText(editor, line);
            c.Check(line >= 2 && line < 9 && !text.empty(), "the editor shows a line of the program: " +
                                                                 std::to_string(line));
            const std::string said = boxes.LastText();
            c.Check(boxes.Calls()[1].owner == frame, "the box is the frame's");
            c.Check(said.find("from line " + std::to_string(line) + " on (" + text + ")") != std::string::npos,
                    "the box names the shown line: " + said);
            // The editor shows its selection without the focus, which the
            // box took: the stopped line stays in sight after the box.
            c.Check((GetWindowLongA(editor, GWL_STYLE) & ES_NOHIDESEL) != 0, "the selection shows without the focus");
            const auto feed = hook.Of(WM_COPYDATA, g_barState.liveFeedWnd, COPYDATA_BAR_TEXT);
            c.Check(!feed.empty() && feed.back().text == said, "RT Message says it too");
            // What the controller got is the program up to before that line,
            // every line of it: what arrived and the unsent line together
            // are the program's start.
            const std::string got = listener.received();
            const std::string upToUnsent = got + text;
            c.Check(all.compare(0, upToUnsent.size(), upToUnsent) == 0,
                    "every line before the unsent one, nothing from it on: " + got + " | " + text);
            c.Check(g_linkState != LINK_STATE_CONNECTED, "the frame knows the link is down");
        },
    });
    return c.Failures();
}

TEST(ProgramToController, ASyncedRunStopsAtTheFirstLineThatCannotGoOut)
{
    EXPECT_EQ(0, wbtest::RunChild("synced_run_without_link", {}, 90000));
}

// The clipboard is one for the whole display, other test programs' too: a
// test holds its turn (a named mutex the clipboard tests share) while it
// puts text there and pastes it.
class ClipboardTurn {
public:
    ClipboardTurn() : m_mutex(CreateMutexA(nullptr, FALSE, "Local\\WorkbenchTestClipboardTurn"))
    {
        if (m_mutex != nullptr)
            WaitForSingleObject(m_mutex, 30000);
    }
    ~ClipboardTurn()
    {
        if (m_mutex != nullptr) {
            ReleaseMutex(m_mutex);
            CloseHandle(m_mutex);
        }
    }
    ClipboardTurn(const ClipboardTurn&) = delete;
    ClipboardTurn& operator=(const ClipboardTurn&) = delete;
    bool Put(const std::string& text)
    {
        if (!OpenClipboard(nullptr))
            return false;
        EmptyClipboard();
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        bool put = false;
        if (char* chars = memory != nullptr ? static_cast<char*>(GlobalLock(memory)) : nullptr) {
            memcpy(chars, text.c_str(), text.size() + 1);
            GlobalUnlock(memory);
            put = SetClipboardData(CF_TEXT, memory) != nullptr;
        }
        if (!put && memory != nullptr)
            GlobalFree(memory);
        CloseClipboard();
        return put;
    }

private:
    HANDLE m_mutex;
};

// The Code Editor of the frame shown, connected to a loopback controller
// that receives every byte it sends, with Sync RA ticked: it loads a file
// (the last file's edits let go) and runs it.
class SyncedEditor {
public:
    explicit SyncedEditor(CheckList& c) : m_c(c) {}
    // The first step: false, and checked, when the editor or the link fails.
    bool Connect(CMainFrame* f)
    {
        if (!ShowEditorConnected(m_c, f, listener.port(), &pad, &editor))
            return false;
        SendMessageA(FindControl(pad, kCodeSyncRa), BM_CLICK, 0, 0);
        m_c.Check(g_netSettings.syncRA == 1, "Sync RA reported to the frame");
        return true;
    }
    void Load(CMainFrame* f, const std::string& file)
    {
        boxes.SetAnswer(IDNO);
        LoadScript(f, file);
        boxes.SetAnswer(IDOK);
    }
    // A synced run: what the controller received of it, and the box it ended with.
    std::string Run(std::string* boxOut)
    {
        const size_t before = listener.received().size(), boxesBefore = boxes.Count();
        SendMessageA(pad, WM_COMMAND, MAKEWPARAM(kCodeRun, BN_CLICKED), 0);  // returns when the run ends
        wbtest::PumpMessages(300);
        *boxOut = boxes.Count() > boxesBefore ? boxes.LastText() : std::string("no box");
        return listener.received().substr(before);
    }

    wbtest::LoopbackPeer listener;
    wbtest::MessageBoxAnswers boxes{IDOK};
    HWND pad = nullptr, editor = nullptr;

private:
    CheckList& m_c;
};

// Edits the user makes to a loaded program with split lines, each followed
// by a synced run to a loopback controller, which receives every byte the
// Code Editor sends:
// - the file's first line is the first piece of its second line; deleting
//   it from the context menu left the pieces unmarked, and the run sent
//   the long line as two commands: it stops before the piece now;
// - the pieces of "N1 G1 X1.5 ..." joined back: the run sends the file's
//   line byte for byte (the blank at the cut was lost);
// - "X5", CR, "Y5" pasted into a file of CR line ends: two lines, no CR in
//   any line the controller receives.
WB_CHILD(synced_run_after_edits_of_pieces)
{
    CheckList c("synced_run_after_edits_of_pieces");
    SyncedEditor e(c);
    wbtest::TempFolder folder;
    const std::string wordy = WordyLine("G01"), blankAtCut = WordyLine("N1 G1");
    folder.Write("like.nc", wordy.substr(0, 511) + "\r\n" + wordy + "\r\nM30\r\n");
    folder.Write("blank.nc", "G21\r\n" + blankAtCut + "\r\nM30\r\n");
    folder.Write("cr.nc", "G00 X0 Y0\rG01 X5\rM2\r");
    HWND& pad = e.pad;
    HWND& editor = e.editor;
    auto load = [&](CMainFrame* f, const std::string& file) { e.Load(f, file); };
    auto run = [&](std::string* boxOut) { return e.Run(boxOut); };
    RunAppSteps({
        [&](CMainFrame* f) { e.Connect(f); },
        [&](CMainFrame* f) {
            load(f, folder.File("like.nc"));
            SendMessageA(editor, EM_SETSEL, 0, 0);
            SendMessageA(pad, WM_COMMAND, kCodeMenuDelete, 0);
            std::string box;
            const std::string sent = run(&box);
            c.Check(sent.empty(), "nothing of the long line went: " + sent);
            c.Check(box.find("from line 0 on (" + wordy.substr(0, kBoxQuoteChars) + "...)") != std::string::npos,
                    "the run stopped before the piece: " + box);
        },
        [&](CMainFrame* f) {
            load(f, folder.File("blank.nc"));
            const int joint = static_cast<int>(SendMessageA(editor, EM_LINEINDEX, 2, 0)) - 2;
            SendMessageA(editor, EM_SETSEL, joint, joint + 2);
            SendMessageA(editor, WM_KEYDOWN, VK_DELETE, 0);
            std::string box;
            const std::string sent = run(&box);
            c.Check(sent == "G21" + blankAtCut + "M30", "the file's line went whole, byte for byte: " + sent);
            c.Check(box == "no box", "and no stop: " + box);
        },
        [&](CMainFrame* f) {
            load(f, folder.File("cr.nc"));
            {
                ClipboardTurn clipboard;
                c.Check(clipboard.Put("X5\rY5"), "the clipboard holds the text");
                SendMessageA(editor, EM_SETSEL, 9, 9);
                SendMessageA(pad, WM_COMMAND, kCodeMenuPaste, 0);
            }
            std::string box;
            const std::string sent = run(&box);
            c.Check(sent == "G00 X0 Y0X5Y5G01 X5M2", "four lines, no CR in any: " + sent);
            c.Check(SendMessageA(editor, EM_GETLINECOUNT, 0, 0) == 5, "the editor shows them as lines");
            SetDlgItemTextA(pad, kCodeEdit, "");  // no question at the exit
        },
    });
    return c.Failures();
}

TEST(ProgramToController, ASyncedRunAfterEditsOfPiecesSendsNoPieceAndNoCr)
{
    EXPECT_EQ(0, wbtest::RunChild("synced_run_after_edits_of_pieces", {}, 90000));
}

// A key as the edit control takes it with `modifier` held: it reads the
// keyboard's state while it handles the key.
void KeyWith(HWND editor, int modifier, UINT key)
{
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const BYTE saved = keys[modifier];
    keys[modifier] = 0x80;
    SetKeyboardState(keys);
    SendMessageA(editor, WM_KEYDOWN, key, 1);
    keys[modifier] = saved;
    SetKeyboardState(keys);
}

// What a synced run to a loopback controller sends after the edits a tester
// made on the frame, and what Save as writes:
// - the second piece of the 593-byte line cut with Shift+Delete and pasted
//   on the last line with Shift+Insert: the controller got the 511 bytes,
//   M30 and the 82 bytes as commands; it gets G00, and the run stops
//   before the first piece;
// - "G05 X9" and Enter typed at the first piece's start: the run stopped at
//   the typed line, calling it a piece, even after the pieces were joined;
//   it goes now, and once the pieces are joined the file's line goes whole;
// - "G00 (Ω)" in a UTF-8 file: the controller got "G00 (O)"; the run stops;
// - Save as of the unedited program: it wrote the long line as two lines;
// - the first piece copied with its line end, another program loaded (or
//   the same one again) and the piece pasted there: the controller got the
//   511 bytes as a command; the run stops before it;
// - Save as of UTF-8 "G01 X−5 (Ω)" to the file's short name: it wrote
//   "G01 X-5 (O)" over the file that Save File refuses to write.
WB_CHILD(synced_run_after_the_testers_edits)
{
    CheckList c("synced_run_after_the_testers_edits");
    SyncedEditor e(c);
    wbtest::TempFolder folder;
    const std::string wordy = WordyLine("G01"), program = "G00\r\n" + wordy + "\r\nM30\r\n";
    folder.Write("split.nc", program);
    folder.Write("omega.nc", "\xEF\xBB\xBF" "G00 (\xCE\xA9)\r\nM30\r\n");
    folder.Write("other.nc", "G1 X0\r\nM2\r\n");
    const std::string minus = "\xEF\xBB\xBF" "G01 X\xE2\x88\x92" "5 (\xCE\xA9)\r\n";
    folder.Write("minus program.nc", minus);
    HWND& editor = e.editor;
    wbtest::MessageBoxAnswers& boxes = e.boxes;
    auto load = [&](CMainFrame* f, const std::string& file) { e.Load(f, file); };
    auto run = [&](std::string* boxOut) { return e.Run(boxOut); };
    auto at = [&](int line, int column) {
        return static_cast<int>(SendMessageA(editor, EM_LINEINDEX, line, 0)) + column;
    };
    std::string box;
    RunAppSteps({
        [&](CMainFrame* f) { e.Connect(f); },
        [&](CMainFrame* f) {
            load(f, folder.File("split.nc"));
            {
                ClipboardTurn clipboard;
                SendMessageA(editor, EM_SETSEL, at(2, 0), at(3, 0));
                KeyWith(editor, VK_SHIFT, VK_DELETE);
                SendMessageA(editor, EM_SETSEL, at(3, 0), at(3, 0));
                KeyWith(editor, VK_SHIFT, VK_INSERT);
            }
            const std::string sent = run(&box);
            c.Check(sent == "G00", "no piece went alone: " + sent);
            c.Check(box.find("from line 1 on (") != std::string::npos, "stopped before the first piece: " + box);
        },
        [&](CMainFrame* f) {
            load(f, folder.File("split.nc"));
            SendMessageA(editor, EM_SETSEL, at(1, 0), at(1, 0));
            for (const char* key = "G05 X9\r"; *key != '\0'; ++key)
                SendMessageA(editor, WM_CHAR, static_cast<WPARAM>(*key), 0);
            std::string sent = run(&box);
            c.Check(sent == "G00G05 X9", "the typed line went: " + sent);
            c.Check(box.find("from line 2 on (") != std::string::npos, "stopped before the first piece: " + box);
            SendMessageA(editor, EM_SETSEL, at(2, 511), at(3, 0));
            SendMessageA(editor, WM_KEYDOWN, VK_DELETE, 0);
            sent = run(&box);
            c.Check(sent == "G00G05 X9" + wordy + "M30", "every line went, the file's line whole: " + sent);
            c.Check(box == "no box", "and no stop: " + box);
        },
        [&](CMainFrame* f) {
            load(f, folder.File("omega.nc"));
            c.Check(boxes.LastText().find("ANSI code page lacks") != std::string::npos,
                    "the load named the line: " + boxes.LastText());
            const std::string sent = run(&box);
            c.Check(sent.empty(), "nothing went: " + sent);
            c.Check(box.find("from line 0 on (") != std::string::npos &&
                        box.find("ANSI code page lacks") != std::string::npos,
                    "the run stopped before the line: " + box);
        },
        [&](CMainFrame* f) {
            load(f, folder.File("split.nc"));
            const std::string copy = folder.File("copy.nc");
            wbtest::ModalDismisser dialog(IDOK, [&](HWND box) {
                for (int field : {0x47c, 0x480})
                    SetDlgItemTextA(box, field, copy.c_str());
            });
            SendMessageA(f->m_hWnd, WM_COMMAND, ID_SCRIPT_FIRST + 4, 0);  // Script > Save as...
            c.Check(wbtest::FileBytes(copy) == program, "Save as wrote the file's bytes: " + wbtest::FileBytes(copy));
        },
        [&](CMainFrame* f) {
            for (const char* then : {"other.nc", "split.nc"}) {
                load(f, folder.File("split.nc"));
                {
                    ClipboardTurn clipboard;
                    SendMessageA(editor, EM_SETSEL, at(1, 0), at(2, 0));
                    KeyWith(editor, VK_CONTROL, VK_INSERT);
                    load(f, folder.File(then));
                    SendMessageA(editor, EM_SETSEL, 0, 0);
                    KeyWith(editor, VK_SHIFT, VK_INSERT);
                }
                const std::string sent = run(&box);
                c.Check(sent.empty(), std::string(then) + ": the piece did not go alone: " + sent);
                c.Check(box.find("from line 0 on (") != std::string::npos, "stopped before the pasted piece: " + box);
            }
        },
        [&](CMainFrame* f) {
            const std::string path = folder.File("minus program.nc");
            load(f, path);
            char shortPath[MAX_PATH] = "";
            GetShortPathNameA(path.c_str(), shortPath, MAX_PATH);
            c.Check(path.find(shortPath) == std::string::npos, std::string("a short name of its own: ") + shortPath);
            const size_t boxesBefore = boxes.Count();
            wbtest::ModalDismisser dialog(IDOK, [&](HWND shown) {
                if (GetDlgItem(shown, 0x47c) == nullptr && GetDlgItem(shown, 0x480) == nullptr) {
                    PostMessageA(shown, WM_COMMAND, IDYES, 0);  // the save dialog's "replace it?"
                    return;
                }
                for (int field : {0x47c, 0x480})
                    SetDlgItemTextA(shown, field, shortPath);
            });
            SendMessageA(f->m_hWnd, WM_COMMAND, ID_SCRIPT_FIRST + 4, 0);  // Script > Save as...
            c.Check(wbtest::FileBytes(path) == minus, "the file byte for byte: " + wbtest::FileBytes(path));
            c.Check(boxes.Count() == boxesBefore + 1 && boxes.LastText().find("is not saved over") != std::string::npos,
                    "a box says why: " + boxes.LastText());
        },
    });
    return c.Failures();
}

TEST(ProgramToController, ASyncedRunAfterTheTestersEditsSendsWhatTheEditorShows)
{
    EXPECT_EQ(0, wbtest::RunChild("synced_run_after_the_testers_edits", {}, 90000));
}

// Pane 0 of the status bar shows the Connect Tool's latest report: a send
// it refused (a text too long for one send) and then lines it sent. It kept
// "Send Data Error" through every later line, so the user saw a failure
// that had long passed.
WB_CHILD(send_reports_in_pane_zero)
{
    CheckList c("send_reports_in_pane_zero");
    wbtest::LoopbackPeer listener;
    wbtest::MessageBoxAnswers boxes(IDOK);
    RunAppSteps({[&](CMainFrame* f) {
        HWND link = g_barState.linkStripWnd;
        if (!c.Check(link != nullptr && ConnectTool(link, listener.port()), "connected to the listener"))
            return;
        auto* status = static_cast<CStatusBar*>(CWnd::FromHandlePermanent(GetDlgItem(f->m_hWnd, AFX_IDW_STATUS_BAR)));
        if (!c.Check(status != nullptr, "the status bar"))
            return;
        auto pane = [&] { return std::string(status->GetPaneText(0).GetString()); };
        auto send = [&](const std::string& text) {
            SetDlgItemTextA(link, kLinkSendText, text.c_str());
            SendMessageA(link, WM_COMMAND, MAKEWPARAM(kLinkSend, BN_CLICKED), 0);
        };
        std::string sent;
        for (int round = 0; round < 2; ++round) {
            send(std::string(2100, 'x'));
            c.Check(pane() == "Send Data Error", "a refused send: " + pane());
            for (int i = 0; i < 3; ++i) {
                const std::string line = "MOVJ P" + std::to_string(round * 3 + i);
                sent += line;
                send(line);
                if (!c.Check(wbtest::PumpUntil([&] { return listener.received() == sent; }, 15000),
                             "the controller got " + line + ": " + listener.received()) ||
                    !c.Check(wbtest::PumpUntil([&] { return pane() == "Send Data OK"; }, 15000),
                             "pane 0 after " + line + ": " + pane()))
                    return;
            }
        }
        c.Check(boxes.Count() == 2, "a box for each refused send: " + std::to_string(boxes.Count()));
    }});
    return c.Failures();
}

TEST(ProgramToController, StatusPaneZeroShowsTheLatestSendReport)
{
    EXPECT_EQ(0, wbtest::RunChild("send_reports_in_pane_zero", {}, 90000));
}

// Two starts in one process, as TrayStarter makes them: the second start's
// editor shows "Sync RA" cleared, and nothing of its run reaches the
// controller until the user ticks the box again.
WB_CHILD(sync_ra_ends_with_its_start)
{
    CheckList c("sync_ra_ends_with_its_start");
    wbtest::LoopbackPeer listener;
    auto run = [](HWND pad, const char* program) {
        SetDlgItemTextA(pad, kCodeEdit, program);
        SendMessageA(pad, WM_COMMAND, MAKEWPARAM(kCodeRun, BN_CLICKED), 0);
    };
    RunAppSteps({[&](CMainFrame*) {
        HWND pad = g_barState.programPadWnd;
        if (!c.Check(pad && ConnectTool(g_barState.linkStripWnd, listener.port()), "first start connected"))
                return;
        SendMessageA(FindControl(pad, kCodeSyncRa), BM_CLICK, 0, 0);
        run(pad, "A1\r\n");
        c.Check(wbtest::PumpUntil([&] { return listener.received() == "A1"; }, 5000), "the first start's line went");
    }});
    RunAppSteps({[&](CMainFrame*) {
        HWND pad = g_barState.programPadWnd;
        HWND sync = FindControl(pad, kCodeSyncRa);
        c.Check(SendMessageA(sync, BM_GETCHECK, 0, 0) == BST_UNCHECKED, "the new editor's box is cleared");
        c.Check(g_netSettings.syncRA == 0 && g_linkState == LINK_STATE_IDLE, "the frame starts unsynced, unlinked");
        if (!c.Check(ConnectTool(g_barState.linkStripWnd, listener.port()), "second start connected"))
                return;
        run(pad, "B1\r\nB2\r\n");
        wbtest::PumpMessages(300);
        c.Check(listener.received() == "A1", "nothing went without the tick: " + listener.received());
        SendMessageA(sync, BM_CLICK, 0, 0);
        run(pad, "B1\r\nB2\r\n");
        c.Check(wbtest::PumpUntil([&] { return listener.received() == "A1B1B2"; }, 5000),
                "ticked, the run goes out: " + listener.received());
    }});
    return c.Failures();
}

TEST(ProgramToController, SyncRaAndTheLinkStateEndWithTheirStart)
{
    EXPECT_EQ(0, wbtest::RunChild("sync_ra_ends_with_its_start", {}, 90000));
}

// Options > System Option while the Connect Tool is connected to an
// address of the user's: Cancel leaves the tool's address and port as they
// are (they went back to the settings file's values, 2000 for the port,
// while the link stayed up to the typed address).
WB_CHILD(system_option_cancel_keeps_connect_tool)
{
    CheckList c("system_option_cancel_keeps_connect_tool");
    wbtest::LoopbackPeer listener;
    static const int kSysTree = 1003, kSysPort = 2024;
    RunAppSteps({[&](CMainFrame* frame) {
        HWND link = g_barState.linkStripWnd;
        if (!c.Check(link && ConnectTool(link, listener.port()), "connected to the listener"))
            return;
        const std::string port = std::to_string(listener.port());
        c.Check(WindowText(GetDlgItem(link, 5001)) == port, "the tool shows the port typed");
        bool cancelled = false;
        {
            optiontest::DialogScript cancel(
                kSysTree, [](HWND d) { SetDlgItemTextA(optiontest::SelectPage(d, kSysTree, 4), kSysPort, "7000"); },
                IDCANCEL);
            SendMessageA(frame->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_OPTION_FIRST, 0), 0);
            cancelled = cancel.Ran();
        }
        c.Check(cancelled, "the System Setting dialog showed and was cancelled");
        c.Check(WindowText(GetDlgItem(link, 5001)) == port,
                "the port after Cancel: " + WindowText(GetDlgItem(link, 5001)));
        c.Check(WindowText(GetDlgItem(link, 5013)) == "127.0.0.1",
                "the address after Cancel: " + WindowText(GetDlgItem(link, 5013)));
        c.Check(g_linkState == LINK_STATE_CONNECTED && listener.ended() == 0, "still connected");
    }});
    return c.Failures();
}

TEST(ProgramToController, SystemOptionCancelLeavesTheConnectToolAsItIs)
{
    EXPECT_EQ(0, wbtest::RunChild("system_option_cancel_keeps_connect_tool", {}, 90000));
}

// A program with a line longer than the editor's line, loaded from its
// file through Script > Load Script's open dialog: the editor shows it in
// pieces, cut inside a word ("... X1.5 X1" | ".5 X1.5 ..."). With "Sync RA"
// ticked the run stops before the first piece, and the editor shows that
// line selected, as painted on the frame after the box, not only in its
// state (the edit painted none of it under Wine); the first piece changed
// by one character stays a piece, and nothing of it reaches the controller.
// A program whose lines end in a CR alone runs as its lines.
WB_CHILD(synced_run_stops_before_a_piece)
{
    CheckList c("synced_run_stops_before_a_piece");
    wbtest::LoopbackPeer listener;
    wbtest::MessageBoxAnswers boxes(IDOK);
    wbtest::TempFolder folder;
    const std::string line = WordyLine("G01");
    folder.Write("split.nc", "G21 G90\r\n" + line + "\r\nM30\r\n");
    const std::string path = folder.File("split.nc");
    HWND pad = nullptr, editor = nullptr, sync = nullptr;
    auto run = [&] {
        const size_t before = boxes.Count();
        SendMessageA(pad, WM_COMMAND, MAKEWPARAM(kCodeRun, BN_CLICKED), 0);  // returns when the run ends
        return boxes.Count() == before + 1 ? boxes.LastText() : std::string("no box");
    };
    RunAppSteps({
        [&](CMainFrame* f) {
            if (!ShowEditorConnected(c, f, listener.port(), &pad, &editor))
                return;
            sync = FindControl(pad, kCodeSyncRa);
            LoadScript(f, path);
            c.Check(SendMessageA(editor, EM_GETLINECOUNT, 0, 0) == 5, "the file in the editor, its long line in two");
            c.Check(boxes.Count() == 1 && boxes.LastText().find("longer than") != std::string::npos,
                    "the load named the split line: " + boxes.LastText());
        },
        [&](CMainFrame* f) {
            SendMessageA(sync, BM_CLICK, 0, 0);
            boxes.WhileShown([&](const wbtest::MessageBoxCall&) {
                SetFocus(f->GetMainViewWnd());  // as the box takes it
                return 0;
            });
            const std::string said = run();
            c.Check(said.find("from line 1 on (" + line.substr(0, kBoxQuoteChars) + "...)") != std::string::npos,
                    "the box names the piece by its head: " + said);
            DWORD start = 0, end = 0;
            SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            c.Check(start == 9 && end == 522, "the piece's line selected: " + std::to_string(start) + "-" +
                                                  std::to_string(end));
            c.Check(wbtest::PumpUntil([&] { return listener.received() == "G21 G90"; }, 5000),
                    "the line before it went, nothing of it: " + listener.received());
        },
        [&](CMainFrame*) {
            // The frame's loop has painted what the run left.
            c.Check(wbtest::PaintedSelectionPixels(editor, 1) > 0, "the stopped line shows selected");
            c.Check(wbtest::PaintedSelectionPixels(editor, 0) == 0, "the line before it does not");
            c.Check(wbtest::PaintedSelectionPixels(editor, 2) == 0, "nor its second piece");
            // X1.5 made X7.5 at the piece's start, as the user types it.
            SendMessageA(editor, EM_SETSEL, 14, 15);
            SendMessageA(editor, WM_CHAR, '7', 0);
            const std::string said = run();
            c.Check(said.find("from line 1 on (G01 X7.5 X1.5") != std::string::npos, "stopped before it: " + said);
            wbtest::PumpMessages(300);
            c.Check(listener.received() == "G21 G90G21 G90", "nothing of the piece went: " + listener.received());
            boxes.WhileShown(nullptr);
        },
        [&](CMainFrame* f) {
            // Lines that end in a CR alone go as lines, without the CRs.
            folder.Write("cr.nc", "G0 X0\rG1 X2\rM2\r");
            boxes.SetAnswer(IDNO);  // the edit above let go
            LoadScript(f, folder.File("cr.nc"));
            boxes.SetAnswer(IDOK);
            const std::string before = listener.received();
            SendMessageA(pad, WM_COMMAND, MAKEWPARAM(kCodeRun, BN_CLICKED), 0);
            c.Check(wbtest::PumpUntil([&] { return listener.received() == before + "G0 X0G1 X2M2"; }, 5000),
                    "three lines went: " + listener.received().substr(before.size()));
        },
    });
    return c.Failures();
}

TEST(ProgramToController, ASyncedRunStopsBeforeAPieceAndShowsItOnTheFrame)
{
    EXPECT_EQ(0, wbtest::RunChild("synced_run_stops_before_a_piece", {}, 90000));
}

// A box that quotes a program line fits the screen, as the system draws it
// over the frame: a synced run stops before a piece of a 598-byte line of
// one word ("G01X" and 594 ones, split at load), before a typed line too
// long to send, and at a line of one word that could not go out once the
// controller had gone. Quoting the line whole, the first box was 3672
// pixels wide, its title and words off the 1280-pixel screen.
WB_CHILD(run_stop_boxes_fit_the_screen)
{
    CheckList c("run_stop_boxes_fit_the_screen");
    wbtest::LoopbackPeer listener;
    wbtest::MessageBoxAnswers boxes(IDOK);
    wbtest::TempFolder folder;
    const std::string oneWord = "G01X" + std::string(594, '1');
    folder.Write("oneword.nc", "G21 G90\r\n" + oneWord + "\r\nM30\r\n");
    std::vector<RECT> shown;
    auto measure = [&](const wbtest::MessageBoxCall& call) {
        shown.push_back(wbtest::ShowSystemMessageBox(call));
        return 0;
    };
    // The one box shown since the last look, on the screen; it names the
    // line by its head.
    auto fits = [&](const std::string& what, const std::string& line) {
        if (!c.Check(shown.size() == 1, what + ": one box shown, not " + std::to_string(shown.size())))
            return;
        const RECT r = shown[0];
        shown.clear();
        c.Check(r.right - r.left <= 1280 && r.left >= 0 && r.right <= GetSystemMetrics(SM_CXSCREEN) && r.top >= 0 &&
                    r.bottom <= GetSystemMetrics(SM_CYSCREEN),
                what + ": the box lies on the screen: x " + std::to_string(r.left) + ".." + std::to_string(r.right) +
                    ", y " + std::to_string(r.top) + ".." + std::to_string(r.bottom));
        const std::string said = boxes.LastText();
        c.Check(said.find("(" + line.substr(0, kBoxQuoteChars) + "...)") != std::string::npos,
                what + ": the box names the line by its head: " + said);
    };
    HWND pad = nullptr, editor = nullptr;
    auto run = [&] { SendMessageA(pad, WM_COMMAND, MAKEWPARAM(kCodeRun, BN_CLICKED), 0); };
    std::atomic<bool> stop{false};
    std::thread killer;
    RunAppSteps({
        [&](CMainFrame* f) {
            if (!ShowEditorConnected(c, f, listener.port(), &pad, &editor))
                return;
            LoadScript(f, folder.File("oneword.nc"));
            c.Check(SendMessageA(editor, EM_GETLINECOUNT, 0, 0) == 5, "the file in the editor, its long line in two");
            SendMessageA(FindControl(pad, kCodeSyncRa), BM_CLICK, 0, 0);
            c.Check(g_netSettings.syncRA == 1, "Sync RA ticked");
        },
        [&](CMainFrame*) {
            boxes.WhileShown(measure);
            run();
            fits("a piece of a split line", oneWord);
            // Typed into an empty editor, a line too long for a program line record.
            SendMessageA(pad, WM_CODE_COMMAND, CODE_FILE, CODE_FILE_CLOSE);
            SetWindowTextA(editor, ("G1 X0\r\n" + oneWord + oneWord + "\r\n").c_str());
            run();
            fits("a line too long to send", oneWord);
            // Lines of one word each after the first; the controller goes
            // away once it has the first, and the run stops at whichever
            // line is the first that cannot go out.
            std::string program = "N1\r\n";
            for (char digit = '2'; digit <= '7'; ++digit)
                program += "G01X" + std::string(900, digit) + "\r\n";
            SetWindowTextA(editor, program.c_str());
            const size_t before = listener.received().size();
            killer = std::thread([&, before] {
                while (!stop && listener.received().size() < before + 2)
                    Sleep(5);
                listener.EndConnection();
            });
            run();  // the frame's box comes from its own loop, after this step
            stop = true;
            killer.join();
        },
        [&](CMainFrame*) {
            boxes.WhileShown(nullptr);
            char line[1024] = {};
            *reinterpret_cast<WORD*>(line) = sizeof line - 1;
            DWORD start = 0;
            SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
            const LRESULT at = SendMessageA(editor, EM_LINEFROMCHAR, start, 0);
            const LRESULT n = SendMessageA(editor, EM_GETLINE, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(line));
            c.Check(at >= 1 && n > 900, "the run stopped at a long line: line " + std::to_string(at));
            fits("the link lost", std::string(line, static_cast<size_t>(n)));
            boxes.SetAnswer(IDNO);  // the typed program let go
            SendMessageA(pad, WM_CODE_COMMAND, CODE_FILE, CODE_FILE_CLOSE);
        },
    });
    if (killer.joinable()) {
        stop = true;
        killer.join();
    }
    return c.Failures();
}

TEST(ProgramToController, BoxesThatQuoteALineFitTheScreen)
{
    EXPECT_EQ(0, wbtest::RunChild("run_stop_boxes_fit_the_screen", {}, 90000));
}
