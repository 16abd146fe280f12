# Writes a copy of the fetched Lua string library (lstrlib.c) whose pattern
# functions charge their work to the script run's budget, for KinScript to
# put in the place of string.find, match, gmatch and gsub:
#   cmake -DLSTRLIB_IN=<lstrlib.c> -DLSTRLIB_OUT=<file.c> -P BoundLuaPatterns.cmake
#
# Lua's matcher loops in C, where the instruction hook never runs:
# string.rep("a", 30000):find(".-.-.-.-.-b") backtracked for hours. The
# copy calls the charges of LuaPatternCharges.h at every entry to the
# recursive matcher and every test of one character against a class (so
# backtracking and the linear expands both count, a long class more), for
# every byte a %b scans, the bytes a back reference compares and a
# frontier's class, and for every escape of a gsub replacement; the plain
# search goes through KinScriptBoundedFind. It calls lua54.dll's functions
# and exports nothing; the functions it appends install the four in a
# state and name them for the limit message.
#
# Every edit is made at an exact text of Lua 5.4.4's lstrlib.c that must be
# there exactly once: when a Lua update moves one, the build stops here
# instead of building the string functions without their bound.

if(NOT LSTRLIB_IN OR NOT LSTRLIB_OUT)
  message(FATAL_ERROR "BoundLuaPatterns.cmake: give -DLSTRLIB_IN=<lstrlib.c> and -DLSTRLIB_OUT=<file.c>")
endif()
file(READ "${LSTRLIB_IN}" source)

# Replaces the one occurrence of `anchor` in `source` by `replacement`.
function(bound_edit anchor replacement what)
  string(REPLACE "${anchor}" "" without "${source}")
  string(LENGTH "${source}" withLength)
  string(LENGTH "${without}" withoutLength)
  string(LENGTH "${anchor}" anchorLength)
  math(EXPR count "(${withLength} - ${withoutLength}) / ${anchorLength}")
  if(NOT count EQUAL 1)
    message(FATAL_ERROR
      "${LSTRLIB_IN} is not the Lua 5.4.4 string library this build bounds: "
      "the text of ${what} is there ${count} times instead of once, so the "
      "pattern functions cannot be charged to the script's work limit.\n"
      "Text looked for:\n${anchor}")
  endif()
  string(REPLACE "${anchor}" "${replacement}" edited "${source}")
  set(source "${edited}" PARENT_SCOPE)
endfunction()

# Without LUA_LIB, luaconf.h declares the Lua API dllimport (our targets
# define LUA_BUILD_AS_DLL), so the copy calls lua54.dll and exports nothing;
# it then leaves out the two branch hints it gives Lua's own sources.
bound_edit([=[
#define LUA_LIB
]=] [=[
/* LUA_LIB left out: this copy calls lua54.dll and exports nothing. */
]=] "the LUA_LIB definition")

bound_edit([=[
#include "lualib.h"
]=] [=[
#include "lualib.h"
#include "LuaPatternCharges.h"

#define l_likely(x)	luai_likely(x)
#define l_unlikely(x)	luai_unlikely(x)
]=] "the lualib.h include")

bound_edit([=[
static const char *match (MatchState *ms, const char *s, const char *p) {
]=] [=[
static const char *match (MatchState *ms, const char *s, const char *p) {
  KinScriptChargePatternSteps(ms->L, 1);
]=] "the start of 'match'")

# A class such as [abc...] is read byte by byte at each test: a long one
# costs more.
bound_edit([=[
static int singlematch (MatchState *ms, const char *s, const char *p,
                        const char *ep) {
]=] [=[
static int singlematch (MatchState *ms, const char *s, const char *p,
                        const char *ep) {
  KinScriptChargePatternBytes(ms->L, (size_t)(ep - p));
]=] "the start of 'singlematch'")

# A %b out of balance scans to the end of the subject.
bound_edit([=[
    while (++s < ms->src_end) {
      if (*s == e) {
]=] [=[
    while (++s < ms->src_end) {
      KinScriptChargePatternSteps(ms->L, 1);
      if (*s == e) {
]=] "the loop of 'matchbalance'")

# Charged once the length is known to fit (a position capture's is -2).
bound_edit([=[
  if ((size_t)(ms->src_end-s) >= len &&
      memcmp(ms->capture[l].init, s, len) == 0)
]=] [=[
  if ((size_t)(ms->src_end-s) >= len &&
      KinScriptChargePatternBytes(ms->L, len) &&
      memcmp(ms->capture[l].init, s, len) == 0)
]=] "the compare of 'match_capture'")

bound_edit([=[
            ep = classend(ms, p);  /* points to what is next */
]=] [=[
            ep = classend(ms, p);  /* points to what is next */
            KinScriptChargePatternBytes(ms->L, (size_t)(ep - p));
]=] "the class of a frontier in 'match'")

# A replacement such as ("%1"):rep(1e6) is read escape by escape at each
# match, adding nothing to the result when the capture is empty.
bound_edit([=[
  while ((p = (char *)memchr(news, L_ESC, l)) != NULL) {
]=] [=[
  while ((p = (char *)memchr(news, L_ESC, l)) != NULL) {
    KinScriptChargePatternSteps(L, 1);
]=] "the escape loop of 'add_s'")

bound_edit([=[
    const char *s2 = lmemfind(s + init, ls - init, p, lp);
]=] [=[
    const char *s2 = KinScriptBoundedFind(L, s + init, ls - init, p, lp);
]=] "the plain search of 'str_find_aux'")

# lua54.dll has the library's own opener.
bound_edit([=[
LUAMOD_API int luaopen_string (lua_State *L) {
]=] [=[
static int unused_luaopen_string (lua_State *L) {
]=] "the definition of 'luaopen_string'")

string(APPEND source [=[

/* Appended for KinScript (LuaPatternCharges.h). */
void KinScriptInstallPatternFunctions (lua_State *L) {
  static const luaL_Reg bounded[] = {
    {"find", str_find}, {"match", str_match},
    {"gmatch", gmatch}, {"gsub", str_gsub}, {NULL, NULL}
  };
  lua_getglobal(L, LUA_STRLIBNAME);
  luaL_setfuncs(L, bounded, 0);
  lua_pop(L, 1);
}

const char *KinScriptPatternFunctionName (lua_CFunction f) {
  if (f == str_find) return "string.find";
  if (f == str_match) return "string.match";
  if (f == gmatch_aux) return "string.gmatch";  /* gmatch's iterator */
  if (f == str_gsub) return "string.gsub";
  return NULL;
}
]=])

file(WRITE "${LSTRLIB_OUT}" "${source}")
