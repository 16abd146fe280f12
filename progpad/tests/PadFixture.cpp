/*
 * Stands in for the panel's host in its tests. PadTest creates the panel on a BarWindow and
 * answers its file dialogs through TestChooser, from paths queued by AnswerFileDialog. It turns
 * each host notification and each program text sent by copy-data into an event string. Before each
 * test, SetUp clears the dialog answers, the dialog count and the dialog kinds, so a test sees
 * only its own. ClipboardTurn makes tests in separate processes take turns on the shared
 * clipboard.
 */
#include "PadFixture.h"

#include <deque>

#include "CopyData.h"
#include "ProgramPadIds.h"

namespace padtest {

namespace {
// The paths still to answer, oldest first; each dialog takes one, and an empty path answers as a
// cancel.
std::deque<std::string> g_answers;
int g_shown = 0;
std::string g_kinds;

// Counts each dialog and adds 'S' for a save or 'O' otherwise to g_kinds, so a test can check
// which dialogs came, in order. It returns false, as a cancelled dialog would, when no answer is
// queued.
bool TestChooser(HWND, CCodeEdtDlg::FileDialogKind kind, const char* filter, std::string* pathOut)
{
    ++g_shown;
    g_kinds += kind == CCodeEdtDlg::FILE_DIALOG_SAVE ? 'S' : 'O';
    EXPECT_NE(strstr(filter, "*.nc"), nullptr);
    if (g_answers.empty())
        return false;
    *pathOut = g_answers.front();
    g_answers.pop_front();
    return !pathOut->empty();
}

LRESULT CALLBACK BarProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    return ::DefWindowProcA(w, m, wp, lp);
}
}  // namespace

// A process-wide named mutex held from construction to destruction, so clipboard tests in
// different test programs do not put and read text over each other.
ClipboardTurn::ClipboardTurn() : m_mutex(::CreateMutexA(nullptr, FALSE, "Local\\WorkbenchTestClipboardTurn"))
{
    // Bounded: a test program killed while holding it leaves it abandoned,
    // which the wait takes as given.
    if (m_mutex != nullptr)
        ::WaitForSingleObject(m_mutex, 30000);
}

ClipboardTurn::~ClipboardTurn()
{
    if (m_mutex != nullptr) {
        ::ReleaseMutex(m_mutex);
        ::CloseHandle(m_mutex);
    }
}

bool ClipboardTurn::Put(const std::string& text)
{
    if (!::OpenClipboard(nullptr))
        return false;
    ::EmptyClipboard();
    // One byte more than the text for the terminating NUL that CF_TEXT needs.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    bool put = false;
    if (char* chars = memory != nullptr ? (char*)::GlobalLock(memory) : nullptr) {
        memcpy(chars, text.c_str(), text.size() + 1);
        ::GlobalUnlock(memory);
        put = ::SetClipboardData(CF_TEXT, memory) != nullptr;
    }
    // Freed only when SetClipboardData failed; once it succeeds, the memory is the clipboard's.
    if (!put && memory != nullptr)
        ::GlobalFree(memory);
    ::CloseClipboard();
    return put;
}

