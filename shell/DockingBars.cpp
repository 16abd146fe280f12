/*
 * Docking bars that each host one panel window made by a factory function from that bar's library.
 * Every subclass fixes a bar index, and the messenger's table supplies the bar's title, id and
 * notify message. When the bar window is created, OnCreate sets the sizing style, creates the
 * panel and records its handle. It then sizes the narrow bars and sends start data; the Robot
 * Group bar adds colour, font and database path messages.
 */
#include "DockingBars.h"

#include <string>

#include "AppMessages.h"
#include "BarMessenger.h"
#include "LinkExternal.h"
#include "MsgMacros.h"
#include "PanelLibrary.h"
#include "ResourceText.h"
#include "SettingsRecords.h"
#include "ShellFrame.h"
#include "StdAPI.h"

namespace {

// Indexed by bar index in the same order as the messenger's table; each entry names the library
// whose factory creates that bar's panel.
const char* const kPanelFiles[BAR_COUNT] = {
    "ProgramPad.dll", "SidePanel.dll", "TaskStrip.dll", "LiveFeed.dll", "LinkStrip.dll", "CellRoster.dll",
};
const int kPanelStyle = 4;  // the style the Status, RT Message and Robot Group panels are given

// The Code Editor and the Action Panel: 165 pixels wide docked at a side,
// 160 x 420 floating.
const int kNarrowDockWidth = 165, kNarrowFloatWidth = 160, kNarrowFloatHeight = 420;

const COLORREF kGroupBackground = 0xCDCDCD;
const int kGroupFontHeight = 16;
const char kDevicesDbFile[] = "devices.db";

template <typename Fn>
Fn PanelFunction(int barIndex)
{
    // The result is cast through void* to the factory type; a null result leaves the bar without a
    // panel.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(LoadPanelFunction(PanelLibraryFile(barIndex))));
}

}  // namespace

const char* PanelLibraryFile(int barIndex)
{
    // Out-of-range indexes give null.
    return barIndex >= 0 && barIndex < BAR_COUNT ? kPanelFiles[barIndex] : nullptr;
}

IMPLEMENT_DYNAMIC(CPanelBar, CSizingControlBarCF)

BEGIN_MESSAGE_MAP(CPanelBar, CSizingControlBarCF)
    ON_WM_CREATE()  // int OnCreate(LPCREATESTRUCT)
END_MESSAGE_MAP()

BOOL CPanelBar::CreateBar(CWnd* frame)
{
    const std::string title = CResourceText::Load(CBarMessenger::GetBarTitleId(m_barIndex));
    return Create(title.c_str(), frame, CBarMessenger::GetBarId(m_barIndex), WS_CHILD | WS_VISIBLE | CBRS_TOP);
}

int CPanelBar::OnCreate(LPCREATESTRUCT cs)
{
    if (CSizingControlBarCF::OnCreate(cs) == -1)
        return -1;
    // Child sizing is turned on and all edges off; edges come back only when the baredge setting
    // is nonzero.
    DWORD style = (GetSCBStyle() | SCBS_SIZECHILD) & ~SCBS_EDGEALL;
    if (g_appSettings.baredge != 0)
        style |= SCBS_SHOWEDGES;
    SetSCBStyle(style);
    // Cleared so the table holds no earlier Robot Group window while its panel is being created.
    if (m_barIndex == BAR_GROUP)
        CBarMessenger::SetBarWindow(m_barIndex, nullptr);
    // The handle, null if creation failed, is recorded before the start data go out, because they
    // look the window up in the table.
    HWND panel = CreatePanel(::GetParent(m_hWnd));
    CBarMessenger::SetBarWindow(m_barIndex, panel);
    if (m_barIndex == BAR_CODE || m_barIndex == BAR_TASK) {
        SetBarSize(0, kNarrowDockWidth, 0);
        SetBarSize(2, kNarrowFloatWidth, kNarrowFloatHeight);
    }
    SendStartData(panel);
    return 0;
}

