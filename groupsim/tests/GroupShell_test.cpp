// The robot-group shell running in the test's process, as a launcher runs
// it: the bars and which of them show, what the Robot Group panel is given
// at the start, the close question, the About box, the exit order of the
// windows and the language library, and the shell through its export. The
// shell runs in a copy of the program folder whose CellRoster.dll is a
// recording panel (GroupPanelRecorder), so the tests see exactly what the
// panel was given; the test's message hook records what it was sent.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppMessages.h"
#include "BarMessenger.h"
#include "ControlBar.h"
#include "DockBar.h"
#include "GroupDriver.h"
#include "GroupResourceIds.h"
#include "MainFrame.h"
#include "PanelHook.h"
#include "ProgramCopy.h"
#include "QuorixCellRosterApp.h"
#include "ResourceText.h"
#include "SettingsRecords.h"
#include "TestSupport.h"

namespace {

// Counts failed checks of a child mode and prints them.
class CheckList {
public:
    explicit CheckList(const char* name) : m_name(name) {}
    void Check(bool ok, const std::string& what)
    {
        if (ok)
            return;
        ++m_failures;
        std::fprintf(stderr, "%s: %s\n", m_name, what.c_str());
    }
    int Failures() const { return m_failures; }

private:
    const char* m_name;
    int m_failures = 0;
};

const char kBoxText[] = "Are you sure to exit program?";
const char kAppTitle[] = "QuorixCellRoster";
const int kNodeTree = 1020;    // the robot group panel's tree
const int kStatusLine = 8003;  // and its status line

// A program folder copy whose CellRoster.dll is the recording panel.
std::unique_ptr<ProgramCopy> RecorderFolder()
{
    auto copy = std::make_unique<ProgramCopy>(std::vector<std::string>{"CellRoster.dll"});
    copy->Copy("GroupPanelRecorder.dll", "CellRoster.dll");
    return copy;
}

struct CreateCall {
    HWND parent, notifyWnd;
    UINT notifyMsg;
    int style, language;
    HWND panel;
};

// The recorder's creation calls, read from the CellRoster.dll the shell loaded.
std::vector<CreateCall> RecordedCreateCalls()
{
    std::vector<CreateCall> calls;
    HMODULE panel = GetModuleHandleA((wbtest::ProgramFolder() + "CellRoster.dll").c_str());
    auto read = panel ? reinterpret_cast<int (*)(INT_PTR*, int)>(
                            reinterpret_cast<void*>(GetProcAddress(panel, "RecordedCreateCalls")))
                      : nullptr;
    if (!read)
        return calls;
    INT_PTR v[8 * 6] = {};
    const int count = read(v, 8);
    for (int i = 0; i < count && i < 8; ++i) {
        const INT_PTR* c = v + i * 6;
        calls.push_back({reinterpret_cast<HWND>(c[0]), reinterpret_cast<HWND>(c[1]), static_cast<UINT>(c[2]),
                         static_cast<int>(c[3]), static_cast<int>(c[4]), reinterpret_cast<HWND>(c[5])});
    }
    return calls;
}

UINT DockSide(CControlBar* bar)
{
    return bar && bar->m_pDockBar ? static_cast<UINT>(bar->m_pDockBar->GetDlgCtrlID()) : 0;
}

bool Shown(CControlBar* bar)
{
    return bar && bar->GetSafeHwnd() && bar->IsWindowVisible();
}

RECT WindowRect(HWND hwnd)
{
    RECT r = {};
    GetWindowRect(hwnd, &r);
    return r;
}

std::string MenuText(HMENU menu, UINT item, UINT flags)
{
    char text[256] = {};
    GetMenuStringA(menu, item, text, sizeof text, flags);
    return text;
}

// The window of a control id anywhere under `parent` (a docked bar's
// parent is its dock bar, not the frame).
HWND FindDescendant(HWND parent, int id)
{
    struct Search {
        int id;
        HWND found;
    } search = {id, nullptr};
    EnumChildWindows(parent, [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        if (GetDlgCtrlID(w) != s->id)
            return TRUE;
        s->found = w;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string WindowText(HWND hwnd)
{
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

// Records, for the frame's WM_DESTROY, whether the language library was
// still loaded then.
HHOOK g_destroyHook = nullptr;
HWND g_watchedFrame = nullptr;
int g_frameDestroyed = 0;
bool g_languageLoadedAtDestroy = false;

LRESULT CALLBACK WatchDestroy(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && m->message == WM_DESTROY && m->hwnd == g_watchedFrame) {
        ++g_frameDestroyed;
        g_languageLoadedAtDestroy = GroupApp().LanguageLibrary() != nullptr &&
                                    GroupApp().LanguageLibrary() != GetModuleHandleA(nullptr);
    }
    return CallNextHookEx(g_destroyHook, code, wParam, lParam);
}

}  // namespace

// ---- child modes, run in the copied program folder -----------------------------

WB_CHILD(group_bars_and_start_data)
{
    (void)args;
    CheckList c("group_bars_and_start_data");
    PanelHook hook;
    HWND panel = nullptr;
    const int result = RunGroupSteps({
        [&](CMainFrame* f) {
            for (int index : {BAR_CODE, BAR_PANEL, BAR_FEED, BAR_LINK, BAR_GROUP})
                c.Check(f->DockingBar(index) && f->DockingBar(index)->GetSafeHwnd(), "bar " + std::to_string(index) + " created");
            c.Check(f->DockingBar(BAR_TASK) == nullptr && GetDlgItem(f->m_hWnd, 10000) == nullptr,
                    "no Action Panel bar");
            c.Check(g_barState.taskStripWnd == nullptr, "no Action Panel window");
            c.Check(Shown(f->DockingBar(BAR_GROUP)), "Robot Group shown");
            for (int index : {BAR_CODE, BAR_PANEL, BAR_FEED, BAR_LINK})
                c.Check(!Shown(f->DockingBar(index)), "bar " + std::to_string(index) + " hidden");
            c.Check(DockSide(f->DockingBar(BAR_GROUP)) == AFX_IDW_DOCKBAR_LEFT, "Robot Group docked left");
            c.Check(DockSide(f->DockingBar(BAR_CODE)) == AFX_IDW_DOCKBAR_LEFT, "Code Editor docked left");
            c.Check(DockSide(f->DockingBar(BAR_FEED)) == AFX_IDW_DOCKBAR_RIGHT, "RT Message docked right");
            c.Check(DockSide(f->DockingBar(BAR_LINK)) == AFX_IDW_DOCKBAR_RIGHT, "Connect Tool docked right");
            c.Check(f->DockingBar(BAR_PANEL) && f->DockingBar(BAR_PANEL)->m_pDockBar == nullptr,
                    "Status Panel not docked");
            c.Check(g_barState.sidePanelWnd && IsWindow(g_barState.sidePanelWnd), "Status Panel window exists");
            // The group bar fills the left of the client area, the empty view the rest.
            c.Check(f->GetMainView() && f->GetMainView()->IsWindowVisible(), "view shown");
            if (f->GetMainView() && f->DockingBar(BAR_GROUP)) {
                const RECT bar = WindowRect(f->DockingBar(BAR_GROUP)->m_hWnd);
                const RECT view = WindowRect(f->GetMainView()->m_hWnd);
                c.Check(bar.right <= view.left && view.right > view.left, "Robot Group left of the view");
                c.Check((GetWindowLongA(f->GetMainView()->m_hWnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0,
                        "view has a client edge");
            }
            c.Check(WindowText(f->m_hWnd) == "Quorix Workcell", "title: " + WindowText(f->m_hWnd));
            // The panel was made by CreateCellRoster (bar, frame, 41195, 4, 0).
            const std::vector<CreateCall> calls = RecordedCreateCalls();
            c.Check(calls.size() == 1, "one CreateCellRoster call, got " + std::to_string(calls.size()));
            if (!calls.empty()) {
                const CreateCall& call = calls[0];
                c.Check(call.parent == f->DockingBar(BAR_GROUP)->m_hWnd, "panel parent is the bar");
                c.Check(call.notifyWnd == f->m_hWnd && call.notifyMsg == WM_GROUP_NOTIFY, "notify frame, 41195");
                c.Check(call.style == 4 && call.language == 0, "style 4, language 0");
                panel = call.panel;
                c.Check(g_barState.cellRosterWnd == panel, "the bar table holds the panel");
                c.Check(IsWindowVisible(panel), "panel shown");
            }
            // The caption's close button does not hide the Robot Group bar.
            HWND groupBar = f->DockingBar(BAR_GROUP)->m_hWnd;
            SendMessageA(groupBar, WM_NCLBUTTONUP, HTCLOSE, 0);
            c.Check(Shown(f->DockingBar(BAR_GROUP)), "close button leaves Robot Group shown");
        },
    });
    c.Check(result == 0, "start returned 0");
    // The panel's start data, exactly: colour, font height, then the path.
    std::vector<PanelMessage> toPanel;
    for (const PanelMessage& m : hook.All())
        if (m.window == panel)
            toPanel.push_back(m);
    c.Check(toPanel.size() == 3, "three start messages, got " + std::to_string(toPanel.size()));
    if (toPanel.size() >= 3) {
        c.Check(toPanel[0].msg == WM_GROUP_COMMAND && toPanel[0].wParam == GROUPPANEL_BK_COLOR &&
                    toPanel[0].lParam == 0xCDCDCD, "first (2, 0xCDCDCD)");
        c.Check(toPanel[1].msg == WM_GROUP_COMMAND && toPanel[1].wParam == GROUPPANEL_FONT_HEIGHT &&
                    toPanel[1].lParam == 16, "then (1, 16)");
        c.Check(toPanel[2].msg == WM_COPYDATA && toPanel[2].channel == COPYDATA_BAR_TEXT &&
                    toPanel[2].code == GROUPPANEL_TEXT_DB_PATH, "then the bar text, code 0");
        const std::string expected = wbtest::ProgramFolder() + "devices.db";
        c.Check(toPanel[2].text == expected, "path " + toPanel[2].text + " is " + expected);
    }
    // No other panel got start data, and closing with Yes sent no close request.
    for (UINT msg : {WM_PANEL_COMMAND, WM_TASK_COMMAND, WM_CODE_COMMAND, WM_FEED_COMMAND, WM_LINK_PANEL})
        c.Check(hook.Of(msg).empty(), "no message " + std::to_string(msg));
    for (const PanelMessage& m : hook.Of(WM_GROUP_COMMAND))
        c.Check(m.wParam != GROUPPANEL_CLOSE, "no close request to the panel");
    c.Check(!IsWindow(panel), "panel window ended with the frame");
    return c.Failures();
}

WB_CHILD(group_close_no_yes)
{
    (void)args;
    CheckList c("group_close_no_yes");
    wbtest::MessageBoxAnswers boxes(IDNO);
    HWND frameWnd = nullptr;
    const int result = RunGroupSteps({
        [&](CMainFrame* f) {
            frameWnd = f->m_hWnd;
            boxes.SetAnswer(IDNO);
            f->SendMessage(WM_CLOSE);
            c.Check(IsWindow(frameWnd), "No keeps the frame");
            // File Exit asks the same question.
            f->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
            c.Check(IsWindow(frameWnd), "No to File Exit keeps the frame");
            boxes.SetAnswer(IDYES);
            f->PostMessage(WM_CLOSE);
        },
        [&](CMainFrame*) { c.Check(false, "the frame outlived Yes"); },
    });
    c.Check(result == 0, "start returned 0");
    c.Check(!IsWindow(frameWnd) && FindGroupFrame() == nullptr, "Yes closed the frame");
    c.Check(boxes.Count() == 3, "three questions, got " + std::to_string(boxes.Count()));
    for (const wbtest::MessageBoxCall& box : boxes.Calls()) {
        c.Check(box.text == kBoxText, "text " + box.text);
        c.Check(box.caption == kAppTitle, "caption names the group application: " + box.caption);
        c.Check(box.type == (MB_YESNO | MB_ICONQUESTION), "yes/no question");
        c.Check(box.owner == frameWnd, "owned by the frame");
    }
    MSG quit;
    c.Check(!PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE), "no quit left for the caller");
    return c.Failures();
}

WB_CHILD(group_about_and_texts)
{
    (void)args;
    CheckList c("group_about_and_texts");
    std::string caption, version;
    wbtest::ModalDismisser dismisser(IDOK, [&](HWND dialog) {
        caption = WindowText(dialog);
        version = WindowText(GetDlgItem(dialog, IDC_ABOUT_VERSION));
    });
    const int result = RunGroupSteps({
        [&](CMainFrame* f) {
            c.Check(GroupApp().LanguageLibrary() && GroupApp().LanguageLibrary() != GetModuleHandleA(nullptr),
                    "res\\1033\\QuorixCellRosterRes.dll loaded");
            c.Check(CResourceText::Load(IDS_APP_TITLE) == kAppTitle, "application title");
            c.Check(CResourceText::Load(IDS_BAR_GROUP) == "Robot Group", "bar title");
            HMENU menu = GetMenu(f->m_hWnd);
            c.Check(menu && GetMenuItemCount(menu) == 4, "File, Edit, View, Help");
            c.Check(MenuText(menu, ID_APP_ABOUT, MF_BYCOMMAND) == "&About QuorixCellRoster...",
                    "Help item: " + MenuText(menu, ID_APP_ABOUT, MF_BYCOMMAND));
            c.Check(GetMenuItemID(GetSubMenu(menu, 0), 0) == ID_APP_EXIT, "File Exit");
            HWND toolBar = f->ToolBar().m_hWnd;
            c.Check(toolBar && SendMessageA(toolBar, TB_BUTTONCOUNT, 0, 0) == 7, "tool bar of 7 (with separators)");
            c.Check(f->StatusBar().IsWindowVisible(), "status bar shown");
            f->SendMessage(WM_COMMAND, ID_APP_ABOUT, 0);
        },
    });
    c.Check(result == 0, "start returned 0");
    c.Check(caption == "About QuorixCellRoster", "About caption: " + caption);
    c.Check(version == "QuorixCellRoster 1.1.9 64-bit", "version: " + version);
    return c.Failures();
}

WB_CHILD(group_quit_while_open)
{
    (void)args;
    CheckList c("group_quit_while_open");
    g_destroyHook = SetWindowsHookExA(WH_CALLWNDPROC, WatchDestroy, nullptr, GetCurrentThreadId());
    HWND panel = nullptr;
    const int result = RunGroupSteps({
        [&](CMainFrame* f) {
            g_watchedFrame = f->m_hWnd;
            panel = g_barState.cellRosterWnd;
            // A quit from elsewhere on the thread ends the loop with the frame open.
            PostQuitMessage(0);
        },
    });
    c.Check(result == 0, "start returned 0");
    c.Check(g_frameDestroyed == 1, "frame destroyed once during the exit step");
    c.Check(g_languageLoadedAtDestroy, "language library still loaded while the frame ended");
    c.Check(!IsWindow(g_watchedFrame) && !IsWindow(panel), "frame and panel gone");
    c.Check(GroupApp().LanguageLibrary() == nullptr, "language library freed");
    c.Check(GetModuleHandleA((wbtest::ProgramFolder() + "CellRoster.dll").c_str()) == nullptr,
            "panel library freed");
    MSG quit;
    c.Check(!PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE), "no quit left for the caller");
    // A normal close keeps the same order.
    g_frameDestroyed = 0;
    g_languageLoadedAtDestroy = false;
    RunGroupSteps({[&](CMainFrame* f) { g_watchedFrame = f->m_hWnd; }});
    c.Check(g_frameDestroyed == 1 && g_languageLoadedAtDestroy, "closed frame ends before the language library");
    UnhookWindowsHookEx(g_destroyHook);
    return c.Failures();
}

// Load, start, close, free, twice: what TrayStarter does per button press.
WB_CHILD(group_through_export)
{
    (void)args;
    CheckList c("group_through_export");
    for (int run = 0; run < 2; ++run) {
        bool loaded = false;
        bool sawPanel = false;
        const int result = RunGroupThroughDll(
            [&](HWND frame) {
                HWND bar = FindDescendant(frame, 10006);
                sawPanel = bar && IsWindowVisible(bar) && GetWindow(bar, GW_CHILD) != nullptr;
            },
            &loaded);
        c.Check(loaded, "StartSimCellRoster exported by name");
        c.Check(result == 0, "returned 0");
        c.Check(sawPanel, "Robot Group bar with its panel, run " + std::to_string(run + 1));
        c.Check(FindGroupFrame() == nullptr, "frame gone");
    }
    return c.Failures();
}

// The real robot group panel keeps its tree in the devices.db it was given:
// the root's name shown by the panel is args[0].
WB_CHILD(group_tree_in_devices_db)
{
    CheckList c("group_tree_in_devices_db");
    const std::string expected = args.empty() ? std::string() : args[0];
    std::string root;
    RunGroupSteps({
        [&](CMainFrame*) {
            HWND tree = GetDlgItem(g_barState.cellRosterWnd, kNodeTree);
            HTREEITEM item = tree ? TreeView_GetRoot(tree) : nullptr;
            char text[256] = {};
            TVITEMA tv = {};
            tv.mask = TVIF_TEXT;
            tv.hItem = item;
            tv.pszText = text;
            tv.cchTextMax = sizeof text;
            if (item && SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv)))
                root = text;
        },
    });
    c.Check(root == expected, "root node " + root + ", expected " + expected);
    return c.Failures();
}

// Enter and Esc, as the keyboard posts them through the shell's loop, in
// the real Robot Group panel's tree and in the group shell's Code Editor
// and Connect Tool: every panel stays, the tree with its nodes.
WB_CHILD(group_panel_keys)
{
    (void)args;
    CheckList c("group_panel_keys");
    HWND group = nullptr, pad = nullptr, link = nullptr;
    RunGroupSteps({
        [&](CMainFrame*) {
            group = g_barState.cellRosterWnd;
            pad = g_barState.programPadWnd;
            link = g_barState.linkStripWnd;
            c.Check(group && pad && link, "the three panels exist");
            SetFocus(nullptr);  // Enter must not find a push button
            for (HWND control : {GetDlgItem(group, kNodeTree), GetDlgItem(pad, 1020), GetDlgItem(link, 5003),
                                 GetDlgItem(link, 5005)}) {
                c.Check(control != nullptr, "a control to press keys in");
                for (UINT key : {VK_RETURN, VK_ESCAPE}) {
                    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
                    PostMessageA(control, WM_KEYDOWN, key, scan | 1);
                    PostMessageA(control, WM_KEYUP, key, scan | 1 | (LPARAM(3) << 30));
                }
            }
        },
        [&](CMainFrame*) {
            c.Check(IsWindow(group) && g_barState.cellRosterWnd == group, "the Robot Group panel stays");
            c.Check(IsWindow(pad) && IsWindow(link), "the Code Editor and Connect Tool stay");
            HWND tree = GetDlgItem(group, kNodeTree);
            c.Check(tree && TreeView_GetRoot(tree) != nullptr, "the tree keeps its nodes");
        },
    });
    return c.Failures();
}

// The rows of `control` that its painting inked: the first and the last
// whose pixels differ from its bottom right corner's, -1 for none.
std::pair<int, int> InkedRows(HWND control)
{
    UpdateWindow(control);
    RECT client;
    GetClientRect(control, &client);
    HDC window = GetDC(control);
    const COLORREF background = GetPixel(window, client.right - 1, client.bottom - 1);
    std::pair<int, int> rows(-1, -1);
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            if (GetPixel(window, x, y) != background) {
                rows.first = rows.first < 0 ? y : rows.first;
                rows.second = y;
                break;
            }
        }
    }
    ReleaseDC(control, window);
    return rows;
}

