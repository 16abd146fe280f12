/*
 * Drives a CCellRosterDlg panel from tests. It hosts the panel in its own top-level window and can
 * first create the named shared connection block. It writes node rows into a SQLite file and hands
 * the path to the panel through WM_COPYDATA, then reads back the tree, the status line and the
 * status tooltip. A test constructs a PanelDriver, loads rows or sends a path, selects items and
 * sends commands, then inspects the results, while Query and Exec open the same database file
 * directly. On destruction the panel is told to close before the host window is destroyed.
 */
#include "PanelDriver.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "AppMessages.h"
#include "BlockNames.h"
#include "CellRosterRes.h"

namespace rostertest {

// Creates a pagefile-backed mapping under the block's shared name, or opens it if one already
// exists. The view is zeroed either way, so each test starts from a blank block. The destructor
// releases only what was obtained.
ConnBlock::ConnBlock()
{
    m_mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, wbblocks::kConnDataSize,
                                   wbblocks::kConnDataName);
    if (m_mapping != nullptr)
        m_view = static_cast<RaConnDataBlock*>(MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (m_view != nullptr)
        memset(m_view, 0, sizeof *m_view);
}

ConnBlock::~ConnBlock()
{
    if (m_view != nullptr)
        UnmapViewOfFile(m_view);
    if (m_mapping != nullptr)
        CloseHandle(m_mapping);
}

namespace {
LRESULT CALLBACK HostProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

HWND MakeHost()
{
    // The class is registered once per process through the static's initializer; later calls only
    // create windows.
    static ATOM atom = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "RosterTestHost";
        return RegisterClassA(&wc);
    }();
    (void)atom;
    // WS_CLIPCHILDREN keeps the host from painting over the panel, and the host is large enough
    // for the panel's 300x440 placement.
    HWND host = CreateWindowExA(0, "RosterTestHost", "host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40,
                                320, 480, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // The host is shown without activating it, so it does not take focus.
    ShowWindow(host, SW_SHOWNOACTIVATE);
    return host;
}

// Walks the siblings in order and recurses into each item's children before moving to the next
// sibling, indenting two spaces per level. For example, a root A with child B gives "A" and then "
// B".
void CollectLines(HWND tree, HTREEITEM item, int depth, std::vector<std::string>& out)
{
    for (; item != nullptr; item = TreeView_GetNextSibling(tree, item)) {
        char text[512] = "";
        TVITEMA tv = {};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = text;
        // Labels longer than 511 characters come back cut.
        tv.cchTextMax = sizeof text;
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
        out.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + text);
        CollectLines(tree, TreeView_GetChild(tree, item), depth + 1, out);
    }
}
}  // namespace

PanelDriver::PanelDriver(bool withBlock)
{
    // The block is made first, so it already exists when the panel is created.
    if (withBlock)
        m_block.reset(new ConnBlock());
    m_host = MakeHost();
    m_panel = new CCellRosterDlg;
    // On failure the panel object is deleted and the test is marked failed without stopping. This
    // constructor leaves m_hwnd untouched in that case.
    if (!m_panel->Create(IDD_CELLROSTER, CWnd::FromHandle(m_host))) {
        delete m_panel;
        m_panel = nullptr;
        ADD_FAILURE() << "panel not created";
        return;
    }
    m_hwnd = m_panel->m_hWnd;
    m_panel->ShowWindow(SW_SHOW);
    // Places the panel at the host's client origin at a fixed size, so the tree layout is the same
    // from run to run.
    MoveWindow(m_hwnd, 0, 0, 300, 440, TRUE);
}

PanelDriver::~PanelDriver()
{
    // The panel is closed through its own group command only if its window still exists, since a
    // test may already have closed it. Destroying the host then also destroys the panel as its
    // child.
    if (m_hwnd != nullptr && IsWindow(m_hwnd))
        SendMessageA(m_hwnd, WM_GROUP_COMMAND, GROUPPANEL_CLOSE, PANEL_CLOSE_VALUE);
    if (m_host != nullptr)
        DestroyWindow(m_host);
}

