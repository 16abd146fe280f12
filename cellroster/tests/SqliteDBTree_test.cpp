// The robot-cell database through CSqliteDBTree, on real files in a temp
// folder; what the file holds is checked with SQLite directly.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoundedThread.h"
#include "DbText.h"
#include "SqliteDBTree.h"
#include "TestSupport.h"
#include "TreeReadLimit.h"

namespace {

// Raw access to the file, as another program would see it.
class RawDb {
public:
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &m_db); }
    ~RawDb() { sqlite3_close(m_db); }
    std::string Text(const std::string& query)
    {
        std::string out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, query.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return out;
    }
    int Int(const std::string& query) { return atoi(Text(query).c_str()); }
    // The first column of every result row.
    std::vector<int> Ints(const std::string& query)
    {
        std::vector<int> out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, query.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                out.push_back(sqlite3_column_int(stmt, 0));
        sqlite3_finalize(stmt);
        return out;
    }
    void Run(const std::string& statement) { ASSERT_EQ(sqlite3_exec(m_db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << statement; }

private:
    sqlite3* m_db = nullptr;
};

class SqliteDBTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = m_folder.File("devices.db");
        ASSERT_EQ(m_db.CreateDatabase(m_path.c_str()), DBC_OK);
    }
    // Inserts a node the way the panel does; its id.
    int Insert(int parent, int type, const char* name, const char* model = "m", const char* memo = "")
    {
        return m_db.InsertAndGetId(m_path.c_str(), kInsertNodeStatement,
                                   {DbValue::Int(parent), DbValue::Int(type), DbValue::Int(0), DbValue::Text(name),
                                    DbValue::Text(model), DbValue::Text("10.0.0.5"), DbValue::Text("502"),
                                    DbValue::Text(memo)});
    }
    std::vector<TreeRow> ReadAll()
    {
        std::vector<TreeRow> rows(64);
        int n = m_db.ReadRows(m_path.c_str(), kLoadNodesQuery, rows.data(), 64);
        rows.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return rows;
    }
    wbtest::TempFolder m_folder;
    std::string m_path;
    CSqliteDBTree m_db;
};

TEST_F(SqliteDBTreeTest, NewDatabaseHoldsBothTablesAndTheRootGroup)
{
    RawDb raw(m_path);
    EXPECT_EQ(raw.Int("select count(*) from sqlite_master where type='table' and name in ('treeinf','treedevinf')"), 2);
    EXPECT_EQ(raw.Int("select count(*) from treedevinf"), 0);
    std::vector<TreeRow> rows = ReadAll();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id_a, 1);
    EXPECT_EQ(rows[0].id_b, 1);
    EXPECT_EQ(rows[0].id_c, 1);
    EXPECT_EQ(rows[0].id_d, -1);
    EXPECT_STREQ(rows[0].data_a, "Group");
    EXPECT_STREQ(rows[0].data_b, "Group Memo");
    EXPECT_STREQ(rows[0].data_c, "1");
    EXPECT_STREQ(rows[0].data_d, "33");
    EXPECT_STREQ(rows[0].data_e, "memo");
    // Made again over an existing database: the tables are there, nothing changes.
    EXPECT_EQ(m_db.CreateDatabase(m_path.c_str()), DBC_TREEINF_FAILED);
    EXPECT_EQ(m_db.CountRows(m_path.c_str(), kLoadNodesQuery), 1);
}

