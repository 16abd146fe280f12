#pragma once
// The calls into libraries loaded for the moment of one call: the option
// dialogs, the selection back ends and the outside splash. Each loads its
// library by full path from the program folder, looks up one export, calls
// it and frees the library again.

// Dialogs: the export's result (1 = OK); 0 when the library (after one box)
// or the export is missing. After 1 the dialog's settings are read again.
int ShowSceneSettingsDialog();
int ShowLightSettingsDialog();
int ShowArmSettingsDialog();
int ShowSysSettingsDialog();

// Selection back ends: the export's result; -1 export missing; -2 library
// missing (after one box).
int SelectByColor(void* pixelColor);
int SelectByRayTriangle(void* first, void* second);

// 0 when splash.dll loaded (StartSplash called when present); -1 missing.
int ShowSplash(int languageId, int splashMode, int caller);

// The option dialog of the Options menu, type 0 system, 1 scene, 2 light,
// 3 arm; after the system dialog the Connect Tool gets its [net] values
// again. Given to CUIthreadOption as its dialog runner.
int RunOptionDialog(int type);

// The option dialog types of RunOptionDialog.
enum OptionDialogType { OPTION_SYSTEM = 0, OPTION_SCENE = 1, OPTION_LIGHT = 2, OPTION_ARM = 3 };
// The step after OK in an option dialog: reads the type's sections again,
// then lets the running view apply them (the hook), so that they show at
// once instead of at the next start.
void ReloadAndApplySettings(int type);
// The running view's apply step for a re-read of `type`; null: no view.
// context is passed back unchanged (not owned).
void SetSettingsApplyHook(void (*apply)(void* context, int type), void* context);

// Results of the selection launchers.
enum SelectionCallResult { SELECT_NO_EXPORT = -1, SELECT_NO_LIBRARY = -2 };
enum SplashCallResult { SPLASH_SHOWN = 0, SPLASH_NO_LIBRARY = -1 };
