#pragma once
// The program editor panel in a test: a code bar window stands in for the
// host's bar, a recording window for the frame. Events() gives what the
// frame heard, in order: "N<code>/<value>" for WM_CODE_NOTIFY,
// "P:<path>" and "L:<line>" for COPYDATA_PROGRAM_TEXT records.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppMessages.h"
#include "CodeEdtDlg.h"
#include "PadState.h"
#include "TestSupport.h"

namespace padtest {

// A visible pop-up standing in for the host's code bar.
class BarWindow {
public:
    BarWindow();
    ~BarWindow();
    HWND hwnd() const { return m_hwnd; }

private:
    HWND m_hwnd = nullptr;
};

// A program file's bytes in UTF-16 with its order mark.
std::string Utf16(const std::wstring& text, bool bigEndian);

// The clipboard is one for every program on the display, test programs
// running side by side included: a test that puts text there and pastes it
// holds its turn meanwhile (a named mutex the clipboard tests share).
class ClipboardTurn {
public:
    ClipboardTurn();
    ~ClipboardTurn();
    ClipboardTurn(const ClipboardTurn&) = delete;
    ClipboardTurn& operator=(const ClipboardTurn&) = delete;
    // Puts `text` (ANSI) on the clipboard; false when it could not be opened.
    bool Put(const std::string& text);
    // The clipboard's text (ANSI); empty when it holds none.
    std::string Text() const;

private:
    HANDLE m_mutex = nullptr;
};

// The chooser the panel uses instead of the system dialogs: answers with
// the next path, or Cancel when it is empty.
void AnswerFileDialog(const std::string& path);
void ForgetFileDialogAnswers();
int FileDialogsShown();
// The kinds of the dialogs shown, in order: 'O' open, 'S' save.
std::string FileDialogKinds();

class PadTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Send(WPARAM kind, LPARAM value);  // WM_CODE_COMMAND; returns the panel
    void Command(UINT id);                 // WM_COMMAND as the tool bar or menu sends it
    void Post(UINT id) { ::PostMessageA(panel, WM_COMMAND, id, 0); }
    void PostCode(WPARAM kind, LPARAM value) { ::PostMessageA(panel, WM_CODE_COMMAND, kind, value); }

    // Loads `content` through FILE_OPEN from a temp file.
    void Load(const std::string& content, const std::string& name = "program.nc");
    std::string Text() const;
    void SetText(const std::string& text);
    void Caret(int line);
    std::vector<int> Breakpoints(int lines = 20) const;
    bool Alive() const { return ::IsWindow(panel) != FALSE; }

    const std::vector<std::string>& Events() const { return m_events; }
    // What the frame does on hearing an event: each handler is called with
    // each event; null removes them all.
    void OnEvent(std::function<void(const std::string&)> handler)
    {
        if (handler)
            m_onEvent.push_back(std::move(handler));
        else
            m_onEvent.clear();
    }

    // Every question is answered No (let the edits go) unless a test says
    // otherwise; boxes.Calls() shows what was asked.
    wbtest::MessageBoxAnswers boxes{IDNO};
    BarWindow bar;
    wbtest::RecorderWindow host;
    wbtest::TempFolder folder;
    HWND panel = nullptr;
    CCodeEdtDlg* dlg = nullptr;  // valid while the panel lives
    HWND edit = nullptr;

private:
    std::vector<std::string> m_events;
    std::vector<std::function<void(const std::string&)>> m_onEvent;
};

}  // namespace padtest
