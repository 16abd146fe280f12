// The robot in the running simulator: Robot Arm > Load RobotArm through the
// selection dialog, the view's frame read back, jogs from the Action
// Panel's message, home, display modes and unload. Each scenario runs the
// simulator in a child process, as the frame's own tests do.
#include <gtest/gtest.h>
#include <windows.h>

#include <GL/gl.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "ARMSelectData.h"
#include "AppDriver.h"
#include "JointJog.h"
#include "KinCalls.h"
#include "MainFrame.h"
#include "OptionCalls.h"
#include "OGLSView.h"
#include "IniForm.h"
#include "LightFields.h"
#include "ProgramCopy.h"
#include "SceneFields.h"
#include "RobotTestSupport.h"
#include "SettingsRecords.h"
#include "TestSupport.h"
#include "ViewCamera.h"

namespace {

constexpr UINT kUnloadRobotArm = 41542;
constexpr UINT kDisplayWire = 41692;

std::string Title(CMainFrame* frame)
{
    char text[256] = {};
    GetWindowTextA(frame->m_hWnd, text, sizeof(text));
    return text;
}

// The model's yellow, lit: red and green close together (a picked part's
// orange has green at half its red), both well above blue; `floor` and
// `overBlue` say how dark and how pale a face may be.
bool IsArmYellow(const unsigned char* p, int floor, int overBlue)
{
    return p[0] > floor && p[0] > p[2] + overBlue && p[1] > p[2] + overBlue && 4 * p[1] > 3 * p[0] &&
           4 * p[0] > 3 * p[1];
}

// Pixels of the model's yellow in the middle half of the frame.
int YellowPixels(const GLFrameImage& image)
{
    int count = 0;
    for (int y = image.height / 4; y < 3 * image.height / 4; ++y) {
        for (int x = image.width / 4; x < 3 * image.width / 4; ++x)
            count += IsArmYellow(&image.rgba[4 * (static_cast<size_t>(y) * image.width + x)], 90, 40);
    }
    return count;
}

// Brightness spread (largest minus smallest red) of the model's yellow: a
// lit robot shows its faces in different brightness, an unlit one is a flat
// silhouette of one colour.
int YellowSpread(const GLFrameImage& image)
{
    int low = 255, high = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned char* p = &image.rgba[i];
        if (IsArmYellow(p, 40, 15)) {
            low = std::min(low, static_cast<int>(p[0]));
            high = std::max(high, static_cast<int>(p[0]));
        }
    }
    return high > low ? high - low : 0;
}

// ROBOT_APP_SHOT=<file.ppm> keeps the loaded robot's frame for a person to
// look at.
void SaveImageForALook(const GLFrameImage& image)
{
    char path[MAX_PATH] = {};
    if (GetEnvironmentVariableA("ROBOT_APP_SHOT", path, sizeof(path)) == 0)
        return;
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return;
    std::fprintf(file, "P6\n%d %d\n255\n", image.width, image.height);
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x)
            std::fwrite(&image.rgba[4 * (static_cast<size_t>(y) * image.width + x)], 1, 3, file);
    std::fclose(file);
}

LPARAM StepBits(float step)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &step, sizeof(bits));
    return static_cast<LPARAM>(bits);
}

}  // namespace

