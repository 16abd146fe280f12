// Loads and frees each DLL of the program folder (or the ones named) many
// times and prints how much the heap memory in use grew: a DLL that
// leaves memory behind at every unload grows by that much per cycle. Prints
// figures; not a test. Also the time per load/free cycle, the median of
// five timed runs of the cycles: naming two builds of a DLL (say a copy of
// an earlier build beside it) measures them in the same run.
//   dllcycle_bench.exe [cycles] [name.dll ...]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "ProcessUse.h"

namespace {

using wbbench::Median;
using wbbench::NowMs;

std::string ProgramFolder()
{
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::vector<std::string> DllsInFolder(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "*.dll").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        names.push_back(found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

using wbtest::HeapBytesInUse;

bool Cycle(const std::string& path)
{
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr)
        return false;
    FreeLibrary(module);
    return true;
}

void Measure(const std::string& folder, const std::string& name, int cycles)
{
    const std::string path = folder + name;
    for (int k = 0; k < 3; ++k) {   // first loads map what stays (imports, caches)
        if (!Cycle(path)) {
            std::printf("%-28s not loadable\n", name.c_str());
            return;
        }
    }
    const long long before = HeapBytesInUse();
    std::vector<double> runs;  // us per cycle
    const int perRun = std::max(1, cycles / 5);
    for (int run = 0; run < 5; ++run) {
        const double start = NowMs();
        for (int k = 0; k < perRun; ++k)
            Cycle(path);
        runs.push_back((NowMs() - start) * 1000 / perRun);
    }
    const long long growth = HeapBytesInUse() - before;
    std::printf("%-28s heap %+10.1f KB (%+8.2f KB/cycle)  %8.1f us/cycle\n", name.c_str(), growth / 1024.0,
                growth / 1024.0 / (5 * perRun), Median(runs));
}

}  // namespace

int main(int argc, char** argv)
{
    const int cycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const std::string folder = ProgramFolder();
    std::vector<std::string> names;
    for (int i = 2; i < argc; ++i)
        names.push_back(argv[i]);
    if (names.empty())
        names = DllsInFolder(folder);
    // A library shown a box on load or free would wait for a person.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // Heap bytes in use: Wine reports no private bytes for a process.
    std::printf("%d load/free cycles per DLL; heap in use %.1f KB\n", cycles, HeapBytesInUse() / 1024.0);
    for (const std::string& name : names)
        Measure(folder, name, cycles);
    return 0;
}