// An empty path would give SQLite's private temporary database, whose
// writes vanish; a missing file is not made by a write either.
TEST_F(SqliteDBTreeTest, EmptyOrMissingPathOpensNothing)
{
    std::string missing = m_folder.File("missing.db");
    for (const char* path : {"", missing.c_str()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(m_db.Exec(path, "Delete from [treeinf] where (id_a = 1)"), DB_OPEN_FAILED);
        EXPECT_EQ(m_db.CountRows(path, kLoadNodesQuery), 0);
        EXPECT_EQ(m_db.QueryInt(path, kNewestIdQuery), DBQ_OPEN_FAILED);
        TreeRow row;
        EXPECT_EQ(m_db.ReadRows(path, kLoadNodesQuery, &row, 1), DBR_OPEN_FAILED);
        EXPECT_EQ(m_db.InsertAndGetId(path, kInsertNodeStatement, {DbValue::Int(1)}), DB_INSERT_FAILED);
        EXPECT_EQ(m_db.DeleteSubtree(path, 1), DB_OPEN_FAILED);
    }
    EXPECT_EQ(m_db.CreateDatabase(""), DBC_OPEN_FAILED);
    EXPECT_EQ(GetFileAttributesA(missing.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SqliteDBTreeTest, QueriesReportTheirFailures)
{
    EXPECT_EQ(m_db.CountRows(m_path.c_str(), "Select * from [nosuchtable]"), 0);
    EXPECT_EQ(m_db.QueryInt(m_path.c_str(), "Select * from [nosuchtable]"), DBQ_FAILED);
    Insert(1, 10, "A");
    EXPECT_EQ(m_db.QueryInt(m_path.c_str(), "Select id_a from [treeinf]"), DBQ_NOT_ONE_ROW);
    EXPECT_EQ(m_db.QueryInt(m_path.c_str(), "Select id_a from [treeinf] where id_a = 99"), DBQ_NOT_ONE_ROW);
    EXPECT_EQ(m_db.QueryInt(m_path.c_str(), kNewestIdQuery), 2);
    EXPECT_EQ(m_db.Exec(m_path.c_str(), "Delete from [nosuchtable]"), DB_STATEMENT_FAILED);
    TreeRow row;
    EXPECT_EQ(m_db.ReadRows(m_path.c_str(), "Select * from [nosuchtable]", &row, 1), DBR_FAILED);
}

TEST_F(SqliteDBTreeTest, ReadRowsFillsAtMostCapacity)
{
    Insert(1, 10, "A");
    Insert(1, 20, "P");
    std::vector<TreeRow> rows(16384);
    EXPECT_EQ(m_db.ReadRows(m_path.c_str(), kLoadNodesQuery, rows.data(), 2), 2);
    EXPECT_STREQ(rows[1].data_a, "A");
    EXPECT_EQ(rows[2].data_a[0], '\0') << "nothing written past the capacity";
    EXPECT_EQ(m_db.ReadRows(m_path.c_str(), kLoadNodesQuery, rows.data(), 16384), 3);
}

// The panel's load stops reading at what it keeps, and still gives for an
// ordinary table what the whole load query gives: its first rows in that
// order (rows of one parent in the table's own order) and the number of
// all rows.
TEST_F(SqliteDBTreeTest, ReadTreeGivesTheFirstRowsOfTheLoadQueryAndTheirCount)
{
    RawDb raw(m_path);
    raw.Run("begin");
    for (int i = 0; i < 300; ++i)
        raw.Run("insert into treeinf (id_b, id_c, id_d, data_a) values (" + std::to_string((i * 7) % 5 + 1) +
                ", 10, 0, 'n" + std::to_string(i) + "')");
    raw.Run("commit");
    const std::vector<int> whole = raw.Ints(kLoadNodesQuery);
    ASSERT_EQ(whole.size(), 301u);
    for (int capacity : {0, 1, 128, 301, 400}) {
        SCOPED_TRACE(capacity);
        std::vector<TreeRow> rows;
        int total = 0;
        ASSERT_EQ(m_db.ReadTree(m_path.c_str(), rows, capacity, &total), DBL_OK);
        EXPECT_EQ(total, 301);
        ASSERT_EQ(rows.size(), std::min<size_t>(static_cast<size_t>(capacity), whole.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            ASSERT_EQ(rows[i].id_a, whole[i]) << "row " << i;
    }
    std::vector<TreeRow> rows;
    int total = 0;
    ASSERT_EQ(m_db.ReadTree(m_path.c_str(), rows, 128, &total), DBL_OK);
    EXPECT_STREQ(rows[0].data_a, "Group");
    EXPECT_EQ(rows[0].id_d, -1);
}

// A [treeinf] view that sorts or groups gives its first row only once its
// whole result is made (one over 3,000,000 rows held the group shell's
// start for 19 to 27 s): the read stops at its time limit and says it was
// cut short, neither unreadable nor busy. Neither the rows (which the load
// sorts again) nor the count get past the view's own sort, so nothing came
// out by then; capacity 0 asks for no rows, so the count is what is cut.
TEST(TreeReadLimitTest, AViewThatSortsOrGroupsIsCutShortAtTheLimit)
{
    wbtest::TempFolder folder;
    // Without the limit these views take seconds to give their first row.
    rostertest::TreeReadLimit limit(300);
    const char* const tails[] = {"order by i desc", "group by i"};
    for (const char* tail : tails) {
        const std::string path = folder.File(std::string(tail) == "group by i" ? "grouped.db" : "sorted.db");
        RawDb(path).Run(rostertest::TreeinfViewStatement(3000000, tail));
        for (int capacity : {0, 128}) {
            SCOPED_TRACE(std::string(tail) + ", capacity " + std::to_string(capacity));
            std::vector<TreeRow> rows(3);
            int total = -1;
            const ULONGLONG start = GetTickCount64();
            EXPECT_EQ(CSqliteDBTree().ReadTree(path.c_str(), rows, capacity, &total), DBL_CUT_SHORT);
            const ULONGLONG took = GetTickCount64() - start;
            EXPECT_LT(took, 5000u) << "a loose guard against reading the whole view";
            EXPECT_TRUE(rows.empty());
            EXPECT_EQ(total, 0) << "nothing is counted beyond what was read";
        }
    }
    // The same short limit leaves an ordinary database's read whole.
    const std::string plain = folder.File("plain.db");
    ASSERT_EQ(CSqliteDBTree().CreateDatabase(plain.c_str()), DBC_OK);
    std::vector<TreeRow> rows;
    int total = 0;
    EXPECT_EQ(CSqliteDBTree().ReadTree(plain.c_str(), rows, 128, &total), DBL_OK);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(total, 1);
}

// The read's time starts once it holds the file: a writer that keeps the
// file for longer than the limit but lets go within the busy wait leaves
// an ordinary read whole, not cut short.
TEST(TreeReadLimitTest, TheWaitForALockedFileIsNotPartOfTheReadsTime)
{
    wbtest::TempFolder folder;
    const std::string path = folder.File("devices.db");
    ASSERT_EQ(CSqliteDBTree().CreateDatabase(path.c_str()), DBC_OK);
    // Rows enough that the read's clock is looked at (every thousand steps).
    RawDb(path).Run("insert into treeinf (id_b, id_c, id_d, data_a) "
                    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
                    "select 1, 10, 0, 'n' || i from n");
    // The read itself takes milliseconds, but eight test programs on two
    // cores can hold a thread back for a good part of a second.
    rostertest::TreeReadLimit limit(500);
    HANDLE locked = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    wbtest::BoundedThread writer("writer holding the file", [&] {
        RawDb raw(path);
        raw.Run("begin exclusive");
        SetEvent(locked);
        Sleep(700);  // past the limit, well inside the read's busy wait of 2 s
        raw.Run("rollback");
    });
    ASSERT_EQ(WaitForSingleObject(locked, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
    std::vector<TreeRow> rows;
    int total = 0;
    EXPECT_EQ(CSqliteDBTree().ReadTree(path.c_str(), rows, 128, &total), DBL_OK);
    EXPECT_EQ(rows.size(), 128u);
    EXPECT_EQ(total, 301);
    EXPECT_TRUE(writer.Join());
    CloseHandle(locked);
}

// New ids come from the connection that inserted; the root's own-parent
// update happens in the same transaction.
TEST_F(SqliteDBTreeTest, InsertGivesTheNewRowsIdAndFailedInsertGivesNone)
{
    int first = Insert(1, 10, "A");
    int second = Insert(1, 10, "B");
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 3);
    RawDb raw(m_path);
    EXPECT_EQ(raw.Text("select data_a from treeinf where id_a = " + std::to_string(second)), "B");

    int root = m_db.InsertAndGetId(m_path.c_str(), kInsertNodeStatement,
                                   {DbValue::Int(0), DbValue::Int(0), DbValue::Int(0), DbValue::Text("Cell1"),
                                    DbValue::Text("rootitem memo"), DbValue::Text("1"), DbValue::Text(""),
                                    DbValue::Text("")},
                                   true);
    ASSERT_GT(root, 0);
    EXPECT_EQ(raw.Int("select id_b from treeinf where id_a = " + std::to_string(root)), root);

    // An insert that fails gives no id at all.
    raw.Run("drop table treeinf");
    EXPECT_EQ(Insert(1, 10, "C"), DB_INSERT_FAILED);
}

TEST_F(SqliteDBTreeTest, TextsRoundTripAsBoundValues)
{
    const std::string memo600(600, 'm');
    const struct {
        const char* what;
        std::string name;
        std::string memo;
    } cases[] = {
        {"apostrophe", "O'Neil", "it's"},
        {"statement text", "x'); drop table treeinf; --", "'"},
        {"600-character memo", "long", memo600},
    };
    RawDb raw(m_path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int id = Insert(1, 10, c.name.c_str(), "model", c.memo.c_str());
        ASSERT_GT(id, 0);
        std::string where = " from treeinf where id_a = " + std::to_string(id);
        EXPECT_EQ(raw.Text("select data_a" + where), c.name);
        EXPECT_EQ(raw.Text("select data_e" + where), c.memo) << "the file keeps the whole text";
        std::vector<TreeRow> rows = ReadAll();
        ASSERT_FALSE(rows.empty());
        const TreeRow& row = rows.back();
        EXPECT_EQ(row.id_a, id);
        EXPECT_EQ(row.data_a, c.name);
        EXPECT_EQ(std::string(row.data_e), c.memo.substr(0, kTreeCellBytes - 1)) << "a cell is read as 511 bytes at most";
    }
    EXPECT_EQ(raw.Int("select count(*) from treeinf"), 4);
}

// CJK names typed on a Chinese system (ANSI code page 936) are UTF-8 in the
// file and come back as the same ANSI bytes.
TEST_F(SqliteDBTreeTest, CjkTextRoundTripsThroughUtf8)
{
    if (!IsValidCodePage(936))
        GTEST_SKIP() << "code page 936 not installed";
    const char gbk[] = "\xBB\xFA\xD0\xB5\xB1\xDB";     // robot arm, in GBK
    const char utf8[] = "\xE6\x9C\xBA\xE6\xA2\xB0\xE8\x87\x82";
    UINT saved = CDbText::AnsiCodePage();
    CDbText::SetAnsiCodePage(936);
    int id = Insert(1, 10, gbk, gbk, gbk);
    std::vector<TreeRow> rows = ReadAll();
    CDbText::SetAnsiCodePage(saved);
    ASSERT_GT(id, 0);
    RawDb raw(m_path);
    EXPECT_EQ(raw.Text("select data_a from treeinf where id_a = " + std::to_string(id)), utf8);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_STREQ(rows[1].data_a, gbk);
    EXPECT_STREQ(rows[1].data_e, gbk);
    // A cut never leaves half a character: 5 bytes of three two-byte characters give two.
    char cut[8];
    CDbText::SetAnsiCodePage(936);
    CDbText::CopyCut(cut, 5, gbk);
    CDbText::SetAnsiCodePage(saved);
    EXPECT_STREQ(cut, "\xBB\xFA\xD0\xB5");
}

// The subtree goes by the rows' own parent links, in one transaction; a
// root (its own parent) and a loop of parent links both end the walk.
TEST_F(SqliteDBTreeTest, DeleteSubtreeFollowsTheDatabasesParentLinks)
{
    RawDb raw(m_path);
    // 1 root; 2 under 1; 3 under 2; 4 under 1; 5 under 3; 6 orphan (parent 99);
    // 7 and 8 each other's parent.
    raw.Run("insert into treeinf (id_a, id_b, id_c, id_d, data_a) values "
            "(2,1,10,0,'A'),(3,2,20,0,'P'),(4,1,10,0,'B'),(5,3,20,0,'Q'),(6,99,10,0,'O'),(7,8,10,0,'X'),(8,7,10,0,'Y')");
    EXPECT_EQ(m_db.DeleteSubtree(m_path.c_str(), 2), 3);
    EXPECT_EQ(raw.Text("select group_concat(id_a) from (select id_a from treeinf order by id_a)"), "1,4,6,7,8");
    EXPECT_EQ(m_db.DeleteSubtree(m_path.c_str(), 7), 2);
    EXPECT_EQ(m_db.DeleteSubtree(m_path.c_str(), 1), 2);
    EXPECT_EQ(raw.Text("select group_concat(id_a) from treeinf"), "6");
    EXPECT_EQ(m_db.DeleteSubtree(m_path.c_str(), 42), 0);
}

// The count gives the rows a delete of the node takes (by the rows' own
// parent links) and how many of them the shown ids leave out; a delete
// checked against a count the file no longer matches takes nothing.
TEST_F(SqliteDBTreeTest, CountSubtreeCountsWhatADeleteTakes)
{
    RawDb raw(m_path);
    // 1 root; 2 under 1; 3 under 2; 4 under 1; 5 under 3; 6 orphan (parent 99);
    // 7 and 8 each other's parent.
    raw.Run("insert into treeinf (id_a, id_b, id_c, id_d, data_a) values "
            "(2,1,10,0,'A'),(3,2,20,0,'P'),(4,1,10,0,'B'),(5,3,20,0,'Q'),(6,99,10,0,'O'),(7,8,10,0,'X'),(8,7,10,0,'Y')");
    const struct {
        int id;
        std::vector<int> shown;
        int total, unshown;
    } cases[] = {
        {2, {2, 3, 5}, 3, 0},
        {2, {2}, 3, 2},
        {2, {2, 3, 4, 99}, 3, 1},  // 4 is shown there but not below 2 in the file
        {1, {1, 2, 3, 4, 5}, 5, 0},
        {7, {7}, 2, 1},
        {42, {42}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        SubtreeCount count;
        ASSERT_EQ(m_db.CountSubtree(m_path.c_str(), c.id, c.shown, &count), DBL_OK);
        EXPECT_EQ(count.total, c.total);
        EXPECT_EQ(count.unshown, c.unshown);
    }
    SubtreeCheck stale;
    stale.shownIds = {2};
    stale.counted.total = 3;  // the file has two of them unshown
    EXPECT_EQ(m_db.DeleteSubtree(m_path.c_str(), 2, &stale), DB_SUBTREE_CHANGED);
    EXPECT_EQ(raw.Int("select count(*) from treeinf"), 8);
    SubtreeCheck current = stale;
    current.counted.unshown = 2;
    EXPECT_EQ(m_db.DeleteSubtree(m_path.c_str(), 2, &current), 3);
    EXPECT_EQ(raw.Text("select group_concat(id_a) from (select id_a from treeinf order by id_a)"), "1,4,6,7,8");
}

// The read says whether id_a is [treeinf]'s row id, as the panel makes it,
// from SQLite's schema: only then does every row have an id of its own that
// SQLite gives on insert. A table without that key (another program's) let
// two rows share id 2, and a delete of one took both. Every write looks at
// the key again under its own lock, as another program may have made the
// table again since the read: it writes where the read finds the key and
// nothing where it does not.
TEST(ReadTreeKeyTest, TellsWhetherIdAIsTheRowId)
{
    const std::string rest = "id_b INTEGER, id_c INTEGER, id_d INTEGER, data_a text, data_b text, data_c text, "
                             "data_d text, data_e text";
    // A table `name` of these columns, with the root group row.
    const auto table = [](const char* name, const std::string& columns, const char* tail = "") {
        return std::string("create table ") + name + " (" + columns + ")" + tail + "; insert into " + name +
               " (id_a, id_b, id_c, id_d, data_a) values (1, 1, 1, -1, 'Group');";
    };
    const struct {
        const char* what;
        std::string create;
        bool idIsRowId;
    } cases[] = {
        {"the panel's own", table("treeinf", "id_a INTEGER PRIMARY KEY ASC, " + rest), true},
        {"in lower case", table("treeinf", "ID_A integer primary key, " + rest), true},
        {"a table constraint", table("treeinf", "id_a INTEGER, " + rest + ", primary key (id_a desc)"), true},
        {"no key", table("treeinf", "id_a INTEGER, " + rest), false},
        {"INT, not INTEGER", table("treeinf", "id_a INT PRIMARY KEY, " + rest), false},
        {"INTEGER PRIMARY KEY DESC", table("treeinf", "id_a INTEGER PRIMARY KEY DESC, " + rest), false},
        {"without rowid", table("treeinf", "id_a INTEGER PRIMARY KEY, " + rest, " without rowid"), false},
        {"a key of two columns", table("treeinf", "id_a INTEGER, " + rest + ", primary key (id_a, id_b)"), false},
        {"another column's key",
         table("treeinf", "id_a INTEGER, id_b INTEGER PRIMARY KEY, id_c INTEGER, id_d INTEGER, data_a text, "
                          "data_b text, data_c text, data_d text, data_e text"),
         false},
        {"a view", table("t", "id_a INTEGER PRIMARY KEY, " + rest) + "create view treeinf as select * from t", false},
    };
    wbtest::TempFolder folder;
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.File("key" + std::to_string(++file) + ".db");
        RawDb(path).Run(c.create);
        std::vector<TreeRow> rows;
        int total = 0;
        bool idIsRowId = !c.idIsRowId;
        ASSERT_EQ(CSqliteDBTree().ReadTree(path.c_str(), rows, 128, &total, &idIsRowId), DBL_OK);
        EXPECT_EQ(total, 1);
        EXPECT_EQ(idIsRowId, c.idIsRowId);

        const std::string before = wbtest::FileBytes(path);
        CSqliteDBTree db;
        SubtreeCount counted;
        const int count = db.CountSubtree(path.c_str(), 1, {1}, &counted);
        const int updated = db.UpdateNode(path.c_str(), {DbValue::Int(0), DbValue::Text("Renamed"), DbValue::Null(),
                                                         DbValue::Null(), DbValue::Null(), DbValue::Null(),
                                                         DbValue::Int(1)});
        const int inserted = db.InsertAndGetId(path.c_str(), kInsertNodeStatement,
                                               {DbValue::Int(1), DbValue::Int(20), DbValue::Int(0),
                                                DbValue::Text("New"), DbValue::Text("m"), DbValue::Text(""),
                                                DbValue::Text(""), DbValue::Text("")});
        const int deleted = db.DeleteSubtree(path.c_str(), 2);
        if (c.idIsRowId) {
            EXPECT_EQ(count, DBL_OK);
            EXPECT_EQ(counted.total, 1);
            EXPECT_EQ(updated, DB_OK);
            EXPECT_EQ(inserted, 2);
            EXPECT_EQ(deleted, 1);
            EXPECT_EQ(RawDb(path).Text("select group_concat(id_a || ':' || data_a) from treeinf"), "1:Renamed");
        } else {
            EXPECT_EQ(count, DBL_NOT_KEYED);
            EXPECT_EQ(updated, DB_TABLE_NOT_KEYED);
            EXPECT_EQ(inserted, DB_TABLE_NOT_KEYED);
            EXPECT_EQ(deleted, DB_TABLE_NOT_KEYED);
            EXPECT_TRUE(wbtest::FileBytes(path) == before) << "nothing written";
        }
    }
    // A file without [treeinf] is no table without the key: its writes
    // fail as any failed statement does.
    const std::string other = folder.File("other.db");
    RawDb(other).Run("create table parts (name text)");
    CSqliteDBTree db;
    SubtreeCount counted;
    EXPECT_EQ(db.CountSubtree(other.c_str(), 1, {1}, &counted), DBL_UNREADABLE);
    EXPECT_EQ(db.UpdateNode(other.c_str(), {DbValue::Int(0), DbValue::Text("Renamed"), DbValue::Null(), DbValue::Null(),
                                            DbValue::Null(), DbValue::Null(), DbValue::Int(1)}),
              DB_STATEMENT_FAILED);
    EXPECT_EQ(db.InsertAndGetId(other.c_str(), kInsertNodeStatement,
                                {DbValue::Int(1), DbValue::Int(20), DbValue::Int(0), DbValue::Text("New"),
                                 DbValue::Text("m"), DbValue::Text(""), DbValue::Text(""), DbValue::Text("")}),
              DB_INSERT_FAILED);
    EXPECT_EQ(db.DeleteSubtree(other.c_str(), 1), DB_STATEMENT_FAILED);
}

// Another program's [treeinf] may declare the nine columns in any order,
// with columns of its own among them: the reads take each column by its
// name, so every shape gives the rows of the panel's own table. Read by
// position, a table made as (id_b, id_a INTEGER PRIMARY KEY, id_c, ...)
// gave every node its parent's id.
TEST(ReadTreeColumnsTest, ColumnsInAnyOrderReadAsThePanelsOwn)
{
    const char* const shapes[] = {
        "id_a INTEGER PRIMARY KEY ASC, id_b INTEGER, id_c INTEGER, id_d INTEGER, data_a varchar(250), "
        "data_b varchar(250), data_c varchar(250), data_d varchar(64), data_e varchar(512)",
        "id_b INTEGER, id_a INTEGER PRIMARY KEY, id_c, id_d, data_a, data_b, data_c, data_d, data_e",
        "data_e, data_d, data_c, data_b, data_a, id_d, id_c, id_b, id_a INTEGER PRIMARY KEY",
        "data_a, data_b, data_c, data_d, data_e, id_a INTEGER PRIMARY KEY, id_b, id_c, id_d",
        "note text, id_a INTEGER PRIMARY KEY, id_b, extra, id_c, id_d, data_a, data_b, data_c, data_d, data_e, last",
    };
    // Rows whose cells tell every column from the others, in the load's
    // order (by parent id, then as stored).
    const std::vector<std::string> expected = {
        "1|1|1|-1|Group|g model|1|33|g memo",
        "2|1|20|0|PosX|x model|x addr|x port|x memo",
        "3|1|20|0|PosY|y model|y addr|y port|y memo",
        "4|2|10|0|KidOfX|k model|10.0.0.4|504|k memo",
        "5|3|10|0|ArmY|a model|10.0.0.5|505|a memo",
    };
    const auto text = [](const TreeRow& r) {
        return std::to_string(r.id_a) + "|" + std::to_string(r.id_b) + "|" + std::to_string(r.id_c) + "|" +
               std::to_string(r.id_d) + "|" + r.data_a + "|" + r.data_b + "|" + r.data_c + "|" + r.data_d + "|" +
               r.data_e;
    };
    wbtest::TempFolder folder;
    int file = 0;
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        const std::string path = folder.File("order" + std::to_string(++file) + ".db");
        RawDb(path).Run(std::string("create table treeinf (") + shape +
                        "); insert into treeinf (id_a, id_b, id_c, id_d, data_a, data_b, data_c, data_d, data_e) "
                        "values (5, 3, 10, 0, 'ArmY', 'a model', '10.0.0.5', '505', 'a memo'), "
                        "(1, 1, 1, -1, 'Group', 'g model', '1', '33', 'g memo'), "
                        "(4, 2, 10, 0, 'KidOfX', 'k model', '10.0.0.4', '504', 'k memo'), "
                        "(2, 1, 20, 0, 'PosX', 'x model', 'x addr', 'x port', 'x memo'), "
                        "(3, 1, 20, 0, 'PosY', 'y model', 'y addr', 'y port', 'y memo')");
        std::vector<TreeRow> rows;
        int total = 0;
        bool idIsRowId = false;
        ASSERT_EQ(CSqliteDBTree().ReadTree(path.c_str(), rows, 128, &total, &idIsRowId), DBL_OK);
        EXPECT_TRUE(idIsRowId);
        EXPECT_EQ(total, 5);
        std::vector<std::string> read;
        for (const TreeRow& row : rows)
            read.push_back(text(row));
        EXPECT_EQ(read, expected);

        std::vector<TreeRow> plain(8);
        ASSERT_EQ(CSqliteDBTree().ReadRows(path.c_str(), kLoadNodesQuery, plain.data(), 8), 5);
        read.clear();
        for (int i = 0; i < 5; ++i)
            read.push_back(text(plain[static_cast<size_t>(i)]));
        EXPECT_EQ(read, expected);
    }
}

// The read takes values and rows up to kTreeValueBytes: a row whose texts
// are far longer than any the panel keeps (511 bytes) or its editor writes
// reads whole, each cell cut as always; a value past the bound cuts the
// read short rather than calling the file unreadable. (A database the
// panel made holds its texts in UTF-16: two bytes a character here.)
TEST_F(SqliteDBTreeTest, ReadTreeTakesLongTextsAndCutsAtTheValueBound)
{
    const std::string text(9000, 't');
    ASSERT_GT(Insert(1, 10, text.c_str(), text.c_str(), text.c_str()), 0);
    std::vector<TreeRow> rows;
    int total = 0;
    ASSERT_EQ(m_db.ReadTree(m_path.c_str(), rows, 128, &total), DBL_OK);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::string(rows[1].data_e), text.substr(0, kTreeCellBytes - 1));
    EXPECT_EQ(total, 2);

    RawDb(m_path).Run("update treeinf set data_e = printf('%.*c', " + std::to_string(kTreeValueBytes + 1) +
                      ", 'v') where id_a = 1");
    EXPECT_EQ(m_db.ReadTree(m_path.c_str(), rows, 128, &total), DBL_CUT_SHORT);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(total, 0);
}

// A writer killed at any moment leaves a database whose every row hangs
// from an existing row: subtrees are built a row at a time and deleted in
// one transaction.
WB_CHILD(cellroster_db_writer)
{
    if (args.empty())
        return 2;
    const char* path = args[0].c_str();
    CSqliteDBTree db;
    for (;;) {
        int parent = 1;
        int top = 0;
        for (int depth = 0; depth < 12; ++depth) {
            int id = db.InsertAndGetId(path, kInsertNodeStatement,
                                       {DbValue::Int(parent), DbValue::Int(10), DbValue::Int(0), DbValue::Text("n"),
                                        DbValue::Text("m"), DbValue::Text("1.2.3.4"), DbValue::Text("1"),
                                        DbValue::Text("")});
            if (id < 0)
                return 3;
            if (top == 0)
                top = id;
            parent = id;
        }
        if (db.DeleteSubtree(path, top) != 12)
            return 4;
    }
}

TEST_F(SqliteDBTreeTest, KilledWriterLeavesTheDatabaseConsistent)
{
    for (DWORD runFor : {300u, 700u, 1100u}) {
        wbtest::ChildProcess writer("cellroster_db_writer", {m_path});
        ASSERT_TRUE(writer.Started());
        Sleep(runFor);
        EXPECT_EQ(writer.Wait(0), -1) << "the writer still writes when it is killed";
        writer.Kill();
        RawDb raw(m_path);
        EXPECT_EQ(raw.Text("pragma integrity_check"), "ok");
        EXPECT_EQ(raw.Int("select count(*) from treeinf t where t.id_a <> t.id_b and "
                          "not exists (select 1 from treeinf p where p.id_a = t.id_b)"),
                  0)
            << "no row lost its parent";
        EXPECT_EQ(raw.Int("select count(*) from treeinf where id_a = 1"), 1);
    }
    EXPECT_GE(m_db.CountRows(m_path.c_str(), kLoadNodesQuery), 1);
}

}  // namespace
