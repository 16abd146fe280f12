#pragma once
#include <string>

// Runs one Lua script file in a Lua state of its own, made for the run and
// closed after it, so nothing of a script survives into the next run.
class CLuaScriptRunner {
public:
    enum Result {
        kRan = 0,
        kInitFailed = 1,  // no Lua state could be created
        kRunFailed = 2,   // the script did not load or raised an error
    };

    // Loads the file as source text only: a precompiled chunk is refused,
    // since Lua does not verify bytecode and a crafted one can corrupt
    // memory. errorOut receives Lua's message when the result is kRunFailed.
    Result Run(const std::string& scriptPath, std::string& errorOut) const;
};
