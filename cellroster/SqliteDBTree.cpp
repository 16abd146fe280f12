#include "SqliteDBTree.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>

#include "DbText.h"

// The nine columns by name, in TreeRow's order. Another program's
// [treeinf] may declare them in another order: one made as (id_b, id_a
// INTEGER PRIMARY KEY, id_c, ...) and read by position gave every node its
// parent's id, so an edit of a node renamed its parent and a delete of a
// leaf took every row.
#define TREEINF_COLUMNS "id_a, id_b, id_c, id_d, data_a, data_b, data_c, data_d, data_e"

const char kLoadNodesQuery[] = "Select " TREEINF_COLUMNS " from  [treeinf]  where (id_a >=0 ) order by id_b";
const char kNewestIdQuery[] = "Select id_a From [treeinf] order by id_a DESC limit 1";
const char kInsertNodeStatement[] =
    "insert into [treeinf] (id_b, id_c, id_d, data_a, data_b, data_c, data_d, data_e) "
    "values (?, ?, ?, ?, ?, ?, ?, ?)";
const char kUpdateNodeStatement[] =
    "update [treeinf] set id_d = ?, data_a = coalesce(?, data_a), data_b = coalesce(?, data_b), "
    "data_c = coalesce(?, data_c), data_d = coalesce(?, data_d), data_e = coalesce(?, data_e) "
    "where id_a = ?";

