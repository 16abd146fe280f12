#include "PanelHostFrame.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "AppMessageBox.h"
#include "BoxQuote.h"
#include "BarMessenger.h"
#include "CopyData.h"
#include "MsgMacros.h"
#include "PanelLibrary.h"
#include "ResourceText.h"
#include "SettingsRecords.h"
#include "ShellSettings.h"

namespace {

const char kNoticeLibrary[] = "NoticeWin.dll";
const int kNoticeWidth = 100;
const int kNoticeSeconds = 3;
const UINT kNoticeFailText = 2102, kNoticeCaption = 2100;
const int kFrameTextBytes = 512;

// Reports of a stopped run: "Sync RA" ticked while no controller is
// connected; the line from which the program was not sent (%d its number
// in the editor's margin, %s its text), or the same without the number.
const UINT kRunNotConnectedText = 2240, kRunNotSentText = 2241, kRunNotSentNoNumberText = 2242;
const UINT kErrorCaption = 2002;
// The same in English, for a language library that lacks them: the user
// must learn that the program did not go out, in some language.
const char kRunNotConnectedEnglish[] =
    "Sync RA is ticked but no robot controller is connected: the program was not run. Connect in the "
    "Connect Tool first, or clear Sync RA to run the program without the controller.";
const char kRunNotSentEnglish[] =
    "The program was not sent to the robot controller from line %d on (%s): the connection is down or "
    "the line could not be sent. The run is stopped.";
const char kRunNotSentNoNumberEnglish[] =
    "The program was not sent to the robot controller from the line %s on: the connection is down or "
    "the line could not be sent. The run is stopped.";

std::string TextOr(UINT id, const char* english)
{
    std::string text = CResourceText::Load(id);
    return text.empty() ? english : text;
}

// Posted by the frame to itself: report a halted run (wParam the reason).
const UINT WM_RUN_HALTED = WM_APP + 0x2E1;

// Frame notification targets and the view's commands (target 1).
const int kTargetView = 1, kTargetScene = 3;
const int kCommandLeaveFullScreen = 10, kCommandEnterFullScreen = 11, kCommandCursorText = 12;
const int kJointValueCommandBase = VN_JOINT_VALUE % 100;

struct Area {
    const char* begin;
    size_t bytes;
};
std::vector<Area>& PayloadAreas()
{
    static std::vector<Area> areas;
    return areas;
}

// The registered area that holds [p, p + bytes), or null.
const Area* AreaHolding(const void* p, size_t bytes)
{
    const char* c = static_cast<const char*>(p);
    for (const Area& a : PayloadAreas())
        if (c >= a.begin && bytes <= a.bytes && static_cast<size_t>(c - a.begin) <= a.bytes - bytes)
            return &a;
    return nullptr;
}

// A message another thread or process sent is never taken with a pointer.
bool SentFromOutside()
{
    return (::InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK)) != 0;
}

// Payload kind 5: at most 511 characters of the text, which must end inside
// its area; false when the pointer cannot be trusted.
bool ReadTextPayload(LPARAM payload, char (&textOut)[kFrameTextBytes])
{
    const char* text = reinterpret_cast<const char*>(payload);
    const Area* area = SentFromOutside() ? nullptr : AreaHolding(text, 1);
    if (!area)
        return false;
    const size_t room = area->bytes - static_cast<size_t>(text - area->begin);
    const size_t length = strnlen(text, room < kFrameTextBytes - 1 ? room : kFrameTextBytes - 1);
    std::memcpy(textOut, text, length);
    textOut[length] = '\0';
    return true;
}

struct RunStateShown {
    int state;
    float shown;
};
const RunStateShown kRunStates[] = {
    {RUN_STOPPED, 10.1f},   {RUN_BEGIN, 0.0f},      {RUN_STARTED, 11.11f},   {RUN_AT_BREAKPOINT, 13.13f},
    {RUN_RESUMED, 21.21f},  {RUN_PAUSED, 22.22f},   {RUN_CONTINUED, 31.31f}, {RUN_FINISHED, 99.99f},
};

