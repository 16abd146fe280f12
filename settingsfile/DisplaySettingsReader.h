#pragma once
// Readers of the display sections of "quorixrobotarmconf.ini":
// [3DEnvironment], [robarmcolor], [robarmmaterial], [robarmSettings],
// [ratrace], [light0]..[light7] and [materialset]. The named readers fill
// the module-wide records; the ...Into forms fill the caller's.
#include "LightTable.h"
#include "SettingsRecords.h"

void Read3DEnvironmentSettings(const char* iniFile);
void ReadArmColorSettings(const char* iniFile);
// Must follow ReadArmColorSettings, which clears the material fields.
void ReadArmMaterialSettings(const char* iniFile);
void ReadArmDisplaySettings(const char* iniFile);
void ReadTraceSettings(const char* iniFile);
void ReadLightSettings(const char* iniFile);
void ReadMaterialSettings(const char* iniFile);

void Read3DEnvironmentInto(const char* iniFile, ViewSettings& view);
void ReadArmColorInto(const char* iniFile, ArmColorSettings& colors);
void ReadArmMaterialInto(const char* iniFile, ArmColorSettings& colors);
void ReadArmDisplayInto(const char* iniFile, ArmDisplaySettings& display, ViewSettings& view);
void ReadTraceInto(const char* iniFile, TraceSettings& trace);
void ReadLightsInto(const char* iniFile, LightTable& lights);
void ReadMaterialInto(const char* iniFile, MaterialBlock& material);
