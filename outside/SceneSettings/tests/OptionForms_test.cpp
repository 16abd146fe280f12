#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>

#include "IniForm.h"
#include "LightFields.h"
#include "OptionDriver.h"
#include "ProgramCopy.h"
#include "SceneFields.h"
#include "TestSupport.h"

namespace {

int FieldIndex(const IniFormSpec& spec, int group, const char* key)
{
    const IniFieldGroup& g = spec.groups[group];
    for (int i = 0; i < g.fieldCount; ++i)
        if (std::strcmp(g.fields[i].key, key) == 0)
            return i;
    return -1;
}

int SceneId(const char* key, int part = 0)
{
    return IniFieldControlId(0, FieldIndex(kSceneForm, 0, key), part);
}

// Runs one option dialog export of the program folder, with `fill` changing
// the controls once the dialog shows and `button` pressed afterwards.
int RunDialog(const char* dll, const char* exportName, int language, int button,
              std::function<void(HWND)> fill)
{
    // The form is found by its first control.
    return optiontest::RunExport(dll, exportName, language, IniFieldControlId(0, 0), fill, button);
}

// Presses the colour button of a field, the chooser answered with `colour`
// (OK) or cancelled; writes what the chooser started at into `startOut`.
void PickColour(HWND dlg, int buttonId, COLORREF colour, bool ok, COLORREF* startOut = nullptr)
{
    optiontest::ColorChooserAnswer answer(colour, ok);
    SendMessageA(GetDlgItem(dlg, buttonId), BM_CLICK, 0, 0);
    if (startOut)
        *startOut = answer.Count() == 1 ? answer.StartColour() : 0xFFFFFFFF;
}

void ChooseItem(HWND dlg, int id, int index)
{
    optiontest::ChooseItem(dlg, id, index);
}

bool FitsTheScreen(HWND dlg)
{
    RECT r = {};
    GetWindowRect(dlg, &r);
    return r.right - r.left <= 1024 && r.bottom - r.top <= 768;
}

}  // namespace

// Exit code: 1 after OK, plus 10 when the form fits a 1024x768 screen,
// plus 100 when the chooser started at the selection colour.
WB_CHILD(scene_ok)
{
    bool fits = false;
    COLORREF start = 0;
    int r = RunDialog("SceneSettings.dll", "ShowSceneSettings", 1033, IDOK, [&](HWND dlg) {
        fits = FitsTheScreen(dlg);
        CheckDlgButton(dlg, SceneId("antialias"), BST_UNCHECKED);
        SetDlgItemTextA(dlg, SceneId("initviewangle"), "3");
        ChooseItem(dlg, SceneId("renderMode"), 2);
        PickColour(dlg, SceneId("gridx_color", kButtonPart), RGB(0, 0, 128), true);
        PickColour(dlg, SceneId("onscreentext_color", kButtonPart), RGB(1, 2, 3), true);
        PickColour(dlg, SceneId("SelectionColor", kButtonPart), RGB(9, 9, 9), false, &start);
    });
    return r + (fits ? 10 : 0) + (start == RGB(237, 110, 0) ? 100 : 0);
}

WB_CHILD(scene_cancel)
{
    return RunDialog("SceneSettings.dll", "ShowSceneSettings", 1033, IDCANCEL, [](HWND dlg) {
        SetDlgItemTextA(dlg, SceneId("initviewangle"), "3");
    });
}