// The Robot Group panel's status line is one row: "Arm1 connected to
// 127.0.0.1:47321" wrapped in the docked panel, and its second row was cut
// at the panel's bottom. What does not fit ends in "...", and the line's
// tip shows it whole.
WB_CHILD(group_status_line_one_row)
{
    (void)args;
    CheckList c("group_status_line_one_row");
    RunGroupSteps({
        [&](CMainFrame*) {
            HWND status = GetDlgItem(g_barState.cellRosterWnd, kStatusLine);
            c.Check(status != nullptr, "the status line");
            if (status == nullptr)
                return;
            SetWindowTextA(status, "Arm1 connected to 127.0.0.1:47321");
            HDC dc = GetDC(status);
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(status, WM_GETFONT, 0, 0)));
            TEXTMETRICA metrics = {};
            GetTextMetricsA(dc, &metrics);
            SIZE whole = {};
            GetTextExtentPoint32A(dc, "Arm1 connected to 127.0.0.1:47321", 33, &whole);
            SelectObject(dc, old);
            ReleaseDC(status, dc);
            RECT r;
            GetClientRect(status, &r);
            c.Check(whole.cx > r.right, "the docked line is narrower than the text: " + std::to_string(r.right) +
                                            " against " + std::to_string(whole.cx));
            const std::pair<int, int> rows = InkedRows(status);
            c.Check(rows.first >= 0 && rows.second - rows.first < metrics.tmHeight,
                    "the text takes one row: rows " + std::to_string(rows.first) + " to " +
                        std::to_string(rows.second) + ", a row " + std::to_string(metrics.tmHeight) + " high");
        },
    });
    return c.Failures();
}