WB_CHILD(robot_app)
{
    CheckList c("robot_app");
    int yellowLoaded = 0;
    int stepsRun = 0;
    RunAppSteps({
        [&](CMainFrame* f) {
            ++stepsRun;
            LoadFirstModel(f);
            c.Check(Title(f) == "Quorix Workcell - KV31507", "title after the load: " + Title(f));
            const KineticBlock* block = KineticView();
            c.Check(block && block->armChain.linkCount == 6, "six arm joints in the block");
            c.Check(f->GetMainView()->Scene().PartCount() == 8, "eight parts in the scene");
        },
        [&](CMainFrame* f) {
            ++stepsRun;
            const GLFrameImage image = CaptureFrame(f->GetMainView());
            yellowLoaded = YellowPixels(image);
            SaveImageForALook(image);
            c.Check(image.width > 0 && yellowLoaded > 200,
                    "the robot's yellow in the middle of the view: " + std::to_string(yellowLoaded));
            c.Check(g_viewSettings.groundgrid == 0 && YellowSpread(image) > 80,
                    "shaded with the grid off: " + std::to_string(YellowSpread(image)));
        },
        [&](CMainFrame* f) {
            ++stepsRun;
            f->SendMessage(WM_TASK_NOTIFY, 162, StepBits(10.0f));   // arm joint 1
            const KineticBlock* block = KineticView();
            c.Check(block->armChain.joints[1].currentValue == 10.0f, "arm joint 1 at 10");
            c.Check(robottest::NewestRingLine() == "arm p=1,a=2,pos = 10.00", "ring: " + robottest::NewestRingLine());
            f->SendMessage(WM_TASK_NOTIFY, 176, StepBits(10.0f));   // no joint: nothing
            // After a jog a left-button drag leaves the camera alone; once the
            // button is up the next drag turns it.
            COGLSView* view = f->GetMainView();
            const float before[3] = {CViewCamera::Instance().angle[0], CViewCamera::Instance().angle[1],
                                     CViewCamera::Instance().angle[2]};
            auto drag = [view] {
                view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
                view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(220, 160));
                view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(220, 160));
            };
            drag();
            const CViewCamera& camera = CViewCamera::Instance();
            c.Check(camera.angle[0] == before[0] && camera.angle[1] == before[1] &&
                        camera.angle[2] == before[2], "no turn while dragging after a jog");
            drag();
            c.Check(camera.angle[0] != before[0] || camera.angle[1] != before[1] ||
                        camera.angle[2] != before[2], "the next drag turns the camera");
            // End sends every joint home, in full screen only.
            view->SendMessage(WM_KEYDOWN, VK_END, 0);
            c.Check(block->armChain.joints[1].currentValue == 10.0f, "End outside full screen: nothing");
            g_barState.fullScreen = 1;
            view->SendMessage(WM_KEYDOWN, VK_END, 0);
            g_barState.fullScreen = 0;
            c.Check(block->armChain.joints[1].currentValue == 0.0f, "End in full screen: home");
            f->SendMessage(WM_TASK_NOTIFY, 161, StepBits(5.0f));
            f->SendMessage(WM_TASK_NOTIFY, TASK_INITIAL_POSE, StepBits(kTaskHomeValue));
            c.Check(block->armChain.joints[0].currentValue == 0.0f, "home again");
            c.Check(robottest::NewestRingLine() == "initpos p=0,a=6,pos = 40.00", "ring: " + robottest::NewestRingLine());
        },
        [&](CMainFrame* f) {
            ++stepsRun;
            f->SendMessage(WM_COMMAND, kDisplayWire, 0);
            c.Check(g_viewSettings.renderMode == 1, "wire display mode");
            c.Check(KineticView()->armChain.joints[1].currentValue == 0.0f, "pose kept");
            const GLFrameImage image = CaptureFrame(f->GetMainView());
            const int yellow = YellowPixels(image);
            c.Check(yellow > 0 && yellow < yellowLoaded, "boxes instead of surfaces: " + std::to_string(yellow));
        },
        [&](CMainFrame* f) {
            ++stepsRun;
            f->SendMessage(WM_COMMAND, kUnloadRobotArm, 0);
            c.Check(Title(f) == "Quorix Workcell", "title after unload: " + Title(f));
            c.Check(f->GetMainView()->Scene().PartCount() == 0, "no parts");
            for (int p = 0; p < kScenePartCapacity; ++p)
                c.Check(f->GetMainView()->Scene().PartList(p) == 0, "no part list left");
            const GLFrameImage image = CaptureFrame(f->GetMainView());
            c.Check(YellowPixels(image) == 0, "nothing of the robot drawn");
        },
        [&](CMainFrame* f) {
            ++stepsRun;
            // A listed model that does not load: a message, no title, no robot.
            LoadFirstModel(f);
            wbtest::TempFolder folder;
            folder.Write("broken.ini", "[machinery]\ncount=1\nname0=Broken\nfile0=NoSuchModel.dll\n");
            char saved[sizeof(g_settingsPaths.settingsFile)];
            std::memcpy(saved, g_settingsPaths.settingsFile, sizeof(saved));
            std::snprintf(g_settingsPaths.settingsFile, sizeof(g_settingsPaths.settingsFile), "%s",
                          folder.File("broken.ini").c_str());
            wbtest::MessageBoxAnswers boxes;
            LoadFirstModel(f);
            std::memcpy(g_settingsPaths.settingsFile, saved, sizeof(saved));
            c.Check(boxes.Count() == 1 && boxes.LastText() == "load robot model fail.",
                    "the failed load is told");
            c.Check(boxes.Count() == 1 && boxes.Calls()[0].owner == f->m_hWnd,
                    "the failure box is owned by the frame");
            c.Check(Title(f) == "Quorix Workcell", "no model name left in the title: " + Title(f));
            c.Check(f->GetMainView()->Scene().PartCount() == 0, "the robot before it is gone");
            c.Check(KineticView()->armChain.linkCount == 0, "the block is empty");
        },
    });
    c.Check(stepsRun == 6, "every step ran: " + std::to_string(stepsRun));
    return c.Failures();
}

