// A script's os.rename never copies a file: within a volume it renames as
// Lua's does, and a move to or from another volume, which the C runtime's
// rename makes by copying the file inside the one call, is refused.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "KinScriptTestSupport.h"

namespace {

using kinscripttest::ReadWholeFile;
using kinscripttest::RowWatchdog;
using kinscripttest::RunInPlainLua;
using kinscripttest::RunInRunner;
using kinscripttest::WriteWholeFile;

// Under Wine, Linux's shared memory folder is a file system of its own
// (tmpfs): Wine's rename moves a file between it and the temporary folder
// by copying it, as Windows does between two drives. Making another
// drive letter for a folder does not do: Wine renames across drive letters
// without a copy while the folders are on one Linux file system.
const char kOtherVolume[] = "Z:\\dev\\shm\\";

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Whether a file moves from `folder` to `near` only by a copy: a move that
// may not copy fails so.
bool OnAnotherVolume(const std::string& folder, const std::string& near)
{
    const std::string probe = folder + "kinscript_probe_" + std::to_string(GetCurrentProcessId()) + ".txt";
    const std::string moved = near + "kinscript_probe.txt";
    WriteWholeFile(probe, "probe");
    const bool copyNeeded = !MoveFileExA(probe.c_str(), moved.c_str(), 0) && GetLastError() == ERROR_NOT_SAME_DEVICE;
    DeleteFileA(probe.c_str());
    DeleteFileA(moved.c_str());
    return copyNeeded;
}

TEST(SameVolumeRename, RenamesWithinAVolumeAsLuaAndRefusesToCopyToAnother)
{
    wbtest::TempFolder temp;
    if (!OnAnotherVolume(kOtherVolume, temp.path()))
        GTEST_SKIP() << "no folder on another volume than " << temp.path();
    const std::string here = temp.File("kinscript_here.txt");
    const std::string there = temp.File("kinscript_there.txt");
    const std::string away =
        kOtherVolume + std::string("kinscript_away_") + std::to_string(GetCurrentProcessId()) + ".txt";
    const std::string refused = "to another volume)|18";   // EXDEV
    const struct {
        const char* what;
        std::string from, to;
        bool fromExists, toExists;
        std::string expected;   // what os.rename gives, or its end
        bool asLua;             // Lua's own gives the same (it copies a file to another volume)
    } cases[] = {
        {"within the folder", here, there, true, false, "true|nil|nil", true},
        {"a missing file", here, there, false, false, "nil|No such file or directory|2", true},
        {"onto an existing file", here, there, true, true, "nil|File exists|17", true},
        {"to another volume", here, away, true, false, refused, false},
        {"from another volume", away, there, true, false, refused, false},
    };
    for (const auto& c : cases) {
        RowWatchdog watchdog(c.what);
        temp.Write("kinscript_rename.lua",
                   "local ok, message, code = os.rename([[" + c.from + "]], [[" + c.to + "]])\n"
                   "error(tostring(ok) .. '|' .. tostring(message) .. '|' .. tostring(code), 0)\n");
        // Each file as the row starts it, before each run.
        auto lay = [&] {
            for (const std::string* path : {&here, &there, &away})
                DeleteFileA(path->c_str());
            if (c.fromExists)
                WriteWholeFile(c.from, "from");
            if (c.toExists)
                WriteWholeFile(c.to, "to");
        };
        lay();
        const std::string runner = RunInRunner(temp.File("kinscript_rename.lua"));
        EXPECT_EQ(c.expected, runner.substr(runner.size() - std::min(runner.size(), c.expected.size()))) << c.what;
        if (c.asLua) {
            lay();
            EXPECT_EQ(RunInPlainLua(temp.File("kinscript_rename.lua")), runner) << c.what;
        } else {
            EXPECT_EQ(0u, runner.rfind("nil|", 0)) << c.what << ": " << runner;
            EXPECT_EQ("from", ReadWholeFile(c.from)) << c.what;
            EXPECT_FALSE(Exists(c.to)) << c.what;
        }
    }
    DeleteFileA(away.c_str());
}

}  // namespace
