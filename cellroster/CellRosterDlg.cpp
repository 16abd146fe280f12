/*
 * Runs the robot group panel's window: it makes the tool bar, the tree and the status tip, lays
 * them out, and takes a database path through WM_COPYDATA and font, colour and close requests
 * through WM_GROUP_COMMAND. A new path goes through ReloadTree, OpenDatabase and LoadNodesOrReport
 * to LoadNodes, which fills the connection table returned by Block() from the file, and
 * PublishTable copies that table to g_pConnDataView when the named block is mapped. The tree views
 * are then rebuilt from the table, each item's data being its record's id_a, and clicks and menu
 * commands reach RunTreeAction through OnTreeCommand. The load sets m_readCutShort and
 * m_foreignTable, which later refuse changes, and the panel deletes itself in PostNcDestroy.
 */
#include "CellRosterDlg.h"

#include <cstdio>
#include <cstring>

#include "AppMessageBox.h"
#include "AppMessages.h"
#include "BlockNames.h"
#include "CellRosterRes.h"
#include "DbText.h"
#include "MemoryData.h"
#include "NodeFields.h"
#include "SqliteDBTree.h"

// Shared by every panel in the process: colour, font height and database path. ResetSettings
// clears it at each OnInitDialog, so the path stays empty until OnCopyData brings one.
CellRosterSettings g_cellRosterSettings = {0xFFFFFF, 12, ""};

namespace {
constexpr COLORREF kDefaultBackground = 0xFFFFFF;
constexpr int kDefaultFontHeight = 12;
constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                             TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS;
// A click on the indent or to the right of the label is no hit, so SelectItemUnderCursor leaves
// the selection alone.
constexpr UINT kHitOnItem = TVHT_ONITEMLABEL | TVHT_ONITEMICON | TVHT_ONITEMSTATEICON;
constexpr int kStatusTipWidth = 480;  // pixels; longer tips wrap
}  // namespace

BEGIN_MESSAGE_MAP(CCellRosterDlg, CDockedPanel)
    ON_WM_COPYDATA()                                        // BOOL OnCopyData(CWnd*, COPYDATASTRUCT*)
    ON_MESSAGE(WM_GROUP_COMMAND, OnGroupCommand)            // LRESULT OnGroupCommand(WPARAM, LPARAM)
    ON_WM_SIZE()                                            // void OnSize(UINT, int, int)
    ON_WM_PAINT()                                           // void OnPaint()
    ON_WM_DESTROY()                                         // void OnDestroy()
    ON_NOTIFY(NM_RCLICK, IDC_NODE_TREE, OnTreeRClick)       // void OnTreeRClick(NMHDR*, LRESULT*)
    ON_NOTIFY(NM_CLICK, IDC_NODE_TREE, OnTreeClick)         // void OnTreeClick(NMHDR*, LRESULT*)
    ON_NOTIFY(NM_DBLCLK, IDC_NODE_TREE, OnTreeDblClick)     // void OnTreeDblClick(NMHDR*, LRESULT*)
    ON_COMMAND_RANGE(ID_TREE_FIRST, ID_TREE_LAST, OnTreeCommand)  // void OnTreeCommand(UINT id)
END_MESSAGE_MAP()

CCellRosterDlg::CCellRosterDlg() : m_table(new RaConnDataBlock()) {}

CCellRosterDlg::~CCellRosterDlg() = default;

// CreateCellRoster calls this with a null window before Create, and with the host's window only
// once Create has succeeded.
void CCellRosterDlg::SetNotify(HWND window, int message)
{
    m_notifyWnd = window;
    m_notifyMsg = message;
}

BOOL CCellRosterDlg::Create(UINT templateId, CWnd* parent)
{
    // Without the named block (a host that did not make it) the panel works
    // the same on its own table; only no other module sees a copy of it.
    CMemoryData().OpenBlock(wbblocks::MEMBLOCK_CONNDATA);
    return CDockedPanel::Create(templateId, parent);
}

