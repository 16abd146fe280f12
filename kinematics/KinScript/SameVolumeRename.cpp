#include "SameVolumeRename.h"

#include <windows.h>

#include <cerrno>
#include <cstring>

#include "LuaWrapping.h"

namespace {

// The errno the C runtime's rename gives for the error of its move: the C
// runtime maps a Windows error to errno by a table it does not export;
// these are its entries for what a move can report, and its default.
int ErrnoOfMoveError(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_NETWORK_ACCESS_DENIED:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_DISK_FULL:
        return ENOSPC;
    default:
        // The write protection, drive, sharing and lock errors.
        return error >= ERROR_WRITE_PROTECT && error <= ERROR_SHARING_BUFFER_EXCEEDED ? EACCES : EINVAL;
    }
}

// os.rename(from, to) by MoveFileEx without MOVEFILE_COPY_ALLOWED.
int RenameWithinVolume(lua_State* L)
{
    const char* from = luaL_checkstring(L, 1);
    const char* to = luaL_checkstring(L, 2);
    if (MoveFileExA(from, to, 0))
        return luaL_fileresult(L, 1, nullptr);
    const DWORD error = GetLastError();
    const int code = ErrnoOfMoveError(error);
    luaL_pushfail(L);
    if (error == ERROR_NOT_SAME_DEVICE)
        lua_pushfstring(L, "%s (a kinematics script's os.rename does not copy '%s' to another volume)",
                        std::strerror(code), from);
    else
        lua_pushstring(L, std::strerror(code));
    lua_pushinteger(L, code);
    return 3;
}

}  // namespace

void InstallSameVolumeRename(lua_State* L)
{
    ReplaceLibraryFunction(L, LUA_OSLIBNAME, "rename", RenameWithinVolume);
}
