#pragma once
#include <lua.hpp>

// Replaces table[name] (the global `name` when table is null) by fn, with
// the function it replaces as fn's upvalue 1.
void WrapLibraryFunction(lua_State* L, const char* table, const char* name, lua_CFunction fn);

// Replaces table[name] by fn.
void ReplaceLibraryFunction(lua_State* L, const char* table, const char* name, lua_CFunction fn);

// For a wrapper made by WrapLibraryFunction: calls upvalue 1 (the function
// replaced) with the arguments as they are on the stack, and returns all
// its results.
int CallReplaced(lua_State* L);

// Raises the message on top of the stack with the position of the script
// that called the running C function, as luaL_error does.
int RaiseWithPosition(lua_State* L);
