// Prints how long a jog through KinBridge with KinScript takes when the
// script reads a huge file: a script file of one comment line (`--`, or a
// first line of `#`, and a sparse hole of NUL bytes, 16 GiB unless told
// otherwise) reached by each of the four ways in (lua.ini naming it,
// loadfile, dofile, require), and the reads a script makes of a file in
// one call: io.read('a'), file:read of a large count and a line through
// io.lines, file:lines and file:read('l' or 'L'), buffered and not (which
// the time or memory limit ends), a number after 1 GiB of blanks and many
// numbers in one call (which hold next to nothing). Each line gives the
// jog's time and the reason in its box. Before them, in rounds, the median
// jog of scripts that read an ordinary file of 100,000 lines by each way,
// beside a script that does nothing: what the bounds cost a read. KinScript
// is kept loaded, so no jog pays for loading it. The files are made in the
// bench folder (the huge ones sparse) and deleted at the end; lua.ini of
// the bench folder is put back as it was. Prints figures; not a test.
//   BUILD_DIR=build-x scripts/wine.sh kinscript_read_bench.exe [GiB] [rounds]
// 0 GiB runs the rounds alone.
#include "BenchClock.h"
#include "KinBridge.h"
#include "KineticBlock.h"

#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using wbbench::Median;
using wbbench::NowMs;

const char kKinScript[] = "KinScript.dll";
const char kHugeModule[] = "kinscript_read_bench_huge";
const char kScriptName[] = "kinscript_read_bench.lua";

std::string g_lastBox;

std::string BenchFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

bool ReadFileText(const std::string& path, std::string& textOut)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream content;
    content << in.rdbuf();
    textOut = content.str();
    return true;
}

void WriteFileText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// `start` and a hole up to `bytes`: one comment line of NUL bytes, which
// takes no disk space where the file system keeps holes.
bool MakeSparseCommentFile(const std::string& path, const char* start, long long bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD unused = 0;
    // NTFS would otherwise allocate the whole size; a file system without
    // the request keeps its own way.
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &unused, nullptr);
    const DWORD length = static_cast<DWORD>(std::strlen(start));
    DWORD written = 0;
    LARGE_INTEGER size;
    size.QuadPart = bytes;
    const bool ok = WriteFile(file, start, length, &written, nullptr) && written == length &&
                    SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return ok;
}

// `piece` written `count` times (real data, not a hole).
bool WriteRepeated(const std::string& path, const std::string& piece, long long count)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string block;
    const long long perBlock = std::max<long long>(1, (1 << 20) / static_cast<long long>(piece.size()));
    for (long long i = 0; i < perBlock; ++i)
        block += piece;
    for (long long done = 0; done < count && out; done += perBlock)
        out.write(block.data(), static_cast<std::streamsize>(piece.size() * std::min(perBlock, count - done)));
    return out.good();
}

// lua.ini of the bench folder, put back as it was on destruction.
class SavedLuaIni {
public:
    explicit SavedLuaIni(const std::string& folder) : m_path(folder + "lua.ini")
    {
        m_existed = ReadFileText(m_path, m_saved);
    }
    ~SavedLuaIni()
    {
        if (m_existed)
            WriteFileText(m_path, m_saved);
        else
            DeleteFileA(m_path.c_str());
    }
    SavedLuaIni(const SavedLuaIni&) = delete;
    SavedLuaIni& operator=(const SavedLuaIni&) = delete;

    void Name(const std::string& script) const { WriteFileText(m_path, "[script]\r\nname=" + script + "\r\n"); }

private:
    std::string m_path;
    bool m_existed = false;
    std::string m_saved;
};

// The reason in the box: the line after "run LUA error" and its blank line.
std::string Reason(const std::string& box)
{
    if (box.empty())
        return "(no box: the script ran to its end)";
    const size_t start = box.find("\n\n");
    return start == std::string::npos ? box : box.substr(start + 2);
}

