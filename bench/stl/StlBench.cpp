// Reading speed of the mesh readers on a generated robot-part-sized mesh
// (one million facets by default): geo012 + geo015 on an in-memory binary
// STL, as the simulator reads a model library's resources, and the file
// readers of both libraries on a binary and an ASCII file. Prints MB/s of
// input, facets/s and the process's peak memory.
//
// Then the small part files a robot loads eight or more of (a 2,000-facet
// binary file, a 285-facet ASCII file) through geo001 + geo003, where the
// fixed cost per file dominates: the median time per file over alternating
// rounds, beside the same bytes through geo012 + geo015. A second StlReader
// DLL (another build's) given as the second argument is measured in the same
// rounds, for a before-and-after in one run on a shared machine:
//   scripts/wine.sh stl_bench.exe 1000000 'Z:\tmp\old\StlReader.dll'
#include <windows.h>
#include <psapi.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BenchClock.h"

namespace {

using wbbench::Median;
using wbbench::NowMs;

using CountFn = int (*)(const char*, int*);
using ReadFileFn = int (*)(const char*, int, float*, float*, float*);
using CheckBufferFn = int (*)(const unsigned char*, int, int*);
using ParseBufferFn = int (*)(const unsigned char*, int, int, float*, float*, float*);

// Each Measure call times this many runs and keeps the fastest, so one slow run from a busy
// machine does not count.
constexpr int kRuns = 3;

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    // Keeps the trailing separator so that a DLL name can be appended directly. If the path has no
    // separator, npos + 1 wraps to 0 and the result is empty, leaving the DLL names relative.
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

// A mesh like a CAD export: a wavy strip of triangles, coordinates in mm.
void FacetValues(int k, float* normal, float* v)
{
    // Facet k lies in column k % 1000 and row k / 1000. For example, k = 1234 gives x = 234 *
    // 0.731 - 300 = -128.946 and y = 1 * 0.517 - 200 = -199.483.
    const float x = static_cast<float>(k % 1000) * 0.731f - 300.0f;
    const float y = static_cast<float>(k / 1000) * 0.517f - 200.0f;
    const float z = 50.0f * static_cast<float>((k * 7919) % 1000) / 1000.0f;
    // Every facet shares this fixed, unit-length normal. Only the vertex positions vary.
    const float n[3] = {0.267261f, -0.534522f, 0.801784f};
    // The three vertices are the base point, a point one column step along x, and a point one row
    // step along y, each with a small z offset.
    const float p[9] = {x, y, z, x + 0.731f, y, z + 0.25f, x, y + 0.517f, z - 0.125f};
    std::memcpy(normal, n, sizeof n);
    std::memcpy(v, p, sizeof p);
}

std::string MakeBinary(int facets)
{
    // A binary STL has an 80-byte header, a 4-byte facet count, and 50 bytes per facet. For
    // example, 2000 facets take 84 + 100000 = 100084 bytes. The zero fill leaves the unused header
    // bytes and each facet's 2 trailing attribute bytes at zero.
    std::string out(84 + 50 * static_cast<size_t>(facets), '\0');
    std::memcpy(&out[0], "bench part", 10);
    // Writes the facet count into bytes 80 to 83 in the machine's native byte order.
    std::memcpy(&out[80], &facets, 4);
    for (int k = 0; k < facets; ++k) {
        float values[12];
        FacetValues(k, values, values + 3);
        // The 12 floats (normal, then three vertices) take the first 48 of the facet's 50 bytes.
        std::memcpy(&out[84 + 50 * static_cast<size_t>(k)], values, sizeof values);
    }
    return out;
}

void AppendFloats(std::string& line, const float* xyz)
{
    char text[32];
    for (int i = 0; i < 3; ++i) {
        // Uses to_chars' shortest form that reads back to the same float. Each number is preceded
        // by a single space, as after "facet normal" and "vertex".
        const auto end = std::to_chars(text, text + sizeof text, xyz[i]).ptr;
        line += ' ';
        line.append(text, end);
    }
}

// Written in pieces, so that the text never sits in memory whole.
bool WriteAscii(const std::string& path, int facets)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::string chunk = "solid bench\n";
    for (int k = 0; k < facets; ++k) {
        float normal[3], v[9];
        FacetValues(k, normal, v);
        chunk += "  facet normal";
        AppendFloats(chunk, normal);
        chunk += "\n    outer loop\n";
        for (int c = 0; c < 3; ++c) {
            chunk += "      vertex";
            AppendFloats(chunk, v + 3 * c);
            chunk += '\n';
        }
        chunk += "    endloop\n  endfacet\n";
        // Flushes whenever the buffer passes 1 MiB (1048576 bytes), so the text in memory stays
        // near that size however many facets are written.
        if (chunk.size() > (1 << 20)) {
            std::fwrite(chunk.data(), 1, chunk.size(), f);
            chunk.clear();
        }
    }
    chunk += "endsolid bench\n";
    std::fwrite(chunk.data(), 1, chunk.size(), f);
    // Success depends only on fopen and fclose. The fwrite results are not looked at.
    return std::fclose(f) == 0;
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    return std::fclose(f) == 0;
}

