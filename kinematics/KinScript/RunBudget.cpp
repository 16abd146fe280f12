#include "RunBudget.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const char kHookLimitText[] = "instruction limit reached (endless loop?)";
const char kChargeLimitFormat[] = "instruction limit reached in %s (too much work for one run)";
const char kTimeLimitFormat[] = "time limit reached (a script run may take %g s)";

// The registry slot that keeps RunBudget::runningThread reachable.
const char kRunningThreadKey = 0;

// Blocks from this size on may make one instruction dear enough to look at
// the hook interval again.
const size_t kLargeBlock = 4096;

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

void FormatLimitMessage(const RunBudget& budget, char* text, size_t size)
{
    if (budget.timeUp)
        std::snprintf(text, size, kTimeLimitFormat, budget.timeLimitMs / 1000.0);
    else if (budget.spentIn != nullptr)
        std::snprintf(text, size, kChargeLimitFormat, budget.spentIn);
    else
        std::snprintf(text, size, "%s", kHookLimitText);
}

// Marks the budget spent and raises the limit error (no C++ object with a
// destructor may be alive here: Lua's errors are long jumps).
void RaiseSpent(lua_State* L, RunBudget& budget)
{
    if (budget.workLeft >= 0)
        budget.workLeft = -1;   // stays spent for the rest of the run
    HookEveryInstruction(L);
    char text[160];
    FormatLimitMessage(budget, text, sizeof text);
    luaL_error(L, "%s", text);
}

bool PastDeadline(const RunBudget& budget)
{
    return GetTickCount64() >= budget.deadline;
}

void RaiseTimeUp(lua_State* L, RunBudget& budget)
{
    if (budget.workLeft >= 0)
        budget.timeUp = true;   // the first limit reached names the run's end
    RaiseSpent(L, budget);
}

// The instructions the next interval of `thread`'s count hook may take.
int HookInterval(const RunBudget& budget, lua_State* thread)
{
    const size_t most = thread == budget.mainThread ? kHookInterval : kCoroutineHookInterval;
    const size_t bySize = kHookIntervalBytes / (budget.memoryInUse + 1);
    return static_cast<int>(std::max<size_t>(1, std::min(most, bySize)));
}

// After the state grew by a large block: the running thread's count hook
// fires sooner when the grown state asks for an interval of half or less
// of its current one (a long string made by `..`, then compared in a loop,
// costs no call and no further memory). lua_sethook only sets the thread's
// hook fields and the trap flags of its calls, as Lua's own interpreter
// does from a signal handler. The instructions of the interval cut short
// are not charged; the deadline bounds such a run anyway.
void BringHookForward(RunBudget& budget)
{
    lua_State* thread = budget.runningThread;
    const int interval = HookInterval(budget, thread);
    if (interval <= lua_gethookcount(thread) / 2)
        lua_sethook(thread, CountHook, LUA_MASKCOUNT, interval);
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
    if (grown != nullptr) {
        budget->memoryInUse = budget->memoryInUse - held + newSize;
        if (newSize >= kLargeBlock && newSize > held && budget->runningThread != nullptr)
            BringHookForward(*budget);
    }
    return grown;
}

void CountHook(lua_State* L, lua_Debug* /*ar*/)
{
    RunBudget& budget = BudgetOf(L);
    budget.workLeft -= lua_gethookcount(L);
    if (budget.workLeft < 0)
        RaiseSpent(L, budget);
    if (PastDeadline(budget))
        RaiseTimeUp(L, budget);
    NoteRunning(L);
    const int interval = HookInterval(budget, L);
    if (interval != lua_gethookcount(L))
        lua_sethook(L, CountHook, LUA_MASKCOUNT, interval);
}

void StartRunClock(lua_State* L, DWORD timeLimitMs)
{
    RunBudget& budget = BudgetOf(L);
    budget.mainThread = L;
    budget.timeLimitMs = timeLimitMs;
    budget.deadline = GetTickCount64() + timeLimitMs;
    NoteRunning(L);
}

void StopRunClock(lua_State* L)
{
    RunBudget& budget = BudgetOf(L);
    budget.runningThread = nullptr;
    budget.mainThread = nullptr;
}

void NoteRunningThread(lua_State* L, int threadIndex)
{
    RunBudget& budget = BudgetOf(L);
    lua_State* thread = lua_tothread(L, threadIndex);
    if (thread == nullptr || thread == budget.runningThread || !lua_checkstack(L, 1))
        return;
    // The key is stored when the clock starts: storing again allocates
    // nothing.
    lua_pushvalue(L, threadIndex);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kRunningThreadKey);
    budget.runningThread = thread;
}

void NoteRunning(lua_State* L)
{
    if (BudgetOf(L).runningThread == L || !lua_checkstack(L, 1))
        return;
    lua_pushthread(L);
    NoteRunningThread(L, -1);
    lua_pop(L, 1);
}

void ExtendDeadline(lua_State* L, ULONGLONG elapsedMs)
{
    RunBudget& budget = BudgetOf(L);
    if (budget.deadline != RunBudget::kNoDeadline)
        budget.deadline += elapsedMs;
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
    if (PastDeadline(budget))
        RaiseTimeUp(L, budget);
}

bool LimitReached(lua_State* L)
{
    return BudgetOf(L).workLeft < 0;
}

void RaiseIfLimitReached(lua_State* L)
{
    RunBudget& budget = BudgetOf(L);
    if (budget.workLeft < 0)
        RaiseSpent(L, budget);
    if (PastDeadline(budget))
        RaiseTimeUp(L, budget);
}

void PushLimitMessage(lua_State* L)
{
    char text[160];
    FormatLimitMessage(BudgetOf(L), text, sizeof text);
    lua_pushstring(L, text);
}

std::string LimitMessage(const RunBudget& budget)
{
    char text[160];
    FormatLimitMessage(budget, text, sizeof text);
    return text;
}