// One jog with lua.ini naming `script`: its time in milliseconds, its
// box in g_lastBox.
double TimedJog(const SavedLuaIni& ini, const std::string& script)
{
    ini.Name(script);
    g_lastBox.clear();
    const double start = NowMs();
    kio_rtKData(CHAIN_ARM, 1, 1.0f, kKinScript);
    return NowMs() - start;
}

// One jog with lua.ini naming `script`; prints its time and its box.
void Jog(const SavedLuaIni& ini, const char* what, const std::string& script)
{
    const double ms = TimedJog(ini, script);
    std::printf("%-38s %9.0f ms  %s\n", what, ms, Reason(g_lastBox).c_str());
    std::fflush(stdout);
}

// The files a run reads, deleted on destruction.
struct BenchFiles {
    explicit BenchFiles(const std::string& folder)
        : comment(folder + kHugeModule + ".lua"), hashLine(folder + "kinscript_read_bench_hash.lua"),
          blanks(folder + "kinscript_read_bench_blanks.txt"), numbers(folder + "kinscript_read_bench_numbers.txt"),
          lines(folder + "kinscript_read_bench_lines.txt"), script(folder + kScriptName)
    {
    }
    ~BenchFiles()
    {
        for (const std::string* path : {&comment, &hashLine, &blanks, &numbers, &lines, &script})
            DeleteFileA(path->c_str());
    }
    BenchFiles(const BenchFiles&) = delete;
    BenchFiles& operator=(const BenchFiles&) = delete;

    std::string comment, hashLine, blanks, numbers, lines, script;
};

// Lines of an ordinary file, read one by one.
const int kOrdinaryLines = 100000;

// Numbers of 199 digits (a numeral may have 200 characters) in one read:
// as many formats as the stack takes for the arguments and the results.
const int kNumberFormats = 495000;

}  // namespace

// KinScript's boxes are answered at once, and the last one kept.
extern "C" __declspec(dllexport) int AppMessageBoxHook(HWND, const char* text, const char*, UINT)
{
    g_lastBox = text != nullptr ? text : "";
    return IDOK;
}

// A script, and what it does.
struct Case {
    const char* what;
    std::string body;   // "" = lua.ini names `file` itself
    std::string file;
};

// Runs the script of `c` once; prints its time and its box.
void JogCase(const SavedLuaIni& ini, const BenchFiles& files, const Case& c)
{
    if (c.body.empty()) {
        Jog(ini, c.what, c.file);
        return;
    }
    WriteFileText(files.script, c.body);
    Jog(ini, c.what, files.script);
}

// Runs each script `rounds` times, the scripts in turn within a round;
// prints the median jog of each and its box (which a read of an ordinary
// file does not show: the script runs to its end).
void JogInRounds(const SavedLuaIni& ini, const BenchFiles& files, const std::vector<Case>& cases, int rounds)
{
    std::vector<std::vector<double>> times(cases.size());
    std::vector<std::string> boxes(cases.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < cases.size(); ++i) {
            WriteFileText(files.script, cases[i].body);
            times[i].push_back(TimedJog(ini, files.script));
            boxes[i] = g_lastBox;
        }
    }
    for (size_t i = 0; i < cases.size(); ++i)
        std::printf("%-38s %9.1f ms  %s\n", cases[i].what, Median(times[i]), Reason(boxes[i]).c_str());
    std::fflush(stdout);
}

