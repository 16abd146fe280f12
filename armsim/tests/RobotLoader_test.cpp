// Loading robots from a model library (the probe library) and from model
// description files; failed loads and unloading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "KinCalls.h"
#include "MemoryData.h"
#include "ModelList.h"
#include "RobotDataConv.h"
#include "RobotLoader.h"
#include "RobotPartTables.h"
#include "RobotTestSupport.h"
#include "SettingsRecords.h"
#include "TestSupport.h"

using namespace robottest;

namespace {

std::vector<int> g_panelKinds;
int RecordPanels(int kind)
{
    g_panelKinds.push_back(kind);
    return 0;
}

class RobotLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(blocks.Ok());
        dataDir = data.path() + "data\\";
        CreateDirectoryA(dataDir.c_str(), nullptr);
        UseTestSettings(dataDir);
        RobotLoaderHooks hooks;
        hooks.scene = &scene;
        hooks.sendInitialData = RecordPanels;
        SetRobotLoaderHooks(hooks);
        g_panelKinds.clear();
        SetEnvironmentVariableA("ARM_MODEL_PROBE_COUNT", nullptr);
        SetEnvironmentVariableA("ARM_MODEL_PROBE_KIN", nullptr);
    }
    void TearDown() override
    {
        UnloadRobot(0);
        SetRobotLoaderHooks(RobotLoaderHooks());
        SetEnvironmentVariableA("ARM_MODEL_PROBE_COUNT", nullptr);
        SetEnvironmentVariableA("ARM_MODEL_PROBE_KIN", nullptr);
    }
    // The settings file lists one model library.
    void ListLibrary(const std::string& file)
    {
        WriteFile(dataDir + "quorixrobotarmconf.ini",
                  "[machinery]\ncount=1\nname0=Probe\nfile0=" + file + "\n");
        RefreshModelList();
    }
    int LoadListedLibrary(const std::string& file)
    {
        ListLibrary(file);
        return LoadRobot(MODEL_SOURCE_LIBRARY, 0, 0);
    }
    KineticBlock& block() { return blocks.Kinetic(); }

    SharedBlocks blocks;
    wbtest::TempFolder data;
    std::string dataDir;   // the program's data folder for the test
    RecordingScene scene;
};

TEST_F(RobotLoaderTest, ModelLibraryFillsTablesBlockSceneAndPanels)
{
    ASSERT_EQ(ROBOTLOAD_OK, LoadListedLibrary("ArmModelProbe.dll"));
    EXPECT_EQ(6, g_robotPartTables.totalParts);
    EXPECT_EQ(2, block().baseChain.linkCount);
    EXPECT_EQ(2, block().armChain.linkCount);
    EXPECT_EQ(2, block().handChain.linkCount);
    // The mesh (x 10..30) is centred on its box.
    EXPECT_EQ(4, g_robotPartTables.arm.facetCount[1]);
    EXPECT_EQ(-10.0f, g_robotPartTables.arm.vertexX[1][0]);
    EXPECT_EQ(0x0000FF, g_robotPartTables.hand.colour[1]);
    const JointParam& arm0 = block().armChain.joints[0];
    EXPECT_EQ(AXIS_ROTATE_Z, arm0.axisType);
    EXPECT_EQ(30.0f, arm0.homeValue);
    EXPECT_EQ(-60.0f, arm0.lowerLimit);
    EXPECT_EQ(150.0f, arm0.upperLimit);
    EXPECT_EQ(10.0f, block().armChain.joints[1].offsetZ);
    const std::vector<std::string> expected = {
        "RebuildRobot(0)", "FitSceneBounds(0)", "SetPartCount(6)", "SetDefaultViewFace(0)",
        "SetRobotUnloaded(0)", "BuildGroundGrid(0)", "LayoutStatusDiagramsIfOn(0)", "Redraw(0)"};
    EXPECT_EQ(expected, scene.calls);
    const float fit[6] = {-80, 80, -80, 80, 0, 160};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(fit[i], scene.fitBounds[i]) << i;
    EXPECT_EQ((std::vector<int>{2, 1}), g_panelKinds);
    // KinSolver computed the home pose: arm link 0 starts on the base's end.
    EXPECT_EQ(block().baseChain.links[0].end.z, block().armChain.links[0].start.z);
}