long long FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

double PeakMB()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    // Reports the peak working set of the whole process so far in MiB, so later lines include the
    // memory of earlier steps.
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

// Best of kRuns; `run` returns the facets it read.
void Measure(const char* what, double inputBytes, const std::function<int()>& run)
{
    double best = 1e30;
    int facets = 0;
    for (int i = 0; i < kRuns; ++i) {
        const double start = NowMs();
        facets = run();
        // Converts milliseconds to seconds, so the printed rates are per second. MB/s divides by
        // 1e6, not by 2^20.
        const double elapsed = (NowMs() - start) / 1000.0;
        best = elapsed < best ? elapsed : best;
    }
    // The facet count printed is the one from the last run.
    std::printf("%-38s %8.1f ms %9.0f MB/s %8.2f Mfacets/s  (%d facets, peak %.0f MB)\n", what,
                best * 1000.0, inputBytes / best / 1e6, facets / best / 1e6, facets, PeakMB());
}

template <typename Fn>
Fn Export(HMODULE module, const char* name)
{
    // GetProcAddress returns a generic function pointer. Casting through void* turns it into the
    // typed signature. A missing export gives a null pointer.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

struct SmallFileReader {
    std::string name;
    CountFn count;
    ReadFileFn read;
    // Each vector gains one entry per round, and the printed figure is the median of those
    // entries.
    std::vector<double> binaryMs, asciiMs, binaryCountMs, binaryReadMs;
};

// Per-file milliseconds of `calls` count + read pairs on one file, and of
// the count and the read calls alone.
double TimeFilePairs(const SmallFileReader& r, const std::string& path, int calls, std::vector<float>& v,
                     std::vector<float>& n, double* countMs = nullptr, double* readMs = nullptr)
{
    // Receives the six bounding-box floats the read call fills in. The value is discarded.
    float box[6];
    double counting = 0.0;  // ms
    const double start = NowMs();
    for (int i = 0; i < calls; ++i) {
        int facets = 0;
        const double before = NowMs();
        r.count(path.c_str(), &facets);
        // Only the count call is timed here. The read's share is derived below as the whole
        // per-call time minus this, so it also includes the loop's own overhead.
        counting += NowMs() - before;
        r.read(path.c_str(), facets, v.data(), n.data(), box);
    }
    // Gives milliseconds per count + read pair, averaged over the calls.
    const double total = (NowMs() - start) / calls;
    if (countMs)
        *countMs = counting / calls;
    if (readMs)
        *readMs = total - counting / calls;
    return total;
}

void MeasureSmallFiles(std::vector<SmallFileReader>& readers, const std::string& temp,
                       ParseBufferFn geo015, CheckBufferFn geo012)
{
    constexpr int kBinaryFacets = 2000, kAsciiFacets = 285, kRounds = 9, kCalls = 40;
    const std::string binaryPath = temp + "stl_bench_small.stl";
    const std::string asciiPath = temp + "stl_bench_small_ascii.stl";
    const std::string binary = MakeBinary(kBinaryFacets);
    if (!WriteFile(binaryPath, binary) || !WriteAscii(asciiPath, kAsciiFacets))
        return;
    // The arrays are sized for the 2000-facet binary file, which also covers the 285-facet ASCII
    // file.
    std::vector<float> v(9 * kBinaryFacets), n(3 * kBinaryFacets);
    std::vector<double> bufferMs;
    const auto* bytes = reinterpret_cast<const unsigned char*>(binary.data());
    const int size = static_cast<int>(binary.size());
    // Within each round every reader runs and then the buffer path runs, so a slow period on a
    // shared machine affects all of them in the same round. Medians of 9 rounds then discard the
    // outliers.
    for (int round = 0; round < kRounds; ++round) {
        for (SmallFileReader& r : readers) {
            double countMs = 0.0, readMs = 0.0;
            r.binaryMs.push_back(TimeFilePairs(r, binaryPath, kCalls, v, n, &countMs, &readMs));
            r.binaryCountMs.push_back(countMs);
            r.binaryReadMs.push_back(readMs);
            r.asciiMs.push_back(TimeFilePairs(r, asciiPath, kCalls, v, n));
        }
        float box[6];
        const double start = NowMs();
        for (int i = 0; i < kCalls; ++i) {
            int facets = 0;
            geo012(bytes, size, &facets);
            geo015(bytes, size, facets, v.data(), n.data(), box);
        }
        // Gives the in-memory time per buffer check + parse pair, comparable with the file times
        // above.
        bufferMs.push_back((NowMs() - start) / kCalls);
    }
    std::printf("\nSmall part files, median of %d alternating rounds of %d files each:\n", kRounds, kCalls);
    for (const SmallFileReader& r : readers)
        std::printf("  %-28s geo001+geo003: %d-facet binary %6.3f ms (count %.3f, read %.3f),"
                    " %d-facet ASCII %6.3f ms\n",
                    r.name.c_str(), kBinaryFacets, Median(r.binaryMs), Median(r.binaryCountMs),
                    Median(r.binaryReadMs), kAsciiFacets, Median(r.asciiMs));
    std::printf("  %-28s geo012+geo015: %d-facet binary %6.3f ms (same bytes in memory)\n", "this build",
                kBinaryFacets, Median(bufferMs));
    DeleteFileA(binaryPath.c_str());
    DeleteFileA(asciiPath.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    // atoi turns a non-numeric argument into 0, and the check below then stops the program.
    const int facets = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const std::string folder = ProgramFolder();
    HMODULE stl = LoadLibraryExA((folder + "StlReader.dll").c_str(), nullptr, 0);
    HMODULE obj = LoadLibraryExA((folder + "ObjReader.dll").c_str(), nullptr, 0);
    // A zero or negative facet count also ends here with exit code 1.
    if (!stl || !obj || facets <= 0) {
        std::fprintf(stderr, "StlReader.dll or ObjReader.dll missing beside the program\n");
        return 1;
    }
    const auto geo001 = Export<CountFn>(stl, "geo001");
    const auto geo003 = Export<ReadFileFn>(stl, "geo003");
    const auto geo012 = Export<CheckBufferFn>(stl, "geo012");
    const auto geo015 = Export<ParseBufferFn>(stl, "geo015");
    // ObjReader's count and read exports share the signatures of geo001 and geo003, so the same
    // runner can drive them.
    const auto inforeadin = Export<CountFn>(obj, "inforeadin");
    const auto readinOBJ = Export<ReadFileFn>(obj, "readinOBJ");

    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string binaryPath = std::string(temp) + "stl_bench_binary.stl";
    const std::string asciiPath = std::string(temp) + "stl_bench_ascii.stl";
    const std::string binary = MakeBinary(facets);
    if (!WriteFile(binaryPath, binary) || !WriteAscii(asciiPath, facets)) {
        std::fprintf(stderr, "cannot write the bench files to %s\n", temp);
        return 1;
    }
    // Takes the ASCII size from the file on disk, since the text is only built in chunks.
    const double asciiBytes = static_cast<double>(FileSize(asciiPath));
    // The arrays need 48 bytes per facet: 9 vertex floats plus 3 normal floats, 4 bytes each.
    std::printf("%d facets: binary %.1f MB, ASCII %.1f MB; arrays %.1f MB; peak before reading %.0f MB\n",
                facets, binary.size() / 1e6, asciiBytes / 1e6, facets * 48.0 / 1e6, PeakMB());

    // Sized for one facet more than generated. The large runs and every reader share these arrays.
    std::vector<float> vertices(9 * (static_cast<size_t>(facets) + 1));
    std::vector<float> normals(3 * (static_cast<size_t>(facets) + 1));
    float box[6];
    const auto* buffer = reinterpret_cast<const unsigned char*>(binary.data());
    const int size = static_cast<int>(binary.size());
    Measure("geo012+geo015, binary buffer", size, [&] {
        int n = 0;
        geo012(buffer, size, &n);
        geo015(buffer, size, n, vertices.data(), normals.data(), box);
        return n;
    });
    // The inner lambda copies count, read and path, so it does not rely on fileRun's parameters
    // after fileRun returns. It captures the arrays and box by reference.
    const auto fileRun = [&](CountFn count, ReadFileFn read, const std::string& path) {
        return [&, count, read, path] {
            int n = 0;
            count(path.c_str(), &n);
            read(path.c_str(), n, vertices.data(), normals.data(), box);
            return n;
        };
    };
    Measure("geo001+geo003, binary file", size, fileRun(geo001, geo003, binaryPath));
    // Times the counting pass alone on the ASCII text, to set beside the full count + read below.
    Measure("geo001 alone, ASCII file", asciiBytes, [&] {
        int n = 0;
        geo001(asciiPath.c_str(), &n);
        return n;
    });
    Measure("geo001+geo003, ASCII file", asciiBytes, fileRun(geo001, geo003, asciiPath));
    Measure("inforeadin+readinOBJ, binary file", size, fileRun(inforeadin, readinOBJ, binaryPath));
    Measure("inforeadin+readinOBJ, ASCII file", asciiBytes, fileRun(inforeadin, readinOBJ, asciiPath));

    DeleteFileA(binaryPath.c_str());
    DeleteFileA(asciiPath.c_str());

    std::vector<SmallFileReader> readers;
    // The two {} initialise binaryMs and asciiMs, and the other timing vectors start empty.
    readers.push_back({"this build", geo001, geo003, {}, {}});
    // A second DLL given on the command line is looked up by the same export names and joins the
    // same rounds.
    HMODULE other = argc > 2 ? LoadLibraryExA(argv[2], nullptr, 0) : nullptr;
    if (argc > 2 && !other)
        std::fprintf(stderr, "cannot load %s\n", argv[2]);
    if (other)
        readers.push_back({"given DLL", Export<CountFn>(other, "geo001"), Export<ReadFileFn>(other, "geo003"), {}, {}});
    // The temp folder from GetTempPathA ends in a separator, so MeasureSmallFiles appends its file
    // names directly.
    MeasureSmallFiles(readers, temp, geo015, geo012);
    if (other)
        FreeLibrary(other);
    // Unloads the DLLs only after all measuring is done, since every function pointer above points
    // into them.
    FreeLibrary(obj);
    FreeLibrary(stl);
    return 0;
}
