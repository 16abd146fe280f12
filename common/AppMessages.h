#pragma once
// The one table of window messages, notification codes and panel contracts
// that cross a library boundary: frame, 3D view, panel libraries, LinkClient,
// LinkServer. Every library that sends or receives one of these includes this
// header; no message number is written anywhere else. WM_COPYDATA channels
// and the record itself are in CopyData.h.
#include <windows.h>

#include "CopyData.h"

// ---- window messages (fixed numbers 41170-41195) ------------------------------
constexpr UINT WM_FRAME_NOTIFY = 0xA0D2;     // view, NoticeWin -> frame: code / payload
constexpr UINT WM_VIEW_COMMAND = 0xA0D3;     // -> OpenGL view: parameter or command / value
constexpr UINT WM_GLTOOLBAR_CLICK = 0xA0D4;  // in-view tool bar -> main window -> view
constexpr UINT WM_LINK_NOTIFY = 0xA0D5;      // LinkServer -> host; CellRoster's LinkClient replies
constexpr UINT WM_LINK_COMMAND = 0xA0D7;     // LinkStrip, CellRoster -> LinkClient window
constexpr UINT WM_PANEL_COMMAND = 0xA0DC;    // frame -> Status Panel: item / float bits
constexpr UINT WM_TASK_COMMAND = 0xA0DD;     // frame -> Action Panel: item / value
constexpr UINT WM_CODE_COMMAND = 0xA0DE;     // frame -> program editor: kind / value
constexpr UINT WM_FEED_COMMAND = 0xA0DF;     // frame -> RT Message: item / value
constexpr UINT WM_LINK_PANEL = 0xA0E0;       // frame, LinkClient replies -> Connect Tool
constexpr UINT WM_GROUP_COMMAND = 0xA0E1;    // host -> robot group panel: kind / value
constexpr UINT WM_PANEL_NOTIFY = 0xA0E6;     // Status Panel -> frame (ignored)
constexpr UINT WM_TASK_NOTIFY = 0xA0E7;      // Action Panel -> frame: jog code / float bits
constexpr UINT WM_CODE_NOTIFY = 0xA0E8;      // program editor -> frame: code / value
constexpr UINT WM_LINK_STATUS = 0xA0E9;      // Connect Tool -> frame: what / value
constexpr UINT WM_FEED_NOTIFY = 0xA0EA;      // RT Message -> frame (ignored)
constexpr UINT WM_GROUP_NOTIFY = 0xA0EB;     // robot group panel -> host (never sent)

static_assert(WM_FRAME_NOTIFY == 41170 && WM_VIEW_COMMAND == 41171 &&
              WM_GLTOOLBAR_CLICK == 41172 && WM_LINK_NOTIFY == 41173 &&
              WM_LINK_COMMAND == 41175, "message table 41170-41175");
static_assert(WM_PANEL_COMMAND == 41180 && WM_TASK_COMMAND == 41181 &&
              WM_CODE_COMMAND == 41182 && WM_FEED_COMMAND == 41183 &&
              WM_LINK_PANEL == 41184 && WM_GROUP_COMMAND == 41185, "message table 41180-41185");
static_assert(WM_PANEL_NOTIFY == 41190 && WM_TASK_NOTIFY == 41191 &&
              WM_CODE_NOTIFY == 41192 && WM_LINK_STATUS == 41193 &&
              WM_FEED_NOTIFY == 41194 && WM_GROUP_NOTIFY == 41195, "message table 41190-41195");

// ---- bar indexes and ids -------------------------------------------------------
enum BarIndex {
    BAR_CODE = 0,   // Code Editor (ProgramPad)
    BAR_PANEL = 1,  // Status Panel (SidePanel)
    BAR_TASK = 2,   // Action Panel (TaskStrip)
    BAR_FEED = 3,   // RT Message (LiveFeed)
    BAR_LINK = 4,   // Connect Tool (LinkStrip)
    BAR_GROUP = 5,  // Robot Group (CellRoster)
    BAR_COUNT = 6,
};