TEST_F(RobotLoaderTest, CountsALibraryReportsAreCutToTheTablesTheyFill)
{
    // 40 parts per group and 64 ids, pairs and colours written: each group
    // keeps the 20 ids a library may list, rows 16+ get no limit pair.
    SetEnvironmentVariableA("ARM_MODEL_PROBE_COUNT", "40");
    ASSERT_EQ(ROBOTLOAD_OK, LoadListedLibrary("ArmModelProbe.dll"));
    EXPECT_EQ(20, g_robotPartTables.base.partCount);
    EXPECT_EQ(20, g_robotPartTables.arm.partCount);
    EXPECT_EQ(20, g_robotPartTables.hand.partCount);
    EXPECT_EQ(60, g_robotPartTables.totalParts);
    EXPECT_EQ(20, block().handChain.linkCount);
    EXPECT_EQ(150.0f, block().armChain.joints[15].upperLimit);
    EXPECT_EQ(360.0f, block().armChain.joints[16].upperLimit);
    EXPECT_EQ(-360.0f, block().armChain.joints[19].lowerLimit);
    SetEnvironmentVariableA("ARM_MODEL_PROBE_COUNT", "-3");
    EXPECT_EQ(ROBOTLOAD_NO_PARTS, LoadListedLibrary("ArmModelProbe.dll"));
}

