/*
 * Gathers the shared test helpers. They include a message box hook that records every
 * AppMessageBox call and answers it from the MessageBoxAnswers scopes alive, and a CBT hook with a
 * timer that answers standard dialogs of this thread. There is also a window that records user
 * messages and WM_COPYDATA, plus message pumping, child processes of the test program started by
 * "--child name", temp folders, and small file and pixel checks. The state of the message box
 * answers and the dismisser lives in globals of this file, shared by every object of those
 * classes.
 */
#include "TestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

namespace wbtest {

// ---- message boxes -------------------------------------------------------------
namespace {
// Every box since the program began; it is never cleared.
std::vector<MessageBoxCall> gAllBoxes;
// The boxes seen since the outermost MessageBoxAnswers alive began. It is cleared only when a new
// outermost scope starts.
std::vector<MessageBoxCall> gScopedBoxes;
int gAnswer = 0;        // 0: no MessageBoxAnswers alive
// Nesting count of MessageBoxAnswers. The hook answers from the scopes only while the count is
// above 0.
int gAnswersDepth = 0;
// Asked first for each box while answers are alive. A non-zero return overrides gAnswer.
std::function<int(const MessageBoxCall&)> gWhileShown;

// The first button of the box's type, for example IDYES for MB_YESNOCANCEL. Types not listed,
// MB_OK among them, give IDOK.
int FirstButton(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return IDOK;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
    }
}
}  // namespace

MessageBoxAnswers::MessageBoxAnswers(int answer)
{
    // Only the outermost scope clears the recorded calls, so a nested scope also sees the calls of
    // the outer one. The newest scope's answer wins and stays in force after that nested scope
    // ends.
    if (gAnswersDepth++ == 0)
        gScopedBoxes.clear();
    gAnswer = answer;
}

MessageBoxAnswers::~MessageBoxAnswers()
{
    // Only the end of the outermost scope resets the answer and the callback. The recorded calls
    // stay until the next outermost scope begins.
    if (--gAnswersDepth == 0) {
        gAnswer = 0;
        gWhileShown = nullptr;
    }
}

void MessageBoxAnswers::SetAnswer(int answer) { gAnswer = answer; }
void MessageBoxAnswers::WhileShown(std::function<int(const MessageBoxCall&)> whileShown)
{
    gWhileShown = std::move(whileShown);
}
const std::vector<MessageBoxCall>& MessageBoxAnswers::Calls() const { return gScopedBoxes; }

std::string MessageBoxAnswers::LastText() const
{
    return gScopedBoxes.empty() ? std::string() : gScopedBoxes.back().text;
}

const std::vector<MessageBoxCall>& AllMessageBoxes() { return gAllBoxes; }

}  // namespace wbtest

// Looked up by AppMessageBox in every module of the process.
extern "C" __declspec(dllexport) int AppMessageBoxHook(HWND owner, const char* text,
                                                       const char* caption, UINT type)
{
    using namespace wbtest;
    // A null text or caption is recorded as empty.
    MessageBoxCall call{text ? text : "", caption ? caption : "", type, owner};
    gAllBoxes.push_back(call);
    // With no answers alive, the box is logged to stderr and given its first button, so the call
    // returns without waiting for input.
    if (gAnswersDepth > 0) {
        gScopedBoxes.push_back(call);
        // A copy: the callback may replace itself or end the answers.
        std::function<int(const MessageBoxCall&)> whileShown = gWhileShown;
        if (whileShown) {
            const int answer = whileShown(call);
            // A callback result of 0 falls back to the scope's answer.
            if (answer != 0)
                return answer;
        }
        return gAnswer;
    }
    std::fprintf(stderr, "[message box answered by default] %s: %s\n", call.caption.c_str(),
                 call.text.c_str());
    return FirstButton(type);
}

