// The node actions of the tree's menu: each keeps the database, the tree
// and the connection table in step. Robot arms connect through the
// test-only stand-in for LinkClient (cellroster_fakelink.dll).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "AppMessages.h"
#include "BlockNames.h"
#include "CellRosterRes.h"
#include "FakeLinkClient.h"
#include "PanelDriver.h"
#include "RobotLink.h"
#include "TreeReadLimit.h"

using rostertest::PanelDriver;
using rostertest::Row;
using Lines = std::vector<std::string>;

namespace {

const char kFakeLink[] = "cellroster_fakelink.dll";

// The stand-in's controls, from the same module the panel loads.
class FakeLink {
public:
    FakeLink()
    {
        m_saved = CRobotLink::LibraryName();
        CRobotLink::SetLibraryName(kFakeLink);
        m_module = LoadLibraryA((wbtest::ProgramFolder() + kFakeLink).c_str());
        Fn<FakeLinkResetFn>("FakeLinkReset")();
    }
    ~FakeLink()
    {
        CRobotLink::SetLibraryName(m_saved.c_str());
        if (m_module != nullptr)
            FreeLibrary(m_module);
    }
    template <typename F>
    F Fn(const char* name) const
    {
        F f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    void SetConnectReply(int reply) const { Fn<FakeLinkSetConnectReplyFn>("FakeLinkSetConnectReply")(reply); }
    int Created() const { return Fn<FakeLinkCreateCountFn>("FakeLinkCreateCount")(); }
    void PeerClose(HWND window) const { Fn<FakeLinkPeerCloseFn>("FakeLinkPeerClose")(window); }
    void Reply(HWND window, WPARAM code, LPARAM value) const { Fn<FakeLinkReplyFn>("FakeLinkReply")(window, code, value); }
    std::vector<FakeLinkEntry> Log() const
    {
        std::vector<FakeLinkEntry> log(static_cast<size_t>(Fn<FakeLinkLogCountFn>("FakeLinkLogCount")()));
        for (size_t i = 0; i < log.size(); ++i)
            Fn<FakeLinkLogEntryFn>("FakeLinkLogEntry")(static_cast<int>(i), &log[i]);
        return log;
    }

private:
    std::string m_saved;
    HMODULE m_module = nullptr;
};

// Answers the node editor with these texts and OK.
struct EditorAnswer {
    std::string name, model, address, port, memo;
};
class EditorFiller {
public:
    // whileOpen: run first, while the editor is open.
    explicit EditorFiller(const EditorAnswer& answer, std::function<void()> whileOpen = nullptr)
        : m_dismiss(IDCANCEL, [answer, whileOpen, this](HWND dialog) {
              if (whileOpen)
                  whileOpen();
              char caption[64] = "";
              GetWindowTextA(dialog, caption, sizeof caption);
              m_captions.push_back(caption);
              SetDlgItemTextA(dialog, IDC_EDITOR_NAME, answer.name.c_str());
              SetDlgItemTextA(dialog, IDC_EDITOR_MODEL, answer.model.c_str());
              SetDlgItemTextA(dialog, IDC_EDITOR_ADDRESS, answer.address.c_str());
              SetDlgItemTextA(dialog, IDC_EDITOR_PORT, answer.port.c_str());
              SetDlgItemTextA(dialog, IDC_EDITOR_MEMO, answer.memo.c_str());
              PostMessageA(dialog, WM_COMMAND, IDOK, 0);
          })
    {
    }
    const std::vector<std::string>& Captions() const { return m_captions; }

private:
    std::vector<std::string> m_captions;
    wbtest::ModalDismisser m_dismiss;
};

const std::vector<Row> kCell = {
    {1, 1, 1, "Root"},
    {2, 1, 10, "Arm1", "10.0.0.5", "502"},
    {3, 2, 20, "Pos1", "", "7"},
    {4, 2, 20, "Pos2"},
    {5, 1, 10, "Arm2", "10.0.0.6", "503"},
};

bool Bold(const PanelDriver& d, const std::string& label)
{
    HTREEITEM item = d.FindItem(label);
    EXPECT_NE(item, nullptr) << label;
    return (TreeView_GetItemState(d.tree(), item, TVIS_BOLD) & TVIS_BOLD) != 0;
}

const RaConnRecord* RecordOf(const RaConnDataBlock* block, int id)
{
    for (int i = 0; i < block->nodeCount; ++i)
        if (block->records[i].id_a == id)
            return &block->records[i];
    return nullptr;
}

TEST(NodeActionsTest, AddRobotArmAndPositionUnderTheSelectedNode)
{
    PanelDriver d;
    d.LoadRows(kCell);
    d.Select("Arm2");
    {
        EditorFiller editor({"Arm 'X'", "M1", "10.0.0.7", "0X1F", "it's here"});
        d.Command(ID_TREE_ADD_ARM);
        EXPECT_EQ(editor.Captions(), Lines({"Add Robot Arm"}));
    }
    int id = d.QueryInt("select id_a from treeinf where data_a = 'Arm ''X'''");
    ASSERT_EQ(id, 6);
    EXPECT_EQ(d.Query("select id_b || ',' || id_c || ',' || id_d || ',' || data_c || ',' || data_d || ',' || data_e "
                      "from treeinf where id_a = 6"),
              "5,10,0,10.0.0.7,31,it's here");
    EXPECT_EQ(d.TreeLines(), Lines({"Root", "  Arm1", "    Pos1", "    Pos2", "  Arm2", "    Arm 'X'"}));
    EXPECT_EQ(TreeView_GetSelection(d.tree()), d.FindItem("Arm2")) << "the selection stays";
    const RaConnDataBlock* block = d.block();
    ASSERT_EQ(block->nodeCount, 6);
    const RaConnRecord& arm = block->records[5];
    EXPECT_EQ(arm.id_a, 6);
    EXPECT_EQ(arm.id_b, 5);
    EXPECT_EQ(arm.nodeType, NODE_ROBOT_ARM);
    EXPECT_EQ(arm.ip[3], 7);
    EXPECT_EQ(arm.port, 31);
    EXPECT_STREQ(arm.memo, "it's here");

    d.Select("Pos1");
    {
        EditorFiller editor({"Spot", "base", "10.0.0.8", "9", ""});
        d.Command(ID_TREE_ADD_POSITION);
        EXPECT_EQ(editor.Captions(), Lines({"Add Position"}));
    }
    EXPECT_EQ(d.Query("select id_b || ',' || id_c from treeinf where data_a = 'Spot'"), "3,20");
    ASSERT_EQ(block->nodeCount, 7);
    EXPECT_EQ(block->records[6].ip[0], 0) << "positions keep no address";
    EXPECT_EQ(block->records[6].port, 9);

    EXPECT_EQ(d.Status(), "Total 7") << "the status line follows the adds";

    // Without a model, or a name, the editor says what is missing and
    // nothing is added (OK closed it and added nothing, without a word).
    wbtest::MessageBoxAnswers boxes;
    {
        EditorFiller editor({"NoModel", "", "10.0.0.9", "1", ""});
        d.Command(ID_TREE_ADD_ARM);
    }
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.LastText(), "Model needed.");
    {
        EditorFiller editor({"", "M", "10.0.0.9", "1", ""});
        d.Command(ID_TREE_ADD_POSITION);
    }
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.LastText(), "Node Name needed.");
    EXPECT_EQ(d.QueryInt("select count(*) from treeinf"), 7);
    EXPECT_EQ(block->nodeCount, 7);
    EXPECT_EQ(TreeView_GetCount(d.tree()), 7u);
    EXPECT_EQ(d.Status(), "Total 7");
}

