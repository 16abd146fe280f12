#pragma once
#include <lua.hpp>

// Keeps the functions that catch errors or run other threads from taking a
// script past its work or time limit (RunBudget.h):
// - pcall, xpcall, coroutine.resume, coroutine.close and load (whose reader
//   function runs in a protected call) raise the limit error again, before
//   and after they run, once the work is spent or the time is up: the limit
//   is a Lua error, and a script that caught it went on for ever;
// - coroutine.resume and coroutine.close note the coroutine as the running
//   thread while it runs, and the resumer again after it, for the
//   allocator's hook changes (RunBudget.h);
// - xpcall's message handler does not run for the limit error: Lua calls it
//   at the raise, and the count hook raises with hooks off, so a handler
//   that loops was never stopped;
// - coroutine.create and coroutine.wrap charge a coroutine's first
//   kCoroutineHookInterval instructions when they make it, and hook its
//   thread at that interval: each new thread started with a fresh hook
//   count, so a coroutine that ended before its count ran out was never
//   charged;
// - a coroutine.wrap function whose coroutine hit the limit does not close
//   the coroutine's pending to-be-closed variables: that thread raised in
//   the hook and has hooks off, so its __close handlers would run unbounded.
// Replaces them in the base and coroutine tables of a state the script
// runner made, after ScriptSandbox's own replacements.
void InstallScriptLimitGuards(lua_State* L);
