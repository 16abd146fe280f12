// The robot group panel: creation, the host's commands, loading the
// database into the connection table and the three views of the tree.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "AppMessages.h"
#include "CellRosterRes.h"
#include "PanelDriver.h"
#include "SqliteDBTree.h"
#include "TreeReadLimit.h"

using rostertest::PanelDriver;
using rostertest::Row;
using Lines = std::vector<std::string>;

namespace {

TEST(PanelTest, StartsEmptyWithToolBarTreeAndDefaults)
{
    PanelDriver d;
    ASSERT_NE(d.hwnd(), nullptr);
    HWND tree = d.tree();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(IsWindowVisible(tree));
    EXPECT_TRUE(GetWindowLongA(tree, GWL_EXSTYLE) & WS_EX_STATICEDGE);
    EXPECT_FALSE(GetWindowLongA(tree, GWL_STYLE) & TVS_EDITLABELS);
    HWND templateTree = GetDlgItem(d.hwnd(), IDC_TEMPLATE_TREE);
    EXPECT_FALSE(IsWindowVisible(templateTree));
    EXPECT_FALSE(IsWindowEnabled(templateTree));
    HWND toolBar = GetDlgItem(d.hwnd(), AFX_IDW_TOOLBAR);
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(SendMessageA(toolBar, TB_BUTTONCOUNT, 0, 0), 5);
    EXPECT_EQ(TreeView_GetCount(tree), 0u);
    EXPECT_EQ(d.Status(), "");
    EXPECT_EQ(TreeView_GetBkColor(tree), static_cast<COLORREF>(0xFFFFFF));
    EXPECT_EQ(g_cellRosterSettings.fontHeight, 12);
    EXPECT_EQ(g_cellRosterSettings.databasePath[0], '\0');
    // The layout gives the tree the room between the tool bar and the status line.
    RECT treeRect, panelRect;
    GetWindowRect(tree, &treeRect);
    GetWindowRect(d.hwnd(), &panelRect);
    EXPECT_EQ(treeRect.bottom, panelRect.bottom - 25);
    EXPECT_GT(treeRect.top, panelRect.top);
    // Views of an empty panel show the count 0.
    d.Command(ID_TREE_VIEW_ARMS);
    EXPECT_EQ(d.Status(), "Total 0");
}

TEST(PanelTest, HostCommandsSetFontAndColourAndClose)
{
    PanelDriver d;
    SendMessageA(d.hwnd(), WM_GROUP_COMMAND, GROUPPANEL_BK_COLOR, 0xCDCDCD);
    SendMessageA(d.hwnd(), WM_GROUP_COMMAND, GROUPPANEL_FONT_HEIGHT, 16);
    EXPECT_EQ(TreeView_GetBkColor(d.tree()), static_cast<COLORREF>(0xCDCDCD));
    LOGFONTA font = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(d.tree(), WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, 16);
    EXPECT_STREQ(font.lfFaceName, "Arial");
    EXPECT_EQ(g_cellRosterSettings.fontHeight, 16);
    EXPECT_EQ(g_cellRosterSettings.backgroundColour, static_cast<COLORREF>(0xCDCDCD));

    EXPECT_EQ(SendMessageA(d.hwnd(), WM_GROUP_COMMAND, 77, 1), 0);
    SendMessageA(d.hwnd(), WM_GROUP_COMMAND, GROUPPANEL_CLOSE, 7);
    EXPECT_TRUE(IsWindow(d.hwnd())) << "close with lParam 7 leaves the panel open";
    SendMessageA(d.hwnd(), WM_GROUP_COMMAND, GROUPPANEL_CLOSE, PANEL_CLOSE_BY_OK);
    EXPECT_FALSE(IsWindow(d.hwnd()));
}

TEST(PanelTest, MissingFileBecomesANewDatabase)
{
    PanelDriver d;
    d.SendPath(d.dbPath());
    EXPECT_EQ(d.TreeLines(), Lines({"Group"}));
    EXPECT_EQ(d.Status(), "Total 1");
    EXPECT_STREQ(g_cellRosterSettings.databasePath, d.dbPath().c_str());
    const RaConnDataBlock* block = d.block();
    EXPECT_EQ(block->nodeCount, 1);
    EXPECT_EQ(block->records[0].id_a, 1);
    EXPECT_EQ(block->records[0].id_b, 1);
    EXPECT_EQ(block->records[0].id_d, -1);
    EXPECT_EQ(block->records[0].nodeType, NODE_GROUP);
    EXPECT_STREQ(block->records[0].name, "Group");
    EXPECT_STREQ(block->records[0].memo, "memo");
}

// An empty file is what a creation cut short leaves behind: it is made
// into a new database rather than shown as an empty tree with no tables.
TEST(PanelTest, AnEmptyFileBecomesANewDatabase)
{
    PanelDriver d;
    HANDLE file = CreateFileA(d.dbPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    d.SendPath(d.dbPath());
    EXPECT_EQ(d.TreeLines(), Lines({"Group"}));
    EXPECT_EQ(d.QueryInt("select count(*) from treedevinf"), 0);
    EXPECT_EQ(d.QueryInt("select count(*) from treeinf"), 1);
}

// Paths that cannot be a database: the box with the code, and the tree,
// the table and the database path stay as they were.
TEST(PanelTest, UnusablePathsAreRefusedWithTheErrorCode)
{
    PanelDriver d;
    d.LoadRows({{1, 1, 1, "Root"}, {2, 1, 10, "A", "10.0.0.5", "502"}});
    const std::string good = d.dbPath();
    for (const std::string& path : {std::string(), d.folder().File("no such folder\\devices.db")}) {
        SCOPED_TRACE(path);
        wbtest::MessageBoxAnswers boxes;
        d.SendPath(path);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.LastText(), "Error Code = 550");
        EXPECT_EQ(boxes.Calls()[0].caption, "Error");
        EXPECT_EQ(d.TreeLines(), Lines({"Root", "  A"}));
        EXPECT_EQ(d.block()->nodeCount, 2);
    }
    EXPECT_EQ(GetFileAttributesA(d.folder().File("no such folder").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_STREQ(g_cellRosterSettings.databasePath, good.c_str()) << "an empty path does not replace the database";
    // Records of other channels or kinds, or with no data, are not paths.
    CopyDataRecord record = {};
    record.kind = COPYDATA_KIND_DATA;
    strcpy(record.text, "x.db");
    record.textLength = 4;
    COPYDATASTRUCT wrongKind = {COPYDATA_BAR_TEXT, sizeof record, &record};
    COPYDATASTRUCT wrongChannel = {COPYDATA_PROGRAM_TEXT, sizeof record, &record};
    COPYDATASTRUCT empty = {COPYDATA_BAR_TEXT, 0, nullptr};
    for (COPYDATASTRUCT* cds : {&wrongKind, &wrongChannel, &empty})
        SendMessageA(d.hwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(cds));
    EXPECT_STREQ(g_cellRosterSettings.databasePath, good.c_str());
}

std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string UnreadableText(const std::string& path)
{
    return "The robot-cell database could not be read:\n" + path +
           "\nIt is not a robot-cell database or it is damaged. Nothing was written to it.";
}

// Files that hold no robot-cell database: the box says so, the panel keeps
// what it showed (and the database behind it), and the file stays as it was.
TEST(PanelTest, UnreadableFilesAreReportedAndLeftAlone)
{
    wbtest::TempFolder files;
    files.Write("notes.db", "G01 X10 Y20\r\n" + std::string(4000, ';'));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(files.File("other.db").c_str(), &other), SQLITE_OK);
    sqlite3_exec(other, "create table parts (name text); insert into parts values ('bolt')", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const std::vector<std::string> paths = {files.File("notes.db"), files.File("other.db")};
    {
        PanelDriver d;
        d.LoadRows({{1, 1, 1, "Root"}, {2, 1, 10, "A", "10.0.0.5", "502"}});
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            const std::string before = FileBytes(path);
            wbtest::MessageBoxAnswers boxes;
            d.SendPath(path);
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.LastText(), UnreadableText(path));
            EXPECT_EQ(boxes.Calls()[0].caption, "Error");
            EXPECT_EQ(FileBytes(path), before);
            EXPECT_EQ(d.TreeLines(), Lines({"Root", "  A"}));
            EXPECT_EQ(d.Status(), "Total 2");
            EXPECT_EQ(d.block()->nodeCount, 2);
            EXPECT_STREQ(g_cellRosterSettings.databasePath, d.dbPath().c_str());
        }
    }
    // As the first database: nothing shows, and a root typed into the empty
    // tree is refused rather than written into the file.
    PanelDriver d;
    const std::string before = FileBytes(paths[0]);
    wbtest::MessageBoxAnswers boxes;
    d.SendPath(paths[0]);
    EXPECT_EQ(boxes.LastText(), UnreadableText(paths[0]));
    EXPECT_EQ(d.TreeLines(), Lines());
    EXPECT_EQ(d.Status(), "");
    wbtest::ModalDismisser editor(IDCANCEL, [](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_EDITOR_NAME, "Cell1");
        SetDlgItemTextA(dialog, IDC_EDITOR_ADDRESS, "10.0.0.1");
        SetDlgItemTextA(dialog, IDC_EDITOR_PORT, "1");
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    d.Command(ID_TREE_ADD_ARM);
    EXPECT_EQ(boxes.LastText(), "The robot-cell database could not be changed.");
    EXPECT_EQ(FileBytes(paths[0]), before);
}

// Holds the database in an exclusive transaction, as a program writing it
// does, until the test lets go: args path, event name prefix.
WB_CHILD(cellroster_db_locker)
{
    wbtest::CheckList check("cellroster_db_locker");
    WB_CHILD_REQUIRE(check, args.size() == 2);
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, (args[1] + "_ready").c_str());
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, (args[1] + "_release").c_str());
    WB_CHILD_REQUIRE(check, ready != nullptr && release != nullptr);
    sqlite3* db = nullptr;
    WB_CHILD_REQUIRE(check, sqlite3_open(args[0].c_str(), &db) == SQLITE_OK);
    check.Check(sqlite3_exec(db, "begin exclusive", nullptr, nullptr, nullptr) == SQLITE_OK, "lock taken");
    check.Check(sqlite3_exec(db, "insert into treeinf (id_b, data_a) values (1, 'uncommitted')", nullptr, nullptr,
                             nullptr) == SQLITE_OK,
                "a write under way");
    SetEvent(ready);
    check.Check(WaitForSingleObject(release, 30000) == WAIT_OBJECT_0, "the test lets go");
    sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    CloseHandle(ready);
    CloseHandle(release);
    return check.Failures();
}

