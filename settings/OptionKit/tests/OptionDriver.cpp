/*
 * Test helpers that drive a dialog from inside its own modal loop by thread timers: DialogScript's
 * timer waits for a visible dialog holding the tree control, runs the script once and posts the
 * button press, and ColorChooserAnswer's timer answers each colour chooser that appears. RunExport
 * loads the library, calls the export under a DialogScript and reports whether the script ran.
 * Each helper keeps its state in file-level globals, so only one of each kind can work at a time.
 */
#include "OptionDriver.h"

#include <commctrl.h>

#include <cstdio>
#include <fstream>

#include "TestSupport.h"

namespace optiontest {

namespace {

// Reached from the timer callback through gRun, because a thread timer callback gets no context
// pointer.
struct RunState {
    int treeId = 0;
    std::function<void(HWND)> script;
    int button = IDCANCEL;
    bool done = false;
};
RunState* gRun = nullptr;

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM found)
{
    char cls[32] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    // Only top-level windows of the thread are enumerated; requiring the tree control picks the
    // option dialog over other dialogs such as a message box or the colour chooser.
    if (std::string(cls) == "#32770" && IsWindowVisible(hwnd) && GetDlgItem(hwnd, gRun->treeId)) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    if (!gRun || gRun->done)
        return;
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog)
        return;
    // done is set before the script runs, so ticks delivered by a modal loop the script itself
    // starts (a colour chooser, a message box) return at once instead of running it again.
    gRun->done = true;
    KillTimer(nullptr, id);
    if (gRun->script)
        gRun->script(dialog);
    // Posted rather than sent, so the press is handled by the dialog's loop after the script has
    // returned.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(gRun->button, BN_CLICKED), 0);
}

// Colour chooser fields (the system's colour dialog ids).
const int kRed = 706, kGreen = 707, kBlue = 708;
UINT_PTR gChooserTimer = 0;
COLORREF gAnswerColour = 0;
bool gAnswerOk = false;
int gChoosers = 0;
COLORREF gStart = 0;

BOOL CALLBACK FindChooser(HWND hwnd, LPARAM found)
{
    // The seen property marks a chooser already answered, so one still visible on the next tick,
    // before its posted button is handled, is neither answered nor counted twice.
    if (IsWindowVisible(hwnd) && GetDlgItem(hwnd, kRed) && GetDlgItem(hwnd, kBlue) &&
        !GetPropA(hwnd, "optiontest.seen")) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A thread timer rather than an activation hook: the chooser is found even
// when another program holds the foreground and it never becomes active.
void CALLBACK AnswerChooser(HWND, UINT, UINT_PTR, DWORD)
{
    HWND chooser = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindChooser, reinterpret_cast<LPARAM>(&chooser));
    if (!chooser)
        return;
    SetPropA(chooser, "optiontest.seen", reinterpret_cast<HANDLE>(1));
    ++gChoosers;
    BOOL ok = FALSE;
    // The fields are read before they are overwritten, so StartColour gives the colour the chooser
    // opened at; ok is not checked, and a field that fails to read counts as 0.
    gStart = RGB(GetDlgItemInt(chooser, kRed, &ok, FALSE), GetDlgItemInt(chooser, kGreen, &ok, FALSE),
                 GetDlgItemInt(chooser, kBlue, &ok, FALSE));
    if (gAnswerOk) {
        SetDlgItemInt(chooser, kRed, GetRValue(gAnswerColour), FALSE);
        SetDlgItemInt(chooser, kGreen, GetGValue(gAnswerColour), FALSE);
        SetDlgItemInt(chooser, kBlue, GetBValue(gAnswerColour), FALSE);
    }
    PostMessageA(chooser, WM_COMMAND, MAKEWPARAM(gAnswerOk ? IDOK : IDCANCEL, BN_CLICKED), 0);
}

}  // namespace

