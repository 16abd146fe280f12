/*
 * Tests CStdAPI's file, profile, text and single-instance helpers, using TempFolder for scratch
 * files. The single-instance checks run copies of this test program as separate processes. The
 * WB_CHILD bodies report through their exit codes what IsAlreadyRunning and GetExeBaseName
 * returned. StartCopy and ExitCodeOf launch a copy and collect that code. The instance name
 * follows the program's file base name, so the same executable under another file name counts as
 * another program.
 */
#include "StdAPI.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using wbtest::TempFolder;

namespace {

std::string BaseName()
{
    // One byte beyond kExeBaseNameMax holds the terminator after the longest base name.
    char name[kExeBaseNameMax + 1];
    CStdAPI::GetExeBaseName(name);
    return name;
}

bool CopyProgramTo(const std::string& path)
{
    char self[MAX_PATH];
    // The running executable's own path. FALSE lets CopyFileA overwrite an existing copy.
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    return CopyFileA(self, path.c_str(), FALSE) != 0;
}

}  // namespace

// Exit code: the base-name length when no other instance was found, 1000 +
// length when one was.
WB_CHILD(already_running)
{
    // Both facts travel in one exit code. For example, common_tests gives 12 when alone and 1012
    // when refused.
    int length = CStdAPI::GetExeBaseName(std::vector<char>(kExeBaseNameMax + 1).data());
    return CStdAPI::IsAlreadyRunning() ? 1000 + length : length;
}

// Asks for the single-instance name, then stays alive for args[0] ms (as a
// refused instance does while its error box is open). Exit code 1 when
// another instance was found, else 0.
WB_CHILD(instance_hold)
{
    // The name is requested before the sleep, so it is taken or refused at start and held for the
    // whole wait.
    int refused = CStdAPI::IsAlreadyRunning();
    // atoi gives 0 for text that is not a number, so a bad argument means no wait.
    Sleep(args.empty() ? 0 : static_cast<DWORD>(std::atoi(args[0].c_str())));
    return refused;
}

