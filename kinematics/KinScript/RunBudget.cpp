#include "RunBudget.h"

#include <cstdlib>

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
    budget.workLeft -= kHookInterval;
    if (budget.workLeft < 0)
        luaL_error(L, "instruction limit reached (endless loop?)");
}

void ChargeWork(lua_State* L, long long steps, const char* where)
{
    RunBudget& budget = BudgetOf(L);
    // Compared before subtracting: a table move may ask for 2^63 steps.
    if (steps < 0 || steps > budget.workLeft) {
        budget.workLeft = -1;   // stays spent for the rest of the run
        luaL_error(L, "instruction limit reached in %s (too much work for one run)", where);
    }
    budget.workLeft -= steps;
}
