// The robot-group shell's start with a devices.db whose [treeinf] is slow to
// read, beside its start with an ordinary one. The Robot Group panel reads
// the cell tree while the shell creates its frame, before the frame shows,
// so a slow read holds the whole start (a view over 3,000,000 rows with
// "order by ... desc" held it for 19 to 27 s, against 6 s; a view of one
// row of five length(randomblob(999999999)) for 32 to 39 s and 3.8 GB).
//  - The start as a user meets it: QuorixRobGroup.exe run in a copy of the
//    program folder (as shipped: no QuorixConf.ini, so the Starter's splash
//    shows for 51 ticks of 100 ms before the shell starts) with a devices.db
//    there, timed from CreateProcess to the frame window visible; then
//    WM_CLOSE to the frame, the exit question answered Yes, and the time to
//    the process's end. Five files: an ordinary database (made and filled
//    as the panel makes and fills it), [treeinf] as a view over a recursive
//    query of 3,000,000 rows ending in "order by i desc", the same ending
//    in "group by i", a view of one row whose five texts are
//    length(randomblob(999999999)), and a view of 300 rows each with
//    length(randomblob(200000000)). The variants take turns within each
//    round, the first one changing from round to round, after one start not
//    counted.
//  - CSqliteDBTree::ReadTree alone on the same files, in this process, as
//    the panel calls it (128 rows), so the read's share shows.
// The panel's status line and the read's outcome are printed for each file
// with the number of rounds that saw them: the grouped view reads in two
// passes of about a second each here (rows, then count), close to the
// read's 2 s limit, and comes out whole in one round and cut short in
// another.
// Prints each round and the medians; not a test. It starts the real shell,
// which creates and zeroes the session-wide named blocks and refuses a
// second instance: run it alone, not beside the groupsim or launchers tests.
//   BUILD_DIR=build-x scripts/wine.sh cellroster_bench.exe [rounds] [view rows]
#include <windows.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "BenchClock.h"
#include "ProgramCopy.h"
#include "RaConnDataBlock.h"
#include "SqliteDBTree.h"
#include "TestSupport.h"
#include "TreeReadLimit.h"

