#include "LuaScriptRunner.h"

#include <lua.hpp>

namespace {

// Owns a lua_State for one script run.
class LuaStateGuard {
public:
    LuaStateGuard() : m_state(luaL_newstate()) {}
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

}  // namespace

CLuaScriptRunner::Result CLuaScriptRunner::Run(const std::string& scriptPath,
                                               std::string& errorOut) const
{
    LuaStateGuard state;
    lua_State* L = state.get();
    if (!L)
        return kInitFailed;
    luaL_openlibs(L);
    int status = luaL_loadfilex(L, scriptPath.c_str(), kTextOnly);
    if (status == LUA_OK)
        status = lua_pcallk(L, 0, LUA_MULTRET, 0, 0, nullptr);
    if (status == LUA_OK)
        return kRan;
    const char* message = lua_tostring(L, -1);
    errorOut = message ? message : "(error object is not a string)";
    return kRunFailed;
}
