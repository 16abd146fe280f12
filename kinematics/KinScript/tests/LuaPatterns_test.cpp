// The bounded pattern functions give what Lua's own give: each expression
// runs in a state with Lua's string library and in one with the bounded
// functions installed, and the printed results (or errors) must agree.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

#include "KinScriptTestSupport.h"
#include "LuaPatterns.h"
#include "RunBudget.h"

namespace {

// Prefix of each test chunk: the expression becomes the body of a function run under pcall, and
// show joins pcall's results through tostring with '|', so a success reads "true|3|5" and an error
// "false|message"; all joins gmatch's first two captures per match as "a,b" with ';'.
const char kPrinter[] =
    "local function show(...)\n"
    "  local t = table.pack(...)\n"
    "  for i = 1, t.n do t[i] = tostring(t[i]) end\n"
    "  return table.concat(t, '|')\n"
    "end\n"
    "local function all(s, p)\n"
    "  local r = {}\n"
    "  for a, b in s:gmatch(p) do r[#r + 1] = tostring(a) .. ',' .. tostring(b) end\n"
    "  return table.concat(r, ';')\n"
    "end\n"
    "return show(pcall(function() return ";

std::string Evaluate(lua_State* L, const std::string& expression)
{
    // The suffix closes the function, the pcall and the show call, so "('ab'):match('[^a]')"
    // returns "true|b".
    const std::string chunk = kPrinter + expression + " end))";
    // The expression's runtime errors are caught by the chunk's own pcall, so this branch mostly
    // reports expressions that fail to compile.
    if (luaL_loadstring(L, chunk.c_str()) != LUA_OK || lua_pcall(L, 0, 1, 0) != LUA_OK) {
        std::string error = lua_tostring(L, -1);
        lua_pop(L, 1);
        return "load or run failed: " + error;
    }
    // show ends in table.concat, so the value on top is a string.
    std::string result = lua_tostring(L, -1);
    lua_pop(L, 1);
    return result;
}

// Holds a plain state and a state with the bounded pattern functions, so one expression can run in
// both.
class BothMatchers {
public:
    // m_budget is declared before m_bounded, so it is built before lua_newstate receives its
    // address.
    BothMatchers() : m_budget{64u << 20, 0, 1000000000, nullptr}, m_bounded(lua_newstate(CappedAlloc, &m_budget))
    {
        m_stock = luaL_newstate();
        luaL_openlibs(m_stock);
        luaL_openlibs(m_bounded);
        // Runs after luaL_openlibs so that the string library already exists when the bounded
        // functions are put in.
        InstallBoundedPatterns(m_bounded);
    }
    ~BothMatchers()
    {
        lua_close(m_stock);
        lua_close(m_bounded);
    }
    BothMatchers(const BothMatchers&) = delete;
    BothMatchers& operator=(const BothMatchers&) = delete;

    lua_State* stock() const { return m_stock; }
    lua_State* bounded() const { return m_bounded; }
    // Not const, so a test can set workLeft between evaluations.
    RunBudget& budget() { return m_budget; }

private:
    RunBudget m_budget;
    lua_State* m_stock;
    lua_State* m_bounded;
};

}  // namespace

TEST(LuaPatterns, BoundedFunctionsGiveLuasResults)
{
    // The error cases are compared too, so the bounded functions must raise the same message text
    // as Lua's.
    const char* expressions[] = {
        "('hello world'):find('o w')",
        "('hello world'):find('o', 6)",
        "('hello world'):find('l+', -5)",
        "('a.b'):find('.', 1, true)",
        "('a+b'):find('+', 1, true)",
        // The plain search compares long needles piece by piece.
        "(('x'):rep(300) .. 'y' .. ('x'):rep(300)):find(('x'):rep(299) .. 'y', 1, true)",
        "(('a'):rep(600)):find(('a'):rep(300) .. 'b', 1, true)",
        "(('a'):rep(256) .. 'b'):find(('a'):rep(256) .. 'b', 1, true)",
        "('abcabd'):find('abd', 1, true)",
        "('abcabd'):find('abd', 5, true)",
        "('ab'):find('abc', 1, true)",
        "('ab'):find('', 3, true)",
        "('a\\0b\\0c'):find('\\0c')",
        "('abc'):find('', 10)",
        "('abc'):find('', 4)",
        "('abc'):find('b', -100)",
        "('key = value'):match('^(%w+)%s*=%s*(%w+)$')",
        "('  x  '):match('^%s*(.-)%s*$')",
        "('f(a(b)c)d'):match('%b()')",
        "('THE (quick) fox'):find('%f[%a]%a+', 5)",
        "('hello'):match('()ll()')",
        "('aaa'):match('a-b')",
        "('aaab'):match('a-b')",
        "('abcabc'):match('(a)(b)(c)%1%2%3')",
        "('x=1, y=22'):match('y=(%d+)')",
        "('[x]'):match('[%[%]]')",
        "('a1-b2'):match('[%a%-]+')",
        "('ab'):match('[^a]')",
        "('\\0a\\0'):find('%z')",
        "('hello'):gsub('l', 'L')",
        "('hello'):gsub('l', 'L', 1)",
        "('hello world'):gsub('(%w+)', '<%1>')",
        "('hello'):gsub('', '-')",
        "('abc'):gsub('%w', '%0%0')",
        "('abc'):gsub('%w', {a = 1, b = true})",
        "('abc'):gsub('%w', function(c) if c == 'b' then return nil end return c:upper() end)",
        "('abc'):gsub('()', '%1')",
        "('abc'):gsub('^a', 'x')",
        "all('one two  three', '(%a+)()')",
        "all('abc', '')",
        "all('k1=v1, k2=v2', '(%w+)=(%w+)')",
        "('x'):gsub('x', '%2')",
        "('x'):gsub('x', '%')",
        "('x'):match('(')",
        "('x'):match('%')",
        "('x'):match('[a')",
        "('x'):match('%b')",
        "('x'):match('%f')",
        "('x'):match('%1')",
        "('x'):gsub('x', 1.5)",
        "('x'):gsub('x', true)",
    };
    BothMatchers lua;
    for (const char* expression : expressions) {
        kinscripttest::RowWatchdog watchdog(expression);
        // The two states share nothing, so the order of the two evaluations does not matter.
        EXPECT_EQ(Evaluate(lua.stock(), expression), Evaluate(lua.bounded(), expression)) << expression;
    }
}

TEST(LuaPatterns, EveryStepIsChargedToTheRunsBudget)
{
    BothMatchers lua;
    // The budget is not reset between the two evaluations below, so the second one starts with
    // what the first left over.
    lua.budget().workLeft = 1000;
    EXPECT_EQ(Evaluate(lua.bounded(), "('aaa'):find('a-b')"), "true|nil");
    EXPECT_LT(lua.budget().workLeft, 1000);
    // With 100 'a's and no 'b', '.-.-b' retries every split at every start, which is far more
    // steps than the budget has left.
    const std::string spent = Evaluate(lua.bounded(), "string.rep('a', 100):find('.-.-b')");
    EXPECT_NE(spent.find("instruction limit reached in string.find"), std::string::npos) << spent;
}