// A database that another process holds locked: the box says it is busy
// and offers it again; Cancel keeps what the panel showed, Retry once the
// other process has let go loads it.
TEST(PanelTest, ABusyDatabaseIsOfferedAgain)
{
    PanelDriver d;
    d.LoadRows({{1, 1, 1, "Root"}, {2, 1, 10, "A"}, {3, 1, 10, "B"}});
    const std::string held = d.folder().File("held.db");
    ASSERT_TRUE(CopyFileA(d.dbPath().c_str(), held.c_str(), FALSE));
    DeleteFileA(d.dbPath().c_str());
    d.LoadRows({{1, 1, 1, "Root"}, {2, 1, 10, "A"}});
    const std::string events = "Local\\cellroster_lock_" + std::to_string(GetCurrentProcessId());
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, (events + "_ready").c_str());
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, (events + "_release").c_str());
    wbtest::ChildProcess locker("cellroster_db_locker", {held, events});
    ASSERT_TRUE(locker.Started());
    ASSERT_EQ(WaitForSingleObject(ready, 20000), static_cast<DWORD>(WAIT_OBJECT_0)) << "the other process holds it";
    const std::string busy = "The robot-cell database is busy:\n" + held +
                             "\nAnother program holds it locked. Nothing was written to it. Retry once that "
                             "program has let it go.";
    {
        wbtest::MessageBoxAnswers boxes(IDCANCEL);
        d.SendPath(held);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.LastText(), busy);
        EXPECT_EQ(boxes.Calls()[0].caption, "Error");
        EXPECT_EQ(boxes.Calls()[0].type, static_cast<UINT>(MB_RETRYCANCEL | MB_ICONWARNING));
        EXPECT_EQ(d.TreeLines(), Lines({"Root", "  A"}));
        EXPECT_EQ(d.Status(), "Total 2");
        EXPECT_STREQ(g_cellRosterSettings.databasePath, d.dbPath().c_str());
    }
    int lockerResult = -1;
    {
        wbtest::MessageBoxAnswers boxes;
        boxes.WhileShown([&](const wbtest::MessageBoxCall&) {
            SetEvent(release);
            lockerResult = locker.Wait(20000);
            return IDRETRY;
        });
        d.SendPath(held);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.LastText(), busy);
    }
    EXPECT_EQ(lockerResult, 0);
    EXPECT_EQ(d.TreeLines(), Lines({"Root", "  A", "  B"}));
    EXPECT_EQ(d.Status(), "Total 3");
    EXPECT_STREQ(g_cellRosterSettings.databasePath, held.c_str());
    CloseHandle(ready);
    CloseHandle(release);
}

