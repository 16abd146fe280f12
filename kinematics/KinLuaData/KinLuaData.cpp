// KinLuaData: a Lua extension module of small demo functions that a
// kinematics script may load with require "KinLuaData". Lua's default
// package.cpath starts with the executable's folder ("!\?.dll"), so the
// module is found beside the host program whatever the current folder is.
#include <lua.hpp>

#include <cmath>
#include <cstdio>

#include "AppMessageBox.h"

namespace {

// abs(number): the argument truncated toward zero, made positive. The
// truncation stays in floating point: a cast to int is undefined for values
// beyond the int range, and on x64 turned abs(1e20) into abs(INT_MIN).
int LuaAbs(lua_State* L)
{
    const lua_Number valueIn = luaL_checknumber(L, 1);
    lua_pushnumber(L, std::fabs(std::trunc(valueIn)));
    return 1;
}

// cos(radians): pushes the cosine, then tells the user it was called.
int LuaCos(lua_State* L)
{
    const lua_Number radiansIn = luaL_checknumber(L, 1);
    lua_pushnumber(L, std::cos(radiansIn));
    AppMessageBox(nullptr, "math_cos", "cos", MB_OK);
    return 1;
}

// sin(radians): pushes the sine.
int LuaSin(lua_State* L)
{
    const lua_Number radiansIn = luaL_checknumber(L, 1);
    lua_pushnumber(L, std::sin(radiansIn));
    return 1;
}

// msg(): shows two boxes and returns 1000.
int LuaMsg(lua_State* L)
{
    const int kTempType = 0;
    const int kTempId = 1;
    lua_pushnumber(L, 1000);
    char text[96];
    std::snprintf(text, sizeof text, " tempchar = 0xAD\ntp = %d\nid = %d", kTempType, kTempId);
    AppMessageBox(nullptr, text, "KinLuaData", MB_OK);
    AppMessageBox(nullptr, "show message and push 1000", "cos", MB_OK);
    return 1;
}

// run(text): greets on the standard output and returns the value on top of
// the stack (its last argument). lua_tolstring gives NULL for nil, tables
// and booleans, and printf("%s", NULL) is undefined; luaL_tolstring prints
// those as Lua's tostring would. run() with no argument had nothing on the
// stack to return, so a nil stands in for it.
int LuaRun(lua_State* L)
{
    if (lua_gettop(L) == 0)
        lua_pushnil(L);
    const char* text = luaL_tolstring(L, 1, nullptr);
    std::printf("------->>> Hi! %s \n", text);
    std::fflush(stdout);
    lua_pop(L, 1);
    return 1;
}

const luaL_Reg kFunctions[] = {
    {"abs", LuaAbs},
    {"cos", LuaCos},
    {"sin", LuaSin},
    {"msg", LuaMsg},
    {"run", LuaRun},
    {nullptr, nullptr},
};

}  // namespace

extern "C" int luaopen_KinLuaData(lua_State* L)
{
    lua_createtable(L, 0, 0);
    luaL_setfuncs(L, kFunctions, 0);
    return 1;
}
