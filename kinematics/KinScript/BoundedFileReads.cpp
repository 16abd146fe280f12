#include "BoundedFileReads.h"

#include <cctype>
#include <cstring>

#include "RunBudget.h"

// No function here keeps a C++ object with a destructor alive across a
// call that may raise: Lua's errors are long jumps.
namespace {

// Blanks skipped between two looks at the limit: about 0.1 ms of getc
// under Wine.
const int kBlanksPerLook = 4096;
// Upvalues of the lines iterator before its formats.
const int kIteratorFile = 1;
const int kIteratorCloseAtEnd = 2;
const int kIteratorRead = 3;
const int kIteratorFormatCount = 4;
const int kIteratorFirstFormat = 5;

// Whether the format at `index` is a number ('n', or '*n' as Lua 5.2
// wrote it).
bool IsNumberFormat(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TSTRING)
        return false;
    const char* format = lua_tostring(L, index);
    return format[0] == 'n' || (format[0] == '*' && format[1] == 'n');
}

// Raises what Lua's read raises for the format at `index`, if anything.
void CheckFormat(lua_State* L, int index)
{
    if (lua_type(L, index) == LUA_TNUMBER) {
        luaL_checkinteger(L, index);
        return;
    }
    const char* format = luaL_checkstring(L, index);
    if (*format == '*')
        ++format;
    if (*format == '\0' || std::strchr("nlLa", *format) == nullptr)
        luaL_argerror(L, index, "invalid format");
}

// Skips the blanks Lua's read of a number would skip (isspace of the same
// C runtime, so of the same locale), leaving the first other character to
// be read.
void SkipBlanks(lua_State* L, FILE* stream)
{
    // As Lua's read starts: an end flag left by an earlier read would end
    // the skip where Lua's own goes on.
    std::clearerr(stream);
    for (;;) {
        RaiseIfLimitReached(L);
        for (int i = 0; i < kBlanksPerLook; ++i) {
            const int c = std::getc(stream);
            if (c == EOF)
                return;
            if (!std::isspace(c)) {
                std::ungetc(c, stream);
                return;
            }
        }
    }
}

// Calls Lua's read (at readIndex) for the file at fileIndex with the
// format at `index` (none when 0); returns the number of results.
int ReadOne(lua_State* L, int fileIndex, int readIndex, int index)
{
    luaL_checkstack(L, 3, "too many arguments");
    const int top = lua_gettop(L);
    lua_pushvalue(L, readIndex);
    lua_pushvalue(L, fileIndex);
    if (index != 0)
        lua_pushvalue(L, index);
    lua_call(L, index != 0 ? 2 : 1, LUA_MULTRET);
    return lua_gettop(L) - top;
}

// The lines iterator: the formats (upvalues from kIteratorFirstFormat on)
// read from the file as file:read does, and the end handled as Lua's
// iterator does: a read error raised, the file closed when it was opened
// for the iteration.
int ReadNextLine(lua_State* L)
{
    auto* file = static_cast<luaL_Stream*>(lua_touserdata(L, lua_upvalueindex(kIteratorFile)));
    if (file->closef == nullptr)
        return luaL_error(L, "file is already closed");
    const int formats = static_cast<int>(lua_tointeger(L, lua_upvalueindex(kIteratorFormatCount)));
    // Formats from index 2 on, as Lua's iterator has them: its messages
    // for a bad one name the same argument.
    lua_settop(L, 1);
    luaL_checkstack(L, formats, "too many arguments");
    for (int i = 0; i < formats; ++i)
        lua_pushvalue(L, lua_upvalueindex(kIteratorFirstFormat + i));
    const int results = ReadFormatsWithinLimit(L, file->f, lua_upvalueindex(kIteratorFile), 2, lua_gettop(L),
                                               lua_upvalueindex(kIteratorRead));
    if (lua_toboolean(L, -results))
        return results;
    if (results > 1)   // the message of a read error
        return luaL_error(L, "%s", lua_tostring(L, -results + 1));
    if (lua_toboolean(L, lua_upvalueindex(kIteratorCloseAtEnd))) {
        lua_settop(L, 0);
        lua_pushvalue(L, lua_upvalueindex(kIteratorFile));
        const lua_CFunction close = file->closef;
        file->closef = nullptr;   // marks it closed
        close(L);
    }
    return 0;
}

}  // namespace

int ReadFormatsWithinLimit(lua_State* L, FILE* stream, int fileIndex, int firstFormat, int lastFormat,
                           int readIndex)
{
    fileIndex = lua_absindex(L, fileIndex);
    readIndex = lua_absindex(L, readIndex);
    const int top = lua_gettop(L);
    if (lastFormat < firstFormat)
        return ReadOne(L, fileIndex, readIndex, 0);
    int results = 0;
    for (int index = firstFormat; index <= lastFormat; ++index) {
        RaiseIfLimitReached(L);
        CheckFormat(L, index);
        if (IsNumberFormat(L, index))
            SkipBlanks(L, stream);
        const int got = ReadOne(L, fileIndex, readIndex, index);
        if (got != 1) {
            // A read error: Lua's read gives its fail, message and code
            // alone, whatever it read before.
            for (int i = 0; i < results; ++i)
                lua_remove(L, top + 1);
            return got;
        }
        ++results;
        if (lua_isnil(L, -1))
            break;   // Lua's read stops at the first format that fails
    }
    return results;
}

void PushLinesIterator(lua_State* L, int fileIndex, bool closeAtEnd, int readIndex, int firstFormat,
                       int lastFormat)
{
    fileIndex = lua_absindex(L, fileIndex);
    readIndex = lua_absindex(L, readIndex);
    const int formats = lastFormat >= firstFormat ? lastFormat - firstFormat + 1 : 0;
    luaL_checkstack(L, kIteratorFirstFormat + formats, "too many arguments");
    lua_pushvalue(L, fileIndex);
    lua_pushboolean(L, closeAtEnd);
    lua_pushvalue(L, readIndex);
    lua_pushinteger(L, formats);
    for (int i = firstFormat; i <= lastFormat; ++i)
        lua_pushvalue(L, i);
    lua_pushcclosure(L, ReadNextLine, kIteratorFirstFormat - 1 + formats);
}
