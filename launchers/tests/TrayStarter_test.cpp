// TrayStarter's chooser run in the test's own process, with fake application
// libraries in a folder of their own and the notification area recorded;
// and the program itself started twice.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "AppLibrary.h"
#include "ForeignProcess.h"
#include "ProgramCopy.h"
#include "TestSupport.h"
#include "TrayIds.h"
#include "tray/TrayChooser.h"

namespace {

std::vector<DWORD> g_notifyCalls;  // NIM_ADD / NIM_DELETE, in order
NOTIFYICONDATAA g_lastAdd = {};

// Installed through tray::SetNotifyIconFunction in SetUp, so no real notification-area icon is
// touched. It always reports success and copies the data of each NIM_ADD by value, so the field
// checks at the end of the first test do not depend on the caller's storage.
BOOL RecordNotify(DWORD message, NOTIFYICONDATAA* data)
{
    g_notifyCalls.push_back(message);
    if (message == NIM_ADD)
        g_lastAdd = *data;
    return TRUE;
}

// Runs `during` from a thread timer while the nested application runs (the
// fake application dispatches this thread's messages while its hold file
// exists), then lets the application end.
std::function<void()> g_during;
// Deleting this file ends the fake application's wait loop, which returns control to the chooser.
std::string g_holdFile;
UINT_PTR g_timer = 0;

// The timer has no window, so it reaches this callback only through a message loop of this thread;
// during a launch that loop is the application's own. The timer is killed first so that it fires
// only once even while the sends made by g_during are being dispatched.
void CALLBACK OnRunTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    if (g_during)
        g_during();
    DeleteFileA(g_holdFile.c_str());
}

class TrayChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The same fake library goes in under both application names, so the arm and group buttons
        // each log their own start function.
        ASSERT_TRUE(CopyFileA((wbtest::ProgramFolder() + "FakeQuorixApp.dll").c_str(),
                              m_apps.File("QuorixRobotArm.dll").c_str(), FALSE));
        ASSERT_TRUE(CopyFileA((wbtest::ProgramFolder() + "FakeQuorixApp.dll").c_str(),
                              m_apps.File("QuorixCellRoster.dll").c_str(), FALSE));
        CAppLibrary::SetFolder(m_apps.path().c_str());
        g_notifyCalls.clear();
        tray::SetNotifyIconFunction(RecordNotify);
        // Language 1033 loads the English language library, whose strings the close-question
        // checks compare against.
        tray::InitChooser(GetModuleHandleA(nullptr), 1033);
        m_chooser = tray::CreateChooserDialog();
        ASSERT_TRUE(m_chooser);
        ShowWindow(m_chooser, SW_SHOW);
        g_holdFile = m_apps.File("fakeapp.hold");
    }
    void TearDown() override
    {
        if (IsWindow(m_chooser))
            DestroyWindow(m_chooser);
        // Destroying the chooser posts WM_QUIT. It is removed here so that it does not reach the
        // next test's message loops. The language library is freed only after the chooser is gone,
        // in the same order as WinMain.
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        tray::FreeLanguage();
        tray::SetNotifyIconFunction(nullptr);
        CAppLibrary::SetFolder(nullptr);
        g_during = nullptr;
    }

    // Presses a kind button; `during` runs while the application runs.
    void Launch(int buttonId, std::function<void()> during)
    {
        m_apps.Write("fakeapp.hold", "");
        g_during = std::move(during);
        g_timer = SetTimer(nullptr, 0, 200, OnRunTimer);
        SendMessageA(m_chooser, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), 0);
        KillTimer(nullptr, g_timer);
        DeleteFileA(g_holdFile.c_str());
    }
    std::vector<std::string> LoggedStarts()
    {
        std::vector<std::string> names;
        // Keeps the first word of each line, the start function's name, and discards the rest. A
        // missing log gives an empty list.
        std::istringstream in(wbtest::FileBytes(m_apps.File("fakeapp.log")));
        std::string name, rest;
        while (in >> name && std::getline(in, rest))
            names.push_back(name);
        return names;
    }
    bool LaunchButtonsEnabled() const
    {
        // Relies on the four kind-button ids being contiguous, 1000 to 1003, and is true only if
        // all of them are enabled.
        for (int id = IDC_START_ARM; id <= IDC_START_GROUP; ++id)
            if (!IsWindowEnabled(GetDlgItem(m_chooser, id)))
                return false;
        return true;
    }
    static bool QuitPosted()
    {
        // PM_REMOVE takes the quit message away, so a second call returns false unless another
        // WM_QUIT was posted.
        MSG quit;
        return PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
    }

    wbtest::TempFolder m_apps;
    HWND m_chooser = nullptr;
};

