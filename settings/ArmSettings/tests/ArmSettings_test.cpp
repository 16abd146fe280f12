// ArmSettings under Xvfb: the dialog's controls driven by messages in a
// child process running in a copy of the program folder, and the settings
// file compared afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <string>

#include "ArmSettingsIds.h"
#include "OptionDriver.h"
#include "ProgramCopy.h"
#include "TestSupport.h"

using optiontest::Observations;

namespace {

// The settings file in the copied program folder. Tests write it before a run and inspect it
// afterwards, and the failed-save test looks for this name in the message box text.
const char kIni[] = "quorixrobotarmconf.ini";
// Page positions in the option tree, in the order COptionsSimRobot adds them; Page passes the
// value as the tree index.
enum ArmPage { DISPMODE, BOUNDARY, COLOR, DATASOURCE, METER, BASECOLOR, MATERIAL, DIAGRAM, TRACELINE };

using Script = std::function<void(HWND dialog, Observations& seen)>;

// Selects the page in the tree and returns its window, so control ids are looked up on the page,
// not on the dialog.
HWND Page(HWND dialog, ArmPage page)
{
    return optiontest::SelectPage(dialog, IDC_OPTIONS_TREE, page);
}

// Six hex digits of a COLORREF, whose low byte is red: RGB(0, 255, 0) prints 00FF00, and red 1.00,
// green 0.50 prints 007FFF.
std::string Hex(COLORREF c)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(c));
    return text;
}

// Every control of every page as it starts.
void SeeEverything(HWND d, Observations& seen)
{
    using namespace optiontest;
    // Visits the pages in tree order but skips BASECOLOR, storing each value under the key the
    // first test compares.
    HWND p = Page(d, DISPMODE);
    seen.Add("skeleton", Checked(p, IDC_DISP_SKELETON));
    seen.Add("3d", Checked(p, IDC_DISP_3D));
    seen.Add("width", Text(p, IDC_DISP_WIDTH));
    p = Page(d, BOUNDARY);
    seen.Add("boundary", SelectedItem(p, IDC_BOUNDARY_BOX));
    p = Page(d, COLOR);
    seen.Add("same", Checked(p, IDC_COLOR_SAME));
    seen.Add("custom", Checked(p, IDC_COLOR_CUSTOM));
    seen.Add("part", Checked(p, IDC_COLOR_PART));
    p = Page(d, DATASOURCE);
    seen.Add("factory", Checked(p, IDC_SOURCE_FACTORY));
    seen.Add("compact", Checked(p, IDC_SOURCE_COMPACT));
    seen.Add("files", Checked(p, IDC_SOURCE_FILES));
    p = Page(d, METER);
    seen.Add("meteroff", Checked(p, IDC_METER_OFF));
    seen.Add("meterlabel", Checked(p, IDC_METER_LABEL));
    seen.Add("meterscaler", Checked(p, IDC_METER_SCALER));
    seen.Add("meterpos", SelectedItem(p, IDC_METER_POS));
    p = Page(d, MATERIAL);
    seen.Add("mat0", SelectedItem(p, IDC_MATERIAL1));
    // The material combos have consecutive ids from IDC_MATERIAL1, so +1 is the second part
    // (arm1mat) and +7 is the eighth (arm7mat).
    seen.Add("mat1", SelectedItem(p, IDC_MATERIAL1 + 1));
    seen.Add("mat0text", Text(p, IDC_MATERIAL1));
    p = Page(d, DIAGRAM);
    seen.Add("diagramoff", Checked(p, IDC_DIAGRAM_OFF));
    seen.Add("diagramnolabel", Checked(p, IDC_DIAGRAM_NOLABEL));
    seen.Add("diagrampos", SelectedItem(p, IDC_DIAGRAM_POS));
    seen.Add("diagramsize", Text(p, IDC_DIAGRAM_SIZE));
    p = Page(d, TRACELINE);
    seen.Add("trace", Checked(p, IDC_TRACE_SHOW));
    seen.Add("endsymbol", Checked(p, IDC_TRACE_ENDSYMBOL));
}

