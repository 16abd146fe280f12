/*
 * Stands in for a link client window without sockets. CreateLinkClient makes a hidden popup owned
 * by the creator and keeps the creator and its reply message in the window's user data. Each
 * WM_LINK_COMMAND is logged and then answered at once by SendMessage to the creator, so the
 * creator handles the reply before its own command returns. The log, the chosen connect answer and
 * the creation count are process-wide, shared by every fake window, and only FakeLinkReset sets
 * them back.
 */
#include "FakeLinkClient.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "AppMessages.h"

namespace {

struct FakeLink {
    HWND creator;
    UINT replyMessage;
};

std::vector<FakeLinkEntry> g_log;
int g_connectReply = FAKE_CONNECT_UP;
int g_created = 0;
const char kClassName[] = "CellRosterFakeLink";

void Log(HWND window, WPARAM command, const char* text)
{
    FakeLinkEntry entry = {};
    entry.window = window;
    entry.command = command;
    // A null text leaves the entry's text empty, as the entry starts zeroed; a longer text is cut
    // to fit the 1024-byte field.
    if (text != nullptr)
        snprintf(entry.text, sizeof entry.text, "%s", text);
    g_log.push_back(entry);
}

void Reply(HWND window, WPARAM code, LPARAM value)
{
    auto* link = reinterpret_cast<FakeLink*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // After WM_NCDESTROY the user data is 0, so a destroyed window sends no reply.
    if (link != nullptr)
        SendMessageA(link->creator, link->replyMessage, code, value);
}

void OnLinkCommand(HWND window, WPARAM command, LPARAM argument)
{
    if (command == LINK_CMD_CONNECT) {
        const auto* address = reinterpret_cast<const LinkAddress*>(argument);
        char text[64];
        snprintf(text, sizeof text, "%d.%d.%d.%d:%d", address->ip1, address->ip2, address->ip3, address->ip4,
                 address->port);
        Log(window, command, text);
        // FAKE_CONNECT_FAILS gives a single reply of 10061. Any other setting first replies 0, and
        // only FAKE_CONNECT_UP follows that with LINK_CONNECTED.
        if (g_connectReply == FAKE_CONNECT_FAILS) {
            Reply(window, LINK_REPLY_CONNECT, 10061);
            return;
        }
        Reply(window, LINK_REPLY_CONNECT, 0);
        if (g_connectReply == FAKE_CONNECT_UP)
            Reply(window, LINK_REPLY_CONNECT, LINK_CONNECTED);
    } else if (command == LINK_CMD_DISCONNECT) {
        Log(window, command, nullptr);
        if (argument != LINK_DISCONNECT_QUIET)
            Reply(window, LINK_REPLY_CLOSED, LINK_CLOSED_BASE);
    } else if (command == LINK_CMD_CLOSE) {
        Log(window, command, nullptr);
        DestroyWindow(window);
    } else if (command >= LINK_CMD_SEND) {
        Log(window, command, reinterpret_cast<const char*>(argument));
        Reply(window, LINK_REPLY_SEND, 1);
    }
}

LRESULT CALLBACK FakeLinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LINK_COMMAND) {
        OnLinkCommand(window, wParam, lParam);
        return 0;
    }
    if (message == WM_NCDESTROY)
        delete reinterpret_cast<FakeLink*>(SetWindowLongPtrA(window, GWLP_USERDATA, 0));
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

extern "C" HWND CreateLinkClient(HWND creator, UINT replyMessage)
{
    // This static initialiser registers the class once per process; the instance handle is the
    // fake library's own module.
    static ATOM atom = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = FakeLinkProc;
        wc.hInstance = GetModuleHandleA("cellroster_fakelink.dll");
        wc.lpszClassName = kClassName;
        return RegisterClassA(&wc);
    }();
    (void)atom;
    // Hidden and owned by the creator's window, as LinkClient's dialog is.
    HWND window = CreateWindowExA(0, kClassName, "fake link", WS_POPUP, 0, 0, 10, 10, creator, nullptr,
                                  GetModuleHandleA("cellroster_fakelink.dll"), nullptr);
    if (window == nullptr)
        return nullptr;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new FakeLink{creator, replyMessage}));
    ++g_created;
    return window;
}

extern "C" void FakeLinkSetConnectReply(int reply) { g_connectReply = reply; }

extern "C" void FakeLinkReset()
{
    g_log.clear();
    g_connectReply = FAKE_CONNECT_UP;
    g_created = 0;
}

extern "C" int FakeLinkLogCount() { return static_cast<int>(g_log.size()); }

extern "C" int FakeLinkLogEntry(int index, FakeLinkEntry* entry)
{
    // An index out of range returns 0 and leaves *entry untouched.
    if (index < 0 || index >= static_cast<int>(g_log.size()))
        return 0;
    *entry = g_log[static_cast<size_t>(index)];
    return 1;
}

extern "C" void FakeLinkPeerClose(HWND window) { Reply(window, LINK_REPLY_CONNECT, LINK_PEER_CLOSED); }

extern "C" int FakeLinkCreateCount() { return g_created; }

extern "C" void FakeLinkReply(HWND window, WPARAM code, LPARAM value) { Reply(window, code, value); }