namespace {

HANDLE StartCopy(const std::string& exe, const std::string& args)
{
    // The quoted program path comes first on the command line, so "--child" and the child's name
    // follow it as arguments.
    std::string line = "\"" + exe + "\" " + args;
    STARTUPINFOA si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return nullptr;
    // Only the process handle is kept. The thread handle is closed at once.
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

DWORD ExitCodeOf(HANDLE process)
{
    // 0xFFFF stays the result if the child does not end within 30 seconds, and it matches none of
    // the codes the tests expect.
    DWORD code = 0xFFFF;
    if (WaitForSingleObject(process, 30000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process, &code);
    // The handle is closed on every path, so each StartCopy result must pass through here exactly
    // once.
    CloseHandle(process);
    return code;
}

}  // namespace

TEST(StdAPI, ARefusedInstanceDoesNotKeepTheNameOnceTheFirstEnds)
{
    TempFolder dir;
    // A name of its own, so the copy's instance name "Global\\instance_probe" cannot clash with
    // the test program's.
    std::string exe = dir.File("instance_probe.exe");
    ASSERT_TRUE(CopyProgramTo(exe));
    HANDLE first = StartCopy(exe, "--child instance_hold 4000");
    ASSERT_TRUE(first);
    // Polls for up to 15 seconds until the first copy's mutex exists, so the next start is sure to
    // find the name taken.
    ASSERT_TRUE(wbtest::PumpUntil([] {
        HANDLE m = OpenMutexA(SYNCHRONIZE, FALSE, "Global\\instance_probe");
        if (m)
            CloseHandle(m);
        return m != nullptr;
    }, 15000));
    // This copy is refused, then stays alive for 10 seconds.
    HANDLE refused = StartCopy(exe, "--child instance_hold 10000");  // its "box" stays open
    ASSERT_TRUE(refused);
    // The first copy ends with 0, meaning it was not refused, before the third one starts.
    EXPECT_EQ(0u, ExitCodeOf(first));
    // The first instance is gone while the refused one still waits: a new
    // start must be let in.
    HANDLE third = StartCopy(exe, "--child instance_hold 0");
    ASSERT_TRUE(third);
    // A 0 here shows the refused copy did not keep the name.
    EXPECT_EQ(0u, ExitCodeOf(third));
    // The refused copy reports 1 only when its 10-second wait is over.
    EXPECT_EQ(1u, ExitCodeOf(refused));
}

TEST(StdAPI, ProfileTextIsNullForMissingOrEmptyValues)
{
    TempFolder dir;
    // The key "empty" has no value, and "spaced" has spaces on both sides of its value.
    dir.Write("a.ini", "[sys]\nlanguage=2052\nempty=\nspaced=  x  \n");
    std::string ini = dir.File("a.ini");
    struct Case {
        const char* section;
        const char* key;
        std::string file;
        const char* expected;
    } cases[] = {
        {"sys", "language", ini, "2052"},
        {"sys", "spaced", ini, "x"},
        {"sys", "empty", ini, "null"},
        {"sys", "missing", ini, "null"},
        {"nosection", "language", ini, "null"},
        {"sys", "language", dir.File("missing.ini"), "null"},
    };
    for (const Case& c : cases) {
        // Both functions give the text "null" for an empty value, a missing key, a missing section
        // or a missing file. The spaced value comes back as "x".
        EXPECT_EQ(c.expected, CStdAPI::GetProfileText(c.section, c.key, c.file.c_str()))
            << c.section << "/" << c.key;
        EXPECT_EQ(c.expected, CStdAPI::GetIniString(c.section, c.key, c.file.c_str()));
    }
}

TEST(StdAPI, ProfileTextRoundTripAndBounds)
{
    TempFolder dir;
    std::string ini = dir.File("b.ini");
    // A write returns 0 and creates the file when it does not exist yet.
    EXPECT_EQ(0, CStdAPI::WriteProfileText("net", "port", "5000", ini.c_str()));
    EXPECT_EQ("5000", CStdAPI::GetProfileText("net", "port", ini.c_str()));

    // A value longer than 259 characters comes back cut, never overflowing.
    std::string longValue(400, 'v');
    CStdAPI::WriteProfileText("net", "long", longValue.c_str(), ini.c_str());
    // 259 characters plus the terminator fill 260 bytes.
    EXPECT_EQ(std::string(259, 'v'), CStdAPI::GetProfileText("net", "long", ini.c_str()));

    // Over-long section and key names are cut to 79 characters.
    std::string longSection(79, 's');
    CStdAPI::WriteProfileText(longSection.c_str(), "k", "cut", ini.c_str());
    // Reading a section of 79 's' plus "tail" finds the entry written under the 79-character
    // section, so the longer name was cut to 79 characters.
    EXPECT_EQ("cut", CStdAPI::GetProfileText((longSection + "tail").c_str(), "k", ini.c_str()));
}

TEST(StdAPI, CreateFolderModesAndFileExists)
{
    TempFolder dir;
    dir.Write("file.txt", "x");
    std::string sub = dir.path() + "sub";
    std::string file = dir.File("file.txt");

    // The cases show the modes: 1 creates the folder or accepts an existing one, 0 only checks
    // that the path exists (a file counts too), 2 removes, and any other mode returns 0.
    EXPECT_EQ(0, CStdAPI::FileExists(sub.c_str()));
    EXPECT_EQ(1, CStdAPI::CreateFolder(sub.c_str(), 1));  // creates it
    EXPECT_EQ(1, CStdAPI::FileExists(sub.c_str()));
    EXPECT_EQ(1, CStdAPI::CreateFolder(sub.c_str(), 1));  // already there
    EXPECT_EQ(1, CStdAPI::CreateFolder(sub.c_str(), 0));
    EXPECT_EQ(1, CStdAPI::CreateFolder(file.c_str(), 0));  // a file counts in mode 0
    EXPECT_EQ(1, CStdAPI::CreateFolder(sub.c_str(), 2));   // removed
    EXPECT_EQ(0, CStdAPI::FileExists(sub.c_str()));
    EXPECT_EQ(0, CStdAPI::CreateFolder(sub.c_str(), 2));   // missing
    EXPECT_EQ(0, CStdAPI::CreateFolder(sub.c_str(), 7));
    EXPECT_EQ(0, CStdAPI::FileExists(nullptr));
}

TEST(StdAPI, ProgramFolderAndBaseName)
{
    char dir[kStdPathBytes];
    EXPECT_EQ(0, CStdAPI::GetExeDirectory(dir));
    EXPECT_EQ(wbtest::ProgramFolder(), dir);
    // The test program's base name, without folder or extension.
    EXPECT_EQ("common_tests", BaseName());
}

TEST(StdAPI, ReadFileBytesNeverWritesPastCapacity)
{
    TempFolder dir;
    dir.Write("data.bin", "0123456789");
    std::string path = dir.File("data.bin");
    EXPECT_EQ(10, CStdAPI::GetFileLength(path.c_str()));

    std::vector<char> buffer(16, '#');
    // Capacity 12 exceeds the 10-byte file: 10 is returned, and the two extra bytes keep their
    // '#', so no terminator is added.
    EXPECT_EQ(10, CStdAPI::ReadFileBytes(path.c_str(), 12, buffer.data()));
    EXPECT_EQ("0123456789##", std::string(buffer.data(), 12));

    // The file grew since its length was taken: only the capacity is filled.
    std::fill(buffer.begin(), buffer.end(), '#');
    // With capacity 4, only the first 4 of the 10 bytes are read, and the 12 bytes after them stay
    // '#'.
    EXPECT_EQ(4, CStdAPI::ReadFileBytes(path.c_str(), 4, buffer.data()));
    EXPECT_EQ("0123############", std::string(buffer.data(), 16));

    // A capacity of 0 with a null buffer gives 0. A negative capacity or a missing file gives -1.
    EXPECT_EQ(0, CStdAPI::ReadFileBytes(path.c_str(), 0, nullptr));
    EXPECT_EQ(-1, CStdAPI::ReadFileBytes(path.c_str(), -1, buffer.data()));
    EXPECT_EQ(-1, CStdAPI::ReadFileBytes(dir.File("none").c_str(), 16, buffer.data()));
    EXPECT_EQ(-1, CStdAPI::GetFileLength(dir.File("none").c_str()));
}

TEST(StdAPI, ClassifyNumber)
{
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"123", NUMBER_UNSIGNED_INT}, {"12.5", NUMBER_UNSIGNED_DECIMAL},
        {"-12.5", NUMBER_SIGNED},     {"0X1F", NUMBER_HEX},
        {"1A", NUMBER_NONE},          {"12-", NUMBER_SIGNED},
        {"+", NUMBER_NONE},           {"0x1F", NUMBER_NONE},
        {"", NUMBER_NONE},            {"1.2.3", NUMBER_NONE},
        {"+-1", NUMBER_NONE},         {"-1.2.3", NUMBER_NONE},
        {"X1", NUMBER_NONE},          {"0XX1", NUMBER_NONE},
        {"1.5A", NUMBER_NONE},        {"-0X1", NUMBER_NONE},
        {"12 ", NUMBER_NONE},         {"5000", NUMBER_UNSIGNED_INT},
        {".5", NUMBER_UNSIGNED_DECIMAL}, {"0XABCDEF", NUMBER_HEX},
    };
    // The cases fix the rules. Only an upper-case 0X without a sign counts as hex. A minus, even a
    // trailing one as in "12-", makes a number signed. A lone '+', "+-1", a second point, a
    // trailing space or a stray letter gives NUMBER_NONE. ".5" is a decimal without a leading
    // digit.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CStdAPI::ClassifyNumber(c.text)) << '"' << c.text << '"';
    EXPECT_EQ(NUMBER_NONE, CStdAPI::ClassifyNumber(nullptr));
}