TEST(RobotAppTest, LoadJogHomeDisplayModeAndUnloadInTheRunningSimulator)
{
    EXPECT_EQ(0, wbtest::RunChild("robot_app", {}, 60000));
}

// Joint moves reported to the frame (WM_FRAME_NOTIFY VN_JOINT_VALUE + part).
int gJointReports = 0;
LRESULT CALLBACK CountJointReports(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_FRAME_NOTIFY && call->wParam >= VN_JOINT_VALUE &&
        call->wParam < VN_JOINT_VALUE + kScenePartCapacity)
        ++gJointReports;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Jogs as a busy Action Panel posts them: a burst is merged into one move
// per joint, and Yes to the exit question while the limit box is open
// ends the simulator cleanly.
WB_CHILD(robot_app_jogs)
{
    CheckList c("robot_app_jogs");
    int stepsRun = 0;
    HHOOK reportHook = nullptr;
    const int burst = 300;
    RunAppSteps({
        [&](CMainFrame* f) {
            ++stepsRun;
            LoadFirstModel(f);
            gJointReports = 0;
            reportHook = SetWindowsHookExA(WH_CALLWNDPROC, CountJointReports, nullptr, GetCurrentThreadId());
            for (int i = 0; i < burst; ++i)
                f->PostMessage(WM_TASK_NOTIFY, TASK_JOG_ARM_FIRST + 1, StepBits(0.1f));
        },
        [&](CMainFrame* f) {
            ++stepsRun;
            const float value = KineticView()->armChain.joints[1].currentValue;
            c.Check(std::fabs(value - burst * 0.1f) < 0.01f, "the whole burst moved the joint: " +
                                                                   std::to_string(value));
            const int lines = gJointReports;
            UnhookWindowsHookEx(reportHook);
            c.Check(lines >= 1 && lines < 10, "merged into few moves: " + std::to_string(lines));
            // A jog paints at once once the last frame is older than the
            // view's gap (0 here), and waits for WM_PAINT while it is fresh.
            COGLSView* view = f->GetMainView();
            CaptureFrame(view);
            RECT pending = {};
            view->SetMaxFrameGap(60000);
            f->SendMessage(WM_TASK_NOTIFY, TASK_JOG_ARM_FIRST + 1, StepBits(0.1f));
            c.Check(GetUpdateRect(view->m_hWnd, &pending, FALSE) != FALSE, "a fresh frame: the paint waits");
            ValidateRect(view->m_hWnd, nullptr);
            view->SetMaxFrameGap(0);
            f->SendMessage(WM_TASK_NOTIFY, TASK_JOG_ARM_FIRST + 1, StepBits(0.1f));
            c.Check(GetUpdateRect(view->m_hWnd, &pending, FALSE) == FALSE, "an old frame: painted at once");
            view->SetMaxFrameGap(COGLSView::kMaxFrameGapMs);
        },
        [&](CMainFrame* f) {
            ++stepsRun;
            // Limits of KV31507's first arm joint, and a step far past them.
            const JointParam& joint = KineticView()->armChain.joints[0];
            c.Check(!(joint.upperLimit == 360.0f && joint.lowerLimit == -360.0f), "joint 0 has limits");
            const HWND frame = f->m_hWnd;
            wbtest::MessageBoxAnswers boxes;
            int limitBoxes = 0;
            HWND limitOwner = nullptr;
            boxes.WhileShown([&](const wbtest::MessageBoxCall& call) {
                if (call.text != kJogLimitText)
                    return IDYES;   // the exit question
                ++limitBoxes;
                limitOwner = call.owner;
                // The user closes the simulator from inside the box.
                SendMessageA(frame, WM_CLOSE, 0, 0);
                return IDOK;
            });
            SendMessageA(frame, WM_TASK_NOTIFY, TASK_JOG_ARM_FIRST, StepBits(1.0e6f));
            c.Check(limitBoxes == 1, "one limit box: " + std::to_string(limitBoxes));
            c.Check(limitOwner == frame, "the limit box is owned by the frame");
            c.Check(!IsWindow(frame), "the frame is gone after Yes");
        },
        [&](CMainFrame*) { ++stepsRun; },   // never runs: the simulator ended
    });
    c.Check(stepsRun == 3, "the simulator ended inside the third step: " + std::to_string(stepsRun));
    return c.Failures();
}