// Without ShmBlocks.dll the start fails with its box and enters no loop.
WB_CHILD(group_start_without_shmblocks)
{
    (void)args;
    CheckList c("group_start_without_shmblocks");
    wbtest::MessageBoxAnswers boxes(IDOK);
    bool sawFrame = false;
    const int result = RunGroupSteps({[&](CMainFrame*) { sawFrame = true; }});
    c.Check(result == 0, "start returned 0");
    c.Check(!sawFrame && FindGroupFrame() == nullptr, "no frame");
    c.Check(boxes.Count() == 1, "one box, got " + std::to_string(boxes.Count()));
    if (boxes.Count() >= 1) {
        c.Check(boxes.Calls()[0].text == "memory operation error.", "text " + boxes.Calls()[0].text);
        c.Check(boxes.Calls()[0].caption == "Error", "caption " + boxes.Calls()[0].caption);
    }
    c.Check(GroupApp().LanguageLibrary() == nullptr && GroupApp().ExitCount() == 1, "exit step ran once");
    MSG quit;
    c.Check(!PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE), "no quit left for the caller");
    return c.Failures();
}

// ---- tests ------------------------------------------------------------------------

TEST(GroupShell, OnlyRobotGroupShownLeftWithItsStartDataAndPath)
{
    auto copy = RecorderFolder();
    EXPECT_EQ(copy->RunChild("group_bars_and_start_data"), 0);
}

