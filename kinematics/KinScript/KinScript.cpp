// KinScript: a kinematics library whose joint move runs the Lua script that
// "lua.ini" beside the host program names. KinBridge loads it for one call
// and frees it again; the script gets neither the joint nor the delta.
#include <windows.h>

#include <string>

#include "AppMessageBox.h"
#include "BoxQuote.h"
#include "LuaIni.h"
#include "LuaScriptRunner.h"

namespace {

// KinBridge passes realtime_position's result on; this library reports the
// same whatever the script did.
const int kMoveResult = 1;
const int kExecuteResult = 0;

// The tests build a copy of this library with a long time limit, whose runs
// end at the work limit however loaded the machine is (the test of a
// charge would otherwise race the clock).
#ifndef KINSCRIPT_TIME_LIMIT_MS
#define KINSCRIPT_TIME_LIMIT_MS CLuaScriptRunner::kDefaultTimeLimitMs
#endif
const CLuaScriptRunner kRunner(CLuaScriptRunner::kDefaultInstructionLimit, CLuaScriptRunner::kDefaultMemoryLimit,
                               KINSCRIPT_TIME_LIMIT_MS);

void RunScript(const std::string& scriptPath)
{
    std::string error;
    switch (kRunner.Run(scriptPath, error)) {
    case CLuaScriptRunner::kRan:
        break;
    case CLuaScriptRunner::kInitFailed:
        AppMessageBox(nullptr, "init LUA error", "error", MB_OK);
        break;
    case CLuaScriptRunner::kRunFailed:
        // Lua's message names the script and the line: what the author
        // needs; a script may raise a message of any length.
        AppMessageBox(nullptr, ("run LUA error\n\n" + BoxMessageHead(error)).c_str(), "error", MB_OK);
        break;
    }
}

}  // namespace

// The kinematics-library move: chain, joint and delta are not used.
extern "C" int realtime_position(int /*chainIn*/, int /*jointIn*/, float /*deltaIn*/)
{
    std::string scriptPath;
    if (CLuaIni(CLuaIni::HostProgramFolder()).FindScript(scriptPath) == CLuaIni::kScriptReady)
        RunScript(scriptPath);
    return kMoveResult;
}

extern "C" int execute_lua_script()
{
    return kExecuteResult;
}
