#include "BoundedLibraryCalls.h"

#include <climits>

#include "LuaWrapping.h"
#include "RunBudget.h"

namespace {

// The length of a string argument (a number as Lua turns it into one);
// false for a value that Lua's string.rep refuses.
bool PieceLength(lua_State* L, int index, size_t* length)
{
    *length = 0;
    if (index == 3 && lua_isnoneornil(L, index))
        return true;
    const int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return false;
    lua_tolstring(L, index, length);
    return true;
}

void ChargeRep(lua_State* L)
{
    size_t piece = 0;
    size_t separator = 0;
    int isInteger = 0;
    const lua_Integer n = lua_tointegerx(L, 2, &isInteger);
    if (!isInteger || n <= 0 || !PieceLength(L, 1, &piece) || !PieceLength(L, 3, &separator))
        return;
    const RunBudget& budget = BudgetOf(L);
    const size_t memoryLeft = budget.memoryLimit - budget.memoryInUse;
    const size_t perRepetition = piece + separator;
    if (static_cast<lua_Unsigned>(n) > memoryLeft / perRepetition + 1)
        return;
    const size_t bytes = static_cast<size_t>(n) * piece + static_cast<size_t>(n - 1) * separator;
    if (bytes > memoryLeft)
        return;
    ChargeWork(L, static_cast<long long>(bytes) + 1, "string.rep");
}

// string.rep: a result of no bytes is made without Lua's loop, which runs
// once per repetition whatever the length. Any other result is charged
// before Lua's loop runs, one step per byte written (so at least one per
// turn of the loop). Writing is dearer than the scans the pattern functions
// charge at 256 bytes a step: under Wine a byte of a fresh result took
// 4 to 20 ns, a VM instruction about 2. A result that cannot fit in the
// memory left is not charged: Lua fails to allocate it before its loop
// starts, with its own message.
int Rep(lua_State* L)
{
    const bool emptyPieces = lua_type(L, 1) == LUA_TSTRING && lua_rawlen(L, 1) == 0 &&
                             (lua_isnoneornil(L, 3) || (lua_type(L, 3) == LUA_TSTRING && lua_rawlen(L, 3) == 0));
    if (emptyPieces) {
        luaL_checkinteger(L, 2);
        lua_pushliteral(L, "");
        return 1;
    }
    ChargeRep(L);
    return CallReplaced(L);  // Lua's own: one result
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
    return CallReplaced(L);  // Lua's own: one result
}

bool HasMetaField(lua_State* L, const char* field)
{
    lua_pushstring(L, field);
    const bool has = lua_rawget(L, -2) != LUA_TNIL;
    lua_pop(L, 1);
    return has;
}

// The table argument check and length of Lua's table library: a table, or
// a value whose metatable has __index, __newindex (when written to) and
// __len.
lua_Integer CheckedLength(lua_State* L, bool written)
{
    if (lua_type(L, 1) != LUA_TTABLE) {
        bool usable = lua_getmetatable(L, 1) != 0;
        if (usable) {
            usable = HasMetaField(L, "__index") && (!written || HasMetaField(L, "__newindex")) &&
                     HasMetaField(L, "__len");
            lua_pop(L, 1);
        }
        if (!usable)
            luaL_checktype(L, 1, LUA_TTABLE);  // raises Lua's message
    }
    return luaL_len(L, 1);
}

lua_Integer ReadWriteLength(lua_State* L)
{
    return CheckedLength(L, true);
}

// Elements from first to last (last >= first), at most LLONG_MAX.
long long ElementCount(lua_Integer first, lua_Integer last)
{
    const lua_Unsigned gap = static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first);
    return gap >= static_cast<lua_Unsigned>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(gap) + 1;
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

void AddConcatField(lua_State* L, luaL_Buffer* buffer, lua_Integer i)
{
    lua_geti(L, 1, i);
    if (!lua_isstring(L, -1))
        luaL_error(L, "invalid value (%s) at index %I in table for 'concat'", luaL_typename(L, -1),
                   static_cast<LUAI_UACINT>(i));
    luaL_addvalue(buffer);
}

// table.concat as Lua's, charged one step per element before its loop
// (each may call a C __index such as string.sub) and one per byte of the
// result after it (the elements may be one long string many times over,
// as string.rep's pieces are).
int Concat(lua_State* L)
{
    lua_Integer last = CheckedLength(L, false);
    size_t separatorLength = 0;
    const char* separator = luaL_optlstring(L, 2, "", &separatorLength);
    lua_Integer i = luaL_optinteger(L, 3, 1);
    last = luaL_optinteger(L, 4, last);
    if (i <= last)
        ChargeWork(L, ElementCount(i, last), "table.concat");
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    for (; i < last; i++) {
        AddConcatField(L, &buffer, i);
        luaL_addlstring(&buffer, separator, separatorLength);
    }
    if (i == last)
        AddConcatField(L, &buffer, i);
    ChargeWork(L, static_cast<long long>(luaL_bufflen(&buffer)), "table.concat");
    luaL_pushresult(&buffer);
    return 1;
}

// table.unpack as Lua's, charged one step per element before its loop.
int Unpack(lua_State* L)
{
    lua_Integer i = luaL_optinteger(L, 2, 1);
    const lua_Integer e = luaL_opt(L, luaL_checkinteger, 3, luaL_len(L, 1));
    if (i > e)
        return 0;
    const lua_Unsigned n = static_cast<lua_Unsigned>(e) - static_cast<lua_Unsigned>(i) + 1u;
    if (n - 1u >= static_cast<lua_Unsigned>(INT_MAX) || !lua_checkstack(L, static_cast<int>(n)))
        return luaL_error(L, "too many results to unpack");
    ChargeWork(L, static_cast<long long>(n), "table.unpack");
    for (; i < e; i++)
        lua_geti(L, 1, i);
    lua_geti(L, 1, e);
    return static_cast<int>(n);
}

}  // namespace

void InstallBoundedLibraryCalls(lua_State* L)
{
    WrapLibraryFunction(L, LUA_STRLIBNAME, "rep", Rep);
    WrapLibraryFunction(L, LUA_TABLIBNAME, "move", Move);
    WrapLibraryFunction(L, LUA_TABLIBNAME, "sort", Sort);
    ReplaceLibraryFunction(L, LUA_TABLIBNAME, "insert", Insert);
    ReplaceLibraryFunction(L, LUA_TABLIBNAME, "remove", Remove);
    ReplaceLibraryFunction(L, LUA_TABLIBNAME, "concat", Concat);
    ReplaceLibraryFunction(L, LUA_TABLIBNAME, "unpack", Unpack);
}
