#pragma once
// The frame's connection state, one module-wide instance: 0 not connected,
// 1 connected, 2 connect failed; written from what the Connect Tool
// reports. Not a setting: no settings file holds it (the records the bars
// and panels read from the settings file are in SettingsRecords.h).
#include <cstdint>

enum LinkState { LINK_STATE_IDLE = 0, LINK_STATE_CONNECTED = 1, LINK_STATE_FAILED = 2 };

extern int32_t g_linkState;
