/*
 * Lets KinScript's tests run side by side, each in a program folder of its own, and gives them
 * helpers to use there. Before main, a static object starts the program again from a ProgramCopy
 * of the folder unless the environment already marks it as such a copy, and then ends with the
 * copy's exit code. In the copy, the helpers read and write whole files and build marker scripts.
 * They run a script either in plain Lua or in CLuaScriptRunner, and put files into the program
 * folder that are removed or restored on destruction. Other helpers make a sparse file, swap a C
 * runtime descriptor for a handle, serve a named pipe that never answers, and call KinScript's
 * exports.
 */
#include "KinScriptTestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <winioctl.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <lua.hpp>

#include "LuaScriptRunner.h"
#include "ProgramCopy.h"

namespace kinscripttest {

namespace {

// KinScript reads lua.ini beside the host program, the test program, and
// the tests write there the scripts it names; the tests run several copies
// of this program at once, which rewrote each other's lua.ini and scripts
// in the shared folder (with eight copies most of the tables that jog
// failed). So each copy runs its tests from a program folder of its own: a
// copy started elsewhere starts the program again from a copy of the
// folder, with its own command line and standard handles, and ends with its
// exit code once the copy has ended (a job ends the copy with it, should
// ctest end it at its time-out).
const char kOwnFolderVariable[] = "KINSCRIPT_TESTS_OWN_FOLDER";

// The command line without the program's own name.
std::string Arguments()
{
    // GetCommandLineA gives the whole line, program name first. A quoted name is skipped up to its
    // closing quote, an unquoted one up to the first blank or tab. For `"C:\x\t.exe"
    // --gtest_filter=A` the result is ` --gtest_filter=A`, leading blank included, so it can be
    // appended after a new name.
    const char* line = GetCommandLineA();
    if (*line == '"') {
        line = std::strchr(line + 1, '"');
        // An opening quote with no closing one leaves no arguments.
        line = line != nullptr ? line + 1 : "";
    } else {
        while (*line != '\0' && *line != ' ' && *line != '\t')
            ++line;
    }
    return line;
}

int RunInOwnFolder()
{
    const ProgramCopy copy;
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    // The copy has the same file name as this program: the part of its own path after the last
    // backslash.
    const std::string program = copy.File(std::strrchr(self, '\\') + 1);
    std::string commandLine = "\"" + program + "\"" + Arguments();
    // The child gets this process's environment (CreateProcess is given none of its own), so the
    // copy's OwnFolder finds the variable and runs the tests instead of starting yet another copy.
    SetEnvironmentVariableA(kOwnFolderVariable, copy.path().c_str());
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    // The child's output goes straight to this program's standard handles, which are inheritable
    // because bInheritHandles is TRUE.
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi = {};
    HANDLE job = CreateJobObjectA(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job != nullptr)
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    // The child is started suspended so that it is in the job before it runs anything. If the job
    // could not be made, the child still runs, but outside any job.
    if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                        nullptr, &si, &pi)) {
        std::fprintf(stderr, "cannot start %s (error %lu)\n", program.c_str(), GetLastError());
        return 1;
    }
    if (job != nullptr)
        AssignProcessToJobObject(job, pi.hProcess);
    ResumeThread(pi.hThread);
    CloseHandle(pi.hThread);
    WaitForSingleObject(pi.hProcess, INFINITE);
    // If GetExitCodeProcess fails, the exit code stays 1.
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    if (job != nullptr)
        CloseHandle(job);
    return static_cast<int>(code);
}

// Before main: a copy started in the shared folder runs there no test.
const struct OwnFolder {
    // Runs during static initialisation, before gtest's main. When the variable is absent (length
    // 0), the process ends here with the copy's exit code, so no test runs in the shared folder.
    OwnFolder()
    {
        if (GetEnvironmentVariableA(kOwnFolderVariable, nullptr, 0) == 0)
            ExitProcess(static_cast<UINT>(RunInOwnFolder()));
    }
} kOwnFolder;

}  // namespace

// A file that cannot be opened leaves the stream empty, so the result is "".
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteWholeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // ASSERT_TRUE in a void function only returns from this function. The failure is still
    // recorded for the test that called it.
    ASSERT_TRUE(out.good()) << path;
}

// The marker path goes between [[ ]], so the backslashes of a Windows path need no escaping.
// `text` sits inside single quotes and is not escaped. The file is opened with 'a', so two runs
// append to each other, for example "five" then "five" gives "fivefive".
std::string MarkerScript(const std::string& marker, const std::string& text)
{
    return "local f = assert(io.open([[" + marker + "]], 'a'))\n"
           "f:write('" + text + "')\n"
           "f:close()\n";
}

const char kRanToItsEnd[] = "(ran to its end)";

