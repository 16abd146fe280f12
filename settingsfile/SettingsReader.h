#pragma once
// Readers of the application sections of "quorixrobotarmconf.ini" ([sys],
// [tree], [msg], [code], [net], [datasource]) into the module-wide records
// of SettingsRecords.h. Each takes the settings file path; none reports
// anything: a missing file, section or key gives each key's default.

void BuildSettingsPaths();
void ReadLanguageSetting(const char* iniFile);
void ReadSysSettings(const char* iniFile);
void ReadMsgSettings(const char* iniFile);
void ReadCodeSettings(const char* iniFile);
void ReadCodeRunSettings(const char* iniFile);
void ReadNetSettings(const char* iniFile);
void ReadDataSourceSettings(const char* iniFile);
void ReadProjectSettings(const char* iniFile);

// Once at start, before the frame exists: clears the view settings, then
// builds the paths, removes the working files that writers killed during a
// write left beside the settings file, and reads every section in the
// order the readers depend on.
void ReadAllSettings();

// What the option dialogs make the simulator read again after OK.
void ReloadSceneSettings();
void ReloadLightSettings();
void ReloadArmSettings();
void ReloadSystemSettings();
