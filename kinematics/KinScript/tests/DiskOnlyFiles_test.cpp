// A script reaches files on disk only: every way of opening a file by name
// refuses pipes and devices, reads from the standard streams that are not
// disk files are refused, and disk files work as before. Run in this
// process through the script runner; a read that blocks ends the test
// program through the row's watch instead of holding it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "KinScriptTestSupport.h"
#include "LuaScriptRunner.h"

namespace {

using kinscripttest::ReadWholeFile;
using kinscripttest::RowWatchdog;
using kinscripttest::SilentPipeServer;
using kinscripttest::StandardStreamSwap;

// Far beyond a refused open and the run around it: only a run that waited
// on the pipe or device (or for the time limit) takes longer.
const ULONGLONG kLooseBoundMs = 10000;
const char kNotOnDisk[] = "not a file on disk";

std::string Replaced(std::string text, const std::string& what, const std::string& by)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
    return text;
}

// Runs `script` from a file of `temp`; returns the runner's message ("" when
// the run ended without error).
std::string RunScript(const wbtest::TempFolder& temp, const std::string& script)
{
    temp.Write("kinscript_disk.lua", script);
    std::string error;
    const CLuaScriptRunner::Result result = CLuaScriptRunner().Run(temp.File("kinscript_disk.lua"), error);
    if (result == CLuaScriptRunner::kRan)
        return "";
    return error.empty() ? "(failed without a message)" : error;
}

// Each function that opens a file by name, given a pipe whose server never
// writes or a device: the run ends at once with an error that names what
// was opened, and what was opened is closed again before the script goes
// on (KinLuaData's box shows in the middle of the script, where the test
// looks at the pipe's server).
TEST(DiskOnlyFiles, EveryWayOfOpeningAFileByNameRefusesPipesAndDevices)
{
    wbtest::TempFolder temp;
    const struct {
        const char* what;
        const char* call;   // NAME stands for the file's name
    } calls[] = {
        {"io.open and read", "local f = assert(io.open([[NAME]], 'rb')) f:read('a')"},
        {"io.open for writing", "local f = assert(io.open([[NAME]], 'w')) f:write('x')"},
        {"io.lines", "for line in io.lines([[NAME]]) do end"},
        {"io.input", "io.input([[NAME]]) io.read('a')"},
        {"io.output", "io.output([[NAME]]) io.write('x')"},
        {"loadfile", "assert(loadfile([[NAME]]))"},
        {"dofile", "dofile([[NAME]])"},
        {"require", "package.path = [[NAME]] require('kinscript_anything')"},
    };
    // Wine opens no console device for a program whose standard streams
    // are pipes (con fails to open, which names it and ends the run too);
    // on Windows con is the program's console, read from the keyboard.
    const struct {
        const char* what;
        std::string name;     // "" = a pipe of its own
        const char* reason;   // after the quoted name; null: the name alone
    } names[] = {
        {"a pipe", "", " is a pipe or socket, not a file on disk"},
        {"nul", "nul", " is a device, not a file on disk"},
        {"nul in a folder", temp.File("nul"), " is a device, not a file on disk"},
        {"\\\\.\\nul", "\\\\.\\nul", " is a device, not a file on disk"},
        {"con", "con", nullptr},
    };
    wbtest::MessageBoxAnswers boxes;
    for (const auto& n : names) {
        for (const auto& c : calls) {
            const std::string row = std::string(c.call) + " of " + n.what;
            RowWatchdog watchdog(row);
            SilentPipeServer pipe;
            const std::string name = n.name.empty() ? pipe.Name() : n.name;
            int openClientsAtTheBox = -1;
            boxes.WhileShown([&](const wbtest::MessageBoxCall&) {
                openClientsAtTheBox = pipe.OpenClients();
                return 0;
            });
            const ULONGLONG start = GetTickCount64();
            const std::string error =
                RunScript(temp, "local ok, message = pcall(function() " + Replaced(c.call, "NAME", name) +
                                    " end)\nrequire('KinLuaData').msg()\nerror(message, 0)\n");
            boxes.WhileShown(nullptr);
            EXPECT_LT(GetTickCount64() - start, kLooseBoundMs) << row;
            const std::string expected = n.reason != nullptr ? "'" + name + "'" + n.reason : name;
            EXPECT_NE(std::string::npos, error.find(expected)) << row << ": " << error;
            if (n.name.empty()) {
                EXPECT_NE(std::string::npos, error.find(kNotOnDisk)) << row << ": " << error;
                EXPECT_LT(0, pipe.ConnectedClients()) << row;
                EXPECT_EQ(0, openClientsAtTheBox) << row;
            }
        }
    }
}

