#pragma once
// Drives an option dialog library's export under test: runs the export of a
// DLL in the program folder, and once its dialog shows runs a script on it
// (from a thread timer inside the dialog's own modal loop), then presses a
// button. Also answers the colour chooser the pages open.
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace optiontest {

// While alive: once a dialog with control `treeId` shows on this thread,
// `script` runs on it (from a thread timer inside the dialog's own modal
// loop) and then `button` is pressed.
class DialogScript {
public:
    DialogScript(int treeId, const std::function<void(HWND dialog)>& script, int button);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;
    bool Ran() const;

private:
    UINT_PTR m_timer = 0;
};

// The export's result; -2 when the library is missing, -1 when the export is.
int RunExport(const char* dll, const char* exportName, int language, int treeId,
              const std::function<void(HWND dialog)>& script, int button);

// Selects the tree item of page `index` (as a click would) and returns the
// page window that shows.
HWND SelectPage(HWND dialog, int treeId, int index);

bool Checked(HWND page, int id);
// BM_CLICK: the box changes and the page hears BN_CLICKED, as from a click.
void Click(HWND page, int id);
// Selects a combo item and tells the page (CBN_SELCHANGE).
void ChooseItem(HWND page, int id, int index);
int SelectedItem(HWND page, int id);
std::string Text(HWND page, int id);
std::wstring TextW(HWND window);
// A left click at page coordinates.
void ClickAt(HWND page, int x, int y);
// The control's rectangle in page coordinates.
RECT ControlRect(HWND page, int id);

// While alive, each colour chooser the thread opens is answered (found by a
// thread timer): its red, green and blue fields are read (the colour it
// starts at), set to `colour` and OK pressed, or Cancel pressed.
class ColorChooserAnswer {
public:
    ColorChooserAnswer(COLORREF colour, bool ok);
    ~ColorChooserAnswer();
    int Count() const;
    COLORREF StartColour() const;  // of the last chooser
};

// Observations a child writes for the test in the parent: "name=value"
// lines in a file of the program folder.
class Observations {
public:
    void Add(const std::string& name, const std::string& value) { m_lines[name] = value; }
    void Add(const std::string& name, int value) { Add(name, std::to_string(value)); }
    bool Save(const std::string& path) const;
    static std::map<std::string, std::string> Load(const std::string& path);

private:
    std::map<std::string, std::string> m_lines;
};

}  // namespace optiontest