// Texts typed into the editor reach the file whole and come back on the
// next load, cut only to the record's fields.
TEST(NodeActionsTest, EditorTextsRoundTripThroughTheDatabase)
{
    PanelDriver d;
    d.LoadRows(kCell);
    const std::string memo(600, 'q');
    d.Select("Root");
    {
        EditorFiller editor({"O'Neil's arm", "Model \"7\"", "10.1.2.3", "4840", memo});
        d.Command(ID_TREE_ADD_ARM);
    }
    EXPECT_EQ(d.Query("select data_a from treeinf where id_a = 6"), "O'Neil's arm");
    EXPECT_EQ(d.Query("select data_b from treeinf where id_a = 6"), "Model \"7\"");
    EXPECT_EQ(d.QueryInt("select length(data_e) from treeinf where id_a = 6"), 600);
    d.SendPath(d.dbPath());
    const RaConnRecord* arm = RecordOf(d.block(), 6);
    ASSERT_NE(arm, nullptr);
    EXPECT_STREQ(arm->name, "O'Neil's arm");
    EXPECT_EQ(std::string(arm->memo), memo.substr(0, 509));
    EXPECT_EQ(arm->port, 4840);
    EXPECT_TRUE(d.FindItem("O'Neil's arm") != nullptr);

    // Renaming the arm keeps the whole memo in the file, though the editor
    // was given the record's 509 characters.
    d.Select("O'Neil's arm");
    {
        EditorFiller editor({"Renamed", "Model \"7\"", "10.1.2.3", "4840", memo.substr(0, 509)});
        d.Command(ID_TREE_EDIT);
    }
    EXPECT_EQ(d.Query("select data_a from treeinf where id_a = 6"), "Renamed");
    EXPECT_EQ(d.QueryInt("select length(data_e) from treeinf where id_a = 6"), 600);
    // The panel's own record, which the views and the shared block show,
    // holds the edit as the record's fields allow.
    arm = RecordOf(d.block(), 6);
    ASSERT_NE(arm, nullptr);
    EXPECT_STREQ(arm->name, "Renamed");
    EXPECT_EQ(std::string(arm->memo), memo.substr(0, 509));
}

TEST(NodeActionsTest, AnEmptyTreeGetsARootThatIsItsOwnParent)
{
    PanelDriver d;
    d.LoadRows({});
    EXPECT_TRUE(d.TreeLines().empty());
    d.SelectNone();
    wbtest::MessageBoxAnswers boxes;
    {
        EditorFiller editor({"", "", "1.1.1.1", "1", ""});
        d.Command(ID_TREE_ADD_POSITION);
    }
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.LastText(), "Node Name needed.");
    EXPECT_EQ(boxes.Calls()[0].type, static_cast<UINT>(MB_ICONHAND));
    {
        EditorFiller editor({"Cell1", "", "1.1.1.1", "1", ""});
        d.Command(ID_TREE_ADD_ARM);
    }
    EXPECT_EQ(d.TreeLines(), Lines({"Cell1"}));
    EXPECT_EQ(d.Status(), "Total 1");
    EXPECT_EQ(d.Query("select id_b = id_a from treeinf where data_a = 'Cell1'"), "1");
    EXPECT_EQ(d.Query("select id_c || ',' || data_b || ',' || data_c from treeinf"), "0,rootitem memo,1");
    EXPECT_EQ(d.block()->nodeCount, 0) << "the new root has no record until the next load";
    d.SendPath(d.dbPath());
    EXPECT_EQ(d.block()->nodeCount, 1);
    EXPECT_EQ(d.TreeLines(), Lines({"Cell1"}));
}

// A write the database refuses changes neither the tree nor the table.
TEST(NodeActionsTest, FailedWritesShowNoChange)
{
    PanelDriver d;
    d.LoadRows(kCell);
    // Another program takes the table away under the panel.
    d.Exec("alter table treeinf rename to kept");
    wbtest::MessageBoxAnswers boxes;
    d.Select("Arm1");
    {
        EditorFiller editor({"New", "M", "10.0.0.9", "1", ""});
        d.Command(ID_TREE_ADD_POSITION);
    }
    d.Select("Pos1");
    {
        EditorFiller editor({"Renamed", "M", "10.0.0.9", "1", ""});
        d.Command(ID_TREE_EDIT);
    }
    d.Exec("alter table kept rename to treeinf");
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Calls()[0].text, "The robot-cell database could not be changed.");
    EXPECT_EQ(boxes.Calls()[1].text, "The robot-cell database could not be changed.");
    EXPECT_EQ(d.TreeLines(), Lines({"Root", "  Arm1", "    Pos1", "    Pos2", "  Arm2"}));
    EXPECT_EQ(d.block()->nodeCount, 5);
    EXPECT_STREQ(RecordOf(d.block(), 3)->name, "Pos1");
    EXPECT_EQ(d.QueryInt("select count(*) from treeinf"), 5);
}