struct ShapeCase {
    const char* what;
    std::vector<Row> rows;
    Lines all;
    Lines arms;
    int total;
};

TEST(PanelTest, TreeShapesInTheThreeViews)
{
    const ShapeCase cases[] = {
        {"nesting",
         {{1, 1, 1, "Root"}, {2, 1, 10, "A"}, {3, 2, 20, "P"}},
         {"Root", "  A", "    P"},
         {"Root", "  A"},
         3},
        {"two roots; a late row whose parent is under the first root lands under the second",
         {{1, 1, 1, "R1"}, {5, 1, 10, "A"}, {3, 3, 1, "R2"}, {4, 5, 20, "P"}},
         {"R1", "  A", "R2", "  P"},
         {"R1", "  A"},
         4},
        {"orphan: a row whose parent is missing lands under the current root",
         {{1, 1, 1, "Root"}, {2, 1, 10, "A"}, {3, 99, 10, "Orphan"}},
         {"Root", "  A", "  Orphan"},
         {"Root", "  A", "  Orphan"},
         3},
        {"late parent: a child loaded before its parent lands under the root",
         {{1, 1, 1, "Root"}, {5, 1, 10, "E"}, {2, 4, 20, "C"}, {4, 5, 10, "D"}},
         {"Root", "  E", "    D", "  C"},
         {"Root", "  E", "  D"},
         4},
    };
    PanelDriver d;
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileA(d.dbPath().c_str());
        d.LoadRows(c.rows);
        EXPECT_EQ(d.TreeLines(), c.all);
        EXPECT_EQ(d.Status(), "Total " + std::to_string(c.total));
        EXPECT_EQ(d.panel()->DisplayMode(), VIEW_ALL_NODES);
        d.Command(ID_TREE_VIEW_ARMS);
        EXPECT_EQ(d.TreeLines(), c.arms);
        EXPECT_EQ(d.Status(), "Total " + std::to_string(c.arms.size() - 1));
        EXPECT_EQ(d.panel()->DisplayMode(), VIEW_ROBOT_ARMS);
        d.Command(ID_TREE_VIEW_CONNECTED);
        EXPECT_EQ(d.TreeLines(), Lines({c.all[0]}));
        EXPECT_EQ(d.Status(), "Total 0");
        EXPECT_EQ(d.panel()->DisplayMode(), VIEW_CONNECTED_ARMS);
        d.Command(ID_TREE_VIEW_ALL);
        EXPECT_EQ(d.TreeLines(), c.all);
    }
}

