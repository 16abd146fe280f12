#pragma once
#include <lua.hpp>

// A script reaches files on disk only. A read from a named pipe whose
// server never writes, from a console or from a socket blocks inside the C
// runtime, where neither the count hook nor the deadline runs: a script
// that opened \\.\pipe\name and read it kept the jog, and so the host's
// window thread, for good. So:
// - every function that opens a file by name (io.open, io.lines,
//   io.input, io.output, loadfile, dofile, require's Lua searcher, and the
//   runner's load of the script itself) looks at the type of what it
//   actually opened (GetFileType of the C runtime's handle, not the name:
//   nul, con, COM1 and \\.\ names are devices in any folder) and refuses
//   anything but a disk file with an error that names the file, after
//   closing it; a refused io.input or io.output leaves the default file as
//   it was (package.searchpath opens a name only to close it again, and
//   reads nothing);
// - reading from a handle that is not a disk file is refused: file:read,
//   file:lines, io.read and io.lines without a name, and loadfile and
//   dofile of standard input. These reach only the standard streams (every
//   file opened by name is a disk file), and a host with a window has no
//   one typing into its console or writing into its stdin pipe. Writing to
//   them stays: print, io.write and io.stderr:write go where the host's
//   own output goes, and such a write waits only while whoever reads that
//   output is behind.

// luaL_loadfilex(L, fileNameIn, "t") for a file on disk (standard input
// when fileNameIn is null): pushes the chunk, or the message, and returns
// Lua's status. A file that is not on disk is closed again and fails with
// LUA_ERRFILE and a message that names it; refusedOut (when not null) then
// says so. The read counts against the run's limits (RunBudget.h): once
// they are reached, it stops between two blocks of the file and fails with
// LUA_ERRFILE and the limit message naming the file, and the run is over
// (LimitReached). As Lua's, it does not raise but for memory.
int LoadDiskFileText(lua_State* L, const char* fileNameIn, bool* refusedOut = nullptr);

// Replaces io.open, io.lines, io.input, io.output, io.read and the file
// handles' read and lines in a state the script runner made, after the
// limit checks were put in place (LimitCheckedCalls.h): the replacements
// call the checked functions, and the reads take one format at a time
// within the run's limit (BoundedFileReads.h).
void InstallDiskOnlyFiles(lua_State* L);
