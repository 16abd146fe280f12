#pragma once
// Fixtures for the mesh reader tests: STL files and buffers made in the
// test, the two libraries loaded from the program folder by full path (as
// the simulator loads StlReader), and arrays with a no-access page after them.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace meshtest {

struct Facet {
    float normal[3];
    float v[9];  // x, y, z of the first, second and third vertex
};

// `n` distinct facets with exactly representable coordinates, shifted by
// (dx, dy, dz).
std::vector<Facet> MakeFacets(int n, float dx = 0, float dy = 0, float dz = 0);

// A binary STL: the header text (padded with zeros to 80 bytes), the count
// (the number of facets unless given) and the records.
std::string BinaryStl(const std::vector<Facet>& facets, const std::string& header = "mesh",
                      int64_t count = -1);
// An ASCII STL in the usual layout, lines ended by `eol`.
std::string AsciiStl(const std::vector<Facet>& facets, const std::string& eol = "\n");

// The ASCII file with lines longer than 254 and 511 characters before the
// facets, "endfacet" standing where a piece of such a line would begin.
std::string AsciiWithLongLines(const std::vector<Facet>& facets);
// The ASCII file followed by a facet without "endfacet" that has six
// vertex lines: a crafted file asking for writes past the counted facets.
std::string AsciiWithDanglingVertices(const std::vector<Facet>& facets);

// ---- checking what a reader left in the caller's arrays ----
constexpr float kSentinel = 4321.5f;
// [maxX, minX, maxY, minY, maxZ, minZ] of the facets (file readers), the
// seeds -9999 / 9999 when there are none.
std::vector<float> BoxMaxFirst(const std::vector<Facet>& facets);
// [minX, maxX, ...] (buffer parsers), the seeds 999998 / -999998 when none.
std::vector<float> BoxMinFirst(const std::vector<Facet>& facets);
void ExpectFloats(const float* actual, const std::vector<float>& expected, const char* what);

// The arrays a caller allocates for `facets` facets, plus one facet of
// sentinels that no reader may touch.
struct MeshArrays {
    explicit MeshArrays(int facets);
    // The first facets hold `expected`, everything after them the sentinel.
    void ExpectFacets(const std::vector<Facet>& expected) const;
    int allocated;
    std::vector<float> vertices, normals, box;
};

// Exports of StlReader.dll and ObjReader.dll, looked up by name.
using CountFn = int (*)(const char*, int*);
using ReadFileFn = int (*)(const char*, int, float*, float*, float*);
using CheckBufferFn = int (*)(const unsigned char*, int, int*);
using ParseBufferFn = int (*)(const unsigned char*, int, int, float*, float*, float*);
using ParseCentredFn = int (*)(const unsigned char*, int, int, float*, float*, float*, int, float*);
using NoArgFn = int (*)();

struct StlReaderApi {
    HMODULE module = nullptr;
    CountFn geo001 = nullptr;
    ReadFileFn geo003 = nullptr, geo006 = nullptr, geo008 = nullptr;
    CheckBufferFn geo012 = nullptr;
    ParseBufferFn geo013 = nullptr, geo015 = nullptr;
    ParseCentredFn geo014 = nullptr;
};
struct ObjReaderApi {
    HMODULE module = nullptr;
    CountFn inforeadin = nullptr;
    ReadFileFn readinOBJ = nullptr, readinBin = nullptr, readinASC = nullptr;
};
// Loaded once for the test program; the modules stay loaded.
const StlReaderApi& StlReader();
const ObjReaderApi& ObjReader();

// Float arrays whose last element is followed by a PAGE_NOACCESS page, so
// a write (or read) past the end faults at once.
class CGuardedArray {
public:
    explicit CGuardedArray(size_t bytes);
    ~CGuardedArray();
    CGuardedArray(const CGuardedArray&) = delete;
    CGuardedArray& operator=(const CGuardedArray&) = delete;
    float* floats() const { return reinterpret_cast<float*>(m_data); }
    unsigned char* bytes() const { return m_data; }

private:
    void* m_base = nullptr;
    unsigned char* m_data = nullptr;
};

// Exit code of a child process that hit a guard page.
constexpr int kGuardHitExitCode = 77;
// Makes an access violation end the process with kGuardHitExitCode at once
// (no debugger, no error box).
void ExitOnAccessViolation();

}  // namespace meshtest