void CCellRosterDlg::ResetSettings()
{
    // The memset also empties databasePath, and the two defaults are then put back.
    memset(&g_cellRosterSettings, 0, sizeof g_cellRosterSettings);
    g_cellRosterSettings.backgroundColour = kDefaultBackground;
    g_cellRosterSettings.fontHeight = kDefaultFontHeight;
}

BOOL CCellRosterDlg::OnInitDialog()
{
    CDockedPanel::OnInitDialog();
    ResetSettings();
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT,
                            WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                            CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_toolBar.LoadToolBar(IDR_CELLROSTER_TOOLBAR)) {
        // When only LoadToolBar failed, the bar's window may still exist, so the layout below
        // tests m_toolBar.m_hWnd rather than this result.
        EndDialog(IDCANCEL);
    }
    if (m_toolBar.m_hWnd != nullptr) {
        m_toolBar.ShowWindow(SW_SHOW);
        RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
        CRect panel, bar;
        GetWindowRect(&panel);
        ScreenToClient(&panel);
        m_toolBar.GetWindowRect(&bar);
        ScreenToClient(&bar);
        m_toolBarRect = bar;
        // The bar's offset from the panel's top edge; LayoutControls places the bar there and the
        // tree just below it.
        m_toolBarTop = bar.top - panel.top;
    }
    // An empty rect at (6,6) is not equal to the panel's rect, so the first LayoutControls call
    // does not return early.
    m_lastLayoutRect = {6, 6, 6, 6};
    LayoutControls();
    CreateTreeControl();
    // The tree made in code under IDC_NODE_TREE replaces the template's tree, which stays hidden
    // and disabled.
    if (CWnd* templateTree = GetDlgItem(IDC_TEMPLATE_TREE)) {
        templateTree->EnableWindow(FALSE);
        templateTree->ShowWindow(SW_HIDE);
    }
    CreateStatusTip();
    SetStatusText("");
    return TRUE;
}

void CCellRosterDlg::CreateStatusTip()
{
    HWND status = ::GetDlgItem(m_hWnd, IDC_STATUS_LINE);
    if (status == nullptr || !m_statusTip.Create(this))
        return;
    // A static lets the mouse through to its parent unless it notifies, and
    // the tip, which watches the static, would then never show.
    ::SetWindowLongA(status, GWL_STYLE, ::GetWindowLongA(status, GWL_STYLE) | SS_NOTIFY);
    m_statusTip.SetMaxTipWidth(kStatusTipWidth);
    m_statusTip.AddTool(CWnd::FromHandle(status), "");
}

void CCellRosterDlg::CreateTreeControl()
{
    // On failure m_tree.m_hWnd stays null, and SetTreeFont, SetTreeBkColor and MarkConnectedArms
    // test for that.
    if (!m_tree.Create(kTreeStyle, CRect(0, 0, 0, 0), this, IDC_NODE_TREE))
        return;
    m_tree.ModifyStyleEx(0, WS_EX_STATICEDGE);
    SetTreeFont(g_cellRosterSettings.fontHeight);
    SetTreeBkColor(g_cellRosterSettings.backgroundColour);
}

