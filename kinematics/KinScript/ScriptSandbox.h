#pragma once
#include <lua.hpp>

class CKinLuaDataModule;

// Opens Lua's standard libraries in a state the script runner made, less
// what a kinematics script must not reach:
// - os.exit (it ended the workbench without the exit question), os.execute,
//   io.popen and package.loadlib (commands and arbitrary libraries);
// - every C module but KinLuaData: require("x") used to load x.dll from the
//   program folder, or any DLL that package.cpath names, and run its
//   luaopen_x (one that calls ExitProcess ended the host without a word).
//   Lua modules still load, from package.path;
// - precompiled chunks, through load, loadfile, dofile and require alike:
//   Lua does not verify bytecode, and a crafted chunk can corrupt memory;
// - what runs outside the instruction limit: the debug library but
//   debug.traceback (debug.sethook turns the count hook off, and the rest
//   reaches the functions the guards wrap), and __gc finalizers, which Lua
//   runs with hooks off (setmetatable refuses a __gc field, and the file
//   handles' metatable, which has one, is not handed out);
// - unbounded loops in C: the pattern functions (LuaPatterns.h) and
//   string.rep, table.move, insert, remove, sort, concat and unpack
//   (BoundedLibraryCalls.h);
// - reads that block in the C runtime, where no limit runs: files are
//   opened on disk only, and handles that are not disk files (the standard
//   streams) are not read (DiskOnlyFiles.h);
// - a copy inside one call: os.rename moves a file to another volume by
//   copying it, which it refuses (SameVolumeRename.h);
// - memory outside the capped allocator: file:setvbuf's buffer, which the
//   C runtime allocates, is capped at 64 KB;
// - ways on past the work limit (ScriptLimitGuards.h): once it is spent,
//   the functions that catch errors raise the limit error again; and
//   coroutines are charged and hooked like the main thread;
// - calls past the run's deadline: every library function, KinLuaData's
//   included, raises the limit error once the time is up
//   (LimitCheckedCalls.h), and the time KinLuaData's message boxes wait
//   for the user does not count.
// kinLuaData (not owned) must outlive the state.
void OpenBoxedLibraries(lua_State* L, CKinLuaDataModule* kinLuaData);