namespace {

const char kColumns[] =
    "(id_a INTEGER PRIMARY KEY ASC, id_b INTEGER, id_c INTEGER, id_d INTEGER, "
    "data_a varchar(250), data_b varchar(250), data_c varchar(250), data_d varchar(64), "
    "data_e varchar(512))";
const char kRootRow[] =
    "insert into [treeinf] (id_b, id_c, id_d, data_a, data_b, data_c, data_d, data_e) "
    "values (1, 1, -1, 'Group', 'Group Memo', '1', '33', 'memo')";
const char kOwnParentStatement[] = "update [treeinf] set id_b = ?1 where id_a = ?1";
// The node and everything below it by the rows' parent links. A root is its
// own parent, so the walk never climbs out of the subtree through it, and
// UNION drops repeats, so a loop of parent links ends too.
const char kSubtreeOfId1[] =
    "with recursive subtree(id) as (select ?1 union "
    "select t.id_a from [treeinf] t join subtree s on t.id_b = s.id where t.id_a <> t.id_b) ";
const char kDeleteSubtreeTail[] = "delete from [treeinf] where id_a in (select id from subtree)";

// Another program may hold the file for a moment (the database is shared
// with whatever else opens it); wait for it rather than fail at once.
constexpr int kBusyTimeoutMs = 2000;

// ReadTree's limit; only tests change it.
int g_treeReadLimitMs = kTreeReadLimitMs;
// SQLite asks the read clock every this many virtual machine steps, and
// only where a loop goes round: a view whose every row calls instr() on
// two texts of kTreeValueBytes (20 ms a row) went half a second between
// two looks at 1000 steps, some 100 ms at 100. The look costs nothing
// measurable on an ordinary load.
constexpr int kProgressSteps = 100;

// One connection for one operation.
class CDbConnection {
public:
    // Opens an existing database file; an empty path opens nothing (SQLite
    // would make a private temporary database whose writes vanish).
    explicit CDbConnection(const char* path)
    {
        if (path == nullptr || *path == '\0')
            return;
        std::string utf8 = CDbText::ToUtf8(path);
        if (utf8.empty())
            return;
        if (sqlite3_open_v2(utf8.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            Close();
        else
            sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    }
    // Opens or creates the file by its UTF-16 path.
    explicit CDbConnection(const std::wstring& path)
    {
        if (path.empty())
            return;
        if (sqlite3_open16(path.c_str(), &m_db) != SQLITE_OK)
            Close();
        else
            sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    }
    ~CDbConnection() { Close(); }
    CDbConnection(const CDbConnection&) = delete;
    CDbConnection& operator=(const CDbConnection&) = delete;

    sqlite3* get() const { return m_db; }
    bool IsOpen() const { return m_db != nullptr; }
    // A statement without values through sqlite3_exec; true when it ran.
    bool Run(const char* utf8Statement)
    {
        char* error = nullptr;
        int rc = sqlite3_exec(m_db, utf8Statement, nullptr, nullptr, &error);
        sqlite3_free(error);
        return rc == SQLITE_OK;
    }

private:
    void Close()
    {
        if (m_db != nullptr)
            sqlite3_close(m_db);
        m_db = nullptr;
    }
    sqlite3* m_db = nullptr;
};

// A prepared statement, finalized with the scope.
class CDbStatement {
public:
    CDbStatement(sqlite3* db, const std::string& utf8Statement)
    {
        m_prepared = sqlite3_prepare_v2(db, utf8Statement.c_str(), -1, &m_stmt, nullptr);
        if (m_prepared != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
    }
    ~CDbStatement() { sqlite3_finalize(m_stmt); }
    CDbStatement(const CDbStatement&) = delete;
    CDbStatement& operator=(const CDbStatement&) = delete;

    // Binds the values in order, texts converted to UTF-8.
    bool Bind(const DbValues& values)
    {
        if (m_stmt == nullptr)
            return false;
        int index = 1;
        for (const DbValue& value : values) {
            int rc = SQLITE_OK;
            if (value.isNull) {
                rc = sqlite3_bind_null(m_stmt, index);
            } else if (value.isText) {
                std::string utf8 = CDbText::ToUtf8(value.text.c_str());
                rc = sqlite3_bind_text(m_stmt, index, utf8.c_str(), static_cast<int>(utf8.size()),
                                       SQLITE_TRANSIENT);
            } else {
                rc = sqlite3_bind_int(m_stmt, index, value.number);
            }
            if (rc != SQLITE_OK)
                return false;
            ++index;
        }
        return true;
    }
    // Steps until done; true when the statement completed.
    bool Run()
    {
        if (m_stmt == nullptr)
            return false;
        int rc;
        do {
            rc = sqlite3_step(m_stmt);
        } while (rc == SQLITE_ROW);
        return rc == SQLITE_DONE;
    }
    // One step: SQLITE_ROW, SQLITE_DONE or the failure; for a statement
    // that did not prepare, why (SQLITE_BUSY when the file's schema could
    // not be read past the busy wait).
    int Step()
    {
        if (m_stmt != nullptr)
            return sqlite3_step(m_stmt);
        return m_prepared == SQLITE_OK ? SQLITE_DONE : m_prepared;  // OK: a text without a statement
    }
    int Columns() const { return m_stmt != nullptr ? sqlite3_column_count(m_stmt) : 0; }
    // Cell `column` of the row stepped to, converted to ANSI; "" for NULL.
    std::string Cell(int column) const
    {
        const unsigned char* cell = sqlite3_column_text(m_stmt, column);
        return cell != nullptr ? CDbText::FromUtf8(reinterpret_cast<const char*>(cell)) : std::string();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_prepared = SQLITE_ERROR;
};

// A statement as the panel writes it, with the ";" the file's statements
// carry, in UTF-8.
std::string StatementText(const char* statement)
{
    std::string text = statement != nullptr ? statement : "";
    text += ";";
    return CDbText::ToUtf8(text.c_str());
}

bool RunBound(sqlite3* db, const std::string& utf8Statement, const DbValues& values)
{
    CDbStatement stmt(db, utf8Statement);
    return stmt.Bind(values) && stmt.Run();
}

// The result table of sqlite3_get_table, freed with the scope.
class CDbTable {
public:
    CDbTable(sqlite3* db, const std::string& utf8Query)
    {
        char* error = nullptr;
        m_result = sqlite3_get_table(db, utf8Query.c_str(), &m_cells, &m_rows, &m_columns, &error);
        m_ok = m_result == SQLITE_OK;
        sqlite3_free(error);
    }
    ~CDbTable() { sqlite3_free_table(m_cells); }
    CDbTable(const CDbTable&) = delete;
    CDbTable& operator=(const CDbTable&) = delete;

    bool ok() const { return m_ok; }
    // SQLite's primary result code of the query.
    int result() const { return m_result & 0xFF; }
    int rows() const { return m_ok ? m_rows : 0; }
    int columns() const { return m_columns; }
    // Cell (row, column) of the result rows, converted to ANSI; "" for NULL.
    std::string Cell(int row, int column) const
    {
        const char* cell = m_cells[(row + 1) * m_columns + column];
        return cell != nullptr ? CDbText::FromUtf8(cell) : std::string();
    }

private:
    char** m_cells = nullptr;
    int m_rows = 0;
    int m_columns = 0;
    int m_result = SQLITE_ERROR;
    bool m_ok = false;
};

int ParseInt(const std::string& text) { return static_cast<int>(strtol(text.c_str(), nullptr, 10)); }

void CopyCell(char* out, const std::string& text) { CDbText::CopyCut(out, kTreeCellBytes - 1, text.c_str()); }

void FillRow(const CDbStatement& stmt, TreeRow& row)
{
    memset(&row, 0, sizeof row);
    row.id_a = ParseInt(stmt.Cell(0));
    row.id_b = ParseInt(stmt.Cell(1));
    row.id_c = ParseInt(stmt.Cell(2));
    row.id_d = ParseInt(stmt.Cell(3));
    CopyCell(row.data_a, stmt.Cell(4));
    CopyCell(row.data_b, stmt.Cell(5));
    CopyCell(row.data_c, stmt.Cell(6));
    CopyCell(row.data_d, stmt.Cell(7));
    CopyCell(row.data_e, stmt.Cell(8));
}

constexpr int kTreeColumns = 9;

// Steps the statement's rows into rows[0..capacity) and stops there: what
// lies after them is never read. SQLITE_OK with the number filled in
// *filledOut, or SQLite's failure; SQLITE_MISMATCH when a row has not the
// nine columns. With no room the statement still takes one step, so that
// a failing query fails.
int StepRows(CDbStatement& stmt, TreeRow* rows, int capacity, int* filledOut)
{
    *filledOut = 0;
    for (;;) {
        const int rc = stmt.Step();
        if (rc == SQLITE_DONE)
            return SQLITE_OK;
        if (rc != SQLITE_ROW)
            return rc;
        if (stmt.Columns() != kTreeColumns)
            return SQLITE_MISMATCH;
        if (rows == nullptr || *filledOut >= capacity)
            return SQLITE_OK;
        FillRow(stmt, rows[(*filledOut)++]);
        if (*filledOut == capacity)
            return SQLITE_OK;
    }
}

// The load query over the first kTreeRowsRead rows in the table's own order
// (?1), sorted as kLoadNodesQuery sorts, and no more of them than the
// caller keeps (?2). Below kTreeRowsRead rows it gives what kLoadNodesQuery
// gives, in the same order: SQLite's sort keeps rows of equal id_b in the
// order the scan delivers them, with or without the limits.
const char kLoadNodesLimitedQuery[] = "Select " TREEINF_COLUMNS " from (Select " TREEINF_COLUMNS
                                      " from  [treeinf]  where (id_a >=0 ) limit ?1) order by id_b limit ?2";
// The number of those rows, counting at most ?1: SQLite stops the scan (or
// the view's query) there.
const char kCountNodesLimitedQuery[] = "Select count(*) from (Select 1 from  [treeinf]  where (id_a >=0 ) limit ?1)";

// Stops the statements of one connection once they have run for a time,
// through SQLite's progress handler (the statement then fails with
// SQLITE_INTERRUPT). The clock starts at the handler's first call, which
// comes once the statement runs, after its wait for the read lock: that
// wait is bounded by the busy timeout and reported as busy, so a file that
// a writer held for a moment is not then cut short.
class CReadClock {
public:
    CReadClock(sqlite3* db, int limitMs) : m_db(db), m_limitMs(limitMs > 0 ? static_cast<ULONGLONG>(limitMs) : 0)
    {
        sqlite3_progress_handler(m_db, kProgressSteps, &CReadClock::OnProgress, this);
    }
    ~CReadClock() { Stop(); }
    CReadClock(const CReadClock&) = delete;
    CReadClock& operator=(const CReadClock&) = delete;

    // No more stops: the statements after this (the COMMIT) run to their end.
    void Stop()
    {
        if (m_db != nullptr)
            sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        m_db = nullptr;
    }
    // True once the clock has stopped a statement; every later statement
    // of the connection is stopped at its first check too.
    bool Expired() const { return m_expired; }

private:
    static int OnProgress(void* clock) { return static_cast<CReadClock*>(clock)->Tick() ? 1 : 0; }
    bool Tick()
    {
        const ULONGLONG now = GetTickCount64();
        if (!m_started) {
            m_started = true;
            m_startMs = now;
        }
        if (now - m_startMs >= m_limitMs)
            m_expired = true;
        return m_expired;
    }

    sqlite3* m_db;
    ULONGLONG m_limitMs;
    ULONGLONG m_startMs = 0;
    bool m_started = false;
    bool m_expired = false;
};

// A read of a file the panel does not trust: no value or row longer than
// kTreeValueBytes (SQLite refuses it with SQLITE_TOOBIG before making it).
// Only the reading connections: writes keep SQLite's own limits.
void LimitValueLength(sqlite3* db) { sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kTreeValueBytes); }

// A bounded read's outcome from SQLite's result: stopped by the clock or
// by the length limit, it was cut short.
int BoundedReadResult(int sqliteResult, const CReadClock& clock)
{
    const int primary = sqliteResult & 0xFF;
    if (primary == SQLITE_OK)
        return DBL_OK;
    if ((primary == SQLITE_INTERRUPT && clock.Expired()) || primary == SQLITE_TOOBIG)
        return DBL_CUT_SHORT;
    // A writer that holds the file (or its journal's hot state) past the
    // busy wait: the file may be sound, it just cannot be read now.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return DBL_BUSY;
    // Not a database (SQLITE_NOTADB), damaged, or a database without
    // [treeinf]: nothing the panel can show or should write to.
    return DBL_UNREADABLE;
}

// Whether id_a is [treeinf]'s row id, from SQLite's own schema: the only
// key column, without the index that SQLite makes for every other primary
// key (an id_a declared "INT PRIMARY KEY" or "INTEGER PRIMARY KEY DESC", a
// WITHOUT ROWID table). A table with no key, or a view, holds ids that
// repeat or are NULL: a [treeinf] made by another program had two rows of
// id 2, and a delete of one took the other with it.
const char kIdIsRowIdQuery[] =
    "select (select count(*) from pragma_table_info('treeinf') where pk > 0) = 1 "
    "and exists (select 1 from pragma_table_info('treeinf') where pk = 1 and name = 'id_a' collate nocase) "
    "and not exists (select 1 from pragma_index_list('treeinf') where origin = 'pk')";

// Whether [treeinf] is there at all (a table or a view of that name).
const char kTreeExistsQuery[] = "select exists (select 1 from pragma_table_info('treeinf'))";

// False also when the look fails: the panel then changes nothing.
bool IdIsRowId(sqlite3* db)
{
    CDbStatement stmt(db, StatementText(kIdIsRowIdQuery));
    return stmt.Step() == SQLITE_ROW && ParseInt(stmt.Cell(0)) == 1;
}

// [treeinf] is there and id_a is not its row id. A missing table is not
// such a table: its statements fail as they always did.
bool TreeNotKeyed(sqlite3* db)
{
    if (IdIsRowId(db))
        return false;
    CDbStatement stmt(db, StatementText(kTreeExistsQuery));
    return stmt.Step() == SQLITE_ROW && ParseInt(stmt.Cell(0)) == 1;
}

// Opens the write transaction of a change to [treeinf] rows by id and,
// under its lock, checks the key: DB_OK with the transaction open, else
// DB_OPEN_FAILED, DB_STATEMENT_FAILED or DB_TABLE_NOT_KEYED with none. The check at the
// load is not enough: another program that made [treeinf] again without
// its key and added a second row of id 2 while the tree was shown had a
// delete of one take both (6 rows became 3), an add write a NULL id that
// the tree then lost, and an edit rename another row.
int BeginKeyedWrite(CDbConnection& db)
{
    if (!db.IsOpen())
        return DB_OPEN_FAILED;
    if (!db.Run("BEGIN IMMEDIATE;"))
        return DB_STATEMENT_FAILED;
    if (TreeNotKeyed(db.get())) {
        db.Run("ROLLBACK;");
        return DB_TABLE_NOT_KEYED;
    }
    return DB_OK;
}

// SQLite's result of the count; the count in *countOut.
int CountTreeRows(sqlite3* db, int* countOut)
{
    *countOut = 0;
    CDbStatement stmt(db, StatementText(kCountNodesLimitedQuery));
    // A statement that did not prepare binds nothing; its step says why.
    stmt.Bind({DbValue::Int(kTreeRowsRead + 1)});
    const int rc = stmt.Step();
    if (rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    *countOut = ParseInt(stmt.Cell(0));
    return SQLITE_OK;
}

// SQLite's result of counting node `id`'s subtree; the count in *countOut.
int CountSubtreeRows(sqlite3* db, int id, const std::vector<int>& shownIds, SubtreeCount* countOut)
{
    // The ids are integers: as text in the statement they cannot change it.
    std::string list;
    for (int shown : shownIds)
        list += (list.empty() ? "" : ",") + std::to_string(shown);
    const std::string query = std::string(kSubtreeOfId1) + "select count(*), coalesce(sum(id_a not in (" + list +
                              ")), 0) from [treeinf] where id_a in (select id from subtree)";
    CDbStatement stmt(db, StatementText(query.c_str()));
    stmt.Bind({DbValue::Int(id)});
    const int rc = stmt.Step();
    if (rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    countOut->total = ParseInt(stmt.Cell(0));
    countOut->unshown = ParseInt(stmt.Cell(1));
    return SQLITE_OK;
}

// SQLite's result of the read; the first `capacity` rows in `rows`.
int ReadTreeRows(sqlite3* db, int capacity, std::vector<TreeRow>& rows)
{
    rows.assign(static_cast<size_t>(capacity > 0 ? capacity : 0), TreeRow());
    CDbStatement stmt(db, StatementText(kLoadNodesLimitedQuery));
    stmt.Bind({DbValue::Int(kTreeRowsRead), DbValue::Int(capacity > 0 ? capacity : 0)});
    int filled = 0;
    const int rc = StepRows(stmt, rows.data(), capacity, &filled);
    rows.resize(static_cast<size_t>(filled));
    return rc;
}

}  // namespace

DbValue DbValue::Int(int value)
{
    DbValue v;
    v.number = value;
    return v;
}

DbValue DbValue::Null()
{
    DbValue v;
    v.isNull = true;
    return v;
}

DbValue DbValue::Text(const char* value)
{
    DbValue v;
    v.isText = true;
    v.text = value != nullptr ? value : "";
    return v;
}

int CSqliteDBTree::Exec(const char* path, const char* statement, const DbValues& values)
{
    CDbConnection db(path);
    if (!db.IsOpen())
        return DB_OPEN_FAILED;
    std::string utf8 = StatementText(statement);
    bool ok = values.empty() ? db.Run(utf8.c_str()) : RunBound(db.get(), utf8, values);
    return ok ? DB_OK : DB_STATEMENT_FAILED;
}

int CSqliteDBTree::CountRows(const char* path, const char* query)
{
    CDbConnection db(path);
    if (!db.IsOpen())
        return 0;
    CDbTable table(db.get(), StatementText(query));
    return table.rows() > 0 ? table.rows() : 0;
}

int CSqliteDBTree::QueryInt(const char* path, const char* query)
{
    CDbConnection db(path);
    if (!db.IsOpen())
        return DBQ_OPEN_FAILED;
    CDbTable table(db.get(), StatementText(query));
    if (!table.ok())
        return DBQ_FAILED;
    if (table.rows() != 1 || table.columns() < 1)
        return DBQ_NOT_ONE_ROW;
    return ParseInt(table.Cell(0, 0));
}

int CSqliteDBTree::ReadRows(const char* path, const char* query, TreeRow* rows, int capacity)
{
    CDbConnection db(path);
    if (!db.IsOpen())
        return DBR_OPEN_FAILED;
    CDbStatement stmt(db.get(), StatementText(query));
    int filled = 0;
    if (StepRows(stmt, rows, capacity, &filled) != SQLITE_OK)
        return DBR_FAILED;
    return filled;
}

int CSqliteDBTree::ReadTree(const char* path, std::vector<TreeRow>& rows, int capacity, int* totalOut,
                            bool* idIsRowIdOut)
{
    rows.clear();
    *totalOut = 0;
    if (idIsRowIdOut != nullptr)
        *idIsRowIdOut = false;
    CDbConnection db(path);
    if (!db.IsOpen())
        return DBL_UNREADABLE;
    LimitValueLength(db.get());
    // A deferred transaction takes no lock until the rows are read, and
    // keeps it for the count: both see the same file.
    if (!db.Run("BEGIN;"))
        return DBL_UNREADABLE;
    CReadClock clock(db.get(), g_treeReadLimitMs);
    int rc = ReadTreeRows(db.get(), capacity, rows);
    int total = static_cast<int>(rows.size());
    // Fewer rows than asked for are all the rows there are (below
    // kTreeRowsRead): counting them again would read the file twice.
    if (rc == SQLITE_OK && (total >= capacity || total >= kTreeRowsRead))
        rc = CountTreeRows(db.get(), &total);
    clock.Stop();
    const int result = BoundedReadResult(rc, clock);
    // Still in the read's transaction: the schema the rows were read by.
    if (idIsRowIdOut != nullptr && (result == DBL_OK || result == DBL_CUT_SHORT))
        *idIsRowIdOut = IdIsRowId(db.get());
    db.Run("COMMIT;");
    if (result == DBL_CUT_SHORT) {
        // The rows read by then are the first ones in the query's order;
        // nothing beyond them was counted.
        *totalOut = static_cast<int>(rows.size());
        return DBL_CUT_SHORT;
    }
    if (result != DBL_OK) {
        rows.clear();
        return result;
    }
    *totalOut = total;
    return DBL_OK;
}

int CSqliteDBTree::CountSubtree(const char* path, int id, const std::vector<int>& shownIds, SubtreeCount* countOut)
{
    CDbConnection db(path);
    if (!db.IsOpen())
        return DBL_UNREADABLE;
    LimitValueLength(db.get());
    // Ids that may repeat make no subtree of a node's own: no question is
    // asked of a delete that would be refused.
    if (TreeNotKeyed(db.get()))
        return DBL_NOT_KEYED;
    CReadClock clock(db.get(), g_treeReadLimitMs);
    SubtreeCount count;
    const int rc = CountSubtreeRows(db.get(), id, shownIds, &count);
    clock.Stop();
    const int result = BoundedReadResult(rc, clock);
    if (result == DBL_OK)
        *countOut = count;
    return result;
}

void CSqliteDBTree::SetTreeReadLimitMs(int limitMs) { g_treeReadLimitMs = limitMs; }

int CSqliteDBTree::TreeReadLimitMs() { return g_treeReadLimitMs; }

int CSqliteDBTree::CreateDatabase(const char* path)
{
    CDbConnection db(path != nullptr && *path != '\0' ? CDbText::ToWide(path) : std::wstring());
    if (!db.IsOpen())
        return DBC_OPEN_FAILED;
    // One transaction: a process that dies half-way leaves an empty file,
    // which the panel treats as no database and makes again.
    if (!db.Run("BEGIN IMMEDIATE;"))
        return DBC_TREEINF_FAILED;
    int result = DBC_OK;
    if (!db.Run(StatementText((std::string("CREATE TABLE [treeinf] ") + kColumns).c_str()).c_str()))
        result = DBC_TREEINF_FAILED;
    else if (!db.Run(StatementText(kRootRow).c_str()))
        result = DBC_ROOT_FAILED;
    else if (!db.Run(StatementText((std::string("CREATE TABLE [treedevinf] ") + kColumns).c_str()).c_str()))
        result = DBC_TREEDEVINF_FAILED;
    if (result != DBC_OK || !db.Run("COMMIT;")) {
        db.Run("ROLLBACK;");
        return result != DBC_OK ? result : DBC_TREEDEVINF_FAILED;
    }
    return DBC_OK;
}

int CSqliteDBTree::UpdateNode(const char* path, const DbValues& values)
{
    CDbConnection db(path);
    const int begun = BeginKeyedWrite(db);
    if (begun != DB_OK)
        return begun;
    if (!RunBound(db.get(), StatementText(kUpdateNodeStatement), values) || !db.Run("COMMIT;")) {
        db.Run("ROLLBACK;");
        return DB_STATEMENT_FAILED;
    }
    return DB_OK;
}

int CSqliteDBTree::InsertAndGetId(const char* path, const char* insert, const DbValues& values,
                                  bool ownParent)
{
    CDbConnection db(path);
    // Without the key the new row's id would not be its row id (NULL, or
    // one another row has).
    const int begun = BeginKeyedWrite(db);
    if (begun != DB_OK)
        return begun == DB_TABLE_NOT_KEYED ? DB_TABLE_NOT_KEYED : DB_INSERT_FAILED;
    bool ok = RunBound(db.get(), StatementText(insert), values);
    sqlite3_int64 id = ok ? sqlite3_last_insert_rowid(db.get()) : 0;
    // An id beyond int cannot live in the tree's item data or the record.
    ok = ok && id > 0 && id <= INT32_MAX;
    if (ok && ownParent)
        ok = RunBound(db.get(), StatementText(kOwnParentStatement), {DbValue::Int(static_cast<int>(id))});
    if (!ok || !db.Run("COMMIT;")) {
        db.Run("ROLLBACK;");
        return DB_INSERT_FAILED;
    }
    return static_cast<int>(id);
}

int CSqliteDBTree::DeleteSubtree(const char* path, int id, const SubtreeCheck* check)
{
    CDbConnection db(path);
    const int begun = BeginKeyedWrite(db);
    if (begun != DB_OK)
        return begun;
    // Counted again under the write lock: what goes is what the user was
    // told of, or nothing.
    int result = DB_OK;
    if (check != nullptr) {
        SubtreeCount now;
        if (CountSubtreeRows(db.get(), id, check->shownIds, &now) != SQLITE_OK)
            result = DB_STATEMENT_FAILED;
        else if (now != check->counted)
            result = DB_SUBTREE_CHANGED;
    }
    if (result == DB_OK && !RunBound(db.get(), StatementText((std::string(kSubtreeOfId1) + kDeleteSubtreeTail).c_str()),
                                     {DbValue::Int(id)}))
        result = DB_STATEMENT_FAILED;
    const int deleted = result == DB_OK ? sqlite3_changes(db.get()) : 0;
    if (result != DB_OK || !db.Run("COMMIT;")) {
        db.Run("ROLLBACK;");
        return result != DB_OK ? result : DB_STATEMENT_FAILED;
    }
    return deleted;
}