TEST(NodeActionsTest, EditChangesLabelRowAndRecord)
{
    PanelDriver d;
    d.LoadRows(kCell);
    d.Select("Pos1");
    {
        EditorFiller editor({"Pos One", "base 2", "0.0.0.0", "77", "moved"});
        d.Command(ID_TREE_EDIT);
        EXPECT_EQ(editor.Captions(), Lines({"Edit Robot"}));
    }
    EXPECT_TRUE(d.FindItem("Pos One") != nullptr);
    EXPECT_EQ(d.Query("select data_a || ',' || data_b || ',' || data_d || ',' || data_e from treeinf where id_a = 3"),
              "Pos One,base 2,77,moved");
    const RaConnRecord* pos = RecordOf(d.block(), 3);
    EXPECT_EQ(pos->port, 77);
    EXPECT_EQ(pos->id_b, 2);
    EXPECT_STREQ(pos->name, "Pos One");
    EXPECT_STREQ(pos->model, "base 2");
    EXPECT_STREQ(pos->memo, "moved");
    d.SendPath(d.dbPath());
    EXPECT_EQ(RecordOf(d.block(), 3)->port, 0) << "positions' ports are not loaded";
    d.Select("Pos One");
    {
        EditorFiller editor({"Pos 1", "base 2", "0.0.0.0", "0", "moved"});
        d.Command(ID_TREE_EDIT);
    }
    EXPECT_EQ(d.Query("select data_a || ',' || data_d from treeinf where id_a = 3"), "Pos 1,77")
        << "a port left as shown keeps the file's";

    d.Select("Arm1");
    {
        EditorFiller editor({"Arm1", "M", "10.0.0.99", "600", ""});
        d.Command(ID_TREE_EDIT);
        EXPECT_EQ(editor.Captions(), Lines({"Edit Robot"}));
    }
    const RaConnRecord* arm = RecordOf(d.block(), 2);
    EXPECT_EQ(arm->ip[3], 99);
    EXPECT_EQ(arm->port, 600);
}

