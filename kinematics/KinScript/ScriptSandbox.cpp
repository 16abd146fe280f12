#include "ScriptSandbox.h"

#include <cstring>

#include "BoundedLibraryCalls.h"
#include "DiskOnlyFiles.h"
#include "KinLuaDataModule.h"
#include "LimitCheckedCalls.h"
#include "LuaPatterns.h"
#include "LuaWrapping.h"
#include "RunBudget.h"
#include "SameVolumeRename.h"
#include "ScriptLimitGuards.h"

namespace {

const char kTextOnly[] = "t";

void RemoveField(lua_State* L, const char* table, const char* field)
{
    if (lua_getglobal(L, table) == LUA_TTABLE) {
        lua_pushnil(L);
        lua_setfield(L, -2, field);
    }
    lua_pop(L, 1);
}

// load(chunk, chunkname, mode, env) with the mode argument forced to text.
int LoadText(lua_State* L)
{
    if (lua_gettop(L) < 3)
        lua_settop(L, 3);
    lua_pushstring(L, kTextOnly);
    lua_replace(L, 3);
    return CallReplaced(L);
}

// loadfile(filename, mode, env) as Lua's, from a file on disk and as text
// whatever the mode says; a file that is not on disk raises the refusal,
// and a read that the run's limit stopped raises the limit error naming
// the file (a missing one still gives nil and the message).
int LoadFileText(lua_State* L)
{
    const char* fileName = luaL_optstring(L, 1, nullptr);
    luaL_optstring(L, 2, nullptr);   // checked as Lua checks it
    const int env = lua_isnone(L, 3) ? 0 : 3;
    bool refused = false;
    if (LoadDiskFileText(L, fileName, &refused) != LUA_OK) {
        if (refused || LimitReached(L))
            return RaiseWithPosition(L);
        luaL_pushfail(L);
        lua_insert(L, -2);
        return 2;
    }
    if (env != 0) {
        lua_pushvalue(L, env);
        if (!lua_setupvalue(L, -2, 1))   // the chunk's _ENV
            lua_pop(L, 1);
    }
    return 1;
}

int DoFileText(lua_State* L)
{
    const char* fileName = luaL_optstring(L, 1, nullptr);
    lua_settop(L, 1);
    bool refused = false;
    if (LoadDiskFileText(L, fileName, &refused) != LUA_OK)
        return refused || LimitReached(L) ? RaiseWithPosition(L) : lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - 1;
}

int SetMetatableWithoutGc(lua_State* L)
{
    if (lua_type(L, 2) == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        // Any value counts: a metatable with __gc = false marks the object
        // for finalizing, and a function put there later then runs.
        if (lua_rawget(L, 2) != LUA_TNIL)
            return luaL_error(L, "a kinematics script cannot set __gc (finalizers run outside the instruction limit)");
        lua_pop(L, 1);
    }
    return CallReplaced(L);
}

// package.searchers[2] with text-only loading from disk files; upvalue 1
// is the package table, 2 Lua's package.searchpath.
int SearchLuaModule(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    lua_settop(L, 1);
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_pushvalue(L, 1);
    if (lua_getfield(L, lua_upvalueindex(1), "path") != LUA_TSTRING)
        return luaL_error(L, "'package.path' must be a string");
    lua_call(L, 2, 2);   // file name, or nil and the names tried
    const char* fileName = lua_tostring(L, 2);
    if (fileName == nullptr)
        return 1;        // the names tried
    if (LoadDiskFileText(L, fileName) != LUA_OK)
        return luaL_error(L, "error loading module '%s' from file '%s':\n\t%s", name, fileName, lua_tostring(L, -1));
    lua_pushstring(L, fileName);
    return 2;
}

// KinLuaData's loader: its opener (upvalue 1) with the module's functions
// given the limit check, and the two that show a message box kept off the
// run's clock: the time a user takes to read a box is not the script's.
int OpenKinLuaData(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    if (lua_istable(L, -1)) {
        CallOffTheClock(L, -1, "cos");
        CallOffTheClock(L, -1, "msg");
        CheckLimitsBeforeCallsOf(L, -1);
    }
    return 1;
}

// The C module searcher: KinLuaData from the program folder, whatever
// package.cpath says; no other name. Upvalue 1 is the CKinLuaDataModule.
int SearchKinLuaData(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    auto* module = static_cast<CKinLuaDataModule*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (std::strcmp(name, CKinLuaDataModule::kModuleName) != 0) {
        lua_pushfstring(L, "no C module '%s' (a script may load only %s)", name, CKinLuaDataModule::kModuleName);
        return 1;
    }
    lua_CFunction opener = module->Opener();
    if (opener == nullptr) {
        lua_pushfstring(L, "no module '%s' in file '%s'", name, module->Path().c_str());
        return 1;
    }
    lua_pushcfunction(L, opener);
    lua_pushcclosure(L, OpenKinLuaData, 1);
    lua_pushstring(L, module->Path().c_str());
    return 2;
}

void GateRequire(lua_State* L, CKinLuaDataModule* kinLuaData)
{
    lua_getglobal(L, LUA_LOADLIBNAME);
    lua_createtable(L, 3, 0);
    lua_getfield(L, -2, "searchers");
    lua_rawgeti(L, -1, 1);          // package.preload
    lua_rawseti(L, -3, 1);
    lua_pop(L, 1);
    lua_pushvalue(L, -2);
    lua_getfield(L, -3, "searchpath");
    lua_pushcclosure(L, SearchLuaModule, 2);
    lua_rawseti(L, -2, 2);
    lua_pushlightuserdata(L, kinLuaData);
    lua_pushcclosure(L, SearchKinLuaData, 1);
    lua_rawseti(L, -2, 3);
    lua_setfield(L, -2, "searchers");
    lua_pop(L, 1);
}

// Only debug.traceback stays, under both debug and package.loaded.debug.
void TrimDebug(lua_State* L)
{
    lua_createtable(L, 0, 1);
    lua_getglobal(L, LUA_DBLIBNAME);
    lua_getfield(L, -1, "traceback");
    lua_setfield(L, -3, "traceback");
    lua_pop(L, 1);
    lua_pushvalue(L, -1);
    lua_setglobal(L, LUA_DBLIBNAME);
    lua_getfield(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    lua_insert(L, -2);
    lua_setfield(L, -2, LUA_DBLIBNAME);
    lua_pop(L, 1);
}

// file:setvbuf with the buffer's size capped: the C runtime allocates the
// buffer outside the state's capped allocator (setvbuf("full", 2^30) took a
// gigabyte), and a size below zero reached it as a huge one.
const lua_Integer kMaxFileBuffer = 64 * 1024;

int SetVBufCapped(lua_State* L)
{
    int isInteger = 0;
    const lua_Integer size = lua_tointegerx(L, 3, &isInteger);
    if (isInteger && (size < 0 || size > kMaxFileBuffer)) {
        lua_pushinteger(L, kMaxFileBuffer);
        lua_replace(L, 3);
    }
    return CallReplaced(L);
}

void CapFileBuffers(lua_State* L)
{
    const int top = lua_gettop(L);
    luaL_getmetatable(L, LUA_FILEHANDLE);
    if (lua_istable(L, -1) && lua_getfield(L, -1, "__index") == LUA_TTABLE) {
        lua_getfield(L, -1, "setvbuf");
        lua_pushcclosure(L, SetVBufCapped, 1);
        lua_setfield(L, -2, "setvbuf");
    }
    lua_settop(L, top);
}

void GuardFinalizers(lua_State* L)
{
    WrapLibraryFunction(L, nullptr, "setmetatable", SetMetatableWithoutGc);
    luaL_getmetatable(L, LUA_FILEHANDLE);
    if (lua_istable(L, -1)) {
        lua_pushboolean(L, 0);
        lua_setfield(L, -2, "__metatable");
    }
    lua_pop(L, 1);
}

}  // namespace

void OpenBoxedLibraries(lua_State* L, CKinLuaDataModule* kinLuaData)
{
    luaL_openlibs(L);
    CheckLimitsBeforeLibraryCalls(L);
    RemoveField(L, "os", "exit");
    RemoveField(L, "os", "execute");
    RemoveField(L, "io", "popen");
    RemoveField(L, LUA_LOADLIBNAME, "loadlib");
    GateRequire(L, kinLuaData);
    WrapLibraryFunction(L, nullptr, "load", LoadText);
    lua_register(L, "loadfile", LoadFileText);
    lua_register(L, "dofile", DoFileText);
    TrimDebug(L);
    GuardFinalizers(L);
    CapFileBuffers(L);
    InstallDiskOnlyFiles(L);
    InstallBoundedPatterns(L);
    InstallBoundedLibraryCalls(L);
    InstallSameVolumeRename(L);
    InstallScriptLimitGuards(L);
    // Again for the functions put in place since (the wrappers, which hold
    // an upvalue, are left as they are).
    CheckLimitsBeforeLibraryCalls(L);
}
