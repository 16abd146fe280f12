/*
 * Tests the settings readers against small ini files in a temporary folder: each ReaderCase writes
 * content, runs one reader and compares one field of the module-wide records with the expected
 * value. Other cases fill a byte pattern into records of their own and read them through the
 * ...Into readers, so every field a reader writes shows up. The WB_CHILD functions run in a child
 * process started from a copy of the program folder, where ReadAllSettings and a write killed
 * before its commit are tried outside the test process; their exit codes carry the result.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <functional>

#include "DisplaySettingsReader.h"
#include "IniTransaction.h"
#include "IniReader.h"
#include "ProgramCopy.h"
#include "SettingsReader.h"
#include "SettingsRecords.h"
#include "TestSupport.h"

namespace {

// An ini file of the test's own; each case rewrites it.
class SettingsFile {
public:
    // Replaces the whole file, so no key of an earlier case survives into the next one.
    void Write(const std::string& content) { m_folder.Write("conf.ini", content); }
    const char* path()
    {
        // Rebuilt on each call; the returned pointer lives until the next call or until the object
        // ends.
        m_path = m_folder.File("conf.ini");
        return m_path.c_str();
    }

private:
    wbtest::TempFolder m_folder;
    std::string m_path;
};

struct ReaderCase {
    const char* content;
    std::function<void(const char*)> read;
    // Returns the field as a double so integer, COLORREF and float fields share one comparison.
    std::function<double()> value;
    double expected;
};

void CheckCases(const std::vector<ReaderCase>& cases)
{
    // One file is rewritten for each case in turn; the cases run in order against the same
    // module-wide records.
    SettingsFile file;
    for (const ReaderCase& c : cases) {
        file.Write(c.content);
        c.read(file.path());
        // The content is streamed on failure to name the failing case; with a tolerance of 1e-6,
        // integer fields compare exactly.
        EXPECT_NEAR(c.value(), c.expected, 1e-6) << c.content;
    }
}

}  // namespace

TEST(Settings, AMissingFileGivesEveryDefault)
{
    wbtest::TempFolder folder;
    std::string ini = folder.File("absent.ini");
    // Filled with a byte pattern so the expected zeros can only come from the readers, not from
    // earlier tests.
    std::memset(&g_barState, 0x55, sizeof g_barState);
    ReadLanguageSetting(ini.c_str());
    ReadSysSettings(ini.c_str());
    ReadMsgSettings(ini.c_str());
    ReadCodeSettings(ini.c_str());
    ReadCodeRunSettings(ini.c_str());
    ReadNetSettings(ini.c_str());
    // A missing language parses as 0, which ReadLanguageSetting replaces with 1033.
    EXPECT_EQ(g_appSettings.languageId, 1033);
    for (int32_t flag : {g_barState.codebar, g_barState.sidepanel, g_barState.taskstrip, g_barState.msgbar,
                         g_barState.linkstrip, g_barState.statusbar, g_barState.noXPmenu})
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(g_appSettings.treebkcolor, 0xAA9A64);
    EXPECT_EQ(g_appSettings.fontrTree, 12);
    EXPECT_EQ(g_netSettings.port, 2000);
    EXPECT_EQ(g_netSettings.retry, 5);
    EXPECT_EQ(g_netSettings.timeout, 60);
    EXPECT_STREQ(g_netSettings.ipaddr, "192.168.0.1");
    EXPECT_EQ(g_msgBarSettings.msgbkcolor, 0xFFFFFF);
    EXPECT_EQ(g_msgBarSettings.msgfontsize, 12);
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    // A missing msgpath falls back to the current directory, with a backslash added.
    EXPECT_EQ(std::string(g_msgBarSettings.msgpath), std::string(current) + "\\");
    EXPECT_EQ(g_codeSettings.fontsize, 12);
    EXPECT_EQ(g_codeSettings.backcolor, 0xFFFFFF);
    EXPECT_EQ(g_codeRunSettings.fontsize, 12);
    // ReadColorValue gives 0 or -1 when there is no colour; both become white.
    EXPECT_EQ(g_codeRunSettings.backgroundcolor, 0xFFFFFF);
}

TEST(Settings, ValueOrDefaultKeysTreatEmptyAndNullAsMissing)
{
    auto lang = [] { return g_appSettings.languageId; };
    auto port = [] { return g_netSettings.port; };
    auto anti = [] { return g_viewSettings.antialias; };
    auto trackball = [] { return g_viewSettings.useTrackball; };
    // The language goes through the parsed rule, and 0 then becomes 1033, so empty, non-numeric
    // and 0 all give 1033. The port goes through the value-or-default rule, so empty and "null"
    // give 2000, but "abc" parses as 0, which lies inside kPortRange and is kept. The upper-case
    // [NET] and PORT case expects section and key names to match regardless of case.
    CheckCases({
        {"[sys]\r\nlanguage=\r\n", ReadLanguageSetting, lang, 1033},
        {"[sys]\r\nlanguage=abc\r\n", ReadLanguageSetting, lang, 1033},
        {"[sys]\r\nlanguage=0\r\n", ReadLanguageSetting, lang, 1033},
        {"[sys]\r\nlanguage=2052\r\n", ReadLanguageSetting, lang, 2052},
        {"[net]\r\nport=\r\n", ReadNetSettings, port, 2000},
        {"[net]\r\nport=null\r\n", ReadNetSettings, port, 2000},
        {"[net]\r\nport=abc\r\n", ReadNetSettings, port, 0},
        {"[NET]\r\nPORT=81\r\n", ReadNetSettings, port, 81},
        {"[3DEnvironment]\r\nantialias=\r\n", Read3DEnvironmentSettings, anti, 1},
        {"[3DEnvironment]\r\nantialias=0\r\n", Read3DEnvironmentSettings, anti, 0},
        // A parsed key has no default: missing, empty or "null" is 0.
        {"[3DEnvironment]\r\nuseTrackball=null\r\n", Read3DEnvironmentSettings, trackball, 0},
    });
}

TEST(Settings, ClampsOfTheApplicationSections)
{
    auto tree = [] { return g_appSettings.treebkcolor; };
    auto fontr = [] { return g_appSettings.fontrTree; };
    auto msgbk = [] { return g_msgBarSettings.msgbkcolor; };
    auto msgtext = [] { return g_msgBarSettings.msgtextcolor; };
    auto msgfont = [] { return g_msgBarSettings.msgfontsize; };
    auto codeFont = [] { return g_codeSettings.fontsize; };
    auto runFont = [] { return g_codeRunSettings.fontsize; };
    auto echo = [] { return g_netSettings.needecho; };
    // treebkcolor 0 is replaced by the default; fontrTree below 8 becomes 8, and "word" parses as
    // 0, so it becomes 8 too. ReadCodeSettings keeps fontsize=60 because it only raises values
    // below 8. ReadCodeRunSettings turns 60 into 12 because it accepts only 8 to 48.
    CheckCases({
        {"[tree]\r\ntreebkcolor=0\r\n", ReadSysSettings, tree, 0xAA9A64},
        {"[tree]\r\ntreebkcolor=255\r\n", ReadSysSettings, tree, 255},
        {"[tree]\r\nfontrTree=5\r\n", ReadSysSettings, fontr, 8},
        {"[tree]\r\nfontrTree=word\r\n", ReadSysSettings, fontr, 8},
        {"[msg]\r\nmsgbkcolor=0\r\n", ReadMsgSettings, msgbk, 0xFFFFFF},
        {"[msg]\r\nmsgtextcolor=0\r\n", ReadMsgSettings, msgtext, 0},
        {"[msg]\r\nmsgfontsize=word\r\n", ReadMsgSettings, msgfont, 8},
        {"[code]\r\nfontsize=60\r\n", ReadCodeSettings, codeFont, 60},
        {"[code]\r\nfontsize=60\r\n", ReadCodeRunSettings, runFont, 12},
        {"[code]\r\nfontsize=5\r\n", ReadCodeSettings, codeFont, 8},
        {"[code]\r\nfontsize=5\r\n", ReadCodeRunSettings, runFont, 12},
        {"[code]\r\nfontsize=48\r\n", ReadCodeRunSettings, runFont, 48},
        {"[net]\r\nneedecho=1\r\n", ReadNetSettings, echo, 1},
        {"[net]\r\n", ReadNetSettings, echo, 0},
    });
}

TEST(Settings, TextsAreBoundedAndFoldersEndInABackslash)
{
    SettingsFile file;
    // The 40-digit address is longer than the 32-byte ipaddr, and the path lacks a trailing
    // backslash.
    file.Write("[net]\r\nipaddr=1234567890123456789012345678901234567890\r\n[msg]\r\nmsgpath=C:\\log\r\n");
    ReadNetSettings(file.path());
    ReadMsgSettings(file.path());
    // 31 characters: the 32nd byte holds the NUL.
    EXPECT_STREQ(g_netSettings.ipaddr, "1234567890123456789012345678901");
    EXPECT_STREQ(g_msgBarSettings.msgpath, "C:\\log\\");
    file.Write("[msg]\r\nmsgpath=C:\\log\\\r\n");
    ReadMsgSettings(file.path());
    // A trailing backslash already present is not doubled.
    EXPECT_STREQ(g_msgBarSettings.msgpath, "C:\\log\\");

    wbtest::TempFolder project;
    // The temporary folder's path ends in a backslash; dropping it checks that ReadProjectSettings
    // adds it back.
    std::string folder = project.path().substr(0, project.path().size() - 1);
    file.Write("[datasource]\r\nprojectfiles=" + folder + "\r\n");
    ReadProjectSettings(file.path());
    EXPECT_EQ(std::string(g_dataSourceSettings.projectFolder), project.path());
    EXPECT_EQ(std::string(g_dataSourceSettings.projectIniPath), project.path() + "project.ini");
    // ReadProjectSettings clears both fields first and returns when CreateFolder does not give 1;
    // the test expects that for a folder that does not exist.
    file.Write("[datasource]\r\nprojectfiles=" + folder + "\\missing\r\n");
    ReadProjectSettings(file.path());
    EXPECT_STREQ(g_dataSourceSettings.projectFolder, "");
    EXPECT_STREQ(g_dataSourceSettings.projectIniPath, "");
}

TEST(Settings, TheNetReadKeepsSyncAndBarWindows)
{
    SettingsFile file;
    file.Write("[sys]\r\ncodebar=1\r\nlanguage=2052\r\n[net]\r\nport=3000\r\n");
    // State the readers must leave alone: the frame's full-screen flag and panel window, the Sync
    // RA box, and the language, which only the start reads.
    g_barState.fullScreen = 1;
    g_barState.sidePanelWnd = reinterpret_cast<HWND>(0x1234);
    g_netSettings.syncRA = 1;
    g_appSettings.languageId = 1033;
    ReadSysSettings(file.path());
    ReadNetSettings(file.path());
    EXPECT_EQ(g_barState.codebar, 1);
    EXPECT_EQ(g_barState.fullScreen, 1);
    EXPECT_EQ(g_barState.sidePanelWnd, reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(g_appSettings.languageId, 1033);  // the language only at the next start
    // A re-read while connected keeps forwarding program lines (the link
    // state is the shell's, out of the readers' reach).
    EXPECT_EQ(g_netSettings.syncRA, 1);
    EXPECT_EQ(g_netSettings.port, 3000);
    // Restores the shared records so later tests start from zeros.
    g_barState = BarState();
    g_netSettings.syncRA = 0;
}

TEST(Settings, ColourPacking)
{
    // 0.5 x 255 = 127.5 truncates to 0x7F. 0.93 x 255 = 237.15 gives red 0xED and 0.43 x 255 =
    // 109.65 gives green 0x6D, so the packed value is 0x6DED.
    struct Case { float r, g, b; COLORREF packed; } cases[] = {
        {1.0f, 0, 0, 0x0000FF}, {0, 1.0f, 0, 0x00FF00}, {0, 0, 1.0f, 0xFF0000},
        {0.5f, 0.5f, 0.5f, 0x7F7F7F}, {0.93f, 0.43f, 0.0f, 0x6DED},
        // Out of range: the low byte of trunc(channel x 255).
        {2.0f, 0, 0, 0xFE}, {-0.5f, 0, 0, 0x81}, {1e30f, 0, 0, 0x00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CIniReader::PackColor(c.r, c.g, c.b), c.packed) << c.r << " " << c.g << " " << c.b;
}

TEST(DisplaySettings, AnEmpty3DEnvironmentGivesTheReadersDefaults)
{
    SettingsFile file;
    file.Write("[3DEnvironment]\r\n");
    ViewSettings v;
    // Every byte is 0x33, so each expected value proves the reader wrote that field.
    std::memset(&v, 0x33, sizeof v);
    Read3DEnvironmentInto(file.path(), v);
    EXPECT_EQ(v.antialias, 1);
    EXPECT_EQ(v.initviewangle, 6);
    EXPECT_EQ(v.renderMode, 0);
    EXPECT_EQ(v.sizeparam, 384);
    EXPECT_FLOAT_EQ(v.zoomfactor, 0.5f);
    EXPECT_EQ(v.axisiconsize, 16);
    // 0x6DED is red 237 and green 109, the same channels that are stored as fractions of 255
    // below.
    EXPECT_EQ(v.selectionColor, 0x6DEDu);
    EXPECT_FLOAT_EQ(v.SelectionColorR, 237.0f / 255.0f);
    EXPECT_FLOAT_EQ(v.SelectionColorG, 109.0f / 255.0f);
    EXPECT_FLOAT_EQ(v.SelectionColorB, 0.0f);
    // Parsed keys with no entry read as 0.
    EXPECT_EQ(v.sceneFlags, 0);
    EXPECT_EQ(v.projmode, 0);
    EXPECT_EQ(v.gridxcount, 0);
    EXPECT_EQ(v.backgroundStartColor, 0u);
    EXPECT_FLOAT_EQ(v.initoffset, 0.0f);
    // Fields of [robarmSettings] are left alone by this reader.
    EXPECT_EQ(v.diagramsize, 0x33333333);
}

TEST(DisplaySettings, ClampsAndSpecialRulesOf3DEnvironment)
{
    auto sel = [] { return g_viewSettings.selectionColor; };
    auto size = [] { return g_viewSettings.sizeparam; };
    auto icon = [] { return g_viewSettings.axisiconsize; };
    auto zoom = [] { return g_viewSettings.zoomfactor; };
    auto xc = [] { return g_viewSettings.gridxcount; };
    auto ys = [] { return g_viewSettings.gridyspace; };
    auto xs = [] { return g_viewSettings.gridxspace; };
    auto bg = [] { return g_viewSettings.backgroundEndColor; };
    // The grid keys shared by the square case (groundgrid=1) and the free case (groundgrid=2).
    const char* grid = "gridycount=0\r\ngridyspace=0\r\ngridxcount=7\r\ngridxspace=3\r\n";
    std::string square = std::string("[3DEnvironment]\r\ngroundgrid=1\r\n") + grid;
    std::string free = std::string("[3DEnvironment]\r\ngroundgrid=2\r\n") + grid;
    auto read = Read3DEnvironmentSettings;
    // With SelectionColorR at 1 and G and B absent, the colour packs to 0xFF, while G and B alone
    // leave the default 0x6DED. sizeparam 9 gets 384 but 10 is kept, axisiconsize 15 becomes 16,
    // and zoomfactor 0 becomes 0.5. The square grid turns gridxcount, gridxspace and gridyspace
    // into 10; the free grid keeps what it read. The end colour packs 0, 0.5 and 1 into 0x00, 0x7F
    // and 0xFF, giving 0xFF7F00.
    CheckCases({
        {"[3DEnvironment]\r\nSelectionColorR=1.0\r\n", read, sel, 0x0000FF},
        {"[3DEnvironment]\r\nSelectionColorG=1.0\r\nSelectionColorB=1.0\r\n", read, sel, 0x6DED},
        {"[3DEnvironment]\r\nsizeparam=9\r\n", read, size, 384},
        {"[3DEnvironment]\r\nsizeparam=10\r\n", read, size, 10},
        {"[3DEnvironment]\r\naxisiconsize=15\r\n", read, icon, 16},
        {"[3DEnvironment]\r\nzoomfactor=0\r\n", read, zoom, 0.5},
        {"[3DEnvironment]\r\nzoomfactor=2.5\r\n", read, zoom, 2.5},
        {square.c_str(), read, xc, 10}, {square.c_str(), read, ys, 10.0}, {square.c_str(), read, xs, 10.0},
        {free.c_str(), read, xc, 7}, {free.c_str(), read, ys, 0.0}, {free.c_str(), read, xs, 3.0},
        {"[3DEnvironment]\r\nbackgroundcolorEndR=0\r\nbackgroundcolorEndG=0.5\r\nbackgroundcolorEndB=1\r\n", read, bg,
         0xFF7F00},
    });
}

TEST(DisplaySettings, ArmColourDisplayAndTraceSections)
{
    auto disp = ReadArmDisplaySettings;
    auto diag = [] { return g_viewSettings.diagramsize; };
    auto gap = [] { return g_viewSettings.diagramgap; };
    auto width = [] { return g_armDisplaySettings.skeletonlinewidth; };
    auto model = [] { return g_armDisplaySettings.useModelColors; };
    auto apply = [] { return g_armDisplaySettings.applyMaterials; };
    auto boundary = [] { return g_viewSettings.boundaryColor; };
    auto colour = ReadArmColorSettings;
    auto alpha = [] { return g_armColorSettings.transparency; };
    auto part7 = [] { return g_armColorSettings.partColor[7].b; };
    auto trace = [] { return g_traceSettings.traceColor; };
    // diagramsize 47 becomes 64 and diagramgap 3 becomes 8; skeletonlinewidth 0.5 becomes 1.0.
    // useModelColors is 0 only when usecustomcolor is exactly 1. The boundary colour packs red 1
    // and blue 0.5 into 0x7F00FF. A missing transparency gives 1.0, but an explicit 0 is kept.
    // arm8colorB lands in partColor[7]. The trace colour with red and green at 1 is 0x00FFFF.
    CheckCases({
        {"[robarmSettings]\r\ndiagramsize=47\r\n", disp, diag, 64},
        {"[robarmSettings]\r\ndiagramsize=48\r\n", disp, diag, 48},
        {"[robarmSettings]\r\ndiagramgap=3\r\n", disp, gap, 8},
        {"[robarmSettings]\r\nskeletonlinewidth=0.5\r\n", disp, width, 1.0},
        {"[robarmSettings]\r\nskeletonlinewidth=2.5\r\n", disp, width, 2.5},
        {"[robarmSettings]\r\nusecustomcolor=1\r\n", disp, model, 0},
        {"[robarmSettings]\r\nusecustomcolor=0\r\n", disp, model, 1},
        {"[robarmSettings]\r\nusecustomcolor=2\r\n", disp, model, 1},
        {"[robarmSettings]\r\n", disp, apply, 1},
        {"[robarmSettings]\r\nboundarycr=1\r\nboundarycb=0.5\r\n", disp, boundary, 0x7F00FF},
        {"[robarmcolor]\r\n", colour, alpha, 1.0},
        {"[robarmcolor]\r\ntransparency=0\r\n", colour, alpha, 0.0},
        {"[robarmcolor]\r\narm8colorB=0.75\r\n", colour, part7, 0.75},
        {"[ratrace]\r\ntlcolorR=1\r\ntlcolorG=1\r\n", ReadTraceSettings, trace, 0x00FFFF},
    });
}

// A value no key can mean (past 32 bits, not a finite float, outside the
// range its option dialog keeps to) reads as the key's default, before the
// readers' own clamps; values in range, and packed colour channels outside
// 0 to 1, are read as before.
TEST(DisplaySettings, ValuesNoKeyCanMeanReadAsTheKeysDefault)
{
    auto port = [] { return g_netSettings.port; };
    auto codebar = [] { return g_barState.codebar; };
    auto msgbk = [] { return g_msgBarSettings.msgbkcolor; };
    auto msgtext = [] { return g_msgBarSettings.msgtextcolor; };
    auto msgfont = [] { return g_msgBarSettings.msgfontsize; };
    auto size = [] { return g_viewSettings.sizeparam; };
    auto zoom = [] { return g_viewSettings.zoomfactor; };
    auto angle = [] { return g_viewSettings.initviewangle; };
    auto render = [] { return g_viewSettings.renderMode; };
    auto xcount = [] { return g_viewSettings.gridxcount; };
    auto offset = [] { return g_viewSettings.initoffset; };
    auto mode = [] { return g_armDisplaySettings.displayMode; };
    auto width = [] { return g_armDisplaySettings.skeletonlinewidth; };
    auto diag = [] { return g_viewSettings.diagramsize; };
    auto boundary = [] { return g_viewSettings.boundaryColor; };
    auto lightX = [] { return GlobalLightTable().lights[0].position[0]; };
    auto ambient = [] { return GlobalLightTable().lights[0].ambient[0]; };
    auto shine = [] { return GlobalMaterialBlock().shininess; };
    auto env = Read3DEnvironmentSettings;
    auto disp = ReadArmDisplaySettings;
    // The port gets 2000 three ways: 99999999999 is past 32 bits, and 70000 and -1 fall outside
    // kPortRange. -2147483648 is INT_MIN and still parses. 16777216 is one past the largest
    // COLORREF. msgfontsize 19 is above 18 and gets 12, while 5 is in range and is then raised to
    // 8 by AtLeast. boundarycr=2 is kept and packs to 0xFE, but 1e39 reads as 0 and packs to 0.
    CheckCases({
        {"[net]\r\nport=99999999999\r\n", ReadNetSettings, port, 2000},
        {"[net]\r\nport=70000\r\n", ReadNetSettings, port, 2000},
        {"[net]\r\nport=-1\r\n", ReadNetSettings, port, 2000},
        {"[net]\r\nport=65535\r\n", ReadNetSettings, port, 65535},
        {"[sys]\r\ncodebar=99999999999\r\n", ReadSysSettings, codebar, 0},
        {"[sys]\r\ncodebar=-2147483648\r\n", ReadSysSettings, codebar, -2147483648.0},
        {"[msg]\r\nmsgbkcolor=16777216\r\n", ReadMsgSettings, msgbk, 0xFFFFFF},
        {"[msg]\r\nmsgtextcolor=-1\r\n", ReadMsgSettings, msgtext, 0},
        {"[msg]\r\nmsgfontsize=19\r\n", ReadMsgSettings, msgfont, 12},
        {"[msg]\r\nmsgfontsize=5\r\n", ReadMsgSettings, msgfont, 8},
        {"[3DEnvironment]\r\nsizeparam=99999999999\r\n", env, size, 384},
        {"[3DEnvironment]\r\nsizeparam=2000000\r\n", env, size, 384},
        {"[3DEnvironment]\r\nsizeparam=1000000\r\n", env, size, 1000000},
        {"[3DEnvironment]\r\nzoomfactor=1e39\r\n", env, zoom, 0.5},
        {"[3DEnvironment]\r\nzoomfactor=1000\r\n", env, zoom, 0.5},
        {"[3DEnvironment]\r\nzoomfactor=-2\r\n", env, zoom, 0.5},
        {"[3DEnvironment]\r\ninitviewangle=99999999999\r\n", env, angle, 6},
        {"[3DEnvironment]\r\ninitviewangle=0\r\n", env, angle, 6},
        {"[3DEnvironment]\r\ninitviewangle=10\r\n", env, angle, 10},
        {"[3DEnvironment]\r\nrenderMode=4\r\n", env, render, 0},
        {"[3DEnvironment]\r\ngridxcount=1001\r\n", env, xcount, 0},
        {"[3DEnvironment]\r\ninitoffset=-100001\r\n", env, offset, 0.0},
        {"[robarmSettings]\r\ndisplayMode=-99999\r\n", disp, mode, 0},
        {"[robarmSettings]\r\ndisplayMode=99999999999\r\n", disp, mode, 0},
        {"[robarmSettings]\r\nskeletonlinewidth=99999999999\r\n", disp, width, 1.0},
        {"[robarmSettings]\r\nskeletonlinewidth=9\r\n", disp, width, 9.0},
        {"[robarmSettings]\r\ndiagramsize=99999999999\r\n", disp, diag, 64},
        {"[robarmSettings]\r\ndiagramsize=257\r\n", disp, diag, 64},
        {"[robarmSettings]\r\ndiagramsize=100\r\n", disp, diag, 100},
        {"[robarmSettings]\r\nboundarycr=2\r\n", disp, boundary, 0xFE},
        {"[robarmSettings]\r\nboundarycr=1e39\r\n", disp, boundary, 0},
        {"[light0]\r\nx=2000000\r\n", ReadLightSettings, lightX, 0.0},
        {"[light0]\r\nx=-5.5\r\n", ReadLightSettings, lightX, -5.5},
        {"[light0]\r\nambientr=2\r\n", ReadLightSettings, ambient, 0.0},
        {"[materialset]\r\nshine0=200\r\n", ReadMaterialSettings, shine, 0.0},
        {"[materialset]\r\nshine0=128\r\n", ReadMaterialSettings, shine, 128.0},
    });
}

TEST(DisplaySettings, PartMaterialsComeFromTheTableAndColoursClearThem)
{
    SettingsFile file;
    // arm3mat 5 is a row of the table, 9 is the zero material, and 77 lies outside 0-22.
    file.Write("[robarmmaterial]\r\narm3mat=5\r\narm4mat=9\r\narm5mat=77\r\n");
    ArmColorSettings c;
    // The byte pattern makes any field the colour reader leaves alone show up as non-zero.
    std::memset(&c, 0x44, sizeof c);
    ReadArmColorInto(file.path(), c);
    EXPECT_FLOAT_EQ(c.partMaterial[3].shininess, 0.0f);  // the colours clear the materials
    ReadArmMaterialInto(file.path(), c);
    EXPECT_EQ(c.materialIndex[3], 5);
    EXPECT_EQ(c.partMaterial[3].materialIndex, 5);
    // Diffuse red and shininess come from row 5 of the material table.
    EXPECT_FLOAT_EQ(c.partMaterial[3].diffuse[0], 0.61424f);
    EXPECT_FLOAT_EQ(c.partMaterial[3].shininess, 76.8f);
    EXPECT_FLOAT_EQ(c.partMaterial[0].ambient[0], 0.5f);   // arm0mat missing: material 0
    EXPECT_FLOAT_EQ(c.partMaterial[0].shininess, 64.0f);
    EXPECT_FLOAT_EQ(c.partMaterial[4].specular[0], 0.0f);  // 9: the zero material
    EXPECT_EQ(c.materialIndex[5], 77);
    // An index outside the table is kept as written but gives the all-zero material.
    EXPECT_FLOAT_EQ(c.partMaterial[5].shininess, 0.0f);
    EXPECT_EQ(c.materialIndex[8], 0);                       // entry 8 stays zero
    EXPECT_FLOAT_EQ(c.partMaterial[8].shininess, 0.0f);
}

TEST(DisplaySettings, LightsAndMaterialKeys)
{
    SettingsFile file;
    // Light 0 sets its flag, position and two channels; light 7 sets one diffuse channel; light 3
    // has no section.
    file.Write("[light0]\r\nen=1\r\nx=1.5\r\ny=-2\r\nz=100\r\nambientr=0.1\r\nspeculara=0.9\r\n"
               "[light7]\r\nen=1\r\ndiffuseg=0.25\r\n"
               "[materialset]\r\nambient0=0.2\r\nemmission3=0.7\r\nshine0=32\r\n");
    LightTable lights;
    // Filled with 0x11 so the zeros expected for light 3 and for material.diffuse show that absent
    // keys are written as 0.
    std::memset(&lights, 0x11, sizeof lights);
    MaterialBlock material;
    std::memset(&material, 0x11, sizeof material);
    ReadLightsInto(file.path(), lights);
    ReadMaterialInto(file.path(), material);
    EXPECT_EQ(lights.lights[0].enabled, 1);
    EXPECT_FLOAT_EQ(lights.lights[0].position[0], 1.5f);
    EXPECT_FLOAT_EQ(lights.lights[0].position[1], -2.0f);
    EXPECT_FLOAT_EQ(lights.lights[0].position[2], 100.0f);
    EXPECT_FLOAT_EQ(lights.lights[0].ambient[0], 0.1f);
    EXPECT_FLOAT_EQ(lights.lights[0].specular[3], 0.9f);
    EXPECT_EQ(lights.lights[3].enabled, 0);
    EXPECT_FLOAT_EQ(lights.lights[3].diffuse[1], 0.0f);
    EXPECT_FLOAT_EQ(lights.lights[7].diffuse[1], 0.25f);
    EXPECT_FLOAT_EQ(material.ambient[0], 0.2f);
    EXPECT_FLOAT_EQ(material.emission[3], 0.7f);
    EXPECT_FLOAT_EQ(material.shininess, 32.0f);
    EXPECT_FLOAT_EQ(material.diffuse[2], 0.0f);
}

// ReadAllSettings against the program folder of a copy without a settings
// file: the start's defaults. Exit code 0 when all hold.
WB_CHILD(read_all_missing)
{
    // Values that ReadAllSettings must overwrite: zoomfactor with the [3DEnvironment] default, and
    // diagramsize by clearing the view settings and then reading [robarmSettings].
    g_viewSettings.zoomfactor = 9.0f;
    g_viewSettings.diagramsize = 7;
    ReadAllSettings();
    wbtest::CheckList c("read_all_missing");
    c.Check(g_appSettings.languageId == 1033, "language");
    c.Check(g_barState.statusbar == 0 && g_barState.codebar == 0, "bars hidden");
    c.Check(std::strstr(g_settingsPaths.settingsFile, "quorixrobotarmconf.ini") != nullptr, "settings path");
    c.Check(std::string(g_settingsPaths.settingsFile) == wbtest::ProgramFolder() + "quorixrobotarmconf.ini",
            "settings file in the program folder");
    c.Check(std::string(g_dataSourceSettings.extArmIniPath) == wbtest::ProgramFolder() + "data\\externalarm.ini",
            "data paths");
    c.Check(g_viewSettings.zoomfactor == 0.5f, "3D environment read");
    c.Check(g_viewSettings.diagramsize == 64, "view settings cleared, then [robarmSettings] read");
    c.Check(g_armDisplaySettings.applyMaterials == 1, "arm display");
    c.Check(g_armColorSettings.transparency == 1.0f, "arm colours");
    c.Check(g_armColorSettings.partMaterial[0].shininess == 64.0f, "materials after colours");
    c.Check(g_netSettings.port == 2000, "net");
    // The number of failed checks becomes the child's exit code.
    return c.Failures();
}

// A settings write killed before its commit, in the program folder.
WB_CHILD(killed_settings_write)
{
    CIniTransaction ini((wbtest::ProgramFolder() + "quorixrobotarmconf.ini").c_str());
    // An uncommitted write; ending the process with exit code 7 leaves its working file beside the
    // settings file.
    ini.Write("sys", "codebar", "1");
    TerminateProcess(GetCurrentProcess(), 7);
    return 0;
}

// The start's read in the program folder. Exit code: 100 when the settings
// file is cut (a write's damage) + 1 when its [sys] codebar was read as 1.
WB_CHILD(start_read)
{
    ReadAllSettings();
    // 100 marks a settings file damaged by the killed writes, and 1 marks an uncommitted codebar
    // that reached the records; 0 means neither happened.
    const bool cut = CIniTransaction::Check(g_settingsPaths.settingsFile).condition == INI_FILE_DAMAGED;
    return (cut ? 100 : 0) + (g_barState.codebar == 1 ? 1 : 0);
}

TEST(Settings, ReadAllSettingsWithoutASettingsFileStartsFromDefaults)
{
    ProgramCopy copy;
    // A copy of the program folder without the settings file, so the child reads only defaults.
    copy.Remove("quorixrobotarmconf.ini");
    EXPECT_EQ(copy.RunChild("read_all_missing"), 0);
}

TEST(Settings, TheStartRemovesTheWorkingFilesOfKilledSettingsWrites)
{
    ProgramCopy copy;
    // Each child must end with its own exit code 7, showing that the write was cut short.
    ASSERT_EQ(copy.RunChild("killed_settings_write"), 7);
    ASSERT_EQ(copy.RunChild("killed_settings_write"), 7);
    auto workFiles = [&] {
        WIN32_FIND_DATAA found;
        // Counts the files named like the settings file followed by ".~" and a suffix, the working
        // files that the killed writes left.
        HANDLE h = FindFirstFileA(copy.File("quorixrobotarmconf.ini.~*").c_str(), &found);
        int n = 0;
        if (h != INVALID_HANDLE_VALUE) {
            do
                ++n;
            while (FindNextFileA(h, &found));
            FindClose(h);
        }
        return n;
    };
    // One working file for each killed write.
    ASSERT_EQ(workFiles(), 2);
    EXPECT_EQ(copy.RunChild("start_read"), 0);   // the start's read, with the file untouched
    // ReadAllSettings removed them during the start.
    EXPECT_EQ(workFiles(), 0);
}
