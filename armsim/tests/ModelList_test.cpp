// The model list from the settings and "externalarm.ini", the fallback
// model library, and the selection dialog driven by list notifications.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "ARMSelectData.h"
#include "CopyData.h"
#include "MemoryData.h"
#include "ModelList.h"
#include "RobotCommands.h"
#include "RobotTestSupport.h"
#include "SettingsRecords.h"
#include "TestSupport.h"
#include "TextBuffer.h"
#include "UIAPI.h"
#include "Wnd.h"

using namespace robottest;

namespace {

// Lines written to the message ring so far, and the newest ones.
int RingLineCount()
{
    // Reads the write counter in the shared message ring's header, or 0 when no ring is mapped;
    // tests compare it before and after a build to count the refusal lines that build added.
    const auto* ring = static_cast<const TextMsgBlock*>(g_pTextMsgView);
    return ring ? ring->header.writeCount : 0;
}

// Each test gets a fresh temp folder with a data subfolder, and settings pointed there. Relative
// library paths then resolve under the temp folder, as the expected "models\\beta.dll" path shows.
class ModelListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataDir = folder.path() + "data\\";
        // The data folder must exist before the description file "externalarm.ini" can be written
        // into it.
        CreateDirectoryA(dataDir.c_str(), nullptr);
        UseTestSettings(dataDir);
        // The program folder of these tests is the temp folder.
        std::snprintf(g_settingsPaths.exeFolder, sizeof(g_settingsPaths.exeFolder), "%s",
                      folder.path().c_str());
    }
    // Clears the model list so the next test does not see rows left from this one.
    void TearDown() override { CRobotDataSource().Clear(); }
    // Replaces the whole settings file with a [machinery] section holding the given library
    // entries.
    void Settings(const std::string& machinery)
    {
        WriteFile(g_settingsPaths.settingsFile, "[machinery]\n" + machinery);
    }
    // Writes the description-file list into the data folder; it is read only when useDataExtFiles
    // is set.
    void ExtArm(const std::string& machinery)
    {
        WriteFile(dataDir + "externalarm.ini", "[machinery]\n" + machinery);
    }
    const ModelSource& Source(int kind) { return g_modelList.sources[kind]; }

    wbtest::TempFolder folder;
    std::string dataDir;
};

TEST_F(ModelListTest, LibrariesThenDescriptionFilesAsTheDataSourcesSay)
{
    Settings("count=2\nname0=Alpha\nfile0=alpha.dll\nname1=Beta\nfile1=models\\beta.dll\n");
    ExtArm("count=1\nname0=Scara\nfile0=scara\\scara.ini\n");
    // Only libraries count here because description files are off. Beta's entryIndex and
    // entryColumn are both 1, its place in the list.
    EXPECT_EQ(2, CRobotDataSource().Build());
    EXPECT_EQ(0, Source(MODEL_SOURCE_DESCRIPTION).count);
    EXPECT_STREQ("Beta", Source(0).names[1]);
    EXPECT_EQ(folder.path() + "models\\beta.dll", GetPluginModelPath(1));
    EXPECT_EQ(1, Source(0).entryIndex[1]);
    EXPECT_EQ(1, Source(0).entryColumn[1]);
    g_dataSourceSettings.useDataExtFiles = 1;
    g_dataSourceSettings.useDataExtCompact = 1;
    // With description and compact sources on, the total is 2 libraries + 1 description file = 3;
    // the compact source stays empty.
    RefreshModelList();
    EXPECT_EQ(3, g_modelList.totalCount);
    EXPECT_EQ(0, Source(MODEL_SOURCE_COMPACT).count);
    EXPECT_EQ(dataDir + "scara\\scara.ini", GetIniModelPath(0));
    g_dataSourceSettings.useDataFactory = 1;
    // Turning on useDataFactory drops both library rows, leaving only the description file, so
    // library slot 0 has no path.
    RefreshModelList();
    EXPECT_EQ(1, g_modelList.totalCount);
    EXPECT_EQ(nullptr, GetPluginModelPath(0));
}

