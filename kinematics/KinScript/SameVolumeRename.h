#pragma once
#include <lua.hpp>

// os.rename as Lua's, except that a file is never copied. The C runtime's
// rename moves a file to another volume by copying it (MoveFileEx with
// MOVEFILE_COPY_ALLOWED) inside the one call, where no limit runs: a rename
// of a 4 GiB file to another volume held the jog for 9.1 s, longer for a
// larger file. Here the move is asked for without that flag, which renames
// within a volume and fails across volumes (ERROR_NOT_SAME_DEVICE); that
// failure is Lua's failure of a rename, nil, a message that says why and
// EXDEV, and the file stays where it was. Other failures give the message
// and code the C runtime's rename gives. Replaces os.rename in a state the
// script runner made.
void InstallSameVolumeRename(lua_State* L);