// A word or a number out of bounds in a number field: OK refuses with a box
// and keeps the dialog; the Cancel that follows returns 0. Exit code: 100 +
// boxes seen.
WB_CHILD(scene_bad_number)
{
    wbtest::MessageBoxAnswers boxes(IDOK);
    int r = RunDialog("SceneSettings.dll", "ShowSceneSettings", 1033, IDCANCEL, [](HWND dlg) {
        SetDlgItemTextA(dlg, SceneId("zoomfactor"), "abc");
        SendMessageA(dlg, WM_COMMAND, IDOK, 0);
        SetDlgItemTextA(dlg, SceneId("zoomfactor"), "0.5");
        SetDlgItemTextA(dlg, SceneId("initviewangle"), "11");
        SendMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    return r == 0 ? 100 + static_cast<int>(boxes.Count()) : r;
}

// Exit code 1 when the Chinese form shows its Chinese title.
WB_CHILD(scene_chinese)
{
    bool chinese = false;
    RunDialog("SceneSettings.dll", "ShowSceneSettings", 2052, IDCANCEL, [&](HWND dlg) {
        wchar_t title[64] = {};
        GetWindowTextW(dlg, title, 64);
        chinese = std::wcscmp(title, L"\x4E09\x7EF4\x9009\x9879") == 0;
    });
    return chinese ? 1 : 0;
}

// Exit code: 1 after OK, plus 10 when the form fits a 1024x768 screen.
WB_CHILD(light_ok)
{
    bool fits = false;
    int r = RunDialog("LightSettings.dll", "ShowOptionGLLight", 1033, IDOK, [&](HWND dlg) {
        fits = FitsTheScreen(dlg);
        CheckDlgButton(dlg, IniFieldControlId(0, 0), BST_CHECKED);
        SetDlgItemTextA(dlg, IniFieldControlId(0, 1, 0), "100");  // light0 x
        HWND combo = GetDlgItem(dlg, kIniFormSectionCombo);
        SendMessageA(combo, CB_SETCURSEL, 3, 0);
        SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(kIniFormSectionCombo, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
        PickColour(dlg, IniFieldControlId(0, 3, kButtonPart), RGB(204, 0, 255), true);  // light3 diffuse
        SetDlgItemTextA(dlg, IniFieldControlId(0, 3, 3), "0.5");                        // light3 diffusea
        SetDlgItemTextA(dlg, IniFieldControlId(1, 4, 0), "64");                         // shine0
    });
    return r + (fits ? 10 : 0);
}

TEST(SceneSettings, OkWritesEveryKeyInTheFormsTheReaderParsesAndKeepsOtherSections)
{
    ProgramCopy copy;
    copy.Write("quorixrobotarmconf.ini",
               "[sys]\r\ncodebar=1\r\n[3DEnvironment]\r\ngridxcount=7\r\ngroundgrid=5\r\nbuttonon=2\r\n");
    ASSERT_EQ(copy.RunChild("scene_ok"), 111);
    const char* ini = "quorixrobotarmconf.ini";
    EXPECT_EQ(copy.Ini(ini, "sys", "codebar"), "1");
    struct { const char* key; const char* value; } expected[] = {
        {"antialias", "0"}, {"initviewangle", "3"}, {"gridxcount", "7"}, {"renderMode", "2"},
        {"gridx_colorR", "0.00"}, {"gridx_colorB", "0.50"}, {"onscreentext_color", "197121"},
        {"zoomfactor", "0.5"}, {"sizeparam", "384"}, {"axisiconsize", "16"},
        // The reader's own selection colour when the key is missing; the
        // cancelled chooser kept it.
        {"SelectionColorR", "0.93"}, {"SelectionColorG", "0.43"}, {"projmode", "0"},
        // Values the user left alone keep their stored text, also where the
        // list or box cannot show them.
        {"groundgrid", "5"}, {"buttonon", "2"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(copy.Ini(ini, "3DEnvironment", e.key), e.value) << e.key;
}

TEST(SceneSettings, CancelAndRefusedNumbersWriteNothing)
{
    ProgramCopy copy;
    const std::string before = "[3DEnvironment]\r\ninitviewangle=6\r\n";
    copy.Write("quorixrobotarmconf.ini", before);
    EXPECT_EQ(copy.RunChild("scene_cancel"), 0);
    EXPECT_EQ(copy.Read("quorixrobotarmconf.ini"), before);
    EXPECT_EQ(copy.RunChild("scene_bad_number"), 102);
    EXPECT_EQ(copy.Read("quorixrobotarmconf.ini"), before);
}

// OK without touching anything: 1, and the form writes nothing.
WB_CHILD(form_ok_unchanged)
{
    const bool light = !args.empty() && args[0] == "light";
    return RunDialog(light ? "LightSettings.dll" : "SceneSettings.dll",
                     light ? "ShowOptionGLLight" : "ShowSceneSettings", 1033, IDOK, [](HWND) {});
}

TEST(SceneSettings, OkWithoutAChangeWritesNothing)
{
    const char* ini = "quorixrobotarmconf.ini";
    for (const char* form : {"scene", "light"}) {
        SCOPED_TRACE(form);
        ProgramCopy none;
        EXPECT_EQ(none.RunChild("form_ok_unchanged", {form}), 1);
        EXPECT_FALSE(none.Exists(ini)) << "no settings file made";
        ProgramCopy some;
        const std::string before = "; kept as it is\r\n[3DEnvironment]\r\ninitviewangle = 2\r\n[light2]\r\nen=1\r\n";
        some.Write(ini, before);
        EXPECT_EQ(some.RunChild("form_ok_unchanged", {form}), 1);
        EXPECT_EQ(some.Read(ini), before);
    }
}

TEST(SceneSettings, ChineseFormForLanguage2052)
{
    ProgramCopy copy;
    EXPECT_EQ(copy.RunChild("scene_chinese"), 1);
}

TEST(LightSettings, OkWritesAllEightLightsAndTheMaterial)
{
    ProgramCopy copy;
    copy.Write("quorixrobotarmconf.ini", "[light1]\r\nen=1\r\nspeculara=0.25\r\n");
    ASSERT_EQ(copy.RunChild("light_ok"), 11);
    const char* ini = "quorixrobotarmconf.ini";
    struct { const char* section; const char* key; const char* value; } expected[] = {
        {"light0", "en", "1"}, {"light0", "x", "100"}, {"light3", "diffuser", "0.80"},
        {"light3", "diffuseg", "0.00"}, {"light3", "diffuseb", "1.00"}, {"light3", "diffusea", "0.5"},
        {"light1", "en", "1"}, {"light1", "speculara", "0.25"}, {"light7", "en", "0"},
        {"light7", "z", "0.0"}, {"materialset", "shine0", "64"}, {"materialset", "emmission3", "0.00"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(copy.Ini(ini, e.section, e.key), e.value) << e.section << " " << e.key;
}

// Only the shininess changed (to 64). Exit code: the dialog's result.
WB_CHILD(light_shine_only)
{
    return RunDialog("LightSettings.dll", "ShowOptionGLLight", 1033, IDOK, [](HWND dlg) {
        SetDlgItemTextA(dlg, IniFieldControlId(1, 4, 0), "64");  // shine0
    });
}

// Without a light on, the form shows the view's default light and material;
// a change elsewhere writes them with it, so the default light stays on
// instead of every light going off.
TEST(LightSettings, WithNoLightOnTheDefaultLightIsShownAndKept)
{
    ProgramCopy copy;
    ASSERT_EQ(copy.RunChild("light_shine_only"), 1);
    const char* ini = "quorixrobotarmconf.ini";
    struct { const char* section; const char* key; const char* value; } expected[] = {
        {"light0", "en", "1"}, {"light0", "x", "10000"}, {"light0", "z", "0.0"}, {"light0", "diffuser", "0.90"},
        {"light0", "speculara", "1.00"}, {"light1", "en", "0"}, {"materialset", "ambient0", "0.20"},
        {"materialset", "diffuse2", "0.80"}, {"materialset", "emmission0", "0.00"}, {"materialset", "shine0", "64"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(copy.Ini(ini, e.section, e.key), e.value) << e.section << " " << e.key;
}

// A read-only settings file: the save fails with one box and the dialog
// returns 0. Exit code: 10 + result + 100 x boxes.
WB_CHILD(scene_readonly)
{
    wbtest::MessageBoxAnswers boxes(IDOK);
    int r = RunDialog("SceneSettings.dll", "ShowSceneSettings", 1033, IDOK, [](HWND dlg) {
        SetDlgItemTextA(dlg, SceneId("initviewangle"), "3");
    });
    return 10 + r + 100 * static_cast<int>(boxes.Count());
}

TEST(SceneSettings, AFailedSaveIsReportedAndReturnsZero)
{
    ProgramCopy copy;
    const std::string before = "[3DEnvironment]\r\ninitviewangle=6\r\n";
    copy.Write("quorixrobotarmconf.ini", before);
    SetFileAttributesA(copy.File("quorixrobotarmconf.ini").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(copy.RunChild("scene_readonly"), 110);
    SetFileAttributesA(copy.File("quorixrobotarmconf.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(copy.Read("quorixrobotarmconf.ini"), before);
}


// Only the initial view changed (to 3). Exit code: the dialog's result.
WB_CHILD(scene_view_angle_only)
{
    return RunDialog("SceneSettings.dll", "ShowSceneSettings", 1033, IDOK, [](HWND dlg) {
        SetDlgItemTextA(dlg, SceneId("initviewangle"), "3");
    });
}

// A spacing the file does not hold shows, and a change elsewhere writes,
// what the view draws with for the stored grid: a square grid 10.0 apart
// (its Y spacing serves both directions), no spaced grid otherwise (0), so
// saving the form adds no grid the picture did not have.
TEST(SceneSettings, MissingGridSpacingsAreWhatTheViewDrawsForTheStoredGrid)
{
    const struct {
        const char* stored;
        const char* xspace;
        const char* yspace;
    } cases[] = {
        {"groundgrid=2\r\n", "0.0", "0.0"},
        {"groundgrid=2\r\ngridxspace=5\r\n", "5", "0.0"},
        {"", "0.0", "0.0"},
        {"groundgrid=0\r\n", "0.0", "0.0"},
        {"groundgrid=1\r\n", "10.0", "10.0"},
        {"groundgrid=1\r\ngridyspace=4\r\n", "4", "4"},
        {"groundgrid=1\r\ngridyspace=0\r\n", "10.0", "0"},
    };
    const char* ini = "quorixrobotarmconf.ini";
    for (const auto& c : cases) {
        ProgramCopy copy;
        copy.Write(ini, std::string("[3DEnvironment]\r\n") + c.stored);
        ASSERT_EQ(copy.RunChild("scene_view_angle_only"), 1) << c.stored;
        EXPECT_EQ(copy.Ini(ini, "3DEnvironment", "initviewangle"), "3") << c.stored;
        EXPECT_EQ(copy.Ini(ini, "3DEnvironment", "gridxspace"), c.xspace) << c.stored;
        EXPECT_EQ(copy.Ini(ini, "3DEnvironment", "gridyspace"), c.yspace) << c.stored;
    }
}