namespace {

using wbbench::Median;
using wbbench::NowMs;

const char kStarter[] = "QuorixRobGroup.exe";
const char kFrameTitle[] = "Quorix Workcell";
const char kExitQuestion[] = "Are you sure to exit program?";
const char kBoxClass[] = "#32770";
const int kBoxTextId = 0xFFFF;        // a message box's text control
const int kNodeTreeId = 1020;         // the panel's tree (IDC_NODE_TREE)
const int kStatusLineId = 8003;       // the panel's status line (IDC_STATUS_LINE)
// The unbounded sorted view took 27 s; far beyond that the start is stuck.
const DWORD kStartTimeoutMs = 120000;
const DWORD kCloseTimeoutMs = 30000;
// Often enough for a figure of seconds, seldom enough that the look-ups
// through the Wine server do not slow the start they time.
const DWORD kPollMs = 10;

// ---- the three files ------------------------------------------------------------

struct Variant {
    const char* name;
    std::string master;  // the file copied in as devices.db before each start
};

// An ordinary cell as the panel makes it: the new database's root group,
// then robot arms under it inserted by the panel's own statement.
bool MakeOrdinary(const std::string& path)
{
    CSqliteDBTree db;
    if (db.CreateDatabase(path.c_str()) != DBC_OK)
        return false;
    const char* const arms[] = {"Arm1", "Arm2", "Arm3"};
    for (const char* arm : arms) {
        const DbValues values = {DbValue::Int(1), DbValue::Int(NODE_ROBOT_ARM), DbValue::Int(0),
                                 DbValue::Text(arm), DbValue::Text("KV31507"), DbValue::Text("10.0.0.5"),
                                 DbValue::Text("502"), DbValue::Text("")};
        if (db.InsertAndGetId(path.c_str(), kInsertNodeStatement, values) == DB_INSERT_FAILED)
            return false;
    }
    return true;
}

bool MakeView(const std::string& path, const std::string& statement)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    const int rc = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

// [treeinf] as a view whose time goes into single calls of randomblob(),
// which the read's clock cannot stop: one row of five 1 GB blobs (only
// their lengths come out), or 300 rows of one 200 MB blob each.
const char kOneRowOfBlobsView[] =
    "create view treeinf as select 1 as id_a, 1 as id_b, 1 as id_c, 0 as id_d, "
    "length(randomblob(999999999)) as data_a, length(randomblob(999999999)) as data_b, "
    "length(randomblob(999999999)) as data_c, length(randomblob(999999999)) as data_d, "
    "length(randomblob(999999999)) as data_e";
const char kRowsOfBlobsView[] =
    "create view treeinf as with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
    "select i as id_a, 1 as id_b, case when i = 1 then 1 else 10 end as id_c, 0 as id_d, 'Arm' || i as data_a, "
    "'m' as data_b, '10.0.0.1' as data_c, '100' as data_d, length(randomblob(200000000)) as data_e from n";

bool MakeVariants(const wbtest::TempFolder& folder, int viewRows, std::vector<Variant>& variants)
{
    variants = {{"ordinary", folder.File("ordinary.db")},
                {"order by", folder.File("sorted.db")},
                {"group by", folder.File("grouped.db")},
                {"5x1GB", folder.File("blobs1.db")},
                {"300x200MB", folder.File("blobs300.db")}};
    return MakeOrdinary(variants[0].master) &&
           MakeView(variants[1].master, rostertest::TreeinfViewStatement(viewRows, "order by i desc")) &&
           MakeView(variants[2].master, rostertest::TreeinfViewStatement(viewRows, "group by i")) &&
           MakeView(variants[3].master, kOneRowOfBlobsView) && MakeView(variants[4].master, kRowsOfBlobsView);
}

// ---- another process's windows -----------------------------------------------------

struct WindowSearch {
    DWORD pid;
    const char* className;    // null: any class
    const char* titlePrefix;  // null: any title
    HWND found;
};

BOOL CALLBACK OnTopWindow(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != search->pid || !IsWindowVisible(hwnd))
        return TRUE;
    char text[256] = {};
    if (search->className != nullptr && (!GetClassNameA(hwnd, text, sizeof text) || strcmp(text, search->className)))
        return TRUE;
    if (search->titlePrefix != nullptr) {
        GetWindowTextA(hwnd, text, sizeof text);
        if (strncmp(text, search->titlePrefix, strlen(search->titlePrefix)) != 0)
            return TRUE;
    }
    search->found = hwnd;
    return FALSE;
}

