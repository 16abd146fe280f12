// A Lua C module for the tests that ends the process the moment Lua opens
// it, as a hostile DLL would: a script's require must never reach it, under
// its own name or (copied) as KinLuaData.dll in a folder that
// package.cpath names.
#include <windows.h>

struct lua_State;

namespace {
const UINT kExitCode = 77;
}

extern "C" int luaopen_KinScriptExitingModule(lua_State*)
{
    ExitProcess(kExitCode);
}

extern "C" int luaopen_KinLuaData(lua_State*)
{
    ExitProcess(kExitCode);
}
