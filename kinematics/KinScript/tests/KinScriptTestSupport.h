#pragma once
// Helpers of KinScript's tests: files in the shared program folder that are
// put back as they were, and KinScript loaded the way KinBridge loads it.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HangWatch.h"
#include "TestSupport.h"

namespace kinscripttest {

// The whole content of a file, "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& content);

// A Lua script that appends `text` to the file `marker`.
std::string MarkerScript(const std::string& marker, const std::string& text);

// What the script file at `path` ends with: the message of its error, or
// kRanToItsEnd. RunInPlainLua runs it in a plain Lua state with Lua's own
// libraries, RunInRunner in the script runner (in this process): a script
// that ends with error(text, 0) shows what the two give it.
extern const char kRanToItsEnd[];
std::string RunInPlainLua(const std::string& path);
std::string RunInRunner(const std::string& path);

// "lua.ini" in the program folder. Other test programs share the folder, so
// the file that was there (or its absence) is restored on destruction.
class LuaIniFile {
public:
    LuaIniFile();
    ~LuaIniFile();
    LuaIniFile(const LuaIniFile&) = delete;
    LuaIniFile& operator=(const LuaIniFile&) = delete;

    void Write(const std::string& content) const;
    void Remove() const;

private:
    std::string m_path;
    bool m_existed = false;
    std::string m_saved;
};

// A file written into the program folder and deleted on destruction.
class ProgramFolderFile {
public:
    ProgramFolderFile(const std::string& name, const std::string& content);
    ~ProgramFolderFile();
    ProgramFolderFile(const ProgramFolderFile&) = delete;
    ProgramFolderFile& operator=(const ProgramFolderFile&) = delete;

private:
    std::string m_path;
};

// A file of `bytes` bytes that starts with `start` and goes on with NUL
// bytes: a hole where the file system keeps holes (a sparse file on NTFS),
// so a huge one takes no disk space. `--` or `#` makes it one comment line
// for Lua. Deleted on destruction.
class SparseFile {
public:
    SparseFile(const std::string& path, const std::string& start, long long bytes);
    ~SparseFile();
    SparseFile(const SparseFile&) = delete;
    SparseFile& operator=(const SparseFile&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// While it lives, the C runtime's descriptor `fd` (0 or 1) is `handle`
// (taken over), and the stream on it starts afresh; the descriptor's
// former file comes back on destruction. lua54.dll and KinScript use the
// same C runtime, so a script's io.stdin and io.stdout are these.
class StandardStreamSwap {
public:
    StandardStreamSwap(int fd, HANDLE handle, FILE* stream);
    ~StandardStreamSwap();
    StandardStreamSwap(const StandardStreamSwap&) = delete;
    StandardStreamSwap& operator=(const StandardStreamSwap&) = delete;

    bool Ok() const { return m_ok; }
    // Where the descriptor's file stands: how far the stream has read it
    // (or written), give or take the stream's buffer.
    long long FilePosition() const;

private:
    int m_fd;
    FILE* m_stream;
    int m_saved;
    bool m_ok = false;
};

// A watch over one row of a table that runs scripts: ends the test program
// naming the row when it has not ended within 60 s. A script run that does
// not end (a limit that no longer holds) held the whole program until
// ctest's time-out, which names no case. Declared first in a row's scope.
class RowWatchdog : public wbtest::HangWatch {
public:
    static constexpr DWORD kRowLimitMs = 60000;
    explicit RowWatchdog(const std::string& row) : HangWatch("the row \"" + row + "\"", kRowLimitMs) {}
};

// The server of a named pipe that never writes: `instances` instances of a
// name of its own (\\.\pipe\kinscript_<process>_<n>), each waiting for a
// client in an overlapped ConnectNamedPipe, so nothing of the server
// blocks. A client that connects and reads waits for ever: what a script
// that read a pipe did to the jog.
class SilentPipeServer {
public:
    explicit SilentPipeServer(int instances = 2);
    ~SilentPipeServer();
    SilentPipeServer(const SilentPipeServer&) = delete;
    SilentPipeServer& operator=(const SilentPipeServer&) = delete;

    const std::string& Name() const { return m_name; }
    // Clients connected so far, and how many of them still hold the pipe
    // open (a connected instance whose client closed it is broken).
    int ConnectedClients() const;
    int OpenClients() const;

private:
    struct Instance {
        HANDLE pipe = INVALID_HANDLE_VALUE;
        OVERLAPPED connect = {};
    };
    bool Connected(const Instance& instance) const;

    std::string m_name;
    // Sized once: a pending connect holds the address of its OVERLAPPED.
    std::vector<Instance> m_instances;
};

// KinScript.dll (or a test copy of it) loaded by full path from the program
// folder.
class KinScriptLibrary {
public:
    explicit KinScriptLibrary(const std::string& fileName = "KinScript.dll");
    ~KinScriptLibrary();
    KinScriptLibrary(const KinScriptLibrary&) = delete;
    KinScriptLibrary& operator=(const KinScriptLibrary&) = delete;

    // realtime_position as KinBridge calls it for a jog of arm joint 1.
    int Move() const;
    int Execute() const;

private:
    HMODULE m_module = nullptr;
};

}  // namespace kinscripttest