TEST(RobotAppTest, BurstsOfJogsMergeAndExitFromInsideTheLimitBoxIsClean)
{
    EXPECT_EQ(0, wbtest::RunChild("robot_app_jogs", {}, 60000));
}

namespace {

// Pixels of a colour (the largest channel difference within `tolerance`)
// in the middle half of a frame.
int PixelsNear(const GLFrameImage& image, int r, int g, int b, int tolerance)
{
    int count = 0;
    for (int y = image.height / 4; y < 3 * image.height / 4; ++y) {
        for (int x = image.width / 4; x < 3 * image.width / 4; ++x) {
            const unsigned char* p = &image.rgba[4 * (static_cast<size_t>(y) * image.width + x)];
            if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                std::abs(p[2] - b) <= tolerance)
                ++count;
        }
    }
    return count;
}

// Writes the settings file the simulator reads, then takes the step the
// option dialogs' launchers take after OK.
void OkInOptionDialog(const std::string& settingsFile, const std::string& text, int type)
{
    robottest::WriteFile(settingsFile, text);
    ReloadAndApplySettings(type);
}

}  // namespace

// 3D Option, Light Setting and the arm display options show at once: the
// frame read back before and after the re-read differs as the new values say.
WB_CHILD(robot_app_options)
{
    CheckList c("robot_app_options");
    int stepsRun = 0;
    wbtest::TempFolder folder;
    const std::string settings = folder.File("quorixrobotarmconf.ini");
    char saved[sizeof(g_settingsPaths.settingsFile)];
    std::memcpy(saved, g_settingsPaths.settingsFile, sizeof(saved));
    RunAppSteps({
        [&](CMainFrame* f) {
            ++stepsRun;
            LoadFirstModel(f);
            std::snprintf(g_settingsPaths.settingsFile, sizeof(g_settingsPaths.settingsFile), "%s",
                          settings.c_str());
            COGLSView* view = f->GetMainView();
            GLFrameImage before = CaptureFrame(view);
            c.Check(PixelsNear(before, 255, 0, 0, 30) == 0, "no red before");
            // A plain red background.
            OkInOptionDialog(settings,
                             "[3DEnvironment]\ngroundgrid=1\ngridxspace=100\ngridyspace=100\n"
                             "backgroundmode=0\nbackgroundcolorStartR=1.00\n"
                             "backgroundcolorStartG=0.00\nbackgroundcolorStartB=0.00\n"
                             "backgroundcolorEndR=1.00\nbackgroundcolorEndG=0.00\nbackgroundcolorEndB=0.00\n",
                             OPTION_SCENE);
            const GLFrameImage after = CaptureFrame(view);
            c.Check(PixelsNear(after, 255, 0, 0, 30) > after.width * after.height / 8,
                    "a red background at once: " + std::to_string(PixelsNear(after, 255, 0, 0, 30)));
            c.Check(YellowPixels(after) > 200, "the robot still shown");
            c.Check(g_viewSettings.groundgrid == 1 && YellowSpread(after) > 80,
                    "shaded with the grid on: " + std::to_string(YellowSpread(after)));
        },
        [&](CMainFrame* f) {
            ++stepsRun;
            COGLSView* view = f->GetMainView();
            const int yellowBefore = YellowPixels(CaptureFrame(view));
            // One light without any brightness: the robot goes dark.
            std::string lights = "[light0]\nen=1\nx=0\ny=0\nz=1000\n";
            for (int n = 1; n < 8; ++n)
                lights += "[light" + std::to_string(n) + "]\nen=0\n";
            OkInOptionDialog(settings, lights, OPTION_LIGHT);
            const int yellowDark = YellowPixels(CaptureFrame(view));
            c.Check(yellowBefore > 200 && yellowDark < yellowBefore / 2,
                    "the new light at once: " + std::to_string(yellowBefore) + " -> " +
                        std::to_string(yellowDark));
            // No light enabled: the default light again.
            OkInOptionDialog(settings, "[light0]\nen=0\n", OPTION_LIGHT);
            c.Check(YellowPixels(CaptureFrame(view)) > yellowBefore / 2, "the default light back");
        },
        [&](CMainFrame* f) {
            ++stepsRun;
            COGLSView* view = f->GetMainView();
            // In the middle half, where the robot is: the overlays in the
            // corners (message lines, joint diagrams) are not the arm.
            auto bluePixels = [](const GLFrameImage& image) {
                int blue = 0;
                for (int y = image.height / 4; y < 3 * image.height / 4; ++y)
                    for (int x = image.width / 4; x < 3 * image.width / 4; ++x) {
                        const unsigned char* p = &image.rgba[4 * (static_cast<size_t>(y) * image.width + x)];
                        blue += p[2] > 90 && p[2] > p[0] + 60 && p[2] > p[1] + 60;
                    }
                return blue;
            };
            const GLFrameImage before = CaptureFrame(view);
            const int yellowBefore = YellowPixels(before);
            c.Check(bluePixels(before) < 50, "no blue before: " + std::to_string(bluePixels(before)));
            // One colour for the arm's links: blue.
            OkInOptionDialog(settings,
                             "[robarmSettings]\nusesamecolor=1\n[robarmcolor]\narmcolorR=0.00\n"
                             "armcolorG=0.00\narmcolorB=1.00\n",
                             OPTION_ARM);
            const GLFrameImage image = CaptureFrame(view);
            const int blue = bluePixels(image);
            c.Check(blue > 200 && YellowPixels(image) < yellowBefore / 2,
                    "the arm blue at once: " + std::to_string(blue));
            c.Check(KineticView()->armChain.linkCount == 6, "the robot kept");
            std::memcpy(g_settingsPaths.settingsFile, saved, sizeof(saved));
        },
    });
    c.Check(stepsRun == 3, "every step ran: " + std::to_string(stepsRun));
    return c.Failures();
}