TEST_F(RobotLoaderTest, AModelsOwnKinematicsLibraryIsUsedOnlyFromTheProgramFolder)
{
    struct Case {
        const char* name;
        bool used;
    };
    const std::string elsewhere = dataDir + "ArmKinRecorder.dll";
    CopyFileA((wbtest::ProgramFolder() + "ArmKinRecorder.dll").c_str(), elsewhere.c_str(), FALSE);
    const Case cases[] = {{"ArmKinRecorder.dll", true},
                          {"..\\ArmKinRecorder.dll", false},
                          {elsewhere.c_str(), false},
                          {"NoSuchKinematics.dll", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KinRecorder recorder;
        ASSERT_TRUE(recorder.Ok());
        SetEnvironmentVariableA("ARM_MODEL_PROBE_KIN", c.name);
        ASSERT_EQ(ROBOTLOAD_OK, LoadListedLibrary("ArmModelProbe.dll"));
        EXPECT_EQ(c.used ? 1u : 0u, recorder.Calls(KINREC_INIT_POSITION).size());
        EXPECT_EQ(c.used ? 1 : 0, block().ownKinematics);
    }
}

TEST_F(RobotLoaderTest, AFailedLoadTellsTheUserAndLeavesNoRobotDrawn)
{
    ASSERT_EQ(ROBOTLOAD_OK, LoadListedLibrary("ArmModelProbe.dll"));
    scene.calls.clear();
    g_panelKinds.clear();
    wbtest::MessageBoxAnswers boxes;
    EXPECT_EQ(ROBOTLOAD_NO_PARTS, LoadListedLibrary("NoSuchModel.dll"));
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(kRobotLoadFailedText, boxes.LastText());
    const std::vector<std::string> expected = {"DeletePartLists(0)", "ResetPartMatrices(0)",
                                               "SetPartCount(0)", "SetRobotUnloaded(1)", "Redraw(0)"};
    EXPECT_EQ(expected, scene.calls);
    EXPECT_TRUE(g_panelKinds.empty());
    EXPECT_EQ(0, g_robotPartTables.totalParts);
    EXPECT_EQ(nullptr, g_robotPartTables.arm.vertexX[0]);
    EXPECT_EQ(0, block().armChain.linkCount);
    // Nothing chosen, an unknown kind or the compact source: the same.
    for (int kind : {-1, int(MODEL_SOURCE_COMPACT), 7})
        EXPECT_EQ(ROBOTLOAD_NO_PARTS, LoadRobot(kind, 0, 0)) << kind;
}

// A failed load names the file and the reason in the message ring.
TEST_F(RobotLoaderTest, AFailedLoadNamesTheFileAndTheReason)
{
    wbtest::MessageBoxAnswers boxes;
    EXPECT_EQ(ROBOTLOAD_NO_PARTS, LoadListedLibrary("NoSuchModel.dll"));
    EXPECT_EQ("load robot model fail: " + wbtest::ProgramFolder() +
                  "NoSuchModel.dll: the library or its model exports are missing.",
              NewestRingLine());
    // A library without the model exports.
    EXPECT_EQ(ROBOTLOAD_NO_PARTS, LoadListedLibrary("ShmBlocks.dll"));
    EXPECT_EQ("load robot model fail: " + wbtest::ProgramFolder() +
                  "ShmBlocks.dll: the library or its model exports are missing.",
              NewestRingLine());
    // The probe with no parts at all.
    SetEnvironmentVariableA("ARM_MODEL_PROBE_COUNT", "0");
    EXPECT_EQ(ROBOTLOAD_NO_PARTS, LoadListedLibrary("ArmModelProbe.dll"));
    EXPECT_EQ("load robot model fail: " + wbtest::ProgramFolder() +
                  "ArmModelProbe.dll: every part is empty.",
              NewestRingLine());
    EXPECT_EQ(3u, boxes.Count());
    EXPECT_EQ(kRobotLoadFailedText, boxes.LastText());
}

TEST_F(RobotLoaderTest, UnloadForgetsTheRobotAndTellsThePanelsOnlyForTheCommand)
{
    ASSERT_EQ(ROBOTLOAD_OK, LoadListedLibrary("ArmModelProbe.dll"));
    scene.calls.clear();
    g_panelKinds.clear();
    UnloadRobot(0);
    EXPECT_EQ((std::vector<std::string>{"DeletePartLists(0)", "ResetPartMatrices(0)", "SetPartCount(0)"}),
              scene.calls);
    EXPECT_TRUE(g_panelKinds.empty());
    ASSERT_EQ(ROBOTLOAD_OK, LoadListedLibrary("ArmModelProbe.dll"));
    scene.calls.clear();
    g_panelKinds.clear();
    UnloadRobot(1);
    EXPECT_EQ((std::vector<int>{1024}), g_panelKinds);
    EXPECT_EQ("SetRobotUnloaded(1)", scene.calls.at(3));
    EXPECT_EQ(0, g_modelList.totalCount);
    EXPECT_EQ(0, g_robotPartTables.totalParts);
    const KineticBlock zero = {};
    EXPECT_EQ(0, std::memcmp(&zero, &block(), sizeof(zero)));
}

// ---- model description files ----------------------------------------------------

class IniModelTest : public RobotLoaderTest {
protected:
    void WriteModel(const std::string& modelIni)
    {
        CreateDirectoryA((dataDir + "robot1").c_str(), nullptr);
        WriteFile(dataDir + "robot1\\base.stl", BinaryStl(Tetra()));
        WriteFile(dataDir + "robot1\\arm1.stl", AsciiStl(Tetra()));
        WriteFile(dataDir + "robot1\\arm2.stl", BinaryStl(Tetra()));
        WriteFile(data.File("secret.stl"), BinaryStl(Tetra()));   // beside the data folder
        WriteFile(dataDir + "robot1\\model.ini", modelIni);
        WriteFile(dataDir + "externalarm.ini", "[machinery]\ncount=1\nname0=Scara\nfile0=robot1\\model.ini\n");
        g_dataSourceSettings.useDataFactory = 1;
        g_dataSourceSettings.useDataExtFiles = 1;
        RefreshModelList();
    }
};

const char kFourPartModel[] =
    "[info]\nformat=1\n"
    "[kinetic]\nfile=0\nmodelKinID=3\n"
    "[base]\ncount=1\nfile1=base.stl\ncolor1=255,0,0\n"
    "[arm]\ncount=2\nfile1=arm1.stl\nfile2=arm2.stl\ncolor1=#00FF00\n"
    "[hand]\ncount=1\nfile1=..\\..\\secret.stl\n"
    "[rotationlimit]\na1d=-90\na1u=90\n"
    "[offset]\na2x=5\na2xd=1\n"
    "[assembly]\nb1l=50\na1z=50\na1m=3\na1l=100\na2z=100\na2m=6\na2l=200\nh1l=30\n"
    "[assemblyrotation]\nb1=90\n";

TEST_F(IniModelTest, DescriptionFileLoadsBinaryAndAsciiPartsAndKeepsPartFilesInTheDataFolder)
{
    WriteModel(kFourPartModel);
    ASSERT_EQ(ROBOTLOAD_OK, LoadRobot(MODEL_SOURCE_DESCRIPTION, 0, 0));
    const RobotPartTables& t = g_robotPartTables;
    EXPECT_EQ(4, t.totalParts);
    EXPECT_EQ(4, t.base.facetCount[0]);
    EXPECT_EQ(4, t.arm.facetCount[0]) << "the ASCII part is read";
    EXPECT_EQ(4, t.arm.facetCount[1]);
    EXPECT_EQ(0, t.hand.facetCount[0]) << "a part file outside the data folder is not read";
    // The ASCII part is centred like the binary ones: x 10..30 -> -10..10.
    EXPECT_EQ(-10.0f, t.arm.vertexX[0][0]);
    // The base part is turned by 90 degrees: x -10..10 becomes y.
    EXPECT_NEAR(-10.0f, t.base.vertexY[0][0], 1e-4);
    // The second arm part is moved by its offset.
    EXPECT_EQ(-5.0f, t.arm.vertexX[1][0]);
    EXPECT_EQ(0x0000FF, t.base.colour[0]);
    EXPECT_EQ(0x00FF00, t.arm.colour[0]);
    const KineticBlock& b = block();
    EXPECT_EQ(-90.0f, b.armChain.joints[0].lowerLimit);
    EXPECT_EQ(100.0f, b.armChain.joints[1].homeValue);
    // No limit pair in the file: (0, 0), the joint stays at home.
    EXPECT_EQ(100.0f, b.armChain.joints[1].upperLimit);
    EXPECT_EQ(0, b.modelKinId) << "no own kinematics: the id is not kept";
    const float fit[6] = {-240, 240, -240, 240, 0, 304};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(fit[i], scene.fitBounds[i]) << i;
}

// A part's mesh comes from the bytes the loader read, ASCII as binary: no
// file is opened again (one rewritten in between would not match what was
// counted), so bytes whose file is gone load all the same. An ASCII part of
// a model library's resources loads too.
TEST(PartMeshTest, AsciiAndBinaryPartsAreParsedFromTheBytesHeld)
{
    for (const std::string& bytes : {AsciiStl(Tetra()), BinaryStl(Tetra())}) {
        std::unique_ptr<RobotModel> model(new RobotModel());
        InitRobotModel(*model);
        ModelGroup& group = model->groups[1];
        ASSERT_TRUE(LoadPartMesh(group, 0, reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size())));
        EXPECT_EQ(4, group.facetCount[0]);
        EXPECT_EQ(-10.0f, group.vertices[0][0]) << "centred: x 10..30 -> -10..10";
        EXPECT_EQ(30.0f, group.vertices[0][3 * 3 * 1 + 3 * 2 + 2]) << "the apex of the second facet";
        FreeRobotModel(*model);
    }
}

