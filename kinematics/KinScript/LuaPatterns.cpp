// The matcher follows Lua 5.4's own (lstrlib.c, MIT licence, Copyright (C)
// 1994-2022 Lua.org, PUC-Rio) step for step, so that patterns, captures and
// results are those of Lua; what it adds is a charge for every step.
#include "LuaPatterns.h"

#include <cctype>
#include <cstddef>
#include <cstring>

#include "RunBudget.h"

namespace {

const int kMaxCaptures = 32;            // LUA_MAXCAPTURES
const int kMaxMatchDepth = 200;         // Lua's MAXCCALLS for 'match'
const ptrdiff_t kCapUnfinished = -1;
const ptrdiff_t kCapPosition = -2;
const char kEsc = '%';
const char kSpecials[] = "^$*+?.([%-";
// Bytes compared by memcmp per charged step: comparing is far cheaper than
// a matching step.
const size_t kBytesPerStep = 256;

unsigned char UChar(char c)
{
    return static_cast<unsigned char>(c);
}

struct MatchState {
    const char* srcInit;
    const char* srcEnd;
    const char* patternEnd;
    lua_State* L;
    RunBudget* budget;
    const char* where;   // the library function, for the limit message
    int matchDepth;
    int level;
    struct {
        const char* init;
        ptrdiff_t len;
    } capture[kMaxCaptures];
};

void Charge(MatchState* ms, long long steps = 1)
{
    ms->budget->workLeft -= steps;
    if (ms->budget->workLeft < 0)
        ChargeWork(ms->L, 0, ms->where);   // raises
}

const char* Match(MatchState* ms, const char* s, const char* p);

int CheckCapture(MatchState* ms, int l)
{
    l -= '1';
    if (l < 0 || l >= ms->level || ms->capture[l].len == kCapUnfinished)
        return luaL_error(ms->L, "invalid capture index %%%d", l + 1);
    return l;
}

int CaptureToClose(MatchState* ms)
{
    for (int level = ms->level - 1; level >= 0; level--)
        if (ms->capture[level].len == kCapUnfinished)
            return level;
    return luaL_error(ms->L, "invalid pattern capture");
}

const char* ClassEnd(MatchState* ms, const char* p)
{
    switch (*p++) {
    case kEsc:
        if (p == ms->patternEnd)
            luaL_error(ms->L, "malformed pattern (ends with '%%')");
        return p + 1;
    case '[':
        if (*p == '^')
            p++;
        do {  // look for a ']'
            if (p == ms->patternEnd)
                luaL_error(ms->L, "malformed pattern (missing ']')");
            if (*(p++) == kEsc && p < ms->patternEnd)
                p++;  // skip escapes (e.g. '%]')
        } while (*p != ']');
        return p + 1;
    default:
        return p;
    }
}

bool MatchClass(int c, int cl)
{
    int res;
    switch (std::tolower(cl)) {
    case 'a': res = std::isalpha(c); break;
    case 'c': res = std::iscntrl(c); break;
    case 'd': res = std::isdigit(c); break;
    case 'g': res = std::isgraph(c); break;
    case 'l': res = std::islower(c); break;
    case 'p': res = std::ispunct(c); break;
    case 's': res = std::isspace(c); break;
    case 'u': res = std::isupper(c); break;
    case 'w': res = std::isalnum(c); break;
    case 'x': res = std::isxdigit(c); break;
    case 'z': res = (c == 0); break;
    default: return cl == c;
    }
    return std::islower(cl) ? res != 0 : res == 0;
}

bool MatchBracketClass(int c, const char* p, const char* ec)
{
    bool sig = true;
    if (*(p + 1) == '^') {
        sig = false;
        p++;
    }
    while (++p < ec) {
        if (*p == kEsc) {
            p++;
            if (MatchClass(c, UChar(*p)))
                return sig;
        } else if (*(p + 1) == '-' && p + 2 < ec) {
            p += 2;
            if (UChar(*(p - 2)) <= c && c <= UChar(*p))
                return sig;
        } else if (UChar(*p) == c) {
            return sig;
        }
    }
    return !sig;
}

bool SingleMatch(MatchState* ms, const char* s, const char* p, const char* ep)
{
    if (s >= ms->srcEnd)
        return false;
    int c = UChar(*s);
    switch (*p) {
    case '.': return true;
    case kEsc: return MatchClass(c, UChar(*(p + 1)));
    case '[': return MatchBracketClass(c, p, ep - 1);
    default: return UChar(*p) == c;
    }
}

const char* MatchBalance(MatchState* ms, const char* s, const char* p)
{
    if (p >= ms->patternEnd - 1)
        luaL_error(ms->L, "malformed pattern (missing arguments to '%%b')");
    if (s >= ms->srcEnd || *s != *p)
        return nullptr;
    const char open = *p;
    const char close = *(p + 1);
    int depth = 1;
    while (++s < ms->srcEnd) {
        Charge(ms);
        if (*s == close) {
            if (--depth == 0)
                return s + 1;
        } else if (*s == open) {
            depth++;
        }
    }
    return nullptr;  // the string ends out of balance
}

const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* ep)
{
    ptrdiff_t i = 0;
    while (SingleMatch(ms, s + i, p, ep)) {
        Charge(ms);
        i++;
    }
    // keep trying to match with the most repetitions
    for (; i >= 0; i--) {
        const char* res = Match(ms, s + i, ep + 1);
        if (res)
            return res;
    }
    return nullptr;
}