TEST(PanelTest, RecordsTakeAddressAndPortOfRobotArmsOnly)
{
    PanelDriver d;
    const std::string longName(300, 'n');
    d.LoadRows({{1, 1, 1, "Root"},
                {2, 1, 10, "Arm", "10.0.0.5", "502"},
                {3, 1, 20, "Pos", "10.0.0.5", "502"},
                {4, 1, 10, longName, "bad", "x"},
                {5, 1, 10, "Hex", "1.2.3.4", "0X1F"}});
    const RaConnDataBlock* block = d.block();
    ASSERT_EQ(block->nodeCount, 5);
    const RaConnRecord& arm = block->records[1];
    EXPECT_EQ(arm.ip[0], 10);
    EXPECT_EQ(arm.ip[3], 5);
    EXPECT_EQ(arm.port, 502);
    EXPECT_EQ(arm.nodeType, NODE_ROBOT_ARM);
    const RaConnRecord& pos = block->records[2];
    EXPECT_EQ(pos.ip[0], 0);
    EXPECT_EQ(pos.port, 0);
    EXPECT_EQ(std::string(block->records[3].name), longName.substr(0, 254));
    EXPECT_EQ(block->records[3].ip[0], 0);
    EXPECT_EQ(block->records[3].port, 0);
    EXPECT_EQ(block->records[4].port, 0) << "a port text is read as a decimal number";
    EXPECT_TRUE(d.FindItem(longName.substr(0, 254)) != nullptr);
    EXPECT_EQ(block->connectedCount, 0);
    const RaConnRecord empty = {};
    EXPECT_EQ(memcmp(&block->records[5], &empty, sizeof empty), 0) << "records past nodeCount are zero";
}

