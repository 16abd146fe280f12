// The runner's file:read, io.read and lines iterators read one format at a
// time within the run's limit; they give what Lua's own give. Each script
// runs in the runner and in a plain Lua state with Lua's io library, and
// both must end with the same message.
#include <gtest/gtest.h>

#include <string>

#include "KinScriptTestSupport.h"

namespace {

using kinscripttest::RowWatchdog;
using kinscripttest::RunInPlainLua;
using kinscripttest::RunInRunner;

std::string Replaced(std::string text, const std::string& what, const std::string& by)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
    return text;
}

TEST(BoundedFileReads, ReadsGiveLuasResultsAndErrors)
{
    wbtest::TempFolder temp;
    temp.Write("kinscript_data.txt", "  12 rest\n 3.5\n0x1F end\n");
    // Lines read in several chunks, a NUL byte kept, a CR LF that the text
    // mode makes a line end, and a last line without its end.
    temp.Write("kinscript_lines.txt",
               std::string(1200, 'a') + '\0' + std::string(1300, 'b') + "\n\ncrlf\r\nlast");
    // Strings are shown by their length and the end of their quoted text
    // (a NUL byte would end the message that is compared).
    const std::string prelude =
        "local function show(...)\n"
        "  local t = table.pack(...)\n"
        "  for i = 1, t.n do t[i] = tostring(t[i]) end\n"
        "  return t.n .. ':' .. table.concat(t, '|')\n"
        "end\n"
        "local function quoted(...)\n"
        "  local t = table.pack(...)\n"
        "  for i = 1, t.n do\n"
        "    t[i] = type(t[i]) == 'string' and #t[i] .. string.format('%q', t[i]):sub(-8) or tostring(t[i])\n"
        "  end\n"
        "  return t.n .. ':' .. table.concat(t, '|')\n"
        "end\n"
        "local f = assert(io.open([[DATA]]))\n"
        "local g = assert(io.open([[LINES]]))\n";
    const struct {
        const char* what;
        const char* body;       // returns the text the script ends with
        const char* expected;   // in Lua's own result
    } cases[] = {
        {"numbers, a line and the rest", "return show(f:read('n', 'l', 'n', 'a'))", "4:12| rest|3.5|\n0x1F end\n"},
        {"the first format that fails ends the read", "return show(f:read('n', 'n', 'l'))", "2:12|nil"},
        {"a bad format after a failed one", "return show(f:read('l', 'l', 'l', 'l', 'x'))", "4:"},
        {"*n and a hexadecimal number", "return show(f:read('l', 'l', '*n'))", "3:  12 rest| 3.5|31"},
        {"counts", "return show(f:read(0, 3, 2^3))", "3:|  1|2 rest\n "},
        {"no format", "return show(f:read())", "1:  12 rest"},
        {"at the end", "f:read('a')\nreturn show(f:read('n', 'a'))", "1:nil"},
        {"a line at the end", "f:read('a')\nreturn show(f:read('l'), f:read('L'), f:read())", "3:nil|nil|nil"},
        {"long lines, NUL bytes, CR LF and a last line without its end",
         "return quoted(g:read('l', 'L', 'l', 'L', 'l'))", "5:2501"},
        {"the same without a buffer", "g:setvbuf('no')\nreturn quoted(g:read('l', 'L', 'l', 'L', 'l'))", "5:2501"},
        {"io.lines of lines with their ends, without a buffer",
         "local it, _, _, file = io.lines([[LINES]], 'L')\nfile:setvbuf('no')\n"
         "local s = ''\nfor l in it do s = s .. #l .. ';' end\nreturn s",
         "2502;1;5;4;"},
        {"a bad format", "return select(2, pcall(function() return f:read('l', 'x') end))", "invalid format"},
        {"a count that is no integer", "return select(2, pcall(function() return f:read(1.5) end))",
         "number has no integer representation"},
        {"io.read", "io.input([[DATA]])\nreturn show(io.read('n', 'L'))", "2:12| rest\n"},
        {"io.read of a bad format",
         "io.input([[DATA]])\nreturn select(2, pcall(function() return io.read('n', {}) end))",
         "string expected, got table"},
        {"io.lines with formats",
         "local s = ''\nfor a, b in io.lines([[DATA]], 'n', 'l') do s = s .. a .. '/' .. b .. ';' end\nreturn s",
         "12/ rest;3.5/;31/ end;"},
        {"io.lines closes its file at the end",
         "local it, _, _, file = io.lines([[DATA]], 'n')\nwhile it() do end\nreturn io.type(file)", "closed file"},
        {"io.lines of the default input",
         "io.input([[DATA]])\nlocal s = ''\nfor l in io.lines() do s = s .. l .. ';' end\nreturn s",
         "  12 rest; 3.5;0x1F end;"},
        {"file:lines keeps its file open",
         "local s = ''\nfor n in f:lines('n') do s = s .. n end\nreturn s .. io.type(f)", "12file"},
        {"lines of a closed file", "local it = f:lines()\nf:close()\nreturn select(2, pcall(it))",
         "file is already closed"},
        {"an iterator's bad format", "return select(2, pcall(function() for x in f:lines('x') do end end))",
         "invalid format"},
    };
    for (const auto& c : cases) {
        RowWatchdog watchdog(c.what);
        const std::string script =
            Replaced(Replaced(prelude + "error((function()\n" + c.body + "\nend)(), 0)\n", "DATA",
                              temp.File("kinscript_data.txt")),
                     "LINES", temp.File("kinscript_lines.txt"));
        temp.Write("kinscript_reads.lua", script);
        const std::string lua = RunInPlainLua(temp.File("kinscript_reads.lua"));
        EXPECT_NE(std::string::npos, lua.find(c.expected)) << c.what << ": " << lua;
        EXPECT_EQ(lua, RunInRunner(temp.File("kinscript_reads.lua"))) << c.what;
    }
}

// A read that fails (standard input a disk file opened for writing only)
// gives Lua's fail, message and code alone, as Lua's does, whether a line
// or another format fails first.
TEST(BoundedFileReads, AReadErrorGivesLuasFailMessageAndCode)
{
    wbtest::TempFolder temp;
    temp.Write("kinscript_stdin.txt", "1 2 3\n");
    const char* const formats[] = {"'n', 'l', 'n'", "'l', 'n'", "'L'", ""};
    for (const char* format : formats) {
        RowWatchdog watchdog(std::string("a read error of ") + format);
        temp.Write("kinscript_reads.lua",
                   std::string("local results = table.pack(io.read(") + format + "))\n"
                   "error(results.n .. '|' .. tostring(results[1]) .. '|' .. type(results[2]) .. '|' .."
                   " math.type(results[3]), 0)\n");
        HANDLE writeOnly = CreateFileA(temp.File("kinscript_stdin.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, writeOnly);
        kinscripttest::StandardStreamSwap swap(0, writeOnly, stdin);
        ASSERT_TRUE(swap.Ok());
        const std::string lua = RunInPlainLua(temp.File("kinscript_reads.lua"));
        EXPECT_EQ("3|nil|string|integer", lua) << format;
        EXPECT_EQ(lua, RunInRunner(temp.File("kinscript_reads.lua"))) << format;
    }
}

}  // namespace