TEST_F(TrayChooserTest, EachKindRunsWithTheChooserHiddenAndTheIconShownThenComesBack)
{
    struct Case {
        int button;
        const char* start;  // logged start function, or null: nothing runs
    } cases[] = {
        {IDC_START_ARM, "StartSimRobot"},
        {IDC_START_CNC, nullptr},
        {IDC_START_PRINTER, nullptr},
        {IDC_START_GROUP, "StartSimCellRoster"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Both recordings are reset per case. Even CNC and printer, which start nothing, must
        // produce exactly one NIM_ADD followed by one NIM_DELETE.
        DeleteFileA(m_apps.File("fakeapp.log").c_str());
        g_notifyCalls.clear();
        bool hidden = false, iconShown = false, buttonsDisabled = false, running = false;
        Launch(c.button, [&] {
            hidden = !IsWindowVisible(m_chooser);
            iconShown = tray::TrayIconShown();
            buttonsDisabled = !LaunchButtonsEnabled();
            running = tray::Running();
        });
        std::vector<std::string> expected;
        // The state seen mid-run is checked only for kinds with an application, because for the
        // others g_during never runs.
        if (c.start) {
            expected.push_back(c.start);
            EXPECT_TRUE(hidden && iconShown && buttonsDisabled && running);
        }
        EXPECT_EQ(LoggedStarts(), expected);
        EXPECT_EQ(g_notifyCalls, (std::vector<DWORD>{NIM_ADD, NIM_DELETE}));
        EXPECT_TRUE(IsWindowVisible(m_chooser));
        EXPECT_TRUE(LaunchButtonsEnabled());
        EXPECT_FALSE(tray::Running());
    }
    EXPECT_EQ(g_lastAdd.cbSize, 104u);
    EXPECT_EQ(g_lastAdd.uID, static_cast<UINT>(ID_TRAYICON));
    EXPECT_EQ(g_lastAdd.uCallbackMessage, static_cast<UINT>(WM_TRAYNOTIFY));
    // Tray notifications are addressed to the chooser dialog itself, so it also handles
    // WM_TRAYNOTIFY.
    EXPECT_EQ(g_lastAdd.hWnd, m_chooser);
    EXPECT_STREQ(g_lastAdd.szTip, "Time flies like an arrow but\n   fruit flies like a banana!");
}

TEST_F(TrayChooserTest, ExitFromTheTrayDuringARunWaitsForTheRunToEnd)
{
    // Every close question is answered Yes. During the run the exit must be deferred: the chooser
    // survives, the run goes on and no WM_QUIT is posted.
    wbtest::MessageBoxAnswers answers(IDYES);
    bool chooserAlive = false, stillRunning = false, quitDuringRun = true, nestedStart = false;
    Launch(IDC_START_ARM, [&] {
        SendMessageA(m_chooser, WM_COMMAND, ID_TRAY_EXIT, 0);
        chooserAlive = IsWindow(m_chooser) != FALSE;
        stillRunning = tray::Running();
        quitDuringRun = QuitPosted();
        // A second launch while one runs (the chooser shown from the tray) is refused.
        SendMessageA(m_chooser, WM_COMMAND, ID_TRAY_SHOW, 0);
        // The high word of wParam is 0, the value of BN_CLICKED, so this is an ordinary button
        // click on the group button.
        SendMessageA(m_chooser, WM_COMMAND, IDC_START_GROUP, 0);
        // A second logged start while still running would mean the application had been started
        // nested inside the first.
        nestedStart = tray::Running() && LoggedStarts().size() > 1;
    });
    EXPECT_TRUE(chooserAlive);
    EXPECT_TRUE(stillRunning);
    EXPECT_FALSE(quitDuringRun);
    EXPECT_FALSE(nestedStart);
    EXPECT_EQ(LoggedStarts(), std::vector<std::string>{"StartSimRobot"});
    // Only the first question is checked. The deferred exit then destroys the chooser, removes the
    // icon and posts WM_QUIT after the application returns.
    ASSERT_GE(answers.Count(), 1u);
    EXPECT_EQ(answers.Calls()[0].text, "Close the program?");
    EXPECT_EQ(answers.Calls()[0].caption, "Close");
    // Carried out once the application returned.
    EXPECT_FALSE(IsWindow(m_chooser));
    EXPECT_FALSE(tray::TrayIconShown());
    EXPECT_EQ(g_notifyCalls.back(), static_cast<DWORD>(NIM_DELETE));
    EXPECT_TRUE(QuitPosted());
}

TEST_F(TrayChooserTest, EveryClosePathAsksAndNoKeepsEverything)
{
    struct Path {
        const char* name;
        std::function<void(HWND)> close;
    } paths[] = {
        {"OK", [](HWND w) { SendMessageA(w, WM_COMMAND, IDOK, 0); }},
        {"Cancel", [](HWND w) { SendMessageA(w, WM_COMMAND, IDCANCEL, 0); }},
        {"WM_CLOSE", [](HWND w) { SendMessageA(w, WM_CLOSE, 0, 0); }},
        {"tray Exit", [](HWND w) { SendMessageA(w, WM_COMMAND, ID_TRAY_EXIT, 0); }},
    };
    // Each close path is tried twice: first answered No, which must leave the chooser visible with
    // no WM_QUIT, then answered Yes.
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        {
            wbtest::MessageBoxAnswers no(IDNO);
            p.close(m_chooser);
            // A single question is expected, so a path that routes through another close handler
            // must not ask a second time.
            ASSERT_EQ(no.Count(), 1u);  // asked once, not twice
            EXPECT_EQ(no.Calls()[0].text, "Close the program?");
            EXPECT_EQ(no.Calls()[0].type, static_cast<UINT>(MB_ICONQUESTION | MB_YESNO));
            EXPECT_TRUE(IsWindowVisible(m_chooser));
            EXPECT_FALSE(QuitPosted());
        }
        wbtest::MessageBoxAnswers yes(IDYES);
        p.close(m_chooser);
        EXPECT_FALSE(IsWindow(m_chooser));
        EXPECT_TRUE(QuitPosted());
        // The language library outlives the chooser: it goes after the loop.
        EXPECT_NE(tray::Resources(), GetModuleHandleA(nullptr));
        m_chooser = tray::CreateChooserDialog();
        ASSERT_TRUE(m_chooser);
        ShowWindow(m_chooser, SW_SHOW);
    }
}

