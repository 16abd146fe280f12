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

// What a script's reads and writes give, for a script made of `body`: the
// lines it put, each value %q-quoted (a line end as \n), a file handle by
// its io.type; FILE is the data file, made afresh by make(content), read
// back whole by content().
std::string ReadsScript(const std::string& file, const std::string& body)
{
    const std::string prelude =
        "local name = [[FILE]]\n"
        "local out = {}\n"
        "local function put(...)\n"
        "  local t = table.pack(...)\n"
        "  for i = 1, t.n do\n"
        "    local v = t[i]\n"
        "    if type(v) == 'string' then v = string.format('%q', v):gsub('\\\\\\n', '\\\\n')\n"
        "    elseif io.type(v) then v = io.type(v)\n"
        "    else v = tostring(v) end\n"
        "    out[#out + 1] = v\n"
        "  end\n"
        "  out[#out + 1] = ';'\n"
        "end\n"
        "local function make(text)\n"
        "  local f = assert(io.open(name, 'wb'))\n"
        "  f:write(text)\n"
        "  f:close()\n"
        "end\n"
        "local function content()\n"
        "  local f = assert(io.open(name, 'rb'))\n"
        "  local text = f:read('a')\n"
        "  f:close()\n"
        "  return text\n"
        "end\n";
    return Replaced(prelude + body + "\nerror(table.concat(out, ' '), 0)\n", "FILE", file);
}

// Reads of files without a buffer, and writes after reads that reached
// the end, as a user's scripts made them: each gives Lua's own results,
// in the runner as in plain Lua. The reader once took characters past the
// C runtime (on Wine, ungetc then failed and fwrite was refused).
TEST(BoundedFileReads, ReadsThenWritesGiveLuasResults)
{
    wbtest::TempFolder temp;
    const struct {
        const char* what;
        const char* body;
        const char* expected;   // in Lua's own results
    } cases[] = {
        {"a number, then the rest, without a buffer",
         "make('123\\n')\nlocal f = assert(io.open(name))\nf:setvbuf('no')\nput(f:read('n'))\nput(f:read('a'))",
         "123 ; \"\\n\" ;"},
        {"a line, a number and two lines, without a buffer",
         "make('abc\\n12\\nxyz\\n')\nlocal f = assert(io.open(name))\nf:setvbuf('no')\n"
         "put(f:read('l'))\nput(f:read('n'))\nput(f:read('l'))\nput(f:read('l'))",
         "\"abc\" ; 12 ; \"\" ; \"xyz\" ;"},
        {"a line, a read of 0 and a line, without a buffer",
         "make('abc\\ndef\\n')\nlocal f = assert(io.open(name))\nf:setvbuf('no')\n"
         "put(f:read('l'))\nput(f:read(0))\nput(f:read('l'))",
         "\"abc\" ; \"\" ; \"def\" ;"},
        {"the numbers of a line through lines('n'), without a buffer",
         "make('10 20 30\\n')\nlocal f = assert(io.open(name))\nf:setvbuf('no')\n"
         "for n in f:lines('n') do put(n) end",
         "10 ; 20 ; 30 ;"},
        {"r+b without a buffer: lines to the end, then a write",
         "make('ab\\ncd\\n')\nlocal f = assert(io.open(name, 'r+b'))\nf:setvbuf('no')\n"
         "put(f:read('l'))\nput(f:read('l'))\nput(f:read('l'))\nput(f:write('NEW\\n'))\nput(f:close())\n"
         "put(content())",
         "\"ab\" ; \"cd\" ; nil ; file ; true ; \"ab\\ncd\\nNEW\\n\" ;"},
        {"a+b: the lines from the start, then a write",
         "make('a\\nb\\n')\nlocal f = assert(io.open(name, 'a+b'))\nput(f:seek('set', 0))\n"
         "for l in f:lines() do put(l) end\nput(f:write('c\\n'))\nput(f:close())\nput(content())",
         "0 ; \"a\" ; \"b\" ; file ; true ; \"a\\nb\\nc\\n\" ;"},
        {"ab: two reads, then a write",
         "make('old\\n')\nlocal f = assert(io.open(name, 'ab'))\nput(f:read('L'))\nput(f:read('L'))\n"
         "put(f:write('appended\\n'))\nput(f:close())\nput(content())",
         "file ; true ; \"old\\nappended\\n\" ;"},
        {"a new file, wb: two reads, then a write",
         "os.remove(name)\nlocal f = assert(io.open(name, 'wb'))\nput(f:read('l'))\nput(f:read('l'))\n"
         "put(f:write('data\\n'))\nput(f:close())\nput(content())",
         "file ; true ; \"data\\n\" ;"},
    };
    for (const auto& c : cases) {
        RowWatchdog watchdog(c.what);
        temp.Write("kinscript_reads.lua", ReadsScript(temp.File("kinscript_data.txt"), c.body));
        const std::string lua = RunInPlainLua(temp.File("kinscript_reads.lua"));
        EXPECT_NE(std::string::npos, lua.find(c.expected)) << c.what << ": " << lua;
        EXPECT_EQ(lua, RunInRunner(temp.File("kinscript_reads.lua"))) << c.what;
    }
}