TEST(StdAPI, TrimAndUpper)
{
    struct Case {
        const char* in;
        const char* left;
        const char* right;
    } cases[] = {
        {"", "", ""},
        {"ab  ", "ab  ", "ab"},
        {"  ab", "ab", "  ab"},
        {"  a b  ", "a b  ", "  a b"},
        {"\tab\t", "\tab\t", "\tab\t"},
        {"   ", "", ""},
    };
    for (const Case& c : cases) {
        char out[32];
        // Each trim returns the new length and removes spaces only. Tabs stay, as "\tab\t" shows,
        // and an all-space input becomes empty.
        EXPECT_EQ(static_cast<int>(std::strlen(c.left)), CStdAPI::TrimLeft(c.in, out));
        EXPECT_STREQ(c.left, out);
        EXPECT_EQ(static_cast<int>(std::strlen(c.right)), CStdAPI::TrimRight(c.in, out));
        EXPECT_STREQ(c.right, out);
        // In place, as the program editor trims its line buffer.
        std::strcpy(out, c.in);
        // The same buffer as source and target must give the same result.
        CStdAPI::TrimLeft(out, out);
        EXPECT_STREQ(c.left, out);
        std::strcpy(out, c.in);
        CStdAPI::TrimRight(out, out);
        EXPECT_STREQ(c.right, out);
    }
    char text[] = "g01 x-1.5 \xE4z";
    // ASCII letters are raised to upper case. The byte above 0x7F is left as it was.
    CStdAPI::MakeUpper(text);
    EXPECT_STREQ("G01 X-1.5 \xE4Z", text);
    // A null text counts as length 0.
    EXPECT_EQ(0, CStdAPI::GetTextLength(nullptr));
    EXPECT_EQ(3, CStdAPI::GetTextLength("abc"));
}

TEST(StdAPI, SingleInstanceFollowsTheProgramFileName)
{
    // This process takes the name first, so the child below, which runs under the same file name,
    // is refused.
    EXPECT_EQ(0, CStdAPI::IsAlreadyRunning());  // the first asker takes the name
    const int ownLength = static_cast<int>(BaseName().size());
    EXPECT_EQ(1000 + ownLength, wbtest::RunChild("already_running"));

    // The same program under another file name is another program.
    TempFolder dir;
    std::string other = dir.File("common_tests_other.exe");
    ASSERT_TRUE(CopyProgramTo(other));
    // "common_tests_other" has 18 characters, and the child is not refused because its name
    // differs.
    EXPECT_EQ(18, wbtest::RunProgram(other, "\"" + other + "\" --child already_running"));

    // A file name longer than the mutex name allows is cut, not overflowed.
    std::string longName = dir.File(std::string(200, 'n') + ".exe");
    ASSERT_TRUE(CopyProgramTo(longName));
    // The 200-character base name comes back cut to kExeBaseNameMax, and the child is not refused.
    EXPECT_EQ(kExeBaseNameMax,
              wbtest::RunProgram(longName, "\"" + longName + "\" --child already_running"));
}