TEST(RobotAppTest, OptionsTakeEffectInTheRunningView)
{
    EXPECT_EQ(0, wbtest::RunChild("robot_app_options", {}, 60000));
}

namespace {

int FormFieldId(const IniFormSpec& spec, int group, const char* key, int part = 0)
{
    const IniFieldGroup& g = spec.groups[group];
    for (int i = 0; i < g.fieldCount; ++i)
        if (std::strcmp(g.fields[i].key, key) == 0)
            return IniFieldControlId(group, i, part);
    return -1;
}

// The colour a form's colour button shows: the form draws the owner-drawn
// button into a bitmap of ours, as it draws it on screen, and its middle is
// read back (a window's own pixels cannot be read back here).
COLORREF ButtonColour(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    RECT r = {};
    GetClientRect(button, &r);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(id);
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = button;
    item.hDC = dc;
    item.rcItem = r;
    SendMessageA(dialog, WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&item));
    const COLORREF colour = GetPixel(dc, r.right / 2, r.bottom / 2);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return colour;
}

bool Near(COLORREF a, int r, int g, int b, int tolerance)
{
    return std::abs(GetRValue(a) - r) <= tolerance && std::abs(GetGValue(a) - g) <= tolerance &&
           std::abs(GetBValue(a) - b) <= tolerance;
}

// What the 3D Option form shows beside what the view draws: its background
// (a frame corner, plain as backgroundmode 0 draws it) and no ground grid.
void CheckSceneForm(CheckList& c, HWND dlg, const GLFrameImage& frame)
{
    const unsigned char* corner = &frame.rgba[4 * (static_cast<size_t>(frame.height - 2) * frame.width + frame.width - 2)];
    const COLORREF shown = ButtonColour(dlg, FormFieldId(kSceneForm, 0, "backgroundcolorStart", kButtonPart));
    c.Check(Near(shown, corner[0], corner[1], corner[2], 2),
            "3D Option shows the view's background " + std::to_string(corner[0]) + "," + std::to_string(corner[1]) +
                "," + std::to_string(corner[2]) + " as " + std::to_string(shown));
    const LRESULT grid = SendDlgItemMessageA(dlg, FormFieldId(kSceneForm, 0, "groundgrid"), CB_GETCURSEL, 0, 0);
    c.Check(grid == g_viewSettings.groundgrid, "3D Option shows the ground grid as the view draws it");
}

