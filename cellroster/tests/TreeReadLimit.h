#pragma once
// A shorter time limit for CSqliteDBTree::ReadTree for the length of a
// test, so that a read the limit cuts short does not hold the test for
// the product's two seconds.
#include <sqlite3.h>

#include <string>

#include "SqliteDBTree.h"

namespace rostertest {

class TreeReadLimit {
public:
    explicit TreeReadLimit(int limitMs) : m_saved(CSqliteDBTree::TreeReadLimitMs())
    {
        CSqliteDBTree::SetTreeReadLimitMs(limitMs);
    }
    ~TreeReadLimit() { CSqliteDBTree::SetTreeReadLimitMs(m_saved); }
    TreeReadLimit(const TreeReadLimit&) = delete;
    TreeReadLimit& operator=(const TreeReadLimit&) = delete;

private:
    int m_saved;
};

// A [treeinf] view over `rows` generated rows (id 1 the root, the others
// robot arms under it) whose query ends in `tail`, such as
// "order by id_a desc": a view that sorts or groups computes its whole
// result before its first row comes out.
inline std::string TreeinfViewStatement(int rows, const char* tail)
{
    return "create view treeinf as with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
           std::to_string(rows) +
           ") select i as id_a, 1 as id_b, case when i = 1 then 1 else 10 end as id_c, 0 as id_d, "
           "case when i = 1 then 'Root' else 'Arm' || i end as data_a, 'm' as data_b, '10.0.0.1' as data_c, "
           "'100' as data_d, '' as data_e from n " +
           std::string(tail);
}

// A database file at `path` made by `statement` (a [treeinf] view whose
// read runs long, say); SQLite's result.
inline int MakeDatabase(const std::string& path, const std::string& statement)
{
    sqlite3* db = nullptr;
    int result = sqlite3_open(path.c_str(), &db);
    if (result == SQLITE_OK)
        result = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return result;
}

}  // namespace rostertest
