// Every function a script can call raises the limit error once the run's
// time is up, before it does anything: each is called in a state of its own
// whose deadline has passed and which has no count hook, so only the
// function itself can see the time.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "KinLuaDataModule.h"
#include "KinScriptTestSupport.h"
#include "LuaIni.h"
#include "RunBudget.h"
#include "ScriptSandbox.h"

namespace {

// A library function of a boxed state: package.loaded[table][field], or the
// file handles' method `field` when table is empty.
struct LibraryFunction {
    std::string table;
    std::string field;

    std::string Name() const { return (table.empty() ? "file:" : table + ".") + field; }
};

int OpenAndRequireKinLuaData(lua_State* L)
{
    OpenBoxedLibraries(L, static_cast<CKinLuaDataModule*>(lua_touserdata(L, 1)));
    lua_getglobal(L, "require");
    lua_pushstring(L, CKinLuaDataModule::kModuleName);
    lua_call(L, 1, 0);
    return 0;
}

// A state as the runner makes it, KinLuaData required, with no hook.
class BoxedState {
public:
    explicit BoxedState(CKinLuaDataModule& kinLuaData)
        : m_budget{64u << 20, 0, 1000000000}, m_state(lua_newstate(CappedAlloc, &m_budget))
    {
        lua_pushcfunction(m_state, OpenAndRequireKinLuaData);
        lua_pushlightuserdata(m_state, &kinLuaData);
        EXPECT_EQ(LUA_OK, lua_pcall(m_state, 1, 0, 0)) << lua_tostring(m_state, -1);
    }
    ~BoxedState() { lua_close(m_state); }
    BoxedState(const BoxedState&) = delete;
    BoxedState& operator=(const BoxedState&) = delete;

    lua_State* get() const { return m_state; }
    void EndTheTime()
    {
        m_budget.timeLimitMs = 2000;
        m_budget.deadline = GetTickCount64();
    }

    // Every C function of the loaded libraries and the file methods.
    std::vector<LibraryFunction> Functions() const
    {
        std::vector<LibraryFunction> functions;
        lua_State* L = m_state;
        lua_getfield(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            if (lua_istable(L, -1))
                AddFunctions(lua_tostring(L, -2), &functions);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        luaL_getmetatable(L, LUA_FILEHANDLE);
        lua_getfield(L, -1, "__index");
        AddFunctions("", &functions);
        lua_pop(L, 2);
        return functions;
    }

    // Pushes the function.
    void Push(const LibraryFunction& function) const
    {
        if (function.table.empty()) {
            luaL_getmetatable(m_state, LUA_FILEHANDLE);
            lua_getfield(m_state, -1, "__index");
            lua_remove(m_state, -2);
        } else {
            lua_getfield(m_state, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
            lua_getfield(m_state, -1, function.table.c_str());
            lua_remove(m_state, -2);
        }
        lua_getfield(m_state, -1, function.field.c_str());
        lua_remove(m_state, -2);
    }

private:
    // The functions of the table on top of the stack.
    void AddFunctions(const std::string& table, std::vector<LibraryFunction>* functions) const
    {
        lua_State* L = m_state;
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            if (lua_type(L, -2) == LUA_TSTRING && lua_iscfunction(L, -1))
                functions->push_back({table, lua_tostring(L, -2)});
            lua_pop(L, 1);
        }
    }

    RunBudget m_budget;
    lua_State* m_state;
};

TEST(LimitCheckedCalls, EveryLibraryFunctionRaisesTheLimitErrorOnceTheTimeIsUp)
{
    CKinLuaDataModule kinLuaData(CLuaIni::HostProgramFolder());
    wbtest::MessageBoxAnswers boxes;   // KinLuaData's, should one run
    std::vector<LibraryFunction> functions = BoxedState(kinLuaData).Functions();
    // Lua's closures are left as Lua has them (a checker that calls a
    // function in its own frame cannot give it its upvalues): require,
    // whose module runs under the hook and whose searchers call the checked
    // package.searchpath, and math.random and math.randomseed, which take
    // constant time.
    const std::vector<std::string> closures = {"_G.require", "math.random", "math.randomseed"};
    functions.erase(std::remove_if(functions.begin(), functions.end(),
                                   [&](const LibraryFunction& f) {
                                       return std::find(closures.begin(), closures.end(), f.Name()) !=
                                              closures.end();
                                   }),
                    functions.end());
    std::vector<std::string> names;
    for (const LibraryFunction& function : functions)
        names.push_back(function.Name());
    // Each kind of table was found: Lua's libraries, the sandbox's
    // replacements, the bounded pattern functions, the file methods, and
    // KinLuaData.
    for (const char* name : {"_G.tonumber", "string.sub", "table.insert", "string.find", "io.write", "os.date",
                             "utf8.len", "coroutine.wrap", "_G.dofile", "file:write", "KinLuaData.msg"})
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), name)) << name;

    for (const LibraryFunction& function : functions) {
        kinscripttest::RowWatchdog watchdog(function.Name());
        BoxedState state(kinLuaData);
        lua_State* L = state.get();
        state.Push(function);
        state.EndTheTime();
        EXPECT_NE(LUA_OK, lua_pcall(L, 0, 0, 0)) << function.Name();
        const char* message = lua_tostring(L, -1);
        EXPECT_NE(nullptr, std::strstr(message ? message : "", "time limit reached"))
            << function.Name() << ": " << (message ? message : "(not a string)");
    }
    EXPECT_EQ(0u, boxes.Count());
}

}  // namespace