TEST(NodeActionsTest, DeleteAsksAndTakesTheSubtree)
{
    PanelDriver d;
    d.LoadRows(kCell);
    wbtest::MessageBoxAnswers boxes(IDNO);
    d.Select("Arm1");
    d.Command(ID_TREE_DELETE);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.LastText(), "This item holds other items. Delete it and all of them?");
    EXPECT_EQ(boxes.Calls()[0].type, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(d.QueryInt("select count(*) from treeinf"), 5);

    boxes.SetAnswer(IDYES);
    d.Command(ID_TREE_DELETE);
    EXPECT_EQ(d.QueryInt("select count(*) from treeinf"), 2);
    EXPECT_EQ(d.TreeLines(), Lines({"Root", "  Arm2"}));
    EXPECT_EQ(d.block()->nodeCount, 2);
    EXPECT_EQ(d.Status(), "Total 2");

    d.Select("Arm2");
    d.Command(ID_TREE_DELETE);
    EXPECT_EQ(boxes.LastText(), "Delete this item?");
    EXPECT_EQ(d.TreeLines(), Lines({"Root"}));

    d.Select("Root");
    d.Command(ID_TREE_DELETE);
    EXPECT_EQ(boxes.LastText(), "Root Item cannot be deleted.");
    EXPECT_EQ(boxes.Calls().back().type, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(d.QueryInt("select count(*) from treeinf"), 1);
}

// A file of 2,000 nodes of which the tree shows 128: the root, positions
// 2..10 under it, robot arms 11..2000 under position 2 (even ids) and 3
// (odd ids). The tree shows position 3 without any of its 995 arms, and
// position 2 with 118 of its 995.
std::vector<Row> PartlyShownCell()
{
    std::vector<Row> rows = {{1, 1, 1, "Root"}};
    for (int id = 2; id <= 10; ++id)
        rows.push_back({id, 1, 20, "Pos" + std::to_string(id)});
    for (int id = 11; id <= 2000; ++id)
        rows.push_back({id, id % 2 == 0 ? 2 : 3, 10, "Arm" + std::to_string(id), "10.0.0.1", "100"});
    return rows;
}

// A delete takes the node's subtree as the file links it, which can hold
// far more rows than the tree shows below the node ("Delete this item?"
// removed all of position 3's unseen arms): the question names how many
// nodes go and how many of them the tree shows; a node whose subtree the
// tree shows whole gets the plain question. No deletes nothing.
TEST(NodeActionsTest, ADeleteNamesTheNodesTheTreeDoesNotShow)
{
    PanelDriver d;
    d.LoadRows(PartlyShownCell());
    ASSERT_EQ(d.Status(), "Total 128 (1872 more not shown)");
    ASSERT_EQ(TreeView_GetChild(d.tree(), d.FindItem("Pos3")), nullptr);
    wbtest::MessageBoxAnswers boxes(IDNO);
    const UINT counted = MB_YESNO | MB_ICONWARNING;
    const struct {
        const char* node;
        const char* question;
        UINT type;
    } cases[] = {
        {"Pos3",
         "Deleting this item removes 996 nodes from the robot-cell database (the item and all nodes below it "
         "there), and the tree shows only 1 of them. Delete all 996 nodes?",
         counted},
        {"Pos2",
         "Deleting this item removes 996 nodes from the robot-cell database (the item and all nodes below it "
         "there), and the tree shows only 119 of them. Delete all 996 nodes?",
         counted},
        {"Pos4", "Delete this item?", static_cast<UINT>(MB_YESNO)},
        {"Arm12", "Delete this item?", static_cast<UINT>(MB_YESNO)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        d.Select(c.node);
        d.Command(ID_TREE_DELETE);
        ASSERT_FALSE(boxes.Calls().empty());
        EXPECT_EQ(boxes.LastText(), c.question);
        EXPECT_EQ(boxes.Calls().back().type, c.type);
    }
    EXPECT_EQ(d.QueryInt("select count(*) from treeinf"), 2000);

    boxes.SetAnswer(IDYES);
    d.Select("Pos3");
    d.Command(ID_TREE_DELETE);
    EXPECT_EQ(d.QueryInt("select count(*) from treeinf"), 1004);
    EXPECT_EQ(d.QueryInt("select count(*) from treeinf where id_a = 3 or id_b = 3"), 0);
    EXPECT_EQ(d.FindItem("Pos3"), nullptr);
    EXPECT_EQ(d.Status(), "Total 128 (876 more not shown)");

    // A count the clock cuts short says so and deletes nothing.
    {
        rostertest::TreeReadLimit limit(0);
        d.Select("Pos2");
        d.Command(ID_TREE_DELETE);
    }
    EXPECT_EQ(boxes.LastText(), "The nodes below this item in the robot-cell database took too long to count, so "
                                "it is not known how many a delete would remove. Nothing was deleted.");
    EXPECT_EQ(d.QueryInt("select count(*) from treeinf"), 1004);
}

// The question counts what the delete takes, the rows the file's parent
// links reach, where the tree places rows otherwise: a node that is its
// own parent gets below it the rows whose parent the tree cannot find
// before it (here an orphan), and the tree reads an id_b of text ('2abc')
// as 2, which SQLite compares as text. "Delete it and all of them?" took
// the node alone there. The items shown below the node that stay are
// counted too, and they stay.
TEST(NodeActionsTest, TheDeleteQuestionCountsWhatGoes)
{
    const struct {
        const char* what;
        std::vector<Row> rows;
        const char* change;  // made to the file before it is loaded again, or null
        Lines shown;
        const char* node;
        const char* question;
        const char* stays;
    } cases[] = {
        {"a node that is its own parent, an orphan below it in the tree",
         {{1, 1, 1, "Root"}, {2, 1, 10, "A"}, {5, 5, 20, "Self"}, {6, 99, 10, "Orphan"}},
         nullptr,
         {"Root", "  A", "Self", "  Orphan"},
         "Self",
         "Deleting this item removes 1 nodes from the robot-cell database (the item and all nodes below it there), "
         "and the tree shows 1 of them. 1 items that the tree shows below it are not below it there and stay. "
         "Delete 1 nodes?",
         "Orphan"},
        {"an id_b of text, which the tree reads as a number",
         {{1, 1, 1, "Root"}, {2, 1, 20, "PosA"}, {3, 1, 20, "PosB"}, {4, 1, 10, "Text"}, {5, 2, 10, "Arm"}},
         "update treeinf set id_b = '2abc' where id_a = 4",
         {"Root", "  PosA", "    Arm", "    Text", "  PosB"},
         "PosA",
         "Deleting this item removes 2 nodes from the robot-cell database (the item and all nodes below it there), "
         "and the tree shows 2 of them. 1 items that the tree shows below it are not below it there and stay. "
         "Delete 2 nodes?",
         "Text"},
        {"a node that is its own parent, its child shown before it",
         {{1, 1, 1, "Root"}, {2, 1, 10, "A"}, {3, 5, 10, "Kid"}, {5, 5, 20, "Self"}, {6, 99, 10, "Orphan"}},
         nullptr,
         {"Root", "  A", "  Kid", "Self", "  Orphan"},
         "Self",
         "Deleting this item removes 2 nodes from the robot-cell database (the item and all nodes below it there), "
         "and the tree shows 1 of them. 1 items that the tree shows below it are not below it there and stay. "
         "Delete 2 nodes?",
         "Orphan"},
    };
    PanelDriver d;
    wbtest::MessageBoxAnswers boxes(IDYES);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileA(d.dbPath().c_str());
        d.LoadRows(c.rows);
        if (c.change != nullptr) {
            d.Exec(c.change);
            d.SendPath(d.dbPath());
        }
        ASSERT_EQ(d.TreeLines(), c.shown);
        const size_t asked = boxes.Count();
        const int before = d.QueryInt("select count(*) from treeinf");
        d.Select(c.node);
        d.Command(ID_TREE_DELETE);
        ASSERT_EQ(boxes.Count(), asked + 1);
        EXPECT_EQ(boxes.LastText(), c.question);
        int counted = -1;
        sscanf(boxes.LastText().c_str(), "Deleting this item removes %d", &counted);
        EXPECT_EQ(before - d.QueryInt("select count(*) from treeinf"), counted) << "the question counts what goes";
        EXPECT_EQ(d.QueryInt(std::string("select count(*) from treeinf where data_a = '") + c.stays + "'"), 1);
    }
}

// The count cannot be had while another program holds the file; and a
// subtree that another program changed while the question was shown is
// not what the user said Yes to. Either way nothing is deleted.
TEST(NodeActionsTest, ADeleteThatCannotBeCountedOrWasChangedDeletesNothing)
{
    PanelDriver d;
    d.LoadRows(kCell);
    wbtest::MessageBoxAnswers boxes(IDYES);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(d.dbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    d.Select("Arm1");
    d.Command(ID_TREE_DELETE);
    sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.LastText(), "The robot-cell database is busy: another program holds it locked, so the nodes "
                                "below this item could not be counted. Nothing was deleted.");

    boxes.WhileShown([&](const wbtest::MessageBoxCall& call) {
        if (call.type == MB_YESNO)
            d.Exec("insert into treeinf (id_a, id_b, id_c, id_d, data_a) values (6, 3, 20, 0, 'Late')");
        return 0;
    });
    d.Command(ID_TREE_DELETE);
    ASSERT_EQ(boxes.Count(), 3u);
    EXPECT_EQ(boxes.Calls()[1].text, "This item holds other items. Delete it and all of them?");
    EXPECT_EQ(boxes.LastText(), "Another program changed the nodes below this item in the robot-cell database after "
                                "they were counted. Nothing was deleted.");
    EXPECT_EQ(d.QueryInt("select count(*) from treeinf"), 6);
    EXPECT_EQ(d.TreeLines(), Lines({"Root", "  Arm1", "    Pos1", "    Pos2", "  Arm2"}));
}

// Positions X and Y under the group, an arm below each.
const std::vector<Row> kXY = {
    {1, 1, 1, "Group"},
    {2, 1, 20, "PosX"},
    {3, 1, 20, "PosY"},
    {4, 2, 10, "KidOfX", "10.0.0.4", "504"},
    {5, 3, 10, "ArmY", "10.0.0.5", "505"},
};
const Lines kXYShown = {"Group", "  PosX", "    KidOfX", "  PosY", "    ArmY"};
// The names in the file, by id.
const char kNamesById[] = "select group_concat(data_a, ',') from (select data_a from treeinf order by id_a)";

// A [treeinf] that another program made with the panel's columns in
// another order, or with columns of its own among them: the tree, the
// table and every write follow the columns' names. Read by position, the
// table made as (id_b, id_a INTEGER PRIMARY KEY, ...) gave every node its
// parent's id: an edit of ArmY renamed PosY, and a delete of PosY asked
// about 5 nodes and removed every row.
TEST(NodeActionsTest, ColumnsInAnotherOrderAreReadAndWrittenByName)
{
    const char* const shapes[] = {
        "id_b INTEGER, id_a INTEGER PRIMARY KEY, id_c, id_d, data_a, data_b, data_c, data_d, data_e",
        "data_e, data_d, data_c, data_b, data_a, id_d, id_c, id_b, id_a INTEGER PRIMARY KEY",
        "note text, id_a INTEGER PRIMARY KEY, id_b, extra, id_c, id_d, data_a, data_b, data_c, data_d, data_e",
    };
    PanelDriver d;
    wbtest::MessageBoxAnswers boxes(IDYES);
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        DeleteFileA(d.dbPath().c_str());
        d.LoadRows(kXY, shape);
        ASSERT_EQ(d.TreeLines(), kXYShown);
        EXPECT_EQ(d.Status(), "Total 5");
        const RaConnRecord* arm = RecordOf(d.block(), 5);
        ASSERT_NE(arm, nullptr);
        EXPECT_STREQ(arm->name, "ArmY");
        EXPECT_EQ(arm->id_b, 3);
        EXPECT_EQ(arm->nodeType, NODE_ROBOT_ARM);
        EXPECT_EQ(arm->ip[3], 5);
        EXPECT_EQ(arm->port, 505);

        d.Select("ArmY");
        {
            EditorFiller editor({"ArmY2", "m", "10.0.0.5", "505", ""});
            d.Command(ID_TREE_EDIT);
        }
        EXPECT_EQ(d.Query(kNamesById), "Group,PosX,PosY,KidOfX,ArmY2");
        d.Select("PosX");
        {
            EditorFiller editor({"Spot", "m", "10.0.0.8", "9", ""});
            d.Command(ID_TREE_ADD_POSITION);
        }
        EXPECT_EQ(d.Query("select id_a || ',' || id_b || ',' || id_c || ',' || data_d from treeinf "
                          "where data_a = 'Spot'"),
                  "6,2,20,9");

        const size_t asked = boxes.Count();
        d.Select("PosY");
        d.Command(ID_TREE_DELETE);
        ASSERT_EQ(boxes.Count(), asked + 1);
        EXPECT_EQ(boxes.LastText(), "This item holds other items. Delete it and all of them?");
        EXPECT_EQ(d.Query(kNamesById), "Group,PosX,KidOfX,Spot");
        EXPECT_EQ(d.TreeLines(), Lines({"Group", "  PosX", "    KidOfX", "    Spot"}));
    }
}

