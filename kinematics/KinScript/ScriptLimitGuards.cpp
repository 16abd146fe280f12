#include "ScriptLimitGuards.h"

#include "LuaWrapping.h"
#include "RunBudget.h"

namespace {

// After the replaced function returned (or, when it yielded, was resumed
// and returned): its results, unless the limit was reached meanwhile.
int AfterGuardedCall(lua_State* L, int /*status*/, lua_KContext /*ctx*/)
{
    RaiseIfLimitReached(L);
    return lua_gettop(L);
}

// Calls upvalue 1 (the function replaced) with the arguments as they are,
// and returns all its results; raises the limit error instead once the
// work is spent or the time is up. A continuation, so a coroutine may still yield inside
// pcall.
int GuardedCall(lua_State* L)
{
    RaiseIfLimitReached(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_callk(L, lua_gettop(L) - 1, LUA_MULTRET, 0, AfterGuardedCall);
    return AfterGuardedCall(L, LUA_OK, 0);
}

// xpcall's message handler: the script's (upvalue 1), except for the
// limit error, which it leaves as it is.
int GuardedMessageHandler(lua_State* L)
{
    if (LimitReached(L)) {
        lua_settop(L, 1);
        return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// After a coroutine came back from a resume or a close: the resumer runs
// again.
int AfterGuardedResume(lua_State* L, int status, lua_KContext ctx)
{
    NoteRunning(L);
    return AfterGuardedCall(L, status, ctx);
}

// coroutine.resume and coroutine.close: as GuardedCall, with the coroutine
// noted as running while it runs (a close runs its __close handlers).
int GuardedResume(lua_State* L)
{
    RaiseIfLimitReached(L);
    NoteRunningThread(L, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_callk(L, lua_gettop(L) - 1, LUA_MULTRET, 0, AfterGuardedResume);
    return AfterGuardedResume(L, LUA_OK, 0);
}

int GuardedXpcall(lua_State* L)
{
    // Anything but a function is left for Lua's xpcall to refuse.
    if (lua_type(L, 2) == LUA_TFUNCTION) {
        lua_pushvalue(L, 2);
        lua_pushcclosure(L, GuardedMessageHandler, 1);
        lua_replace(L, 2);
    }
    return GuardedCall(L);
}

// coroutine.create as Lua's, with the new thread's first hook interval
// charged and its hook set.
void MakeCoroutine(lua_State* L, const char* name)
{
    ChargeWork(L, kCoroutineHookInterval, name);   // also the limit check
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_State* thread = lua_newthread(L);
    lua_sethook(thread, CountHook, LUA_MASKCOUNT, kCoroutineHookInterval);
    lua_pushvalue(L, 1);
    lua_xmove(L, thread, 1);
}

int Create(lua_State* L)
{
    MakeCoroutine(L, "coroutine.create");
    return 1;
}

// The function coroutine.wrap returns, as Lua's: resumes the coroutine
// (upvalue 1) through Lua's coroutine.resume (upvalue 2), returns what it
// yields or returns, and raises its error after closing it.
int CallWrapped(lua_State* L)
{
    const int argumentCount = lua_gettop(L);
    lua_State* thread = lua_tothread(L, lua_upvalueindex(1));
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_rotate(L, 1, 2);
    lua_call(L, argumentCount + 1, LUA_MULTRET);
    if (lua_toboolean(L, 1)) {
        lua_remove(L, 1);
        return lua_gettop(L);
    }
    // A coroutine that hit the limit raised in the hook: its __close
    // handlers would run with hooks off. The run is over anyway.
    RaiseIfLimitReached(L);
    int status = lua_status(thread);
    if (status != LUA_OK && status != LUA_YIELD) {
        NoteRunningThread(L, lua_upvalueindex(1));
        status = lua_resetthread(thread);   // closes its to-be-closed variables
        NoteRunning(L);
        lua_xmove(thread, L, 1);
    }
    RaiseIfLimitReached(L);
    if (status != LUA_ERRMEM && lua_type(L, -1) == LUA_TSTRING) {
        luaL_where(L, 1);
        lua_insert(L, -2);
        lua_concat(L, 2);
    }
    return lua_error(L);
}

// Upvalue 1: the guarded coroutine.resume.
int Wrap(lua_State* L)
{
    MakeCoroutine(L, "coroutine.wrap");
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushcclosure(L, CallWrapped, 2);
    return 1;
}

}  // namespace

void InstallScriptLimitGuards(lua_State* L)
{
    WrapLibraryFunction(L, nullptr, "pcall", GuardedCall);
    WrapLibraryFunction(L, nullptr, "xpcall", GuardedXpcall);
    WrapLibraryFunction(L, nullptr, "load", GuardedCall);
    WrapLibraryFunction(L, LUA_COLIBNAME, "close", GuardedResume);
    WrapLibraryFunction(L, LUA_COLIBNAME, "resume", GuardedResume);
    lua_getglobal(L, LUA_COLIBNAME);
    lua_pushcfunction(L, Create);
    lua_setfield(L, -2, "create");
    lua_getfield(L, -1, "resume");   // the guarded one
    lua_pushcclosure(L, Wrap, 1);
    lua_setfield(L, -2, "wrap");
    lua_pop(L, 1);
}
