#include "DiskOnlyFiles.h"

#include <windows.h>

#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "BoundedFileReads.h"
#include "LuaWrapping.h"
#include "RunBudget.h"

// No function here keeps a C++ object with a destructor alive across a
// call that may raise: Lua's errors are long jumps.
namespace {

// What a FILE of the C runtime reaches. lua54.dll and this library use the
// same C runtime (msvcrt.dll), so a luaL_Stream's FILE and stdin are ours
// to look at.
DWORD StreamFileType(FILE* stream)
{
    const int fd = _fileno(stream);
    // A standard stream of a program without a console has no descriptor
    // (-2), or a descriptor whose handle is -2.
    if (fd < 0)
        return FILE_TYPE_UNKNOWN;
    const intptr_t handle = _get_osfhandle(fd);
    if (handle == -1 || handle == -2)
        return FILE_TYPE_UNKNOWN;
    return GetFileType(reinterpret_cast<HANDLE>(handle));
}

const char* FileTypeText(DWORD type)
{
    switch (type) {
    case FILE_TYPE_CHAR:
        return "a device";
    case FILE_TYPE_PIPE:
        return "a pipe or socket";
    default:
        return "no file of a known type";
    }
}

const char* StreamName(FILE* stream)
{
    if (stream == stdin)
        return "standard input";
    if (stream == stdout)
        return "standard output";
    if (stream == stderr)
        return "standard error";
    return "the file";
}

// Pushes the refusal: `what` (a quoted file name, or a stream's name) is
// not on disk.
void PushNotOnDisk(lua_State* L, const char* what, DWORD type)
{
    lua_pushfstring(L, "%s is %s, not a file on disk (a kinematics script reaches disk files only)", what,
                    FileTypeText(type));
}

// The file handle at `index` when it is one and open; null otherwise, for
// Lua's own function to refuse as it does.
luaL_Stream* OpenStream(lua_State* L, int index)
{
    auto* stream = static_cast<luaL_Stream*>(luaL_testudata(L, index, LUA_FILEHANDLE));
    return stream != nullptr && stream->closef != nullptr ? stream : nullptr;
}

// Closes the file handle at index 1 as file:close does.
int CloseStream(lua_State* L)
{
    auto* stream = static_cast<luaL_Stream*>(luaL_checkudata(L, 1, LUA_FILEHANDLE));
    const lua_CFunction close = stream->closef;
    stream->closef = nullptr;   // marks it closed
    lua_settop(L, 1);
    return close != nullptr ? close(L) : 0;
}

// Raises the refusal, after closing the file, when the file handle at
// `index`, which the name at `nameIndex` opened, is not on disk.
void KeepOnlyDiskFile(lua_State* L, int index, int nameIndex)
{
    luaL_Stream* stream = OpenStream(L, index);
    if (stream == nullptr)
        return;
    const DWORD type = StreamFileType(stream->f);
    if (type == FILE_TYPE_DISK)
        return;
    lua_pushcfunction(L, CloseStream);
    lua_pushvalue(L, index);
    lua_call(L, 1, 0);
    lua_pushfstring(L, "'%s'", lua_tostring(L, nameIndex));
    PushNotOnDisk(L, lua_tostring(L, -1), type);
    RaiseWithPosition(L);
}

bool IsStandardStream(FILE* stream)
{
    return stream == stdin || stream == stdout || stream == stderr;
}

// Raises the refusal when the file handle at `index` is a standard stream,
// open and not on disk: reading it could wait for ever. Any other handle
// was opened by name (and looked at then) or by io.tmpfile, and is on
// disk. It is not looked at again: GetFileType is a server call under Wine
// (about 7 us), and 100000 reads of a line took 0.74 s instead of 0.02 s
// with a look at each.
void ReadOnlyFromDisk(lua_State* L, int index)
{
    luaL_Stream* stream = OpenStream(L, index);
    if (stream == nullptr || !IsStandardStream(stream->f))
        return;
    const DWORD type = StreamFileType(stream->f);
    if (type == FILE_TYPE_DISK)
        return;
    PushNotOnDisk(L, StreamName(stream->f), type);
    RaiseWithPosition(L);
}

// Calls upvalue 1 with copies of the arguments, which stay below its
// results; returns the index of the first result.
int CallReplacedKeepingArguments(lua_State* L)
{
    const int argumentCount = lua_gettop(L);
    luaL_checkstack(L, argumentCount + 1, nullptr);
    lua_pushvalue(L, lua_upvalueindex(1));
    for (int i = 1; i <= argumentCount; ++i)
        lua_pushvalue(L, i);
    lua_call(L, argumentCount, LUA_MULTRET);
    return argumentCount + 1;
}

// io.open(name, mode): Lua's (upvalue 1), with the file it opened refused
// unless on disk. A name that opens nothing keeps Lua's nil and message.
int OpenOnDisk(lua_State* L)
{
    const int first = CallReplacedKeepingArguments(L);
    KeepOnlyDiskFile(L, first, 1);
    return lua_gettop(L) - first + 1;
}

// Pushes the default input (what upvalue 2, Lua's io.input, returns),
// checked before a read from it.
void PushDefaultInputOnDisk(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_call(L, 0, 1);
    ReadOnlyFromDisk(L, -1);
}

// io.lines(name, ...): Lua's (upvalue 1) with its file (the fourth result)
// refused unless on disk; without a name, it reads the default input. Its
// iterator reads within the run's limit (BoundedFileReads.h), through
// Lua's file:read (upvalue 3).
int LinesOnDisk(lua_State* L)
{
    const int last = lua_gettop(L);
    if (lua_isnoneornil(L, 1)) {
        PushDefaultInputOnDisk(L);
        const int input = lua_gettop(L);
        // Lua's checks of the default input and the formats.
        lua_pushvalue(L, lua_upvalueindex(1));
        for (int i = 1; i <= last; ++i)
            lua_pushvalue(L, i);
        lua_call(L, last, 0);
        PushLinesIterator(L, input, false, lua_upvalueindex(3), 2, last);
        return 1;
    }
    const int first = CallReplacedKeepingArguments(L);
    KeepOnlyDiskFile(L, first + 3, 1);
    PushLinesIterator(L, first + 3, true, lua_upvalueindex(3), 2, last);
    lua_replace(L, first);
    return lua_gettop(L) - first + 1;
}

// io.read(...): from the default input when it is on disk, within the
// run's limit (BoundedFileReads.h), through Lua's file:read (upvalue 3).
// A closed default input gets Lua's io.read (upvalue 1) and its message.
int ReadDefaultInput(lua_State* L)
{
    const int last = lua_gettop(L);
    PushDefaultInputOnDisk(L);
    luaL_Stream* input = OpenStream(L, -1);
    if (input == nullptr) {
        lua_pop(L, 1);
        return CallReplaced(L);
    }
    return ReadFormatsWithinLimit(L, input->f, last + 1, 1, last, lua_upvalueindex(3));
}

// file:read: Lua's (upvalue 1), when the file is on disk, within the run's
// limit. A closed file or another value gets Lua's own message.
int ReadFromDiskFile(lua_State* L)
{
    ReadOnlyFromDisk(L, 1);
    luaL_Stream* file = OpenStream(L, 1);
    if (file == nullptr)
        return CallReplaced(L);
    return ReadFormatsWithinLimit(L, file->f, 1, 2, lua_gettop(L), lua_upvalueindex(1));
}

// file:lines: Lua's (upvalue 1) for its checks, when the file is on disk,
// with an iterator that reads within the run's limit through Lua's
// file:read (upvalue 2).
int LinesOfDiskFile(lua_State* L)
{
    ReadOnlyFromDisk(L, 1);
    const int last = lua_gettop(L);
    CallReplacedKeepingArguments(L);
    PushLinesIterator(L, 1, false, lua_upvalueindex(2), 2, last);
    return 1;
}

// io.input(name) and io.output(name): the file opened in `mode` by the
// disk-only io.open (upvalue 2) is handed to Lua's function (upvalue 1),
// so a refused name leaves the default file as it was. A file handle or no
// argument goes to Lua's as it is.
int SetDefaultFile(lua_State* L, const char* mode)
{
    const int type = lua_type(L, 1);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        const char* name = lua_tostring(L, 1);
        lua_pushvalue(L, lua_upvalueindex(2));
        lua_pushvalue(L, 1);
        lua_pushstring(L, mode);
        lua_call(L, 2, 3);
        if (lua_isnil(L, -3))   // Lua's message when its own open fails
            return luaL_error(L, "cannot open file '%s' (%s)", name,
                              std::strerror(static_cast<int>(lua_tointeger(L, -1))));
        lua_pop(L, 2);
        lua_replace(L, 1);
        lua_settop(L, 1);
    }
    return CallReplaced(L);
}