// Another program makes [treeinf] again without its key while the panel
// shows it, and adds DupTwo, a second row of id 2, under PosY. Every write
// looks at the key under its own lock, also when the table changes while
// the editor or the delete's question is open: the change is refused with
// the box a load of such a table gives, nothing is written, and the panel
// is read only from then on. Checked at the load only, a delete of PosX
// took DupTwo too (6 rows became 3), an add wrote a NULL id that the tree
// then lost, and an edit of PosX renamed DupTwo as well.
TEST(NodeActionsTest, ATableMadeAgainWithoutItsKeyIsNotWritten)
{
    const std::string columns = "id_a, id_b, id_c, id_d, data_a, data_b, data_c, data_d, data_e";
    const std::string remake = std::string("begin; create table keyless (") + rostertest::kKeylessColumns +
                               "); insert into keyless (" + columns + ") select " + columns +
                               " from treeinf order by id_a; drop table treeinf; "
                               "alter table keyless rename to treeinf; "
                               "insert into treeinf (id_a, id_b, id_c, id_d, data_a, data_b) "
                               "values (2, 3, 20, 0, 'DupTwo', 'm'); commit";
    const char kRows[] = "select group_concat(id_a || ':' || id_b || ':' || data_a, ',') from treeinf";
    const std::string remade = "1:1:Group,2:1:PosX,3:1:PosY,4:2:KidOfX,5:3:ArmY,2:3:DupTwo";
    const std::string refusal =
        "The robot-cell database was not made by this panel: its node ids (id_a) are not the table's integer "
        "primary key, so two nodes can share an id and a change to one could reach another. The tree is shown, "
        "but nodes cannot be added, edited or deleted in this database.";
    const struct {
        const char* node;
        UINT command;
        bool whileOpen;  // the table is made again while the editor or the question is open
        Lines boxes;     // the texts of the boxes shown, the refusal last
    } cases[] = {
        {"PosX", ID_TREE_DELETE, false, {refusal}},
        {"PosX", ID_TREE_DELETE, true, {"This item holds other items. Delete it and all of them?", refusal}},
        {"PosY", ID_TREE_ADD_POSITION, false, {refusal}},
        {"PosY", ID_TREE_ADD_POSITION, true, {refusal}},
        {"PosX", ID_TREE_EDIT, false, {refusal}},
        {"PosX", ID_TREE_EDIT, true, {refusal}},
    };
    PanelDriver d;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " " + std::to_string(c.command) + (c.whileOpen ? " while open" : ""));
        DeleteFileA(d.dbPath().c_str());
        d.LoadRows(kXY);
        ASSERT_EQ(d.Status(), "Total 5");
        wbtest::MessageBoxAnswers boxes(IDYES);
        const auto remakeTable = [&] { d.Exec(remake); };
        if (c.whileOpen)
            boxes.WhileShown([&](const wbtest::MessageBoxCall& call) {
                if (call.type == MB_YESNO)
                    remakeTable();
                return 0;
            });
        else
            remakeTable();
        {
            EditorFiller editor({"Typed", "m", "0.0.0.0", "7", ""}, c.whileOpen ? std::function<void()>(remakeTable)
                                                                             : std::function<void()>());
            d.Select(c.node);
            d.Command(c.command);
        }
        Lines shown;
        for (const wbtest::MessageBoxCall& call : boxes.Calls())
            shown.push_back(call.text);
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(boxes.Calls().back().caption, "Tip");
        EXPECT_EQ(d.Query(kRows), remade) << "nothing written";
        EXPECT_EQ(d.TreeLines(), kXYShown);
        EXPECT_EQ(d.Status(), "Total 5, read only");
        // Read only from now on, as after a load: refused before any editor.
        EditorFiller editor({"Late", "m", "10.0.0.9", "9", ""});
        d.Select("Group");
        d.Command(ID_TREE_ADD_ARM);
        EXPECT_TRUE(editor.Captions().empty());
        EXPECT_EQ(boxes.LastText(), refusal);
        EXPECT_EQ(d.Query(kRows), remade);
    }
}

// The rows are deleted but the reload that follows fails (here the table
// lost a column the panel reads): the subtree still leaves the tree, the
// panel's table and the session's connection table alike.
TEST(NodeActionsTest, ADeleteWhoseReloadFailsStillTakesTheSubtreeOffTheTables)
{
    PanelDriver d;
    d.LoadRows(kCell);
    d.Exec("alter table treeinf drop column data_e");
    wbtest::MessageBoxAnswers boxes(IDYES);
    d.Select("Arm1");
    d.Command(ID_TREE_DELETE);
    ASSERT_EQ(boxes.Count(), 2u) << "the question and the failed reload";
    EXPECT_EQ(d.QueryInt("select count(*) from treeinf"), 2);
    EXPECT_EQ(d.TreeLines(), Lines({"Root", "  Arm2"}));
    for (const RaConnDataBlock* block : {d.block(), static_cast<const RaConnDataBlock*>(d.panel()->Block())}) {
        ASSERT_EQ(block->nodeCount, 2);
        EXPECT_EQ(block->records[0].id_a, 1);
        EXPECT_EQ(block->records[1].id_a, 5);
        EXPECT_STREQ(block->records[1].name, "Arm2");
        EXPECT_EQ(block->records[1].port, 503);
    }
    EXPECT_EQ(d.Status(), "Total 2");
}

