#pragma once
#include <lua.hpp>

#include <cstddef>

// What one script run may spend: memory held at once, and work, counted in
// Lua instructions by a count hook and in steps by the library functions
// that loop in C (pattern searches, table moves, sorts), where no hook
// runs. Every state the runner makes has its RunBudget as the allocator's
// user data, so any function of the state finds it.
struct RunBudget {
    size_t memoryLimit;
    size_t memoryInUse;
    long long workLeft;
};

// Instructions between two looks of the count hook at the budget.
constexpr int kHookInterval = 10000;

// The budget of the run that made L.
RunBudget& BudgetOf(lua_State* L);

// lua_Alloc that refuses to grow past memoryLimit; ud is the RunBudget.
void* CappedAlloc(void* ud, void* block, size_t oldSize, size_t newSize);
// Count hook (every kHookInterval instructions): raises once the work is spent.
void CountHook(lua_State* L, lua_Debug* ar);

// Takes `steps` from the run's work budget; when it is spent, raises a Lua
// error that names `where` (a library function).
void ChargeWork(lua_State* L, long long steps, const char* where);
