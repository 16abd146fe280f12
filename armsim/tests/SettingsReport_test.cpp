#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ProgramCopy.h"
#include "SettingsReader.h"
#include "SettingsRecords.h"
#include "SettingsReport.h"
#include "TestSupport.h"

// The start's read of a settings file cut by a write: the keys before the
// cut are read, and one box names the file and the line. Exit code: 100 x
// boxes + 10 when the text names line 3 + 1 when the kept key was read.
WB_CHILD(damaged_report)
{
    wbtest::MessageBoxAnswers boxes(IDOK);
    ReadAllSettings();
    ReportDamagedSettingsFile();
    int code = 100 * static_cast<int>(boxes.Count());
    if (boxes.Count() && boxes.LastText().find(" 3") != std::string::npos &&
        boxes.LastText().find("quorixrobotarmconf.ini") != std::string::npos)
        code += 10;
    return code + (g_barState.codebar == 1 ? 1 : 0);
}

// The start's read of a file with values no key can mean: one box, naming
// the first such key as the file holds it. Exit code: 100 x boxes + 10 when
// the text names [net] port=70000 + 1 when it names no later key.
WB_CHILD(unusable_report)
{
    wbtest::MessageBoxAnswers boxes(IDOK);
    ReadAllSettings();
    ReportDamagedSettingsFile();
    int code = 100 * static_cast<int>(boxes.Count());
    if (boxes.Count() && boxes.LastText().find("[net] port=70000") != std::string::npos)
        code += 10;
    if (boxes.Count() && boxes.LastText().find("sizeparam") == std::string::npos)
        code += 1;
    return code;
}

TEST(Settings, TheFirstValueNoKeyCanMeanIsReportedOnceAtStart)
{
    ProgramCopy copy;
    copy.Write("quorixrobotarmconf.ini", "[3DEnvironment]\r\nsizeparam=99999999999\r\n[net]\r\nport=70000\r\n");
    EXPECT_EQ(copy.RunChild("unusable_report"), 111);
    // With a cut as well, the one box says both.
    copy.Write("quorixrobotarmconf.ini", "[net]\r\nport=70000\r\n[robarmSett");
    EXPECT_EQ(copy.RunChild("unusable_report"), 111);
    EXPECT_EQ(copy.RunChild("damaged_report"), 110);
}

TEST(Settings, AFileCutDuringAWriteIsReportedOnceAndASoundOneNot)
{
    ProgramCopy copy;
    copy.Write("quorixrobotarmconf.ini", "[sys]\r\ncodebar=1\r\n[robarmSett");
    EXPECT_EQ(copy.RunChild("damaged_report"), 111);
    copy.Write("quorixrobotarmconf.ini", "[sys]\r\ncodebar=1\r\n");
    EXPECT_EQ(copy.RunChild("damaged_report"), 1);
    copy.Remove("quorixrobotarmconf.ini");
    EXPECT_EQ(copy.RunChild("damaged_report"), 0);
}