// Connect, disconnect, connect on one robot arm: one LinkClient window,
// and the table after each step.
TEST(NodeActionsTest, ConnectDisconnectConnectUsesOneLinkWindow)
{
    FakeLink fake;
    PanelDriver d;
    d.LoadRows(kCell);
    const RaConnDataBlock* block = d.block();
    const RaConnRecord* arm = RecordOf(block, 2);
    d.Select("Arm1");

    d.Command(ID_TREE_CONNECT);
    EXPECT_EQ(arm->connected, 1);
    EXPECT_EQ(block->connectedCount, 1);
    HWND window = RecordLinkWindow(*arm);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(d.Status(), "Arm1 connected to 10.0.0.5:502");
    EXPECT_TRUE(Bold(d, "Arm1"));

    d.Command(ID_TREE_CONNECT);
    EXPECT_EQ(arm->connected, 0);
    EXPECT_EQ(block->connectedCount, 0);
    EXPECT_EQ(RecordLinkWindow(*arm), window) << "the window stays for the next connect";
    EXPECT_EQ(d.Status(), "Arm1 disconnected");
    EXPECT_FALSE(Bold(d, "Arm1"));

    d.Command(ID_TREE_CONNECT);
    EXPECT_EQ(arm->connected, 1);
    EXPECT_EQ(block->connectedCount, 1);
    EXPECT_EQ(RecordLinkWindow(*arm), window);
    EXPECT_EQ(fake.Created(), 1);
    std::vector<FakeLinkEntry> log = fake.Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].command, static_cast<WPARAM>(LINK_CMD_CONNECT));
    EXPECT_STREQ(log[0].text, "10.0.0.5:502");
    EXPECT_EQ(log[1].command, static_cast<WPARAM>(LINK_CMD_DISCONNECT));
    EXPECT_EQ(log[2].command, static_cast<WPARAM>(LINK_CMD_CONNECT));
    for (const FakeLinkEntry& entry : log)
        EXPECT_EQ(entry.window, window);

    // While connected: no new arm, no delete, no edit of that arm; the
    // connected-arms view shows it.
    wbtest::MessageBoxAnswers boxes;
    d.Command(ID_TREE_ADD_ARM);
    d.Command(ID_TREE_DELETE);
    d.Command(ID_TREE_EDIT);
    ASSERT_EQ(boxes.Count(), 3u);
    EXPECT_EQ(boxes.Calls()[0].text, "disconnect all connection before add new arm");
    EXPECT_EQ(boxes.Calls()[1].text, "Can not Delete Item when connected.");
    EXPECT_EQ(boxes.Calls()[2].text, "can not edit when connecting to hardware");
    EXPECT_EQ(boxes.Calls()[2].caption, "Warning");
    d.Command(ID_TREE_VIEW_CONNECTED);
    EXPECT_EQ(d.TreeLines(), Lines({"Root", "  Arm1"}));
    EXPECT_EQ(d.Status(), "Total 1");

    // A peer that closes ends the connection in the table too.
    fake.PeerClose(window);
    EXPECT_EQ(arm->connected, 0);
    EXPECT_EQ(block->connectedCount, 0);
}

// A connection that fails, at once or silently, never shows as connected.
TEST(NodeActionsTest, FailedConnectionsAreNotMarkedConnected)
{
    FakeLink fake;
    PanelDriver d;
    d.LoadRows(kCell);
    const RaConnRecord* arm = RecordOf(d.block(), 2);
    d.Select("Arm1");

    fake.SetConnectReply(FAKE_CONNECT_FAILS);
    d.Command(ID_TREE_CONNECT);
    EXPECT_EQ(arm->connected, 0);
    EXPECT_EQ(d.block()->connectedCount, 0);
    EXPECT_EQ(d.Status(), "Arm1 not connected: refused, nothing listens on that port (error 10061)");

    // A LinkClient that does not report a refused connection: the arm
    // stays unconnected, and the next toggle cancels the attempt.
    fake.SetConnectReply(FAKE_CONNECT_SILENT);
    d.Command(ID_TREE_CONNECT);
    EXPECT_EQ(arm->connected, 0);
    EXPECT_EQ(d.Status(), "Connecting Arm1 to 10.0.0.5:502 ...");
    EXPECT_FALSE(Bold(d, "Arm1"));
    d.Command(ID_TREE_CONNECT);
    EXPECT_EQ(d.Status(), "Arm1 disconnected");
    std::vector<FakeLinkEntry> log = fake.Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].command, static_cast<WPARAM>(LINK_CMD_DISCONNECT));
    EXPECT_EQ(arm->connected, 0);
    // Adding an arm is not refused: nothing is connected.
    wbtest::MessageBoxAnswers boxes;
    wbtest::ModalDismisser editor(IDCANCEL);
    d.Command(ID_TREE_ADD_ARM);
    EXPECT_EQ(boxes.Count(), 0u);
}

