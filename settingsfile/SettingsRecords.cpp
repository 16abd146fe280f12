#include "SettingsRecords.h"

// Zero until the first read, as the start expects.
AppSettings g_appSettings;
BarState g_barState;
MsgBarSettings g_msgBarSettings;
CodeSettings g_codeSettings;
CodeRunSettings g_codeRunSettings;
NetSettings g_netSettings;
DataSourceSettings g_dataSourceSettings;
SettingsPaths g_settingsPaths;
ViewSettings g_viewSettings;
ArmColorSettings g_armColorSettings;
ArmDisplaySettings g_armDisplaySettings;
TraceSettings g_traceSettings;