TEST_F(IniModelTest, GroupsAreCutToThirtyTwoPartsAndTheSceneToSixtyFour)
{
    std::string ini;
    for (const char* section : {"[base]\n", "[arm]\n", "[hand]\n"}) {
        ini += section;
        ini += "count=40\n";
        for (int k = 1; k <= 40; ++k)
            ini += "file" + std::to_string(k) + "=base.stl\n";
    }
    WriteModel(ini);
    ASSERT_EQ(ROBOTLOAD_OK, LoadRobot(MODEL_SOURCE_DESCRIPTION, 0, 0));
    EXPECT_EQ(32, g_robotPartTables.base.partCount);
    EXPECT_EQ(32, g_robotPartTables.arm.partCount);
    EXPECT_EQ(0, g_robotPartTables.hand.partCount);
    EXPECT_EQ(64, g_robotPartTables.totalParts);
    EXPECT_EQ(4, g_robotPartTables.arm.facetCount[31]);
}

TEST_F(IniModelTest, AModelWhosePartsHaveNoMeshIsAFailedLoad)
{
    wbtest::MessageBoxAnswers boxes;
    WriteModel("[arm]\ncount=2\nfile1=missing.stl\nfile2=C:\\Windows\\win.ini\n");
    EXPECT_EQ(ROBOTLOAD_NO_PARTS, LoadRobot(MODEL_SOURCE_DESCRIPTION, 0, 0));
    EXPECT_EQ(1u, boxes.Count());
}