HWND FindVisibleWindow(DWORD pid, const char* className, const char* titlePrefix)
{
    WindowSearch search = {pid, className, titlePrefix, nullptr};
    EnumWindows(OnTopWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK OnChildWindow(HWND hwnd, LPARAM param)
{
    char cls[64] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (GetDlgCtrlID(hwnd) != kNodeTreeId || strcmp(cls, "SysTreeView32") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(param) = hwnd;
    return FALSE;
}

// What the Robot Group panel's status line says (the tree's sibling).
std::string PanelStatus(HWND frame)
{
    HWND tree = nullptr;
    EnumChildWindows(frame, OnChildWindow, reinterpret_cast<LPARAM>(&tree));
    char text[256] = {};
    if (tree != nullptr)
        GetDlgItemTextA(GetParent(tree), kStatusLineId, text, sizeof text);
    return tree != nullptr ? text : "(no panel tree)";
}

// ---- one start of the shell -----------------------------------------------------------

struct StartFigures {
    double shownMs = -1;  // CreateProcess to the frame visible
    double closeMs = -1;  // WM_CLOSE to the process's end
    int exitCode = -1;
    std::string status;              // the panel's status line once shown
    std::vector<std::string> boxes;  // other message boxes, answered OK
};

// A box of the process, if one shows: its text recorded and answered, the
// exit question with Yes. The text is set a moment after the box shows
// (seen under load): an empty one is looked at again for up to a second.
void AnswerBox(DWORD pid, StartFigures& figures)
{
    HWND box = FindVisibleWindow(pid, kBoxClass, nullptr);
    if (box == nullptr)
        return;
    char text[1024] = {};
    const double seen = NowMs();
    while (!GetDlgItemTextA(box, kBoxTextId, text, sizeof text) && NowMs() - seen < 1000)
        Sleep(kPollMs);
    const bool question = strcmp(text, kExitQuestion) == 0;
    if (!question)
        figures.boxes.push_back(text);
    PostMessageA(box, WM_COMMAND, question ? IDYES : IDOK, 0);
    // Until the box is gone, not answered twice.
    for (int i = 0; i < 100 && IsWindowVisible(box); ++i)
        Sleep(kPollMs);
}

// The frame once visible, or null when the process ended or took too long.
HWND WaitForFrame(HANDLE process, DWORD pid, double startMs, StartFigures& figures)
{
    while (NowMs() - startMs < kStartTimeoutMs) {
        if (HWND frame = FindVisibleWindow(pid, nullptr, kFrameTitle)) {
            figures.shownMs = NowMs() - startMs;
            return frame;
        }
        AnswerBox(pid, figures);
        if (WaitForSingleObject(process, kPollMs) == WAIT_OBJECT_0)
            return nullptr;
    }
    return nullptr;
}

void CloseShell(HANDLE process, DWORD pid, HWND frame, StartFigures& figures)
{
    const double start = NowMs();
    PostMessageA(frame, WM_CLOSE, 0, 0);
    while (WaitForSingleObject(process, kPollMs) != WAIT_OBJECT_0) {
        if (NowMs() - start > kCloseTimeoutMs)
            return;
        AnswerBox(pid, figures);
    }
    figures.closeMs = NowMs() - start;
}

StartFigures RunShell(const ProgramCopy& copy, const Variant& variant)
{
    StartFigures figures;
    for (const char* stale : {"devices.db-journal", "devices.db-wal", "devices.db-shm"})
        copy.Remove(stale);
    if (!CopyFileA(variant.master.c_str(), copy.File("devices.db").c_str(), FALSE))
        return figures;
    const std::string exe = copy.File(kStarter);
    std::string line = "\"" + exe + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    const double start = NowMs();
    if (!CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, copy.path().c_str(), &si, &pi))
        return figures;
    CloseHandle(pi.hThread);
    if (HWND frame = WaitForFrame(pi.hProcess, pi.dwProcessId, start, figures)) {
        figures.status = PanelStatus(frame);
        CloseShell(pi.hProcess, pi.dwProcessId, frame, figures);
    }
    if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) {
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, 5000);
    }
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    figures.exitCode = static_cast<int>(code);
    CloseHandle(pi.hProcess);
    return figures;
}

// ---- figures ----------------------------------------------------------------------------

// What the rounds saw, each different text once with the number of rounds
// that saw it: a view near the read's time limit is read whole in one
// round and cut short in the next.
class Outcomes {
public:
    void Add(const std::string& text)
    {
        for (auto& seen : m_seen)
            if (seen.first == text) {
                ++seen.second;
                return;
            }
        m_seen.emplace_back(text, 1);
    }
    std::string Text() const
    {
        std::string out;
        for (const auto& seen : m_seen)
            out += (out.empty() ? "" : ", ") + ("\"" + seen.first + "\" x" + std::to_string(seen.second));
        return out;
    }

private:
    std::vector<std::pair<std::string, int>> m_seen;
};

// The variant run `turn`-th in `round`: the first one changes per round.
size_t VariantAt(int round, size_t turn, size_t count) { return (static_cast<size_t>(round) + turn) % count; }

void PrintRow(const char* label, const std::vector<double>& values, const char* unit)
{
    std::printf("  %-26s", label);
    for (double v : values)
        std::printf(" %12.1f", v);
    std::printf("  %s\n", unit);
}

void PrintHeader(const std::vector<Variant>& variants)
{
    std::printf("  %-26s", "");
    for (const Variant& v : variants)
        std::printf(" %12s", v.name);
    std::printf("\n");
}

