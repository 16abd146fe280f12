/* What KinScript's bounded copy of Lua's string library (made at build time
 * by BoundLuaPatterns.cmake from the fetched lstrlib.c) calls and gives.
 * C, because that copy is compiled as C; the charges live in LuaPatterns.cpp. */
#ifndef KINSCRIPT_LUAPATTERNCHARGES_H
#define KINSCRIPT_LUAPATTERNCHARGES_H

#include <stddef.h>

#ifdef __cplusplus
#include <lua.hpp>
extern "C" {
#else
#include <lua.h>
#endif

/* Takes `steps` matching steps from the run's work budget (RunBudget.h);
 * when it is spent, raises the limit error naming the running pattern
 * function. */
void KinScriptChargePatternSteps(lua_State *L, long long steps);

/* The same for reading `bytes` bytes of the pattern or the subject (a class,
 * a back reference): one step, and one more per kPatternBytesPerStep bytes.
 * Returns 1, so that it can stand in a condition before the compare. */
int KinScriptChargePatternBytes(lua_State *L, size_t bytes);

/* Where `needle` (needleLength bytes) first starts in `subject`
 * (subjectLength bytes), or NULL: string.find's plain search, charged by the
 * bytes it scans and compares. */
const char *KinScriptBoundedFind(lua_State *L, const char *subject, size_t subjectLength,
                                 const char *needle, size_t needleLength);

/* Appended to the bounded copy: puts its find, match, gmatch and gsub into
 * the state's string table (which the strings' metatable shares). */
void KinScriptInstallPatternFunctions(lua_State *L);

/* "string.find" and so on for the copy's function f (gmatch's iterator
 * for string.gmatch), or NULL for any other. */
const char *KinScriptPatternFunctionName(lua_CFunction f);

#ifdef __cplusplus
}
#endif

#endif
