#pragma once
#include <lua.hpp>

// Every library function a script calls first sees whether the run's limit
// was reached (RunBudget.h), its deadline included, and raises the limit
// error if so: a loop of calls ends at the first call after the deadline,
// however much each call does (s:sub(2), upper, reverse, string.format,
// string.pack, utf8.len, tonumber, os.date and file writes go over a whole
// string for the cost of one instruction; pcall(error, "x") caught an error
// for about a microsecond). One call past the deadline is what is left,
// bounded by the memory cap.
//
// The function checked runs in the frame of its checker, as if it were
// called itself: error messages name it as Lua names its own, and
// coroutine.yield and the pcall continuations behave as Lua's.

// Replaces each C function without upvalues in the libraries the state has
// loaded (package.loaded) and in the file handles' methods. Run right after
// the libraries are opened, so that the wrappers the sandbox puts in their
// place later call checked functions, and again at the end for the
// sandbox's own replacements. Lua's require (a closure) is left: what it
// loads runs under the hook, and its searchers call the checked
// package.searchpath.
void CheckLimitsBeforeLibraryCalls(lua_State* L);

// The same for the C functions without upvalues of the table at
// `tableIndex` (a module's table).
void CheckLimitsBeforeCallsOf(lua_State* L, int tableIndex);

// Replaces table[name], a C function without upvalues, by one that checks
// the limits and keeps the time the call takes out of the run's time: it
// waits for the user (a message box).
void CallOffTheClock(lua_State* L, int tableIndex, const char* name);