int SetDefaultInput(lua_State* L)
{
    return SetDefaultFile(L, "r");
}

int SetDefaultOutput(lua_State* L)
{
    return SetDefaultFile(L, "w");
}

// Replaces io[name] by fn with upvalues Lua's io[name], the io table's
// current `second` and, when given, the value at `thirdIndex`.
void WrapIoFunction(lua_State* L, int ioIndex, const char* name, lua_CFunction fn, const char* second,
                    int thirdIndex = 0)
{
    lua_getfield(L, ioIndex, name);
    lua_getfield(L, ioIndex, second);
    if (thirdIndex != 0)
        lua_pushvalue(L, thirdIndex);
    lua_pushcclosure(L, fn, thirdIndex != 0 ? 3 : 2);
    lua_setfield(L, ioIndex, name);
}

// Pushes the file handles' methods table (nil when there is none).
void PushFileMethods(lua_State* L)
{
    luaL_getmetatable(L, LUA_FILEHANDLE);
    if (lua_istable(L, -1))
        lua_getfield(L, -1, "__index");
    else
        lua_pushnil(L);
    lua_remove(L, -2);
}

// file:read and file:lines, given Lua's read at `readIndex`.
void WrapReadMethods(lua_State* L, int readIndex)
{
    PushFileMethods(L);
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "read");
        lua_pushcclosure(L, ReadFromDiskFile, 1);
        lua_setfield(L, -2, "read");
        lua_getfield(L, -1, "lines");
        lua_pushvalue(L, readIndex);
        lua_pushcclosure(L, LinesOfDiskFile, 2);
        lua_setfield(L, -2, "lines");
    }
    lua_pop(L, 1);
}