// Changes on every page; the trace colour through the chooser (OK), the
// third part colour through the chooser cancelled.
void ChangeEverything(HWND d, Observations& seen)
{
    using namespace optiontest;
    HWND p = Page(d, DISPMODE);
    Click(p, IDC_DISP_3D);
    // Index 3 is written back as skeletonlinewidth 7.00.
    ChooseItem(p, IDC_DISP_WIDTH, 3);  // "7.0"
    p = Page(d, BOUNDARY);
    // Written back as showboundaryline=1.
    ChooseItem(p, IDC_BOUNDARY_BOX, 1);
    p = Page(d, COLOR);
    Click(p, IDC_COLOR_SAME);
    Click(p, IDC_COLOR_CUSTOM);
    p = Page(d, DATASOURCE);
    Click(p, IDC_SOURCE_FACTORY);
    Click(p, IDC_SOURCE_FILES);
    p = Page(d, METER);
    Click(p, IDC_METER_OFF);  // off -> on: the label shows again
    seen.Add("labelAfterMeterOn", Checked(p, IDC_METER_LABEL));
    Click(p, IDC_METER_LABEL);  // label hidden: the scaler shows
    seen.Add("scalerAfterLabelOff", Checked(p, IDC_METER_SCALER));
    // Written back as coordmeterpos=4.
    ChooseItem(p, IDC_METER_POS, 4);
    p = Page(d, MATERIAL);
    ChooseItem(p, IDC_MATERIAL1, 9);  // P_GOLD
    // The eighth material combo, written back as arm7mat=22.
    ChooseItem(p, IDC_MATERIAL1 + 7, 22);
    p = Page(d, DIAGRAM);
    Click(p, IDC_DIAGRAM_OFF);
    Click(p, IDC_DIAGRAM_NOLABEL);
    ChooseItem(p, IDC_DIAGRAM_POS, 3);
    ChooseItem(p, IDC_DIAGRAM_SIZE, 7);  // "256"
    p = Page(d, TRACELINE);
    Click(p, IDC_TRACE_ENDSYMBOL);
    {
        // Answers the next colour chooser with OK and RGB(255, 0, 128), counting the choosers and
        // keeping the colour each one started at; the block limits it to the trace clicks. The
        // answer is written as tlcolorR 1.00, G 0.00 and B 0.50, since 128 / 255 prints with two
        // places.
        ColorChooserAnswer answer(RGB(255, 0, 128), true);
        RECT r = ControlRect(p, IDC_TRACE_SWATCH);
        // The swatch's centre lies strictly inside its rectangle, so one chooser opens.
        ClickAt(p, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        seen.Add("traceChoosers", answer.Count());
        seen.Add("traceStart", Hex(answer.StartColour()));
    }
    p = Page(d, BASECOLOR);
    {
        // false answers Cancel, so the third part colour must stay at the file's 1.00, 0.50, 0.00.
        ColorChooserAnswer answer(RGB(1, 2, 3), false);
        RECT r = ControlRect(p, IDC_BASE_SWATCH1 + 2);
        ClickAt(p, r.left, (r.top + r.bottom) / 2);  // on the edge: no chooser
        // y == bottom - 1 fails OnPageClick's y < bottom - 1, so this click misses too and
        // edgeChoosers stays 0.
        ClickAt(p, (r.left + r.right) / 2, r.bottom - 1);
        seen.Add("edgeChoosers", answer.Count());
        // A click on the centre: the chooser starts at the stored 1.00, 0.50, 0.00, which Hex
        // shows as 007FFF.
        ClickAt(p, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        seen.Add("part3Choosers", answer.Count());
        seen.Add("part3Start", Hex(answer.StartColour()));
    }
}

// The dialog's owner and its caption; the owner stays disabled meanwhile.
HWND gOwner = nullptr;
// Records the dialog's owner, the frame's enabled state, and the caption, intro and first boundary
// list texts. The texts are compared against fixed Chinese and English strings, and the test
// case's language decides which must match.
void SeeOwnerAndCaption(HWND d, Observations& seen)
{
    seen.Add("ownedByFrame", GetWindow(d, GW_OWNER) == gOwner && gOwner != nullptr);
    seen.Add("frameDisabled", gOwner != nullptr && !IsWindowEnabled(gOwner));
    std::wstring caption = optiontest::TextW(d);
    seen.Add("captionChinese", caption == L"\x673A\x68B0\x81C2\x8BBE\x7F6E");
    seen.Add("captionEnglish", caption == L"RobotArm Settings");
    std::wstring intro = optiontest::TextW(GetDlgItem(d, IDC_OPTIONS_INTRO));
    // Only the intro's first three characters are compared.
    seen.Add("introChinese", intro.compare(0, 3, L"\x5728\x6B64\x8BBE") == 0);
    HWND page = Page(d, BOUNDARY);
    wchar_t item[64] = {};
    // Item 0 is read through the wide message, so its text does not pass through the ANSI code
    // page.
    SendDlgItemMessageW(page, IDC_BOUNDARY_BOX, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
    seen.Add("listChinese", std::wstring(item) == L"\x9690\x85CF\x8FB9\x754C");
    RECT r = {};
    GetWindowRect(d, &r);
    // The outer window must fit a 1024x768 screen.
    seen.Add("fits1024x768", r.right - r.left <= 1024 && r.bottom - r.top <= 768);
}

// Script names given on the child's command line. kScripts.at throws on an unknown name, and
// "none" leaves the dialog untouched.
const std::map<std::string, Script> kScripts = {
    {"see", SeeEverything},
    {"change", ChangeEverything},
    {"owner", SeeOwnerAndCaption},
    {"none", [](HWND, Observations&) {}},
};

// Runs the child "arm" in the copy with script, button and language as text; the default 1033
// gives the English resources. Returns the child's exit code: 11 after OK with every key saved,
// else 10.
int RunArm(ProgramCopy& copy, const char* script, int button, int language = 1033)
{
    return copy.RunChild("arm", {script, std::to_string(button), std::to_string(language)});
}

// Observations the child saved to observed.txt in its program folder.
std::map<std::string, std::string> Seen(ProgramCopy& copy)
{
    return Observations::Load(copy.File("observed.txt"));
}

}  // namespace

// args: script, button, language. Exit code: 10 + the export's result.
WB_CHILD(arm)
{
    Observations seen;
    const Script& script = kScripts.at(args.at(0));
    // Answers message boxes with OK and counts them, so a failed save's report closes without a
    // user.
    wbtest::MessageBoxAnswers boxes(IDOK);
    // A frame of the calling program, active as the simulator's would be.
    HWND frame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    // RunOptionLibrary takes the thread's active window as owner. Without this the dialog could
    // have no owner, and the owner checks would fail.
    SetActiveWindow(frame);
    // A global, because a Script has no parameter for the owner.
    gOwner = frame;
    // Calls ShowArmSettings in ArmSettings.dll with the language from args[2]. The script gets the
    // dialog window, and the button from args[1] is how the tests close the dialog (IDOK or
    // IDCANCEL).
    int result = optiontest::RunExport("ArmSettings.dll", "ShowArmSettings", std::stoi(args.at(2)),
                                       IDC_OPTIONS_TREE, [&](HWND d) { script(d, seen); }, std::stoi(args.at(1)));
    // The owner must be enabled again once the modal dialog has returned.
    seen.Add("frameEnabledAfter", IsWindowEnabled(frame) != FALSE);
    seen.Add("boxes", static_cast<int>(boxes.Count()));
    if (boxes.Count())
        seen.Add("boxText", boxes.LastText());
    DestroyWindow(frame);
    // Saved where Seen reads it, through copy.File in the parent.
    seen.Save(wbtest::ProgramFolder() + "observed.txt");
    // Offset by 10, so 11 and 10 carry the export's 1 and 0.
    return 10 + result;
}

TEST(ArmSettings, StoredValuesShowInTheControlsAndOkWritesThemBack)
{
    ProgramCopy copy;
    // Some keys are missing, some values are not listed (width 4, meter position 7, material 40,
    // diagram size 100), and usecustomcolor is 2.
    copy.Write(kIni,
               "[robarmSettings]\r\ndisplayMode=1\r\nskeletonlinewidth=4\r\nshowboundaryline=2\r\n"
               "boundarycr=0.50\r\nboundarycg=0.25\r\nboundarycb=1.00\r\nusesamecolor=1\r\nusecustomcolor=2\r\n"
               "coordmeter=1\r\ncoordmeterlabel=1\r\ncoordmeterscaler=0\r\ncoordmeterpos=7\r\n"
               "diagramoff=1\r\ndiagrampos=2\r\ndiagramsize=100\r\ndiagramlabeloff=0\r\n"
               "[robarmcolor]\r\narmcolorR=0.20\r\narm3colorG=0.80\r\n"
               "[robarmmaterial]\r\narm0mat=9\r\narm1mat=40\r\n"
               "[datasource]\r\nuseDataExtCompact=1\r\nuseDataExtFiles=0\r\n"
               "[ratrace]\r\nshowtraceline=1\r\nshowendsymbol=0\r\ntlcolorR=1.00\r\n");
    // 11 means OK was pressed and every key was saved.
    ASSERT_EQ(RunArm(copy, "see", IDOK), 11);
    auto seen = Seen(copy);
    // File value -> control.
    std::map<std::string, std::string> controls = {
        {"skeleton", "1"}, {"3d", "0"}, {"width", "4.0"},                  // displayMode=1, width 4 not listed
        {"boundary", "2"},                                                 // Half Boundary
        {"same", "1"}, {"custom", "0"}, {"part", "1"},                      // usecustomcolor=2: part colours
        {"factory", "1"}, {"compact", "1"}, {"files", "0"},                 // useDataFactory missing: ticked
        {"meteroff", "1"}, {"meterlabel", "0"}, {"meterscaler", "1"},       // inverted label and scaler
        {"meterpos", "0"},                                                  // 7 is not listed: Center
        {"mat0", "9"}, {"mat0text", "P_GOLD"}, {"mat1", "0"},               // 40 is not listed: DEFAULT
        {"diagramoff", "1"}, {"diagramnolabel", "0"}, {"diagrampos", "2"},
        {"diagramsize", "48"},                                              // 100 is not listed
        {"trace", "1"}, {"endsymbol", "0"}, {"boxes", "0"},
    };
    for (const auto& c : controls)
        EXPECT_EQ(seen[c.first], c.second) << c.first;
    // Control -> value written.
    struct { const char* section; const char* key; const char* value; } written[] = {
        {"robarmSettings", "displayMode", "1"}, {"robarmSettings", "skeletonlinewidth", "4.00"},
        {"robarmSettings", "showboundaryline", "2"}, {"robarmSettings", "boundarycr", "0.50"},
        {"robarmSettings", "boundarycg", "0.25"}, {"robarmSettings", "boundarycb", "1.00"},
        {"robarmSettings", "usesamecolor", "1"}, {"robarmSettings", "usecustomcolor", "0"},
        {"robarmSettings", "coordmeter", "1"}, {"robarmSettings", "coordmeterlabel", "1"},
        {"robarmSettings", "coordmeterscaler", "0"}, {"robarmSettings", "coordmeterpos", "0"},
        {"robarmSettings", "diagramoff", "1"}, {"robarmSettings", "diagrampos", "2"},
        {"robarmSettings", "diagramsize", "48"}, {"robarmSettings", "diagramlabeloff", "0"},
        {"robarmcolor", "armcolorR", "0.20"}, {"robarmcolor", "armcolorG", "0.00"},
        {"robarmcolor", "arm3colorG", "0.80"}, {"robarmcolor", "arm3colorR", "0.00"},
        {"robarmmaterial", "arm0mat", "9"}, {"robarmmaterial", "arm1mat", "0"},
        {"robarmmaterial", "arm7mat", "0"},
        {"datasource", "useDataFactory", "0"}, {"datasource", "useDataExtCompact", "1"},
        {"datasource", "useDataExtFiles", "0"},
        {"ratrace", "showtraceline", "1"}, {"ratrace", "showendsymbol", "0"}, {"ratrace", "tlcolorR", "1.00"},
    };
    for (const auto& w : written)
        EXPECT_EQ(copy.Ini(kIni, w.section, w.key), w.value) << w.section << " " << w.key;
}

TEST(ArmSettings, ChangedControlsWriteTheirKeysAndTheChooserKeepsColoursOnCancel)
{
    ProgramCopy copy;
    // Meter, label and scaler all start on. Part 3 is red 1.00, green 0.50, blue 0.00 and the
    // trace colour is pure green, which fixes the chooser start colours checked below.
    copy.Write(kIni,
               "[robarmSettings]\r\ndisplayMode=1\r\ncoordmeter=1\r\ncoordmeterlabel=1\r\ncoordmeterscaler=1\r\n"
               "[robarmcolor]\r\narm3colorR=1.00\r\narm3colorG=0.50\r\narm3colorB=0.00\r\n"
               "[ratrace]\r\ntlcolorR=0.00\r\ntlcolorG=1.00\r\ntlcolorB=0.00\r\n");
    // ChangeEverything, then OK; 11 means every key was saved.
    ASSERT_EQ(RunArm(copy, "change", IDOK), 11);
    auto seen = Seen(copy);
    EXPECT_EQ(seen["labelAfterMeterOn"], "1");
    EXPECT_EQ(seen["scalerAfterLabelOff"], "1");
    // Exactly one chooser opened for the trace swatch, starting at the file's green.
    EXPECT_EQ(seen["traceChoosers"], "1");
    EXPECT_EQ(seen["traceStart"], "00FF00");  // the chooser starts at the swatch's colour
    EXPECT_EQ(seen["edgeChoosers"], "0");     // a click on the edge misses
    EXPECT_EQ(seen["part3Choosers"], "1");
    EXPECT_EQ(seen["part3Start"], "007FFF");
    // tlcolor 1.00, 0.00, 0.50 is the chooser's RGB(255, 0, 128). The label box was ticked
    // (labelAfterMeterOn 1) and the click cleared it, which is written as coordmeterlabel=1
    // because the key is the inverse of the box.
    struct { const char* section; const char* key; const char* value; } written[] = {
        {"robarmSettings", "displayMode", "0"}, {"robarmSettings", "skeletonlinewidth", "7.00"},
        {"robarmSettings", "showboundaryline", "1"}, {"robarmSettings", "usesamecolor", "1"},
        {"robarmSettings", "usecustomcolor", "1"}, {"robarmSettings", "coordmeter", "0"},
        {"robarmSettings", "coordmeterlabel", "1"}, {"robarmSettings", "coordmeterscaler", "0"},
        {"robarmSettings", "coordmeterpos", "4"}, {"robarmmaterial", "arm0mat", "9"},
        {"robarmmaterial", "arm7mat", "22"}, {"datasource", "useDataFactory", "1"},
        {"datasource", "useDataExtFiles", "1"}, {"robarmSettings", "diagramoff", "1"},
        {"robarmSettings", "diagramlabeloff", "1"}, {"robarmSettings", "diagrampos", "3"},
        {"robarmSettings", "diagramsize", "256"}, {"ratrace", "showendsymbol", "1"},
        {"ratrace", "tlcolorR", "1.00"}, {"ratrace", "tlcolorG", "0.00"}, {"ratrace", "tlcolorB", "0.50"},
        // Cancel in the chooser kept the part colour.
        {"robarmcolor", "arm3colorR", "1.00"}, {"robarmcolor", "arm3colorG", "0.50"},
        {"robarmcolor", "arm3colorB", "0.00"},
    };
    for (const auto& w : written)
        EXPECT_EQ(copy.Ini(kIni, w.section, w.key), w.value) << w.section << " " << w.key;
}

TEST(ArmSettings, CancelLeavesTheFileByteIdentical)
{
    ProgramCopy copy;
    // Holds a comment line, another section and a key with spaces, so the byte comparison shows
    // the file was not rewritten.
    const std::string before = "[robarmSettings]\r\ndisplayMode=1\r\n; a note\r\n[other]\r\nx = 1\r\n";
    copy.Write(kIni, before);
    // Cancel after every change: exit 10, export result 0.
    EXPECT_EQ(RunArm(copy, "change", IDCANCEL), 10);
    EXPECT_EQ(copy.Read(kIni), before);
    // A folder without the file: cancelling must not create one.
    ProgramCopy empty;
    EXPECT_EQ(RunArm(empty, "none", IDCANCEL), 10);
    EXPECT_FALSE(empty.Exists(kIni));
}

TEST(ArmSettings, OkOnAMissingFileWritesTheFullKeySet)
{
    ProgramCopy copy;
    // OK with no file and no changes: every key is written from defaults.
    ASSERT_EQ(RunArm(copy, "none", IDOK), 11);
    std::map<std::string, std::vector<std::string>> keys = {
        {"robarmSettings", {"displayMode", "skeletonlinewidth", "showboundaryline", "boundarycr", "boundarycg",
                            "boundarycb", "usesamecolor", "usecustomcolor", "coordmeter", "coordmeterlabel",
                            "coordmeterscaler", "coordmeterpos", "diagramoff", "diagramlabeloff", "diagrampos",
                            "diagramsize"}},
        {"robarmcolor", {"armcolorR", "armcolorG", "armcolorB"}},
        {"robarmmaterial", {}},
        {"datasource", {"useDataFactory", "useDataExtCompact", "useDataExtFiles"}},
        {"ratrace", {"tlcolorR", "tlcolorG", "tlcolorB", "showtraceline", "showendsymbol"}},
    };
    // arm1color to arm8color, each with R, G and B: 24 keys.
    for (int k = 1; k <= 8; ++k)
        for (const char* c : {"R", "G", "B"})
            keys["robarmcolor"].push_back("arm" + std::to_string(k) + "color" + c);
    // arm0mat to arm7mat; material keys count from 0, colour keys from 1.
    for (int i = 0; i < 8; ++i)
        keys["robarmmaterial"].push_back("arm" + std::to_string(i) + "mat");
    // A key counts as written when Ini returns a non-empty value.
    for (const auto& section : keys)
        for (const std::string& key : section.second)
            EXPECT_NE(copy.Ini(kIni, section.first, key), "") << section.first << " " << key;
    // The defaults of a missing file: 3D model, width 1.00, meter and label
    // shown, diagram size 64 (the reader's default) shows as 64.
    EXPECT_EQ(copy.Ini(kIni, "robarmSettings", "skeletonlinewidth"), "1.00");
    EXPECT_EQ(copy.Ini(kIni, "robarmSettings", "diagramsize"), "64");
    EXPECT_EQ(copy.Ini(kIni, "robarmSettings", "usecustomcolor"), "0");
    EXPECT_EQ(copy.Ini(kIni, "datasource", "useDataFactory"), "0");
}

TEST(ArmSettings, OwnedByTheActiveWindowAndShownInTheChosenLanguage)
{
    // The language id, whether the copy keeps res\2052\ArmSettingsRes.dll, and the expected
    // Chinese and English observations.
    struct Case {
        int language;
        bool withChineseLibrary;
        const char* chinese;
        const char* english;
    } cases[] = {
        {1033, true, "0", "1"},
        {2052, true, "1", "0"},
        {2052, false, "0", "1"},  // no language library: the English resources
    };
    for (const Case& c : cases) {
        // The path in the list is left out of the copy.
        ProgramCopy copy(c.withChineseLibrary ? std::vector<std::string>{}
                                              : std::vector<std::string>{"res\\2052\\ArmSettingsRes.dll"});
        if (!c.withChineseLibrary) {
            ASSERT_FALSE(copy.Exists("res\\2052\\ArmSettingsRes.dll"));
        }
        // Cancelled, so exit 10; ownership and size must hold in every language.
        ASSERT_EQ(RunArm(copy, "owner", IDCANCEL, c.language), 10);
        auto seen = Seen(copy);
        EXPECT_EQ(seen["captionChinese"], c.chinese) << c.language;
        EXPECT_EQ(seen["captionEnglish"], c.english) << c.language;
        EXPECT_EQ(seen["introChinese"], c.chinese) << c.language;
        EXPECT_EQ(seen["listChinese"], c.chinese) << c.language;
        EXPECT_EQ(seen["ownedByFrame"], "1");
        EXPECT_EQ(seen["frameDisabled"], "1");
        EXPECT_EQ(seen["frameEnabledAfter"], "1");
        EXPECT_EQ(seen["fits1024x768"], "1");
    }
}

TEST(ArmSettings, AFailedSaveIsReportedAndReturnsZero)
{
    ProgramCopy copy;
    const std::string before = "[robarmSettings]\r\ndisplayMode=1\r\n";
    copy.Write(kIni, before);
    // A read-only file makes saving fail.
    SetFileAttributesA(copy.File(kIni).c_str(), FILE_ATTRIBUTE_READONLY);
    // OK with a failed save: exit 10, so the export returned 0.
    EXPECT_EQ(RunArm(copy, "change", IDOK), 10);
    SetFileAttributesA(copy.File(kIni).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(copy.Read(kIni), before);
    auto seen = Seen(copy);
    // Exactly one message box reported the failure, and it names the settings file.
    EXPECT_EQ(seen["boxes"], "1");
    EXPECT_NE(seen["boxText"].find("quorixrobotarmconf.ini"), std::string::npos);
}
