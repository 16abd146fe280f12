#pragma once
// Test helpers for the workbench's GoogleTest programs, which run under Wine
// from the program folder.
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

namespace wbtest {

// ---- our message boxes (AppMessageBox) -------------------------------------
struct MessageBoxCall {
    std::string text;
    std::string caption;
    UINT type = 0;
    HWND owner = nullptr;
};

// While an instance lives, every AppMessageBox of the process (any module) is
// recorded and answered with `answer`. Without one, boxes are still answered
// (with the box's first button) and recorded in the process-wide log, so a
// test never hangs on a box.
class MessageBoxAnswers {
public:
    explicit MessageBoxAnswers(int answer = IDOK);
    ~MessageBoxAnswers();
    MessageBoxAnswers(const MessageBoxAnswers&) = delete;
    MessageBoxAnswers& operator=(const MessageBoxAnswers&) = delete;

    void SetAnswer(int answer);
    // Runs `whileShown` for each box before it is answered, as if it ran
    // inside the box's modal loop (it may pump messages or close windows);
    // a result other than 0 is the box's answer. Null: no callback.
    void WhileShown(std::function<int(const MessageBoxCall&)> whileShown);
    const std::vector<MessageBoxCall>& Calls() const;
    size_t Count() const { return Calls().size(); }
    std::string LastText() const;
};

// Every box answered since the program started (also outside MessageBoxAnswers).
const std::vector<MessageBoxCall>& AllMessageBoxes();

// ---- modal windows we do not own --------------------------------------------
// A CBT hook on the calling thread: each dialog-class window (#32770) that is
// activated while the dismisser lives gets WM_COMMAND with `buttonId` posted,
// after `onShown` (if any) had a look at it. Records the captions it saw.
// A dialog of the thread that stays visible but is not activated (another
// program's window in front) is answered the same way after 300 ms, by a
// thread timer that the dialog's modal loop runs.
class ModalDismisser {
public:
    explicit ModalDismisser(int buttonId = IDCANCEL,
                            std::function<void(HWND)> onShown = nullptr);
    ~ModalDismisser();
    ModalDismisser(const ModalDismisser&) = delete;
    ModalDismisser& operator=(const ModalDismisser&) = delete;

    void SetButton(int buttonId);
    std::vector<std::string> Captions() const;
};

// Shows the box of `call` as the system draws it (MessageBoxA with the
// call's owner, text, caption and type), answers it with its first button
// once it is shown, and gives the box window's rectangle on the screen: what
// a user sees of a box that AppMessageBox would have shown. For a
// MessageBoxAnswers callback (WhileShown); it uses a ModalDismisser of its
// own, so none may be alive around it.
RECT ShowSystemMessageBox(const MessageBoxCall& call);

// ---- a host window that records what it receives ----------------------------
struct RecordedMessage {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

struct RecordedCopyData {
    ULONG_PTR channel;            // COPYDATASTRUCT::dwData
    WPARAM wParam;
    std::vector<unsigned char> bytes;  // a copy of lpData, cbData bytes
};

// A hidden top-level window (needs a display) or a message-only window.
// Records every message at or above WM_USER and every WM_COPYDATA; a
// message handler can be set to answer particular messages.
class RecorderWindow {
public:
    explicit RecorderWindow(bool messageOnly = false);
    ~RecorderWindow();
    RecorderWindow(const RecorderWindow&) = delete;
    RecorderWindow& operator=(const RecorderWindow&) = delete;

