#include "LuaScriptRunner.h"

#include <lua.hpp>

#include "DiskOnlyFiles.h"
#include "KinLuaDataModule.h"
#include "LuaIni.h"
#include "RunBudget.h"
#include "ScriptSandbox.h"

namespace {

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

// Lua's message on top of the stack; its own text when the error object is
// not a string.
std::string ErrorText(lua_State* L)
{
    const char* message = lua_tostring(L, -1);
    return message ? message : "(error object is not a string)";
}

// Opening the libraries and starting the clock can only fail for memory,
// and raise then: run in a protected call with the KinLuaData module and
// the time limit as arguments.
int OpenLibrariesAndStartClock(lua_State* L)
{
    OpenBoxedLibraries(L, static_cast<CKinLuaDataModule*>(lua_touserdata(L, 1)));
    StartRunClock(L, static_cast<DWORD>(lua_tointeger(L, 2)));
    return 0;
}

}  // namespace

CLuaScriptRunner::Result CLuaScriptRunner::Run(const std::string& scriptPath,
                                               std::string& errorOut) const
{
    RunBudget budget = {m_memoryLimit, 0, m_instructionLimit};
    // Declared before the state: freed only after the state that holds the
    // module's functions is closed.
    CKinLuaDataModule kinLuaData(CLuaIni::HostProgramFolder());
    LuaStateGuard state(budget);
    lua_State* L = state.get();
    if (!L)
        return kInitFailed;
    lua_pushcfunction(L, OpenLibrariesAndStartClock);
    lua_pushlightuserdata(L, &kinLuaData);
    lua_pushinteger(L, m_timeLimitMs);
    if (lua_pcallk(L, 2, 0, 0, 0, nullptr) != LUA_OK) {
        StopRunClock(L);
        errorOut = ErrorText(L);
        return kRunFailed;
    }
    lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookInterval);
    // A script that names a pipe or a device is refused, not read: a read
    // there may wait for ever.
    int status = LoadDiskFileText(L, scriptPath.c_str());
    if (status == LUA_OK)
        status = lua_pcallk(L, 0, LUA_MULTRET, 0, 0, nullptr);
    StopRunClock(L);
    // A run that reached its limit ends with the limit error, whatever the
    // script caught or put in its place.
    const bool spent = budget.workLeft < 0;
    if (status == LUA_OK && !spent)
        return kRan;
    errorOut = status == LUA_OK ? std::string() : ErrorText(L);
    if (spent && errorOut.find(LimitMessage(budget)) == std::string::npos)
        errorOut = LimitMessage(budget);
    return kRunFailed;
}