void CCellRosterDlg::SetTreeFont(int height)
{
    CFont font;
    if (!font.CreateFont(height, 0, 0, 0, FW_THIN, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial"))
        return;
    if (m_tree.m_hWnd != nullptr)
        m_tree.SendMessage(WM_SETFONT, (WPARAM)(HFONT)font, TRUE);
    // The tree now draws with the new font; the one it had goes.
    m_treeFont.DeleteObject();
    // The font must outlive this call: the local CFont would delete it at scope end while the tree
    // still draws with it, so m_treeFont takes ownership of the handle.
    m_treeFont.Attach(font.Detach());
}

void CCellRosterDlg::SetTreeBkColor(COLORREF colour)
{
    if (m_tree.m_hWnd == nullptr)
        return;
    // Redraw is off while the colour changes, and the whole tree is then invalidated so it
    // repaints once.
    m_tree.SetRedraw(FALSE);
    m_tree.SetBkColor(colour);
    m_tree.SetRedraw(TRUE);
    m_tree.Invalidate(TRUE);
}

void CCellRosterDlg::LayoutControls()
{
    CRect r;
    GetWindowRect(&r);
    ScreenToClient(&r);
    // OnSize calls this for every size message; an unchanged rect does nothing.
    if (EqualRect(&r, &m_lastLayoutRect))
        return;
    m_lastLayoutRect = r;
    int h = m_toolBarRect.bottom - m_toolBarRect.top;
    if (m_toolBar.m_hWnd != nullptr)
        m_toolBar.MoveWindow(r.left + 1, r.top + m_toolBarTop, r.right - r.left - 2, h, TRUE);
    if (m_tree.m_hWnd != nullptr) {
        int top = r.top + m_toolBarTop + h + 1;
        // For a rect of (0,0,200,300) with a bar at offset 0 and 26 high, the tree gets top 27,
        // width 198 and height 300-25-27 = 248, and the status line gets y 276 and height 23.
        m_tree.MoveWindow(r.left + 1, top, r.right - 1 - (r.left + 1), r.bottom - 25 - top, TRUE);
    }
    if (HWND status = ::GetDlgItem(m_hWnd, IDC_STATUS_LINE))
        ::MoveWindow(status, r.left + 1, r.bottom - 24, r.right - r.left - 2, 23, TRUE);
    Invalidate(TRUE);
}

void CCellRosterDlg::OnSize(UINT type, int cx, int cy)
{
    CDockedPanel::OnSize(type, cx, cy);
    LayoutControls();
}

// Begin and EndPaint validate the update region without drawing, since the child controls paint
// themselves; without them WM_PAINT would keep coming.
void CCellRosterDlg::OnPaint()
{
    PAINTSTRUCT paint;
    ::BeginPaint(m_hWnd, &paint);
    ::EndPaint(m_hWnd, &paint);
}

BOOL CCellRosterDlg::OnCopyData(CWnd*, COPYDATASTRUCT* data)
{
    char path[kCopyDataTextBytes];
    // Only a rejected message returns FALSE; every other outcome, failures included, is handled
    // here and answers TRUE.
    if (ReadCopyDataText(data, COPYDATA_BAR_TEXT, nullptr, path, sizeof path) == COPYDATA_REJECTED)
        return FALSE;
    // An empty path is no database: SQLite would open a private temporary
    // one whose writes vanish. A path that cannot be opened or made is no
    // better. Either way the panel keeps the database it shows, so that its
    // actions still write to the file behind the tree, and says why.
    if (path[0] == '\0') {
        ReportDbFailure(DBC_OPEN_FAILED);
        return TRUE;
    }
    // The old path is kept so that a failed reload restores it, and the actions go on writing to
    // the file the tree came from. A longer path is cut to kDatabasePathChars characters.
    char previous[kDatabasePathChars + 1];
    strcpy(previous, g_cellRosterSettings.databasePath);
    strncpy(g_cellRosterSettings.databasePath, path, kDatabasePathChars);
    g_cellRosterSettings.databasePath[kDatabasePathChars] = '\0';
    // ReloadTree has already told the user why it failed.
    if (ReloadTree() != RELOAD_OK)
        strcpy(g_cellRosterSettings.databasePath, previous);
    return TRUE;
}

LRESULT CCellRosterDlg::OnGroupCommand(WPARAM code, LPARAM value)
{
    switch (code) {
    case GROUPPANEL_FONT_HEIGHT:
        // Stored as well as applied, so a tree made later by CreateTreeControl starts with the
        // same values.
        g_cellRosterSettings.fontHeight = static_cast<int>(value);
        SetTreeFont(static_cast<int>(value));
        m_tree.UpdateWindow();
        break;
    case GROUPPANEL_BK_COLOR:
        g_cellRosterSettings.backgroundColour = static_cast<COLORREF>(value);
        SetTreeBkColor(static_cast<COLORREF>(value));
        m_tree.UpdateWindow();
        break;
    case GROUPPANEL_CLOSE:
        // Any other close value is ignored.
        if (value == PANEL_CLOSE_VALUE || value == PANEL_CLOSE_BY_OK)
            ClosePanel();
        break;
    default:
        break;
    }
    return 0;
}

void CCellRosterDlg::ClosePanel()
{
    // The links close first, then the named block; DestroyWindow then runs OnDestroy and
    // PostNcDestroy, which deletes this object, so no member may be used after it.
    CloseAllLinks();
    CMemoryData().CloseBlock(wbblocks::MEMBLOCK_CONNDATA);
    DestroyWindow();
}

void CCellRosterDlg::OnDestroy()
{
    // A panel destroyed with its parent (not closed) still ends its links:
    // LinkClient windows are owned by the top-level window and would
    // otherwise keep their sockets past the panel.
    CloseAllLinks();
    // The tip is a popup owned by the host's top-level window, not a child
    // of the panel: it would outlive the panel.
    if (m_statusTip.m_hWnd != nullptr)
        m_statusTip.DestroyWindow();
    CDockedPanel::OnDestroy();
}

void CCellRosterDlg::PostNcDestroy()
{
    CDockedPanel::PostNcDestroy();
    // CreateCellRoster made the panel with new and keeps no pointer once Create has succeeded, so
    // the window's end is where it is freed.
    delete this;
}

void CCellRosterDlg::SetStatusText(const char* text)
{
    // The same text goes to the static and to its tip, so a line too long for the static can still
    // be read in full in the tip, wrapped at 480 pixels.
    SetDlgItemText(IDC_STATUS_LINE, text);
    HWND status = ::GetDlgItem(m_hWnd, IDC_STATUS_LINE);
    if (m_statusTip.m_hWnd != nullptr && status != nullptr)
        m_statusTip.UpdateTipText(text, CWnd::FromHandle(status));
}

// ---- database and connection table -------------------------------------------------

int CCellRosterDlg::OpenDatabase()
{
    const char* path = DatabasePath();
    // An empty path fails here, before SQLite could open a temporary database in its place.
    if (*path == '\0')
        return DBC_OPEN_FAILED;
    // An empty file is what a creation cut short leaves: make it again.
    if (FILE* file = fopen(path, "rb")) {
        fseek(file, 0, SEEK_END);
        long size = ftell(file);
        fclose(file);
        // Any non-empty file counts as opened; whether it holds a database is left for LoadNodes
        // to find.
        if (size > 0)
            return DBC_OK;
    }
    return CSqliteDBTree().CreateDatabase(path);
}

int CCellRosterDlg::ReloadTree()
{
    int result = OpenDatabase();
    if (result != DBC_OK) {
        ReportDbFailure(result);
        return RELOAD_FAILED;
    }
    // LoadNodesOrReport has already shown its failure, so nothing more is reported here.
    if (LoadNodesOrReport() != DBL_OK)
        return RELOAD_FAILED;
    BuildAllNodesView();
    return RELOAD_OK;
}

int CCellRosterDlg::LoadNodesOrReport()
{
    // The loop repeats only while the user answers Retry to the busy box; the unreadable-file box
    // has only OK, so it returns that failure at once.
    for (;;) {
        int result = LoadNodes();
        if (result == DBL_OK || ReportLoadFailure(result) != IDRETRY)
            return result;
    }
}

int CCellRosterDlg::LoadNodes()
{
    // The table holds 128 records: the rows after them (in load order) are
    // left out, and the status line says how many (or at least how many: a
    // [treeinf] of more than kTreeRowsRead rows is not counted to its end).
    // A read cut short by its bounds is no failure of the file: the
    // panel shows what came out by then and says so.
    std::vector<TreeRow> rows;
    int total = 0;
    bool idIsRowId = false;
    // Reads at most kRaConnRecords rows into rows, puts the count of rows in the file into total,
    // and sets idIsRowId when id_a is the table's row id.
    int result = CSqliteDBTree().ReadTree(DatabasePath(), rows, kRaConnRecords, &total, &idIsRowId);
    if (result != DBL_OK && result != DBL_CUT_SHORT)
        return result;
    RaConnDataBlock* block = Block();
    // A reload forgets every connection; the LinkClient windows go with it
    // rather than stay connected with nobody to reach them.
    CloseAllLinks();
    // Clearing the block also zeroes every connected flag and connectedCount, in step with the
    // links just closed.
    memset(block, 0, sizeof *block);
    int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i) {
        const TreeRow& row = rows[static_cast<size_t>(i)];
        RaConnRecord& record = block->records[i];
        record.id_a = row.id_a;
        record.id_b = row.id_b;
        record.id_d = row.id_d;
        record.nodeType = row.id_c;
        CDbText::CopyCut(record.name, kRaNameChars, row.data_a);
        CDbText::CopyCut(record.model, kRaNameChars, row.data_b);
        CDbText::CopyCut(record.memo, kRaMemoChars, row.data_e);
        // Address and port are read for arms only, so a position's record keeps ip and port at
        // zero.
        if (row.id_c == NODE_ROBOT_ARM) {
            record.port = ReadPortText(row.data_d);
            ParseAddressText(row.data_c, record.ip);
        }
    }
    block->nodeCount = count;
    m_readCutShort = result == DBL_CUT_SHORT;
    m_foreignTable = !idIsRowId;
    // With 200 rows in the file and 128 read, and no cut, 72 are left out. After a cut the count
    // is 0, and ShowTotal shows the cut-short text instead.
    m_rowsLeftOut = !m_readCutShort && total > count ? total - count : 0;
    // Past kTreeRowsRead the count stopped early, so the number left out is only a lower bound.
    m_rowsLeftOutAtLeast = total > kTreeRowsRead;
    PublishTable();
    return DBL_OK;
}

int CCellRosterDlg::RecordCount() const
{
    int count = Block()->nodeCount;
    // Keeps loops within records[] even if nodeCount holds a value outside 0..kRaConnRecords.
    return count < 0 ? 0 : (count > kRaConnRecords ? kRaConnRecords : count);
}

void CCellRosterDlg::PublishTable() const
{
    // Null when the named block is not mapped; the panel then works on its own table alone.
    if (g_pConnDataView != nullptr)
        memcpy(g_pConnDataView, Block(), sizeof(RaConnDataBlock));
}

void CCellRosterDlg::DropSubtreeRecords(int id)
{
    RaConnDataBlock* block = Block();
    const int count = RecordCount();
    std::vector<bool> dropped(static_cast<size_t>(count), false);
    // The ids list grows while it is read. Removing 5 takes 7 (parent 5) in the first pass, and
    // then 9 (parent 7) in the pass over 7.
    std::vector<int> ids(1, id);
    // Each pass takes the records whose parent was taken; a root (its own
    // parent) is only taken by its own id.
    for (size_t next = 0; next < ids.size(); ++next) {
        for (int i = 0; i < count; ++i) {
            const RaConnRecord& record = block->records[i];
            bool below = record.id_b == ids[next] && record.id_a != record.id_b;
            // The dropped flag takes each record once, so parent links that loop back cannot make
            // the list grow without end.
            if (!dropped[static_cast<size_t>(i)] && (below || (next == 0 && record.id_a == id))) {
                dropped[static_cast<size_t>(i)] = true;
                ids.push_back(record.id_a);
            }
        }
    }
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (dropped[static_cast<size_t>(i)])
            continue;
        if (kept != i)
            block->records[kept] = block->records[i];
        ++kept;
    }
    // The freed slots are zeroed so that no stale record follows nodeCount in the published copy.
    memset(&block->records[kept], 0, sizeof(RaConnRecord) * static_cast<size_t>(count - kept));
    block->nodeCount = kept;
    PublishTable();
}