struct LinkStatusRow {
    int what;
    int value;
    int newState;  // -1: unchanged
    UINT text;     // the text pane 0 shows
};
// Pane 0 shows the latest report. A sent line says so too ("Send Data OK"):
// a pane left as it was kept "Send Data Error" of one refused send through
// every line sent after it, so the user saw a failure that had passed.
const LinkStatusRow kLinkStatus[] = {
    {LINKSTAT_CONNECTION, 0, LINK_STATE_IDLE, 2231},      {LINKSTAT_CONNECTION, 1, LINK_STATE_CONNECTED, 2232},
    {LINKSTAT_CONNECTION, 2, LINK_STATE_FAILED, 2234},    {LINKSTAT_SEND, 0, -1, 2238},
    {LINKSTAT_SEND, 1, -1, 2239},                         {LINKSTAT_CLOSED, 0, LINK_STATE_IDLE, 2235},
    {LINKSTAT_CLOSED, 1, LINK_STATE_IDLE, 2236},
};

}  // namespace

IMPLEMENT_DYNAMIC(CPanelHostFrame, CShellFrame)

BEGIN_MESSAGE_MAP(CPanelHostFrame, CShellFrame)
    ON_WM_COPYDATA()                           // BOOL OnCopyData(CWnd*, COPYDATASTRUCT*)
    ON_MESSAGE(WM_FRAME_NOTIFY, OnFrameNotify) // LRESULT OnFrameNotify(WPARAM code, LPARAM payload)
    ON_MESSAGE(WM_TASK_NOTIFY, OnTaskNotify)   // LRESULT OnTaskNotify(WPARAM code, LPARAM step)
    ON_MESSAGE(WM_CODE_NOTIFY, OnCodeNotify)   // LRESULT OnCodeNotify(WPARAM code, LPARAM value)
    ON_MESSAGE(WM_LINK_STATUS, OnLinkStatus)   // LRESULT OnLinkStatus(WPARAM what, LPARAM value)
    ON_MESSAGE(WM_PANEL_NOTIFY, NoOperation)   // LRESULT NoOperation(WPARAM, LPARAM)
    ON_MESSAGE(WM_FEED_NOTIFY, NoOperation)    // LRESULT NoOperation(WPARAM, LPARAM)
    ON_MESSAGE(WM_GROUP_NOTIFY, NoOperation)   // LRESULT NoOperation(WPARAM, LPARAM)
    ON_MESSAGE(WM_RUN_HALTED, OnRunHalted)     // LRESULT OnRunHalted(WPARAM reason, LPARAM)
END_MESSAGE_MAP()

void CPanelHostFrame::AllowPayloadArea(const void* area, size_t bytes)
{
    if (area && bytes > 0 && !AreaHolding(area, bytes))
        PayloadAreas().push_back({static_cast<const char*>(area), bytes});
}

void CPanelHostFrame::ForgetPayloadAreas()
{
    PayloadAreas().clear();
}

void CPanelHostFrame::JogJoint(int, float)
{
}

LRESULT CPanelHostFrame::NoOperation(WPARAM, LPARAM)
{
    return 0;
}

// Records of any process arrive here: each is read only through the
// checks of ReadCopyDataText (size 3364, channel, kind, text length).
BOOL CPanelHostFrame::OnCopyData(CWnd*, COPYDATASTRUCT* data)
{
    char text[kCopyDataTextBytes];
    int code = 0;
    if (!data)
        return static_cast<BOOL>(Default());
    switch (data->dwData) {
    case COPYDATA_MODEL_TITLE:
        if (ReadCopyDataText(data, COPYDATA_MODEL_TITLE, nullptr, text) != COPYDATA_REJECTED)
            SetTitleText(text);
        break;
    case COPYDATA_PROGRAM_TEXT: {
        int length = ReadCopyDataText(data, COPYDATA_PROGRAM_TEXT, &code, text);
        if (length == COPYDATA_REJECTED)
            break;
        if (code == PROGRAM_TEXT_PATH)
            SetTitleText(text);
        else if (code == PROGRAM_TEXT_LINE)
            ForwardProgramLine(length, text);
        break;
    }
    case COPYDATA_LINK_LOG: {
        int length = ReadCopyDataText(data, COPYDATA_LINK_LOG, &code, text);
        if (length == COPYDATA_REJECTED)
            break;
        CBarMessenger().SendTextToBar(BAR_FEED, length, text, code);
        if (g_barState.msgbar == 0 && (code == 1 || code == 2))
            ShowNotice(text);
        break;
    }
    default:
        break;  // received bytes (512, 1024) and unknown channels: ignored
    }
    return static_cast<BOOL>(Default());
}

