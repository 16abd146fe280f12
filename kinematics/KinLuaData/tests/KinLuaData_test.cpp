// KinLuaData as a kinematics script sees it: loaded with require from a Lua
// state of the shared lua54.dll.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "TestSupport.h"

namespace {

// With this deleter each state is closed on every way out, including an early return from a failed
// ASSERT.
struct LuaCloser {
    void operator()(lua_State* L) const { lua_close(L); }
};
using LuaStatePtr = std::unique_ptr<lua_State, LuaCloser>;

// Runs a chunk; "" when it ran, else Lua's error message.
std::string RunLua(lua_State* L, const std::string& chunk)
{
    // A failed load or a failed call each leaves its message on top; the call runs only when the
    // load succeeded.
    if (luaL_loadstring(L, chunk.c_str()) != LUA_OK || lua_pcall(L, 0, 0, 0) != LUA_OK) {
        std::string error = lua_tostring(L, -1);
        lua_pop(L, 1);
        // An empty message is replaced so that callers comparing with "" still see a failure.
        return error.empty() ? "error" : error;
    }
    return "";
}

// A state with the standard libraries and the module in global K.
LuaStatePtr StateWithModule()
{
    LuaStatePtr L(luaL_newstate());
    luaL_openlibs(L.get());
    // EXPECT because the function returns a value. A failed require is reported, and the state is
    // still returned with K unset.
    EXPECT_EQ("", RunLua(L.get(), "K = require 'KinLuaData'"));
    return L;
}

double GlobalNumber(lua_State* L, const char* name)
{
    lua_getglobal(L, name);
    // A non-number is reported, and lua_tonumber then reads it as 0.
    EXPECT_EQ(LUA_TNUMBER, lua_type(L, -1)) << name;
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
}


TEST(KinLuaData, RequireFindsTheModuleInTheProgramFolderWithItsFiveFunctions)
{
    // From a folder without the DLL, so only the program-folder entry of
    // package.cpath can find it.
    wbtest::TempFolder elsewhere;
    // The current folder is the empty temporary one only while the guard lives.
    wbtest::CurrentFolderGuard cd(elsewhere.path());
    ASSERT_TRUE(cd.Ok()) << elsewhere.path();
    LuaStatePtr L = StateWithModule();
    // The chunk checks that every entry is a function and sorts the names, so the result does not
    // depend on the order pairs gives.
    ASSERT_EQ("", RunLua(L.get(),
                         "local names = {} "
                         "for k, v in pairs(K) do assert(type(v) == 'function', k) "
                         "  names[#names + 1] = k end "
                         "table.sort(names) N = table.concat(names, ',')"));
    lua_getglobal(L.get(), "N");
    EXPECT_STREQ("abs,cos,msg,run,sin", lua_tostring(L.get(), -1));
}

TEST(KinLuaData, AbsTruncatesTowardZeroAndDropsTheSign)
{
    const double kInf = std::numeric_limits<double>::infinity();
    const struct {
        const char* argument;
        double expected;
    } cases[] = {
        {"-3.7", 3.0},
        {"3.7", 3.0},
        {"-0.5", 0.0},
        {"-7", 7.0},
        // Beyond the int range, where an int cast is undefined.
        {"1e20", 1e20},
        {"-1e20", 1e20},
        {"2^31", 2147483648.0},
        {"-2^31 - 1.5", 2147483649.0},
        {"-math.huge", kInf},
    };
    LuaStatePtr L = StateWithModule();
    for (const auto& c : cases) {
        ASSERT_EQ("", RunLua(L.get(), std::string("R = K.abs(") + c.argument + ")")) << c.argument;
        EXPECT_DOUBLE_EQ(c.expected, GlobalNumber(L.get(), "R")) << c.argument;
    }
}

TEST(KinLuaData, NumberArgumentsAreCheckedAsLuaErrors)
{
    LuaStatePtr L = StateWithModule();
    // Each call gives a non-number to luaL_checknumber, which raises a Lua error whose message
    // holds "number expected".
    for (const char* call : {"K.abs('robot')", "K.abs()", "K.sin({})", "K.cos(nil)"}) {
        const std::string error = RunLua(L.get(), call);
        EXPECT_NE(std::string::npos, error.find("number expected")) << call << ": " << error;
    }
}

TEST(KinLuaData, SinAndCosTakeRadiansAndOnlyCosShowsItsBox)
{
    // Message boxes shown while this object lives are recorded instead, so they can be checked.
    wbtest::MessageBoxAnswers boxes;
    LuaStatePtr L = StateWithModule();
    ASSERT_EQ("", RunLua(L.get(), "S0 = K.sin(0) S1 = K.sin(math.pi / 2) "
                                  "C0 = K.cos(0) C1 = K.cos(math.pi)"));
    EXPECT_NEAR(0.0, GlobalNumber(L.get(), "S0"), 1e-12);
    EXPECT_NEAR(1.0, GlobalNumber(L.get(), "S1"), 1e-12);
    EXPECT_NEAR(1.0, GlobalNumber(L.get(), "C0"), 1e-12);
    EXPECT_NEAR(-1.0, GlobalNumber(L.get(), "C1"), 1e-12);
    // Two cos calls give two boxes; the two sin calls give none.
    ASSERT_EQ(2u, boxes.Count());
    for (const auto& box : boxes.Calls()) {
        EXPECT_EQ("math_cos", box.text);
        EXPECT_EQ("cos", box.caption);
        EXPECT_EQ(nullptr, box.owner);
        EXPECT_EQ(UINT(MB_OK), box.type);
    }
}

TEST(KinLuaData, MsgShowsItsTwoBoxesAndReturns1000)
{
    wbtest::MessageBoxAnswers boxes;
    LuaStatePtr L = StateWithModule();
    ASSERT_EQ("", RunLua(L.get(), "R = K.msg()"));
    EXPECT_DOUBLE_EQ(1000.0, GlobalNumber(L.get(), "R"));
    ASSERT_EQ(2u, boxes.Count());
    // kTempType 0 and kTempId 1 are formatted into the first box's text.
    EXPECT_EQ(" tempchar = 0xAD\ntp = 0\nid = 1", boxes.Calls()[0].text);
    EXPECT_EQ("KinLuaData", boxes.Calls()[0].caption);
    EXPECT_EQ("show message and push 1000", boxes.Calls()[1].text);
    EXPECT_EQ("cos", boxes.Calls()[1].caption);
}

// Runs the module's run() with its standard output sent to args[0]; the Lua
// asserts check what run returns.
WB_CHILD(kinluadata_run)
{
    // The exit code tells the failures apart: 10 when stdout cannot be redirected and 11 for a Lua
    // error, so only 0 means every assert passed.
    if (args.empty() || !std::freopen(args[0].c_str(), "w", stdout))
        return 10;
    LuaStatePtr L = StateWithModule();
    // The asserts check that run returns its last argument, and that a call with no argument still
    // returns one value, nil.
    const std::string error = RunLua(L.get(),
                                     "assert(K.run('robot') == 'robot') "
                                     "assert(K.run(12) == 12) "
                                     "assert(K.run(nil) == nil) "
                                     "assert(select('#', K.run()) == 1) "
                                     "assert(K.run('a', 'b') == 'b')");
    // Flushed so the file is complete before the child exits and the parent reads it.
    std::fflush(stdout);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 11;
    }
    return 0;
}

TEST(KinLuaData, RunGreetsOnStandardOutputEvenWithoutAString)
{
    wbtest::TempFolder folder;
    // The test program runs again as the child kinluadata_run, writing its output to out.txt.
    ASSERT_EQ(0, wbtest::RunChild("kinluadata_run", {folder.File("out.txt")}));
    // The file is read in binary mode so each \r\n arrives exactly as the child wrote it.
    std::ifstream in(folder.File("out.txt"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Text mode output: each \n reaches the file as \r\n.
    EXPECT_EQ("------->>> Hi! robot \r\n"
              "------->>> Hi! 12 \r\n"
              "------->>> Hi! nil \r\n"
              "------->>> Hi! nil \r\n"
              "------->>> Hi! a \r\n",
              text.str());
}

}  // namespace