namespace wbtest {

// ---- CBT dismisser ---------------------------------------------------------------
namespace {
HHOOK gCbtHook = nullptr;
UINT_PTR gWatchTimer = 0;
// IDCANCEL until a dismisser sets another button.
int gDismissButton = IDCANCEL;
std::function<void(HWND)> gOnShown;
std::vector<std::string> gDismissedCaptions;
std::set<HWND> gHandled;          // every dialog answered once
std::set<HWND> gAnsweredUnactive;  // answered by the watch before its first activation
// How many watch ticks each visible, unanswered dialog has been seen.
std::map<HWND, int> gUnactiveTicks;

// "#32770" is the system dialog class, which message boxes and dialog boxes use.
bool IsDialogWindow(HWND wnd)
{
    char cls[64] = {};
    GetClassNameA(wnd, cls, sizeof cls);
    return std::string(cls) == "#32770";
}

// Records the caption and lets onShown look at the dialog before the click is posted. Posting
// means the dialog's own loop handles the click after the hook or timer returns.
void Answer(HWND wnd)
{
    char caption[256] = {};
    GetWindowTextA(wnd, caption, sizeof caption);
    gDismissedCaptions.push_back(caption);
    if (gOnShown)
        gOnShown(wnd);
    PostMessageA(wnd, WM_COMMAND, MAKEWPARAM(gDismissButton, BN_CLICKED), 0);
    gHandled.insert(wnd);
    gUnactiveTicks.erase(wnd);
}

LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        HWND wnd = reinterpret_cast<HWND>(wParam);
        // A dialog the watch answered is activated late: that activation
        // is the one it stood in for. A dialog activated again before its
        // answer arrived (another window took the activation meanwhile, as
        // happened under load) is answered once: its caption was counted
        // twice.
        if (IsDialogWindow(wnd) && gAnsweredUnactive.erase(wnd) == 0 && gHandled.count(wnd) == 0)
            Answer(wnd);
    } else if (code == HCBT_DESTROYWND) {
        // A later window may get the same handle.
        HWND wnd = reinterpret_cast<HWND>(wParam);
        gHandled.erase(wnd);
        gAnsweredUnactive.erase(wnd);
        gUnactiveTicks.erase(wnd);
    }
    // Passes the event on, so other hooks and the activation itself go ahead unchanged.
    return CallNextHookEx(gCbtHook, code, wParam, lParam);
}

BOOL CALLBACK WatchDialog(HWND wnd, LPARAM)
{
    // Skips invisible windows, non-dialogs and dialogs already answered. TRUE keeps the
    // enumeration going.
    if (!IsWindowVisible(wnd) || !IsDialogWindow(wnd) || gHandled.count(wnd))
        return TRUE;
    // Three ticks visible and never activated: answered all the same.
    if (++gUnactiveTicks[wnd] >= 3) {
        Answer(wnd);
        // Noted so that the dialog's first activation is passed over.
        gAnsweredUnactive.insert(wnd);
    }
    return TRUE;
}

// Under Wine a window shown while another program's window is in front is
// not always activated at once: while test programs run side by side a box
// could wait for activation until the others closed their windows. The
// watch answers a dialog of this thread that stays visible but inactive.
void CALLBACK WatchTick(HWND, UINT, UINT_PTR, DWORD)
{
    // Runs every 100 ms from the thread's timer and looks only at this thread's windows.
    EnumThreadWindows(GetCurrentThreadId(), WatchDialog, 0);
}
}  // namespace

// Clears what earlier dismissers recorded. The hook and the 100 ms timer belong to the creating
// thread, and the timer fires only while that thread dispatches messages, as a modal loop does.
ModalDismisser::ModalDismisser(int buttonId, std::function<void(HWND)> onShown)
{
    gDismissButton = buttonId;
    gOnShown = std::move(onShown);
    gDismissedCaptions.clear();
    gHandled.clear();
    gAnsweredUnactive.clear();
    gUnactiveTicks.clear();
    gCbtHook = SetWindowsHookExA(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
    gWatchTimer = SetTimer(nullptr, 0, 100, WatchTick);
}

ModalDismisser::~ModalDismisser()
{
    if (gCbtHook)
        UnhookWindowsHookEx(gCbtHook);
    gCbtHook = nullptr;
    if (gWatchTimer)
        KillTimer(nullptr, gWatchTimer);
    gWatchTimer = 0;
    // Dropping the callback releases whatever it captured.
    gOnShown = nullptr;
}

void ModalDismisser::SetButton(int buttonId) { gDismissButton = buttonId; }
std::vector<std::string> ModalDismisser::Captions() const { return gDismissedCaptions; }

RECT ShowSystemMessageBox(const MessageBoxCall& call)
{
    RECT shown = {};
    // The callback runs before the click is posted, while the box is still on screen, so the
    // rectangle is the box's shown position. If the box is never answered by the hook or the
    // watch, the rectangle stays empty.
    ModalDismisser dismisser(FirstButton(call.type), [&shown](HWND box) { GetWindowRect(box, &shown); });
    MessageBoxA(call.owner, call.text.c_str(), call.caption.c_str(), call.type);
    return shown;
}

// ---- recorder window ---------------------------------------------------------------
RecorderWindow::RecorderWindow(bool messageOnly)
{
    // The class is registered once per process, when the first recorder is built.
    static ATOM atom = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = RecorderWindow::WndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "WbTestRecorder";
        return RegisterClassA(&wc);
    }();
    (void)atom;
    // this is passed as the creation parameter and stored at WM_NCCREATE. A message-only window
    // receives messages but is never shown.
    m_hwnd = CreateWindowExA(0, "WbTestRecorder", "recorder", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                             messageOnly ? HWND_MESSAGE : nullptr, nullptr,
                             GetModuleHandleA(nullptr), this);
}