// With "Sync RA" ticked every line of the run is meant for the controller:
// a line dropped here, and every line after it, used to vanish while the
// editor stepped on and reported the run finished. The run now stops at
// the first line that cannot go out.
void CPanelHostFrame::ForwardProgramLine(int length, const char* text)
{
    if (SyncRA() != 1 || length <= 0 || !text)
        return;
    bool sent = false;
    if (g_linkState == LINK_STATE_CONNECTED) {
        // The Connect Tool reports every send it makes before the record
        // returns (LinkClient answers inside its send command, a rest left
        // pending included); a line it drops (its own state not connected,
        // LinkClient without a socket, no Connect Tool) gets no report at
        // all, so only a report of success counts as sent.
        m_sendFailed = false;
        m_sendOk = false;
        m_forwarding = true;
        CBarMessenger().SendTextToBar(BAR_LINK, length, text, LINKPANEL_TEXT_SEND);
        m_forwarding = false;
        sent = m_sendOk && !m_sendFailed;
    }
    if (!sent)
        HaltRun(HALT_LINE_NOT_SENT, text);
}

void CPanelHostFrame::HaltRun(RunHalt reason, const char* line)
{
    if (m_haltPending)
        return;  // one report per run: its first unsent line
    m_haltPending = true;
    m_haltLine = line ? line : "";
    if (HWND pad = g_barState.programPadWnd)
        ::SendMessageA(pad, WM_COMMAND, MAKEWPARAM(CODE_BUTTON_STOP, BN_CLICKED), 0);
    PostMessage(WM_RUN_HALTED, static_cast<WPARAM>(reason), 0);
}

std::string CPanelHostFrame::RunHaltText(int reason) const
{
    if (reason == HALT_NOT_CONNECTED)
        return TextOr(kRunNotConnectedText, kRunNotConnectedEnglish);
    // The stopped run has selected the line that did not go out.
    int number = -1;
    HWND editor = g_barState.programPadWnd ? ::GetDlgItem(g_barState.programPadWnd, CODE_EDITOR_ID) : nullptr;
    if (editor) {
        DWORD start = 0;
        ::SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        number = static_cast<int>(::SendMessageA(editor, EM_LINEFROMCHAR, start, 0));
    }
    // The line's head names it: a line of one long word, quoted whole, made
    // the box wider than the screen.
    const std::string head = BoxLineHead(m_haltLine);
    char text[1024];
    if (number >= 0)
        std::snprintf(text, sizeof text, TextOr(kRunNotSentText, kRunNotSentEnglish).c_str(), number, head.c_str());
    else
        std::snprintf(text, sizeof text, TextOr(kRunNotSentNoNumberText, kRunNotSentNoNumberEnglish).c_str(),
                      head.c_str());
    return text;
}

// Shown once the stopped run has returned: a box's own message loop
// inside the run would have let the editor go on before it showed the line.
LRESULT CPanelHostFrame::OnRunHalted(WPARAM reason, LPARAM)
{
    if (!m_haltPending)
        return 0;
    const std::string text = RunHaltText(static_cast<int>(reason));
    m_haltPending = false;
    CBarMessenger().SendTextToBar(BAR_FEED, static_cast<int>(text.size()), text.c_str(), LINKLOG_CONNECT_ERROR);
    AppMessageBox(m_hWnd, text.c_str(), CResourceText::Load(kErrorCaption).c_str(), MB_ICONERROR);
    return 0;
}