// The table holds 128 records: the rows after them are left out of the
// table and the tree, the status line says how many, and no node can be
// added while the table is full.
TEST(PanelTest, MoreThan128RowsFillTheTableAndNoMore)
{
    PanelDriver d;
    std::vector<Row> rows = {{1, 1, 1, "Root"}};
    for (int i = 0; i < 140; ++i)
        rows.push_back({2 + i, 1, 10, "Arm" + std::to_string(i), "10.0.0.1", "100"});
    d.LoadRows(rows);
    EXPECT_EQ(d.block()->nodeCount, 128);
    EXPECT_EQ(d.block()->records[127].id_a, 128);
    EXPECT_EQ(TreeView_GetCount(d.tree()), 128u);
    EXPECT_EQ(d.Status(), "Total 128 (13 more not shown)");
    d.Select("Arm3");
    wbtest::MessageBoxAnswers boxes;
    d.Command(ID_TREE_ADD_POSITION);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.LastText(), "The tree already shows 128 nodes, the most it can hold; no more can be added.");
    EXPECT_EQ(d.QueryInt("select count(*) from treeinf"), 141);
}

// A [treeinf] that is a view over a query of three million rows: the load
// reads the rows the table keeps and counts no further than kTreeRowsRead,
// so the panel comes up at once with its table full. It read the whole
// result before (27 s and 1.5 GB at the group shell's start).
TEST(PanelTest, AHugeTreeinfViewLoadsOnlyWhatThePanelKeeps)
{
    PanelDriver d;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(d.dbPath().c_str(), &db), SQLITE_OK);
    const int made = sqlite3_exec(
        db,
        "create view treeinf as with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000000) "
        "select i as id_a, 1 as id_b, case when i = 1 then 1 else 10 end as id_c, 0 as id_d, "
        "case when i = 1 then 'Root' else 'Arm' || i end as data_a, 'm' as data_b, '10.0.0.1' as data_c, "
        "'100' as data_d, '' as data_e from n",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(made, SQLITE_OK);
    const ULONGLONG start = GetTickCount64();
    d.SendPath(d.dbPath());
    const ULONGLONG took = GetTickCount64() - start;
    EXPECT_LT(took, 10000u) << "only a guard against reading the whole view";
    ASSERT_EQ(d.block()->nodeCount, 128);
    EXPECT_EQ(d.block()->records[127].id_a, 128);
    EXPECT_STREQ(d.block()->records[127].name, "Arm128");
    EXPECT_EQ(TreeView_GetCount(d.tree()), 128u);
    // A view is no table the panel made: nothing can be written through it.
    EXPECT_EQ(d.Status(), "Total 128 (" + std::to_string(kTreeRowsRead + 1 - 128) + " or more not shown), read only");
}

// A [treeinf] view whose rows come out only once its three million rows
// are sorted (it held the group shell's start for 19 to 27 s): the load
// stops at its time limit and the panel shows what came out by then,
// nothing here. The status line says the read was cut short and counts no
// more than it shows, in every view; no box calls the file unreadable or
// busy; nothing is written to the file, neither by the load nor by a node
// action on the part that was read. A later ordinary load is whole again.
TEST(PanelTest, ASlowTreeinfViewIsCutShortShownAndLeftAlone)
{
    rostertest::TreeReadLimit limit(300);
    PanelDriver d;
    d.LoadRows({{1, 1, 1, "Root"}, {2, 1, 10, "A", "10.0.0.5", "502"}});
    const std::string slow = d.folder().File("slow.db");
    ASSERT_EQ(rostertest::MakeDatabase(slow, rostertest::TreeinfViewStatement(3000000, "order by i desc")), SQLITE_OK);
    const std::string before = FileBytes(slow);
    const std::string cut = "Shown 0 (read cut short)";
    wbtest::MessageBoxAnswers boxes;
    const ULONGLONG start = GetTickCount64();
    d.SendPath(slow);
    const ULONGLONG took = GetTickCount64() - start;
    EXPECT_LT(took, 5000u) << "a loose guard against reading the whole view";
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_STREQ(g_cellRosterSettings.databasePath, slow.c_str());
    EXPECT_TRUE(d.panel()->ReadCutShort());
    EXPECT_EQ(d.TreeLines(), Lines());
    EXPECT_EQ(d.block()->nodeCount, 0);
    EXPECT_EQ(d.Status(), cut);
    for (UINT view : {ID_TREE_VIEW_ARMS, ID_TREE_VIEW_CONNECTED, ID_TREE_VIEW_ALL}) {
        d.Command(view);
        EXPECT_EQ(d.Status(), cut) << view;
    }
    // An add into the tree the cut left empty would make a second root.
    wbtest::ModalDismisser editor(IDCANCEL, [](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_EDITOR_NAME, "Cell1");
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    d.Command(ID_TREE_ADD_ARM);
    EXPECT_TRUE(editor.Captions().empty()) << "no editor opened";
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.LastText(), "The robot-cell database took too long to read, or holds a value too long to read, "
                                "so the tree shows only a part of it. "
                                "Nodes cannot be added, edited or deleted until it is read in full.");
    EXPECT_EQ(boxes.Calls()[0].caption, "Tip");
    EXPECT_EQ(FileBytes(slow), before);

    d.SendPath(d.dbPath());
    EXPECT_FALSE(d.panel()->ReadCutShort());
    EXPECT_EQ(d.TreeLines(), Lines({"Root", "  A"}));
    EXPECT_EQ(d.Status(), "Total 2");
}