DialogScript::DialogScript(int treeId, const std::function<void(HWND)>& script, int button)
{
    // One static state, reset on each construction; gRun points at it until the destructor clears
    // it.
    static RunState run;
    run = RunState();
    run.treeId = treeId;
    run.script = script;
    run.button = button;
    gRun = &run;
    // Polls every 20 ms; the callback only runs while a loop of this thread dispatches messages,
    // here the export's modal loop.
    m_timer = SetTimer(nullptr, 0, 20, OnTimer);
}

DialogScript::~DialogScript()
{
    KillTimer(nullptr, m_timer);
    gRun = nullptr;
}

bool DialogScript::Ran() const
{
    return gRun && gRun->done;
}

int RunExport(const char* dll, const char* exportName, int language, int treeId,
              const std::function<void(HWND)>& script, int button)
{
    std::string path = wbtest::ProgramFolder() + dll;
    HMODULE lib = LoadLibraryExA(path.c_str(), nullptr, 0);
    if (!lib)
        return -2;
    auto show = reinterpret_cast<int (*)(int)>(reinterpret_cast<void*>(GetProcAddress(lib, exportName)));
    int result = -1;
    if (show) {
        DialogScript run(treeId, script, button);
        result = show(language);
        // Checked while run is still alive, because its destructor clears gRun and Ran would then
        // return false.
        if (!run.Ran())
            result = -3;  // the dialog never showed
    }
    FreeLibrary(lib);
    return result;
}

HWND SelectPage(HWND dialog, int treeId, int index)
{
    HWND tree = GetDlgItem(dialog, treeId);
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    // Only top-level items are walked; an index past the last item leaves item null, which
    // TVM_SELECTITEM takes as clearing the selection.
    for (int i = 0; i < index && item; ++i)
        item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    // The selection notifications are sent during TVM_SELECTITEM, so the new page already shows
    // when the children are scanned.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (std::string(cls) == "#32770" && IsWindowVisible(child))
            return child;
    }
    return nullptr;
}

bool Checked(HWND page, int id)
{
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

void Click(HWND page, int id)
{
    SendMessageA(GetDlgItem(page, id), BM_CLICK, 0, 0);
}

void ChooseItem(HWND page, int id, int index)
{
    HWND combo = GetDlgItem(page, id);
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL raises no CBN_SELCHANGE, so the notification the page would get from a user's
    // choice is sent by hand.
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

int SelectedItem(HWND page, int id)
{
    return static_cast<int>(SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0));
}

std::string Text(HWND page, int id)
{
    char text[1024] = {};
    GetDlgItemTextA(page, id, text, sizeof text);
    return text;
}

std::wstring TextW(HWND window)
{
    // The stored text itself: WM_GETTEXT through an ANSI window procedure
    // would come back in the ANSI code page.
    wchar_t text[512] = {};
    InternalGetWindowText(window, text, 512);
    return text;
}

void ClickAt(HWND page, int x, int y)
{
    // Sent straight to the page window, with the point in its client coordinates, the same space
    // as the swatch rectangles.
    SendMessageA(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

RECT ControlRect(HWND page, int id)
{
    RECT r = {};
    GetWindowRect(GetDlgItem(page, id), &r);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

ColorChooserAnswer::ColorChooserAnswer(COLORREF colour, bool ok)
{
    gAnswerColour = colour;
    gAnswerOk = ok;
    gChoosers = 0;
    gStart = 0;
    gChooserTimer = SetTimer(nullptr, 0, 20, AnswerChooser);
}

ColorChooserAnswer::~ColorChooserAnswer()
{
    KillTimer(nullptr, gChooserTimer);
    gChooserTimer = 0;
}

int ColorChooserAnswer::Count() const { return gChoosers; }
COLORREF ColorChooserAnswer::StartColour() const { return gStart; }

bool Observations::Save(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary);
    for (const auto& line : m_lines)
        out << line.first << '=' << line.second << '\n';
    return static_cast<bool>(out);
}

std::map<std::string, std::string> Observations::Load(const std::string& path)
{
    std::map<std::string, std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (eq != std::string::npos)
            lines[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return lines;
}

}  // namespace optiontest