// What a start showed beside its time, when it was not a clean one.
void ReportOddStart(const Variant& variant, const StartFigures& f)
{
    if (f.shownMs < 0)
        std::printf("    %s: no frame shown (exit code %d)\n", variant.name, f.exitCode);
    else if (f.closeMs < 0)
        std::printf("    %s: did not end within %lu ms of WM_CLOSE (ended by force)\n", variant.name,
                    static_cast<unsigned long>(kCloseTimeoutMs));
    else if (f.exitCode != 0)
        std::printf("    %s: exit code %d\n", variant.name, f.exitCode);
    for (const std::string& box : f.boxes)
        std::printf("    %s: message box \"%s\"\n", variant.name, box.c_str());
}

struct ShellTable {
    std::vector<std::vector<double>> shown, closed;  // [variant][round]
    std::vector<Outcomes> status;                     // [variant], the panel's status line
};

void ShellRound(const ProgramCopy& copy, const std::vector<Variant>& variants, int round, ShellTable& table)
{
    std::vector<double> shown(variants.size()), closed(variants.size());
    std::vector<StartFigures> all(variants.size());
    for (size_t turn = 0; turn < variants.size(); ++turn) {
        const size_t v = VariantAt(round, turn, variants.size());
        all[v] = RunShell(copy, variants[v]);
        shown[v] = all[v].shownMs;
        closed[v] = all[v].closeMs;
        table.shown[v].push_back(all[v].shownMs);
        table.closed[v].push_back(all[v].closeMs);
        table.status[v].Add(all[v].status);
    }
    char label[64];
    std::snprintf(label, sizeof label, "round %d start", round + 1);
    PrintRow(label, shown, "ms");
    std::snprintf(label, sizeof label, "round %d close", round + 1);
    PrintRow(label, closed, "ms");
    for (size_t v = 0; v < variants.size(); ++v)
        ReportOddStart(variants[v], all[v]);
}

// Each slow variant's start against the ordinary one: the difference of
// the medians, and the median of the differences within the rounds (the
// steadier figure when the machine's speed drifts between rounds).
// The latter for each variant (0 for the ordinary one).
std::vector<double> PrintLater(const std::vector<Variant>& variants, const ShellTable& table)
{
    const double ordinary = Median(table.shown[0]);
    std::vector<double> later(variants.size(), 0.0);
    for (size_t v = 1; v < variants.size(); ++v) {
        std::vector<double> within;
        for (size_t r = 0; r < table.shown[v].size(); ++r)
            within.push_back(table.shown[v][r] - table.shown[0][r]);
        later[v] = Median(within);
        std::printf("  %-10s starts later than ordinary by %7.1f ms (medians), %7.1f ms (median within rounds);"
                    " goal: at most 5000 ms\n",
                    variants[v].name, Median(table.shown[v]) - ordinary, later[v]);
    }
    return later;
}

// Each variant's start later than the ordinary one's (median within rounds).
std::vector<double> ShellFigures(const std::vector<Variant>& variants, int rounds)
{
    std::printf("Robot-group shell: %s in a copy of the program folder (no QuorixConf.ini: the Starter's\n"
                "splash shows for 51 ticks of 100 ms first); start = CreateProcess to the frame visible,\n"
                "close = WM_CLOSE to the process's end (exit question answered Yes); %d rounds, the\n"
                "variants in turn, after one start not counted:\n",
                kStarter, rounds);
    ProgramCopy copy;
    const StartFigures warm = RunShell(copy, variants[0]);
    std::printf("  (first start, not counted: %.1f ms)\n", warm.shownMs);
    ReportOddStart(variants[0], warm);
    ShellTable table;
    table.shown.resize(variants.size());
    table.closed.resize(variants.size());
    table.status.resize(variants.size());
    PrintHeader(variants);
    for (int round = 0; round < rounds; ++round)
        ShellRound(copy, variants, round, table);
    std::vector<double> shown, closed;
    for (size_t v = 0; v < variants.size(); ++v) {
        shown.push_back(Median(table.shown[v]));
        closed.push_back(Median(table.closed[v]));
    }
    PrintRow("median start", shown, "ms");
    PrintRow("median close", closed, "ms");
    const std::vector<double> later = PrintLater(variants, table);
    for (size_t v = 0; v < variants.size(); ++v)
        std::printf("  %-10s panel status line: %s\n", variants[v].name, table.status[v].Text().c_str());
    return later;
}

