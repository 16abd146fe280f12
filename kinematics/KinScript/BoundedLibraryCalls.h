#pragma once
#include <lua.hpp>

// string.rep, table.move, insert, remove, sort, concat and unpack as Lua
// 5.4 has them, except that the loops they run in C are charged to the
// run's work budget (RunBudget.h) or, for string.rep of nothing, not run.
//
// Each of these loops without a look at the instruction count:
// string.rep("", 2^62) copies nothing 2^62 times; table.move({}, 1, 2^50, 1)
// moves nils without using memory; insert, remove and sort trust a __len
// that says 2^31 and take a C comparator such as math.type; concat and
// unpack fetch every element of a range the script gives, through a C
// __index such as string.sub (table.concat("x", "", 2, 2e8) ran 14 s), and
// string.rep("a", 2e7) wrote 20 MB for about one instruction. Replaces the
// seven in the string and table tables of a state the script runner made.
void InstallBoundedLibraryCalls(lua_State* L);
