#pragma once
#include <windows.h>

#include <cstddef>
#include <string>

// Runs one Lua script file in a Lua state of its own, made for the run and
// closed after it, so nothing of a script survives into the next run.
//
// The script runs on the host's user-interface thread, so it runs in a box:
// a work budget, counted in instructions and in the steps of the library
// functions that loop in C (an endless loop, or a pattern search that
// backtracks for hours, froze the workbench for good), a time limit (a
// loop of calls that each go over a long string froze it within its
// instructions), a memory cap (an unbounded table grew to 3 GB), and a
// trimmed set of libraries that can neither end the host, run commands,
// load C modules other than KinLuaData, load precompiled chunks nor read
// anything but disk files (ScriptSandbox.h). A kinematics script needs none of what is left out.
class CLuaScriptRunner {
public:
    enum Result {
        kRan = 0,
        kInitFailed = 1,  // no Lua state could be created
        kRunFailed = 2,   // the script did not load, raised an error or hit a limit
    };

    // Virtual machine instructions (and library steps) a run may take:
    // under a second of Lua under Wine, far beyond any joint computation.
    static constexpr long long kDefaultInstructionLimit = 20000000;
    // Bytes the state may hold at once.
    static constexpr size_t kDefaultMemoryLimit = 64u << 20;
    // Wall time a run may take, from loading the script to its end, less
    // the time KinLuaData's boxes wait for the user: a run then ends within
    // about this much, plus at most one library call (which the memory cap
    // bounds). Reading a script file, this one or one that loadfile,
    // dofile or require loads, counts and stops at the limit. Several
    // times what the instruction limit takes (0.3 s of plain Lua under
    // Wine here).
    static constexpr DWORD kDefaultTimeLimitMs = 2000;

    CLuaScriptRunner() = default;
    CLuaScriptRunner(long long instructionLimit, size_t memoryLimit, DWORD timeLimitMs = kDefaultTimeLimitMs)
        : m_instructionLimit(instructionLimit), m_memoryLimit(memoryLimit), m_timeLimitMs(timeLimitMs)
    {
    }

    // Loads the file as source text only: a precompiled chunk is refused,
    // since Lua does not verify bytecode and a crafted one can corrupt
    // memory. A path that opens a pipe or a device, not a disk file, is
    // refused too (DiskOnlyFiles.h). errorOut receives Lua's message (with the script's name and
    // line where Lua gives them) when the result is kRunFailed.
    Result Run(const std::string& scriptPath, std::string& errorOut) const;

private:
    long long m_instructionLimit = kDefaultInstructionLimit;
    size_t m_memoryLimit = kDefaultMemoryLimit;
    DWORD m_timeLimitMs = kDefaultTimeLimitMs;
};
