// LiveFeed.dll: the RT Message panel. A list of message lines, newest
// last, at most kMaxLines (the oldest go first): the lines the host sends
// as COPYDATA_BAR_TEXT records (code 100 is the log folder, not a line)
// and the lines the workbench writes to the shared message ring (every
// joint move writes one), read on a timer. The host's feed items set the
// colours; item 255 closes the panel.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "AppMessages.h"
#include "MemoryData.h"
#include "PanelKit.h"
#include "TextBuffer.h"

namespace {

using panelkit::Instance;

const char kClassName[] = "QuorixLiveFeed";
const int kListId = 100;
const int kMaxLines = 500;
const UINT_PTR kRingTimer = 1;
const UINT kRingPeriodMs = 200;

struct LiveFeed {
    HWND list = nullptr;
    COLORREF background = RGB(255, 255, 255);
    COLORREF text = RGB(0, 0, 0);
    HBRUSH brush = nullptr;
    std::string logFolder;
    uint32_t ringSeen = 0;  // ring lines written before the ones still to show
    bool ringOpen = false;
};

void AddLine(LiveFeed& f, const char* line)
{
    while (SendMessageA(f.list, LB_GETCOUNT, 0, 0) >= kMaxLines)
        SendMessageA(f.list, LB_DELETESTRING, 0, 0);
    LRESULT at = SendMessageA(f.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    if (at >= 0)
        SendMessageA(f.list, LB_SETTOPINDEX, static_cast<WPARAM>(at), 0);
}

uint32_t RingWriteCount()
{
    auto* ring = static_cast<const TextMsgBlock*>(g_pTextMsgView);
    return ring ? static_cast<uint32_t>(*static_cast<const volatile int32_t*>(&ring->header.writeCount)) : 0;
}

// The ring lines written since the last look; when more came than the
// list keeps, only the newest.
void ReadRing(LiveFeed& f)
{
    if (!f.ringOpen)
        return;
    const uint32_t count = RingWriteCount();
    if (count < f.ringSeen)  // the ring was cleared
        f.ringSeen = 0;
    uint32_t first = count - f.ringSeen > static_cast<uint32_t>(kMaxLines) ? count - kMaxLines : f.ringSeen;
    char line[kTextMsgLineBuffer];
    for (uint32_t n = first; n < count; ++n)
        if (CTextBuffer().GetLine(static_cast<int>(n % kTextMsgSlots), line) > 0)
            AddLine(f, line);
    f.ringSeen = count;
}

void OnBarText(LiveFeed& f, const COPYDATASTRUCT* data)
{
    char text[kCopyDataTextBytes];
    int code = 0;
    if (ReadCopyDataText(data, COPYDATA_BAR_TEXT, &code, text) == COPYDATA_REJECTED)
        return;
    if (code == FEED_TEXT_LOG_PATH)
        f.logFolder = text;
    else if (text[0])
        AddLine(f, text);
}

void OnFeedCommand(HWND hwnd, LiveFeed& f, int item, LPARAM value)
{
    switch (item) {
    case FEED_CLOSE:
        DestroyWindow(hwnd);
        return;
    case FEED_BK_COLOR:
    case FEED_BK_COLOR_AGAIN:
        f.background = static_cast<COLORREF>(value);
        if (f.brush)
            DeleteObject(f.brush);
        f.brush = CreateSolidBrush(f.background);
        break;
    case FEED_TEXT_COLOR:
        f.text = static_cast<COLORREF>(value);
        break;
    default:
        return;  // the other items concern the log file, which this panel does not write
    }
    InvalidateRect(f.list, nullptr, TRUE);
}

LRESULT OnCreate(HWND hwnd, LiveFeed* f)
{
    f->list = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, 0,
                              0, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), Instance(), nullptr);
    if (!f->list)
        return -1;
    SendMessageA(f->list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    // Only lines written from now on are new to this panel.
    f->ringOpen = CMemoryData().OpenTextMsgReadOnly() == 0;
    f->ringSeen = RingWriteCount();
    SetTimer(hwnd, kRingTimer, kRingPeriodMs, nullptr);
    return 0;
}

LRESULT CALLBACK FeedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LiveFeed* f = panelkit::StateOf<LiveFeed>(hwnd);
    switch (msg) {
    case WM_CREATE:
        return OnCreate(hwnd, panelkit::AttachState(hwnd, std::make_unique<LiveFeed>()));
    case WM_SIZE:
        if (f)
            MoveWindow(f->list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_TIMER:
        if (f && wParam == kRingTimer)
            ReadRing(*f);
        return 0;
    case WM_COPYDATA:
        if (f && lParam)
            OnBarText(*f, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return TRUE;
    case WM_CTLCOLORLISTBOX:
        if (f && f->brush) {
            SetBkColor(reinterpret_cast<HDC>(wParam), f->background);
            SetTextColor(reinterpret_cast<HDC>(wParam), f->text);
            return reinterpret_cast<LRESULT>(f->brush);
        }
        break;
    case WM_DESTROY:
        KillTimer(hwnd, kRingTimer);
        if (f && f->ringOpen)
            CMemoryData().CloseTextMsg();
        break;
    case WM_NCDESTROY:
        if (f && f->brush)
            DeleteObject(f->brush);
        panelkit::TakeState<LiveFeed>(hwnd);
        break;
    default:
        if (msg == WM_FEED_COMMAND && f) {
            OnFeedCommand(hwnd, *f, static_cast<int>(static_cast<INT_PTR>(wParam)), lParam);
            return 0;
        }
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

bool RegisterFeedClass()
{
    return panelkit::RegisterPanelClass(kClassName, FeedProc, COLOR_WINDOW);
}

}  // namespace

// The RT Message panel as a child of `parent`, shown; null when it cannot
// be made. It reports nothing; style and language are not used.
extern "C" HWND CreateLiveFeed(HWND parent, HWND notifyWnd, UINT notifyMsg, int style, LANGID language)
{
    (void)notifyWnd, (void)notifyMsg, (void)style, (void)language;
    if (!parent || !RegisterFeedClass())
        return nullptr;
    RECT r = {};
    GetClientRect(parent, &r);
    return CreateWindowExA(0, kClassName, "RT Message", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, r.right,
                           r.bottom, parent, nullptr, Instance(), nullptr);
}

// The class goes with the library: a later load registers it again with
// the new address of FeedProc.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_DETACH)
        UnregisterClassA(kClassName, instance);
    return TRUE;
}
