#include "BoundedFileReads.h"

#include <cctype>
#include <cstring>

#include "RunBudget.h"

// No function here keeps a C++ object with a destructor alive across a
// call that may raise: Lua's errors are long jumps.
namespace {

// Blanks skipped between two looks at the limit: 9 us of a buffered file
// under Wine here, 11 ms of one without a buffer.
const int kBlanksPerLook = 4096;
// Upvalues of the lines iterator before its formats.
const int kIteratorFile = 1;
const int kIteratorCloseAtEnd = 2;
const int kIteratorRead = 3;
const int kIteratorFormatCount = 4;
const int kIteratorFirstFormat = 5;

// The letter of the format at `index` ('n', 'l', 'L' or 'a', after the
// '*' that Lua 5.2 wrote before it), or 0 for a count; raises what Lua's
// read raises for a bad one.
char CheckedFormat(lua_State* L, int index)
{
    if (lua_type(L, index) == LUA_TNUMBER) {
        luaL_checkinteger(L, index);
        return 0;
    }
    const char* format = luaL_checkstring(L, index);
    if (*format == '*')
        ++format;
    if (*format == '\0' || std::strchr("nlLa", *format) == nullptr)
        luaL_argerror(L, index, "invalid format");
    return *format;
}

// The files here are read only through the C runtime's own functions
// (getc, ungetc, fgets), which leave the stream as the runtime expects to
// find it for the next read, ungetc, seek or write. MinGW's _getc_nolock
// is a macro over the FILE's fields that counts _cnt down before it calls
// _filbuf; Wine's _filbuf of a file without a buffer (or of one open for
// writing only) leaves _cnt at -1, after which ungetc failed (read('n')
// of "123" gave 23, read(0) ate a character) and every fwrite was refused,
// so a write after reads at the end of a file was lost.

// Skips the blanks Lua's read of a number would skip (isspace of the same
// C runtime, so of the same locale), leaving the first other character to
// be read. getc, as Lua's own read of a number skips them.
void SkipBlanks(lua_State* L, FILE* stream)
{
    // As Lua's read starts: an end flag left by an earlier read would end
    // the skip where Lua's own goes on.
    std::clearerr(stream);
    int c = EOF;
    for (;;) {
        int skipped = 0;
        do
            c = std::getc(stream);
        while (c != EOF && std::isspace(c) && ++skipped < kBlanksPerLook);
        if (c == EOF || !std::isspace(c))
            break;
        RaiseIfLimitReached(L);
    }
    if (c != EOF)
        std::ungetc(c, stream);
}

// Reads at most room - 1 bytes of a line into `chunk` (room >= 2) with
// fgets, which locks the file once for them (getc locks it for each byte,
// 27 ns a byte under Wine here; through fgets the ordinary line reads of
// the script read benchmark take what they took through the FILE's
// fields). Returns the bytes read, its line end among them; `endedOut`
// tells whether it read a line end. fgets does not say how many bytes it
// read, and a line may hold NUL bytes, so the chunk is filled with line
// ends first: fgets writes its bytes and a NUL after them from the start,
// and a line end it read is the last of its bytes. So the first line end
// in the chunk is either one read, with the NUL right after it, or the
// first byte fgets did not write, with the NUL right before it.
size_t ReadLineChunk(FILE* stream, char* chunk, size_t room, bool& endedOut)
{
    endedOut = false;
    std::memset(chunk, '\n', room);
    if (std::fgets(chunk, static_cast<int>(room), stream) == nullptr)
        return 0;   // at the end, or a read error, before any byte
    const char* lineEnd = static_cast<const char*>(std::memchr(chunk, '\n', room));
    if (lineEnd == nullptr)
        return room - 1;   // full, the NUL last
    const size_t at = static_cast<size_t>(lineEnd - chunk);
    if (at + 1 < room && lineEnd[1] == '\0') {
        endedOut = true;
        return at + 1;
    }
    return at > 0 ? at - 1 : 0;
}

// Bytes of the first chunk of a line: most lines are short, and the whole
// chunk is filled before each read.
const size_t kFirstChunk = 128;

// Lua's read of a line, its end kept when `keepEnd` ('L'): pushes the
// line, or nil at the end of the file, and returns 1, or pushes nil, the
// message and the code of a read error and returns 3, as Lua's read does.
// It reads in chunks of at most Lua's (LUAL_BUFFERSIZE, 1 KiB) and looks
// at the limit between them: 2.7 ms of a file without a buffer under Wine
// here, whose every byte is a read of its own, 2 us of a buffered one.
int ReadLine(lua_State* L, FILE* stream, bool keepEnd)
{
    luaL_checkstack(L, 3, "too many arguments");
    std::clearerr(stream);   // as Lua's read starts
    luaL_Buffer line;
    luaL_buffinit(L, &line);
    bool ended = false;
    size_t room = kFirstChunk;
    for (;;) {
        char* chunk = luaL_prepbuffsize(&line, room);
        const size_t length = ReadLineChunk(stream, chunk, room, ended);
        luaL_addsize(&line, ended && !keepEnd ? length - 1 : length);
        if (ended || length < room - 1)
            break;   // a line end, the end of the file or a read error
        RaiseIfLimitReached(L);
        room = LUAL_BUFFERSIZE;
    }
    luaL_pushresult(&line);
    if (std::ferror(stream)) {
        lua_pop(L, 1);
        return luaL_fileresult(L, 0, nullptr);
    }
    // Lua's read succeeds when it read a line end or anything else.
    if (!ended && lua_rawlen(L, -1) == 0) {
        lua_pop(L, 1);
        luaL_pushfail(L);
    }
    return 1;
}

// Calls Lua's read (at readIndex) for the file at fileIndex with the
// format at `index`; returns the number of results.
int ReadOne(lua_State* L, int fileIndex, int readIndex, int index)
{
    luaL_checkstack(L, 3, "too many arguments");
    const int top = lua_gettop(L);
    lua_pushvalue(L, readIndex);
    lua_pushvalue(L, fileIndex);
    lua_pushvalue(L, index);
    lua_call(L, 2, LUA_MULTRET);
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
    if (lastFormat < firstFormat) {
        RaiseIfLimitReached(L);
        return ReadLine(L, stream, false);
    }
    int results = 0;
    for (int index = firstFormat; index <= lastFormat; ++index) {
        RaiseIfLimitReached(L);
        const char format = CheckedFormat(L, index);
        if (format == 'n')
            SkipBlanks(L, stream);
        const int got = format == 'l' || format == 'L' ? ReadLine(L, stream, format == 'L')
                                                       : ReadOne(L, fileIndex, readIndex, index);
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
