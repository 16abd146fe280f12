#pragma once
// The Connect Tool's state, module-wide (one panel per process), cleared by
// every OnInitDialog.
#include <windows.h>

#include "AppMessages.h"

enum LinkStripConnection {
    STRIP_IDLE = 0,
    STRIP_CONNECTED = 1,
    STRIP_CONNECTING = 2,
};

struct LinkStripState {
    int32_t state;
    HWND linkWindow;       // the LinkClient window, created on the first connect and kept
    char sendText[2048];   // the last text to send
    int32_t autoconnect;
    char address[32];      // peer address text, at most 31 characters
    int32_t hex;
    LinkAddress linkAddress;  // its port is the one the panel shows
    int32_t mode;
    int32_t timeout;
    int32_t retry;
    int32_t redirect;
};

extern LinkStripState g_linkStrip;
