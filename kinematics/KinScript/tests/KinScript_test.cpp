// KinScript as KinBridge uses it: loaded by full path from the program folder,
// realtime_position called once per joint move, "lua.ini" beside the program.
#include "KinScriptTestSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {

using kinscripttest::CurrentFolderGuard;
using kinscripttest::KinScriptLibrary;
using kinscripttest::LuaIniFile;
using kinscripttest::MarkerScript;
using kinscripttest::ProgramFolderFile;
using kinscripttest::ReadWholeFile;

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
    for (const auto& c : cases) {
        ASSERT_FALSE(c.script.empty()) << c.what;
        ProgramFolderFile script("kinscript_broken.lua", c.script);
        m_ini.Write("[script]\r\nname=kinscript_broken.lua\r\n");
        const size_t before = m_boxes.Count();
        EXPECT_EQ(1, m_kinScript.Move()) << c.what;
        EXPECT_EQ(1, m_kinScript.Move()) << c.what;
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
        ProgramFolderFile script("kinscript_broken.lua", c.script);
        const size_t before = m_boxes.Count();
        EXPECT_EQ(1, m_kinScript.Move()) << c.what;
        ASSERT_EQ(before + 1, m_boxes.Count()) << c.what;
        EXPECT_NE(std::string::npos, m_boxes.LastText().find(c.reason)) << c.what << ": " << m_boxes.LastText();
    }
}

TEST_F(KinScriptTest, RelativeNameIsTakenFromTheProgramFolderNotTheCurrentFolder)
{
    wbtest::TempFolder current;
    current.Write("kinscript_where.lua", MarkerScript(Marker(), "current"));
    CurrentFolderGuard cd(current.path());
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
