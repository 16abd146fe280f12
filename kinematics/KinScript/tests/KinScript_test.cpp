// KinScript as KinBridge uses it: loaded by full path from the program folder,
// realtime_position called once per joint move, "lua.ini" beside the program.
#include "KinScriptTestSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {

using wbtest::CurrentFolderGuard;
using kinscripttest::KinScriptLibrary;
using kinscripttest::LuaIniFile;
using kinscripttest::MarkerScript;
using kinscripttest::ProgramFolderFile;
using kinscripttest::ReadWholeFile;
using kinscripttest::RowWatchdog;
using kinscripttest::SilentPipeServer;

class KinScriptTest : public ::testing::Test {
protected:
    std::string Marker() const { return m_temp.File("marker.txt"); }

    wbtest::TempFolder m_temp;
    LuaIniFile m_ini;  // lua.ini as the test left it is put back afterwards
    KinScriptLibrary m_kinScript;
    wbtest::MessageBoxAnswers m_boxes;
};

TEST_F(KinScriptTest, RunsTheNamedScriptOnlyWhenTheNameIsLongerThanFourCharacters)
{
    ProgramFolderFile four("q.lu", MarkerScript(Marker(), "four"));
    ProgramFolderFile five("q.lua", MarkerScript(Marker(), "five"));
    m_temp.Write("anywhere.lua", MarkerScript(Marker(), "absolute"));
    const struct {
        std::string name;
        const char* expectedMarker;
    } cases[] = {
        {"q.lu", ""},
        {"q.lua", "five"},
        {m_temp.File("anywhere.lua"), "absolute"},
    };
    for (const auto& c : cases) {
        DeleteFileA(Marker().c_str());
        m_ini.Write("[script]\r\nname=" + c.name + "\r\n");
        EXPECT_EQ(1, m_kinScript.Move()) << c.name;
        EXPECT_EQ(c.expectedMarker, ReadWholeFile(Marker())) << c.name;
    }
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(KinScriptTest, MissingIniOrScriptRunsNothingAndShowsNothing)
{
    CreateDirectoryA(m_temp.File("folder.lua").c_str(), nullptr);
    const struct {
        const char* what;
        std::string ini;  // "" = no lua.ini at all
    } cases[] = {
        {"no ini", ""},
        {"no [script] name", "[script]\r\nother=x.lua\r\n"},
        {"empty name", "[script]\r\nname=\r\n"},
        {"missing script", "[script]\r\nname=kinscript_absent.lua\r\n"},
        {"a folder, not a file", "[script]\r\nname=" + m_temp.File("folder.lua") + "\r\n"},
    };
    for (const auto& c : cases) {
        if (c.ini.empty())
            m_ini.Remove();
        else
            m_ini.Write(c.ini);
        EXPECT_EQ(1, m_kinScript.Move()) << c.what;
    }
    EXPECT_EQ(0u, m_boxes.Count());
}

// A precompiled chunk of a script that would write the marker.
std::string PrecompiledMarkerScript(const std::string& marker)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const std::string dump = "return string.dump(assert(load([==[" +
                             MarkerScript(marker, "bytecode") + "]==])))";
    std::string bytes;
    if (luaL_dostring(L, dump.c_str()) == LUA_OK) {
        size_t length = 0;
        const char* data = lua_tolstring(L, -1, &length);
        bytes.assign(data, length);
    }
    lua_close(L);
    return bytes;
}