int CCellRosterDlg::FindNodeIndex(int id) const
{
    const RaConnDataBlock* block = Block();
    for (int i = 0; i < RecordCount(); ++i) {
        if (block->records[i].id_a == id)
            return i;
    }
    // Not found gives 0, which is also the first record's index; callers treat an index of 0 or
    // below as nothing to act on.
    return 0;
}

// ---- views ---------------------------------------------------------------------------

HTREEITEM CCellRosterDlg::FindItemById(HTREEITEM start, int id) const
{
    // Searches depth first below start only, never among start's siblings.
    if (start == nullptr)
        return nullptr;
    if (static_cast<int>(m_tree.GetItemData(start)) == id)
        return start;
    for (HTREEITEM child = m_tree.GetChildItem(start); child != nullptr; child = m_tree.GetNextSiblingItem(child)) {
        if (HTREEITEM found = FindItemById(child, id))
            return found;
    }
    return nullptr;
}

void CCellRosterDlg::BuildAllNodesView()
{
    const RaConnDataBlock* block = Block();
    m_tree.SetRedraw(FALSE);
    m_tree.DeleteAllItems();
    HTREEITEM current = nullptr;
    for (int i = 0; i < RecordCount(); ++i) {
        const RaConnRecord& record = block->records[i];
        HTREEITEM item;
        // A record that is its own parent starts a new top-level row. Later records look for their
        // parent only under the latest such row, go under that row when the parent is not found,
        // or go to the top when there is no row yet.
        if (record.id_a == record.id_b) {
            item = m_tree.InsertItem(record.name, TVI_ROOT, TVI_LAST);
            current = item;
        } else {
            HTREEITEM parent = FindItemById(current, record.id_b);
            if (parent == nullptr)
                parent = current != nullptr ? current : TVI_ROOT;
            item = m_tree.InsertItem(record.name, parent, TVI_LAST);
        }
        m_tree.SetItemData(item, static_cast<DWORD_PTR>(static_cast<UINT>(record.id_a)));
    }
    // Only the last top-level row is expanded.
    if (m_tree.GetRootItem() != nullptr && current != nullptr)
        m_tree.Expand(current, TVE_EXPAND);
    MarkConnectedArms();
    m_tree.SetRedraw(TRUE);
    m_tree.Invalidate(TRUE);
    m_displayMode = VIEW_ALL_NODES;
    ShowTotal(RecordCount(), m_rowsLeftOut, m_rowsLeftOutAtLeast);
}

