/*
 * Runs the option dialogs, the selection back ends and the splash, each from a library loaded from
 * the program folder for that one call. CScopedLibrary frees the library when the call's scope
 * ends. A dialog result of 1 makes ReloadAndApplySettings read that dialog's settings sections
 * again. It then calls the hook stored by SetSettingsApplyHook, passing the context it was given.
 * RunOptionDialog picks the dialog by type and, after a confirmed system dialog, sends the [net]
 * values to the Connect Tool.
 */
#include "OptionCalls.h"

#include <string>

#include "AppMessageBox.h"
#include "ArmResourceIds.h"
#include "BarSeams.h"
#include "ResourceText.h"
#include "ScopedLibrary.h"
#include "SettingsReader.h"
#include "SettingsRecords.h"
#include "StdAPI.h"

namespace {

typedef int (*DialogFn)(int languageId);
typedef int (*SelectColorFn)(void*);
typedef int (*SelectRayFn)(void*, void*);
typedef void (*SplashFn)(int, int, int);

// Libraries are named by their full path in the program folder: the search
// path (current folder, PATH) must not be able to supply a stand-in.
HMODULE LoadFromProgramFolder(const char* fileName)
{
    char folder[kStdPathBytes] = {};
    // The file name is appended to the folder text with no separator added in between.
    CStdAPI::GetExeDirectory(folder);
    std::string path = std::string(folder) + fileName;
    return LoadLibraryExA(path.c_str(), nullptr, 0);
}

// The boxes of a missing library have no caption of their own.
void MissingLibraryBox(UINT textId)
{
    AppMessageBox(nullptr, CResourceText::Load(textId).c_str(), nullptr, MB_OK);
}

// The hook and its context stay null until SetSettingsApplyHook; ReloadAndApplySettings skips the
// call while the hook is null.
void (*g_applySettings)(void*, int) = nullptr;
void* g_applyContext = nullptr;

int RunDialogLibrary(const char* fileName, const char* exportName, UINT missingText, int type)
{
    int result = 0;
    {
        CScopedLibrary lib(LoadFromProgramFolder(fileName));
        if (!lib.get()) {
            MissingLibraryBox(missingText);
            return 0;
        }
        // A missing export leaves result at 0, which counts like Cancel, and no box is shown.
        if (auto show = lib.Export<DialogFn>(exportName))
            result = show(g_appSettings.languageId);
    }
    if (result == 1)
        ReloadAndApplySettings(type);
    return result;
}

}  // namespace

void SetSettingsApplyHook(void (*apply)(void* context, int type), void* context)
{
    g_applySettings = apply;
    g_applyContext = context;
}

void ReloadAndApplySettings(int type)
{
    switch (type) {
    case OPTION_SYSTEM: ReloadSystemSettings(); break;
    case OPTION_SCENE: ReloadSceneSettings(); break;
    case OPTION_LIGHT: ReloadLightSettings(); break;
    case OPTION_ARM: ReloadArmSettings(); break;
    // An unknown type neither reads settings nor calls the hook.
    default: return;
    }
    if (g_applySettings)
        g_applySettings(g_applyContext, type);
}

int ShowSceneSettingsDialog()
{
    return RunDialogLibrary("SceneSettings.dll", "ShowSceneSettings", IDS_LOAD_SCENE_FAIL, OPTION_SCENE);
}

int ShowLightSettingsDialog()
{
    return RunDialogLibrary("LightSettings.dll", "ShowOptionGLLight", IDS_LOAD_LIGHT_FAIL, OPTION_LIGHT);
}

int ShowArmSettingsDialog()
{
    return RunDialogLibrary("ArmSettings.dll", "ShowArmSettings", IDS_LOAD_ARMSET_FAIL, OPTION_ARM);
}

int ShowSysSettingsDialog()
{
    return RunDialogLibrary("SysSettings.dll", "ShowSysSettings", IDS_LOAD_SYSSET_FAIL, OPTION_SYSTEM);
}

int SelectByColor(void* pixelColor)
{
    CScopedLibrary lib(LoadFromProgramFolder("Selection.dll"));
    if (!lib.get()) {
        MissingLibraryBox(IDS_LOAD_SELECTION_FAIL);
        return SELECT_NO_LIBRARY;
    }
    auto select = lib.Export<SelectColorFn>("Sel_ColorSel");
    // The library is freed when lib leaves scope, after the export has returned.
    return select ? select(pixelColor) : SELECT_NO_EXPORT;
}

int SelectByRayTriangle(void* first, void* second)
{
    CScopedLibrary lib(LoadFromProgramFolder("Selection.dll"));
    if (!lib.get()) {
        MissingLibraryBox(IDS_LOAD_SELECTION_FAIL);
        return SELECT_NO_LIBRARY;
    }
    auto select = lib.Export<SelectRayFn>("Sel_RayTriangleSel");
    return select ? select(first, second) : SELECT_NO_EXPORT;
}

int ShowSplash(int languageId, int splashMode, int caller)
{
    CScopedLibrary lib(LoadFromProgramFolder("splash.dll"));
    if (!lib.get()) {
        MissingLibraryBox(IDS_LOAD_SPLASH_FAIL);
        return SPLASH_NO_LIBRARY;
    }
    if (auto start = lib.Export<SplashFn>("StartSplash"))
        start(languageId, splashMode, caller);
    // This is returned whether or not the StartSplash export was found.
    return SPLASH_SHOWN;
}

int RunOptionDialog(int type)
{
    switch (type) {
    case 0: {
        int result = ShowSysSettingsDialog();
        // Only a confirmed dialog re-read [net]. After Cancel the Connect
        // Tool keeps what it shows: sent again, its address and port boxes
        // went back to the file's values while it stayed connected to the
        // address the user had typed.
        if (result == 1)
            SendNetSettingsToConnectTool();
        return result;
    }
    case 1:
        return ShowSceneSettingsDialog();
    case 2:
        return ShowLightSettingsDialog();
    case 3:
        return ShowArmSettingsDialog();
    // An unknown type opens no dialog and returns 0, like Cancel.
    default:
        return 0;
    }
}