// The runner loads the script itself from a disk file only (KinScript's
// lua.ini may name anything).
TEST(DiskOnlyFiles, TheRunnerRefusesAScriptThatIsNotADiskFile)
{
    wbtest::TempFolder temp;
    SilentPipeServer pipe;
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {pipe.Name(), " is a pipe or socket, not a file on disk"},
        {"nul", " is a device, not a file on disk"},
        {temp.File("nul"), " is a device, not a file on disk"},
    };
    for (const auto& c : cases) {
        RowWatchdog watchdog(c.path);
        std::string error;
        EXPECT_EQ(CLuaScriptRunner::kRunFailed, CLuaScriptRunner().Run(c.path, error)) << c.path;
        EXPECT_EQ("'" + c.path + "'" + c.reason + " (a kinematics script reaches disk files only)", error);
    }
    EXPECT_EQ(1, pipe.ConnectedClients());
    EXPECT_EQ(0, pipe.OpenClients());
}

// io.input and io.output refused for a name keep the default file they had.
TEST(DiskOnlyFiles, RefusedDefaultFileKeepsThePreviousOne)
{
    wbtest::TempFolder temp;
    RowWatchdog watchdog("default files");
    temp.Write("kinscript_in.txt", "read before");
    SilentPipeServer pipe;
    const std::string error = RunScript(
        temp, "io.input([[" + temp.File("kinscript_in.txt") + "]])\n"
              "io.output([[" + temp.File("kinscript_out.txt") + "]])\n"
              "local inputRefused = not pcall(io.input, [[" + pipe.Name() + "]])\n"
              "local outputRefused = not pcall(io.output, 'nul')\n"
              "io.write(io.read('a'), ' ', tostring(inputRefused), ' ', tostring(outputRefused))\n"
              "io.output():close()\n");
    EXPECT_EQ("", error);
    EXPECT_EQ("read before true true", ReadWholeFile(temp.File("kinscript_out.txt")));
}

// Ordinary files on disk: written, read back through every reading function,
// and loaded as chunks (a byte order mark and a first line of '#' skipped,
// line numbers kept, as Lua's own loader does; the first line here is
// longer than a block of the loader's reads, and a file may be that line
// alone).
TEST(DiskOnlyFiles, DiskFilesStillOpenReadWriteAndLoad)
{
    wbtest::TempFolder temp;
    RowWatchdog watchdog("disk files");
    temp.Write("kinscript_module.lua", "\xEF\xBB\xBF#!/usr/bin/lua\nreturn {value = 2}\n");
    temp.Write("kinscript_chunk.lua",
               "#!/usr/bin/lua " + std::string(5000, 'x') + "\nlocal a = ...\nerror('line three')\n");
    temp.Write("kinscript_first_line.lua", "#!/usr/bin/lua");
    const std::string data = temp.File("kinscript_data.txt");
    const std::string error = RunScript(
        temp, "local f = assert(io.open([[" + data + "]], 'w'))\nf:write('one\\ntwo\\n')\nf:close()\n"
              "local lines = {}\nfor line in io.lines([[" + data + "]]) do lines[#lines + 1] = line end\n"
              "local g = assert(io.open([[" + data + "]], 'r'))\n"
              "local first, rest = g:read('l'), g:read('a')\ng:close()\n"
              "io.input([[" + data + "]])\nlocal viaInput = io.read('l')\n"
              "io.output([[" + temp.File("kinscript_copy.txt") + "]])\nio.write(viaInput)\nio.output():close()\n"
              "package.path = [[" + temp.File("?.lua") + "]]\n"
              "local value = require('kinscript_module').value + dofile([[" + temp.File("kinscript_module.lua") +
              "]]).value\n"
              "local ok, message = pcall(assert(loadfile([[" + temp.File("kinscript_chunk.lua") + "]])))\n"
              "value = value + select('#', dofile([[" + temp.File("kinscript_first_line.lua") + "]]))\n"
              "error(table.concat(lines, ',') .. '|' .. first .. '|' .. rest .. '|' .. value .. '|' .. message, 0)\n");
    EXPECT_NE(std::string::npos, error.find("one,two|one|two\n|4|")) << error;
    EXPECT_NE(std::string::npos, error.find("kinscript_chunk.lua:3: line three")) << error;
    EXPECT_EQ("one", ReadWholeFile(temp.File("kinscript_copy.txt")));
}