void CCellRosterDlg::BuildRobotArmsView() { BuildArmsView(VIEW_ROBOT_ARMS); }

void CCellRosterDlg::BuildConnectedArmsView() { BuildArmsView(VIEW_CONNECTED_ARMS); }

void CCellRosterDlg::BuildArmsView(int mode)
{
    const RaConnDataBlock* block = Block();
    m_tree.SetRedraw(FALSE);
    m_tree.DeleteAllItems();
    int count = 0;
    if (RecordCount() >= 1) {
        // The top row shows the first record's name with item data 0, and the matching arms are
        // listed flat below it whatever their real parents are.
        HTREEITEM top = m_tree.InsertItem(block->records[0].name, TVI_ROOT, TVI_LAST);
        m_tree.SetItemData(top, 0);
        for (int i = 0; i < RecordCount(); ++i) {
            const RaConnRecord& record = block->records[i];
            if (record.nodeType != NODE_ROBOT_ARM)
                continue;
            if (mode == VIEW_CONNECTED_ARMS && record.connected != 1)
                continue;
            HTREEITEM item = m_tree.InsertItem(record.name, top, TVI_LAST);
            m_tree.SetItemData(item, static_cast<DWORD_PTR>(static_cast<UINT>(record.id_a)));
            ++count;
        }
        m_tree.Expand(top, TVE_EXPAND);
    }
    MarkConnectedArms();
    m_tree.SetRedraw(TRUE);
    m_tree.Invalidate(TRUE);
    m_displayMode = mode;
    // Arm views report no rows left out, though ShowTotal still shows the cut-short text after
    // such a read.
    ShowTotal(count, 0, false);
}