// luaL_dofile returns non-zero on a load or run error and leaves the error object on top of the
// stack. An object that is not a string, such as the one from error({}), gives the fixed text
// instead.
std::string RunInPlainLua(const std::string& path)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    std::string message = kRanToItsEnd;
    if (luaL_dofile(L, path.c_str()) != LUA_OK)
        message = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "(error object is not a string)";
    lua_close(L);
    return message;
}

// A fresh runner is used for each call. Any result other than kRan gives the runner's error text.
std::string RunInRunner(const std::string& path)
{
    std::string error;
    return CLuaScriptRunner().Run(path, error) == CLuaScriptRunner::kRan ? kRanToItsEnd : error;
}

// Records whether lua.ini exists and what it holds. The destructor then writes the old content
// back, or deletes the file if there was none.
LuaIniFile::LuaIniFile() : m_path(wbtest::ProgramFolder() + "lua.ini")
{
    const DWORD attributes = GetFileAttributesA(m_path.c_str());
    m_existed = attributes != INVALID_FILE_ATTRIBUTES;
    if (m_existed)
        m_saved = ReadWholeFile(m_path);
}

LuaIniFile::~LuaIniFile()
{
    if (m_existed)
        WriteWholeFile(m_path, m_saved);
    else
        Remove();
}

void LuaIniFile::Write(const std::string& content) const { WriteWholeFile(m_path, content); }

void LuaIniFile::Remove() const { DeleteFileA(m_path.c_str()); }

ProgramFolderFile::ProgramFolderFile(const std::string& name, const std::string& content)
    : m_path(wbtest::ProgramFolder() + name)
{
    WriteWholeFile(m_path, content);
}

ProgramFolderFile::~ProgramFolderFile() { DeleteFileA(m_path.c_str()); }

// CREATE_ALWAYS empties an existing file. Moving the file pointer to `bytes` and calling
// SetEndOfFile extends the file past `start`. On a sparse file that extension is a hole.
SparseFile::SparseFile(const std::string& path, const std::string& start, long long bytes) : m_path(path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << path << ", error " << GetLastError();
        return;
    }
    DWORD unused = 0;
    // Where the request is unknown, the file system keeps its own way.
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &unused, nullptr);
    DWORD written = 0;
    LARGE_INTEGER size;
    size.QuadPart = bytes;
    const bool ok = WriteFile(file, start.data(), DWORD(start.size()), &written, nullptr) &&
                    written == start.size() && SetFilePointerEx(file, size, nullptr, FILE_BEGIN) &&
                    SetEndOfFile(file);
    // The error is read before CloseHandle, which could change it.
    const DWORD error = GetLastError();
    CloseHandle(file);
    EXPECT_TRUE(ok) << path << ", error " << error;
}

SparseFile::~SparseFile() { DeleteFileA(m_path.c_str()); }

// The old file is duplicated first so it can come back. The stream is flushed so buffered output
// still goes to the old file. Descriptor 0 is opened for reading, any other for writing.
StandardStreamSwap::StandardStreamSwap(int fd, HANDLE handle, FILE* stream)
    : m_fd(fd), m_stream(stream), m_saved(_dup(fd))
{
    std::fflush(m_stream);
    const int replacement = _open_osfhandle(reinterpret_cast<intptr_t>(handle), fd == 0 ? _O_RDONLY : _O_WRONLY);
    m_ok = m_saved >= 0 && replacement >= 0 && _dup2(replacement, fd) == 0;
    // _dup2 gave `fd` its own handle, so closing `replacement` also closes the caller's `handle`.
    if (replacement >= 0)
        _close(replacement);
    // clearerr drops any end-of-file or error flag left from the old file.
    std::clearerr(m_stream);
}

StandardStreamSwap::~StandardStreamSwap()
{
    std::fflush(m_stream);
    if (m_saved >= 0) {
        _dup2(m_saved, m_fd);
        _close(m_saved);
    }
    std::clearerr(m_stream);
}

// The position comes from the descriptor, so data still held in the FILE's buffer is not counted.
long long StandardStreamSwap::FilePosition() const
{
    return _lseeki64(m_fd, 0, SEEK_CUR);
}

namespace {
const DWORD kPipeBufferBytes = 4096;
const DWORD kCancelWaitMs = 5000;
}  // namespace

