#pragma once
#include <lua.hpp>

#include <cstddef>
#include <string>

// What one script run may spend: memory held at once, and work, counted in
// Lua instructions by a count hook and in steps by the library functions
// that loop in C (pattern searches, table moves, sorts), where no hook
// runs. Every state the runner makes has its RunBudget as the allocator's
// user data, so any function of the state, in any of its threads, finds it.
//
// Once the work is spent the run is over: the limit error is raised again
// at the next instruction of the thread that raised it and of the main
// thread, and the functions that catch errors (ScriptLimitGuards.h) raise
// it again, so no pcall, xpcall or coroutine.resume lets the script go on.
struct RunBudget {
    size_t memoryLimit;
    size_t memoryInUse;
    long long workLeft;
    // The library function whose charge spent the work, for the message
    // (a string with static storage); null when the count hook spent it.
    const char* spentIn = nullptr;
};

// Instructions between two looks of the count hook at the budget, on the
// main thread.
constexpr int kHookInterval = 10000;
// The same on a coroutine's thread, whose first interval is charged when it
// is made: a coroutine's last, unfinished interval is never counted by the
// hook, so the charge (kept small) pays for it.
constexpr int kCoroutineHookInterval = 1000;

// The budget of the run that made L.
RunBudget& BudgetOf(lua_State* L);

// lua_Alloc that refuses to grow past memoryLimit; ud is the RunBudget.
void* CappedAlloc(void* ud, void* block, size_t oldSize, size_t newSize);
// Count hook: charges the instructions since its last call (the thread's
// hook count) and raises once the work is spent.
void CountHook(lua_State* L, lua_Debug* ar);

// Takes `steps` from the run's work budget; when it is spent, raises a Lua
// error that names `where` (a library function; a string with static
// storage).
void ChargeWork(lua_State* L, long long steps, const char* where);

// Whether the run's work is spent.
bool WorkSpent(lua_State* L);
// Raises the limit error again when the run's work is spent.
void RaiseIfWorkSpent(lua_State* L);

// The limit message of a spent budget, without the script's position.
std::string LimitMessage(const RunBudget& budget);