TEST_F(ModelListTest, EntriesThatLeaveTheirFolderAreNotOfferedAndListsHoldTen)
{
    std::string entries = "count=15\n";
    for (int i = 0; i < 15; ++i)
        entries += "name" + std::to_string(i) + "=M" + std::to_string(i) + "\nfile" +
                   std::to_string(i) + "=m" + std::to_string(i) + ".dll\n";
    Settings(entries);
    // Fifteen declared entries are cut to ten, so M9 is the last one kept.
    EXPECT_EQ(10, CRobotDataSource().Build());
    EXPECT_STREQ("M9", Source(0).names[9]);
    Settings("count=4\nname0=Up\nfile0=..\\up.dll\nname1=Abs\nfile1=C:\\Windows\\abs.dll\n"
             "name2=Root\nfile2=\\root.dll\nname3=Fine\nfile3=fine.dll\n");
    // A parent-folder step, an absolute path and a root-relative path are all refused. Fine,
    // listed fourth, still lands at entryIndex 0.
    EXPECT_EQ(1, CRobotDataSource().Build());
    EXPECT_STREQ("Fine", Source(0).names[0]);
    EXPECT_EQ(0, Source(0).entryIndex[0]);
}

// Refused entries are named in the message ring and leave a gap: the rows
// after them keep their numbers. A count above the listed entries adds no
// rows named "null".
TEST_F(ModelListTest, RefusedEntriesAreToldAndLaterRowsKeepTheirNumbers)
{
    // The count of 9 exceeds the four listed entries, and the description file's count of 3
    // exceeds its single entry; both declared values are cut to what is listed.
    Settings("count=9\nname0=Up\nfile0=..\\up.dll\nname1=One\nfile1=one.dll\n"
             "name2=Abs\nfile2=C:\\Windows\\abs.dll\nname3=Three\nfile3=three.dll\n");
    ExtArm("count=3\nname0=Scara\nfile0=scara\\scara.ini\n");
    g_dataSourceSettings.useDataExtFiles = 1;
    // The ring must be mapped before Build, or the refusal lines have nowhere to go; ringBefore is
    // read after mapping.
    SharedBlocks blocks;   // the message ring
    ASSERT_TRUE(blocks.Ok());
    const int ringBefore = RingLineCount();
    EXPECT_EQ(3, CRobotDataSource().Build());
    const ModelSource& libraries = Source(MODEL_SOURCE_LIBRARY);
    ASSERT_EQ(2, libraries.count);
    EXPECT_EQ(4, libraries.declared) << "cut to the four listed entries";
    EXPECT_STREQ("One", libraries.names[0]);
    EXPECT_EQ(1, libraries.listedNumber[0]);
    // listedNumber keeps the settings-file position, 1 and 3, so the refused entries 0 and 2 leave
    // gaps.
    EXPECT_EQ(3, libraries.listedNumber[1]);
    EXPECT_EQ(1, Source(MODEL_SOURCE_DESCRIPTION).declared);
    ASSERT_EQ(ringBefore + 2, RingLineCount());
    // Index 0 is the newest line, so Abs, refused after Up, comes first.
    EXPECT_EQ("refused: C:\\Windows\\abs.dll lies outside the program and data folders.",
              NewestRingLine(0));
    EXPECT_EQ("refused: ..\\up.dll lies outside the program and data folders.", NewestRingLine(1));
}

TEST_F(ModelListTest, WithoutEntriesTheDefaultLibraryIsOfferedWhenItExists)
{
    g_dataSourceSettings.useDataFactory = 1;
    // With no entries and no default library file, nothing is offered.
    EXPECT_EQ(0, CRobotDataSource().Build());
    // A two-byte file is enough here: the library only has to exist, not load.
    WriteFile(folder.path() + kDefaultModelLibrary, "MZ");
    EXPECT_EQ(1, CRobotDataSource().Build());
    EXPECT_STREQ("KV31507", Source(0).names[0]);
    EXPECT_EQ(folder.path() + kDefaultModelLibrary, GetPluginModelPath(0));
    // From now on the settings file's library list is read.
    EXPECT_EQ(0, g_dataSourceSettings.useDataFactory);
    ReleaseModelList();
    EXPECT_EQ(0, g_modelList.totalCount);
    EXPECT_EQ(nullptr, GetPluginModelPath(0));
}

