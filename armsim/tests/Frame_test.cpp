/*
 * Checks the main frame from child processes. Each test copies the program folder, writes a
 * settings file and leaves chosen libraries out, then runs a named child scenario. The scenario
 * drives the live frame through timed steps and returns its count of failed checks. The scenarios
 * cover the menu bar's ids and texts, the toggles written back to the settings file, full-screen
 * entry and exit, key indicators, closing, dialogs, view commands and the drawn background. A step
 * that posts a message leaves its check to the next step, so the simulator's own loop handles the
 * message first.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "ControlBar.h"
#include "MainFrame.h"
#include "GLViewDefs.h"
#include "OGLSView.h"
#include "OpenGLToolBar.h"
#include "ProgramCopy.h"
#include "QuorixRobotArmApp.h"
#include "SettingsRecords.h"
#include "StatusBar.h"
#include "TestSupport.h"

namespace {

// The buffer is zeroed, so a failed call leaves an empty string. Texts longer than 255 characters
// are cut.
std::string MenuTextA(HMENU menu, UINT position)
{
    char text[256] = {};
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

// One popup as (command id, text); id 0 is a separator, id -1 a sub-popup.
struct MenuItem {
    int id;
    const char* text;
};

// Compares the item count first. It then walks only the shorter of the expected list and the real
// popup, so a missing item shows up in the count check and nothing is read past the menu's end.
// Separators skip the text check.
void CheckPopup(CheckList& c, HMENU popup, const char* name, const std::vector<MenuItem>& items)
{
    c.Check(GetMenuItemCount(popup) == static_cast<int>(items.size()),
            std::string(name) + ": item count " + std::to_string(GetMenuItemCount(popup)));
    for (size_t i = 0; i < items.size() && i < static_cast<size_t>(GetMenuItemCount(popup)); ++i) {
        UINT pos = static_cast<UINT>(i);
        UINT state = GetMenuState(popup, pos, MF_BYPOSITION);
        if (items[i].id == 0) {
            c.Check((state & MF_SEPARATOR) != 0, std::string(name) + ": separator at " + std::to_string(i));
            continue;
        }
        // An id of -1 skips the id check. GetMenuItemID returns -1 for an item that opens a
        // sub-popup, so only its text is compared.
        if (items[i].id > 0)
            c.Check(static_cast<int>(GetMenuItemID(popup, static_cast<int>(pos))) == items[i].id,
                    std::string(name) + ": id at " + std::to_string(i));
        // A null text, as separators carry, never reaches this comparison because of the continue
        // above.
        c.Check(MenuTextA(popup, pos) == items[i].text, std::string(name) + ": text " + MenuTextA(popup, pos));
    }
}

// Gives consecutive ids in text order. For example, Run(41481, {a, b, Exit}) yields 41481, 41482
// and 41483, and 41483 is the Exit id that frame_close posts.
std::vector<MenuItem> Run(int firstId, std::vector<const char*> texts)
{
    std::vector<MenuItem> items;
    for (size_t i = 0; i < texts.size(); ++i)
        items.push_back({firstId + static_cast<int>(i), texts[i]});
    return items;
}

// Items that do nothing: "(reserved)" in the English language library,
// "<group>_I<n>" in the application's own table.
std::vector<MenuItem> Placeholders(int firstId, const char* group, int count, bool own)
{
    // The items hold only pointers, so the texts themselves are appended to a function-static
    // vector that is never cleared. The pointers are taken only after all of this call's texts
    // have been pushed.
    static std::vector<std::string> keep;
    std::vector<MenuItem> items;
    for (int i = 1; i <= count; ++i) {
        keep.push_back(own ? std::string(group) + "_I" + std::to_string(i) : std::string("(reserved)"));
        items.push_back({firstId + i - 1, nullptr});
    }
    // base is where this call's texts start in keep. With count 8 and no earlier texts, base = 8 -
    // 8 = 0. A following call with count 19 gives 27 - 19 = 8.
    size_t base = keep.size() - count;
    for (int i = 0; i < count; ++i)
        items[i].text = keep[base + i].c_str();
    return items;
}

// EnumChildWindows also walks grandchildren, so this finds descendants at any depth. It stops at
// the first match in enumeration order and returns null when no window has the id.
HWND DescendantById(HWND parent, int id)
{
    struct Find { int id; HWND found; } find = {id, nullptr};
    EnumChildWindows(parent, [](HWND w, LPARAM p) -> BOOL {
        auto* f = reinterpret_cast<Find*>(p);
        if (GetDlgCtrlID(w) != f->id)
            return TRUE;
        f->found = w;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// Null when the frame has no child with MFC's status bar id, or MFC holds no permanent object for
// it.
CStatusBar* StatusBarOf(CMainFrame* frame)
{
    return static_cast<CStatusBar*>(CWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, AFX_IDW_STATUS_BAR)));
}

}  // namespace

// argument "xp" or "plain": the menu look the settings ask for, with the
// English language library's texts; "own": the XP look without a language
// library, so with the application's own texts.
WB_CHILD(frame_menus)
{
    CheckList c("frame_menus");
    const std::string look = args.empty() ? "" : args[0];
    // With no argument, look is empty, which counts as the XP look with library texts, the same as
    // "xp".
    const bool xp = look != "plain", own = look == "own";
    // Chooses each expected text: the language library's text, or the own table's key when the
    // scenario runs with "own".
    auto text = [own](const char* library, const char* ownText) { return own ? ownText : library; };
    RunAppInProcess([&](CMainFrame* frame) {
        HMENU bar = GetMenu(frame->m_hWnd);
        // Groups 6 and 7 are the only titles that differ between the library and the own table.
        const char* titles[] = {"System", "Window", "Robot Arm", "Script", "Options",
                                text("Reserved 1", "MENU_G6"), text("Reserved 2", "MENU_G7"), "View", "Help"};
        c.Check(GetMenuItemCount(bar) == 9, "nine groups");
        for (int g = 0; g < 9; ++g)
            c.Check(MenuTextA(bar, g) == titles[g], std::string("title ") + titles[g]);
        CheckPopup(c, GetSubMenu(bar, 0), "System",
                   Run(41481, {text("(reserved)", "MENU_G1_I1"), text("(reserved)", "MENU_G1_I2"), "Exit"}));
        // Window starts with eight placeholders, 41511 to 41518, then Statusbar at 41519, a
        // separator, and the five toggles from 41520.
        std::vector<MenuItem> window = Placeholders(41511, "MENU_G2", 8, own);
        window.push_back({41519, "Statusbar"});
        window.push_back({0, nullptr});
        // The toggles take 41520 to 41524. The Status Panel text of the own table is compared
        // exactly as written there.
        for (const MenuItem& m : Run(41520, {"Action Panel", "Code Editor", "Connect Tool",
                                             text("Status Panel", "Status Pabel"), "RT Message"}))
            window.push_back(m);
        CheckPopup(c, GetSubMenu(bar, 1), "Window", window);
        CheckPopup(c, GetSubMenu(bar, 2), "Robot Arm",
                   Run(41541, {"Load RobotArm", "Unload RobotArm", text("(reserved)", "MENU_G3_I3"),
                               text("(reserved)", "MENU_G3_I4")}));
        CheckPopup(c, GetSubMenu(bar, 3), "Script",
                   Run(41571, {"New Script File", "Load Script", "Close File", "Save File", "Save as..."}));
        CheckPopup(c, GetSubMenu(bar, 4), "Options",
                   Run(41601, {"System Option", "3D Option", "Light Setting", "RobotArm Settings",
                               text("(reserved)", "MENU_G5_I5"), text("(reserved)", "MENU_G5_I6")}));
        // Groups 6 and 7 hold only placeholders: 19 from 41631 and 7 from 41661.
        CheckPopup(c, GetSubMenu(bar, 5), "MENU_G6", Placeholders(41631, "MENU_G6", 19, own));
        CheckPopup(c, GetSubMenu(bar, 6), "MENU_G7", Placeholders(41661, "MENU_G7", 7, own));
        HMENU view = GetSubMenu(bar, 7);
        // The first entries open sub-popups, so their id is -1 and only their text is compared.
        CheckPopup(c, view, "View",
                   {{-1, text("Display", "TOOL_G6")}, {-1, text("View Face", "TOOL_G7")}, {0, nullptr},
                    {-1, text("Move", "TOOL_G8")}, {-1, text("Rotate", "TOOL_G9")}, {-1, text("Zoom", "TOOL_G10")},
                    {0, nullptr}, {41717, "Reset"}, {41718, "Full Screen"}});
        CheckPopup(c, GetSubMenu(view, 0), "display modes", Run(41691, {"Solid", "Wire", "Point", "Skeleton"}));
        // The faces take 41695 to 41700, then come a separator and the ISO views 41701 to 41704,
        // so the move popup starts at 41705.
        std::vector<MenuItem> faces = Run(41695, {"Top", "Bottom", "Front", "Back", "Left", "Right"});
        faces.push_back({0, nullptr});
        for (const MenuItem& m : Run(41701, {"ISO View", "ISO View1", "ISO View2", "ISO View3"}))
            faces.push_back(m);
        CheckPopup(c, GetSubMenu(view, 1), "view faces", faces);
        CheckPopup(c, GetSubMenu(view, 3), "move", Run(41705, {"Move", "Move X", "Move Y", "Move Z"}));
        CheckPopup(c, GetSubMenu(view, 4), "rotate", Run(41709, {"Rotate", "Rotate X", "Rotate Y", "Rotate Z"}));
        CheckPopup(c, GetSubMenu(view, 5), "zoom", Run(41713, {"Zoom All", "Zoom In", "Zoom Out", "Zoom Window"}));
        CheckPopup(c, GetSubMenu(bar, 8), "Help", Run(41721, {"Help", "Disp. Driver", "About"}));
        // The 15th Window item and the 29th View item are left out.
        c.Check(GetMenuState(bar, 41525, MF_BYCOMMAND) == static_cast<UINT>(-1), "41525 left out");
        c.Check(GetMenuState(bar, 41719, MF_BYCOMMAND) == static_cast<UINT>(-1), "41719 left out");
        // Placeholder items are enabled once their popup opens.
        HMENU g6 = GetSubMenu(bar, 5);
        // The low word of lParam, 5, is the popup's position in the bar. This runs the frame's
        // popup handling as if group 6 had been opened.
        SendMessageA(frame->m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(g6), 5);
        c.Check((GetMenuState(g6, 41631, MF_BYCOMMAND) & MF_GRAYED) == 0, "placeholders enabled");
        // The XP look marks the frame with this window property. Its presence must match the XP
        // case, and owner-drawn items come with it.
        c.Check((GetPropA(frame->m_hWnd, "XPWndProp_MenuXP") != nullptr) == xp, "menu look property");
        c.Check(((GetMenuState(g6, 41631, MF_BYCOMMAND) & MF_OWNERDRAW) != 0) == xp, "owner-drawn items");
        // Even when the items are owner-drawn, GetMenuString must still return the item's text.
        c.Check(MenuTextA(g6, 0) == text("(reserved)", "MENU_G6_I1"), "text kept by the menu look");
        // A reserved item says in the status bar that it does nothing.
        SendMessageA(frame->m_hWnd, WM_MENUSELECT, MAKEWPARAM(41631, 0), reinterpret_cast<LPARAM>(g6));
        // Pane 0 carries the menu prompt. Without a language library the expected prompt is empty.
        const CString prompt = StatusBarOf(frame)->GetPaneText(0);
        c.Check(prompt == CString(text("Reserved: this item does nothing", "")),
                std::string("prompt of a reserved item: ") + prompt.GetString());
        // The View table counts 29 entries, including the 29th that was left out of the menu.
        c.Check(frame->Tables().GetMenuTableValue(7, TABLE_COUNT) == 29, "table count of View");
        c.Check(frame->Tables().GetToolTableValue(2, TABLE_BITMAP) == 11220, "tool bitmap of group 2");
        c.Check(frame->Tables().GetToolTableValue(0, TABLE_GROUP_COUNT) == 10, "tool groups");
    });
    return c.Failures();
}

WB_CHILD(frame_toggles)
{
    CheckList c("frame_toggles");
    // Only used inside the steps, which run after the start.
    const char* ini = g_settingsPaths.settingsFile;  // filled by the start
    auto key = [&](const char* k) {
        char v[16] = {};
        // "missing" comes back when the key is absent, so a check against "0" or "1" fails instead
        // of passing on a default.
        GetPrivateProfileStringA("sys", k, "missing", v, sizeof v, ini);
        return std::string(v);
    };
    RunAppSteps({
        [&](CMainFrame* f) {
            c.Check(StatusBarOf(f) && StatusBarOf(f)->IsWindowVisible(), "status bar shown by [sys] statusbar=1");
            // 41519 is Window > Statusbar. Each send toggles the bar and writes the flag at once,
            // both to the file and to g_barState.
            f->SendMessage(WM_COMMAND, 41519, 0);
            c.Check(!StatusBarOf(f)->IsWindowVisible(), "status bar hidden");
            c.Check(key("statusbar") == "0" && g_barState.statusbar == 0, "statusbar=0 written");
            f->SendMessage(WM_COMMAND, 41519, 0);
            c.Check(StatusBarOf(f)->IsWindowVisible(), "status bar shown again");
            c.Check(key("statusbar") == "1" && g_barState.statusbar == 1, "statusbar=1 written");
            // The panel bars start hidden (their [sys] flags are 0); each
            // toggle shows its bar and writes its flag.
            c.Check(!f->DockingBar(BAR_TASK)->IsWindowVisible(), "Action Panel hidden by taskstrip=0");
            // 41520 and 41521 are the Action Panel and Code Editor toggles.
            f->SendMessage(WM_COMMAND, 41520, 0);
            f->SendMessage(WM_COMMAND, 41521, 0);
            c.Check(f->DockingBar(BAR_TASK)->IsWindowVisible() && f->DockingBar(BAR_CODE)->IsWindowVisible(),
                    "Action Panel and Code Editor shown");
            c.Check(key("taskstrip") == "1" && key("codebar") == "1", "taskstrip=1 and codebar=1 written");
            HMENU window = GetSubMenu(GetMenu(f->m_hWnd), 1);
            // The check marks are set while the popup is initialised, so they are read after
            // WM_INITMENUPOPUP for the Window popup.
            f->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(window), 1);
            c.Check((GetMenuState(window, 41519, MF_BYCOMMAND) & MF_CHECKED) != 0, "Statusbar checked");
            c.Check((GetMenuState(window, 41520, MF_BYCOMMAND) & MF_CHECKED) != 0, "Action Panel checked");
            c.Check((GetMenuState(window, 41524, MF_BYCOMMAND) & MF_CHECKED) == 0, "RT Message unchecked");
        },
        [&](CMainFrame* f) {
            // The one tool bar: four buttons, enabled by the idle update, no action.
            HWND tool = DescendantById(f->m_hWnd, 0xE800);
            // 0xE800 is MFC's default tool bar id (AFX_IDW_TOOLBAR). DescendantById finds it at
            // any depth below the frame.
            c.Check(tool && IsWindowVisible(tool), "tool bar shown");
            for (int id = 42491; id <= 42494; ++id)
                c.Check(SendMessageA(tool, TB_ISBUTTONENABLED, id, 0) != 0, "button enabled " + std::to_string(id));
            f->SendMessage(WM_COMMAND, 42491, 0);
            // The button is expected to do nothing visible, so the check only shows that the frame
            // is still shown after the command.
            c.Check(IsWindowVisible(f->m_hWnd) != 0, "a button does nothing");
        },
    });
    return c.Failures();
}

WB_CHILD(frame_fullscreen)
{
    CheckList c("frame_fullscreen");
    // Saved before entry so that, after leaving, the frame's rect can be compared with the place
    // it had.
    RECT before = {};
    HWND view = nullptr;
    RunAppSteps({
        [&](CMainFrame* f) {
            GetWindowRect(f->m_hWnd, &before);
            view = f->GetMainViewWnd();
            c.Check(view != nullptr, "a view");
            // Posted to the view, not the frame, so the key takes the path of a real key press in
            // the view. Its result is checked in the next step.
            PostMessageA(view, WM_KEYDOWN, VK_F4, 0);  // F4 in a window of the frame
        },
        [&](CMainFrame* f) {
            c.Check(g_barState.fullScreen == 1, "full screen after F4");
            c.Check(GetMenu(f->m_hWnd) == nullptr, "menu taken away");
            c.Check((f->GetStyle() & WS_CAPTION) == 0, "caption taken away");
            c.Check(!StatusBarOf(f)->IsWindowVisible(), "status bar hidden");
            RECT v = {};
            GetWindowRect(view, &v);
            // The whole screen but the tool bar, which stays in full screen.
            RECT tool = {};
            GetWindowRect(DescendantById(f->m_hWnd, 0xE800), &tool);
            // The view must start at or left of the screen's left edge, cover at least the
            // screen's width and reach its bottom. Its top may be as low as the tool bar's bottom,
            // because the tool bar stays.
            c.Check(v.left <= 0 && v.top <= tool.bottom && v.right - v.left >= GetSystemMetrics(SM_CXSCREEN) &&
                        v.bottom >= GetSystemMetrics(SM_CYSCREEN),
                    "view covers the screen: " + std::to_string(v.left) + "," + std::to_string(v.top) + "," +
                        std::to_string(v.right) + "," + std::to_string(v.bottom));
            // 41718 is View > Full Screen, sent while full screen is already on.
            f->SendMessage(WM_COMMAND, 41718, 0);  // entering again changes nothing
            c.Check(g_barState.fullScreen == 1, "still full screen");
            f->SendMessage(WM_FRAME_NOTIFY, 12010, 0);  // the view's Esc
        },
        [&](CMainFrame* f) {
            c.Check(g_barState.fullScreen == 0, "left full screen");
            c.Check(GetMenu(f->m_hWnd) != nullptr && GetMenuItemCount(GetMenu(f->m_hWnd)) == 9, "menu back");
            c.Check((f->GetStyle() & WS_CAPTION) != 0, "caption back");
            c.Check(StatusBarOf(f)->IsWindowVisible(), "status bar back");
            RECT after = {};
            GetWindowRect(f->m_hWnd, &after);
            // Byte comparison, so left, top, right and bottom must all equal the rect saved before
            // entry.
            c.Check(std::memcmp(&after, &before, sizeof after) == 0, "frame back at its place");
            f->SendMessage(WM_FRAME_NOTIFY, 12010, 0);  // not in full screen: nothing
            c.Check(g_barState.fullScreen == 0, "leave outside full screen does nothing");
            // A bar hidden behind the toggles' back (as a bar's close button
            // does) must not come back after full screen.
            StatusBarOf(f)->ShowWindow(SW_HIDE);
            // The bar was hidden directly, not by its toggle. On entry the frame must therefore go
            // by the bar's actual visibility and not by its statusbar flag.
            f->SendMessage(WM_FRAME_NOTIFY, 12011, 0);
        },
        [&](CMainFrame* f) {
            c.Check(g_barState.fullScreen == 1, "full screen by the view's request");
            f->SendMessage(WM_FRAME_NOTIFY, 12010, 0);
        },
        [&](CMainFrame* f) {
            c.Check(!StatusBarOf(f)->IsWindowVisible(), "the closed bar stays closed");
            // On leaving, the flag is set from what was actually shown, which is 0 here.
            c.Check(g_barState.statusbar == 0, "its flag follows the screen");
        },
    });
    return c.Failures();
}

namespace {
// The view's window covers the screen exactly, the view library is in its
// full-screen state and shows its in-view tool bar.
void CheckViewFullScreen(CheckList& c, CMainFrame* f, const std::string& when)
{
    RECT v = {};
    GetWindowRect(f->GetMainViewWnd(), &v);
    // Exact equality with the primary screen's size, unlike frame_fullscreen, which lets the
    // view's top sit under the tool bar.
    c.Check(v.left == 0 && v.top == 0 && v.right == GetSystemMetrics(SM_CXSCREEN) &&
                v.bottom == GetSystemMetrics(SM_CYSCREEN),
            when + ": the view has the whole screen: " + std::to_string(v.left) + "," +
                std::to_string(v.top) + "," + std::to_string(v.right) + "," + std::to_string(v.bottom));
    int full = 0;
    // For VQ_FULLSCREEN only the int out-pointer is used, and the float and third pointers stay
    // null.
    f->GetMainView()->GetParam(VQ_FULLSCREEN, &full, nullptr, nullptr);
    c.Check(full == 1, when + ": the view library in full screen");
    // List 0 has buttons only while the in-view tool bar is shown. CheckViewInFrame expects it
    // empty.
    c.Check(!COpenGLToolBar::Instance().Buttons(0).empty(), when + ": the in-view tool bar");
}

// Every in-view tool bar button carries the label of what it does (list 0
// the main column, list g + 1 the items of group g; ids from 1).
void CheckToolBarLabels(CheckList& c)
{
    const struct {
        int list;
        std::vector<const char*> labels;
    } expected[] = {
        {0, {"ViewFace", "Move", "Rotate", "Zoom", "Reserved", "Reserved", "Reserved", "Reserved"}},
        {1, {"Top", "Bottom", "Front", "Back", "Left", "Right", "Iso", "Iso1"}},
        {2, {"Move", "MoveX", "MoveY"}},
        {3, {"Rotate", "RotateX", "RotateY", "RotateZ"}},
        {4, {"ZoomAll", "Reserved", "ZoomWin", "ZoomIn", "ZoomOut"}},
        {5, {"Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved"}},
    };
    for (const auto& e : expected) {
        const std::vector<ToolBarButton>& buttons = COpenGLToolBar::Instance().Buttons(e.list);
        c.Check(buttons.size() == e.labels.size(), "list " + std::to_string(e.list) + " buttons");
        for (const ToolBarButton& b : buttons) {
            // Buttons are matched by id, not by position: id n expects label n - 1. For example,
            // list 2's id 3 expects "MoveY". An id outside 1 to size expects an empty text, so its
            // check fails with the button's own text in the message.
            const char* want = b.id >= 1 && b.id <= static_cast<int>(e.labels.size()) ? e.labels[b.id - 1] : "";
            c.Check(b.text == want, "list " + std::to_string(e.list) + " button " + std::to_string(b.id) + ": " +
                                        b.text + ", not " + want);
        }
    }
}

void CheckViewInFrame(CheckList& c, CMainFrame* f, const std::string& when)
{
    c.Check(g_barState.fullScreen == 0, when + ": left full screen");
    RECT v = {};
    GetWindowRect(f->GetMainViewWnd(), &v);
    // The view counts as back in the frame when it is narrower than the screen or starts below the
    // screen's top.
    c.Check(v.right - v.left < GetSystemMetrics(SM_CXSCREEN) || v.top > 0, when + ": the view in the frame");
    c.Check(COpenGLToolBar::Instance().Buttons(0).empty(), when + ": no in-view tool bar");
    // The view must not be left maximised by the full-screen switch.
    c.Check((GetWindowLongA(f->GetMainViewWnd(), GWL_STYLE) & WS_MAXIMIZE) == 0, when + ": not maximised");
}
}  // namespace

// Full screen entered twice with the status bar shown, left with Esc from
// the view and with F4 while the focus is on the frame (as after a dialog);
// a click in the view gives it the focus back.
WB_CHILD(frame_fullscreen_twice)
{
    CheckList c("frame_fullscreen_twice");
    // Counts the steps that ran. If the frame closes early, the later steps never run and the
    // final check catches it.
    int stepsRun = 0;
    RunAppSteps({
        [&](CMainFrame* f) {
            ++stepsRun;
            c.Check(StatusBarOf(f)->IsWindowVisible(), "the status bar shown");
            PostMessageA(f->GetMainViewWnd(), WM_KEYDOWN, VK_F4, 0);
        },
        [&](CMainFrame* f) {
            ++stepsRun;
            CheckViewFullScreen(c, f, "first entry");
            CheckToolBarLabels(c);
            PostMessageA(f->GetMainViewWnd(), WM_KEYDOWN, VK_ESCAPE, 0);
        },
        [&](CMainFrame* f) {
            ++stepsRun;
            CheckViewInFrame(c, f, "Esc");
            c.Check(StatusBarOf(f)->IsWindowVisible(), "the status bar back");
            SetFocus(f->m_hWnd);   // where a closed dialog leaves it
            // Posted to the frame itself, so F4 must be handled there, not only when the view has
            // the focus.
            PostMessageA(f->m_hWnd, WM_KEYDOWN, VK_F4, 0);
        },
        [&](CMainFrame* f) {
            ++stepsRun;
            CheckViewFullScreen(c, f, "second entry");
            SetFocus(f->m_hWnd);
            PostMessageA(f->m_hWnd, WM_KEYDOWN, VK_F4, 0);
        },
        [&](CMainFrame* f) {
            ++stepsRun;
            CheckViewInFrame(c, f, "F4 with the focus on the frame");
            // A click in the view: the system's mouse activation first.
            SetFocus(f->m_hWnd);
            const HWND view = f->GetMainViewWnd();
            // Only WM_MOUSEACTIVATE is sent, with no button message, so the focus must come from
            // the view's activation handling alone.
            SendMessageA(view, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(f->m_hWnd),
                         MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
            c.Check(GetFocus() == view, "the click gave the view the focus");
        },
    });
    c.Check(stepsRun == 5, "every step ran: " + std::to_string(stepsRun));
    return c.Failures();
}

// The status bar's panes are as wide as their texts in its font.
WB_CHILD(frame_status_panes)
{
    CheckList c("frame_status_panes");
    RunAppSteps({
        [&](CMainFrame* f) {
            CStatusBar* bar = StatusBarOf(f);
            HDC dc = GetDC(bar->m_hWnd);
            // Measures with the bar's own font. If WM_GETFONT returns null, SelectObject fails and
            // the DC's default font is measured instead.
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(bar->SendMessage(WM_GETFONT)));
            struct Pane {
                int index;
                const char* text;
            };
            // Pane 1 must fit the widest cursor text, each coordinate signed with seven digits.
            // Pane 2 is listed twice because it shows either OVR or INS and must fit both.
            const Pane panes[] = {{1, "x -12345.67 y -12345.67 z -12345.67"}, {2, "OVR"}, {2, "INS"},
                                  {3, "CAP"}, {4, "NUM"}, {5, "SCRL"}};
            for (const Pane& p : panes) {
                SIZE text = {};
                GetTextExtentPoint32A(dc, p.text, static_cast<int>(std::strlen(p.text)), &text);
                RECT part = {};
                bar->SendMessage(SB_GETRECT, p.index, reinterpret_cast<LPARAM>(&part));
                // Needs 4 pixels beyond the text width. For example, a 30-pixel text needs a part
                // at least 34 pixels wide.
                c.Check(part.right - part.left >= text.cx + 4,
                        std::string(p.text) + " fits: " + std::to_string(part.right - part.left) +
                            " for " + std::to_string(text.cx));
            }
            // The old font is put back before the DC is released.
            SelectObject(dc, old);
            ReleaseDC(bar->m_hWnd, dc);
        },
    });
    return c.Failures();
}

namespace {
int g_childKeys[256];
// The STATIC's own window procedure, saved when the panel is subclassed so that every message is
// still passed on.
WNDPROC g_staticProc;
LRESULT CALLBACK CountKeys(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_KEYDOWN && wp < 256)
        ++g_childKeys[wp];
    return CallWindowProcA(g_staticProc, hwnd, msg, wp, lp);
}
// Bit 0 of a key's entry in the keyboard state is its toggle state. SetKeyboardState changes only
// this thread's input state, which is the thread the simulator runs on.
void SetToggle(BYTE key, bool on)
{
    BYTE state[256];
    GetKeyboardState(state);
    state[key] = on ? (state[key] | 1) : (state[key] & ~1);
    SetKeyboardState(state);
}
}  // namespace

WB_CHILD(frame_keys)
{
    CheckList c("frame_keys");
    HWND panel = nullptr;
    RunAppSteps({
        [&](CMainFrame* f) {
            // A child window of the frame standing in for a panel.
            panel = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, f->m_hWnd, nullptr, nullptr, nullptr);
            // Subclasses the panel so that only keys that actually reach it are counted.
            g_staticProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(panel, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountKeys)));
            SetToggle(VK_CAPITAL, true);
            SetToggle(VK_INSERT, true);
            // Posted, not sent, so the keys pass through the simulator's message loop, where they
            // can be filtered before dispatch. The counts are read in the next step.
            for (WPARAM key : {WPARAM(VK_CAPITAL), WPARAM(VK_INSERT), WPARAM(VK_F1), WPARAM('A')})
                PostMessageA(panel, WM_KEYDOWN, key, 0);
        },
        [&](CMainFrame* f) {
            CStatusBar* status = StatusBarOf(f);
            c.Check(status->GetPaneText(3) == "CAP", "pane 3 shows CAP");
            // Insert with its toggle bit set shows OVR. With the bit cleared in the next step, the
            // same pane shows INS.
            c.Check(status->GetPaneText(2) == "OVR", "pane 2 shows OVR");
            c.Check(g_childKeys[VK_CAPITAL] == 0, "CapsLock swallowed");
            c.Check(g_childKeys[VK_F1] == 0, "F1 swallowed");
            c.Check(g_childKeys[VK_INSERT] == 1, "Insert reaches the panel");
            c.Check(g_childKeys['A'] == 1, "other keys reach the panel");
            SetToggle(VK_CAPITAL, false);
            SetToggle(VK_INSERT, false);
            // The toggle bits are cleared before the keys are posted, so the indicators follow the
            // new state: CAP disappears and INS replaces OVR.
            PostMessageA(panel, WM_KEYDOWN, VK_CAPITAL, 0);
            PostMessageA(panel, WM_KEYDOWN, VK_INSERT, 0);
        },
        [&](CMainFrame* f) {
            CStatusBar* status = StatusBarOf(f);
            c.Check(status->GetPaneText(3) == "", "pane 3 empty");
            c.Check(status->GetPaneText(2) == "INS", "pane 2 shows INS");
        },
    });
    return c.Failures();
}

WB_CHILD(frame_close)
{
    CheckList c("frame_close");
    // Message boxes are answered automatically and each call is recorded. The answer is changed
    // per step.
    wbtest::MessageBoxAnswers boxes(IDNO);
    int result = RunAppSteps({
        [&](CMainFrame* f) {
            boxes.SetAnswer(IDNO);
            // Posted, so the question runs inside the simulator's loop and its effect is checked
            // in the next step.
            f->PostMessage(WM_CLOSE, 0, 0);
        },
        [&](CMainFrame* f) {
            c.Check(IsWindow(f->m_hWnd) && IsWindowVisible(f->m_hWnd), "No keeps the frame");
            c.Check(boxes.Count() == 1, "one question");
            if (boxes.Count() == 1) {
                const auto& box = boxes.Calls()[0];
                c.Check(box.text == "Are you sure to exit program?", "question text");
                c.Check(box.caption == "QuorixRobotArm", "question caption");
                c.Check(box.type == (MB_YESNO | MB_ICONQUESTION), "Yes/No question");
                c.Check(box.owner == f->m_hWnd, "owned by the frame");
            }
            boxes.SetAnswer(IDYES);
            // Yes ends the application, so the third step must never run.
            f->PostMessage(WM_COMMAND, 41483, 0);  // System > Exit asks the same
        },
        [&](CMainFrame*) { c.Check(false, "the frame outlived Yes"); },
    });
    // These checks run after the start has returned. Exit must have run once, and no main window
    // or titled frame window may remain.
    c.Check(result == 0, "start returned 0");
    c.Check(boxes.Count() == 2, "asked twice");
    c.Check(ArmApp().ExitCount() == 1, "exit step ran once");
    c.Check(ArmApp().m_pMainWnd == nullptr, "no main window left");
    c.Check(FindFrameWindow() == nullptr, "frame window gone");
    return c.Failures();
}

WB_CHILD(frame_dialogs)
{
    CheckList c("frame_dialogs");
    RunAppSteps({
        [&](CMainFrame* f) {
            char title[128] = {};
            GetWindowTextA(f->m_hWnd, title, sizeof title);
            c.Check(std::string(title) == "Quorix Workcell", "title at start");
            // The 2000 characters go against a 1023-character buffer, so only 1023 may remain in
            // the title.
            std::string longText(2000, 'x');
            f->SetTitleText(longText.c_str());
            c.Check(GetWindowTextLengthA(f->m_hWnd) == 1023, "long title cut to its buffer");
            f->SetTitleText("KV31507");
            GetWindowTextA(f->m_hWnd, title, sizeof title);
            // A title text is appended to the base title after " - ".
            c.Check(std::string(title) == "Quorix Workcell - KV31507", "title with a text");

            std::string aboutTitle, version;
            {
                // The dismisser is scoped to these braces, so it only handles the dialog opened by
                // the command inside them.
                wbtest::ModalDismisser ok(IDOK, [&](HWND dlg) {
                    char t[128] = {};
                    GetWindowTextA(dlg, t, sizeof t);
                    aboutTitle = t;
                    // Control 150 holds the version line.
                    GetDlgItemTextA(dlg, 150, t, sizeof t);
                    version = t;
                });
                f->SendMessage(WM_COMMAND, 41723, 0);
            }
            c.Check(aboutTitle == "About QuorixRobotArm", "About title: " + aboutTitle);
            c.Check(version == "Quorix 1.1.9 64-bit", "version line: " + version);

            std::string infoTitle;
            bool cancelShown = true;
            {
                wbtest::ModalDismisser ok(IDOK, [&](HWND dlg) {
                    char t[128] = {};
                    GetWindowTextA(dlg, t, sizeof t);
                    infoTitle = t;
                    cancelShown = IsWindowVisible(GetDlgItem(dlg, IDCANCEL)) != 0;
                });
                f->SendMessage(WM_COMMAND, 41722, 0);
            }
            c.Check(infoTitle == "OpenGL Information", "OpenGL information title");
            c.Check(!cancelShown, "Cancel hidden");

            // The test leaves out the two option libraries, so each option command shows one
            // failure box instead of its dialog.
            wbtest::MessageBoxAnswers boxes(IDOK);
            f->SendMessage(WM_COMMAND, 41601, 0);
            c.Check(boxes.LastText() == "load option system setting fail.", "SysSettings missing: " + boxes.LastText());
            f->SendMessage(WM_COMMAND, 41604, 0);
            c.Check(boxes.LastText() == "load robot arm option fail.", "ArmSettings missing: " + boxes.LastText());
            c.Check(boxes.Count() == 2, "one box each");
            boxes.SetAnswer(IDYES);
        },
    });
    return c.Failures();
}

WB_CHILD(frame_view_commands)
{
    CheckList c("frame_view_commands");
    RunAppSteps({
        [&](CMainFrame* f) {
            f->SendMessage(WM_COMMAND, 41692, 0);  // Wire
            // 41692 is View > Display > Wire, which sets renderMode 1. Solid sets 0.
            c.Check(g_viewSettings.renderMode == 1, "display mode Wire");
            f->SendMessage(WM_COMMAND, 41691, 0);  // Solid
            c.Check(g_viewSettings.renderMode == 0, "display mode Solid");
            float before[3] = {}, after[3] = {};
            // For VQ_SCALES only the float out-pointer is filled, and only element 0 is compared.
            f->GetMainView()->GetParam(VQ_SCALES, nullptr, before, nullptr);
            f->SendMessage(WM_COMMAND, 41714, 0);  // Zoom In
            f->GetMainView()->GetParam(VQ_SCALES, nullptr, after, nullptr);
            c.Check(after[0] != before[0], "Zoom In changes the scale");
            f->SendMessage(WM_COMMAND, 41713, 0);  // Zoom All
            f->GetMainView()->GetParam(VQ_SCALES, nullptr, after, nullptr);
            // Exact float equality, so Zoom All must give back the scale read before Zoom In, bit
            // for bit.
            c.Check(after[0] == before[0], "Zoom All resets it");
        },
    });
    return c.Failures();
}

// The empty 3D view draws the background of the settings: the frame read
// back before its swap holds the gradient's colours, not black.
WB_CHILD(frame_view_picture)
{
    CheckList c("frame_view_picture");
    GLFrameImage image;
    RunAppSteps({
        [&](CMainFrame* f) {
            // The capture is requested and the view invalidated in one step, and the paint is
            // forced in the next. CaptureFrame in AppDriver does both in one call.
            f->GetMainView()->CaptureNextFrame(&image);
            f->GetMainView()->InvalidateRect(nullptr, FALSE);
        },
        [&](CMainFrame* f) {
            f->GetMainView()->UpdateWindow();
            c.Check(image.width > 100 && image.height > 100, "a frame was read back");
            size_t coloured = 0;
            // Pixels are RGBA, 4 bytes each. Alpha is ignored, and a pixel counts as coloured when
            // any of R, G or B exceeds 40.
            for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
                if (image.rgba[i] > 40 || image.rgba[i + 1] > 40 || image.rgba[i + 2] > 40)
                    ++coloured;
            // Bytes over 8 means half the pixels. For example, a 400x300 image has 480000 bytes,
            // so more than 60000 of its 120000 pixels must be coloured.
            c.Check(coloured > image.rgba.size() / 8, "background drawn: " + std::to_string(coloured));
        },
    });
    return c.Failures();
}

class Frame : public ::testing::Test {
protected:
    // Each scenario runs in a child process in a copy of the program
    // folder: the settings file it writes stays there.
    int RunScenario(const char* name, const std::string& ini, const std::vector<std::string>& leaveOut = {},
                    const std::string& arg = "")
    {
        ProgramCopy copy(leaveOut);
        // An empty ini writes no settings file, so the copy keeps whatever settings it already
        // has.
        if (!ini.empty())
            copy.Write("quorixrobotarmconf.ini", ini);
        // The optional argument becomes the child's only argument, args[0]. 60000 is the child's
        // time limit.
        return copy.RunChild(name, arg.empty() ? std::vector<std::string>{} : std::vector<std::string>{arg}, 60000);
    }
};

TEST_F(Frame, MenuBarHasNineGroupsWithTheirIdsTextsAndSeparators)
{
    EXPECT_EQ(RunScenario("frame_menus", "", {}, "xp"), 0);
    // noXPmenu=1 asks for the plain menu look.
    EXPECT_EQ(RunScenario("frame_menus", "[sys]\r\nnoXPmenu=1\r\n", {}, "plain"), 0);
    // Leaving out the English language library under res\1033 makes the application use its own
    // table's texts.
    EXPECT_EQ(RunScenario("frame_menus", "", {"res\\1033\\QuorixRobotArmRes.dll"}, "own"), 0);
    // A language the program folder has no library for: the English
    // library's texts, not the placeholders of the own table.
    EXPECT_EQ(RunScenario("frame_menus", "[sys]\r\nlanguage=1031\r\n", {}, "xp"), 0);
}

TEST_F(Frame, StatusBarAndPanelTogglesWriteTheSettingsFile)
{
    // statusbar=1 shows the status bar at the start, and the panel flags are absent, so the panels
    // start hidden.
    EXPECT_EQ(RunScenario("frame_toggles", "[sys]\r\nstatusbar=1\r\n"), 0);
}

TEST_F(Frame, FullScreenHidesAndRestoresWhatWasShown)
{
    // The status bar starts shown, so full screen has a bar to hide and restore.
    EXPECT_EQ(RunScenario("frame_fullscreen", "[sys]\r\nstatusbar=1\r\n"), 0);
}

TEST_F(Frame, FullScreenTwiceWithTheStatusBarAndBackWithEscAndF4)
{
    EXPECT_EQ(RunScenario("frame_fullscreen_twice", "[sys]\r\nstatusbar=1\r\n"), 0);
}

TEST_F(Frame, StatusPanesFitTheirTexts)
{
    EXPECT_EQ(RunScenario("frame_status_panes", "[sys]\r\nstatusbar=1\r\n"), 0);
}

TEST_F(Frame, KeyIndicatorsFollowTheToggleKeys)
{
    EXPECT_EQ(RunScenario("frame_keys", "[sys]\r\nstatusbar=1\r\n"), 0);
}

TEST_F(Frame, CloseAsksAndNoKeepsTheApplication)
{
    EXPECT_EQ(RunScenario("frame_close", ""), 0);
}

TEST_F(Frame, TitleAboutOpenGLInformationAndMissingOptionLibraries)
{
    // Without SysSettings.dll and ArmSettings.dll, System Option and RobotArm Settings show their
    // failure boxes.
    EXPECT_EQ(RunScenario("frame_dialogs", "", {"SysSettings.dll", "ArmSettings.dll"}), 0);
}

TEST_F(Frame, TheEmptyViewDrawsItsBackground)
{
    // backgroundmode=1 with a gradient whose lowest channel, 0.4 of 255, is about 102, well above
    // the picture check's threshold of 40.
    EXPECT_EQ(RunScenario("frame_view_picture",
                          "[3DEnvironment]\r\nbackgroundmode=1\r\nbackgroundcolorStartR=0.4\r\n"
                          "backgroundcolorStartG=0.6\r\nbackgroundcolorStartB=0.7\r\nbackgroundcolorEndR=0.9\r\n"
                          "backgroundcolorEndG=0.9\r\nbackgroundcolorEndB=0.9\r\n"),
              0);
}

TEST_F(Frame, ViewMenuReachesTheView)
{
    EXPECT_EQ(RunScenario("frame_view_commands", ""), 0);
}
