#include "BoundedLibraryCalls.h"

#include <climits>
#include <initializer_list>

#include "RunBudget.h"

namespace {

// string.rep: a result of no bytes is made without Lua's loop, which runs
// once per repetition whatever the length (and a result of any byte is
// bounded by the memory cap before the loop starts).
int Rep(lua_State* L)
{
    const bool emptyPieces = lua_type(L, 1) == LUA_TSTRING && lua_rawlen(L, 1) == 0 &&
                             (lua_isnoneornil(L, 3) || (lua_type(L, 3) == LUA_TSTRING && lua_rawlen(L, 3) == 0));
    if (emptyPieces) {
        luaL_checkinteger(L, 2);
        lua_pushliteral(L, "");
        return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// table.move: charged one step per element before Lua's loop runs.
int Move(lua_State* L)
{
    // As Lua reads them: integral floats (2^50) and numeric strings count.
    int fIsInteger = 0, eIsInteger = 0;
    const lua_Integer f = lua_tointegerx(L, 2, &fIsInteger);
    const lua_Integer e = lua_tointegerx(L, 3, &eIsInteger);
    if (fIsInteger && eIsInteger) {
        // Lua refuses f <= 0 with e - f past the integer range itself.
        if (e >= f && (f > 0 || e < LUA_MAXINTEGER + f))
            ChargeWork(L, e - f + 1, "table.move");
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// The table argument check and length of Lua's table library: a table, or
// a value whose metatable has __index, __newindex and __len.
lua_Integer ReadWriteLength(lua_State* L)
{
    if (lua_type(L, 1) != LUA_TTABLE) {
        bool usable = lua_getmetatable(L, 1) != 0;
        int pushed = usable ? 1 : 0;
        for (const char* field : {"__index", "__newindex", "__len"}) {
            if (!usable)
                break;
            usable = lua_getfield(L, -pushed, field) != LUA_TNIL;
            lua_pop(L, 1);
        }
        lua_pop(L, pushed);
        if (!usable)
            luaL_checktype(L, 1, LUA_TTABLE);  // raises Lua's message
    }
    return luaL_len(L, 1);
}

// table.insert with Lua's checks and moves, one step per moved element.
int Insert(lua_State* L)
{
    const lua_Integer e = luaL_intop(+, ReadWriteLength(L), 1);  // first empty element
    lua_Integer pos = e;
    switch (lua_gettop(L)) {
    case 2:
        break;
    case 3:
        pos = luaL_checkinteger(L, 2);
        luaL_argcheck(L, static_cast<lua_Unsigned>(pos) - 1u < static_cast<lua_Unsigned>(e), 2,
                      "position out of bounds");
        ChargeWork(L, e - pos, "table.insert");
        for (lua_Integer i = e; i > pos; i--) {
            lua_geti(L, 1, i - 1);
            lua_seti(L, 1, i);
        }
        break;
    default:
        return luaL_error(L, "wrong number of arguments to 'insert'");
    }
    lua_seti(L, 1, pos);
    return 0;
}

// table.remove with Lua's checks and moves, one step per moved element.
int Remove(lua_State* L)
{
    const lua_Integer size = ReadWriteLength(L);
    lua_Integer pos = luaL_optinteger(L, 2, size);
    if (pos != size)
        luaL_argcheck(L, static_cast<lua_Unsigned>(pos) - 1u <= static_cast<lua_Unsigned>(size), 1,
                      "position out of bounds");
    if (pos < size)
        ChargeWork(L, size - pos, "table.remove");
    lua_geti(L, 1, pos);
    for (; pos < size; pos++) {
        lua_geti(L, 1, pos + 1);
        lua_seti(L, 1, pos);
    }
    lua_pushnil(L);
    lua_seti(L, 1, pos);
    return 1;
}

// The comparator Lua's sort calls: one step, then the script's function,
// or Lua's "<" when the script gave none.
int ChargedLess(lua_State* L)
{
    ChargeWork(L, 1, "table.sort");
    if (lua_isnil(L, lua_upvalueindex(1))) {
        lua_pushboolean(L, lua_compare(L, 1, 2, LUA_OPLT));
        return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 2, 1);
    return 1;
}

// table.sort through Lua's own, with every comparison charged.
int Sort(lua_State* L)
{
    if (!lua_isnoneornil(L, 2))
        luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));   // Lua's sort
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, ChargedLess, 1);
    lua_call(L, 2, 0);
    return 0;
}

// Replaces table[name] by fn, with the function it replaces as upvalue 1.
void Wrap(lua_State* L, const char* table, const char* name, lua_CFunction fn)
{
    lua_getglobal(L, table);
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, fn, 1);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

void Replace(lua_State* L, const char* table, const char* name, lua_CFunction fn)
{
    lua_getglobal(L, table);
    lua_pushcfunction(L, fn);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

}  // namespace

void InstallBoundedLibraryCalls(lua_State* L)
{
    Wrap(L, LUA_STRLIBNAME, "rep", Rep);
    Wrap(L, LUA_TABLIBNAME, "move", Move);
    Wrap(L, LUA_TABLIBNAME, "sort", Sort);
    Replace(L, LUA_TABLIBNAME, "insert", Insert);
    Replace(L, LUA_TABLIBNAME, "remove", Remove);
}