// The chunk reader of LoadDiskFileText, as Lua's: characters read ahead
// first, then blocks of the file, a first line that starts with '#' left
// out but for its line end.
struct ChunkFile {
    int aheadCount;
    bool skippingFirstLine;
    FILE* stream;
    char buffer[BUFSIZ];
};

// The next block of the file; 0 bytes at its end. Reading is part of the
// run and ends with it: the limit is looked at before each block. A script
// of one comment line of 16 GB (a sparse file) kept the jog for a minute
// inside the load, where no instruction runs, and again through loadfile,
// dofile or require.
size_t ReadBlock(lua_State* L, ChunkFile& file)
{
    // fread may return bytes and set the end flag: another fread would
    // wait for more.
    if (std::feof(file.stream))
        return 0;
    RaiseIfLimitReached(L);
    return std::fread(file.buffer, 1, sizeof file.buffer, file.stream);
}

// The rest of the block from the end of the first line on, reading
// further blocks while the line goes on; the line's end stays, for the line
// numbers (one is given for a file of that line alone).
const char* SkipFirstLine(lua_State* L, ChunkFile& file, size_t* size)
{
    static const char kLineEnd[] = "\n";
    file.skippingFirstLine = false;
    for (;;) {
        if (*size == 0) {
            *size = 1;
            return kLineEnd;
        }
        const char* lineEnd = static_cast<const char*>(std::memchr(file.buffer, '\n', *size));
        if (lineEnd != nullptr) {
            *size -= static_cast<size_t>(lineEnd - file.buffer);
            return lineEnd;
        }
        *size = ReadBlock(L, file);
    }
}

// May raise the limit error: lua_load catches it, and the caller closes
// the file.
const char* ReadChunk(lua_State* L, void* ud, size_t* size)
{
    auto* file = static_cast<ChunkFile*>(ud);
    if (file->aheadCount > 0) {
        *size = static_cast<size_t>(file->aheadCount);
        file->aheadCount = 0;
        return file->buffer;
    }
    *size = ReadBlock(L, *file);
    return file->skippingFirstLine ? SkipFirstLine(L, *file, size) : file->buffer;
}