// Description files: unreadable, every part empty, numbers that are no
// robot's (1e38 lengths left the scene box unusable for the session): each
// a failed load with its reason.
TEST_F(IniModelTest, BadDescriptionFilesFailWithTheirReason)
{
    struct Case {
        const char* what;
        const char* model;   // null: no file at all
        const char* reason;
    };
    const Case cases[] = {
        {"no file", nullptr, "the description file cannot be read."},
        {"no mesh", "[arm]\ncount=1\nfile1=missing.stl\n", "every part is empty."},
        {"huge length", "[arm]\ncount=1\nfile1=base.stl\n[assembly]\na1l=1e38\n",
         "values that are not finite or far too large."},
        {"huge offset", "[arm]\ncount=1\nfile1=base.stl\n[offset]\na1x=1e30\na1xd=1\n",
         "values that are not finite or far too large."},
        {"huge length of the last part, after good ones",
         "[base]\ncount=1\nfile1=base.stl\n[arm]\ncount=2\nfile1=arm1.stl\nfile2=arm2.stl\n"
         "[assembly]\nb1l=50\na1l=100\na2l=1e38\n",
         "values that are not finite or far too large."},
    };
    for (const Case& c : cases) {
        wbtest::MessageBoxAnswers boxes;
        WriteModel(c.model ? c.model : "");
        if (!c.model)
            DeleteFileA((dataDir + "robot1\\model.ini").c_str());
        EXPECT_NE(ROBOTLOAD_OK, LoadRobot(MODEL_SOURCE_DESCRIPTION, 0, 0)) << c.what;
        EXPECT_EQ(std::string("load robot model fail: ") + dataDir + "robot1\\model.ini: " + c.reason,
                  NewestRingLine())
            << c.what;
        EXPECT_EQ(1u, boxes.Count()) << c.what;
        EXPECT_EQ(0, g_robotPartTables.totalParts) << c.what;
        EXPECT_EQ(nullptr, g_robotPartTables.base.vertexX[0]) << c.what;
        const KineticBlock zero = {};
        EXPECT_EQ(0, std::memcmp(&zero, &block(), sizeof(zero))) << c.what;
    }
}

// Parts of different sizes one after the other: each part's tables hold its
// own mesh, whatever the part before it was parsed into.
TEST_F(IniModelTest, EachPartKeepsItsOwnMeshWhateverTheSizeOfThePartBefore)
{
    std::vector<Tri> big;
    for (int k = 0; k < 300; ++k) {
        for (Tri t : Tetra()) {
            for (auto& v : t.v)
                v[2] += 100.0f + 40.0f * k;   // stacked from z 100 up to 12090
            big.push_back(t);
        }
    }
    WriteModel("[arm]\ncount=3\nfile1=big.stl\nfile2=arm2.stl\nfile3=big.stl\n");
    WriteFile(dataDir + "robot1\\big.stl", BinaryStl(big));
    ASSERT_EQ(ROBOTLOAD_OK, LoadRobot(MODEL_SOURCE_DESCRIPTION, 0, 0));
    const PartGroup& arm = g_robotPartTables.arm;
    ASSERT_EQ(1200, arm.facetCount[0]);
    ASSERT_EQ(4, arm.facetCount[1]);
    ASSERT_EQ(1200, arm.facetCount[2]);
    EXPECT_EQ(30.0f, *std::max_element(arm.vertexZ[1], arm.vertexZ[1] + 12)) << "the tetra's own apex";
    EXPECT_EQ(30.0f, arm.box[1][5]);
    EXPECT_EQ(12090.0f, arm.box[2][5]);
    for (float* const* table : {arm.vertexX, arm.vertexY, arm.vertexZ})
        EXPECT_EQ(0, std::memcmp(table[0], table[2], 3 * 1200 * sizeof(float)));
    EXPECT_EQ(0, std::memcmp(arm.normalZ[0], arm.normalZ[2], 1200 * sizeof(float)));
}

