#pragma once
#include <lua.hpp>

// string.find, string.match, string.gmatch and string.gsub of Lua 5.4,
// whose matching steps are charged to the run's work budget (RunBudget.h).
//
// Lua's own pattern functions loop in C, where the instruction hook never
// runs: string.rep("a", 30000):find(".-.-.-.-.-b") backtracks for hours,
// and a plain find of a long needle in a long subject compares bytes for
// as long. The functions are those of a copy of Lua's string library that
// the build makes from the fetched Lua sources with charges added
// (BoundLuaPatterns.cmake, LuaPatternCharges.h). Replaces the four in the
// string table (which strings' metatable shares) of a state the script
// runner made.
void InstallBoundedPatterns(lua_State* L);