const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* ep)
{
    for (;;) {
        const char* res = Match(ms, s, ep + 1);
        if (res)
            return res;
        if (!SingleMatch(ms, s, p, ep))
            return nullptr;
        s++;  // try with one more repetition
    }
}

const char* StartCapture(MatchState* ms, const char* s, const char* p, ptrdiff_t what)
{
    const int level = ms->level;
    if (level >= kMaxCaptures)
        luaL_error(ms->L, "too many captures");
    ms->capture[level].init = s;
    ms->capture[level].len = what;
    ms->level = level + 1;
    const char* res = Match(ms, s, p);
    if (!res)
        ms->level--;  // undo the capture
    return res;
}

const char* EndCapture(MatchState* ms, const char* s, const char* p)
{
    const int l = CaptureToClose(ms);
    ms->capture[l].len = s - ms->capture[l].init;
    const char* res = Match(ms, s, p);
    if (!res)
        ms->capture[l].len = kCapUnfinished;
    return res;
}

const char* MatchCapture(MatchState* ms, const char* s, int l)
{
    l = CheckCapture(ms, l);
    // A position capture has a negative length, which as size_t never fits.
    const size_t len = static_cast<size_t>(ms->capture[l].len);
    if (static_cast<size_t>(ms->srcEnd - s) < len)
        return nullptr;
    Charge(ms, static_cast<long long>(len / kBytesPerStep));
    return std::memcmp(ms->capture[l].init, s, len) == 0 ? s + len : nullptr;
}

// The escapes %b, %f and %0-%9 at p; *handled is false for any other
// escape (a character class). On a match p is where the pattern goes on.
const char* MatchEscape(MatchState* ms, const char* s, const char*& p, bool* handled)
{
    *handled = true;
    switch (*(p + 1)) {
    case 'b':
        s = MatchBalance(ms, s, p + 2);
        p += 4;
        return s;
    case 'f': {
        p += 2;
        if (*p != '[')
            luaL_error(ms->L, "missing '[' after '%%f' in pattern");
        const char* ep = ClassEnd(ms, p);
        const char previous = (s == ms->srcInit) ? '\0' : *(s - 1);
        const char current = (s < ms->srcEnd) ? *s : '\0';
        if (!MatchBracketClass(UChar(previous), p, ep - 1) && MatchBracketClass(UChar(current), p, ep - 1)) {
            p = ep;
            return s;
        }
        return nullptr;
    }
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
        s = MatchCapture(ms, s, UChar(*(p + 1)));
        p += 2;
        return s;
    default:
        *handled = false;
        return s;
    }
}