// Every number of a model is checked, not only the ones a description file
// can hold (a model library hands over whatever floats it likes).
TEST(ModelValuesTest, NonFiniteOrHugeNumbersAnywhereMakeAModelUnusable)
{
    auto fresh = [] {
        std::unique_ptr<RobotModel> model(new RobotModel());
        InitRobotModel(*model);
        ResetModelBounds(*model);
        ModelGroup& arm = model->groups[1];
        arm.partCount = 1;
        arm.facetCount[0] = 1;
        arm.vertices[0].assign(18, 1.0f);
        arm.normals[0].assign(6, 0.5f);
        return model;
    };
    EXPECT_TRUE(ModelValuesUsable(*fresh()));
    const float nan = std::nanf(""), huge = 1e38f;
    const std::vector<std::pair<const char*, std::function<void(RobotModel&)>>> spoil = {
        {"vertex NaN", [&](RobotModel& m) { m.groups[1].vertices[0][4] = nan; }},
        {"vertex huge", [&](RobotModel& m) { m.groups[1].vertices[0][8] = -huge; }},
        {"normal inf", [&](RobotModel& m) { m.groups[1].normals[0][2] = INFINITY; }},
        {"assembly length", [&](RobotModel& m) { m.groups[1].assembly[0][7] = huge; }},
        {"assembly NaN", [&](RobotModel& m) { m.groups[1].assembly[0][2] = nan; }},
        {"limit NaN", [&](RobotModel& m) { m.groups[1].limits[1] = nan; }},
        {"bounds", [&](RobotModel& m) { m.bounds[5] = huge; }},
    };
    for (const auto& s : spoil) {
        auto model = fresh();
        s.second(*model);
        EXPECT_FALSE(ModelValuesUsable(*model)) << s.first;
    }
}

// A part file outside the data folder is still refused, and the ring names it.
TEST_F(IniModelTest, ARefusedPartFileIsNamedInTheRing)
{
    WriteModel(kFourPartModel);
    ASSERT_EQ(ROBOTLOAD_OK, LoadRobot(MODEL_SOURCE_DESCRIPTION, 0, 0));
    EXPECT_EQ(0, g_robotPartTables.hand.facetCount[0]);
    bool named = false;
    for (int age = 0; age < 8; ++age)
        named = named || NewestRingLine(age) ==
                             "refused: ..\\..\\secret.stl lies outside the program and data folders.";
    EXPECT_TRUE(named);
}

// Part names start from the data folder and the entry's first folder:
// "robots\scara2\scara.ini" names its parts "scara2\base.stl"; an entry
// without a folder names them from the data folder.
TEST_F(IniModelTest, PartNamesStartFromTheEntrysFirstFolder)
{
    struct Case {
        const char* entry;      // as externalarm.ini lists it, under data
        const char* partName;   // as the description file names the part
        const char* partFile;   // where the part lies, under data
    };
    const Case cases[] = {
        {"robots\\scara2\\scara.ini", "scara2\\base.stl", "robots\\scara2\\base.stl"},
        {"flat.ini", "parts\\base.stl", "parts\\base.stl"},
        {"robot1\\model.ini", "base.stl", "robot1\\base.stl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::string iniPath = dataDir + c.entry;
        const std::string partPath = dataDir + c.partFile;
        CreateDirectoryA((dataDir + "robots").c_str(), nullptr);
        CreateDirectoryA((dataDir + "robots\\scara2").c_str(), nullptr);
        CreateDirectoryA((dataDir + "parts").c_str(), nullptr);
        CreateDirectoryA((dataDir + "robot1").c_str(), nullptr);
        WriteFile(partPath, BinaryStl(Tetra()));
        WriteFile(iniPath, std::string("[arm]\ncount=1\nfile1=") + c.partName + "\n[assembly]\na1l=10\n");
        WriteFile(dataDir + "externalarm.ini",
                  std::string("[machinery]\ncount=1\nname0=M\nfile0=") + c.entry + "\n");
        g_dataSourceSettings.useDataFactory = 1;
        g_dataSourceSettings.useDataExtFiles = 1;
        RefreshModelList();
        wbtest::MessageBoxAnswers boxes;
        EXPECT_EQ(ROBOTLOAD_OK, LoadRobot(MODEL_SOURCE_DESCRIPTION, 0, 0));
        EXPECT_EQ(4, g_robotPartTables.arm.facetCount[0]);
        EXPECT_EQ(0u, boxes.Count());
    }
}

}  // namespace