std::string ClipboardTurn::Text() const
{
    std::string text;
    // An empty string both when the clipboard cannot be opened and when it holds no text.
    if (!::OpenClipboard(nullptr))
        return text;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        if (const char* chars = (const char*)::GlobalLock(data)) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

void AnswerFileDialog(const std::string& path)
{
    g_answers.push_back(path);
}

// A byte-order mark, then the low 16 bits of each character in that order: L"A" big-endian gives
// FE FF 00 41, little-endian FF FE 41 00.
std::string Utf16(const std::wstring& text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (wchar_t c : text) {
        char hi = (char)((c >> 8) & 0xFF), lo = (char)(c & 0xFF);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    }
    return bytes;
}

void ForgetFileDialogAnswers()
{
    g_answers.clear();
}

int FileDialogsShown()
{
    return g_shown;
}

std::string FileDialogKinds()
{
    return g_kinds;
}

BarWindow::BarWindow()
{
    // Registered once per process; later bars reuse the class, whatever RegisterClassA returned.
    static ATOM atom = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = BarProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
        wc.lpszClassName = "PadTestBar";
        return ::RegisterClassA(&wc);
    }();
    (void)atom;
    m_hwnd = ::CreateWindowExA(0, "PadTestBar", "Code Editor", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 50, 50,
                               420, 360, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
}

BarWindow::~BarWindow()
{
    if (m_hwnd != nullptr)
        ::DestroyWindow(m_hwnd);
}

void PadTest::SetUp()
{
    g_answers.clear();
    g_shown = 0;
    g_kinds.clear();
    CCodeEdtDlg::SetFileChooser(TestChooser);
    ASSERT_NE(bar.hwnd(), nullptr);
    ASSERT_NE(host.hwnd(), nullptr);
    // Each event is stored in m_events and then passed to every handler in m_onEvent:
    // "N<code>/<value>" for a notification, "P:" or "L:" and the text for copy-data.
    auto record = [this](const std::string& event) {
        m_events.push_back(event);
        for (size_t i = 0; i < m_onEvent.size(); ++i)
            m_onEvent[i](event);
    };
    host.OnMessage(WM_CODE_NOTIFY, [record](WPARAM code, LPARAM value) {
        record("N" + std::to_string((int)code) + "/" + std::to_string((int)value));
        return (LRESULT)0;
    });
    host.OnMessage(WM_COPYDATA, [record](WPARAM, LPARAM lParam) {
        char text[kCopyDataTextBytes] = "";
        int code = 0;
        // Copy-data that ReadCopyDataText rejects records nothing but is still answered TRUE.
        if (ReadCopyDataText((const COPYDATASTRUCT*)lParam, COPYDATA_PROGRAM_TEXT, &code, text) >= 0)
            record((code == PROGRAM_TEXT_PATH ? "P:" : code == PROGRAM_TEXT_LINE ? "L:" : "?:") + std::string(text));
        return (LRESULT)TRUE;
    });
    panel = CCodeEdtDlg::CreatePanel(bar.hwnd(), host.hwnd(), WM_CODE_NOTIFY, 1033);
    ASSERT_NE(panel, nullptr);
    dlg = CCodeEdtDlg::FromPanel(panel);
    ASSERT_NE(dlg, nullptr);
    edit = ::GetDlgItem(panel, IDC_CODE_EDIT);
    ASSERT_NE(edit, nullptr);
    ::MoveWindow(panel, 0, 0, 400, 340, TRUE);
}

void PadTest::TearDown()
{
    // Closes the panel only while Alive() says it exists, since a test may have closed it itself.
    if (Alive())
        ::SendMessageA(panel, WM_CODE_COMMAND, CODE_CLOSE, PANEL_CLOSE_VALUE);
    CCodeEdtDlg::SetFileChooser(nullptr);
    wbtest::PumpMessages(0);
}

HWND PadTest::Send(WPARAM kind, LPARAM value)
{
    ::SendMessageA(panel, WM_CODE_COMMAND, kind, value);
    return panel;
}

void PadTest::Command(UINT id)
{
    ::SendMessageA(panel, WM_COMMAND, id, 0);
}

void PadTest::Load(const std::string& content, const std::string& name)
{
    folder.Write(name, content);
    AnswerFileDialog(folder.File(name));
    Send(CODE_FILE, CODE_FILE_OPEN);
}

std::string PadTest::Text() const
{
    int n = ::GetWindowTextLengthA(edit);
    // Room for the NUL that GetWindowTextA writes, cut off again after the read.
    std::string text(n + 1, '\0');
    ::GetWindowTextA(edit, &text[0], n + 1);
    text.resize(n);
    return text;
}

void PadTest::SetText(const std::string& text)
{
    ::SetWindowTextA(edit, text.c_str());
}

void PadTest::Caret(int line)
{
    // An empty selection at the start of the line puts the caret there.
    int start = (int)::SendMessageA(edit, EM_LINEINDEX, line, 0);
    ::SendMessageA(edit, EM_SETSEL, start, start);
}

std::vector<int> PadTest::Breakpoints(int lines) const
{
    std::vector<int> marked;
    for (int i = 0; i < lines; ++i)
        if (dlg->Editor().Margin().IsBreakpoint(i))
            marked.push_back(i);
    return marked;
}

}  // namespace padtest
