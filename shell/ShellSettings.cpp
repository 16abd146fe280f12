#include "ShellSettings.h"

// Zero until the first read, as the start expects.
AppSettings g_appSettings;
BarState g_barState;
int32_t g_linkState;