// ---- the demo robots -------------------------------------------------------------

namespace {

struct JointExpect {
    int axis;
    float length, offsetX, offsetZ, home, lower, upper;
};

void ExpectJoints(const KinChain& chain, const std::vector<JointExpect>& expected)
{
    ASSERT_EQ(int(expected.size()), chain.linkCount);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "joint " << i);
        const JointParam& j = chain.joints[i];
        const JointExpect& e = expected[i];
        EXPECT_EQ(e.axis, j.axisType);
        EXPECT_EQ(e.length, j.length);
        EXPECT_EQ(e.offsetX, j.offsetX);
        EXPECT_EQ(e.offsetZ, j.offsetZ);
        EXPECT_EQ(e.home, j.homeValue);
        EXPECT_EQ(e.home, j.currentValue);
        EXPECT_EQ(e.lower, j.lowerLimit);
        EXPECT_EQ(e.upper, j.upperLimit);
    }
}

}  // namespace

class DemoRobotTest : public RobotLoaderTest {
protected:
    void SetUp() override
    {
        RobotLoaderTest::SetUp();
        UseTestSettings(wbtest::ProgramFolder() + "data\\");
        std::snprintf(g_settingsPaths.settingsFile, sizeof(g_settingsPaths.settingsFile), "%s",
                      dataDir.c_str());   // no settings file: no library list
    }
};

TEST_F(DemoRobotTest, KV31507LoadsAsTheDefaultModelInItsCandlePose)
{
    RefreshModelList();
    ASSERT_EQ(1, g_modelList.totalCount) << "KV31507.dll beside the program";
    ASSERT_EQ(ROBOTLOAD_OK, LoadRobot(MODEL_SOURCE_LIBRARY, 0, 0));
    const KineticBlock& b = block();
    EXPECT_EQ(1, b.baseChain.linkCount);
    EXPECT_EQ(250.0f, b.baseChain.joints[0].length);
    ExpectJoints(b.armChain, {{3, 250, 0, 250, 0, -170, 170},
                              {2, 560, 0, 250, 0, -100, 110},
                              {2, 200, 0, 560, 0, -140, 140},
                              {3, 420, 0, 200, 0, -185, 185},
                              {2, 90, 0, 420, 0, -120, 120},
                              {3, 40, 0, 90, 0, -350, 350}});
    // The tool slides out along z from its home 40 by up to 50.
    ExpectJoints(b.handChain, {{6, 120, 0, 40, 40, 40, 90}});
    // Home pose: every link upright on the one before it.
    const float ends[6] = {500, 1060, 1260, 1680, 1770, 1810};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(ends[i], b.armChain.links[i].end.z) << i;
        EXPECT_FLOAT_EQ(0.0f, b.armChain.links[i].end.x) << i;
    }
    EXPECT_FLOAT_EQ(1930.0f, GetEndEffectorCoordinate(2));
    EXPECT_EQ(245 | 222 << 8 | 40 << 16, g_robotPartTables.arm.colour[0]);
    const float fit[6] = {-1200, 1200, -1200, 1200, 0, 1600};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(fit[i], scene.fitBounds[i]) << i;
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(g_robotPartTables.arm.facetCount[i], 100) << "arm part " << i;
}

