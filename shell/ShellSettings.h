#pragma once
// The records every simulator shell keeps, one module-wide instance each:
// the application settings the bars and panels use, the bars' state and the
// frame's connection state. The arm simulator fills them from its settings
// file (SettingsRecords.h adds its own records); a shell without a settings
// file leaves them zero.
#include <windows.h>

#include <cstdint>

struct AppSettings {
    int32_t languageId;
    int32_t runmode;
    int32_t server;
    int32_t splash;
    int32_t splashmode;
    int32_t fontrTree;
    int32_t treebkcolor;   // COLORREF
    int32_t baredge;
    int32_t casamecolumn;
};

// Flags from [sys] that also follow what the user does with the bars; the
// full-screen flag and the panel windows belong to the frame and are never
// touched by the readers.
struct BarState {
    int32_t noXPmenu;
    int32_t codebar;
    int32_t sidepanel;
    int32_t taskstrip;
    int32_t msgbar;
    int32_t linkstrip;
    int32_t groupbar;
    int32_t toolbartext;
    int32_t statusbar;
    int32_t fullScreen;
    HWND taskStripWnd;
    HWND sidePanelWnd;
    HWND liveFeedWnd;
    HWND linkStripWnd;
    HWND programPadWnd;
    HWND cellRosterWnd;
    int32_t groupbar2;
};

// The frame's connection state: 0 not connected, 1 connected, 2 connect
// failed; written from what the Connect Tool reports.
enum LinkState { LINK_STATE_IDLE = 0, LINK_STATE_CONNECTED = 1, LINK_STATE_FAILED = 2 };

extern AppSettings g_appSettings;
extern BarState g_barState;
extern int32_t g_linkState;