// A single-character class at p with its optional suffix (*, +, -, ?).
// Returns true with s and p moved on when the match goes on at once (the
// tail calls of Lua's matcher); false with s the result otherwise.
bool MatchItem(MatchState* ms, const char*& s, const char*& p)
{
    const char* ep = ClassEnd(ms, p);
    if (!SingleMatch(ms, s, p, ep)) {
        if (*ep == '*' || *ep == '?' || *ep == '-') {  // accept empty
            p = ep + 1;
            return true;
        }
        s = nullptr;
        return false;
    }
    switch (*ep) {
    case '?': {
        const char* res = Match(ms, s + 1, ep + 1);
        if (res) {
            s = res;
            return false;
        }
        p = ep + 1;
        return true;
    }
    case '+':
        s = MaxExpand(ms, s + 1, p, ep);
        return false;
    case '*':
        s = MaxExpand(ms, s, p, ep);
        return false;
    case '-':
        s = MinExpand(ms, s, p, ep);
        return false;
    default:
        s++;
        p = ep;
        return true;
    }
}

const char* Match(MatchState* ms, const char* s, const char* p)
{
    if (ms->matchDepth-- == 0)
        luaL_error(ms->L, "pattern too complex");
    for (;;) {
        Charge(ms);
        if (p == ms->patternEnd)
            break;
        if (*p == '(') {
            s = *(p + 1) == ')' ? StartCapture(ms, s, p + 2, kCapPosition)
                                : StartCapture(ms, s, p + 1, kCapUnfinished);
            break;
        }
        if (*p == ')') {
            s = EndCapture(ms, s, p + 1);
            break;
        }
        if (*p == '$' && p + 1 == ms->patternEnd) {
            s = (s == ms->srcEnd) ? s : nullptr;
            break;
        }
        if (*p == kEsc) {
            bool handled = false;
            const char* next = MatchEscape(ms, s, p, &handled);
            if (handled) {
                s = next;
                if (s)
                    continue;
                break;
            }
        }
        if (!MatchItem(ms, s, p))
            break;
    }
    ms->matchDepth++;
    return s;
}

const char* FindPlain(MatchState* ms, const char* s1, size_t l1, const char* s2, size_t l2)
{
    if (l2 == 0)
        return s1;
    if (l2 > l1)
        return nullptr;
    const long long compareSteps = static_cast<long long>(l2 / kBytesPerStep) + 1;
    l2--;  // the first character is found by memchr
    l1 -= l2;
    const char* init;
    while (l1 > 0 && (init = static_cast<const char*>(std::memchr(s1, *s2, l1))) != nullptr) {
        Charge(ms, compareSteps);
        init++;
        if (std::memcmp(init, s2 + 1, l2) == 0)
            return init - 1;
        l1 -= init - s1;
        s1 = init;
    }
    return nullptr;
}

size_t GetOneCapture(MatchState* ms, int i, const char* s, const char* e, const char** cap)
{
    if (i >= ms->level) {
        if (i != 0)
            luaL_error(ms->L, "invalid capture index %%%d", i + 1);
        *cap = s;
        return static_cast<size_t>(e - s);
    }
    const ptrdiff_t capl = ms->capture[i].len;
    *cap = ms->capture[i].init;
    if (capl == kCapUnfinished)
        luaL_error(ms->L, "unfinished capture");
    else if (capl == kCapPosition)
        lua_pushinteger(ms->L, (ms->capture[i].init - ms->srcInit) + 1);
    return static_cast<size_t>(capl);
}

void PushOneCapture(MatchState* ms, int i, const char* s, const char* e)
{
    const char* cap;
    const size_t l = GetOneCapture(ms, i, s, e, &cap);
    if (l != static_cast<size_t>(kCapPosition))
        lua_pushlstring(ms->L, cap, l);
}

int PushCaptures(MatchState* ms, const char* s, const char* e)
{
    const int levels = (ms->level == 0 && s) ? 1 : ms->level;
    luaL_checkstack(ms->L, levels, "too many captures");
    for (int i = 0; i < levels; i++)
        PushOneCapture(ms, i, s, e);
    return levels;
}

