#pragma once
// Runs a robot group panel in the test's own process: a host window, the
// session's connection table (made here as the host's start would), a
// database file in a temp folder, and helpers that read the tree back.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "CellRosterDlg.h"
#include "TestSupport.h"

namespace rostertest {

// A row written straight into [treeinf].
struct Row {
    int id_a, id_b, id_c;
    std::string name;
    std::string address = "";
    std::string port = "";
    std::string model = "m";
    std::string memo = "";
};

// The named connection table for the length of a test.
class ConnBlock {
public:
    ConnBlock();
    ~ConnBlock();
    const RaConnDataBlock* get() const { return m_view; }

private:
    HANDLE m_mapping = nullptr;
    RaConnDataBlock* m_view = nullptr;
};

// [treeinf]'s columns as the panel makes them.
extern const char kPanelColumns[];
// The same columns without a key: another program's table, where ids can repeat.
extern const char kKeylessColumns[];

class PanelDriver {
public:
    // withBlock false: no connection table exists (a host that made none).
    explicit PanelDriver(bool withBlock = true);
    ~PanelDriver();

    CCellRosterDlg* panel() const { return m_panel; }
    HWND hwnd() const { return m_hwnd; }
    HWND tree() const;
    const wbtest::TempFolder& folder() const { return m_folder; }
    std::string dbPath() const { return m_folder.File("devices.db"); }
    const RaConnDataBlock* block() const;

    // A new database with these rows (the root group row replaced), sent to
    // the panel as the host does. `columns` declares [treeinf]'s columns:
    // the panel's own, or another program's (another key, another order).
    void LoadRows(const std::vector<Row>& rows, const std::string& columns = kPanelColumns);
    void SendPath(const std::string& path);
    // Raw SQL on the database file; the first cell of the first row.
    std::string Query(const std::string& sql) const;
    int QueryInt(const std::string& sql) const { return atoi(Query(sql).c_str()); }
    void Exec(const std::string& sql) const;

    // The tree, pre-order, each item as its depth in spaces and its label.
    std::vector<std::string> TreeLines() const;
    HTREEITEM FindItem(const std::string& label) const;
    void Select(const std::string& label);
    void SelectNone();
    void Command(UINT id);
    std::string Status() const;
    // The tool tip that shows the whole status line, and its text.
    HWND StatusTipWindow() const;
    std::string StatusTip() const;

private:
    wbtest::TempFolder m_folder;
    std::unique_ptr<ConnBlock> m_block;
    HWND m_host = nullptr;
    CCellRosterDlg* m_panel = nullptr;  // deletes itself with its window
    HWND m_hwnd = nullptr;
};

}  // namespace rostertest