// ---- the standard streams -------------------------------------------------

// An anonymous pipe; the test keeps the end it does not hand over.
struct AnonymousPipe {
    AnonymousPipe() { ok = CreatePipe(&read, &write, nullptr, 0) != FALSE; }
    ~AnonymousPipe()
    {
        if (read != nullptr)
            CloseHandle(read);
        if (write != nullptr)
            CloseHandle(write);
    }
    // The end a StandardStreamSwap takes over.
    HANDLE Release(HANDLE& end)
    {
        HANDLE handle = end;
        end = nullptr;
        return handle;
    }
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    bool ok = false;
};

// Standard input a pipe that nobody writes into (as a console nobody types
// into): every way of reading it is refused, naming it, instead of waiting.
TEST(DiskOnlyFiles, ReadingStandardInputThatIsNotADiskFileIsRefused)
{
    wbtest::TempFolder temp;
    const char* const reads[] = {
        "io.read()", "io.read('a')", "for line in io.lines() do end", "for line in io.lines(nil, 'n') do end",
        "io.stdin:read('l')", "for line in io.stdin:lines() do end", "io.input(io.stdin) io.read(1)",
        "loadfile()", "dofile()",
    };
    AnonymousPipe pipe;
    ASSERT_TRUE(pipe.ok);
    StandardStreamSwap swap(0, pipe.Release(pipe.read), stdin);
    ASSERT_TRUE(swap.Ok());
    for (const char* read : reads) {
        RowWatchdog watchdog(read);
        const std::string error = RunScript(temp, std::string(read) + "\n");
        EXPECT_NE(std::string::npos, error.find("is a pipe or socket, not a file on disk")) << read << ": " << error;
        EXPECT_NE(std::string::npos, error.find("standard input")) << read << ": " << error;
    }
}

TEST(DiskOnlyFiles, StandardInputOnDiskIsRead)
{
    wbtest::TempFolder temp;
    RowWatchdog watchdog("standard input on disk");
    temp.Write("kinscript_stdin.txt", "from the file");
    HANDLE file = CreateFileA(temp.File("kinscript_stdin.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    std::string error;
    {
        StandardStreamSwap swap(0, file, stdin);
        ASSERT_TRUE(swap.Ok());
        error = RunScript(temp, "error(io.read('a'), 0)\n");
    }
    EXPECT_EQ("from the file", error);
}

// print and writes to the standard streams stay, also when standard output
// is a pipe: a write there waits only while its reader is behind.
TEST(DiskOnlyFiles, PrintAndWritesToStandardOutputStay)
{
    wbtest::TempFolder temp;
    RowWatchdog watchdog("standard output a pipe");
    AnonymousPipe pipe;
    ASSERT_TRUE(pipe.ok);
    std::string error;
    {
        StandardStreamSwap swap(1, pipe.Release(pipe.write), stdout);
        ASSERT_TRUE(swap.Ok());
        error = RunScript(temp, "print('printed', 1)\nio.write('written')\nio.stdout:write(' too')\n"
                                "io.output(io.stdout)\nio.write('!')\n");
    }
    EXPECT_EQ("", error);
    char text[256] = {};
    DWORD length = 0;
    ASSERT_TRUE(PeekNamedPipe(pipe.read, nullptr, 0, nullptr, &length, nullptr));
    ASSERT_LT(0u, length);   // or the read below would wait
    ASSERT_TRUE(ReadFile(pipe.read, text, sizeof text - 1, &length, nullptr));
    const std::string output(text, length);
    EXPECT_NE(std::string::npos, output.find("printed\t1")) << output;
    EXPECT_NE(std::string::npos, output.find("written too!")) << output;
}

}  // namespace
