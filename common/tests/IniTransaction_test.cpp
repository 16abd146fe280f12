#include "IniTransaction.h"

#include "ScopedHandle.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using wbtest::FileBytes;
using wbtest::TempFolder;

namespace {

std::string Key(const std::string& file, const char* section, const char* key)
{
    char value[260] = {};
    GetPrivateProfileStringA(section, key, "", value, sizeof value, file.c_str());
    return value;
}

// Names of the files in the folder (to see that no working file is left).
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((folder + "*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileA(h, &found));
    FindClose(h);
    return names;
}

const char kSound[] = "[sys]\r\ncodebar=1\r\nlanguage=2052\r\n\r\n[net]\r\nport=2000\r\n";

// Which file of its volume the name stands for: NTFS's file index, the
// inode under Wine. A file written over keeps it; a file renamed into the
// name brings its own. 0 when the name cannot be opened.
ULONGLONG FileIdentity(const std::string& path)
{
    CScopedHandle file(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!file || !GetFileInformationByHandle(file.get(), &info))
        return 0;
    return (static_cast<ULONGLONG>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

}  // namespace

// The child writes many keys into a transaction on argv[0]'s file and is
// killed before it commits, as a user's kill or a crash would.
WB_CHILD(killed_mid_write)
{
    CIniTransaction ini(args.at(0).c_str());
    for (int i = 0; i < 200; ++i)
        ini.Write("robarmcolor", ("key" + std::to_string(i)).c_str(), "0.50");
    TerminateProcess(GetCurrentProcess(), 7);
    return 0;
}

TEST(IniTransaction, CommitReplacesTheFileWithEveryWriteAndLeavesNoWorkingFile)
{
    TempFolder dir;
    dir.Write("s.ini", kSound);
    std::string ini = dir.File("s.ini");
    {
        CIniTransaction t(ini.c_str());
        ASSERT_FALSE(t.WorkFile().empty());
        EXPECT_TRUE(t.Write("sys", "codebar", "0"));
        EXPECT_TRUE(t.Write("robarmSettings", "displayMode", "1"));
        // Until the commit the file is untouched.
        EXPECT_EQ(FileBytes(ini), kSound);
        EXPECT_TRUE(t.Commit());
        EXPECT_FALSE(t.Commit());  // once only
    }
    EXPECT_EQ(Key(ini, "sys", "codebar"), "0");
    EXPECT_EQ(Key(ini, "sys", "language"), "2052");
    EXPECT_EQ(Key(ini, "net", "port"), "2000");
    EXPECT_EQ(Key(ini, "robarmSettings", "displayMode"), "1");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"s.ini"});
}

// The commit puts the working file itself in the settings file's place, in
// one step: the name then stands for another file than before, the one
// the writes went to. A commit that wrote the settings over the old file
// (or copied them into it) keeps the old file's identity, and a kill or a
// full disk during that write leaves the settings cut short.
TEST(IniTransaction, TheCommitRenamesTheWorkingFileIntoThePlaceOfTheFile)
{
    TempFolder dir;
    dir.Write("s.ini", kSound);
    const std::string ini = dir.File("s.ini");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const ULONGLONG before = FileIdentity(ini);
        ASSERT_NE(before, 0u);
        CIniTransaction t(ini.c_str());
        ASSERT_TRUE(t.Write("sys", "codebar", std::to_string(round).c_str()));
        ASSERT_TRUE(t.Write("net", "port", "3000"));
        // The profile writer's cache goes out before the commit renames
        // the working file: taken after that, its identity is final.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, t.WorkFile().c_str());
        const ULONGLONG work = FileIdentity(t.WorkFile());
        ASSERT_NE(work, 0u);
        ASSERT_NE(work, before);
        ASSERT_TRUE(t.Commit());
        EXPECT_EQ(FileIdentity(ini), work) << "the working file now bears the name";
        EXPECT_EQ(Key(ini, "sys", "codebar"), std::to_string(round));
        EXPECT_EQ(Key(ini, "net", "port"), "3000");
    }
    // One key in its own transaction goes the same way.
    const ULONGLONG before = FileIdentity(ini);
    ASSERT_TRUE(CIniTransaction::WriteOne(ini.c_str(), "sys", "statusbar", "1"));
    EXPECT_NE(FileIdentity(ini), before) << "not written over";
    EXPECT_EQ(Key(ini, "sys", "statusbar"), "1");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"s.ini"});
}