void CCellRosterDlg::MarkItems(HTREEITEM first)
{
    for (HTREEITEM item = first; item != nullptr; item = m_tree.GetNextSiblingItem(item)) {
        CArmLink* link = FindLink(static_cast<int>(m_tree.GetItemData(item)));
        bool connected = link != nullptr && link->State() == ARMLINK_CONNECTED;
        // Only a connected link gives bold; every other item has bold cleared, and the call
        // recurses into each item's children.
        m_tree.SetItemState(item, connected ? TVIS_BOLD : 0, TVIS_BOLD);
        MarkItems(m_tree.GetChildItem(item));
    }
}

void CCellRosterDlg::MarkConnectedArms()
{
    if (m_tree.m_hWnd != nullptr)
        MarkItems(m_tree.GetRootItem());
}

void CCellRosterDlg::ShowTotal(int count, int leftOut, bool leftOutAtLeast)
{
    CString format, text;
    if (m_readCutShort) {
        format.LoadString(IDS_TOTAL_CUT_SHORT);
        text.Format(format, count);
    } else if (leftOut > 0) {
        format.LoadString(leftOutAtLeast ? IDS_TOTAL_MANY_LEFT_OUT : IDS_TOTAL_LEFT_OUT);
        text.Format(format, count, leftOut);
    } else {
        format.LoadString(IDS_TOTAL);
        text.Format(format, count);
    }
    // A read cut short refuses changes too, and says so first.
    if (m_foreignTable && !m_readCutShort) {
        format.LoadString(IDS_TOTAL_READ_ONLY);
        const CString total = text;
        text.Format(format, (const char*)total);
    }
    SetStatusText(text);
}