// Every LinkClient reply that changes an arm's link shows in the status
// line with the arm's name and, for a failure, its reason; only a
// connected arm is bold, in every view.
TEST(NodeActionsTest, LinkRepliesShowInTheStatusLineAndTheTree)
{
    FakeLink fake;
    PanelDriver d;
    d.LoadRows(kCell);
    d.Select("Arm1");
    fake.SetConnectReply(FAKE_CONNECT_SILENT);
    d.Command(ID_TREE_CONNECT);
    ASSERT_EQ(fake.Log().size(), 1u);
    const HWND window = fake.Log()[0].window;
    const struct {
        LPARAM value;  // (LINK_REPLY_CONNECT, value) while connecting
        const char* status;
    } failures[] = {
        {10061, "Arm1 not connected: refused, nothing listens on that port (error 10061)"},
        {LINK_ERROR_BASE + 10061, "Arm1 not connected: refused, nothing listens on that port (error 10061)"},
        {LINK_ERROR_BASE + 10060, "Arm1 not connected: no answer from that address (error 10060)"},
        {LINK_ERROR_BASE + 10065, "Arm1 not connected: that address cannot be reached (error 10065)"},
        {10051, "Arm1 not connected: that address cannot be reached (error 10051)"},
        {10049, "Arm1 not connected: that address cannot be connected to (error 10049)"},
        {LINK_FAIL_PORT, "Arm1 not connected: port 502 is outside 10 to 65535"},
        {LINK_FAIL_BUSY, "Arm1 not connected: its link still holds the last connection"},
        {LINK_FAIL_THREAD, "Arm1 not connected: the receive thread did not start"},
        {LINK_FAIL_NO_SOCKET, "Arm1 not connected: no socket was opened"},
        {LINK_FAIL_LOCAL_ADDRESSES, "Arm1 not connected: this computer's network addresses could not be read"},
        {LINK_ERROR_BASE + 12345, "Arm1 not connected: network error 12345"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.status);
        if (&f != failures)
            d.Command(ID_TREE_CONNECT);
        EXPECT_EQ(d.Status(), "Connecting Arm1 to 10.0.0.5:502 ...");
        fake.Reply(window, LINK_REPLY_CONNECT, f.value);
        EXPECT_EQ(d.Status(), f.status);
        EXPECT_EQ(d.StatusTip(), f.status) << "the whole line, which the panel may cut";
        EXPECT_FALSE(Bold(d, "Arm1"));
        EXPECT_EQ(RecordOf(d.block(), 2)->connected, 0);
    }
    EXPECT_EQ(fake.Created(), 1) << "one link window for every attempt";
    const struct {
        WPARAM code;  // a reply while connected
        LPARAM value;
        const char* status;
    } losses[] = {
        {LINK_REPLY_CONNECT, LINK_PEER_CLOSED, "Arm1 connection lost: the robot arm closed the connection"},
        {LINK_REPLY_CONNECT, LINK_ERROR_BASE + 10054, "Arm1 connection lost: the connection was reset (error 10054)"},
        {LINK_REPLY_SEND, 10053, "Arm1 connection lost: the connection was reset (error 10053)"},
    };
    for (const auto& l : losses) {
        SCOPED_TRACE(l.status);
        d.Command(ID_TREE_CONNECT);
        fake.Reply(window, LINK_REPLY_CONNECT, LINK_CONNECTED);
        EXPECT_EQ(d.Status(), "Arm1 connected to 10.0.0.5:502");
        EXPECT_TRUE(Bold(d, "Arm1"));
        EXPECT_FALSE(Bold(d, "Arm2"));
        EXPECT_FALSE(Bold(d, "Root"));
        fake.Reply(window, l.code, l.value);
        EXPECT_EQ(d.Status(), l.status);
        EXPECT_FALSE(Bold(d, "Arm1"));
        EXPECT_EQ(d.block()->connectedCount, 0);
    }
    // A command refused while an earlier one is still going out: the link stays.
    d.Command(ID_TREE_CONNECT);
    fake.Reply(window, LINK_REPLY_CONNECT, LINK_CONNECTED);
    fake.Reply(window, LINK_REPLY_SEND, ERROR_IO_PENDING);
    EXPECT_EQ(d.Status(), "Arm1 command not sent: an earlier command is still going out");
    EXPECT_EQ(d.block()->connectedCount, 1);
    for (UINT view : {ID_TREE_VIEW_ARMS, ID_TREE_VIEW_CONNECTED, ID_TREE_VIEW_ALL}) {
        d.Command(view);
        EXPECT_TRUE(Bold(d, "Arm1")) << view;
    }
    EXPECT_FALSE(Bold(d, "Arm2"));
    d.Select("Arm1");
    d.Command(ID_TREE_CONNECT);
    EXPECT_EQ(d.Status(), "Arm1 disconnected");
    EXPECT_FALSE(Bold(d, "Arm1"));
    // A reply that comes after the user's disconnect is no news.
    fake.Reply(window, LINK_REPLY_CONNECT, LINK_ERROR_BASE + 10054);
    EXPECT_EQ(d.Status(), "Arm1 disconnected");
}

// A reload ends the LinkClient windows instead of leaving them connected
// with nobody to reach them; so does closing the panel.
TEST(NodeActionsTest, ReloadAndCloseEndTheLinkWindows)
{
    FakeLink fake;
    PanelDriver d;
    d.LoadRows(kCell);
    d.Select("Arm1");
    d.Command(ID_TREE_CONNECT);
    HWND first = RecordLinkWindow(*RecordOf(d.block(), 2));
    ASSERT_TRUE(IsWindow(first));
    d.SendPath(d.dbPath());
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(fake.Log().back().command, static_cast<WPARAM>(LINK_CMD_CLOSE));
    EXPECT_EQ(d.block()->connectedCount, 0);
    EXPECT_EQ(RecordOf(d.block(), 2)->linkWindow, 0u);

    d.Select("Arm2");
    d.Command(ID_TREE_CONNECT);
    HWND second = RecordLinkWindow(*RecordOf(d.block(), 5));
    ASSERT_TRUE(IsWindow(second));
    HWND tip = d.StatusTipWindow();
    ASSERT_NE(tip, nullptr);
    SendMessageA(d.hwnd(), WM_GROUP_COMMAND, GROUPPANEL_CLOSE, PANEL_CLOSE_VALUE);
    EXPECT_FALSE(IsWindow(second));
    EXPECT_FALSE(IsWindow(tip)) << "the status line's tip goes with the panel";
}

TEST(NodeActionsTest, SendCommandGoesToTheConnectedArmOnly)
{
    FakeLink fake;
    PanelDriver d;
    d.LoadRows(kCell);
    d.Select("Arm1");
    {
        wbtest::ModalDismisser dialog(IDCANCEL);
        d.Command(ID_TREE_SEND);
        EXPECT_TRUE(dialog.Captions().empty()) << "an unconnected arm gets no dialog";
    }
    d.Command(ID_TREE_CONNECT);
    const std::string long600(600, 'g');
    for (const std::string& command : {std::string("G01 X10"), long600}) {
        wbtest::ModalDismisser dialog(IDOK, [&](HWND w) { SetDlgItemTextA(w, IDC_COMMAND_TEXT, command.c_str()); });
        d.Command(ID_TREE_SEND);
        EXPECT_EQ(dialog.Captions(), Lines({"Arm1"}));
    }
    {
        wbtest::ModalDismisser dialog(IDOK);  // OK with no text sends nothing
        d.Command(ID_TREE_SEND);
    }
    std::vector<FakeLinkEntry> log = fake.Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].command, static_cast<WPARAM>(LINK_CMD_SEND + 7));
    EXPECT_STREQ(log[1].text, "G01 X10");
    EXPECT_EQ(log[2].command, static_cast<WPARAM>(LINK_CMD_SEND + 511));
    EXPECT_EQ(std::string(log[2].text), long600.substr(0, 511));
}