bool NoSpecials(const char* p, size_t l)
{
    size_t upto = 0;
    do {
        if (std::strpbrk(p + upto, kSpecials))
            return false;
        upto += std::strlen(p + upto) + 1;  // a pattern may hold NUL bytes
    } while (upto <= l);
    return true;
}

void PrepareState(MatchState* ms, lua_State* L, const char* where, const char* s, size_t ls, const char* p,
                  size_t lp)
{
    ms->L = L;
    ms->budget = &BudgetOf(L);
    ms->where = where;
    ms->matchDepth = kMaxMatchDepth;
    ms->srcInit = s;
    ms->srcEnd = s + ls;
    ms->patternEnd = p + lp;
    ms->level = 0;
}

size_t RelativeStart(lua_Integer pos, size_t len)
{
    if (pos > 0)
        return static_cast<size_t>(pos);
    if (pos == 0 || pos < -static_cast<lua_Integer>(len))
        return 1;
    return len + static_cast<size_t>(pos) + 1;
}

int FindOrMatch(lua_State* L, bool find)
{
    size_t ls, lp;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    const size_t init = RelativeStart(luaL_optinteger(L, 3, 1), ls) - 1;
    if (init > ls) {
        luaL_pushfail(L);
        return 1;
    }
    MatchState ms;
    if (find && (lua_toboolean(L, 4) || NoSpecials(p, lp))) {
        PrepareState(&ms, L, "string.find", s, ls, p, lp);
        const char* s2 = FindPlain(&ms, s + init, ls - init, p, lp);
        if (s2) {
            lua_pushinteger(L, (s2 - s) + 1);
            lua_pushinteger(L, static_cast<lua_Integer>((s2 - s) + lp));
            return 2;
        }
        luaL_pushfail(L);
        return 1;
    }
    const char* s1 = s + init;
    const bool anchor = (*p == '^');
    if (anchor) {
        p++;
        lp--;
    }
    PrepareState(&ms, L, find ? "string.find" : "string.match", s, ls, p, lp);
    do {
        ms.level = 0;
        const char* res = Match(&ms, s1, p);
        if (res) {
            if (!find)
                return PushCaptures(&ms, s1, res);
            lua_pushinteger(L, (s1 - s) + 1);
            lua_pushinteger(L, res - s);
            return PushCaptures(&ms, nullptr, nullptr) + 2;
        }
    } while (s1++ < ms.srcEnd && !anchor);
    luaL_pushfail(L);
    return 1;
}

int Find(lua_State* L)
{
    return FindOrMatch(L, true);
}

int MatchFirst(lua_State* L)
{
    return FindOrMatch(L, false);
}

struct GMatchState {
    const char* src;
    const char* p;
    const char* lastMatch;
    MatchState ms;
};

int GMatchNext(lua_State* L)
{
    GMatchState* gm = static_cast<GMatchState*>(lua_touserdata(L, lua_upvalueindex(3)));
    gm->ms.L = L;
    for (const char* src = gm->src; src <= gm->ms.srcEnd; src++) {
        gm->ms.level = 0;
        const char* e = Match(&gm->ms, src, gm->p);
        if (e && e != gm->lastMatch) {
            gm->src = gm->lastMatch = e;
            return PushCaptures(&gm->ms, src, e);
        }
    }
    return 0;
}

int GMatch(lua_State* L)
{
    size_t ls, lp;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    size_t init = RelativeStart(luaL_optinteger(L, 3, 1), ls) - 1;
    lua_settop(L, 2);  // the strings stay alive as upvalues of the iterator
    GMatchState* gm = static_cast<GMatchState*>(lua_newuserdatauv(L, sizeof(GMatchState), 0));
    if (init > ls)
        init = ls + 1;
    PrepareState(&gm->ms, L, "string.gmatch", s, ls, p, lp);
    gm->src = s + init;
    gm->p = p;
    gm->lastMatch = nullptr;
    lua_pushcclosure(L, GMatchNext, 3);
    return 1;
}