// ---- the dialog ------------------------------------------------------------------

struct DialogRun {
    INT_PTR result = 0;
    int kind = 0, index = 0, column = 0, mode = 0;
    std::string title;
    std::vector<std::vector<std::string>> rows;
};

// Sends the dialog the WM_NOTIFY a list view would send for a click. A row click targets column 4,
// the name column, and row -1 stands for empty space with sub-item -1.
void Notify(HWND dialog, int code, int item)
{
    HWND list = GetDlgItem(dialog, IDC_ARM_SELECT_LIST);
    NMITEMACTIVATE activate = {};
    // The header is the record's first member.
    NMHDR& header = *reinterpret_cast<NMHDR*>(&activate);
    header.hwndFrom = list;
    header.idFrom = IDC_ARM_SELECT_LIST;
    header.code = static_cast<UINT>(code);
    activate.iItem = item;
    activate.iSubItem = item < 0 ? -1 : 4;
    SendMessageA(dialog, WM_NOTIFY, IDC_ARM_SELECT_LIST, reinterpret_cast<LPARAM>(&activate));
}

// The dismisser runs its callback once the modal dialog is up. It snapshots title and rows before
// act, so the rows show the initial list, then presses button unless act already closed the
// dialog.
DialogRun RunDialog(wbtest::RecorderWindow& frame, int mode, int button,
                    const std::function<void(HWND)>& act)
{
    DialogRun run;
    wbtest::ModalDismisser dismisser(button, [&](HWND dialog) {
        char title[128] = {};
        GetWindowTextA(dialog, title, sizeof(title));
        run.title = title;
        HWND list = GetDlgItem(dialog, IDC_ARM_SELECT_LIST);
        const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        for (int r = 0; r < rows; ++r) {
            std::vector<std::string> cells;
            for (int c = 0; c < 5; ++c)
                cells.push_back(CUIAPI().GetItemText(list, r, c));
            run.rows.push_back(cells);
        }
        if (act)
            act(dialog);
    });
    CWnd parent;
    // The recorder window is wrapped as the parent only for the run and detached afterwards, so
    // the handle stays the frame's alone.
    parent.Attach(frame.hwnd());
    CARMSelectData dialog(&parent);
    dialog.mode = mode;
    run.result = dialog.DoModal();
    parent.Detach();
    // Read after DoModal returns; mode is read back because the dialog can change it, as the run
    // with mode 5 shows.
    run.kind = dialog.chosenKind;
    run.index = dialog.chosenIndex;
    run.column = dialog.chosenColumn;
    run.mode = dialog.mode;
    return run;
}

// Keeps, in order, the text of every copy-data message the frame got on the model-title channel;
// each pick sends one.
std::vector<std::string> Titles(const wbtest::RecorderWindow& frame)
{
    std::vector<std::string> out;
    for (const auto& copy : frame.CopyData()) {
        if (copy.channel == COPYDATA_MODEL_TITLE) {
            const auto* record = reinterpret_cast<const CopyDataRecord*>(copy.bytes.data());
            out.push_back(record->text);
        }
    }
    return out;
}

// Two libraries plus one description file, with description files enabled; the frame records what
// the dialog sends its parent.
class SelectDialogTest : public ModelListTest {
protected:
    void SetUp() override
    {
        ModelListTest::SetUp();
        Settings("count=2\nname0=Alpha\nfile0=alpha.dll\nname1=Beta\nfile1=beta.dll\n");
        ExtArm("count=1\nname0=Scara\nfile0=scara\\scara.ini\n");
        g_dataSourceSettings.useDataExtFiles = 1;
    }
    wbtest::RecorderWindow frame;
};