// Another process of the session writes the shared table as it likes: the
// count (args[0]), every record marked connected through a window of its
// choosing (args[1], the handle as a decimal number), and every record's
// id (args[2]; "-" leaves the ids).
WB_CHILD(cellroster_table_writer)
{
    wbtest::CheckList check("cellroster_table_writer");
    WB_CHILD_REQUIRE(check, args.size() == 3);
    HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, wbblocks::kConnDataName);
    WB_CHILD_REQUIRE(check, mapping != nullptr);
    auto* block = static_cast<RaConnDataBlock*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
    if (check.Check(block != nullptr, "the table mapped")) {
        block->nodeCount = atoi(args[0].c_str());
        block->connectedCount = 0;
        HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(strtoull(args[1].c_str(), nullptr, 10)));
        for (RaConnRecord& record : block->records) {
            record.connected = 1;
            SetRecordLinkWindow(record, window);
            if (args[2] != "-")
                record.id_a = atoi(args[2].c_str());
        }
        UnmapViewOfFile(block);
    }
    CloseHandle(mapping);
    return check.Failures();
}

// While a dialog of the panel is open another process writes the shared
// table: the panel goes on from its own table, so it neither writes outside
// the block, nor edits another row, nor hands a command to a window it did
// not make; the shared table holds the panel's copy again after each change.
TEST(NodeActionsTest, AnotherProcessWritingTheTableChangesNothing)
{
    FakeLink fake;
    PanelDriver d;
    d.LoadRows(kCell);
    d.Select("Arm1");
    d.Command(ID_TREE_CONNECT);
    const HWND linkWindow = RecordLinkWindow(*RecordOf(d.block(), 2));
    ASSERT_TRUE(IsWindow(linkWindow));
    wbtest::RecorderWindow foreign(true);
    const std::string foreignHandle = std::to_string(reinterpret_cast<uintptr_t>(foreign.hwnd()));
    auto scribble = [&](const char* count, const char* id) {
        EXPECT_EQ(wbtest::RunChild("cellroster_table_writer", {count, foreignHandle, id}), 0);
    };

    int added = 0;
    for (const char* count : {"100000", "-1"}) {
        SCOPED_TRACE(count);
        const std::string name = "P" + std::to_string(++added);
        d.Select("Arm1");
        {
            EditorFiller editor({name, "M", "0.0.0.0", "1", ""}, [&] { scribble(count, "-"); });
            d.Command(ID_TREE_ADD_POSITION);
        }
        EXPECT_EQ(d.QueryInt("select count(*) from treeinf"), 5 + added);
        ASSERT_EQ(d.block()->nodeCount, 5 + added);
        EXPECT_EQ(std::string(d.block()->records[4 + added].name), name);
    }
    EXPECT_EQ(RecordLinkWindow(*RecordOf(d.block(), 2)), linkWindow);
    EXPECT_EQ(RecordOf(d.block(), 5)->connected, 0);
    EXPECT_EQ(RecordOf(d.block(), 5)->linkWindow, 0u);
    EXPECT_EQ(d.block()->connectedCount, 1);

    // The table says Arm2 is connected through the foreign window: no dialog.
    scribble("5", "-");
    d.Select("Arm2");
    {
        wbtest::ModalDismisser dialog(IDOK, [](HWND w) { SetDlgItemTextA(w, IDC_COMMAND_TEXT, "M30"); });
        d.Command(ID_TREE_SEND);
        EXPECT_TRUE(dialog.Captions().empty());
    }
    // Arm1's command goes to the link window the panel made.
    d.Select("Arm1");
    {
        wbtest::ModalDismisser dialog(IDOK, [&](HWND w) {
            scribble("100000", "-");
            SetDlgItemTextA(w, IDC_COMMAND_TEXT, "G01 X10");
        });
        d.Command(ID_TREE_SEND);
    }
    const FakeLinkEntry sent = fake.Log().back();
    EXPECT_EQ(sent.command, static_cast<WPARAM>(LINK_CMD_SEND + 7));
    EXPECT_EQ(sent.window, linkWindow);
    // Every record's id made the root's while Arm2's editor is open: the
    // edit still goes to Arm2's row.
    d.Select("Arm2");
    {
        EditorFiller editor({"Arm Two", "M", "10.0.0.6", "503", ""}, [&] { scribble("5", "1"); });
        d.Command(ID_TREE_EDIT);
    }
    EXPECT_EQ(d.Query("select data_a from treeinf where id_a = 1"), "Root");
    EXPECT_EQ(d.Query("select data_a from treeinf where id_a = 5"), "Arm Two");
    EXPECT_STREQ(RecordOf(d.block(), 5)->name, "Arm Two");
    EXPECT_TRUE(foreign.MessagesOf(WM_LINK_COMMAND).empty()) << "nothing reached the foreign window";
}

TEST(NodeActionsTest, MissingLinkLibraryIsOneMessageAndNoConnection)
{
    std::string saved = CRobotLink::LibraryName();
    CRobotLink::SetLibraryName("NoSuchLinkClient.dll");
    PanelDriver d;
    d.LoadRows(kCell);
    d.Select("Arm1");
    wbtest::MessageBoxAnswers boxes;
    d.Command(ID_TREE_CONNECT);
    CRobotLink::SetLibraryName(saved.c_str());
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(d.Status(), "Arm1 not connected: no link window could be made");
    EXPECT_EQ(RecordOf(d.block(), 2)->connected, 0);
    EXPECT_EQ(d.block()->connectedCount, 0);
}

TEST(NodeActionsTest, ShowInfoOpensTheReadOnlyEditor)
{
    PanelDriver d;
    d.LoadRows(kCell);
    const struct {
        const char* node;
        const char* caption;
    } cases[] = {{"Arm1", "Robot Arm"}, {"Pos1", "Mount Position"}};
    for (const auto& c : cases) {
        std::vector<std::string> fields;
        wbtest::ModalDismisser shown(IDCANCEL, [&](HWND w) {
            for (int id : {IDC_EDITOR_NAME, IDC_EDITOR_ADDRESS, IDC_EDITOR_PORT}) {
                char text[64] = "";
                GetDlgItemTextA(w, id, text, sizeof text);
                fields.push_back(text);
            }
        });
        d.Select(c.node);
        d.Command(ID_TREE_SHOW_INFO);
        EXPECT_EQ(shown.Captions(), Lines({c.caption}));
        if (std::string(c.node) == "Arm1")
            EXPECT_EQ(fields, Lines({"Arm1", "10.0.0.5", "502"}));
        else
            EXPECT_EQ(fields, Lines({"Pos1", "0.0.0.0", "0"}));
    }
    // The root item is never acted on.
    wbtest::ModalDismisser none(IDCANCEL);
    d.Select("Root");
    d.Command(ID_TREE_SHOW_INFO);
    EXPECT_TRUE(none.Captions().empty());
}

}  // namespace
