#include "RunBudget.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char kHookLimitText[] = "instruction limit reached (endless loop?)";
const char kChargeLimitFormat[] = "instruction limit reached in %s (too much work for one run)";

// Sets the count hook of L, and of the main thread, to fire at every
// instruction: whichever of them runs script code again (after a pcall
// that caught the limit error, in an error handler or a __close handler)
// raises it again before that code does anything.
void HookEveryInstruction(lua_State* L)
{
    lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
    if (!lua_checkstack(L, 1))
        return;
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    lua_State* mainThread = lua_tothread(L, -1);
    lua_pop(L, 1);
    if (mainThread != nullptr && mainThread != L)
        lua_sethook(mainThread, CountHook, LUA_MASKCOUNT, 1);
}

// Marks the budget spent and raises the limit error (no C++ object with a
// destructor may be alive here: Lua's errors are long jumps).
void RaiseSpent(lua_State* L, RunBudget& budget)
{
    if (budget.workLeft >= 0)
        budget.workLeft = -1;   // stays spent for the rest of the run
    HookEveryInstruction(L);
    if (budget.spentIn != nullptr)
        luaL_error(L, kChargeLimitFormat, budget.spentIn);
    luaL_error(L, kHookLimitText);
}

}  // namespace

RunBudget& BudgetOf(lua_State* L)
{
    void* ud = nullptr;
    lua_getallocf(L, &ud);
    return *static_cast<RunBudget*>(ud);
}

void* CappedAlloc(void* ud, void* block, size_t oldSize, size_t newSize)
{
    RunBudget* budget = static_cast<RunBudget*>(ud);
    // oldSize is the block's size only when block is not null.
    const size_t held = block != nullptr ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        budget->memoryInUse -= held;
        return nullptr;
    }
    if (newSize > held && newSize - held > budget->memoryLimit - budget->memoryInUse)
        return nullptr;   // Lua raises "not enough memory"
    void* grown = std::realloc(block, newSize);
    if (grown != nullptr)
        budget->memoryInUse = budget->memoryInUse - held + newSize;
    return grown;
}

void CountHook(lua_State* L, lua_Debug* /*ar*/)
{
    RunBudget& budget = BudgetOf(L);
    budget.workLeft -= lua_gethookcount(L);
    if (budget.workLeft < 0)
        RaiseSpent(L, budget);
}

void ChargeWork(lua_State* L, long long steps, const char* where)
{
    RunBudget& budget = BudgetOf(L);
    // Compared before subtracting: a table move may ask for 2^63 steps.
    if (steps < 0 || steps > budget.workLeft) {
        if (budget.workLeft >= 0)
            budget.spentIn = where;
        RaiseSpent(L, budget);
    }
    budget.workLeft -= steps;
}

bool WorkSpent(lua_State* L)
{
    return BudgetOf(L).workLeft < 0;
}

void RaiseIfWorkSpent(lua_State* L)
{
    RunBudget& budget = BudgetOf(L);
    if (budget.workLeft < 0)
        RaiseSpent(L, budget);
}

std::string LimitMessage(const RunBudget& budget)
{
    if (budget.spentIn == nullptr)
        return kHookLimitText;
    char text[160];
    std::snprintf(text, sizeof text, kChargeLimitFormat, budget.spentIn);
    return text;
}