void AddReplacementText(MatchState* ms, luaL_Buffer* b, const char* s, const char* e)
{
    size_t l;
    lua_State* L = ms->L;
    const char* news = lua_tolstring(L, 3, &l);
    const char* p;
    while ((p = static_cast<const char*>(std::memchr(news, kEsc, l))) != nullptr) {
        luaL_addlstring(b, news, p - news);
        p++;
        if (*p == kEsc) {
            luaL_addchar(b, *p);
        } else if (*p == '0') {
            luaL_addlstring(b, s, e - s);
        } else if (std::isdigit(UChar(*p))) {
            const char* cap;
            const size_t resl = GetOneCapture(ms, *p - '1', s, e, &cap);
            if (resl == static_cast<size_t>(kCapPosition))
                luaL_addvalue(b);
            else
                luaL_addlstring(b, cap, resl);
        } else {
            luaL_error(L, "invalid use of '%c' in replacement string", kEsc);
        }
        l -= p + 1 - news;
        news = p + 1;
    }
    luaL_addlstring(b, news, l);
}

// true when the subject changed (a function or table giving nil or false
// keeps the matched text).
bool AddReplacement(MatchState* ms, luaL_Buffer* b, const char* s, const char* e, int replacementType)
{
    lua_State* L = ms->L;
    switch (replacementType) {
    case LUA_TFUNCTION: {
        lua_pushvalue(L, 3);
        const int n = PushCaptures(ms, s, e);
        lua_call(L, n, 1);
        break;
    }
    case LUA_TTABLE:
        PushOneCapture(ms, 0, s, e);
        lua_gettable(L, 3);
        break;
    default:
        AddReplacementText(ms, b, s, e);
        return true;
    }
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        luaL_addlstring(b, s, e - s);
        return false;
    }
    if (!lua_isstring(L, -1))
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    luaL_addvalue(b);
    return true;
}

int GSub(lua_State* L)
{
    size_t srcl, lp;
    const char* src = luaL_checklstring(L, 1, &srcl);
    const char* p = luaL_checklstring(L, 2, &lp);
    const char* lastMatch = nullptr;
    const int replacementType = lua_type(L, 3);
    const lua_Integer maxReplacements = luaL_optinteger(L, 4, static_cast<lua_Integer>(srcl) + 1);
    const bool anchor = (*p == '^');
    lua_Integer n = 0;
    bool changed = false;
    MatchState ms;
    luaL_Buffer b;
    luaL_argexpected(L,
                     replacementType == LUA_TNUMBER || replacementType == LUA_TSTRING ||
                         replacementType == LUA_TFUNCTION || replacementType == LUA_TTABLE,
                     3, "string/function/table");
    luaL_buffinit(L, &b);
    if (anchor) {
        p++;
        lp--;
    }
    PrepareState(&ms, L, "string.gsub", src, srcl, p, lp);
    while (n < maxReplacements) {
        ms.level = 0;
        const char* e = Match(&ms, src, p);
        if (e && e != lastMatch) {
            n++;
            changed = AddReplacement(&ms, &b, src, e, replacementType) || changed;
            src = lastMatch = e;
        } else if (src < ms.srcEnd) {
            luaL_addchar(&b, *src++);
        } else {
            break;
        }
        if (anchor)
            break;
    }
    if (!changed) {
        lua_pushvalue(L, 1);
    } else {
        luaL_addlstring(&b, src, ms.srcEnd - src);
        luaL_pushresult(&b);
    }
    lua_pushinteger(L, n);
    return 2;
}

}  // namespace

void InstallBoundedPatterns(lua_State* L)
{
    static const luaL_Reg kFunctions[] = {
        {"find", Find}, {"match", MatchFirst}, {"gmatch", GMatch}, {"gsub", GSub}, {nullptr, nullptr},
    };
    lua_getglobal(L, LUA_STRLIBNAME);
    luaL_setfuncs(L, kFunctions, 0);
    lua_pop(L, 1);
}