// A devices.db that another program made, whose [treeinf] does not key its
// rows by id_a: two rows share id 2, PosX under the root and DupTwo under
// PosY. A delete of PosX took DupTwo with it (6 rows became 3), an add wrote
// a row with a NULL id that no later load showed, and an edit of DupTwo
// would have renamed PosX too. The tree shows the file and the status line
// says it is read only, in every view; every change is refused with a box
// that says why, before any editor or question, and the file keeps its
// rows. A database the panel made takes changes again.
TEST(PanelTest, ATreeinfNotKeyedByIdIsShownButNeverChanged)
{
    PanelDriver d;
    d.LoadRows({{1, 1, 1, "Root"},
                {2, 1, 20, "PosX"},
                {3, 1, 20, "PosY"},
                {4, 2, 10, "ArmA"},
                {2, 3, 20, "DupTwo"},
                {5, 3, 10, "ArmB"}},
               rostertest::kKeylessColumns);
    const Lines shown = {"Root", "  PosX", "    ArmA", "  PosY", "    DupTwo", "    ArmB"};
    ASSERT_EQ(d.TreeLines(), shown);
    EXPECT_EQ(d.Status(), "Total 6, read only");
    d.Command(ID_TREE_VIEW_ARMS);
    EXPECT_EQ(d.Status(), "Total 2, read only");
    d.Command(ID_TREE_VIEW_ALL);
    const std::string before = FileBytes(d.dbPath());
    const struct {
        const char* node;
        UINT command;
    } changes[] = {
        {"PosX", ID_TREE_DELETE},
        {"PosY", ID_TREE_ADD_POSITION},
        {"Root", ID_TREE_ADD_ARM},
        {"DupTwo", ID_TREE_EDIT},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(std::string(c.node) + " " + std::to_string(c.command));
        wbtest::MessageBoxAnswers boxes(IDYES);
        wbtest::ModalDismisser editor(IDCANCEL, [](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_EDITOR_NAME, "Typed");
            SetDlgItemTextA(dialog, IDC_EDITOR_MODEL, "M");
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        d.Select(c.node);
        d.Command(c.command);
        EXPECT_TRUE(editor.Captions().empty()) << "no editor opened";
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.LastText(),
                  "The robot-cell database was not made by this panel: its node ids (id_a) are not the table's "
                  "integer primary key, so two nodes can share an id and a change to one could reach another. "
                  "The tree is shown, but nodes cannot be added, edited or deleted in this database.");
        EXPECT_EQ(boxes.Calls()[0].caption, "Tip");
        EXPECT_EQ(d.QueryInt("select count(*) from treeinf"), 6);
        EXPECT_TRUE(FileBytes(d.dbPath()) == before) << "the file is left as it was";
        EXPECT_EQ(d.TreeLines(), shown);
    }

    d.SendPath(d.folder().File("made.db"));
    EXPECT_EQ(d.TreeLines(), Lines({"Group"}));
    EXPECT_EQ(d.Status(), "Total 1");
}

