/*
 * Wraps C functions without upvalues in closures that check the run's limit first and then call
 * the original, held as upvalue 1, in the wrapper's own frame. CheckTableAt wraps one table; the
 * public functions apply it to every loaded library and the file-handle methods, to one module
 * table, or to one named field whose time is kept off the clock.
 */
#include "LimitCheckedCalls.h"

#include "RunBudget.h"

namespace {

bool IsCFunctionWithoutUpvalues(lua_State* L, int index)
{
    if (!lua_iscfunction(L, index))
        return false;
    // A function with any upvalue is skipped, so running this again leaves existing wrappers
    // unwrapped.
    if (lua_getupvalue(L, index, 1) == nullptr)
        return true;
    lua_pop(L, 1);
    return false;
}

// Upvalue 1: the function checked, a C function without upvalues, so it
// may run in this frame.
int CheckedCall(lua_State* L)
{
    RaiseIfLimitReached(L);
    return lua_tocfunction(L, lua_upvalueindex(1))(L);
}

int CheckedCallOffTheClock(lua_State* L)
{
    RaiseIfLimitReached(L);
    const ULONGLONG start = GetTickCount64();
    const int results = lua_tocfunction(L, lua_upvalueindex(1))(L);
    // Adds the call's elapsed time to the deadline: a box open for 5 s pushes it out by 5 s.
    ExtendDeadline(L, GetTickCount64() - start);
    return results;
}

void CheckTableAt(lua_State* L, int tableIndex)
{
    tableIndex = lua_absindex(L, tableIndex);
    lua_pushnil(L);
    while (lua_next(L, tableIndex) != 0) {
        // Setting a field that exists is allowed while traversing.
        if (lua_type(L, -2) == LUA_TSTRING && IsCFunctionWithoutUpvalues(L, -1)) {
            // The stack goes from key, function to key, key, function; rawset then replaces the
            // value and leaves the first key for lua_next.
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_pushcclosure(L, CheckedCall, 1);
            lua_rawset(L, tableIndex);
        } else {
            lua_pop(L, 1);
        }
    }
}

}  // namespace

void CheckLimitsBeforeLibraryCalls(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    const int loaded = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, loaded) != 0) {
        if (lua_istable(L, -1))
            CheckTableAt(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    luaL_getmetatable(L, LUA_FILEHANDLE);
    if (lua_istable(L, -1) && lua_getfield(L, -1, "__index") == LUA_TTABLE)
        CheckTableAt(L, -1);
    lua_settop(L, loaded - 1);
}

void CheckLimitsBeforeCallsOf(lua_State* L, int tableIndex)
{
    CheckTableAt(L, tableIndex);
}

void CallOffTheClock(lua_State* L, int tableIndex, const char* name)
{
    tableIndex = lua_absindex(L, tableIndex);
    lua_getfield(L, tableIndex, name);
    if (!IsCFunctionWithoutUpvalues(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushcclosure(L, CheckedCallOffTheClock, 1);
    lua_setfield(L, tableIndex, name);
}
