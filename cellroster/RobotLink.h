#pragma once
// Carries every message of the robot group panel to a robot arm's
// LinkClient window (synchronous SendMessageA). No state of its own but the
// LinkClient library, which is loaded once from the program folder by its
// full path and stays loaded while its windows may live.
#include <windows.h>

#include "AppMessages.h"

constexpr int kMaxCommandChars = 511;  // SendText cuts longer commands

// SendCommand results.
enum RobotLinkSendResult {
    ROBOTLINK_SENT = 0,
    ROBOTLINK_NOTHING_SENT = 1,
};

class CRobotLink {
public:
    CRobotLink() = default;
    ~CRobotLink() = default;

    // window null: creates a LinkClient window that replies to
    // `replyWindow` with WM_LINK_NOTIFY; then, when there is a window, sends
    // it LINK_CMD_CONNECT with the address. The window, or null when none
    // could be made (a missing LinkClient library is reported to the user
    // here, once per attempt, in a box owned by replyWindow).
    HWND Connect(HWND replyWindow, HWND window, const LinkAddress& address);
    // LINK_CMD_DISCONNECT with lParam. 0.
    int Disconnect(HWND window, LPARAM lParam);
    // LINK_CMD_SEND + length with the text; nothing when length is 0.
    int SendCommand(HWND window, const char* text, int length);
    // The text cut to kMaxCommandChars, through SendCommand.
    int SendText(HWND window, const char* text);
    // LINK_CMD_CLOSE: quiet disconnect, then the window ends itself. 0.
    int Close(HWND window);

    // The file name of the LinkClient library in the program folder;
    // "LinkClient.dll" unless a test names its stand-in.
    static void SetLibraryName(const char* fileName);
    static const char* LibraryName();
};