const char* LoadResultName(int result)
{
    switch (result) {
    case DBL_OK: return "whole";
    case DBL_UNREADABLE: return "unreadable";
    case DBL_BUSY: return "busy";
    case DBL_CUT_SHORT: return "cut short";
    default: return "?";
    }
}

// Each variant's median read.
std::vector<double> ReadFigures(const std::vector<Variant>& variants, int rounds)
{
    std::printf("CSqliteDBTree::ReadTree alone on the same files, in this process, %d rows as the panel\n"
                "reads them (limit %d ms); %d rounds, the variants in turn:\n",
                kRaConnRecords, CSqliteDBTree::TreeReadLimitMs(), rounds);
    PrintHeader(variants);
    std::vector<std::vector<double>> ms(variants.size());
    std::vector<Outcomes> outcome(variants.size());
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> row(variants.size());
        for (size_t turn = 0; turn < variants.size(); ++turn) {
            const size_t v = VariantAt(round, turn, variants.size());
            std::vector<TreeRow> rows;
            int total = 0;
            const double start = NowMs();
            const int result = CSqliteDBTree().ReadTree(variants[v].master.c_str(), rows, kRaConnRecords, &total);
            row[v] = NowMs() - start;
            ms[v].push_back(row[v]);
            outcome[v].Add(std::string(LoadResultName(result)) + ", " + std::to_string(rows.size()) +
                           " rows, total " + std::to_string(total));
        }
        char label[64];
        std::snprintf(label, sizeof label, "round %d read", round + 1);
        PrintRow(label, row, "ms");
    }
    std::vector<double> medians;
    for (const auto& values : ms)
        medians.push_back(Median(values));
    PrintRow("median read", medians, "ms");
    for (size_t v = 0; v < variants.size(); ++v)
        std::printf("  %-10s read: %s\n", variants[v].name, outcome[v].Text().c_str());
    return medians;
}

// How much of each slow start's extra time its read takes.
void PrintReadShare(const std::vector<Variant>& variants, const std::vector<double>& later,
                    const std::vector<double>& reads)
{
    std::printf("The read's share of the later start:\n");
    for (size_t v = 1; v < variants.size(); ++v) {
        const double extraRead = reads[v] - reads[0];
        std::printf("  %-10s start %7.1f ms later, its read %7.1f ms longer (%.0f%%), the rest %7.1f ms\n",
                    variants[v].name, later[v], extraRead, later[v] > 0 ? 100.0 * extraRead / later[v] : 0.0,
                    later[v] - extraRead);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);  // figures as they come: a run takes minutes
    const int rounds = std::max(1, argc > 1 ? std::atoi(argv[1]) : 3);
    const int viewRows = std::max(2, argc > 2 ? std::atoi(argv[2]) : 3000000);
    wbtest::TempFolder folder;
    std::vector<Variant> variants;
    if (!MakeVariants(folder, viewRows, variants)) {
        std::printf("the database files could not be made in %s\n", folder.path().c_str());
        return 1;
    }
    std::printf("devices.db: ordinary = a new database and 3 arms, as the panel makes them; order by / group by\n"
                "= [treeinf] a view over a recursive query of %d rows ending in \"order by i desc\" /\n"
                "\"group by i\"; 5x1GB = a view of one row whose five texts are length(randomblob(999999999));\n"
                "300x200MB = a view of 300 rows, each with length(randomblob(200000000)).\n",
                viewRows);
    const std::vector<double> later = ShellFigures(variants, rounds);
    const std::vector<double> reads = ReadFigures(variants, rounds);
    PrintReadShare(variants, later, reads);
    return 0;
}