// The kinematics library stays loaded from the robot's first kinematics
// call (a jog no longer loads and frees it) until the model names another
// library, the robot is unloaded or another robot loads.
TEST_F(DemoRobotTest, KinematicsLibraryIsKeptWhileTheRobotIsLoaded)
{
    RefreshModelList();
    ASSERT_EQ(nullptr, GetModuleHandleA("KinSolver.dll"));
    ASSERT_EQ(ROBOTLOAD_OK, LoadRobot(MODEL_SOURCE_LIBRARY, 0, 0));
    EXPECT_NE(nullptr, GetModuleHandleA("KinSolver.dll"));
    const float before = GetEndEffectorCoordinate(0);
    KinRtKData(CHAIN_ARM, 1, -10);
    EXPECT_NE(before, GetEndEffectorCoordinate(0)) << "the kept library moves the block's links";
    UnloadRobot(0);
    EXPECT_EQ(nullptr, GetModuleHandleA("KinSolver.dll"));

    RefreshModelList();   // the unload let go of the list
    ASSERT_EQ(ROBOTLOAD_OK, LoadRobot(MODEL_SOURCE_LIBRARY, 0, 0));
    ASSERT_NE(nullptr, GetModuleHandleA("KinSolver.dll"));
    {
        KinRecorder recorder;
        ASSERT_TRUE(recorder.Ok());
        recorder.UseFor(block());
        KinRtKData(CHAIN_ARM, 1, 5);
        EXPECT_EQ(1u, recorder.Calls(KINREC_REALTIME_POSITION).size());
        EXPECT_EQ(nullptr, GetModuleHandleA("KinSolver.dll")) << "the model's library changed";
    }
    EXPECT_NE(nullptr, GetModuleHandleA("ArmKinRecorder.dll"));
    ASSERT_EQ(ROBOTLOAD_OK, LoadRobot(MODEL_SOURCE_LIBRARY, 0, 0));
    EXPECT_NE(nullptr, GetModuleHandleA("KinSolver.dll"));
    EXPECT_EQ(nullptr, GetModuleHandleA("ArmKinRecorder.dll")) << "a new robot lets go of the old library";
    UnloadRobot(0);
}

TEST_F(DemoRobotTest, TheScaraDescriptionFileLoadsFromTheDataFolder)
{
    g_dataSourceSettings.useDataFactory = 1;
    g_dataSourceSettings.useDataExtFiles = 1;
    RefreshModelList();
    ASSERT_EQ(1, g_modelList.sources[MODEL_SOURCE_DESCRIPTION].count);
    ASSERT_EQ(ROBOTLOAD_OK, LoadRobot(MODEL_SOURCE_DESCRIPTION, 0, 0));
    const KineticBlock& b = block();
    EXPECT_EQ(1, b.baseChain.linkCount);
    // Level links: each length is what the link rises to the next joint
    // (the quill hangs 250 down to the tool, the tool 107 to its tips); the
    // sideways reach is each joint's step from the one before.
    ExpectJoints(b.armChain, {{3, 85, 0, 450, 0, -130, 130},
                              {3, 0, 325, 85, 0, -145, 145},
                              {6, -250, 275, 0, 0, -150, 0}});
    // -360/360: the tool turns endlessly.
    ExpectJoints(b.handChain, {{3, -107, 0, -250, 0, -360, 360}});
    EXPECT_EQ(245 | 222 << 8 | 40 << 16, g_robotPartTables.arm.colour[0]);
    EXPECT_FLOAT_EQ(450.0f, b.armChain.links[0].start.z);
    EXPECT_FLOAT_EQ(535.0f, b.armChain.links[0].end.z);
    const float toolPoint[3] = {600, 0, 178};
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(toolPoint[i], GetEndEffectorCoordinate(i)) << i;
    // Reach: rises plus sideways steps of the arm, 85 + 325 + 250 + 275;
    // height: every length, up or down, 450 + 85 + 250 + 107; times 0.8.
    const float fit[6] = {-748, 748, -748, 748, 0, 713.6f};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(fit[i], scene.fitBounds[i]) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(g_robotPartTables.arm.facetCount[i], 100) << "arm part " << i;
}
