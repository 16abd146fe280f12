#include "ShellSettings.h"

// Zero (not connected) until the Connect Tool reports.
int32_t g_linkState;