// What the Light Setting form shows beside the lighting the view's context
// has: light 0 on with its diffuse colour, light 1 off, the shininess.
void CheckLightForm(CheckList& c, HWND dlg, COGLSView* view)
{
    GLboolean light0 = GL_FALSE, light1 = GL_TRUE;
    GLfloat diffuse[4] = {}, shininess = 0;
    if (view->MakeCurrent()) {
        light0 = glIsEnabled(GL_LIGHT0);
        light1 = glIsEnabled(GL_LIGHT1);
        glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
        view->ReleaseCurrent();
    }
    c.Check((IsDlgButtonChecked(dlg, FormFieldId(kLightForm, 0, "en")) == BST_CHECKED) == (light0 == GL_TRUE),
            "Light Setting shows light 0 as the view has it");
    c.Check(light0 == GL_TRUE && light1 == GL_FALSE, "the view lights with light 0 alone");
    const COLORREF shown = ButtonColour(dlg, FormFieldId(kLightForm, 0, "diffuse", kButtonPart));
    const int d = static_cast<int>(diffuse[0] * 255 + 0.5f);
    c.Check(Near(shown, d, d, d, 2), "Light Setting shows light 0's diffuse " + std::to_string(d));
    char text[32] = {};
    GetDlgItemTextA(dlg, FormFieldId(kLightForm, 1, "shine"), text, sizeof text);
    c.Check(std::fabs(std::atof(text) - shininess) < 0.01, std::string("shininess shown ") + text);
}

}  // namespace

// The four option dialogs opened from the menu on a first start without a
// settings file show the values the view uses, and each confirmed with OK
// unchanged leaves the picture as it was.
WB_CHILD(robot_app_option_dialogs)
{
    CheckList c("robot_app_option_dialogs");
    const struct {
        UINT command;
        const char* name;
    } dialogs[] = {{41601, "System Option"}, {41602, "3D Option"}, {41603, "Light Setting"},
                   {41604, "RobotArm Settings"}};
    int stepsRun = 0;
    FrameSteps steps = {[&](CMainFrame* f) {
        ++stepsRun;
        c.Check(GetFileAttributesA(g_settingsPaths.settingsFile) == INVALID_FILE_ATTRIBUTES, "no settings file");
        LoadFirstModel(f);
    }};
    for (const auto& d : dialogs) {
        steps.push_back([&](CMainFrame* f) {
            ++stepsRun;
            DeleteFileA(g_settingsPaths.settingsFile);  // each dialog as on a first start
            COGLSView* view = f->GetMainView();
            const GLFrameImage before = CaptureFrame(view);
            wbtest::ModalDismisser ok(IDOK, [&](HWND dlg) {
                if (d.command == 41602)
                    CheckSceneForm(c, dlg, before);
                else if (d.command == 41603)
                    CheckLightForm(c, dlg, view);
            });
            f->SendMessage(WM_COMMAND, d.command, 0);
            c.Check(!ok.Captions().empty(), std::string(d.name) + " shown");
            const GLFrameImage after = CaptureFrame(view);
            size_t differing = 0;
            for (size_t i = 0; i < before.rgba.size() && i < after.rgba.size(); i += 4)
                differing += std::memcmp(&before.rgba[i], &after.rgba[i], 3) != 0;
            c.Check(before.width > 0 && before.rgba.size() == after.rgba.size() && differing == 0,
                    std::string(d.name) + ": " + std::to_string(differing) + " pixels changed");
        });
    }
    RunAppSteps(steps);
    c.Check(stepsRun == 5, "every step ran: " + std::to_string(stepsRun));
    return c.Failures();
}

TEST(RobotAppTest, OptionDialogsShowWhatTheViewUsesAndUnchangedLeaveThePictureAsItIs)
{
    ProgramCopy fresh;
    EXPECT_EQ(0, fresh.RunChild("robot_app_option_dialogs", {}, 90000));
}