void CCellRosterDlg::ShowTreeTotal()
{
    // Counts the tree's items rather than the records, so a root added by AddRootNode, which has
    // no record yet, is included.
    ShowTotal(static_cast<int>(m_tree.GetCount()), m_rowsLeftOut, m_rowsLeftOutAtLeast);
}

// ---- tree notifications and the menu ------------------------------------------------

HTREEITEM CCellRosterDlg::SelectItemUnderCursor()
{
    CPoint point;
    ::GetCursorPos(&point);
    m_tree.ScreenToClient(&point);
    UINT flags = 0;
    HTREEITEM item = m_tree.HitTest(point, &flags);
    // A miss leaves the earlier selection and returns null, so callers such as OnTreeDblClick do
    // nothing.
    if (item != nullptr && (flags & kHitOnItem) != 0) {
        m_tree.SelectItem(item);
        return item;
    }
    return nullptr;
}

void CCellRosterDlg::OnTreeRClick(NMHDR*, LRESULT* result)
{
    // The item under the cursor is selected first so that the menu's actions act on it; after a
    // miss they act on the earlier selection.
    SelectItemUnderCursor();
    CPoint screen;
    ::GetCursorPos(&screen);
    ShowContextMenuAt(screen);
    *result = 0;
}

void CCellRosterDlg::OnTreeClick(NMHDR*, LRESULT* result)
{
    SelectItemUnderCursor();
    *result = 0;
}

void CCellRosterDlg::OnTreeDblClick(NMHDR*, LRESULT* result)
{
    if (SelectItemUnderCursor() != nullptr)
        ShowNodeInfo();
    *result = 0;
}

void CCellRosterDlg::OnTreeCommand(UINT id)
{
    static const struct {
        UINT id;
        int action;
    } kActions[] = {
        {ID_TREE_ADD_ARM, ACTION_ADD_ARM},          {ID_TREE_ADD_POSITION, ACTION_ADD_POSITION},
        {ID_TREE_EDIT, ACTION_EDIT},                {ID_TREE_DELETE, ACTION_DELETE},
        {ID_TREE_SHOW_INFO, ACTION_SHOW_INFO},      {ID_TREE_STATUS, ACTION_SHOW_STATUS},
        {ID_TREE_VIEW_ARMS, ACTION_VIEW_ARMS},      {ID_TREE_VIEW_CONNECTED, ACTION_VIEW_CONNECTED},
        {ID_TREE_CONNECT, ACTION_CONNECT},          {ID_TREE_SEND, ACTION_SEND},
        {ID_TREE_VIEW_ALL, ACTION_VIEW_ALL},
    };
    // An id in the range that has no entry here does nothing.
    for (const auto& entry : kActions) {
        if (entry.id == id) {
            RunTreeAction(entry.action);
            return;
        }
    }
}