// Lua's start of a chunk file: a UTF-8 byte order mark is skipped, and a
// first line that starts with '#' is left to the reader to skip; the first
// character after them goes into the buffer.
void ReadChunkStart(ChunkFile& file)
{
    static const char kByteOrderMark[] = "\xEF\xBB\xBF";
    file.aheadCount = 0;
    int c = std::getc(file.stream);
    for (const char* mark = kByteOrderMark; *mark != '\0' && c == static_cast<unsigned char>(*mark); ++mark) {
        file.buffer[file.aheadCount++] = static_cast<char>(c);
        c = std::getc(file.stream);
    }
    if (file.aheadCount == static_cast<int>(sizeof kByteOrderMark) - 1)
        file.aheadCount = 0;   // the whole mark: dropped
    file.skippingFirstLine = c == '#';
    if (c != EOF && c != '#')
        file.buffer[file.aheadCount++] = static_cast<char>(c);
}

// Lua's message for a file it cannot open or read, with the reason on top
// of the stack; replaces the chunk name at nameIndex.
int FileError(lua_State* L, const char* what, int nameIndex)
{
    lua_pushfstring(L, "cannot %s %s: %s", what, lua_tostring(L, nameIndex) + 1, lua_tostring(L, -1));
    lua_replace(L, nameIndex);
    lua_settop(L, nameIndex);
    return LUA_ERRFILE;
}

int FileError(lua_State* L, const char* what, int nameIndex, int error)
{
    lua_pushstring(L, std::strerror(error));
    return FileError(L, what, nameIndex);
}

}  // namespace

int LoadDiskFileText(lua_State* L, const char* fileNameIn, bool* refusedOut)
{
    if (refusedOut != nullptr)
        *refusedOut = false;
    const int nameIndex = lua_gettop(L) + 1;
    if (fileNameIn != nullptr)
        lua_pushfstring(L, "@%s", fileNameIn);
    else
        lua_pushliteral(L, "=stdin");
    ChunkFile file;
    file.stream = fileNameIn != nullptr ? std::fopen(fileNameIn, "r") : stdin;
    if (file.stream == nullptr)
        return FileError(L, "open", nameIndex, errno);
    const DWORD type = StreamFileType(file.stream);
    if (type != FILE_TYPE_DISK) {
        if (fileNameIn != nullptr)
            std::fclose(file.stream);
        if (refusedOut != nullptr)
            *refusedOut = true;
        if (fileNameIn != nullptr)
            lua_pushfstring(L, "'%s'", fileNameIn);
        else
            lua_pushstring(L, StreamName(stdin));
        PushNotOnDisk(L, lua_tostring(L, -1), type);
        lua_replace(L, nameIndex);
        lua_settop(L, nameIndex);
        return LUA_ERRFILE;
    }
    // A precompiled chunk is left for lua_load to refuse in text mode:
    // unlike Lua's loader, no reopening in binary mode.
    ReadChunkStart(file);
    const int status = lua_load(L, ReadChunk, &file, lua_tostring(L, nameIndex), "t");
    const bool readFailed = std::ferror(file.stream) != 0;
    const int readError = errno;
    if (fileNameIn != nullptr)
        std::fclose(file.stream);
    if (readFailed) {
        lua_settop(L, nameIndex);
        return FileError(L, "read", nameIndex, readError);
    }
    // The reader stopped at the run's limit: the message names the file.
    if (status != LUA_OK && LimitReached(L)) {
        lua_settop(L, nameIndex);
        PushLimitMessage(L);
        return FileError(L, "read", nameIndex);
    }
    lua_remove(L, nameIndex);
    return status;
}

void InstallDiskOnlyFiles(lua_State* L)
{
    lua_getglobal(L, LUA_IOLIBNAME);
    const int io = lua_gettop(L);
    // Lua's file:read, which the reads of io and of the lines iterators
    // call one format at a time.
    PushFileMethods(L);
    if (lua_istable(L, -1))
        lua_getfield(L, -1, "read");
    else
        lua_pushnil(L);
    const int read = lua_gettop(L);
    // io.open first: io.input and io.output open through the wrapped one.
    WrapLibraryFunction(L, LUA_IOLIBNAME, "open", OpenOnDisk);
    WrapIoFunction(L, io, "lines", LinesOnDisk, "input", read);
    WrapIoFunction(L, io, "read", ReadDefaultInput, "input", read);
    WrapIoFunction(L, io, "input", SetDefaultInput, "open");
    WrapIoFunction(L, io, "output", SetDefaultOutput, "open");
    WrapReadMethods(L, read);
    lua_settop(L, io - 1);
}