TEST(GroupShell, CloseAsksWithTheGroupTitleAndNoKeepsTheFrame)
{
    auto copy = RecorderFolder();
    EXPECT_EQ(copy->RunChild("group_close_no_yes"), 0);
}

TEST(GroupShell, AboutBoxMenuAndTextsNameTheGroupApplication)
{
    auto copy = RecorderFolder();
    EXPECT_EQ(copy->RunChild("group_about_and_texts"), 0);
}

TEST(GroupShell, WindowsEndBeforeTheLanguageLibraryIsFreed)
{
    auto copy = RecorderFolder();
    EXPECT_EQ(copy->RunChild("group_quit_while_open"), 0);
}

TEST(GroupShell, AStartWithoutShmBlocksShowsItsBoxAndEndsWithoutALoop)
{
    ProgramCopy copy({"ShmBlocks.dll"});
    EXPECT_EQ(copy.RunChild("group_start_without_shmblocks"), 0);
}

TEST(GroupShell, RunsTwiceThroughItsExport)
{
    auto copy = RecorderFolder();
    EXPECT_EQ(copy->RunChild("group_through_export", {}, 60000), 0);
}

// Both language libraries carry the group application's texts.
TEST(GroupShell, LanguageLibrariesOfBothLanguages)
{
    const struct {
        int language;
        const wchar_t* barTitle;
    } cases[] = {{1033, L"Robot Group"}, {2052, L"\x673A\x5668\x4EBA\x7EC4"}};
    for (const auto& t : cases) {
        const std::string path =
            wbtest::ProgramFolder() + "res\\" + std::to_string(t.language) + "\\QuorixCellRosterRes.dll";
        HMODULE res = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(res, nullptr) << path;
        wchar_t text[128] = {};
        LoadStringW(res, IDS_BAR_GROUP, text, 128);
        EXPECT_STREQ(text, t.barTitle) << t.language;
        LoadStringW(res, IDS_APP_TITLE, text, 128);
        EXPECT_STREQ(text, L"QuorixCellRoster") << t.language;
        EXPECT_NE(FindResourceA(res, MAKEINTRESOURCEA(IDR_MAINFRAME), RT_MENU), nullptr);
        EXPECT_NE(FindResourceA(res, MAKEINTRESOURCEA(IDR_MAINFRAME), MAKEINTRESOURCEA(241)), nullptr) << "tool bar";
        EXPECT_NE(FindResourceA(res, MAKEINTRESOURCEA(IDD_ABOUTBOX), RT_DIALOG), nullptr);
        FreeLibrary(res);
    }
}

