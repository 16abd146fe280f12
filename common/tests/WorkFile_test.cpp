/*
 * Tests CWorkFile, which writes new bytes to a working file in the target's folder and moves them
 * onto the target only on Commit. The first test checks that the target keeps its old bytes until
 * the commit, that a commit empties Path and cannot be repeated, that the working file is gone
 * once the object dies, and that a target that does not yet exist is created. The second checks
 * that a read-only target keeps its bytes and reports ERROR_FILE_READ_ONLY, and that a missing
 * folder leaves Path empty and every call failing.
 */
#include "WorkFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

using wbtest::FileBytes;
using wbtest::TempFolder;

namespace {

bool Exists(const std::string& path)
{
    // GetFileAttributesA returns INVALID_FILE_ATTRIBUTES for a path it cannot find, so any other
    // value counts as present.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

TEST(WorkFile, CommitReplacesTheFileInOneStep)
{
    TempFolder dir;
    dir.Write("p.nc", "old");
    std::string work;
    {
        CWorkFile file(dir.File("p.nc").c_str());
        work = file.Path();
        ASSERT_FALSE(work.empty());
        EXPECT_EQ(work.substr(0, dir.path().size()), dir.path()) << "beside the file";
        // 3 << 20 gives 3 MiB of 'x', so the write is large, yet the target must still read "old".
        const std::string big(3 << 20, 'x');
        EXPECT_TRUE(file.Write(big));
        EXPECT_EQ(FileBytes(dir.File("p.nc")), "old") << "untouched until the commit";
        EXPECT_TRUE(file.Commit());
        EXPECT_EQ(FileBytes(dir.File("p.nc")), big);
        EXPECT_TRUE(file.Path().empty());
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_FALSE(Exists(work));

    // A file that did not exist is made.
    CWorkFile fresh(dir.File("new.nc").c_str());
    EXPECT_TRUE(fresh.Write("G0\r\n") && fresh.Commit());
    EXPECT_EQ(FileBytes(dir.File("new.nc")), "G0\r\n");
}

TEST(WorkFile, FailuresKeepTheFileAndSayWhy)
{
    TempFolder dir;
    dir.Write("ro.nc", "old");
    std::string work;
    SetFileAttributesA(dir.File("ro.nc").c_str(), FILE_ATTRIBUTE_READONLY);
    {
        CWorkFile file(dir.File("ro.nc").c_str());
        work = file.Path();
        EXPECT_TRUE(file.Write("new"));
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.LastError(), (DWORD)ERROR_FILE_READ_ONLY);
    }
    SetFileAttributesA(dir.File("ro.nc").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(FileBytes(dir.File("ro.nc")), "old");
    EXPECT_FALSE(Exists(work)) << "an uncommitted working file is removed";

    CWorkFile nowhere((dir.path() + "no\\such\\x.nc").c_str());
    EXPECT_TRUE(nowhere.Path().empty());
    EXPECT_NE(nowhere.LastError(), 0u);
    EXPECT_FALSE(nowhere.Write("x"));
    EXPECT_FALSE(nowhere.Commit());
}