TEST(IniTransaction, WithoutCommitTheFileStaysByteIdentical)
{
    TempFolder dir;
    dir.Write("s.ini", kSound);
    {
        CIniTransaction t(dir.File("s.ini").c_str());
        t.Write("sys", "codebar", "0");
    }
    EXPECT_EQ(FileBytes(dir.File("s.ini")), kSound);
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"s.ini"});
}

TEST(IniTransaction, MissingFileIsCreatedAndOneKeyWritesAlone)
{
    TempFolder dir;
    std::string ini = dir.File("new.ini");
    EXPECT_TRUE(CIniTransaction::WriteOne(ini.c_str(), "sys", "statusbar", "1"));
    EXPECT_EQ(Key(ini, "sys", "statusbar"), "1");
    EXPECT_TRUE(CIniTransaction::WriteOne(ini.c_str(), "sys", "msgbar", "0"));
    EXPECT_EQ(Key(ini, "sys", "statusbar"), "1");
    EXPECT_EQ(Key(ini, "sys", "msgbar"), "0");
}

TEST(IniTransaction, FailuresAreReportedAndKeepTheFile)
{
    TempFolder dir;
    dir.Write("ro.ini", kSound);
    std::string ro = dir.File("ro.ini");
    SetFileAttributesA(ro.c_str(), FILE_ATTRIBUTE_READONLY);
    {
        CIniTransaction t(ro.c_str());
        EXPECT_TRUE(t.Write("sys", "codebar", "0"));
        EXPECT_FALSE(t.Commit());
    }
    SetFileAttributesA(ro.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(FileBytes(ro), kSound);

    dir.Write("other.ini", kSound);
    {
        CIniTransaction noted(dir.File("other.ini").c_str());
        noted.NoteFailedWrite();
        EXPECT_FALSE(noted.Commit());
    }

    // A folder that does not exist: no working file, nothing written.
    CIniTransaction nowhere((dir.path() + "no\\such\\folder\\x.ini").c_str());
    EXPECT_TRUE(nowhere.WorkFile().empty());
    EXPECT_FALSE(nowhere.Write("sys", "codebar", "1"));
    EXPECT_FALSE(nowhere.Commit());
    EXPECT_EQ(FilesIn(dir.path()).size(), 2u);
}

TEST(IniTransaction, AKillBeforeTheCommitLeavesTheFileWhole)
{
    TempFolder dir;
    dir.Write("s.ini", kSound);
    std::string ini = dir.File("s.ini");
    EXPECT_EQ(wbtest::RunChild("killed_mid_write", {ini}), 7);
    EXPECT_EQ(FileBytes(ini), kSound);
    EXPECT_EQ(CIniTransaction::Check(ini.c_str()).condition, INI_FILE_SOUND);
}

// Working files are named after the settings file and their writer; those
// of a writer that has ended are removed, those of a running one (this
// process here) and every other file are not.
TEST(IniTransaction, WorkingFilesOfEndedWritersAreRemovedAndRunningOnesKept)
{
    TempFolder dir;
    dir.Write("s.ini", kSound);
    const std::string ini = dir.File("s.ini");
    ASSERT_EQ(wbtest::RunChild("killed_mid_write", {ini}), 7);
    std::vector<std::string> left = FilesIn(dir.path());
    ASSERT_EQ(left.size(), 2u);
    const std::string killed = left[0] == "s.ini" ? left[1] : left[0];
    ASSERT_EQ(killed.rfind("s.ini.~", 0), 0u) << killed;
    ASSERT_EQ(killed.substr(killed.size() - 6), "-0.tmp") << killed;
    const std::string deadId = killed.substr(7, killed.size() - 13);

    const std::string ownId = std::to_string(GetCurrentProcessId());
    const std::vector<std::string> kept = {
        "s.ini.~" + ownId + "-999.tmp",  // a running writer's
        "t.ini.~" + deadId + "-0.tmp",   // another file's
        "s.ini.~" + deadId + ".tmp",     // not the working-file form
        "s.ini.~x-0.tmp",
        "ini1A2B.tmp",
        "s.ini.bak",
    };
    for (const std::string& name : kept)
        dir.Write(name, "x");
    CIniTransaction running(ini.c_str());
    ASSERT_TRUE(running.Write("sys", "codebar", "0"));

    EXPECT_EQ(CIniTransaction::RemoveStaleWorkFiles(ini.c_str()), 1);
    left = FilesIn(dir.path());
    EXPECT_EQ(std::count(left.begin(), left.end(), killed), 0);
    for (const std::string& name : kept)
        EXPECT_EQ(std::count(left.begin(), left.end(), name), 1) << name;
    EXPECT_EQ(left.size(), kept.size() + 2);  // and s.ini and the running transaction's file
    EXPECT_TRUE(running.Commit());
    EXPECT_EQ(Key(ini, "sys", "codebar"), "0");
}

TEST(IniTransaction, CheckFindsFilesCutDuringAWrite)
{
    TempFolder dir;
    struct Case {
        const char* name;
        std::string bytes;
        IniFileCondition condition;
        int line;
    } cases[] = {
        {"sound", kSound, INI_FILE_SOUND, 0},
        {"no final break", "[sys]\r\ncodebar=1", INI_FILE_SOUND, 0},
        {"comment last", "[sys]\r\n; note", INI_FILE_SOUND, 0},
        {"section last", "[sys]\r\ncodebar=1\r\n[net]", INI_FILE_SOUND, 0},
        {"utf-16", std::string("\xFF\xFE[\0s\0]\0", 8), INI_FILE_SOUND, 0},
        {"empty", "", INI_FILE_DAMAGED, 1},
        {"cut in a section name", "[sys]\r\ncodebar=1\r\n[robarm", INI_FILE_DAMAGED, 3},
        {"cut in a key", "[sys]\r\ncodebar=1\r\nmsgb", INI_FILE_DAMAGED, 3},
        {"cut after the equals sign", "[sys]\r\ncodebar=", INI_FILE_DAMAGED, 2},
        {"NUL bytes", std::string("[sys]\r\ncodebar=1\r\n\0\0\0\0", 22), INI_FILE_DAMAGED, 3},
    };
    for (const Case& c : cases) {
        dir.Write("c.ini", c.bytes);
        IniFileCheck check = CIniTransaction::Check(dir.File("c.ini").c_str());
        EXPECT_EQ(check.condition, c.condition) << c.name;
        EXPECT_EQ(check.line, c.line) << c.name;
    }
    EXPECT_EQ(CIniTransaction::Check(dir.File("missing.ini").c_str()).condition, INI_FILE_MISSING);
}

TEST(IniTransaction, WritingACutFileDropsTheCutLineAndKeepsTheRest)
{
    TempFolder dir;
    dir.Write("cut.ini", "[sys]\r\ncodebar=1\r\n[robarmSettings]\r\ndisplayMode=1\r\nskeletonli");
    std::string ini = dir.File("cut.ini");
    ASSERT_EQ(CIniTransaction::Check(ini.c_str()).condition, INI_FILE_DAMAGED);
    CIniTransaction t(ini.c_str());
    t.Write("robarmSettings", "skeletonlinewidth", "3.00");
    ASSERT_TRUE(t.Commit());
    EXPECT_EQ(CIniTransaction::Check(ini.c_str()).condition, INI_FILE_SOUND);
    EXPECT_EQ(Key(ini, "sys", "codebar"), "1");
    EXPECT_EQ(Key(ini, "robarmSettings", "displayMode"), "1");
    EXPECT_EQ(Key(ini, "robarmSettings", "skeletonlinewidth"), "3.00");
    EXPECT_EQ(FileBytes(ini).find("skeletonli\r"), std::string::npos);
}
