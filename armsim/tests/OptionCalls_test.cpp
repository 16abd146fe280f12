#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "DisplaySettingsReader.h"
#include "IniForm.h"
#include "OptionCalls.h"
#include "OptionDriver.h"
#include "ProgramCopy.h"
#include "SceneFields.h"
#include "SettingsReader.h"
#include "SettingsRecords.h"
#include "ShellSettings.h"
#include "TestSupport.h"

namespace {

int SceneFieldId(const char* key)
{
    const IniFieldGroup& g = kSceneForm.groups[0];
    for (int i = 0; i < g.fieldCount; ++i)
        if (std::strcmp(g.fields[i].key, key) == 0)
            return IniFieldControlId(0, i);
    return -1;
}

}  // namespace

// In a program folder copy with initviewangle=2: Cancel keeps the settings,
// OK with 9 typed re-reads [3DEnvironment] at once; the light dialog's OK
// re-reads the lights. Exit code 0 when all hold.
WB_CHILD(reread_after_ok)
{
    wbtest::CheckList c("reread_after_ok");
    ReadAllSettings();
    if (!c.Check(g_viewSettings.initviewangle == 2, "initial read"))
        return c.Failures();
    int r;
    {
        wbtest::ModalDismisser cancel(IDCANCEL, [](HWND dlg) {
            SetDlgItemTextA(dlg, SceneFieldId("initviewangle"), "9");
        });
        r = ShowSceneSettingsDialog();
    }
    if (!c.Check(r == 0 && g_viewSettings.initviewangle == 2, "cancel re-read something"))
        return c.Failures();
    {
        wbtest::ModalDismisser ok(IDOK, [](HWND dlg) {
            SetDlgItemTextA(dlg, SceneFieldId("initviewangle"), "9");
        });
        r = ShowSceneSettingsDialog();
    }
    if (!c.Check(r == 1 && g_viewSettings.initviewangle == 9, "OK did not re-read [3DEnvironment]"))
        return c.Failures();
    {
        // Light 0 shows as on (the default light, no light being on): moved.
        wbtest::ModalDismisser ok(IDOK, [](HWND dlg) { SetDlgItemTextA(dlg, IniFieldControlId(0, 1, 0), "100"); });
        r = RunOptionDialog(2);
    }
    c.Check(r == 1 && GlobalLightTable().lights[0].enabled == 1 && GlobalLightTable().lights[0].position[0] == 100.0f,
            "light OK did not re-read the lights");
    return c.Failures();
}

// Libraries missing from the program folder (while the test's current
// folder, the build's program folder, has them): one box each with the
// library's text, no caption, and the documented results.
WB_CHILD(missing_libraries)
{
    ReadAllSettings();
    wbtest::MessageBoxAnswers boxes(IDOK);
    struct Case { int (*call)(); const char* text; int result; } cases[] = {
        {ShowSceneSettingsDialog, "load sceneSettings fail.", 0},
        {ShowLightSettingsDialog, "load option light error.", 0},
        {ShowArmSettingsDialog, "load robot arm option fail.", 0},
        {ShowSysSettingsDialog, "load option system setting fail.", 0},
        {[] { return SelectByColor(nullptr); }, "load selection api error.", SELECT_NO_LIBRARY},
        {[] { return SelectByRayTriangle(nullptr, nullptr); }, "load selection api error.", SELECT_NO_LIBRARY},
        {[] { return ShowSplash(1033, 1, 1); }, "load splash window fail.", SPLASH_NO_LIBRARY},
    };
    wbtest::CheckList checks("missing_libraries");
    for (const Case& c : cases) {
        size_t before = boxes.Count();
        int r = c.call();
        checks.Check(r == c.result && boxes.Count() == before + 1 && boxes.LastText() == c.text &&
                         boxes.Calls().back().caption.empty(),
                     std::string(c.text) + " gave " + std::to_string(r) + " (" + boxes.LastText() + ")");
    }
    return checks.Failures();
}

WB_CHILD(splash_present)
{
    wbtest::MessageBoxAnswers boxes(IDOK);
    int r = ShowSplash(1033, 1, 1);
    return r == SPLASH_SHOWN && boxes.Count() == 0 ? 0 : 1;
}

// The arm and system options dialogs through their launchers: Cancel gives
// 0 and re-reads nothing; OK gives 1 and the changed keys are in the
// records at once. Exit code 0 when all hold.
WB_CHILD(arm_sys_reread)
{
    // Controls of the two dialogs: the tree, the skeleton radio button and
    // the first material of ArmSettings; the port of SysSettings.
    const int kArmTree = 1016, kSkeleton = 2014, kMaterial1 = 2030, kSysTree = 1003, kPort = 2024;
    wbtest::CheckList c("arm_sys_reread");
    ReadAllSettings();
    auto armScript = [&](HWND d) {
        optiontest::Click(optiontest::SelectPage(d, kArmTree, 0), kSkeleton);
        optiontest::ChooseItem(optiontest::SelectPage(d, kArmTree, 6), kMaterial1, 5);
    };
    int r;
    {
        optiontest::DialogScript cancel(kArmTree, armScript, IDCANCEL);
        r = ShowArmSettingsDialog();
    }
    WB_CHILD_REQUIRE(c, r == 0 && g_armDisplaySettings.displayMode == 0 &&
                            g_armColorSettings.materialIndex[0] == 0);  // Cancel re-reads nothing
    {
        optiontest::DialogScript ok(kArmTree, armScript, IDOK);
        r = ShowArmSettingsDialog();
    }
    WB_CHILD_REQUIRE(c, r == 1 && g_armDisplaySettings.displayMode == 1 &&
                            g_armColorSettings.materialIndex[0] == 5);  // OK re-reads both sections
    auto sysScript = [&](HWND d) { SetDlgItemTextA(optiontest::SelectPage(d, kSysTree, 4), kPort, "7000"); };
    g_linkState = LINK_STATE_CONNECTED;
    {
        optiontest::DialogScript ok(kSysTree, sysScript, IDOK);
        r = RunOptionDialog(0);
    }
    // The link stays as it is: a re-read must not stop forwarding program
    // lines to a connection that is still up.
    c.Check(r == 1 && g_netSettings.port == 7000, "system OK re-reads [net]");
    c.Check(g_linkState == LINK_STATE_CONNECTED, "the link state is kept");
    return c.Failures();
}

TEST(OptionCalls, ArmAndSystemDialogsAreReadAgainAfterOkOnly)
{
    ProgramCopy copy;
    EXPECT_EQ(copy.RunChild("arm_sys_reread"), 0);
}

TEST(OptionCalls, ADialogConfirmedWithOkIsReadAgainAtOnce)
{
    ProgramCopy copy;
    copy.Write("quorixrobotarmconf.ini", "[3DEnvironment]\r\ninitviewangle=2\r\n");
    EXPECT_EQ(copy.RunChild("reread_after_ok"), 0);
}

TEST(OptionCalls, LibrariesComeOnlyFromTheProgramFolder)
{
    ProgramCopy copy({"SceneSettings.dll", "LightSettings.dll", "ArmSettings.dll", "SysSettings.dll",
                      "Selection.dll", "splash.dll"});
    EXPECT_EQ(copy.RunChild("missing_libraries"), 0);
    ProgramCopy full;
    EXPECT_EQ(full.RunChild("splash_present"), 0);
}
