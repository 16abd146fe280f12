/*
 * Checks the splash tick arithmetic and the splash value read from QuorixConf.ini directly, then
 * starts built Starter programs in private folders through ForeignProcess. The fake application
 * library, copied under a real library's file name, appends one line per start to fakeapp.log,
 * which ReadLog parses. The exit codes and the watcher's recorded box texts complete the checks. A
 * fakeapp.hold file keeps a started application running, which lets the second-instance test hold
 * the first program inside its application.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <sstream>

#include "ForeignProcess.h"
#include "LauncherSettings.h"
#include "ProgramCopy.h"
#include "SplashTicker.h"
#include "TestSupport.h"

namespace {

// These are the texts the watcher reads from the Starter's message boxes: the missing-library
// report and the second-instance refusal.
const char kNoSupport[] = "Load Application Error.\nPlease Contact Support.";
const char kTwice[] = "Load Application Error.\nCan not Run more than once.";

struct LogLine {
    std::string name;
    int reserved = -1, noSplash = -1;
    long long ms = -1;
};

std::vector<LogLine> ReadLog(const ProgramCopy& copy)
{
    std::vector<LogLine> lines;
    std::istringstream in(copy.Read("fakeapp.log"));
    LogLine l;
    // A line is kept only when all four fields parse. The first malformed field ends reading, and
    // an empty log gives no lines.
    while (in >> l.name >> l.reserved >> l.noSplash >> l.ms)
        lines.push_back(l);
    return lines;
}

// A program folder with one Starter build and, unless `app` is empty, the
// fake application library under the application's file name.
std::unique_ptr<ProgramCopy> StarterFolder(const std::string& app, const char* splash)
{
    auto copy = std::make_unique<ProgramCopy>();
    // Both real application libraries are removed, so the only one that can load is the fake copy
    // placed under the given name. A null splash writes no settings file at all.
    copy->Remove("QuorixRobotArm.dll");
    copy->Remove("QuorixCellRoster.dll");
    if (!app.empty())
        copy->Copy("FakeQuorixApp.dll", app);
    if (splash)
        copy->Write("QuorixConf.ini", std::string("[sys]\r\nsplash=") + splash + "\r\n");
    return copy;
}

}  // namespace

TEST(SplashTicker, LaunchFollowsThe11thTickWithSplash1AndThe51stOtherwise)
{
    // With splash 1 the limit is 10, so the pre-incremented count equals 11 on tick 11. Any other
    // value gives a limit of 50 and tick 51. Tick tests for equality, so every later tick up to 80
    // returns false, which the count of one checks.
    struct Case { int splash; int launchTick; } cases[] = {{1, 11}, {0, 51}, {2, 51}, {-1, 51}};
    for (const Case& c : cases) {
        CSplashTicker ticker(c.splash);
        int due = 0, dueCount = 0;
        for (int tick = 1; tick <= 80; ++tick)
            if (ticker.Tick()) {
                due = tick;
                ++dueCount;
            }
        EXPECT_EQ(due, c.launchTick) << "splash=" << c.splash;
        EXPECT_EQ(dueCount, 1) << "splash=" << c.splash;
    }
}

TEST(LauncherSettings, SplashValueOfQuorixConfIni)
{
    wbtest::TempFolder folder;
    // ReadSplash gives 0 for a missing file, an empty or non-numeric value, or a key outside
    // [sys]. It still reads a number that follows a leading space.
    struct Case { const char* content; int splash; } cases[] = {
        {nullptr, 0}, {"[sys]\r\nsplash=1\r\n", 1}, {"[sys]\r\nsplash=\r\n", 0},
        {"[sys]\r\nsplash=abc\r\n", 0}, {"[sys]\r\nsplash= 2\r\n", 2}, {"[other]\r\nsplash=1\r\n", 0},
    };
    for (const Case& c : cases) {
        std::string ini = folder.File("QuorixConf.ini");
        // The file is deleted each round, so the missing case really has no file.
        DeleteFileA(ini.c_str());
        if (c.content)
            folder.Write("QuorixConf.ini", c.content);
        EXPECT_EQ(CLauncherSettings::ReadSplash(ini.c_str()), c.splash) << (c.content ? c.content : "missing");
    }
}

TEST(Starter, Splash1StartsTheArmApplicationWithZeroAndOneWithoutShowingThePicture)
{
    auto copy = StarterFolder("QuorixRobotArm.dll", "1");
    ForeignProcess starter(copy->File("QuorixRobot.exe"), copy->path());
    starter.WatchWindowClass("QuorixRobot");
    ASSERT_TRUE(starter.Started());
    EXPECT_EQ(starter.Wait(), 0);
    auto log = ReadLog(*copy);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].name, "StartSimRobot");
    EXPECT_EQ(log[0].reserved, 0);
    EXPECT_EQ(log[0].noSplash, 1);
    EXPECT_GE(log[0].ms, 1000);  // 11 ticks of 100 ms
    // With splash 1 the window is created hidden, so the watcher never sees it visible.
    EXPECT_FALSE(starter.SawVisibleWindow("QuorixRobot"));
    EXPECT_TRUE(starter.BoxTexts().empty());
}

TEST(Starter, WithoutSettingsThePictureShowsForFiftyTicks)
{
    auto copy = StarterFolder("QuorixRobotArm.dll", nullptr);
    ForeignProcess starter(copy->File("QuorixRobot.exe"), copy->path());
    starter.WatchWindowClass("QuorixRobot");
    EXPECT_EQ(starter.Wait(), 0);
    auto log = ReadLog(*copy);
    ASSERT_EQ(log.size(), 1u);
    // With no settings file the limit is 50, so the launch follows tick 51, about 5.1 s after
    // start, with the picture shown in the meantime.
    EXPECT_GE(log[0].ms, 5000);
    EXPECT_TRUE(starter.SawVisibleWindow("QuorixRobot"));
}

TEST(Starter, ASecondInstanceIsRefusedWithMinusOneWhileTheFirstRuns)
{
    auto copy = StarterFolder("QuorixRobotArm.dll", "1");
    copy->Write("fakeapp.hold", "");
    ForeignProcess first(copy->File("QuorixRobot.exe"), copy->path());
    // Waits until the first program is inside its application, so the second start meets a running
    // first instance.
    ASSERT_TRUE(wbtest::PumpUntil([&] { return !ReadLog(*copy).empty(); }, 15000));
    ForeignProcess second(copy->File("QuorixRobot.exe"), copy->path());
    EXPECT_EQ(second.Wait(), -1);
    EXPECT_EQ(second.BoxTexts(), std::vector<std::string>{kTwice});
    copy->Remove("fakeapp.hold");
    EXPECT_EQ(first.Wait(), 0);
    // A single logged start shows that the refused second instance never launched anything.
    EXPECT_EQ(ReadLog(*copy).size(), 1u);
}

TEST(Starter, AMissingApplicationLibraryIsReportedAndTheStarterEndsNormally)
{
    auto copy = StarterFolder("", "1");
    // Started from the build's program folder, where QuorixRobotArm.dll
    // exists: only a load by the program folder's full path misses it.
    ForeignProcess starter(copy->File("QuorixRobot.exe"), wbtest::ProgramFolder());
    EXPECT_EQ(starter.Wait(), 0);
    EXPECT_EQ(starter.BoxTexts(), std::vector<std::string>{kNoSupport});
}

TEST(Starter, ALibraryWithoutTheStartFunctionEndsQuietly)
{
    auto copy = StarterFolder("", "1");
    // A library now loads under the expected name but lacks the start function, and the Starter
    // ends with 0 and shows no box.
    copy->Copy("splash.dll", "QuorixRobotArm.dll");
    ForeignProcess starter(copy->File("QuorixRobot.exe"), copy->path());
    EXPECT_EQ(starter.Wait(), 0);
    EXPECT_TRUE(starter.BoxTexts().empty());
}

TEST(Starter, TheGroupBuildStartsTheGroupShellAndReportsItWhenMissing)
{
    auto missing = StarterFolder("QuorixRobotArm.dll", "1");
    // This folder holds only the arm library, so the group build has nothing to load, reports it
    // and logs no start.
    ForeignProcess refused(missing->File("QuorixRobGroup.exe"), missing->path());
    EXPECT_EQ(refused.Wait(), 0);
    EXPECT_EQ(refused.BoxTexts(), std::vector<std::string>{kNoSupport});
    EXPECT_TRUE(ReadLog(*missing).empty());

    auto present = StarterFolder("QuorixCellRoster.dll", "1");
    ForeignProcess group(present->File("QuorixRobGroup.exe"), present->path());
    EXPECT_EQ(group.Wait(), 0);
    auto log = ReadLog(*present);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].name, "StartSimCellRoster");
    EXPECT_EQ(log[0].noSplash, 1);
}
