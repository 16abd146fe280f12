#pragma once
// Module-wide values of ProgramPad, shared by every panel of the process:
// the run flags (each 0 or 1) and the view values that WM_CODE_COMMAND
// kinds 1-5 store. A panel's initialisation and its closing reset them.
#include <windows.h>

struct ProgramRunFlags {
    int paused = 0;     // the user paused the run
    int breakWait = 0;  // the run waits at a breakpoint line
    int ackWait = 0;    // a line was sent and no acknowledgement has arrived
    int active = 0;     // a run is in progress
    int syncWait = 0;   // after each sent line, wait until ackWait is cleared
    int syncRa = 0;     // the "Sync RA" check box
    void Reset() { *this = ProgramRunFlags(); }
    // What a stop clears; a run whose four are all 0 has been stopped.
    bool Stopped() const { return active == 0 && ackWait == 0 && breakWait == 0 && paused == 0; }
};

struct ProgramViewValues {
    static constexpr int kDefaultFontSize = 12;
    static constexpr int kMinFontSize = 8;
    static constexpr COLORREF kDefaultBackground = 0xFFFFFF;
    int fontSize = kDefaultFontSize;
    COLORREF background = kDefaultBackground;
    int value3 = 0, value4 = 0, value5 = 0;
    void Reset() { *this = ProgramViewValues(); }
};

// WM_CODE_COMMAND CODE_RUN_STATE with this value turns sync-wait mode on.
constexpr LPARAM kSyncWaitOnValue = 11;

extern ProgramRunFlags g_runFlags;
extern ProgramViewValues g_viewValues;
