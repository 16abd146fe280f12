#pragma once
#include <windows.h>

#include <lua.hpp>

#include <cstddef>
#include <string>

// What one script run may spend: memory held at once, work, and time.
// Work is counted in Lua instructions by a count hook and in steps by the
// library functions that loop in C (pattern searches, table moves, sorts),
// where no hook runs. Time is wall time on the monotonic tick count: every
// look of the count hook, every charge and every call of a library function
// (LimitCheckedCalls.h) sees whether the run's deadline has passed. The work
// count alone did not bound a run: a library call or an operator that goes
// over a whole string costs one instruction, so a loop of s:sub(2) on 8 MB
// ran for hours within its instructions. Every state the runner makes has
// its RunBudget as the allocator's user data, so any function of the state,
// in any of its threads, finds it.
//
// Once the work is spent or the time is up the run is over: the limit error
// is raised again at the next instruction of the thread that raised it and
// of the main thread, and the functions that catch errors
// (ScriptLimitGuards.h) raise it again, so no pcall, xpcall or
// coroutine.resume lets the script go on.
struct RunBudget {
    static constexpr ULONGLONG kNoDeadline = ~0ull;

    size_t memoryLimit;
    size_t memoryInUse;
    long long workLeft;
    // The library function whose charge spent the work, for the message
    // (a string with static storage); null when the count hook spent it.
    const char* spentIn = nullptr;
    // GetTickCount64 at which the run's time is up, and the time allowed,
    // for the message.
    ULONGLONG deadline = kNoDeadline;
    DWORD timeLimitMs = 0;
    // The time, not the work, ended the run.
    bool timeUp = false;
    // The run's main thread, and the thread last seen running (kept
    // reachable from the registry, so never freed while named here), whose
    // count hook the allocator brings forward when the state grows: null
    // while no script runs.
    lua_State* mainThread = nullptr;
    lua_State* runningThread = nullptr;
};

// Instructions between two looks of the count hook at the budget and the
// clock, on the main thread, while the state is small.
constexpr int kHookInterval = 10000;
// The same on a coroutine's thread, whose first interval is charged when it
// is made: a coroutine's last, unfinished interval is never counted by the
// hook, so the charge (kept small) pays for it.
constexpr int kCoroutineHookInterval = 1000;
// A bound on an interval's instructions times the bytes the state holds:
// one instruction may go over a whole string (a compare, a concatenation, a
// string taken as a number), and the longest string is at most what the
// state holds. Measured under Wine on strings of 8 MB: a compare took
// 1.2 ns a byte, 12 ns for a string of zero bytes (compared piece by piece
// between the zeros), a concatenation 4 and a number read from a string 5;
// so an interval lasts at most about half a second, and a state of 20 KB
// (a script that holds little) keeps intervals of 2500 instructions, whose
// looks cost nothing measurable.
constexpr size_t kHookIntervalBytes = 50000000;

// The budget of the run that made L.
RunBudget& BudgetOf(lua_State* L);

// lua_Alloc that refuses to grow past memoryLimit; ud is the RunBudget.
// A block that makes the state much larger brings the running thread's next
// look of the count hook forward (kHookIntervalBytes).
void* CappedAlloc(void* ud, void* block, size_t oldSize, size_t newSize);
// Count hook: charges the instructions since its last call (the thread's
// hook count), raises once the work is spent or the time is up, and sets
// the next interval by the state's size.
void CountHook(lua_State* L, lua_Debug* ar);

// Starts the clock of a run whose main thread is L: the time is up
// timeLimitMs from now.
void StartRunClock(lua_State* L, DWORD timeLimitMs);
// Ends it: the allocator touches no thread's hook after this.
void StopRunClock(lua_State* L);
// Notes that the thread at `threadIndex` of L's stack (a coroutine about to
// be resumed or closed) runs from now on, for the allocator's hook changes;
// NoteRunning notes L itself (a resumer again, once the coroutine is back).
// Each uses one slot of L's stack, and does nothing when there is none.
void NoteRunningThread(lua_State* L, int threadIndex);
void NoteRunning(lua_State* L);
// Moves the deadline by `elapsedMs`: time the run spent waiting for the
// user (a message box of KinLuaData) is not the script's.
void ExtendDeadline(lua_State* L, ULONGLONG elapsedMs);

// Takes `steps` from the run's work budget; when it is spent, raises a Lua
// error that names `where` (a library function; a string with static
// storage). Raises the limit error, too, when the time is up.
void ChargeWork(lua_State* L, long long steps, const char* where);

// Whether the run's limit was reached (its work spent or its time up).
bool LimitReached(lua_State* L);
// Raises the limit error when the run's work is spent or its time is up.
void RaiseIfLimitReached(lua_State* L);

// The limit message of a spent budget, without the script's position.
std::string LimitMessage(const RunBudget& budget);
// The same pushed onto L's stack (may raise for memory).
void PushLimitMessage(lua_State* L);