TEST_F(KinScriptTest, ScriptThatFailsToLoadOrRunShowsRunLuaErrorOnEveryMove)
{
    const struct {
        const char* what;
        std::string script;
        const char* reason;   // in the box after the fixed first line
    } cases[] = {
        {"syntax error", "x = = 1\n", "kinscript_broken.lua:1:"},
        {"runtime error", "local a = 1\nerror('joint script failed')\n",
         "kinscript_broken.lua:2: joint script failed"},
        // Only source text is loaded: Lua does not verify bytecode.
        {"precompiled chunk", PrecompiledMarkerScript(Marker()), "binary chunk"},
        // A script runs on the host's user-interface thread: a loop that never
        // ends is stopped, and so is memory without bound.
        {"endless loop", "local n = 0\nwhile true do n = n + 1 end\n", "instruction limit"},
        {"unbounded table", "local t = {}\nfor i = 1, 1e12 do t[i] = i end\n", "not enough memory"},
        {"huge string", "local s = string.rep('x', 2^28)\n", "not enough memory"},
        // What ends the host or runs commands is not there.
        {"os.exit", "os.exit(3)\n", "kinscript_broken.lua:1:"},
        {"os.execute", "os.execute('echo hi')\n", "kinscript_broken.lua:1:"},
        {"io.popen", "io.popen('echo hi')\n", "kinscript_broken.lua:1:"},
        {"package.loadlib", "package.loadlib('KinLuaData.dll', 'luaopen_KinLuaData')\n",
         "kinscript_broken.lua:1:"},
        // Library functions that loop in C, where no instruction is counted,
        // are bounded by the same limit.
        {"costly pattern (find)", "local s = string.rep('a', 30000)\nlocal i = s:find('.-.-.-.-.-b')\n",
         "instruction limit reached in string.find"},
        {"costly pattern (match)", "local s = string.rep('a', 30000)\ns:match('(.-)(.-)(.-)(.-)b')\n",
         "instruction limit reached in string.match"},
        {"costly pattern (gmatch)", "for w in string.rep('a', 30000):gmatch('.-.-.-.-.-b') do end\n",
         "instruction limit reached in string.gmatch"},
        {"costly pattern (gsub)", "string.rep('a', 30000):gsub('.-.-.-.-.-b', '')\n",
         "instruction limit reached in string.gsub"},
        {"long plain find", "local s = string.rep('a', 2^23)\ns:find(string.rep('a', 2^22) .. 'b', 1, true)\n",
         "instruction limit reached in string.find"},
        // Steps whose cost grows with the subject or the pattern: a %b scan,
        // a long class or frontier, a back reference, replacement escapes.
        {"costly balance", "local s = string.rep('(', 30000)\ns:find('.-%b()x')\n",
         "instruction limit reached in string.find"},
        {"costly class", "local s = string.rep('a', 30000)\ns:match('.-[' .. string.rep('b', 2^20) .. ']')\n",
         "instruction limit reached in string.match"},
        {"costly frontier", "local s = string.rep('a', 30000)\ns:find('.-%f[' .. string.rep('b', 2^20) .. ']x')\n",
         "instruction limit reached in string.find"},
        {"costly back reference", "local s = string.rep('a', 2^20)\ns:find('(a*)%1x')\n",
         "instruction limit reached in string.find"},
        {"costly replacement", "string.rep('a', 30000):gsub('(a-)', string.rep('%1', 2^20))\n",
         "instruction limit reached in string.gsub"},
        {"table.move of nothing", "table.move({}, 1, 2^50, 1)\n", "instruction limit reached in table.move"},
        {"table.insert into a lying length",
         "table.insert(setmetatable({}, {__len = function() return 2^40 end}), 1, 'x')\n",
         "instruction limit reached in table.insert"},
        {"table.remove from a lying length",
         "table.remove(setmetatable({}, {__len = function() return 2^40 end}), 1)\n",
         "instruction limit reached in table.remove"},
        {"table.sort with a C comparator",
         "table.sort(setmetatable({}, {__len = function() return 2^31 - 2 end}), math.type)\n",
         "instruction limit reached in table.sort"},
        {"table.concat through a C __index",
         "local mt = getmetatable('')\nmt.__index = string.sub\nmt.__len = string.len\n"
         "table.concat('x', '', 2, 3e7)\nerror('concat ran uncharged')\n",
         "instruction limit reached in table.concat"},
        {"table.unpack through a C __index",
         "getmetatable('').__index = string.sub\n"
         "for i = 1, 60 do table.unpack('x', 1, 5e5) end\nerror('unpack ran uncharged')\n",
         "instruction limit reached in table.unpack"},
        {"string.rep of many bytes", "for i = 1, 30 do local s = string.rep('a', 1e6) end\nerror('rep ran uncharged')\n",
         "instruction limit reached in string.rep"},
        // The limit ends the run: the functions that catch errors do not let
        // the script go on (each script ends by itself when they do).
        {"pcall around the limit",
         "for i = 1, 50 do pcall(function() while true do end end) end\nerror('carried on after the limit')\n",
         "instruction limit reached"},
        {"xpcall whose handler loops",
         "local turns = 0\n"
         "xpcall(function() while true do end end, function(m) for i = 1, 1e8 do turns = i end return m end)\n"
         "error('handler ran ' .. turns .. ' turns after the limit')\n",
         "instruction limit reached"},
        {"coroutine.resume around the limit",
         "for i = 1, 50 do coroutine.resume(coroutine.create(function() while true do end end)) end\n"
         "error('carried on after the limit')\n",
         "instruction limit reached"},
        {"__close of a wrapped coroutine that hit the limit",
         "local turns = 0\n"
         "local f = coroutine.wrap(function()\n"
         "  local guard <close> = setmetatable({}, {__close = function() for i = 1, 1e8 do turns = i end end})\n"
         "  while true do end\n"
         "end)\n"
         "pcall(f)\nerror('__close ran ' .. turns .. ' turns after the limit')\n",
         "instruction limit reached"},
        {"load whose reader loops",
         "for i = 1, 50 do load(function() while true do end end) end\nerror('carried on after the limit')\n",
         "instruction limit reached"},
        // A new coroutine started with a fresh hook count: many short ones
        // ran uncharged.
        {"many short coroutines",
         "local function body() local n = 0 for i = 1, 4500 do n = n + i end end\n"
         "for k = 1, 5000 do coroutine.wrap(body)() end\nerror('5000 coroutines ran uncharged')\n",
         "instruction limit reached"},
        // The C runtime allocates a file's buffer outside the memory cap: a
        // buffer of 2^30 bytes held all 2^17 written, a capped one did not.
        {"file buffer of a gigabyte",
         "local path = [[" + m_temp.File("kinscript_vbuf.txt") + "]]\n"
         "local f = assert(io.open(path, 'wb'))\nassert(f:setvbuf('full', 2^30))\n"
         "f:write(string.rep('x', 2^17))\n"
         "local r = assert(io.open(path, 'rb'))\nlocal n = #r:read('a')\nr:close()\nf:close()\n"
         "error(n > 0 and 'buffer capped' or 'all held in the buffer')\n",
         "kinscript_broken.lua:9: buffer capped"},
        // Repeating nothing gives nothing at once (Lua looped 2^62 times).
        {"string.rep of nothing", "local s = string.rep('', 2^62)\nerror('rep gave ' .. #s)\n",
         "kinscript_broken.lua:2: rep gave 0"},
        // What would run outside the limit is not there: the hook switch and
        // finalizers (Lua runs __gc with hooks off).
        {"debug.sethook", "debug.sethook()\nwhile true do end\n", "kinscript_broken.lua:1:"},
        {"__gc finalizer", "setmetatable({}, {__gc = function() while true do end end})\n", "cannot set __gc"},
        {"__gc on file handles", "getmetatable(io.stdout).__gc = function() while true do end end\n",
         "kinscript_broken.lua:1:"},
    };
    // The rows that reach the work limit take up to a second or two a run
    // here: run with a time limit far beyond that, the limit that ends
    // them is the one the row names, however loaded the machine is.
    KinScriptLibrary kinScript("KinScriptLongTimeLimit.dll");
    for (const auto& c : cases) {
        RowWatchdog watchdog(c.what);
        ASSERT_FALSE(c.script.empty()) << c.what;
        ProgramFolderFile script("kinscript_broken.lua", c.script);
        m_ini.Write("[script]\r\nname=kinscript_broken.lua\r\n");
        const size_t before = m_boxes.Count();
        EXPECT_EQ(1, kinScript.Move()) << c.what;
        EXPECT_EQ(1, kinScript.Move()) << c.what;
        ASSERT_EQ(before + 2, m_boxes.Count()) << c.what;
        for (size_t i = before; i < m_boxes.Count(); ++i) {
            const std::string& text = m_boxes.Calls()[i].text;
            EXPECT_EQ(0u, text.rfind("run LUA error\n\n", 0)) << c.what << ": " << text;
            EXPECT_NE(std::string::npos, text.find(c.reason)) << c.what << ": " << text;
            EXPECT_EQ("error", m_boxes.Calls()[i].caption) << c.what;
        }
    }
    EXPECT_EQ("", ReadWholeFile(Marker()));
}