void CPanelHostFrame::ShowNotice(const char* text)
{
    auto create = reinterpret_cast<CreateNoticeWinFn>(reinterpret_cast<void*>(LoadPanelFunction(kNoticeLibrary)));
    HWND notice = create ? create(static_cast<LANGID>(g_appSettings.languageId), WM_FRAME_NOTIFY, m_hWnd, text,
                                  kNoticeWidth, kNoticeSeconds)
                         : nullptr;
    ::SetForegroundWindow(m_hWnd);
    if (!notice)
        AppMessageBox(m_hWnd, CResourceText::Load(kNoticeFailText).c_str(),
                      CResourceText::Load(kNoticeCaption).c_str(), MB_ICONERROR);
}

LRESULT CPanelHostFrame::OnFrameNotify(WPARAM code, LPARAM payload)
{
    const int c = static_cast<int>(code);
    const int target = FrameNotifyTarget(c), kind = FrameNotifyKind(c), command = FrameNotifyCommand(c);
    if (target == kTargetView) {
        char text[kFrameTextBytes];
        if (command == kCommandLeaveFullScreen && kind == FRAME_PAYLOAD_COMMAND)
            LeaveFullScreen();
        else if (command == kCommandEnterFullScreen && kind == FRAME_PAYLOAD_COMMAND)
            EnterFullScreen();
        else if (command == kCommandCursorText && kind == FRAME_PAYLOAD_TEXT && ReadTextPayload(payload, text))
            SetStatusText(1, text);
    } else if (target == kTargetScene && kind == FRAME_PAYLOAD_FLOAT) {
        // The scene numbers parts globally (base parts first); the Status
        // Panel numbers joints as the start data does.
        IPanelDataSource* source = GetPanelDataSource();
        int item = source ? source->PanelItemOfPart(command - kJointValueCommandBase) : 0;
        if (item > 0)
            CBarMessenger().SendPanelValue(BAR_PANEL, item, ParamToFloat(payload));
    }
    // Payload kind 6 (values) has no receiver in this frame; it is not read.
    return 0;
}

LRESULT CPanelHostFrame::OnTaskNotify(WPARAM code, LPARAM step)
{
    JogJoint(static_cast<int>(code), ParamToFloat(step));
    return 0;
}

LRESULT CPanelHostFrame::OnCodeNotify(WPARAM code, LPARAM value)
{
    const int v = static_cast<int>(value);
    switch (static_cast<int>(code)) {
    case CODE_FILE:
        if (v == CODE_FILE_CLOSE)
            SetTitleText("");
        break;
    case CODE_SYNC_RA:
        if (v == 0 || v == 1)
            SyncRA() = v;
        break;
    case CODE_RUN_STATE:
        OnRunState(v);
        break;
    default:
        break;
    }
    return 0;
}

void CPanelHostFrame::OnRunState(int state)
{
    for (const RunStateShown& r : kRunStates)
        if (r.state == state) {
            CBarMessenger().SendFloatToBar(BAR_PANEL, PANEL_RUN_STATE, r.shown);
            break;
        }
    // A run meant for the controller while none is connected would send
    // nothing without a word: it is stopped before its first line (after
    // its begin state went out, so the panel ends on "stopped").
    if (state == RUN_BEGIN && SyncRA() == 1 && g_linkState != LINK_STATE_CONNECTED)
        HaltRun(HALT_NOT_CONNECTED, nullptr);
}

LRESULT CPanelHostFrame::OnLinkStatus(WPARAM what, LPARAM value)
{
    for (const LinkStatusRow& r : kLinkStatus) {
        if (r.what != static_cast<int>(what) || r.value != static_cast<int>(value))
            continue;
        if (r.newState >= 0)
            g_linkState = r.newState;
        if (m_forwarding && r.what == LINKSTAT_SEND)
            (r.value == 1 ? m_sendFailed : m_sendOk) = true;  // the line being forwarded
        SetStatusText(0, CResourceText::Load(r.text).c_str());
        return 0;
    }
    return 0;
}
