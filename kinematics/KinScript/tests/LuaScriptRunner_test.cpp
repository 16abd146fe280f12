// The script runner's time limit, run in this process with a short limit:
// what the work budget counts as one instruction (a call or an operator that
// goes over a whole string, a caught error) ends at the deadline instead of
// after hours, and the time a user reads KinLuaData's boxes is not counted.
#include <gtest/gtest.h>

#include <string>

#include "KinScriptTestSupport.h"
#include "LuaScriptRunner.h"

namespace {

using kinscripttest::RowWatchdog;

// Short, so that the table runs quickly; the work limit stays the product's.
const DWORD kShortTimeLimitMs = 250;
// Far beyond the limit and one call past it: only a run the time limit did
// not end (the work limit ended it after many seconds, or nothing did) takes
// longer.
const ULONGLONG kLooseBoundMs = 20000;

CLuaScriptRunner ShortTimeRunner()
{
    return CLuaScriptRunner(CLuaScriptRunner::kDefaultInstructionLimit, CLuaScriptRunner::kDefaultMemoryLimit,
                            kShortTimeLimitMs);
}

TEST(LuaScriptRunnerTime, LoopsOfCallsAndOperatorsThatTheWorkLimitCountsCheaplyEndAtTheTimeLimit)
{
    wbtest::TempFolder temp;
    const std::string text = "local s = string.rep('a', 8 * 2^20)\n";
    const std::string digits = "local d = string.rep('1', 8 * 2^20)\n";
    const struct {
        const char* what;
        std::string setup;
        std::string body;   // runs in an endless loop
    } cases[] = {
        {"s:sub(2)", text, "local t = s:sub(2)"},
        {"upper", text, "local t = s:upper()"},
        {"lower", text, "local t = s:lower()"},
        {"reverse", text, "local t = s:reverse()"},
        {"..", text, "local t = s .. 'x'"},
        {"string.format('%s')", text, "local t = string.format('%s', s)"},
        {"string.format('%q')", text, "local t = string.format('%q', s)"},
        {"string.pack", text, "local t = string.pack('s', s)"},
        {"string.unpack", text + "local p = string.pack('s', s)\n", "local t = string.unpack('s', p)"},
        {"byte", text, "local a, b = s:byte(1, 500000)"},
        {"utf8.codepoint", text, "local a, b = utf8.codepoint(s, 1, 500000)"},
        {"utf8.len", text, "local n = utf8.len(s)"},
        {"tonumber", digits, "local n = tonumber(d)"},
        {"load", text + "local chunk = '--' .. s\n", "local f = load(chunk)"},
        {"package.searchpath with a long path", "local path = string.rep('?;', 2^15)\n",
         "local f = package.searchpath('kinscript_absent', path)"},
        {"os.date with a long format", "local format = string.rep('%Y', 2^19)\n", "local t = os.date(format)"},
        {"file writes",
         text + "local f = assert(io.open([[" + temp.File("kinscript_writes.bin") + "]], 'wb'))\n",
         "f:seek('set') f:write(s)"},
        {"a compare of long strings", text, "local b = s < s"},
        {"an equality of long strings", text + "local t = s:sub(1)\n", "local b = s == t"},
        {"a number read from a long string", digits, "local n = d + 0"},
        // Nothing but operators once the string is made, and made by `..`
        // alone: the hook's next look comes sooner as the state grows.
        {"a compare of a string doubled to 32 MB by ..", "local s = 'a'\nfor i = 1, 25 do s = s .. s end\n",
         "local b = s < s"},
        {"a compare of zero bytes", "local z = string.rep('\\0', 8 * 2^20)\n", "local b = z < z"},
        // Errors caught in a loop: each costs a few instructions.
        {"pcall(error)", "", "pcall(error, 'x')"},
        {"pcall(string.rep)", "", "pcall(string.rep)"},
        {"a sort comparator that errors", "", "pcall(table.sort, {3, 2, 1}, function() error('x') end)"},
    };
    for (const auto& c : cases) {
        RowWatchdog watchdog(c.what);
        temp.Write("kinscript_escape.lua", c.setup + "while true do " + c.body + " end\n");
        std::string error;
        const ULONGLONG start = GetTickCount64();
        EXPECT_EQ(CLuaScriptRunner::kRunFailed, ShortTimeRunner().Run(temp.File("kinscript_escape.lua"), error))
            << c.what;
        EXPECT_LT(GetTickCount64() - start, kLooseBoundMs) << c.what;
        EXPECT_NE(std::string::npos, error.find("time limit reached (a script run may take 0.25 s)"))
            << c.what << ": " << error;
    }
}

// The same inside a coroutine, whose thread has its own hook.
TEST(LuaScriptRunnerTime, ACoroutineEndsAtTheTimeLimitToo)
{
    wbtest::TempFolder temp;
    const struct {
        const char* what;
        std::string script;
    } cases[] = {
        {"s:sub(2)",
         "local s = string.rep('a', 8 * 2^20)\n"
         "coroutine.wrap(function() while true do local t = s:sub(2) end end)()\n"},
        {"a compare of a string doubled to 32 MB by ..",
         "coroutine.wrap(function()\n"
         "  local s = 'a'\n  for i = 1, 25 do s = s .. s end\n"
         "  while true do local b = s < s end\nend)()\n"},
        {"resumed again after the limit",
         "local co = coroutine.create(function() while true do pcall(error, 'x') coroutine.yield() end end)\n"
         "while true do coroutine.resume(co) end\n"},
    };
    for (const auto& c : cases) {
        RowWatchdog watchdog(c.what);
        temp.Write("kinscript_escape.lua", c.script);
        std::string error;
        EXPECT_EQ(CLuaScriptRunner::kRunFailed, ShortTimeRunner().Run(temp.File("kinscript_escape.lua"), error))
            << c.what;
        EXPECT_NE(std::string::npos, error.find("time limit reached")) << c.what << ": " << error;
    }
}

// KinLuaData's cos and msg wait for the user to close their boxes: a user
// who reads them for longer than the time limit does not end the run.
TEST(LuaScriptRunnerTime, TheTimeKinLuaDataBoxesAreOpenIsNotCounted)
{
    wbtest::TempFolder temp;
    const std::string marker = temp.File("marker.txt");
    temp.Write("kinscript_boxes.lua",
               "local K = require 'KinLuaData'\n"
               "local m, c = K.msg(), K.cos(0)\n"
               "local f = assert(io.open([[" + marker + "]], 'w'))\n"
               "f:write(string.format('%d|%d', m, c))\nf:close()\n");
    // Each box stays open for as long as the run may take; the script's own
    // work takes a small part of it, even on a loaded machine.
    const DWORD timeLimitMs = 600;
    wbtest::MessageBoxAnswers boxes;
    boxes.WhileShown([&](const wbtest::MessageBoxCall&) {
        Sleep(timeLimitMs);
        return 0;
    });
    RowWatchdog watchdog("KinLuaData boxes");
    const CLuaScriptRunner runner(CLuaScriptRunner::kDefaultInstructionLimit, CLuaScriptRunner::kDefaultMemoryLimit,
                                  timeLimitMs);
    std::string error;
    EXPECT_EQ(CLuaScriptRunner::kRan, runner.Run(temp.File("kinscript_boxes.lua"), error)) << error;
    EXPECT_EQ(3u, boxes.Count());
    EXPECT_EQ("1000|1", kinscripttest::ReadWholeFile(marker));
}

}  // namespace