TEST_F(TrayChooserTest, MinimiseHidesTheChooserAndTheTrayIconBringsItBack)
{
    // Minimising hides the chooser instead of leaving it iconic, and adds the tray icon as the
    // only way back.
    SendMessageA(m_chooser, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(IsWindowVisible(m_chooser));
    EXPECT_FALSE(IsIconic(m_chooser));
    EXPECT_TRUE(tray::TrayIconShown());  // the way back

    // The argument says whether the chooser is shown. The first item toggles between Show and
    // Hide, followed by About and Exit.
    HMENU hidden = tray::BuildTrayMenu(false);
    HMENU shown = tray::BuildTrayMenu(true);
    char text[64];
    EXPECT_EQ(GetMenuItemCount(hidden), 3);
    EXPECT_EQ(GetMenuItemID(hidden, 0), static_cast<UINT>(ID_TRAY_SHOW));
    GetMenuStringA(hidden, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Show");
    EXPECT_EQ(GetMenuItemID(shown, 0), static_cast<UINT>(ID_TRAY_HIDE));
    GetMenuStringA(shown, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Hide");
    EXPECT_EQ(GetMenuItemID(shown, 1), static_cast<UINT>(ID_TRAY_ABOUT));
    EXPECT_EQ(GetMenuItemID(shown, 2), static_cast<UINT>(ID_TRAY_EXIT));
    DestroyMenu(hidden);
    DestroyMenu(shown);

    // wParam carries the icon id and lParam the mouse message. A double-click shows the chooser
    // again and removes the icon.
    SendMessageA(m_chooser, WM_TRAYNOTIFY, ID_TRAYICON, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(IsWindowVisible(m_chooser));
    EXPECT_FALSE(tray::TrayIconShown());
    SendMessageA(m_chooser, WM_COMMAND, ID_TRAY_HIDE, 0);
    EXPECT_FALSE(IsWindowVisible(m_chooser));
    EXPECT_TRUE(tray::TrayIconShown());
    SendMessageA(m_chooser, WM_COMMAND, ID_TRAY_SHOW, 0);
    EXPECT_TRUE(IsWindowVisible(m_chooser));
    // Each hide adds the icon and each show removes it, giving two matched pairs.
    EXPECT_EQ(g_notifyCalls, (std::vector<DWORD>{NIM_ADD, NIM_DELETE, NIM_ADD, NIM_DELETE}));
}

// The chooser's caption is the language library's; the program's own
// resources (no library for the language) keep the old name.
TEST(TrayChooser, CaptionComesFromTheLanguageLibrary)
{
    const struct {
        LANGID language;
        const char* caption;
    } cases[] = {{1033, "Quorix Launcher"}, {1049, "m_strCaption"}};
    for (const auto& c : cases) {
        tray::InitChooser(GetModuleHandleA(nullptr), c.language);
        HWND chooser = tray::CreateChooserDialog();
        ASSERT_TRUE(chooser) << c.language;
        char caption[128] = {};
        GetWindowTextA(chooser, caption, sizeof caption);
        EXPECT_STREQ(caption, c.caption) << c.language;
        DestroyWindow(chooser);
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        // The library is freed each round so that the next InitChooser loads the one for its own
        // language.
        tray::FreeLanguage();
    }
}

TEST(TrayStarter, ASecondInstanceIsRefusedWithTheRunningMessage)
{
    ProgramCopy copy;
    ForeignProcess first(copy.File("TrayStarter.exe"), copy.path());
    ASSERT_TRUE(first.Started());
    // Polls until the first instance's single-instance mutex exists, so the second start meets a
    // running first instance. The destructor of first ends that process when the test is done.
    ASSERT_TRUE(wbtest::PumpUntil([] {
        HANDLE m = OpenMutexA(SYNCHRONIZE, FALSE, "Global\\TrayStarter");
        if (m)
            CloseHandle(m);
        return m != nullptr;
    }, 15000));
    ForeignProcess second(copy.File("TrayStarter.exe"), copy.path());
    // -1 is TrayStarter's failure exit code, returned after the refusal box that the watcher
    // answers.
    EXPECT_EQ(second.Wait(), -1);
    EXPECT_EQ(second.BoxTexts(), std::vector<std::string>{"Load Application Error.\nCan not Run more than once."});
}

}  // namespace
