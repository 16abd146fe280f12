#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>

#include "IniForm.h"
#include "LightFields.h"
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
    std::string path = wbtest::ProgramFolder() + dll;
    HMODULE lib = LoadLibraryExA(path.c_str(), nullptr, 0);
    if (!lib)
        return -2;
    auto show = reinterpret_cast<int (*)(int)>(reinterpret_cast<void*>(GetProcAddress(lib, exportName)));
    int result = -1;
    if (show) {
        wbtest::ModalDismisser dismisser(button, fill);
        result = show(language);
    }
    FreeLibrary(lib);
    return result;
}

}  // namespace

WB_CHILD(scene_ok)
{
    return RunDialog("SceneSettings.dll", "ShowSceneSettings", 1033, IDOK, [](HWND dlg) {
        CheckDlgButton(dlg, SceneId("antialias"), BST_UNCHECKED);
        SetDlgItemTextA(dlg, SceneId("initviewangle"), "3");
        SetDlgItemTextA(dlg, SceneId("gridx_color", 2), "0.50");
    });
}

WB_CHILD(scene_cancel)
{
    return RunDialog("SceneSettings.dll", "ShowSceneSettings", 1033, IDCANCEL, [](HWND dlg) {
        SetDlgItemTextA(dlg, SceneId("initviewangle"), "3");
    });
}

// A word in a number field: OK refuses with a box and keeps the dialog; the
// Cancel that follows returns 0. Exit code: 100 + boxes seen.
WB_CHILD(scene_bad_number)
{
    wbtest::MessageBoxAnswers boxes(IDOK);
    int r = RunDialog("SceneSettings.dll", "ShowSceneSettings", 1033, IDCANCEL, [](HWND dlg) {
        SetDlgItemTextA(dlg, SceneId("zoomfactor"), "abc");
        PostMessageA(dlg, WM_COMMAND, IDOK, 0);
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

WB_CHILD(light_ok)
{
    return RunDialog("LightSettings.dll", "ShowOptionGLLight", 1033, IDOK, [](HWND dlg) {
        CheckDlgButton(dlg, IniFieldControlId(0, 0), BST_CHECKED);
        SetDlgItemTextA(dlg, IniFieldControlId(0, 1, 0), "100");  // light0 x
        HWND combo = GetDlgItem(dlg, kIniFormSectionCombo);
        SendMessageA(combo, CB_SETCURSEL, 3, 0);
        SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(kIniFormSectionCombo, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
        SetDlgItemTextA(dlg, IniFieldControlId(0, 3, 0), "0.8");  // light3 diffuser
        SetDlgItemTextA(dlg, IniFieldControlId(1, 4, 0), "64");   // shine0
    });
}

TEST(SceneSettings, OkWritesEveryKeyInTheFormsTheReaderParsesAndKeepsOtherSections)
{
    ProgramCopy copy;
    copy.Write("quorixrobotarmconf.ini", "[sys]\r\ncodebar=1\r\n[3DEnvironment]\r\ngridxcount=7\r\n");
    ASSERT_EQ(copy.RunChild("scene_ok"), 1);
    const char* ini = "quorixrobotarmconf.ini";
    EXPECT_EQ(copy.Ini(ini, "sys", "codebar"), "1");
    struct { const char* key; const char* value; } expected[] = {
        {"antialias", "0"}, {"initviewangle", "3"}, {"gridxcount", "7"}, {"gridx_colorB", "0.50"},
        {"zoomfactor", "0.5"}, {"sizeparam", "384"}, {"axisiconsize", "16"},
        // The reader's own selection colour when the key is missing.
        {"SelectionColorR", "0.93"}, {"SelectionColorG", "0.43"}, {"projmode", "0"}, {"buttonon", "0"},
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
    EXPECT_EQ(copy.RunChild("scene_bad_number"), 101);
    EXPECT_EQ(copy.Read("quorixrobotarmconf.ini"), before);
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
    ASSERT_EQ(copy.RunChild("light_ok"), 1);
    const char* ini = "quorixrobotarmconf.ini";
    struct { const char* section; const char* key; const char* value; } expected[] = {
        {"light0", "en", "1"}, {"light0", "x", "100"}, {"light3", "diffuser", "0.8"},
        {"light1", "en", "1"}, {"light1", "speculara", "0.25"}, {"light7", "en", "0"},
        {"light7", "z", "0.0"}, {"materialset", "shine0", "64"}, {"materialset", "emmission3", "0.00"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(copy.Ini(ini, e.section, e.key), e.value) << e.section << " " << e.key;
}
