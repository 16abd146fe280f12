#include "LuaPatterns.h"

#include <algorithm>
#include <cstring>

#include "LuaPatternCharges.h"
#include "RunBudget.h"

namespace {

// Bytes that memchr or memcmp go through per charged step: scanning and
// comparing in bulk is far cheaper than a matching step.
const size_t kBytesPerStep = 256;
// Bytes of a class, a frontier or a back reference read per charged step:
// a class is read one byte (and a character test) at a time, a frontier's
// twice.
const size_t kPatternBytesPerStep = 16;

// The pattern function running in L (the charges are called only from
// inside them), for the limit message: the function of the running frame,
// or the one the limit checker calls in its frame (its upvalue 1,
// LimitCheckedCalls.h).
const char* RunningPatternFunction(lua_State* L)
{
    const char* name = nullptr;
    lua_Debug ar;
    if (lua_getstack(L, 0, &ar) && lua_checkstack(L, 2) && lua_getinfo(L, "f", &ar)) {
        name = KinScriptPatternFunctionName(lua_tocfunction(L, -1));
        if (name == nullptr && lua_getupvalue(L, -1, 1) != nullptr) {
            name = KinScriptPatternFunctionName(lua_tocfunction(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    return name != nullptr ? name : "a string pattern function";
}

// Compares in pieces of kBytesPerStep, so that what was compared up to the
// first piece that differs is known (memcmp does not say where it stopped).
bool SameBytes(const char* a, const char* b, size_t length, size_t* comparedOut)
{
    for (size_t done = 0; done < length; done += kBytesPerStep) {
        const size_t piece = std::min(kBytesPerStep, length - done);
        if (std::memcmp(a + done, b + done, piece) != 0) {
            *comparedOut = done + piece;
            return false;
        }
    }
    *comparedOut = length;
    return true;
}

}  // namespace

extern "C" void KinScriptChargePatternSteps(lua_State* L, long long steps)
{
    // Called at every matching step: the name is looked up only when the
    // budget is spent.
    RunBudget& budget = BudgetOf(L);
    if (steps >= 0 && steps <= budget.workLeft) {
        budget.workLeft -= steps;
        return;
    }
    ChargeWork(L, steps, RunningPatternFunction(L));   // raises
}

extern "C" int KinScriptChargePatternBytes(lua_State* L, size_t bytes)
{
    KinScriptChargePatternSteps(L, 1 + static_cast<long long>(bytes / kPatternBytesPerStep));
    return 1;
}

extern "C" const char* KinScriptBoundedFind(lua_State* L, const char* subject, size_t subjectLength,
                                            const char* needle, size_t needleLength)
{
    if (needleLength == 0)
        return subject;
    if (needleLength > subjectLength)
        return nullptr;
    const char* const lastStart = subject + (subjectLength - needleLength);
    const char* from = subject;
    while (from <= lastStart) {
        const size_t left = static_cast<size_t>(lastStart - from) + 1;
        const char* start = static_cast<const char*>(std::memchr(from, needle[0], left));
        if (start == nullptr) {
            KinScriptChargePatternSteps(L, 1 + static_cast<long long>(left / kBytesPerStep));
            return nullptr;
        }
        size_t compared = 0;
        const bool found = SameBytes(start + 1, needle + 1, needleLength - 1, &compared);
        const size_t scanned = static_cast<size_t>(start - from) + compared;
        KinScriptChargePatternSteps(L, 1 + static_cast<long long>(scanned / kBytesPerStep));
        if (found)
            return start;
        from = start + 1;
    }
    return nullptr;
}

void InstallBoundedPatterns(lua_State* L)
{
    KinScriptInstallPatternFunctions(L);
}