// A [treeinf] view whose time goes into single SQL calls, which the read's
// clock cannot stop: one row of five length(randomblob(999999999)) held
// the group shell's start for over 30 s and 3.8 GB, and its status line
// said "Total 1". No value the read takes may be longer than
// kTreeValueBytes, so each of these (sized here to cost little should the
// bound go) is cut short at once: the status line says so, no box calls
// the file unreadable, and the file is left as it was. printf() gives the
// text it could make within the bound, and its widths are bounded too:
// five of them took half a minute before.
TEST(PanelTest, AViewOfLongValuesIsCutShortAtOnce)
{
    rostertest::TreeReadLimit limit(300);
    PanelDriver d;
    const std::string columns = " as id_a, 1 as id_b, 10 as id_c, 0 as id_d, ";
    const auto rowsOf = [](int rows) {
        return "with recursive n(i) as (select 1 union all select i + 1 from n where i < " + std::to_string(rows) +
               ") ";
    };
    const char* const cut = "Shown 0 (read cut short)";
    const struct {
        const char* what;
        std::string view;
        const char* status;
    } cases[] = {
        {"one row of five randomblob calls",
         "select 1" + columns +
             "length(randomblob(20000000)) as data_a, length(randomblob(20000000)) as data_b, "
             "length(randomblob(20000000)) as data_c, length(randomblob(20000000)) as data_d, "
             "length(randomblob(20000000)) as data_e",
         cut},
        {"300 rows of one randomblob call",
         rowsOf(300) + "select i" + columns +
             "'Arm' || i as data_a, 'm' as data_b, '10.0.0.1' as data_c, '100' as data_d, "
             "length(randomblob(100000 + i)) as data_e from n",
         cut},
        {"five printf widths in one row",
         "select 1" + columns +
             "length(printf('%.*c', 999999999, 'a')) as data_a, length(printf('%.*c', 999999999, 'b')) as data_b, "
             "length(printf('%.*c', 999999999, 'c')) as data_c, length(printf('%.*c', 999999999, 'd')) as data_d, "
             "length(printf('%.*c', 999999999, 'e')) as data_e",
         "Total 1, read only"},
        {"hex of a zeroblob, replace growing it",
         rowsOf(3) + "select i" + columns +
             "length(hex(zeroblob(10000000 + i))) as data_a, "
             "length(replace(hex(zeroblob(100000 + i)), '0', '0000000000')) as data_b, "
             "'' as data_c, '' as data_d, '' as data_e from n",
         cut},
        {"a recursive query without end, sorted",
         "with recursive n(i) as (select 1 union all select i + 1 from n) select i" + columns +
             "'Arm' || i as data_a, 'm' as data_b, '10.0.0.1' as data_c, '100' as data_d, '' as data_e "
             "from n order by i desc",
         cut},
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = d.folder().File("view" + std::to_string(++file) + ".db");
        ASSERT_EQ(rostertest::MakeDatabase(path, "create view treeinf as " + c.view), SQLITE_OK);
        const std::string before = FileBytes(path);
        wbtest::MessageBoxAnswers boxes;
        const ULONGLONG start = GetTickCount64();
        d.SendPath(path);
        const ULONGLONG took = GetTickCount64() - start;
        EXPECT_LT(took, 5000u) << "a loose guard against running the calls to their end";
        EXPECT_EQ(boxes.Count(), 0u);
        EXPECT_EQ(d.Status(), c.status);
        EXPECT_EQ(d.panel()->ReadCutShort(), c.status == cut);
        EXPECT_EQ(FileBytes(path), before);
    }
}

// Without the named table (a host that made none) the panel works on a
// table of its own.
TEST(PanelTest, WorksWithoutTheNamedTable)
{
    if (wbtest::NamedMappingExists(wbblocks::kConnDataName))
        GTEST_SKIP() << "the connection table exists in this session";
    PanelDriver d(false);
    d.LoadRows({{1, 1, 1, "Root"}, {2, 1, 10, "A"}});
    EXPECT_EQ(d.TreeLines(), Lines({"Root", "  A"}));
    EXPECT_EQ(d.panel()->Block()->nodeCount, 2);
}

TEST(PanelTest, ChangingNodesIsRefusedInTheArmViews)
{
    const struct {
        UINT command;
        const char* text;
    } cases[] = {
        {ID_TREE_ADD_ARM, "can not add in robot only mode"},
        {ID_TREE_ADD_POSITION, "can not add in robot only mode"},
        {ID_TREE_EDIT, "can not edit in robot only mode"},
        {ID_TREE_DELETE, "can not delete in robot only mode"},
    };
    PanelDriver d;
    d.LoadRows({{1, 1, 1, "Root"}, {2, 1, 10, "A", "10.0.0.5", "502"}});
    for (UINT view : {ID_TREE_VIEW_ARMS, ID_TREE_VIEW_CONNECTED}) {
        for (const auto& c : cases) {
            d.Command(view);
            d.Select("Root");
            wbtest::MessageBoxAnswers boxes;
            wbtest::ModalDismisser editor(IDCANCEL);
            d.Command(c.command);
            ASSERT_EQ(boxes.Count(), 1u) << c.text;
            EXPECT_EQ(boxes.LastText(), c.text);
            EXPECT_EQ(boxes.Calls()[0].caption, "Tip");
            EXPECT_TRUE(editor.Captions().empty()) << "no editor opened";
        }
    }
    EXPECT_EQ(d.QueryInt("select count(*) from treeinf"), 2);
}