// What the limit's guards replace (the functions that catch errors, the
// coroutine functions, and the library functions charged by what they
// produce) still does what Lua's own do for a script within its limit.
TEST_F(KinScriptTest, GuardedLibraryFunctionsKeepLuasResultsWithinTheLimit)
{
    const std::string buffered = m_temp.File("kinscript_buffered.txt");
    const struct {
        const char* what;
        std::string body;   // returns the value written to the marker
        const char* expected;
    } cases[] = {
        {"pcall", "local ok, e = pcall(error, 'x', 0)\nreturn tostring(ok) .. e", "falsex"},
        {"yield inside pcall",
         "local co = coroutine.wrap(function()\n"
         "  local ok, v = pcall(function() return coroutine.yield(1) + 1 end)\n"
         "  return tostring(ok) .. v\nend)\nreturn co() .. co(41)",
         "1true42"},
        {"xpcall's handler", "local ok, m = xpcall(error, function(m) return 'handled ' .. m end, 'e', 0)\nreturn m",
         "handled e"},
        {"coroutine.wrap generator",
         "local gen = coroutine.wrap(function() for i = 1, 3 do coroutine.yield(i) end end)\n"
         "return gen() + gen() + gen()",
         "6"},
        {"error through coroutine.wrap gets the caller's position",
         "local f = coroutine.wrap(function() error('boom', 0) end)\n"
         "local ok, m = pcall(function() return f() end)\nreturn m:match('lua:%d+: boom$') ~= nil",
         "true"},
        {"dead wrapped coroutine",
         "local f = coroutine.wrap(function() end)\nf()\nlocal ok, m = pcall(f)\n"
         "return m:match('cannot resume dead coroutine')",
         "cannot resume dead coroutine"},
        {"__close of a wrapped coroutine that failed",
         "local closed = false\n"
         "local f = coroutine.wrap(function()\n"
         "  local guard <close> = setmetatable({}, {__close = function() closed = true end})\n"
         "  error('x')\nend)\npcall(f)\nreturn closed",
         "true"},
        {"coroutine.resume and close",
         "local co = coroutine.create(function(a) local b = coroutine.yield(a + 1) return b * 2 end)\n"
         "local _, x = coroutine.resume(co, 1)\nlocal _, y = coroutine.resume(co, 5)\n"
         "local co2 = coroutine.create(function() coroutine.yield() end)\ncoroutine.resume(co2)\n"
         "return x .. y .. tostring(coroutine.close(co2)) .. coroutine.status(co2)",
         "210truedead"},
        {"coroutine.create of a non-function",
         "return select(2, pcall(coroutine.create, 1)):match('function expected')", "function expected"},
        {"load with a reader",
         "local parts = {'return ', '4', '2'}\nlocal i = 0\n"
         "return load(function() i = i + 1 return parts[i] end)()",
         "42"},
        {"table.concat",
         "return table.concat({1, 2, 'x'}, ',') .. table.concat({'a', 'b', 'c'}, '', 2, 3) .. table.concat({})",
         "1,2,xbc"},
        {"table.concat of a non-string",
         "return select(2, pcall(table.concat, {{}})):match('invalid value %(table%) at index 1')",
         "invalid value (table) at index 1"},
        {"table.unpack",
         "return select('#', table.unpack({1, 2, nil, 4}, 1, 4)) + select(2, table.unpack({5, 6}))", "10"},
        {"string.rep", "return string.rep('ab', 3, '-') .. string.rep('x', 0) .. #string.rep('abc', 1000)",
         "ab-ab-ab3000"},
        {"file:setvbuf",
         "local f = assert(io.open([[" + buffered + "]], 'wb'))\n"
         "local a, b = f:setvbuf('full', 1024), f:setvbuf('no')\nf:close()\nreturn tostring(a and b)",
         "true"},
        // The limit check runs each library function in its own frame:
        // errors name the function as Lua's do.
        {"a library function's errors",
         "local a = select(2, pcall(string.sub))\n"
         "local b = select(2, pcall(function() return string.upper() end)):match(': (.*)')\n"
         "local c = select(2, pcall(function() return io.stdout:write({}) end)):match(': (.*)')\n"
         "return a .. '|' .. b .. '|' .. c",
         "bad argument #1 to 'string.sub' (string expected, got no value)|"
         "bad argument #1 to 'upper' (string expected, got no value)|"
         "bad argument #1 to 'write' (string expected, got table)"},
        {"a joint computation of a million steps",
         "local s = 0\nfor i = 1, 1e6 do s = s + math.sin(i * 0.001) end\nreturn string.format('%.3f', s)",
         "438.034"},
    };
    m_ini.Write("[script]\r\nname=kinscript_ordinary.lua\r\n");
    for (const auto& c : cases) {
        RowWatchdog watchdog(c.what);
        DeleteFileA(Marker().c_str());
        ProgramFolderFile script("kinscript_ordinary.lua",
                                 "local result = (function()\n" + c.body + "\nend)()\n"
                                 "local f = assert(io.open([[" + Marker() + "]], 'w'))\n"
                                 "f:write(tostring(result))\nf:close()\n");
        EXPECT_EQ(1, m_kinScript.Move()) << c.what;
        EXPECT_EQ(c.expected, ReadWholeFile(Marker())) << c.what;
    }
    for (size_t i = 0; i < m_boxes.Count(); ++i)
        ADD_FAILURE() << m_boxes.Calls()[i].text;
}