TEST(GroupShell, EnterAndEscKeepTheRobotGroupPanel)
{
    ProgramCopy copy;
    if (!copy.Exists("CellRoster.dll"))
        GTEST_SKIP() << "CellRoster.dll is not built";
    EXPECT_EQ(copy.RunChild("group_panel_keys"), 0);
}

TEST(GroupShell, TheRobotGroupStatusLineIsOneRow)
{
    ProgramCopy copy;
    if (!copy.Exists("CellRoster.dll"))
        GTEST_SKIP() << "CellRoster.dll is not built";
    EXPECT_EQ(copy.RunChild("group_status_line_one_row"), 0);
}

// The shell gives the real panel devices.db in the program folder: the
// panel makes it on the first start, and a later start shows what the file
// holds.
TEST(GroupShell, TheGroupTreeLivesInDevicesDbOfTheProgramFolder)
{
    ProgramCopy copy;
    if (!copy.Exists("CellRoster.dll"))
        GTEST_SKIP() << "CellRoster.dll is not built";
    ASSERT_FALSE(copy.Exists("devices.db"));
    EXPECT_EQ(copy.RunChild("group_tree_in_devices_db", {"Group"}), 0);
    ASSERT_TRUE(copy.Exists("devices.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(copy.File("devices.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "update [treeinf] set data_a = 'Cell 7' where id_a = id_b", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_close(db);
    EXPECT_EQ(copy.RunChild("group_tree_in_devices_db", {"Cell 7"}), 0);
}