    HWND hwnd() const { return m_hwnd; }
    const std::vector<RecordedMessage>& Messages() const { return m_messages; }
    const std::vector<RecordedCopyData>& CopyData() const { return m_copyData; }
    std::vector<RecordedMessage> MessagesOf(UINT msg) const;
    void Clear();
    // Answer `msg` with `handler` instead of recording only (the message is
    // recorded as well).
    void OnMessage(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> handler);

private:
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
    HWND m_hwnd = nullptr;
    std::vector<RecordedMessage> m_messages;
    std::vector<RecordedCopyData> m_copyData;
    std::vector<std::pair<UINT, std::function<LRESULT(WPARAM, LPARAM)>>> m_handlers;
};

// The first top-level window of this process with that class (and, when
// `visibleOnly`, visible), or null. Tests run beside other test programs on
// one desktop: a search over the whole desktop (FindWindow) would find
// their windows too, so a test only ever looks at its own process.
HWND FindOwnWindow(const char* className, bool visibleOnly = false);
// The visible popup-menu window (class "#32768") of this thread's menu
// loop, or null: what a timer inside TrackPopupMenu looks for.
HWND FindThreadMenuWindow();

// Dispatch this thread's messages for `ms` milliseconds.
void PumpMessages(DWORD ms);
// Dispatch messages until `done()` is true or `timeoutMs` passed; returns done().
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

// ---- other processes -----------------------------------------------------------
// Child modes: a test program started with "--child <name> [args...]" runs
// the registered function instead of the tests and exits with its result.
using ChildMain = int (*)(const std::vector<std::string>& args);
bool RegisterChild(const char* name, ChildMain fn);
#define WB_CHILD(name)                                                       \
    static int wbChild_##name(const std::vector<std::string>& args);          \
    static bool wbChildReg_##name = ::wbtest::RegisterChild(#name, wbChild_##name); \
    static int wbChild_##name(const std::vector<std::string>& args)

// The one way a child mode reports failure. Each failed check is counted and
// printed on stderr with the child mode's name, what failed and where (the
// child shares the test's output, so ctest shows it beside the parent's
// failed EXPECT_EQ(0, RunChild(...))). A child mode returns Failures();
// WB_CHILD_REQUIRE ends it at once on a failed check the rest depends on.
class CheckList {
public:
    explicit CheckList(const char* childName) : m_name(childName) {}
    // Returns `ok`, so that a caller can stop on it.
    bool Check(bool ok, const std::string& what, const char* file = __builtin_FILE(),
               int line = __builtin_LINE());
    int Failures() const { return m_failures; }

private:
    const char* m_name;  // not owned: a string literal in practice
    int m_failures = 0;
};
#define WB_CHILD_REQUIRE(checkList, condition)                                          \
    do {                                                                                 \
        if (!(checkList).Check((condition), #condition, __FILE__, __LINE__))              \
            return (checkList).Failures();                                               \
    } while (0)

// Run this test program again in child mode; its exit code, or -1 when it
// could not be started or did not end within timeoutMs (it is killed then).
int RunChild(const std::string& name, const std::vector<std::string>& args = {},
             DWORD timeoutMs = 30000);
// Run any program with a command line; same result rules.
int RunProgram(const std::string& path, const std::string& commandLine,
               DWORD timeoutMs = 30000);
// A started process that keeps running until the test stops it.
class ChildProcess {
public:
    ChildProcess(const std::string& name, const std::vector<std::string>& args = {});
    ~ChildProcess();
    bool Started() const { return m_process != nullptr; }
    // Wait for the end; exit code, or -1 on timeout.
    int Wait(DWORD timeoutMs = 30000);
    void Kill();

private:
    HANDLE m_process = nullptr;
    std::string m_commandLine;
};

// ---- the program folder ---------------------------------------------------------
// Folder of the running test program, ending in a backslash.
std::string ProgramFolder();
// The program folder the build assembles (build/bin, beside the test and
// bench folders), ending in a backslash: for the product files that are not
// linked into the test folder (the shipped settings file). Only from a
// program in the test or bench folder, not from a copy elsewhere.
std::string ProductFolder();
// A fresh empty folder under the system temp folder, removed with its files
// when the object dies.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return m_path; }  // ends in a backslash
    std::string File(const std::string& name) const { return m_path + name; }
    void Write(const std::string& name, const std::string& content) const;

private:
    std::string m_path;
};
// The bytes of a file as they lie on disk; empty if it cannot be read.
std::string FileBytes(const std::string& path);

// Makes `folder` the current folder and puts the previous one back when
// the object dies (a failed assertion included).
class CurrentFolderGuard {
public:
    explicit CurrentFolderGuard(const std::string& folder);
    ~CurrentFolderGuard();
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;
    bool Ok() const { return m_ok; }  // the folder became the current one

private:
    char m_saved[MAX_PATH] = {};
    bool m_ok = false;
};

// ---- what a window painted ------------------------------------------------------
// How many pixels of the row of edit control line `line` show in the
// selection's colour, as the edit painted them: what its window holds once
// the pending paint is done, copied from the window's own bits (windows of
// other tests on the shared screen do not count). A repaint of the whole
// edit (WM_PRINTCLIENT) would hide a selection the edit never painted.
int PaintedSelectionPixels(HWND edit, int line);

// ---- named shared memory ------------------------------------------------------
// Whether a file mapping of that name exists in the session: opened for
// reading and closed again, so the check itself keeps nothing alive.
bool NamedMappingExists(const char* name);

}  // namespace wbtest