// A click selects the item under the cursor; a double click shows it.
TEST(PanelTest, ClicksSelectAndShowTheItemUnderTheCursor)
{
    PanelDriver d;
    d.LoadRows({{1, 1, 1, "Root"}, {2, 1, 10, "A", "10.0.0.5", "502"}, {3, 1, 20, "P"}});
    HTREEITEM item = d.FindItem("A");
    RECT rect;
    ASSERT_TRUE(TreeView_GetItemRect(d.tree(), item, &rect, TRUE));
    POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(d.tree(), &point);
    SetCursorPos(point.x, point.y);
    NMHDR header = {d.tree(), IDC_NODE_TREE, static_cast<UINT>(NM_CLICK)};
    SendMessageA(d.hwnd(), WM_NOTIFY, IDC_NODE_TREE, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(TreeView_GetSelection(d.tree()), item);

    std::string name;
    wbtest::ModalDismisser shown(IDOK, [&](HWND dialog) {
        char text[64] = "";
        GetDlgItemTextA(dialog, IDC_EDITOR_NAME, text, sizeof text);
        name = text;
    });
    header.code = static_cast<UINT>(NM_DBLCLK);
    SendMessageA(d.hwnd(), WM_NOTIFY, IDC_NODE_TREE, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(shown.Captions(), std::vector<std::string>({"Robot Arm"}));
    EXPECT_EQ(name, "A");
}

// The right click's menu: its entries in order, then dismissed.
TEST(PanelTest, RightClickOpensTheTreeMenu)
{
    PanelDriver d;
    d.LoadRows({{1, 1, 1, "Root"}, {2, 1, 10, "A"}});
    static std::vector<std::string> entries;
    entries.clear();
    // Inside the menu's loop: once this thread's menu window shows, read its
    // menu, then end it (and end a menu that never shows rather than hang).
    static int ticks;
    ticks = 0;
    UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND window = wbtest::FindThreadMenuWindow();
        if (window == nullptr && ++ticks < 100)
            return;
        HMENU menu = window ? (HMENU)SendMessageA(window, MN_GETHMENU, 0, 0) : nullptr;
        for (int i = 0; menu != nullptr && i < GetMenuItemCount(menu); ++i) {
            char text[64] = "";
            GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
            MENUITEMINFOA info = {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_DATA;
            GetMenuItemInfoA(menu, i, TRUE, &info);
            // Owner-drawn entries (marked *) carry their text as item data.
            std::string entry = std::to_string(GetMenuItemID(menu, i)) + " " + text;
            if (info.fType & MFT_OWNERDRAW)
                entry += "*" + std::string(*reinterpret_cast<const CString*>(info.dwItemData));
            entries.push_back(entry);
        }
        EndMenu();
    });
    HTREEITEM item = d.FindItem("A");
    RECT rect;
    TreeView_GetItemRect(d.tree(), item, &rect, TRUE);
    POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(d.tree(), &point);
    SetCursorPos(point.x, point.y);
    NMHDR header = {d.tree(), IDC_NODE_TREE, static_cast<UINT>(NM_RCLICK)};
    SendMessageA(d.hwnd(), WM_NOTIFY, IDC_NODE_TREE, reinterpret_cast<LPARAM>(&header));
    KillTimer(nullptr, timer);
    EXPECT_EQ(TreeView_GetSelection(d.tree()), item) << "the right click selects the item under the cursor";
    const std::vector<std::string> expected = {
        "32768 *Robot Arm",       "0 *",            "4294967295 Add New Node", "0 *",
        "1004 Delete Node",       "1005 Edit Node", "0 *",              "1003 Mode Info",
        "1012 Status",            "1010 Display All Nodes", "1008 Display Active Node", "1009 Active Node",
        "0 *",                    "1011 Connect/Disconnect", "1013 Send Command",
    };
    EXPECT_EQ(entries, expected);
}

}  // namespace
