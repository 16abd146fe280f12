#pragma once
// The robot group panel's only access to the robot-cell database
// "devices.db": table [treeinf], one row per node, and [treedevinf] with
// the same columns (made with the database, never used). Every operation
// opens the database by its path (ANSI text), does one thing and closes it
// again; no connection stays open between calls. Texts are UTF-8 in the
// file and ANSI here (CDbText). Names, models, addresses, ports and memos
// only ever reach SQLite as bound values, never as statement text.
#include <cstdint>
#include <string>
#include <vector>

constexpr int kTreeCellBytes = 512;  // a cell as ReadRows delivers it: at most 511 bytes and a NUL
// ReadTree looks at no more than this many rows of [treeinf], in the
// table's own order: the panel keeps 128 of them, and a [treeinf] that is a
// view over a query of millions of rows would otherwise be read whole.
constexpr int kTreeRowsRead = 100000;
// ReadTree stops reading after this long: a [treeinf] view that sorts or
// groups computes its whole result before its first row comes out, so the
// bound by rows does nothing for it (a view over three million rows with
// "order by ... desc" held the group shell's start for 19 to 27 s).
constexpr int kTreeReadLimitMs = 2000;
// The longest value, and the longest row, that a read of the tree takes
// (SQLite's length limit on the reading connection); a read that meets a
// longer one is cut short. The clock cannot stop a single SQL function
// call: a [treeinf] view whose one row was five length(randomblob(1e9))
// held the group shell's start for over 30 s and 3.8 GB, and randomblob,
// zeroblob, replace, group_concat and the like refuse a result past this
// at once. The panel keeps at most 511 bytes of a cell and its editor
// writes texts of a few hundred characters, far below it; the quadratic
// functions (instr, replace) cost some 20 ms a call at this length.
constexpr int kTreeValueBytes = 64 * 1024;

// One [treeinf] row as ReadRows delivers it.
struct TreeRow {
    int32_t id_a;  // node id
    int32_t id_b;  // parent's id_a; a root holds its own id
    int32_t id_c;  // node type
    int32_t id_d;  // -1 for the root of a new database, else 0
    char data_a[kTreeCellBytes];  // name
    char data_b[kTreeCellBytes];  // model
    char data_c[kTreeCellBytes];  // address text
    char data_d[kTreeCellBytes];  // port text
    char data_e[kTreeCellBytes];  // memo
};

// A value bound to the next parameter of a statement.
struct DbValue {
    bool isText = false;
    bool isNull = false;
    int number = 0;
    std::string text;  // ANSI
    static DbValue Int(int value);
    static DbValue Text(const char* value);
    static DbValue Null();  // SQL NULL: with coalesce, "keep the column's value"
};
using DbValues = std::vector<DbValue>;

// Exec results.
enum DbExecResult {
    DB_OK = 0,
    DB_OPEN_FAILED = -1,
    DB_STATEMENT_FAILED = -2,
    DB_SUBTREE_CHANGED = -3,  // DeleteSubtree: the file no longer holds the subtree that was counted
    // UpdateNode, InsertAndGetId, DeleteSubtree: [treeinf] is there but id_a
    // is not its row id (another program made the table again while the
    // panel showed it): nothing was written.
    DB_TABLE_NOT_KEYED = -4,
};
// QueryInt results besides the value.
enum DbQueryResult {
    DBQ_OPEN_FAILED = -1,
    DBQ_FAILED = -2,
    DBQ_NOT_ONE_ROW = -3,
};
// ReadRows results besides the row count.
enum DbReadResult {
    DBR_OPEN_FAILED = -11,
    DBR_FAILED = -2,
};
// ReadTree results.
enum DbLoadResult {
    DBL_OK = 0,
    DBL_UNREADABLE = 1,  // not a database, no robot-cell table, or damaged
    DBL_BUSY = 2,        // another connection holds the file locked
    // The read ran out of time, or met a value or row longer than
    // kTreeValueBytes, and was stopped: a part of the rows, not counted.
    DBL_CUT_SHORT = 3,
    // CountSubtree: id_a is not [treeinf]'s row id, so ids may repeat and
    // a subtree by id is no node's own.
    DBL_NOT_KEYED = 4,
};
// InsertAndGetId result besides the new id and DB_TABLE_NOT_KEYED.
constexpr int DB_INSERT_FAILED = -1;
// CreateDatabase results.
enum DbCreateResult {
    DBC_OK = 0,
    DBC_OPEN_FAILED = 550,
    DBC_TREEINF_FAILED = 650,
    DBC_ROOT_FAILED = 750,
    DBC_TREEDEVINF_FAILED = 850,
};

// A node's subtree in the file (the node and every row below it by the
// rows' parent links) as CountSubtree counts it against the ids the tree
// shows there.
struct SubtreeCount {
    int total = 0;    // rows a delete of the node removes
    int unshown = 0;  // of those, rows whose id is not among the shown ids
    bool operator==(const SubtreeCount& other) const { return total == other.total && unshown == other.unshown; }
    bool operator!=(const SubtreeCount& other) const { return !(*this == other); }
};
// What a user was asked about before a delete: the ids the tree showed and
// what the file held then.
struct SubtreeCheck {
    std::vector<int> shownIds;
    SubtreeCount counted;
};