// Lines whose ends or NUL bytes fall at the edges of the chunks a line is
// read in, or just beside them, read with and without their ends in every
// buffer mode, give Lua's lines; so does a last line without its end.
TEST(BoundedFileReads, LinesOfEveryLengthAroundTheReadsChunksGiveLuasLines)
{
    wbtest::TempFolder temp;
    const char body[] =
        "local lines = {}\n"
        "for _, n in ipairs({0, 1, 126, 127, 128, 129, 1022, 1023, 1024, 1150, 1151, 1152, 1153, 2175, 2176}) do\n"
        "  for _, last in ipairs({'', '\\0', 'y'}) do\n"
        "    lines[#lines + 1] = string.rep('x', n) .. last\n"
        "  end\n"
        "end\n"
        "make(table.concat(lines, '\\n') .. '\\n' .. string.rep('z', 1150) .. '\\0')\n"
        "for _, buffer in ipairs({'none', 'no', 'full', 'line'}) do\n"
        "  for _, format in ipairs({'l', 'L'}) do\n"
        "    put(buffer .. ' ' .. format .. ':')\n"
        "    local f = assert(io.open(name, 'rb'))\n"
        "    if buffer ~= 'none' then f:setvbuf(buffer) end\n"
        "    for line in f:lines(format) do put(#line, line:sub(-2)) end\n"
        "    f:close()\n"
        "  end\n"
        "end\n";
    temp.Write("kinscript_reads.lua", ReadsScript(temp.File("kinscript_data.txt"), body));
    const std::string lua = RunInPlainLua(temp.File("kinscript_reads.lua"));
    EXPECT_NE(std::string::npos, lua.find("1151 \"x\\0\" ; 1151 \"xy\" ; 1151 \"xx\" ;")) << lua;
    EXPECT_EQ(lua, RunInRunner(temp.File("kinscript_reads.lua")));
}

// Every format, read to the end of a file and past it, in every buffer
// mode and every open mode, then a write: what the reads give, what the
// write and the close give and what the file holds after them are Lua's
// own. Writes after reads at the end of a file, reads of files open for
// writing only and writes to files open for reading only are all here;
// each row is an open mode, each of its cases prints its own label.
TEST(BoundedFileReads, EveryFormatBufferAndOpenModeGivesLuasReadsAndWrites)
{
    wbtest::TempFolder temp;
    // Blanks and a number, CR LF (which the text modes read as a line
    // end), an empty line, a NUL byte and a last line without its end.
    const std::string cases =
        "local formats = {\n"
        "  \"'n'\", \"'l'\", \"'L'\", \"'a'\", '3', '0', \"'n', 'l'\", \"0, 'L', 1\",\n"
        "  \"lines 'n'\", \"lines 'L'\", 'lines 2', 'lines',\n"
        "}\n"
        "for _, buffer in ipairs({'none', 'no', 'full', 'line'}) do\n"
        "  for _, format in ipairs(formats) do\n"
        "    put(buffer .. ' ' .. format .. ':')\n"
        "    make('  12 ab\\r\\n\\n3.5\\0x\\nlast')\n"
        "    local f = assert(io.open(name, MODE))\n"
        "    if buffer ~= 'none' then f:setvbuf(buffer) end\n"
        "    local lines = format:match('^lines ?(.*)')\n"
        "    if lines then\n"
        "      local iterate = load('local f = ... return f:lines(' .. lines .. ')')(f)\n"
        "      put(pcall(function() for a, b, c in iterate do put(a, b, c) end end))\n"
        "    else\n"
        "      local read = load('local f = ... return f:read(' .. format .. ')')\n"
        "      for i = 1, 5 do put(read(f)) end\n"
        "    end\n"
        "    put(f:write('W\\n'))\n"
        "    put(f:close())\n"
        "    put(content())\n"
        "  end\n"
        "end\n";
    const char* const modes[] = {"r", "rb", "r+", "r+b", "w", "wb", "w+", "w+b", "a", "ab", "a+", "a+b"};
    for (const char* mode : modes) {
        RowWatchdog watchdog(std::string("mode ") + mode);
        temp.Write("kinscript_reads.lua",
                   ReadsScript(temp.File("kinscript_data.txt"), Replaced(cases, "MODE", std::string("'") + mode + "'")));
        const std::string lua = RunInPlainLua(temp.File("kinscript_reads.lua"));
        EXPECT_NE(std::string::npos, lua.find("line lines:")) << mode << ": " << lua;
        EXPECT_EQ(lua, RunInRunner(temp.File("kinscript_reads.lua"))) << mode;
    }
}

}  // namespace