// ---- close request: every panel's command message with (255, 255) ----------------
constexpr WPARAM PANEL_CLOSE_REQUEST = 255;
constexpr LPARAM PANEL_CLOSE_VALUE = 255;
constexpr LPARAM PANEL_CLOSE_BY_OK = 1;        // (255, 1): close as OK does
constexpr float PANEL_CLOSE_FLOAT = 0.99f;     // the Status Panel's close value, as float bits

// ---- floats in WPARAM/LPARAM: the float's 32 bits in the low half ------------------
inline LPARAM FloatToParam(float value)
{
    UINT32 bits;
    static_assert(sizeof bits == sizeof value, "float is 32 bits");
    memcpy(&bits, &value, sizeof bits);
    return static_cast<LPARAM>(static_cast<ULONG_PTR>(bits));  // zero-extended
}
inline float ParamToFloat(LPARAM param)
{
    UINT32 bits = static_cast<UINT32>(static_cast<ULONG_PTR>(param));  // low 32 bits
    float value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

// ---- WM_FRAME_NOTIFY codes: target x 10000 + payload kind x 1000 + count x 100 + command
enum FrameNotifyCode {
    VN_LEAVE_FULLSCREEN = 12010,
    VN_ENTER_FULLSCREEN = 12011,
    VN_CURSOR_POSITION = 15012,
    VN_ZOOM_CHANGED = 16390,
    VN_JOINT_VALUE = 33130,  // + global part index; lParam float bits
};
enum FramePayloadKind {
    FRAME_PAYLOAD_NONE = 1,
    FRAME_PAYLOAD_COMMAND = 2,
    FRAME_PAYLOAD_FLOAT = 3,
    FRAME_PAYLOAD_NONE4 = 4,
    FRAME_PAYLOAD_TEXT = 5,    // lParam points to text: only from our own process
    FRAME_PAYLOAD_VALUES = 6,  // lParam points to count int32: only from our own process
};
inline int FrameNotifyTarget(int code) { return code / 10000; }
inline int FrameNotifyKind(int code) { return (code % 10000) / 1000; }
inline int FrameNotifyCount(int code) { return (code % 1000) / 100; }
inline int FrameNotifyCommand(int code) { return code % 100; }

// ---- Status Panel (WM_PANEL_COMMAND) items -----------------------------------------
enum PanelItem {
    PANEL_RESET = -1,        // lParam 0
    PANEL_TCP_X = 100,
    PANEL_TCP_Y = 101,
    PANEL_TCP_Z = 102,
    PANEL_CLOSE = 255,       // lParam float 0.99
    PANEL_RUN_STATE = 1000,  // float: 0, 10.1, 11.11, 13.13, 21.21, 22.22, 31.31, 99.99
};

// ---- Action Panel: WM_TASK_COMMAND items, WM_TASK_NOTIFY jog codes -------------------
enum TaskItem {
    TASK_RESET = -1,
    TASK_ARM_COUNT = 1,
    TASK_HAND_COUNT = 2,
    TASK_CLOSE = 255,
};
enum TaskJogCode {
    TASK_INITIAL_POSE = 15,      // with the value 99.99
    TASK_JOG_ARM_FIRST = 161,    // 161-175: arm joint code - 161
    TASK_JOG_ARM_LAST = 175,
    TASK_JOG_HAND_FIRST = 177,   // 177-191: hand joint code - 177
    TASK_JOG_HAND_LAST = 191,
};
constexpr float TASK_INITIAL_POSE_VALUE = 99.99f;

// ---- RT Message (WM_FEED_COMMAND) items; texts by COPYDATA_BAR_TEXT -----------------
enum FeedItem {
    FEED_BK_COLOR = 1,
    FEED_ERROR_COLOR = 2,
    FEED_WARN_COLOR = 3,
    FEED_TEXT_COLOR = 4,
    FEED_FONT_SIZE = 5,
    FEED_SAVE = 6,
    FEED_LOG_TIMER = 7,
    FEED_SAVE_SEPARATELY = 8,
    FEED_CLEAR = 9,
    FEED_CLEAR_COUNT = 10,
    FEED_BK_COLOR_AGAIN = 11,
    FEED_CLOSE = 255,
};
constexpr int FEED_TEXT_LINE = 0;      // COPYDATA_BAR_TEXT code: a message line
constexpr int FEED_TEXT_LOG_PATH = 100;  // COPYDATA_BAR_TEXT code: the log folder path

// ---- program editor: WM_CODE_COMMAND kinds, WM_CODE_NOTIFY codes ---------------------
enum CodeKind {
    CODE_SHOW_MENU = 111,
    CODE_FILE = 201,
    CODE_SAVE = 202,
    CODE_SYNC_RA = 205,
    CODE_CLOSE = 255,
    CODE_RUN_STATE = 1000,
};
// With CODE_FILE (the values FILE_NEW, FILE_OPEN, FILE_CLOSE; winnt.h takes
// FILE_OPEN as a macro, hence the prefix).
enum CodeFileValue {
    CODE_FILE_NEW = 16,
    CODE_FILE_OPEN = 32,
    CODE_FILE_CLOSE = 48,
};
// The program editor's tool bar commands (WM_COMMAND to its panel window);
// a host that cannot take a run's lines stops the run as the user's Stop
// button does, and the editor's line-numbered edit is its control 1020.
constexpr int CODE_BUTTON_STOP = 802;
constexpr int CODE_EDITOR_ID = 1020;
enum RunState {
    RUN_STOPPED = 1000,
    RUN_BEGIN = 1010,
    RUN_STARTED = 1111,
    RUN_AT_BREAKPOINT = 1313,
    RUN_RESUMED = 2121,
    RUN_PAUSED = 2222,
    RUN_CONTINUED = 3131,
    RUN_FINISHED = 9999,
};

// ---- Connect Tool: WM_LINK_PANEL items (frame -> panel), WM_LINK_STATUS (panel -> frame)
enum LinkPanelItem {
    LINKPANEL_PORT = 1,
    LINKPANEL_MODE = 2,
    LINKPANEL_RETRY = 3,
    LINKPANEL_TIMEOUT = 4,
    LINKPANEL_HEX = 5,
    LINKPANEL_AUTOCONNECT = 6,
    LINKPANEL_REDIRECT = 7,
    LINKPANEL_CLOSE = 255,
};
constexpr int LINKPANEL_TEXT_ADDRESS = 10;     // COPYDATA_BAR_TEXT code: the peer address
constexpr int LINKPANEL_TEXT_SEND = 100;       // COPYDATA_BAR_TEXT code: a line to send
enum LinkStatusWhat {
    LINKSTAT_CONNECTION = 1,  // 0 connecting, 1 connected, 2 failed
    LINKSTAT_SEND = 2,        // 0 sent, 1 failed
    LINKSTAT_CLOSED = 3,      // 0 closed, 1 closed with error
};

// ---- LinkClient: WM_LINK_COMMAND commands and replies on the creator's message ------
enum LinkCommand {
    LINK_CMD_DISCONNECT = 10002,  // lParam 100 = quiet
    LINK_CMD_CONNECT = 10005,     // lParam -> LinkAddress
    LINK_CMD_CLOSE = 20000,
    LINK_CMD_SEND = 30000,        // 30000 and above; lParam -> NUL-terminated text
};
constexpr LPARAM LINK_DISCONNECT_QUIET = 100;
enum LinkReply {
    LINK_REPLY_CONNECT = 10000,
    LINK_REPLY_SEND = 10001,
    LINK_REPLY_CLOSED = 10002,
};
enum LinkReplyValue {
    LINK_CONNECTED = 10011,
    LINK_PEER_CLOSED = 20164,
    LINK_ERROR_BASE = 10100,
    LINK_CLOSED_BASE = 2000,
};
// (LINK_REPLY_CONNECT, value) when the connect could not be started.
enum LinkConnectFailure {
    LINK_FAIL_PORT = 2,             // port outside 10 to 65535
    LINK_FAIL_BUSY = 3,             // this link's engine still holds a socket
    LINK_FAIL_THREAD = 5,           // the receive thread did not start
    LINK_FAIL_NO_SOCKET = 6,        // no socket after the connect
    LINK_FAIL_LOCAL_ADDRESSES = 7,  // the host's own addresses were not readable
};
constexpr LPARAM LINK_SEND_DONE = 1;  // (LINK_REPLY_SEND, 1): sent, or its rest goes out later
constexpr int LINK_PORT_MIN = 10;
constexpr int LINK_PORT_MAX = 65535;
struct LinkAddress {
    INT32 ip1, ip2, ip3, ip4;  // dotted order: ip1 is the first number
    INT32 port;
};
static_assert(sizeof(LinkAddress) == 20, "LinkAddress is five int32");

// ---- Connect Tool: codes of its log lines on COPYDATA_LINK_LOG ---------------------------
enum LinkLogCode {
    LINKLOG_NORMAL = 0,
    LINKLOG_SEND_ERROR = 1,
    LINKLOG_CONNECT_ERROR = 2,  // a connect failure or a close error
};

// ---- LinkServer: reports on WM_LINK_NOTIFY (wParam; lParam -> text), results ------------
enum LinkServerReport {
    LINKSERVER_REPORT_STOPPED = 0,      // also every Winsock code, with its name
    LINKSERVER_REPORT_BAD_PORT = 1,
    LINKSERVER_REPORT_BUSY = 2,
    LINKSERVER_REPORT_THREAD = 3,
    LINKSERVER_REPORT_STARTED = 1000,
};
enum LinkServerStartResult {
    LINKSERVER_START_OK = 0,
    LINKSERVER_START_BAD_PORT = 2,
    LINKSERVER_START_BUSY = 3,
    LINKSERVER_START_LISTEN_FAILED = 4,
    LINKSERVER_START_THREAD_FAILED = 5,
};
enum LinkServerSendResult {
    LINKSERVER_SEND_OK = 0,         // sent, or its rest goes out later
    LINKSERVER_SEND_FAILED = 1,
    LINKSERVER_SEND_NO_SOCKET = 5,  // client socket 0
};
extern "C" {
typedef int (*StartLinkServerFn)(HWND host, const int ip[4], int port);  // ordinal 1
typedef int (*StopLinkServerFn)();                                        // ordinal 2
typedef int (*SendLinkServerDataFn)(UINT32 clientSocket, const char* data, int length);  // 3
}

// ---- robot group panel: WM_GROUP_COMMAND kinds ---------------------------------------
enum GroupPanelKind {
    GROUPPANEL_FONT_HEIGHT = 1,
    GROUPPANEL_BK_COLOR = 2,
    GROUPPANEL_CLOSE = 255,
};
constexpr int GROUPPANEL_TEXT_DB_PATH = 0;  // COPYDATA_BAR_TEXT code: database path

// ---- panel creation functions (ordinal 1 of each panel library) -----------------------
extern "C" {
typedef HWND (*CreateProgramPadFn)(HWND parent, HWND notifyWnd, int notifyMsg, LANGID language);
typedef HWND (*CreateSidePanelFn)(HWND parent, HWND notifyWnd, UINT notifyMsg, int style,
                                  LANGID language);
typedef HWND (*CreateTaskStripFn)(HWND parent, HWND notifyWnd, UINT notifyMsg, LANGID language);
typedef HWND (*CreateLiveFeedFn)(HWND parent, HWND notifyWnd, UINT notifyMsg, int style,
                                 LANGID language);
typedef HWND (*CreateLinkStripFn)(HWND parent, HWND notifyWnd, UINT notifyMsg, LANGID language,
                                  int reserved);
typedef HWND (*CreateCellRosterFn)(HWND parent, HWND notifyWnd, UINT notifyMsg, int style,
                                   LANGID language);
typedef HWND (*CreateNoticeWinFn)(LANGID language, UINT notifyMsg, HWND notifyWnd,
                                  const char* text, int width, int seconds);
typedef HWND (*CreateLinkClientFn)(HWND creator, UINT replyMessage);
}
