#pragma once
// The test-only stand-in for LinkClient.dll (cellroster_fakelink.dll): the
// same creation function (ordinal 1) and WM_LINK_COMMAND handling, without
// sockets. It records every command and answers as the test asks.
#include <windows.h>

// How a connect is answered on the creator's reply message.
enum FakeConnectReply {
    FAKE_CONNECT_UP = 0,       // (10000, 0), then (10000, LINK_CONNECTED)
    FAKE_CONNECT_SILENT = 1,   // (10000, 0) only: a refused connection, which LinkClient does not report
    FAKE_CONNECT_FAILS = 2,    // (10000, 10061): the connect call failed at once
};

struct FakeLinkEntry {
    HWND window;        // the fake LinkClient window that got the command
    WPARAM command;     // WM_LINK_COMMAND's wParam
    char text[1024];    // connect: "a.b.c.d:port"; send: the text; else ""
};

extern "C" {
typedef void (*FakeLinkSetConnectReplyFn)(int reply);
typedef void (*FakeLinkResetFn)();
typedef int (*FakeLinkLogCountFn)();
typedef int (*FakeLinkLogEntryFn)(int index, FakeLinkEntry* entry);
typedef void (*FakeLinkPeerCloseFn)(HWND window);
typedef int (*FakeLinkCreateCountFn)();
// Any reply of the window to its creator, as LinkClient's receive thread sends them.
typedef void (*FakeLinkReplyFn)(HWND window, WPARAM code, LPARAM value);
}
