#include "LuaScriptRunner.h"

#include <lua.hpp>

#include <cstdlib>

namespace {

// What the allocator and the count hook of one run keep track of.
struct RunBudget {
    size_t memoryLimit;
    size_t memoryInUse;
    long long instructionsLeft;
};

// Instructions between two looks at the budget.
constexpr int kHookInterval = 10000;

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
    void* ud = nullptr;
    lua_getallocf(L, &ud);
    RunBudget* budget = static_cast<RunBudget*>(ud);
    budget->instructionsLeft -= kHookInterval;
    if (budget->instructionsLeft < 0)
        luaL_error(L, "instruction limit reached (endless loop?)");
}

// Owns a lua_State for one script run.
class LuaStateGuard {
public:
    explicit LuaStateGuard(RunBudget& budget) : m_state(lua_newstate(CappedAlloc, &budget)) {}
    ~LuaStateGuard()
    {
        if (m_state)
            lua_close(m_state);
    }
    LuaStateGuard(const LuaStateGuard&) = delete;
    LuaStateGuard& operator=(const LuaStateGuard&) = delete;

    lua_State* get() const { return m_state; }

private:
    lua_State* m_state;
};

const char kTextOnly[] = "t";

void RemoveField(lua_State* L, const char* table, const char* field)
{
    if (lua_getglobal(L, table) == LUA_TTABLE) {
        lua_pushnil(L);
        lua_setfield(L, -2, field);
    }
    lua_pop(L, 1);
}

// The standard libraries less what ends the host, runs commands or loads
// arbitrary libraries.
void OpenBoxedLibraries(lua_State* L)
{
    luaL_openlibs(L);
    RemoveField(L, "os", "exit");
    RemoveField(L, "os", "execute");
    RemoveField(L, "io", "popen");
    RemoveField(L, "package", "loadlib");
}

// Lua's message on top of the stack; its own text when the error object is
// not a string.
std::string ErrorText(lua_State* L)
{
    const char* message = lua_tostring(L, -1);
    return message ? message : "(error object is not a string)";
}

}  // namespace

CLuaScriptRunner::Result CLuaScriptRunner::Run(const std::string& scriptPath,
                                               std::string& errorOut) const
{
    RunBudget budget = {m_memoryLimit, 0, m_instructionLimit};
    LuaStateGuard state(budget);
    lua_State* L = state.get();
    if (!L)
        return kInitFailed;
    // Opening the libraries can only fail for memory, and raises then.
    lua_pushcfunction(L, [](lua_State* S) {
        OpenBoxedLibraries(S);
        return 0;
    });
    if (lua_pcallk(L, 0, 0, 0, 0, nullptr) != LUA_OK) {
        errorOut = ErrorText(L);
        return kRunFailed;
    }
    lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookInterval);
    int status = luaL_loadfilex(L, scriptPath.c_str(), kTextOnly);
    if (status == LUA_OK)
        status = lua_pcallk(L, 0, LUA_MULTRET, 0, 0, nullptr);
    if (status == LUA_OK)
        return kRan;
    errorOut = ErrorText(L);
    return kRunFailed;
}