HWND PanelDriver::tree() const { return GetDlgItem(m_hwnd, IDC_NODE_TREE); }

const RaConnDataBlock* PanelDriver::block() const
{
    // Prefers the driver's own mapping. Without it, returns the block the panel holds, or null
    // when no panel was made.
    return m_block ? m_block->get() : (m_panel != nullptr ? m_panel->Block() : nullptr);
}

// Column lists for both node tables. kKeylessColumns is the same list without id_a as INTEGER
// PRIMARY KEY, so in that form id_a is not made unique.
const char kPanelColumns[] =
    "id_a INTEGER PRIMARY KEY ASC, id_b INTEGER, id_c INTEGER, id_d INTEGER, data_a varchar(250), "
    "data_b varchar(250), data_c varchar(250), data_d varchar(64), data_e varchar(512)";
const char kKeylessColumns[] =
    "id_a INTEGER, id_b INTEGER, id_c INTEGER, id_d INTEGER, data_a varchar(250), "
    "data_b varchar(250), data_c varchar(250), data_d varchar(64), data_e varchar(512)";

void PanelDriver::LoadRows(const std::vector<Row>& rows, const std::string& columns)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    // Both tables are created with errors ignored, so an existing table is kept; rows go only into
    // treeinf.
    sqlite3_exec(db, ("create table treeinf (" + columns + ")").c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, ("create table treedevinf (" + columns + ")").c_str(), nullptr, nullptr, nullptr);
    // All inserts run in one transaction. A failed insert is reported with the row's name but does
    // not stop the rest.
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    for (const Row& row : rows) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
                           "insert into treeinf (id_a, id_b, id_c, id_d, data_a, data_b, data_c, data_d, data_e) "
                           "values (?,?,?,?,?,?,?,?,?)",
                           -1, &stmt, nullptr);
        sqlite3_bind_int(stmt, 1, row.id_a);
        sqlite3_bind_int(stmt, 2, row.id_b);
        sqlite3_bind_int(stmt, 3, row.id_c);
        // id_d is -1 for the row with id_a 1 and 0 for every other row.
        sqlite3_bind_int(stmt, 4, row.id_a == 1 ? -1 : 0);
        // SQLITE_TRANSIENT makes SQLite copy each string when it is bound.
        sqlite3_bind_text(stmt, 5, row.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 6, row.model.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 7, row.address.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 8, row.port.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 9, row.memo.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << row.name;
        sqlite3_finalize(stmt);
    }
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The panel is given the path only after the inserts are committed and the file is closed.
    SendPath(dbPath());
}

