#pragma once
#include <lua.hpp>

// string.find, string.match, string.gmatch and string.gsub with the
// patterns and results of Lua 5.4, whose every matching step is charged to
// the run's work budget (RunBudget.h).
//
// Lua's own pattern functions loop in C, where the instruction hook never
// runs: string.rep("a", 30000):find(".-.-.-.-.-b") backtracks for hours,
// and a plain find of a long needle in a long subject compares bytes for
// as long. Replaces the four functions in the string table (which strings'
// metatable shares) of a state the script runner made.
void InstallBoundedPatterns(lua_State* L);