// Lua does not verify bytecode: no way of loading a chunk takes a
// precompiled one, the script's own load, loadfile, dofile and require
// included.
TEST_F(KinScriptTest, PrecompiledChunksAreRefusedByEveryLoader)
{
    const std::string bytecode = PrecompiledMarkerScript(Marker());
    ASSERT_FALSE(bytecode.empty());
    ProgramFolderFile chunk("kinscript_chunk.lua", bytecode);
    const std::string chunkPath = wbtest::ProgramFolder() + "kinscript_chunk.lua";
    const struct {
        const char* what;
        std::string script;
    } cases[] = {
        {"load", "local f = io.open([[" + chunkPath + "]], 'rb')\nassert(load(f:read('a'), 'c', 'b'))()\n"},
        {"loadfile", "assert(loadfile([[" + chunkPath + "]], 'bt'))()\n"},
        {"dofile", "dofile([[" + chunkPath + "]])\n"},
        {"require", "require 'kinscript_chunk'\n"},
    };
    m_ini.Write("[script]\r\nname=kinscript_broken.lua\r\n");
    for (const auto& c : cases) {
        RowWatchdog watchdog(c.what);
        ProgramFolderFile script("kinscript_broken.lua", c.script);
        const size_t before = m_boxes.Count();
        EXPECT_EQ(1, m_kinScript.Move()) << c.what;
        ASSERT_EQ(before + 1, m_boxes.Count()) << c.what;
        EXPECT_NE(std::string::npos, m_boxes.LastText().find("binary chunk")) << c.what << ": " << m_boxes.LastText();
    }
    EXPECT_EQ("", ReadWholeFile(Marker()));
}

