// TaskStrip.dll: the Action Panel. A "-" and "+" button per arm and hand
// joint, a step-size choice and a Home button. A button press reports to
// the host with its notify message: arm joint j (0-based) 161 + j, hand
// joint j 177 + j, with the signed step as float bits; Home 15 with 99.99.
// The host sends the joint counts (items 1 and 2), -1 to clear them and
// 255 to close the panel.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>

#include "AppMessages.h"
#include "LinkExternal.h"
#include "PanelKit.h"
#include "TaskStripRes.h"

namespace {

using panelkit::Instance;
using panelkit::LoadText;

const char kClassName[] = "QuorixTaskStrip";
const int kMaxJoints = TASK_JOG_ARM_LAST - TASK_JOG_ARM_FIRST + 1;  // 15 per chain
const float kSteps[] = {0.1f, 1.0f, 5.0f, 10.0f};
const int kDefaultStep = 1;

// Control ids: a joint's "-" is even, its "+" odd.
const int kArmButtonBase = 1000, kHandButtonBase = 1100, kHomeId = 1200, kStepId = 1300;
const int kRowHeight = 24, kButtonWidth = 36, kLabelWidth = 40, kMargin = 4, kHomeWidth = 60;

struct TaskStrip {
    HWND notifyWnd = nullptr;
    UINT notifyMsg = 0;
    std::wstring homeText, armJoint, handJoint;  // texts of the panel's language
    int armCount = 0;
    int handCount = 0;
    HWND step = nullptr;
    HWND home = nullptr;
};

HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int id, int x, int y, int w, int h)
{
    HWND c = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    return c;
}

BOOL CALLBACK DestroyJointRow(HWND child, LPARAM)
{
    int id = GetDlgCtrlID(child);
    if ((id >= kArmButtonBase && id < kHomeId) || id == 0)
        DestroyWindow(child);
    return TRUE;
}

// One row per joint under the step choice and Home: label, "-", "+".
void BuildRows(HWND hwnd, TaskStrip& t)
{
    EnumChildWindows(hwnd, DestroyJointRow, 0);
    int y = kMargin + kRowHeight;
    wchar_t label[32];
    for (int chain = 0; chain < 2; ++chain) {
        const int count = chain == 0 ? t.armCount : t.handCount;
        const int base = chain == 0 ? kArmButtonBase : kHandButtonBase;
        const std::wstring& format = chain == 0 ? t.armJoint : t.handJoint;
        for (int j = 0; j < count; ++j, y += kRowHeight) {
            std::swprintf(label, sizeof label / sizeof label[0], format.c_str(), j + 1);
            Child(hwnd, L"STATIC", label, SS_LEFT, 0, kMargin, y + 4, kLabelWidth, kRowHeight - 6);
            Child(hwnd, L"BUTTON", L"-", BS_PUSHBUTTON, base + 2 * j, kMargin + kLabelWidth, y, kButtonWidth,
                  kRowHeight - 2);
            Child(hwnd, L"BUTTON", L"+", BS_PUSHBUTTON, base + 2 * j + 1, kMargin + kLabelWidth + kButtonWidth, y,
                  kButtonWidth, kRowHeight - 2);
        }
    }
}

int ClampCount(LPARAM value)
{
    INT_PTR n = static_cast<INT_PTR>(value);
    return n < 0 ? 0 : n > kMaxJoints ? kMaxJoints : static_cast<int>(n);
}

float CurrentStep(const TaskStrip& t)
{
    LRESULT sel = SendMessageA(t.step, CB_GETCURSEL, 0, 0);
    return sel >= 0 && sel < static_cast<LRESULT>(sizeof kSteps / sizeof kSteps[0]) ? kSteps[sel] : kSteps[kDefaultStep];
}

void Report(const TaskStrip& t, int code, float value)
{
    if (t.notifyWnd && IsWindow(t.notifyWnd))
        SendMessageA(t.notifyWnd, t.notifyMsg, static_cast<WPARAM>(code), FloatToParam(value));
}

