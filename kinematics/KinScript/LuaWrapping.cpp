/*
 * Swaps a function in a Lua table (or the globals) for a C function, either keeping the replaced
 * one as upvalue 1 so the wrapper can forward to it through CallReplaced, or dropping it, and
 * raises errors prefixed with the script's position.
 */
#include "LuaWrapping.h"

void WrapLibraryFunction(lua_State* L, const char* table, const char* name, lua_CFunction fn)
{
    if (table != nullptr)
        lua_getglobal(L, table);
    else
        lua_pushglobaltable(L);
    lua_getfield(L, -1, name);
    // The field's old value, just fetched, becomes upvalue 1; a missing field leaves nil there.
    lua_pushcclosure(L, fn, 1);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

void ReplaceLibraryFunction(lua_State* L, const char* table, const char* name, lua_CFunction fn)
{
    lua_getglobal(L, table);
    lua_pushcfunction(L, fn);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

int CallReplaced(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    // With the replaced function below the arguments, the rest of the stack passes as its
    // arguments.
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

int RaiseWithPosition(lua_State* L)
{
    luaL_where(L, 1);
    // The position goes under the message, so the concatenation reads position then message.
    lua_insert(L, -2);
    lua_concat(L, 2);
    return lua_error(L);
}
