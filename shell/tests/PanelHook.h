#pragma once
// Records, in the order they were sent, the panel messages and WM_COPYDATA
// records that windows of this thread receive (a WH_CALLWNDPROC hook), so a
// test sees what the frame sent the panels, start data included, without
// standing in for the panel libraries.
#include <windows.h>

#include <string>
#include <vector>

struct PanelMessage {
    HWND window;
    UINT msg;
    INT_PTR wParam;
    LPARAM lParam;
    // WM_COPYDATA: the channel, the record's code and text.
    ULONG_PTR channel = 0;
    int code = 0;
    std::string text;

    float Float() const;  // the float in the low 32 bits of lParam
};

class PanelHook {
public:
    PanelHook();
    ~PanelHook();
    PanelHook(const PanelHook&) = delete;
    PanelHook& operator=(const PanelHook&) = delete;

    const std::vector<PanelMessage>& All() const;
    // The messages `msg` (WM_COPYDATA: records of `channel`) to `window`
    // (null: any window).
    std::vector<PanelMessage> Of(UINT msg, HWND window = nullptr, ULONG_PTR channel = 0) const;
    void Clear();
};