void PanelDriver::SendPath(const std::string& path)
{
    // The path goes as a COPYDATA_BAR_TEXT record keyed GROUPPANEL_TEXT_DB_PATH, together with its
    // byte length.
    SendCopyDataText(m_hwnd, static_cast<int>(COPYDATA_BAR_TEXT), GROUPPANEL_TEXT_DB_PATH,
                     static_cast<int>(path.size()), path.c_str());
    // An empty text is not sent by SendCopyDataText: send the record itself.
    if (path.empty()) {
        // A zero-filled record whose kind is text, with every other field 0.
        CopyDataRecord record = {};
        record.kind = COPYDATA_KIND_TEXT;
        COPYDATASTRUCT cds = {COPYDATA_BAR_TEXT, sizeof record, &record};
        SendMessageA(m_hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    }
}

// Returns the first column of the first result row. Any failure to open, prepare or step, or a
// NULL value, gives an empty string. The file is opened read-only.
std::string PanelDriver::Query(const std::string& sql) const
{
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(dbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW &&
            sqlite3_column_text(stmt, 0) != nullptr)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    // Closing runs even after a failed open, releasing any handle SQLite returned.
    sqlite3_close(db);
    return out;
}

void PanelDriver::Exec(const std::string& sql) const
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    // A failure is reported with the SQL text; the ASSERT above returns early if the file cannot
    // be opened.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

std::vector<std::string> PanelDriver::TreeLines() const
{
    std::vector<std::string> lines;
    CollectLines(tree(), TreeView_GetRoot(tree()), 0, lines);
    return lines;
}

// Depth-first search of the whole tree by exact label, returning null when nothing matches. The
// stack visits later siblings before earlier ones, so with duplicate labels the item returned is
// not always the first one shown.
HTREEITEM PanelDriver::FindItem(const std::string& label) const
{
    std::vector<HTREEITEM> stack;
    for (HTREEITEM i = TreeView_GetRoot(tree()); i != nullptr; i = TreeView_GetNextSibling(tree(), i))
        stack.push_back(i);
    while (!stack.empty()) {
        HTREEITEM item = stack.back();
        stack.pop_back();
        char text[512] = "";
        TVITEMA tv = {};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = text;
        tv.cchTextMax = sizeof text;
        SendMessageA(tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
        if (label == text)
            return item;
        for (HTREEITEM c = TreeView_GetChild(tree(), item); c != nullptr; c = TreeView_GetNextSibling(tree(), c))
            stack.push_back(c);
    }
    return nullptr;
}

void PanelDriver::Select(const std::string& label)
{
    HTREEITEM item = FindItem(label);
    // A missing label fails the test and returns before anything is selected.
    ASSERT_NE(item, nullptr) << label;
    TreeView_SelectItem(tree(), item);
}

void PanelDriver::SelectNone() { TreeView_SelectItem(tree(), nullptr); }

// Sent as a menu-style command, with notification code 0 and no control handle.
void PanelDriver::Command(UINT id) { SendMessageA(m_hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

std::string PanelDriver::Status() const
{
    char text[256] = "";
    // Text longer than 255 characters comes back cut.
    GetDlgItemTextA(m_hwnd, IDC_STATUS_LINE, text, sizeof text);
    return text;
}

namespace {
struct TipSearch {
    HWND tool;
    HWND tip;
};
// Called for each top-level window of the thread, and windows that are not tooltips are skipped. A
// tooltip matches if it has a tool registered for the status line with that window's handle as the
// tool id. Returning FALSE stops the enumeration at the first match.
BOOL CALLBACK FindTip(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<TipSearch*>(param);
    char cls[64] = "";
    GetClassNameA(window, cls, sizeof cls);
    if (lstrcmpiA(cls, TOOLTIPS_CLASSA) != 0)
        return TRUE;
    TOOLINFOA info = {};
    info.cbSize = sizeof info;
    info.hwnd = search->tool;
    info.uId = reinterpret_cast<UINT_PTR>(search->tool);
    if (!SendMessageA(window, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)))
        return TRUE;
    search->tip = window;
    return FALSE;
}
}  // namespace

HWND PanelDriver::StatusTipWindow() const
{
    TipSearch search = {GetDlgItem(m_hwnd, IDC_STATUS_LINE), nullptr};
    if (search.tool != nullptr)
        EnumThreadWindows(GetCurrentThreadId(), FindTip, reinterpret_cast<LPARAM>(&search));
    return search.tip;
}

std::string PanelDriver::StatusTip() const
{
    HWND tip = StatusTipWindow();
    // "<no tip>" tells a missing tooltip apart from a tooltip whose text is empty.
    if (tip == nullptr)
        return "<no tip>";
    char text[1024] = "";
    TOOLINFOA info = {};
    info.cbSize = sizeof info;
    info.hwnd = GetDlgItem(m_hwnd, IDC_STATUS_LINE);
    info.uId = reinterpret_cast<UINT_PTR>(info.hwnd);
    info.lpszText = text;
    // Asks for the status-line tool's text into a 1024-byte buffer, whose size is passed in
    // wParam.
    SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    return text;
}

}  // namespace rostertest
