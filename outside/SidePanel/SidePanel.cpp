// SidePanel.dll: the Status Panel. A list of the robot's joint values
// (arm joints from item 1, hand joints after them), the tool point and the
// program run state, as the host sends them with its panel command message
// (item / float bits). Item -1 clears the values; item 255 closes the panel.
// The joints are named as the Action Panel names them (J1.., then H1.. for
// the hand): the items do not say where the arm ends, the loaded robot's
// arm and hand counts in the Kinetic block do.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <map>
#include <memory>
#include <string>

#include "AppMessages.h"
#include "KineticBlock.h"
#include "LinkExternal.h"
#include "MemoryData.h"
#include "PanelKit.h"
#include "SidePanelRes.h"

namespace {

using panelkit::Instance;
using panelkit::LoadText;

const char kClassName[] = "QuorixSidePanel";
const int kListId = 100;
const int kMaxJointItem = PANEL_TCP_X - 1;

struct SidePanel {
    HWND list = nullptr;
    std::wstring jointFormat, handFormat, runLabel;  // texts of the panel's language
    std::map<int, float> joints;  // item -> value
    float tool[3] = {};
    bool toolKnown = false;
    float runState = 0.0f;
    bool runKnown = false;
};

void AddRow(HWND list, const wchar_t* label, float value)
{
    // Two decimals, and no sign on a value that shows as zero: a joint or
    // tool coordinate back at 0 comes out of the kinematics as -0.0 or
    // -0.0001 and showed as "-0.00".
    wchar_t number[64];
    std::swprintf(number, sizeof number / sizeof number[0], L"%.2f", static_cast<double>(value));
    const wchar_t* shown = number;
    if (number[0] == L'-' && std::wcsspn(number + 1, L"0.") == std::wcslen(number + 1))
        ++shown;
    std::wstring row = std::wstring(label) + L"  " + shown;
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
}

// The loaded robot's arm and hand joint counts (0 and 0 while no robot or
// no Kinetic block is there).
void RobotJointCounts(int* armOut, int* handOut)
{
    *armOut = *handOut = 0;
    if (!g_pKineticView && CMemoryData().OpenKineticReadOnly() != MEMOPEN_OK)
        return;
    const auto* block = static_cast<const KineticBlock*>(g_pKineticView);
    *armOut = std::clamp<int>(block->armChain.linkCount, 0, kKinChainCapacity);
    *handOut = std::clamp<int>(block->handChain.linkCount, 0, kKinChainCapacity);
}

// One row per joint in item order, then the tool point and the run state.
void ShowValues(SidePanel& p)
{
    SendMessageA(p.list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(p.list, LB_RESETCONTENT, 0, 0);
    int arm = 0, hand = 0;
    RobotJointCounts(&arm, &hand);
    wchar_t name[32];
    for (const auto& j : p.joints) {
        const bool handJoint = j.first > arm && j.first <= arm + hand;
        std::swprintf(name, sizeof name / sizeof name[0], (handJoint ? p.handFormat : p.jointFormat).c_str(),
                      handJoint ? j.first - arm : j.first);
        AddRow(p.list, name, j.second);
    }
    if (p.toolKnown) {
        const wchar_t* axes[] = {L"X", L"Y", L"Z"};
        for (int a = 0; a < 3; ++a)
            AddRow(p.list, axes[a], p.tool[a]);
    }
    if (p.runKnown)
        AddRow(p.list, p.runLabel.c_str(), p.runState);
    SendMessageA(p.list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(p.list, nullptr, TRUE);
}

void OnCommand(HWND hwnd, SidePanel& p, int item, LPARAM bits)
{
    const float value = ParamToFloat(bits);
    if (item == PANEL_CLOSE) {
        DestroyWindow(hwnd);
        return;
    }
    if (item == PANEL_RESET) {
        p.joints.clear();
        p.toolKnown = p.runKnown = false;
    } else if (item >= 1 && item <= kMaxJointItem) {
        p.joints[item] = value;
    } else if (item >= PANEL_TCP_X && item <= PANEL_TCP_Z) {
        p.tool[item - PANEL_TCP_X] = value;
        p.toolKnown = true;
    } else if (item == PANEL_RUN_STATE) {
        p.runState = value;
        p.runKnown = true;
    } else {
        return;
    }
    ShowValues(p);
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    SidePanel* p = panelkit::StateOf<SidePanel>(hwnd);
    switch (msg) {
    case WM_CREATE: {
        // The texts are read once; the language library goes again at once.
        p = panelkit::AttachState(hwnd, std::make_unique<SidePanel>());
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        const int language = static_cast<int>(reinterpret_cast<INT_PTR>(cs->lpCreateParams));
        HMODULE texts = CLinkExternal::LoadResourceLibrary(1, language, nullptr, "SidePanel");
        p->jointFormat = LoadText(texts, IDS_SIDE_JOINT);
        p->handFormat = LoadText(texts, IDS_SIDE_HAND_JOINT);
        p->runLabel = LoadText(texts, IDS_SIDE_RUN);
        CLinkExternal::LoadResourceLibrary(0, 0, texts, nullptr);
        p->list = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
                                  0, 0, 0, 0, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)),
                                  Instance(), nullptr);
        SendMessageA(p->list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
        return p->list ? 0 : -1;
    }
    case WM_SIZE:
        if (p)
            MoveWindow(p->list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_NCDESTROY:
        panelkit::TakeState<SidePanel>(hwnd);
        CMemoryData().CloseKinetic();
        break;
    default:
        if (msg == WM_PANEL_COMMAND && p) {
            OnCommand(hwnd, *p, static_cast<int>(static_cast<INT_PTR>(wParam)), lParam);
            return 0;
        }
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

bool RegisterPanelClass()
{
    return panelkit::RegisterPanelClass(kClassName, PanelProc);
}

}  // namespace

// The Status Panel as a child of `parent`, shown, with the texts of
// res\<language>\SidePanelRes.dll (English without it); null when it cannot
// be made. The panel reports nothing to notifyWnd; style is not used.
extern "C" HWND CreateSidePanel(HWND parent, HWND notifyWnd, UINT notifyMsg, int style, LANGID language)
{
    (void)notifyWnd, (void)notifyMsg, (void)style;
    if (!parent || !RegisterPanelClass())
        return nullptr;
    RECT r = {};
    GetClientRect(parent, &r);
    return CreateWindowExA(0, kClassName, "Status Panel", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                           r.right, r.bottom, parent, nullptr, Instance(),
                           reinterpret_cast<void*>(static_cast<INT_PTR>(language)));
}

// The class goes with the library: a later load registers it again with
// the new address of PanelProc.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_DETACH)
        UnregisterClassA(kClassName, instance);
    return TRUE;
}