SilentPipeServer::SilentPipeServer(int instances)
{
    // The process id keeps the names of concurrent test copies apart. The serial, incremented
    // atomically, keeps servers within one process apart.
    static LONG s_serial = 0;
    m_name = "\\\\.\\pipe\\kinscript_" + std::to_string(GetCurrentProcessId()) + "_" +
             std::to_string(InterlockedIncrement(&s_serial));
    // There is at least one instance. FILE_FLAG_FIRST_PIPE_INSTANCE on the first makes creation
    // fail if another server already owns the name.
    m_instances.resize(instances < 1 ? 1 : instances);
    const DWORD count = DWORD(m_instances.size());
    for (DWORD i = 0; i < count; ++i) {
        Instance& instance = m_instances[i];
        const DWORD firstFlag = i == 0 ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0;
        instance.pipe = CreateNamedPipeA(m_name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | firstFlag,
                                         PIPE_TYPE_BYTE | PIPE_WAIT, count, kPipeBufferBytes,
                                         kPipeBufferBytes, 0, nullptr);
        if (instance.pipe == INVALID_HANDLE_VALUE) {
            ADD_FAILURE() << "CreateNamedPipe " << m_name << ", error " << GetLastError();
            continue;
        }
        // A manual-reset event that the overlapped connect signals when it ends. On
        // ERROR_PIPE_CONNECTED the client came before the connect and no I/O is pending, so the
        // event is set by hand; this lets the destructor's wait return.
        instance.connect.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        if (!ConnectNamedPipe(instance.pipe, &instance.connect)) {
            const DWORD error = GetLastError();
            if (error == ERROR_PIPE_CONNECTED)
                SetEvent(instance.connect.hEvent);
            else if (error != ERROR_IO_PENDING)
                ADD_FAILURE() << "ConnectNamedPipe " << m_name << ", error " << error;
        }
    }
}

SilentPipeServer::~SilentPipeServer()
{
    for (Instance& instance : m_instances) {
        if (instance.pipe == INVALID_HANDLE_VALUE)
            continue;
        // The pending connect writes into `connect` when it ends: it must
        // have ended before the structure goes.
        CancelIoEx(instance.pipe, &instance.connect);
        // Waits at most 5 s. If the event is still unset, the program ends rather than freeing an
        // OVERLAPPED that may still be written.
        if (WaitForSingleObject(instance.connect.hEvent, kCancelWaitMs) != WAIT_OBJECT_0)
            wbtest::EndTestProgram("the connect of the silent pipe " + m_name + " did not end when cancelled");
        CloseHandle(instance.pipe);
        CloseHandle(instance.connect.hEvent);
    }
}

bool SilentPipeServer::Connected(const Instance& instance) const
{
    // An instance that could not be created counts as not connected.
    if (instance.pipe == INVALID_HANDLE_VALUE)
        return false;
    DWORD unused = 0;
    // With bWait FALSE, a connect that is still pending gives false without blocking.
    return GetOverlappedResult(instance.pipe, const_cast<OVERLAPPED*>(&instance.connect), &unused, FALSE) ||
           GetLastError() == ERROR_PIPE_CONNECTED;
}

int SilentPipeServer::ConnectedClients() const
{
    int connected = 0;
    for (const Instance& instance : m_instances)
        connected += Connected(instance) ? 1 : 0;
    return connected;
}

int SilentPipeServer::OpenClients() const
{
    int open = 0;
    for (const Instance& instance : m_instances) {
        DWORD available = 0;
        // Once the client has closed its end, PeekNamedPipe fails on the broken pipe, so only
        // connected clients that still hold the pipe are counted.
        if (Connected(instance) && PeekNamedPipe(instance.pipe, nullptr, 0, nullptr, &available, nullptr))
            ++open;
    }
    return open;
}

namespace {
using MoveFn = int (*)(int, int, float);
using ExecuteFn = int (*)();
const int kChainArm = 20;
}  // namespace

// Loaded by full path from the program folder, so no other DLL of the same name is used.
KinScriptLibrary::KinScriptLibrary(const std::string& fileName)
    : m_module(LoadLibraryA((wbtest::ProgramFolder() + fileName).c_str()))
{
    EXPECT_NE(nullptr, m_module) << fileName << ", error " << GetLastError();
}

KinScriptLibrary::~KinScriptLibrary()
{
    if (m_module)
        FreeLibrary(m_module);
}

int KinScriptLibrary::Move() const
{
    auto move = reinterpret_cast<MoveFn>(
        reinterpret_cast<void*>(GetProcAddress(m_module, "realtime_position")));
    EXPECT_NE(nullptr, move);
    // A missing export gives -1, apart from the 1 the tests expect.
    return move ? move(kChainArm, 1, 5.0f) : -1;
}

int KinScriptLibrary::Execute() const
{
    auto execute = reinterpret_cast<ExecuteFn>(
        reinterpret_cast<void*>(GetProcAddress(m_module, "execute_lua_script")));
    EXPECT_NE(nullptr, execute);
    // -1 when the export is missing. The tests expect 0.
    return execute ? execute() : -1;
}

}  // namespace kinscripttest
