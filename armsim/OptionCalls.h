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

// Results of the selection launchers.
enum SelectionCallResult { SELECT_NO_EXPORT = -1, SELECT_NO_LIBRARY = -2 };
enum SplashCallResult { SPLASH_SHOWN = 0, SPLASH_NO_LIBRARY = -1 };