RecorderWindow::~RecorderWindow()
{
    if (m_hwnd)
        DestroyWindow(m_hwnd);
    m_hwnd = nullptr;
}

std::vector<RecordedMessage> RecorderWindow::MessagesOf(UINT msg) const
{
    // Matching messages in arrival order.
    std::vector<RecordedMessage> out;
    std::copy_if(m_messages.begin(), m_messages.end(), std::back_inserter(out),
                 [msg](const RecordedMessage& m) { return m.msg == msg; });
    return out;
}

void RecorderWindow::Clear()
{
    m_messages.clear();
    m_copyData.clear();
}

void RecorderWindow::OnMessage(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> handler)
{
    m_handlers.emplace_back(msg, std::move(handler));
}

LRESULT CALLBACK RecorderWindow::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Messages that arrive before WM_NCCREATE find no stored pointer and go to DefWindowProcA.
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<RecorderWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    // The payload is copied at once, because the sender's buffer is valid only during the call.
    if (msg == WM_COPYDATA) {
        auto* cds = reinterpret_cast<COPYDATASTRUCT*>(lParam);
        RecordedCopyData rec{cds->dwData, wParam, {}};
        if (cds->lpData && cds->cbData)
            rec.bytes.assign(static_cast<unsigned char*>(cds->lpData),
                             static_cast<unsigned char*>(cds->lpData) + cds->cbData);
        self->m_copyData.push_back(std::move(rec));
    }
    // Only WM_USER and above, plus WM_COPYDATA, are recorded. The first handler registered for the
    // message gives the result; without one the result is 0, or TRUE for WM_COPYDATA so the sender
    // sees the data as taken.
    if (msg >= WM_USER || msg == WM_COPYDATA) {
        self->m_messages.push_back({msg, wParam, lParam});
        for (auto& h : self->m_handlers)
            if (h.first == msg)
                return h.second(wParam, lParam);
        if (msg == WM_COPYDATA)
            return TRUE;
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

namespace {
// Search state passed through the LPARAM of EnumWindows.
struct OwnWindowSearch {
    const char* className;
    bool visibleOnly;
    HWND found;
};

BOOL CALLBACK OnTopLevelWindow(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<OwnWindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    // Windows of other processes are passed over, and so are hidden ones when visibleOnly is set.
    if (pid != GetCurrentProcessId() || (search->visibleOnly && !IsWindowVisible(hwnd)))
        return TRUE;
    char cls[256] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    // The class name is compared without regard to case.
    if (lstrcmpiA(cls, search->className) != 0)
        return TRUE;
    search->found = hwnd;
    // FALSE stops the enumeration at the first match.
    return FALSE;
}
}  // namespace

HWND FindOwnWindow(const char* className, bool visibleOnly)
{
    OwnWindowSearch search{className, visibleOnly, nullptr};
    EnumWindows(OnTopLevelWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindThreadMenuWindow()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM out) -> BOOL {
            char cls[16] = "";
            GetClassNameA(w, cls, sizeof cls);
            // "#32768" is the system menu class, so the first visible window of that class on this
            // thread is a shown popup menu.
            if (lstrcmpA(cls, "#32768") != 0 || !IsWindowVisible(w))
                return TRUE;
            *reinterpret_cast<HWND*>(out) = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Dispatches every queued message, then waits up to 10 ms for more, until ms milliseconds have
// passed. The queue is emptied at least once, even for ms 0.
void PumpMessages(DWORD ms)
{
    DWORD start = GetTickCount();
    MSG m;
    do {
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        if (GetTickCount() - start >= ms)
            break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (GetTickCount() - start < ms);
}

// Returns true at once when done already holds. At the timeout, done is checked once more, so a
// condition met by the last dispatch still counts.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    MSG m;
    while (!done()) {
        if (GetTickCount() - start >= timeoutMs)
            return done();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
    return true;
}

// ---- child processes -------------------------------------------------------------------
namespace {
// A function-local map, so RegisterChild calls made from static initialisers in any file find it
// already built.
std::map<std::string, ChildMain>& Children()
{
    static std::map<std::string, ChildMain> children;
    return children;
}

std::string ProgramPath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

// For example, name "save" with the argument "a b" gives the quoted program path, then --child
// save "a b".
std::string ChildCommandLine(const std::string& name, const std::vector<std::string>& args)
{
    std::string cmd = "\"" + ProgramPath() + "\" --child " + name;
    for (const auto& a : args)
        cmd += " \"" + a + "\"";
    return cmd;
}

// With eight test programs on one Wine server a start failed now and then
// within 0.1 s (a child scenario of armsim_app_tests returned -1): try
// again a moment later, and print each failure with its error code.
HANDLE StartProcess(const std::string& path, const std::string& commandLine)
{
    for (int attempt = 1; attempt <= 3; ++attempt) {
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        // CreateProcessA may write into the command line, so each attempt gets a fresh writable
        // copy.
        std::vector<char> cmd(commandLine.begin(), commandLine.end());
        cmd.push_back('\0');
        if (CreateProcessA(path.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &si, &pi)) {
            // Only the process handle is kept, and the caller closes it.
            CloseHandle(pi.hThread);
            return pi.hProcess;
        }
        std::fprintf(stderr, "start of %s failed (attempt %d, error %lu)\n", path.c_str(), attempt,
                     GetLastError());
        // Three attempts, 200 ms apart; null after the third failure.
        Sleep(200);
    }
    return nullptr;
}

// A child that does not end in time is ended, and the test's output says
// which one it waited for.
int WaitProcess(HANDLE process, DWORD timeoutMs, const std::string& what)
{
    if (WaitForSingleObject(process, timeoutMs) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "%s did not end within %lu ms: ended by the test\n", what.c_str(), timeoutMs);
        std::fflush(stderr);
        TerminateProcess(process, 1);
        // Waits up to 5 s so the process is gone before its handle is closed. The result is -1
        // whatever the exit code.
        WaitForSingleObject(process, 5000);
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    // The DWORD exit code is cast to int, so codes above INT_MAX come out negative.
    return static_cast<int>(code);
}
}  // namespace

// A failing check increments the failure count and prints the list's name, the text, the part of
// the file name after the last '/', and the line. A passing check prints nothing.
bool CheckList::Check(bool ok, const std::string& what, const char* file, int line)
{
    if (ok)
        return true;
    ++m_failures;
    const char* base = std::strrchr(file, '/');
    std::fprintf(stderr, "%s: %s (%s:%d)\n", m_name, what.c_str(), base ? base + 1 : file, line);
    std::fflush(stderr);
    return false;
}

bool RegisterChild(const char* name, ChildMain fn)
{
    // A later registration under the same name replaces the earlier one. The function always
    // returns true.
    Children()[name] = fn;
    return true;
}

// -1 when the process could not be started or was ended at its timeout; otherwise its exit code.
int RunProgram(const std::string& path, const std::string& commandLine, DWORD timeoutMs)
{
    HANDLE process = StartProcess(path, commandLine);
    if (!process)
        return -1;
    int code = WaitProcess(process, timeoutMs, commandLine);
    CloseHandle(process);
    return code;
}

int RunChild(const std::string& name, const std::vector<std::string>& args, DWORD timeoutMs)
{
    return RunProgram(ProgramPath(), ChildCommandLine(name, args), timeoutMs);
}

// A start failure leaves m_process null, so Wait returns -1 and Kill does nothing.
ChildProcess::ChildProcess(const std::string& name, const std::vector<std::string>& args)
    : m_process(StartProcess(ProgramPath(), ChildCommandLine(name, args))), m_commandLine(ChildCommandLine(name, args))
{
}

ChildProcess::~ChildProcess()
{
    Kill();
}

// The handle is closed after the wait, so a second Wait returns -1.
int ChildProcess::Wait(DWORD timeoutMs)
{
    if (!m_process)
        return -1;
    int code = WaitProcess(m_process, timeoutMs, m_commandLine);
    CloseHandle(m_process);
    m_process = nullptr;
    return code;
}

// Ends a child still running with exit code 1. After Wait, it does nothing.
void ChildProcess::Kill()
{
    if (!m_process)
        return;
    TerminateProcess(m_process, 1);
    WaitForSingleObject(m_process, 5000);
    CloseHandle(m_process);
    m_process = nullptr;
}

// Runs a registered child mode when the command line asks for one; returns
// true (and the exit code) when it did.
bool RunChildModeIfAsked(int argc, char** argv, int* exitCode)
{
    // Needs at least the flag and a name, with "--child" as the first argument.
    if (argc < 3 || std::string(argv[1]) != "--child")
        return false;
    auto it = Children().find(argv[2]);
    if (it == Children().end()) {
        // An unknown mode exits with 99 instead of running the tests.
        std::fprintf(stderr, "unknown child mode %s\n", argv[2]);
        *exitCode = 99;
        return true;
    }
    // The arguments after the mode name go to the child function.
    std::vector<std::string> args(argv + 3, argv + argc);
    *exitCode = it->second(args);
    return true;
}

// ---- folders ------------------------------------------------------------------------------
std::string ProgramFolder()
{
    std::string path = ProgramPath();
    // Keeps the trailing separator, so file names can be appended directly.
    return path.substr(0, path.find_last_of("\\/") + 1);
}

std::string ProductFolder()
{
    // The bin folder beside the program folder.
    return ProgramFolder() + "..\\bin\\";
}

// Names the folder wbtest_<pid>_<counter> below the temp path and tries the next counter while the
// name exists. Any other failure leaves m_path empty, so the destructor removes nothing.
TempFolder::TempFolder()
{
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    // Shared by every TempFolder of the process, so two folders never get the same counter.
    static unsigned counter = 0;
    for (;;) {
        char name[MAX_PATH];
        std::snprintf(name, sizeof name, "%swbtest_%lu_%u\\", base, GetCurrentProcessId(), ++counter);
        if (CreateDirectoryA(name, nullptr)) {
            m_path = name;
            break;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
}

namespace {
void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA((folder + "*").c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = fd.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string full = folder + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(full + "\\");
            } else {
                // Read-only files are made normal first, because DeleteFileA refuses them.
                SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(full.c_str());
            }
        } while (FindNextFileA(find, &fd));
        FindClose(find);
    }
    // The folder itself goes last, once it is empty.
    RemoveDirectoryA(folder.c_str());
}
}  // namespace

TempFolder::~TempFolder()
{
    if (!m_path.empty())
        RemoveTree(m_path);
}

void TempFolder::Write(const std::string& name, const std::string& content) const
{
    // Binary mode writes the content byte for byte. A file that cannot be opened is skipped
    // without notice.
    FILE* f = std::fopen(File(name).c_str(), "wb");
    if (!f)
        return;
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
}

CurrentFolderGuard::CurrentFolderGuard(const std::string& folder)
{
    // The destructor restores m_saved even when the change failed; m_ok reports whether the change
    // worked.
    GetCurrentDirectoryA(MAX_PATH, m_saved);
    m_ok = SetCurrentDirectoryA(folder.c_str()) != FALSE;
}

CurrentFolderGuard::~CurrentFolderGuard() { SetCurrentDirectoryA(m_saved); }

// Counts pixels in the highlight colour on one line of an edit control. The window's current image
// is copied to a memory bitmap, the line's top comes from EM_POSFROMCHAR of its first character,
// and the rows from top+1 to top+height-2 are scanned across the client width.
int PaintedSelectionPixels(HWND edit, int line)
{
    // Paints pending updates first, so the copy shows the current selection.
    UpdateWindow(edit);
    RECT client;
    GetClientRect(edit, &client);
    HDC window = GetDC(edit);
    HDC memory = CreateCompatibleDC(window);
    HBITMAP bitmap = CreateCompatibleBitmap(window, client.right, client.bottom);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, window, 0, 0, SRCCOPY);
    // The edit's font is selected only to read its metrics, then the old font is put back, so the
    // window DC is left as it was.
    HGDIOBJ oldFont = SelectObject(window, (HFONT)SendMessageA(edit, WM_GETFONT, 0, 0));
    TEXTMETRICA metrics = {};
    GetTextMetricsA(window, &metrics);
    SelectObject(window, oldFont);
    LRESULT at = SendMessageA(edit, EM_POSFROMCHAR, SendMessageA(edit, EM_LINEINDEX, line, 0), 0);
    // The line top's y in client coordinates, read as a signed 16-bit value.
    const int top = (short)HIWORD(at);
    const COLORREF selected = GetSysColor(COLOR_HIGHLIGHT);
    int pixels = 0;
    for (int y = top + 1; y < top + metrics.tmHeight - 1 && y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            pixels += GetPixel(memory, x, y) == selected ? 1 : 0;
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(edit, window);
    return pixels;
}

std::string FileBytes(const std::string& path)
{
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    // Reads in 64 KB chunks until fread returns 0. A missing file gives an empty string, the same
    // as an empty file.
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.append(chunk, got);
    std::fclose(f);
    return bytes;
}

bool NamedMappingExists(const char* name)
{
    // Only tests whether a mapping of that name exists; the handle is closed at once.
    HANDLE map = OpenFileMappingA(FILE_MAP_READ, FALSE, name);
    if (map)
        CloseHandle(map);
    return map != nullptr;
}

}  // namespace wbtest