// require reaches KinLuaData of the program folder and Lua modules, and no
// other C module: the test module ends the process (code 77) when opened,
// so a require that loads it ends this test program.
TEST_F(KinScriptTest, RequireLoadsNoCModuleButKinLuaDataOfTheProgramFolder)
{
    const std::string exitingModule = wbtest::ProgramFolder() + "KinScriptExitingModule.dll";
    ASSERT_TRUE(CopyFileA(exitingModule.c_str(), m_temp.File("kinscript_cpath.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(exitingModule.c_str(), m_temp.File("KinLuaData.dll").c_str(), FALSE));
    ProgramFolderFile luaModule("kinscript_module.lua", "return {answer = 42}\n");
    const std::string cpath = "package.cpath = [[" + m_temp.File("?.dll") + "]]\n";
    const struct {
        const char* what;
        std::string script;
        const char* reason;
    } cases[] = {
        {"a DLL in the program folder", "require 'KinScriptExitingModule'\n",
         "module 'KinScriptExitingModule' not found"},
        {"a DLL where package.cpath points", cpath + "require 'kinscript_cpath'\n",
         "module 'kinscript_cpath' not found"},
        {"KinLuaData, whatever package.cpath says",
         cpath + "error('abs ' .. require('KinLuaData').abs(-2))\n", "abs 2"},
        {"a Lua module", "error('answer ' .. require('kinscript_module').answer)\n", "answer 42"},
    };
    m_ini.Write("[script]\r\nname=kinscript_broken.lua\r\n");
    for (const auto& c : cases) {
        RowWatchdog watchdog(c.what);
        ProgramFolderFile script("kinscript_broken.lua", c.script);
        const size_t before = m_boxes.Count();
        EXPECT_EQ(1, m_kinScript.Move()) << c.what;
        ASSERT_EQ(before + 1, m_boxes.Count()) << c.what;
        EXPECT_NE(std::string::npos, m_boxes.LastText().find(c.reason)) << c.what << ": " << m_boxes.LastText();
    }
}

// The script lua.ini names is loaded only from a disk file: a pipe whose
// server never writes held the jog for good in Lua's loader, and a device
// is no script either. lua.ini's check for the file (GetFileAttributes)
// finds no file for the pipe and \\.\nul under Wine, and nothing runs, as
// for a missing script; it finds nul in a folder, and the load refuses it.
// Either way the jog is back at once, with no box or the refusal's.
TEST_F(KinScriptTest, ScriptNamedInLuaIniThatIsAPipeOrDeviceIsRefused)
{
    SilentPipeServer pipe;
    const struct {
        const char* what;
        std::string name;
        const char* reason;
    } cases[] = {
        {"a pipe", pipe.Name(), " is a pipe or socket, not a file on disk"},
        {"\\\\.\\nul", "\\\\.\\nul", " is a device, not a file on disk"},
        {"nul in a folder", m_temp.File("nul"), " is a device, not a file on disk"},
    };
    for (const auto& c : cases) {
        RowWatchdog watchdog(c.what);
        m_ini.Write("[script]\r\nname=" + c.name + "\r\n");
        const size_t before = m_boxes.Count();
        EXPECT_EQ(1, m_kinScript.Move()) << c.what;
        ASSERT_LE(m_boxes.Count(), before + 1) << c.what;
        if (m_boxes.Count() == before)
            continue;
        const std::string& text = m_boxes.LastText();
        EXPECT_EQ(0u, text.rfind("run LUA error\n\n", 0)) << c.what << ": " << text;
        EXPECT_NE(std::string::npos, text.find("'" + c.name + "'" + c.reason)) << c.what << ": " << text;
    }
    EXPECT_EQ(0, pipe.OpenClients());
}

TEST_F(KinScriptTest, RelativeNameIsTakenFromTheProgramFolderNotTheCurrentFolder)
{
    wbtest::TempFolder current;
    current.Write("kinscript_where.lua", MarkerScript(Marker(), "current"));
    CurrentFolderGuard cd(current.path());
    ASSERT_TRUE(cd.Ok()) << current.path();
    m_ini.Write("[script]\r\nname=kinscript_where.lua\r\n");
    {
        ProgramFolderFile script("kinscript_where.lua", MarkerScript(Marker(), "program"));
        EXPECT_EQ(1, m_kinScript.Move());
        EXPECT_EQ("program", ReadWholeFile(Marker()));
    }
    // Only the current folder has it now: nothing runs.
    EXPECT_EQ(1, m_kinScript.Move());
    EXPECT_EQ("program", ReadWholeFile(Marker()));
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(KinScriptTest, ScriptRequiresKinLuaDataFromTheProgramFolder)
{
    wbtest::TempFolder current;
    CurrentFolderGuard cd(current.path());
    ASSERT_TRUE(cd.Ok()) << current.path();
    ProgramFolderFile script(
        "kinscript_data.lua",
        "local K = require 'KinLuaData'\n"
        "local f = assert(io.open([[" + Marker() + "]], 'w'))\n"
        "f:write(string.format('%.17g|%.17g|%.17g|%.17g|%.17g',\n"
        "  K.abs(-3.7), K.abs(1e20), K.sin(0), K.cos(0), K.msg()))\n"
        "f:close()\n");
    m_ini.Write("[script]\r\nname=kinscript_data.lua\r\n");
    EXPECT_EQ(1, m_kinScript.Move());
    EXPECT_EQ("3|1e+20|0|1|1000", ReadWholeFile(Marker()));
    ASSERT_EQ(3u, m_boxes.Count());
    EXPECT_EQ("math_cos", m_boxes.Calls()[0].text);
    EXPECT_EQ("KinLuaData", m_boxes.Calls()[1].caption);
    EXPECT_EQ("show message and push 1000", m_boxes.Calls()[2].text);
}

TEST_F(KinScriptTest, ExecuteLuaScriptRunsNothing)
{
    ProgramFolderFile script("kinscript_exec.lua", MarkerScript(Marker(), "ran"));
    m_ini.Write("[script]\r\nname=kinscript_exec.lua\r\n");
    EXPECT_EQ(0, m_kinScript.Execute());
    EXPECT_EQ("", ReadWholeFile(Marker()));
}

}  // namespace