void OnButton(const TaskStrip& t, int id)
{
    if (id == kHomeId) {
        Report(t, TASK_INITIAL_POSE, TASK_INITIAL_POSE_VALUE);
        return;
    }
    const bool arm = id >= kArmButtonBase && id < kArmButtonBase + 2 * t.armCount;
    const bool hand = id >= kHandButtonBase && id < kHandButtonBase + 2 * t.handCount;
    if (!arm && !hand)
        return;
    const int offset = id - (arm ? kArmButtonBase : kHandButtonBase);
    const float step = (offset % 2 == 1 ? 1.0f : -1.0f) * CurrentStep(t);
    Report(t, (arm ? TASK_JOG_ARM_FIRST : TASK_JOG_HAND_FIRST) + offset / 2, step);
}

// The step choice and Home share the first row: docked under the Status
// Panel the panel gets about 220 pixels, and with a row of their own the
// demo robot's seventh jog row ended at the panel's last pixel.
void OnCreate(HWND hwnd, TaskStrip& t)
{
    const int stepWidth = kLabelWidth + kButtonWidth;
    t.step = Child(hwnd, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL, kStepId, kMargin, kMargin, stepWidth, 120);
    wchar_t text[16];
    for (float s : kSteps) {
        std::swprintf(text, sizeof text / sizeof text[0], L"%g", static_cast<double>(s));
        SendMessageW(t.step, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendMessageA(t.step, CB_SETCURSEL, kDefaultStep, 0);
    t.home = Child(hwnd, L"BUTTON", t.homeText.c_str(), BS_PUSHBUTTON, kHomeId, kMargin + stepWidth + 2, kMargin,
                   kHomeWidth, kRowHeight - 2);
}

LRESULT CALLBACK StripProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TaskStrip* t = panelkit::StateOf<TaskStrip>(hwnd);
    switch (msg) {
    case WM_NCCREATE: {
        // The window owns its own copy of what the creation call passed.
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* init = static_cast<const TaskStrip*>(cs->lpCreateParams);
        panelkit::AttachState(hwnd, std::make_unique<TaskStrip>(*init));
        break;
    }
    case WM_CREATE:
        if (t)
            OnCreate(hwnd, *t);
        return 0;
    case WM_COMMAND:
        if (t && HIWORD(wParam) == BN_CLICKED)
            OnButton(*t, LOWORD(wParam));
        return 0;
    case WM_NCDESTROY:
        panelkit::TakeState<TaskStrip>(hwnd);
        break;
    default:
        if (msg == WM_TASK_COMMAND && t) {
            const int item = static_cast<int>(static_cast<INT_PTR>(wParam));
            if (item == TASK_CLOSE) {
                DestroyWindow(hwnd);
            } else if (item == TASK_RESET) {
                t->armCount = t->handCount = 0;
                BuildRows(hwnd, *t);
            } else if (item == TASK_ARM_COUNT || item == TASK_HAND_COUNT) {
                (item == TASK_ARM_COUNT ? t->armCount : t->handCount) = ClampCount(lParam);
                BuildRows(hwnd, *t);
            }
            return 0;
        }
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

bool RegisterStripClass()
{
    return panelkit::RegisterPanelClass(kClassName, StripProc);
}

}  // namespace

// The Action Panel as a child of `parent`, shown, with the texts of
// res\<language>\TaskStripRes.dll (English without it); its jog requests go
// to notifyWnd with notifyMsg. Null when it cannot be made.
extern "C" HWND CreateTaskStrip(HWND parent, HWND notifyWnd, UINT notifyMsg, LANGID language)
{
    if (!parent || !RegisterStripClass())
        return nullptr;
    TaskStrip init;
    init.notifyWnd = notifyWnd;
    init.notifyMsg = notifyMsg;
    // The texts are read once; the language library goes again at once.
    HMODULE texts = CLinkExternal::LoadResourceLibrary(1, language, nullptr, "TaskStrip");
    init.homeText = LoadText(texts, IDS_TASK_HOME);
    init.armJoint = LoadText(texts, IDS_TASK_ARM_JOINT);
    init.handJoint = LoadText(texts, IDS_TASK_HAND_JOINT);
    CLinkExternal::LoadResourceLibrary(0, 0, texts, nullptr);
    RECT r = {};
    GetClientRect(parent, &r);
    return CreateWindowExA(0, kClassName, "Action Panel", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, r.right,
                           r.bottom, parent, nullptr, Instance(), &init);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_DETACH)
        UnregisterClassA(kClassName, instance);
    return TRUE;
}