// The scripts that read the huge files (made of `gibibytes` GiB), once each.
void JogHugeFiles(const SavedLuaIni& ini, const BenchFiles& files, const std::string& folder, long long gibibytes)
{
    std::printf("\nonce each; the huge files: \"--\" or \"#\" and %lld GiB of NUL bytes\n", gibibytes);
    const std::string open = "local f = assert(io.open([[" + files.comment + "]], 'rb'))\n";
    const std::string unbuffered = open + "f:setvbuf('no')\n";
    const std::string formats = "local t = {}\nfor i = 1, " + std::to_string(kNumberFormats) + " do t[i] = 'n' end\n";
    const Case huge[] = {
        {"lua.ini names the file", "", files.comment},
        {"lua.ini names a file of a # line", "", files.hashLine},
        {"loadfile", "loadfile([[" + files.comment + "]])\n", ""},
        {"dofile", "dofile([[" + files.comment + "]])\n", ""},
        {"require", "package.path = [[" + folder + "?.lua]]\nrequire '" + kHugeModule + "'\n", ""},
        {"io.read('a')", "io.input([[" + files.comment + "]])\nio.read('a')\n", ""},
        {"file:read('a')", open + "f:read('a')\n", ""},
        {"file:read(60 MiB)", open + "f:read(60 * 2^20)\n", ""},
        {"file:read(2^40)", open + "f:read(2^40)\n", ""},
        {"file:read('l')", open + "f:read('l')\n", ""},
        {"io.lines", "for line in io.lines([[" + files.comment + "]]) do end\n", ""},
        {"unbuffered file:read('l')", unbuffered + "f:read('l')\n", ""},
        {"unbuffered file:read('L')", unbuffered + "f:read('L')\n", ""},
        {"unbuffered file:lines", unbuffered + "for line in f:lines() do end\n", ""},
        {"unbuffered io.lines", unbuffered + "io.input(f)\nfor line in io.lines() do end\n", ""},
        {"file:read('n') after 1 GiB of blanks", "assert(io.open([[" + files.blanks + "]])):read('n')\n", ""},
        {"io.lines('n') after 1 GiB of blanks", "for n in io.lines([[" + files.blanks + "]], 'n') do end\n", ""},
        {"file:read of 495000 numbers",
         formats + "assert(io.open([[" + files.numbers + "]])):read(table.unpack(t))\n", ""},
    };
    for (const Case& c : huge)
        JogCase(ini, files, c);
}

int main(int argc, char** argv)
{
    const long long gibibytes = argc > 1 ? std::max(0, std::atoi(argv[1])) : 16;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    const std::string folder = BenchFolder();
    const BenchFiles files(folder);
    const bool huge = gibibytes > 0;
    if (!WriteRepeated(files.lines, "12345.678 abcdefghi\n", kOrdinaryLines) ||
        (huge && (!MakeSparseCommentFile(files.comment, "--", gibibytes << 30) ||
                  !MakeSparseCommentFile(files.hashLine, "#", gibibytes << 30) ||
                  !WriteRepeated(files.blanks, std::string(1024, ' '), 1 << 20) ||
                  !WriteRepeated(files.numbers, std::string(199, '1') + ' ', kNumberFormats)))) {
        std::printf("cannot make the files in %s (error %lu)\n", folder.c_str(), GetLastError());
        return 1;
    }
    // KinBridge loads and frees the library at each jog: kept loaded here,
    // its load (a few milliseconds under Wine) is in no figure.
    const HMODULE kept = LoadLibraryA((folder + kKinScript).c_str());
    const SavedLuaIni ini(folder);
    const std::string lines = "[[" + files.lines + "]]";
    const std::vector<Case> ordinary = {
        {"anchor: a script of one line", "local x = 1\n", ""},
        {"100000 lines through io.lines", "for line in io.lines(" + lines + ") do end\n", ""},
        {"100000 lines through file:lines",
         "local f = assert(io.open(" + lines + "))\nfor line in f:lines() do end\n", ""},
        {"100000 lines, file:read('l') each", "local f = assert(io.open(" + lines + "))\nwhile f:read('l') do end\n",
         ""},
        {"100000 numbers, read('n') each",
         "local f = assert(io.open(" + lines + "))\nwhile f:read('n') do f:read('l') end\n", ""},
    };
    std::printf("a jog through KinBridge with KinScript kept loaded, time limit 2 s; the median of %d rounds:\n",
                rounds);
    JogInRounds(ini, files, ordinary, rounds);
    if (huge)
        JogHugeFiles(ini, files, folder, gibibytes);
    if (kept != nullptr)
        FreeLibrary(kept);
    return 0;
}