// Statements of the panel.
extern const char kLoadNodesQuery[];
extern const char kNewestIdQuery[];
extern const char kInsertNodeStatement[];   // binds id_b, id_c, id_d, data_a..data_e
// Binds id_d, data_a..data_e, then id_a; a text bound as NULL keeps the
// column's value.
extern const char kUpdateNodeStatement[];

class CSqliteDBTree {
public:
    CSqliteDBTree() = default;
    virtual ~CSqliteDBTree() = default;

    // Runs one statement, with `values` bound in order when there are any.
    // DB_OK, DB_OPEN_FAILED or DB_STATEMENT_FAILED.
    int Exec(const char* path, const char* statement, const DbValues& values = DbValues());
    // Number of result rows; 0 on any failure.
    int CountRows(const char* path, const char* query);
    // The first cell of the only result row as a decimal integer, or a
    // DbQueryResult.
    int QueryInt(const char* path, const char* query);
    // Fills at most `capacity` rows of a query of the nine columns in
    // TreeRow's order (kLoadNodesQuery names them: a "Select *" takes the
    // table's own order); the number delivered, or a DbReadResult. Each
    // cell is cut to 511 bytes. The rows after the capacity are not read.
    int ReadRows(const char* path, const char* query, TreeRow* rows, int capacity);
    // The rows of kLoadNodesQuery, the first `capacity` of them in `rows`,
    // and their number in *totalOut, both from one read transaction, so that
    // the count and the rows agree. Only the first kTreeRowsRead rows of
    // [treeinf] (in its own order) are sorted and counted: with more, the
    // rows are the first `capacity` of those in the query's order, and
    // *totalOut is kTreeRowsRead + 1 ("more than kTreeRowsRead"). A
    // DbLoadResult; on failure `rows` is empty and *totalOut 0.
    // The read (rows and count) stops once it has run for TreeReadLimitMs,
    // or at a value or row longer than kTreeValueBytes: DBL_CUT_SHORT, with
    // the rows read by then in `rows` (the first ones of the query's order,
    // possibly none) and their number in *totalOut, which counts nothing
    // beyond them. The wait for a locked file is not
    // part of that time: it has its own bound and gives DBL_BUSY.
    // *idIsRowIdOut (when given) says, in the same read transaction,
    // whether id_a is [treeinf]'s INTEGER PRIMARY KEY, the row id, as
    // CreateDatabase makes it: only then is every node's id its own and
    // given by SQLite on insert. False when the read failed.
    int ReadTree(const char* path, std::vector<TreeRow>& rows, int capacity, int* totalOut,
                 bool* idIsRowIdOut = nullptr);
    // The time limit of ReadTree and CountSubtree: kTreeReadLimitMs unless
    // a test sets another one (the product never calls the setter).
    static void SetTreeReadLimitMs(int limitMs);
    static int TreeReadLimitMs();
    // Makes a new database file with both tables and the root group row, in
    // one transaction: a failure leaves no half-made tables. A DbCreateResult.
    int CreateDatabase(const char* path);
    // The writes of the panel's node actions below each run in one write
    // transaction that first checks, under its lock, that id_a is
    // [treeinf]'s row id (as ReadTree's *idIsRowIdOut tells), and writes
    // nothing otherwise (DB_TABLE_NOT_KEYED): the key seen at the load says
    // nothing of a table that another program made again since.

    // Runs kUpdateNodeStatement with `values`. DB_OK, DB_OPEN_FAILED,
    // DB_STATEMENT_FAILED or DB_TABLE_NOT_KEYED.
    int UpdateNode(const char* path, const DbValues& values);
    // Runs the insert and gives the new row's id_a from the connection that
    // inserted it; DB_INSERT_FAILED when the insert failed, or
    // DB_TABLE_NOT_KEYED. With ownParent the new row's id_b becomes its own
    // id in the same transaction (a new root).
    int InsertAndGetId(const char* path, const char* insert, const DbValues& values,
                       bool ownParent = false);
    // Counts node `id`'s subtree in the file, and the rows of it whose ids
    // are not in `shownIds`, bounded as ReadTree's read is (time and value
    // length, TreeReadLimitMs). A DbLoadResult (DBL_NOT_KEYED when id_a is
    // not the row id); *countOut is set on DBL_OK only.
    int CountSubtree(const char* path, int id, const std::vector<int>& shownIds, SubtreeCount* countOut);
    // Deletes the node `id` and every node below it by the rows' own parent
    // links, in one transaction. With `check`, the subtree is counted again
    // in that transaction, and a count other than check->counted deletes
    // nothing (DB_SUBTREE_CHANGED): another program changed the file since
    // the user was asked. The number of rows deleted, or DB_OPEN_FAILED /
    // DB_STATEMENT_FAILED / DB_SUBTREE_CHANGED / DB_TABLE_NOT_KEYED (nothing
    // deleted).
    int DeleteSubtree(const char* path, int id, const SubtreeCheck* check = nullptr);
};