HWND CPanelBar::CreatePanel(HWND frame)
{
    const LANGID language = static_cast<LANGID>(g_appSettings.languageId);
    // Each factory gets the bar, the bar's parent window, this notify message and the language;
    // the Code Editor takes the message as int, and the Connect Tool takes an extra 0.
    const UINT notify = CBarMessenger::GetBarNotifyMessage(m_barIndex);
    switch (m_barIndex) {
    case BAR_CODE:
        if (auto create = PanelFunction<CreateProgramPadFn>(m_barIndex))
            return create(m_hWnd, frame, static_cast<int>(notify), language);
        break;
    case BAR_PANEL:
        if (auto create = PanelFunction<CreateSidePanelFn>(m_barIndex))
            return create(m_hWnd, frame, notify, kPanelStyle, language);
        break;
    case BAR_TASK:
        if (auto create = PanelFunction<CreateTaskStripFn>(m_barIndex))
            return create(m_hWnd, frame, notify, language);
        break;
    case BAR_FEED:
        if (auto create = PanelFunction<CreateLiveFeedFn>(m_barIndex))
            return create(m_hWnd, frame, notify, kPanelStyle, language);
        break;
    case BAR_LINK:
        if (auto create = PanelFunction<CreateLinkStripFn>(m_barIndex))
            return create(m_hWnd, frame, notify, language, 0);
        break;
    case BAR_GROUP:
        if (auto create = PanelFunction<CreateCellRosterFn>(m_barIndex))
            return create(m_hWnd, frame, notify, kPanelStyle, language);
        break;
    default:
        break;
    }
    return nullptr;
}

void CPanelBar::SendStartData(HWND)
{
    // Bar index and start data kind run side by side for the first five bars.
    static const int kKinds[BAR_COUNT] = {START_DATA_NONE, START_DATA_PANEL, START_DATA_TASK,
                                          START_DATA_FEED, START_DATA_LINK, START_DATA_GROUP};
    // For example, BAR_TASK sends START_DATA_TASK, which gives the Action Panel its joint counts.
    CBarMessenger().SendInitialData(kKinds[m_barIndex]);
}

CCodeBar::CCodeBar() : CPanelBar(BAR_CODE) {}
CSidePanel::CSidePanel() : CPanelBar(BAR_PANEL) {}
CTaskStrip::CTaskStrip() : CPanelBar(BAR_TASK) {}
CMsgBar::CMsgBar() : CPanelBar(BAR_FEED) {}
CLinkStrip::CLinkStrip() : CPanelBar(BAR_LINK) {}
CGroupBar::CGroupBar() : CPanelBar(BAR_GROUP) {}

void CGroupBar::SendStartData(HWND panel)
{
    if (!panel)
        return;
    CBarMessenger messenger;
    // START_DATA_GROUP maps to no panel in the messenger, so the panel is set up by the direct
    // messages that follow.
    messenger.SendInitialData(START_DATA_GROUP);
    ::SendMessageA(panel, WM_GROUP_COMMAND, GROUPPANEL_BK_COLOR, static_cast<LPARAM>(kGroupBackground));
    ::SendMessageA(panel, WM_GROUP_COMMAND, GROUPPANEL_FONT_HEIGHT, kGroupFontHeight);
    // The robot-cell database beside the program (the arm simulator's
    // settings call it devicesDb): without a path the panel has no database
    // and its tree would not outlive the run.
    char folder[kStdPathBytes] = "";
    // The buffer starts empty, and the path's length is sent without the terminating zero.
    CLinkExternal::GetExeFolder(folder);
    const std::string path = std::string(folder) + kDevicesDbFile;
    SendCopyDataText(panel, static_cast<int>(COPYDATA_BAR_TEXT), GROUPPANEL_TEXT_DB_PATH,
                     static_cast<int>(path.size()), path.c_str());
}