TEST_F(SelectDialogTest, ListsEveryModelWithItsSourceAndNumbers)
{
    // Mode 5 is not a known mode, and the dialog falls back to robot mode. Cancel leaves kind -1
    // and sends no title.
    const DialogRun run = RunDialog(frame, 5, IDCANCEL, nullptr);
    EXPECT_EQ("Select Robot Arm Model", run.title);
    EXPECT_EQ(ARMSELECT_ROBOT, run.mode);
    const std::vector<std::vector<std::string>> rows = {{"0", "0", "0", "0", "Alpha"},
                                                        {"0", "1", "1", "1", "Beta"},
                                                        {"2", "0", "0", "2", "Scara"}};
    EXPECT_EQ(rows, run.rows);
    EXPECT_EQ(IDCANCEL, run.result);
    EXPECT_EQ(-1, run.kind);
    EXPECT_TRUE(Titles(frame).empty());
}

TEST_F(SelectDialogTest, RowsKeepTheirNumbersAroundARefusedEntry)
{
    Settings("count=3\nname0=Alpha\nfile0=alpha.dll\nname1=Out\nfile1=..\\out.dll\n"
             "name2=Gamma\nfile2=gamma.dll\n");
    // Out is refused. Gamma keeps listed number 2, and Scara's fourth column follows all three
    // declared library entries, 3 rather than 2.
    const DialogRun run = RunDialog(frame, 5, IDCANCEL, nullptr);
    const std::vector<std::vector<std::string>> rows = {{"0", "0", "0", "0", "Alpha"},
                                                        {"0", "1", "1", "2", "Gamma"},
                                                        {"2", "0", "0", "3", "Scara"}};
    EXPECT_EQ(rows, run.rows);
}

TEST_F(SelectDialogTest, ClicksPickRowsAndOkNamesThePickedModel)
{
    struct Case {
        std::vector<int> clicks;   // rows clicked in order, -1 empty space
        int kind, index;
        std::vector<std::string> titles;
    };
    // Clicking empty space after row 1 keeps Beta picked, and no click leaves OK with kind -1 and
    // no title.
    const Case cases[] = {
        {{2}, 2, 0, {"Scara"}},
        {{1, -1}, 0, 1, {"Beta"}},   // the row OK loads is the one the title names
        {{}, -1, -1, {}},
    };
    for (const Case& c : cases) {
        // Cleared per case so Titles sees only this run's messages.
        frame.Clear();
        const DialogRun run = RunDialog(frame, ARMSELECT_ROBOT, IDOK, [&](HWND dialog) {
            for (int row : c.clicks)
                Notify(dialog, NM_CLICK, row);
        });
        EXPECT_EQ(IDOK, run.result);
        EXPECT_EQ(c.kind, run.kind);
        EXPECT_EQ(c.index, run.index);
        EXPECT_EQ(c.titles, Titles(frame));
    }
}

TEST_F(SelectDialogTest, DoubleClickChoosesAndCloses)
{
    // The result is IDOK although the dismisser would press Cancel, so the double-click ended the
    // dialog itself.
    const DialogRun run = RunDialog(frame, ARMSELECT_ROBOT, IDCANCEL,
                                    [](HWND dialog) { Notify(dialog, NM_DBLCLK, 0); });
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ(0, run.kind);
    EXPECT_EQ(0, run.index);
    EXPECT_EQ(std::vector<std::string>{"Alpha"}, Titles(frame));
}

TEST_F(SelectDialogTest, ProjectAndWorkpieceModesListNothing)
{
    // Project and workpiece modes set their own titles and fill no rows.
    const DialogRun project = RunDialog(frame, ARMSELECT_PROJECT, IDCANCEL, nullptr);
    EXPECT_EQ("Select Robot Arm Project", project.title);
    EXPECT_TRUE(project.rows.empty());
    const DialogRun workpiece = RunDialog(frame, ARMSELECT_WORKPIECE, IDCANCEL, nullptr);
    EXPECT_EQ("Select Workpiece", workpiece.title);
}

}  // namespace
