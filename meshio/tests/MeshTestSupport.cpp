/*
 * Builds STL inputs in memory, works out what a reader should leave in the caller's arrays, loads
 * the two reader libraries, and makes guard-page arrays for the crash tests. MakeFacets produces
 * facets, which BinaryStl and AsciiStl turn into file or buffer bytes. A reader fills a
 * MeshArrays, and ExpectFacets, ExpectFloats and the two box functions compare the result.
 * StlReader and ObjReader load their module once per process and bind each export by name.
 * CGuardedArray and ExitOnAccessViolation serve the child processes of the guard test.
 */
#include "MeshTestSupport.h"

#include <TestSupport.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <cstring>

namespace meshtest {

// Before the shift, facet k has x coordinates k, k+1 and k+0.5, and its normal flips between +z
// and -z. For example, k = 1 with no shift gives normal (0, 0, -1) and first vertex (1, 0.5,
// 0.25).
std::vector<Facet> MakeFacets(int n, float dx, float dy, float dz)
{
    std::vector<Facet> facets(n);
    for (int k = 0; k < n; ++k) {
        Facet& f = facets[k];
        const float base = static_cast<float>(k);
        const float normal[3] = {0.0f, 0.0f, k % 2 ? -1.0f : 1.0f};
        const float v[9] = {base, 0.5f, 0.25f, base + 1.0f, -2.0f, 1.5f, base + 0.5f, 3.0f, -0.75f};
        std::memcpy(f.normal, normal, sizeof normal);
        for (int i = 0; i < 9; ++i)
            f.v[i] = v[i] + (i % 3 == 0 ? dx : i % 3 == 1 ? dy : dz);
    }
    return facets;
}

std::string BinaryStl(const std::vector<Facet>& facets, const std::string& header, int64_t count)
{
    std::string out(84, '\0');
    std::memcpy(&out[0], header.data(), header.size() < 80 ? header.size() : 80);
    // A negative count (the default) stores the real number of facets. Any other value is written
    // as given, so a header can disagree with the records that follow.
    const int32_t stored = static_cast<int32_t>(count < 0 ? static_cast<int64_t>(facets.size()) : count);
    std::memcpy(&out[80], &stored, 4);
    // Each record is 50 bytes: the normal, nine vertex floats and a zero attribute word. Two
    // facets make 84 + 100 = 184 bytes.
    for (const Facet& f : facets) {
        out.append(reinterpret_cast<const char*>(f.normal), 12);
        out.append(reinterpret_cast<const char*>(f.v), 36);
        out.append(2, '\0');
    }
    return out;
}

std::string AsciiStl(const std::vector<Facet>& facets, const std::string& eol)
{
    std::string out = "solid part" + eol;
    char line[160];
    for (const Facet& f : facets) {
        std::snprintf(line, sizeof line, "  facet normal %.9g %.9g %.9g", f.normal[0], f.normal[1],
                      f.normal[2]);
        out += line + eol + "    outer loop" + eol;
        for (int c = 0; c < 3; ++c) {
            std::snprintf(line, sizeof line, "      vertex %.9g %.9g %.9g", f.v[3 * c],
                          f.v[3 * c + 1], f.v[3 * c + 2]);
            out += line + eol;
        }
        out += "    endloop" + eol + "  endfacet" + eol;
    }
    return out + "endsolid part" + eol;
}

std::string AsciiWithLongLines(const std::vector<Facet>& facets)
{
    const std::string text = AsciiStl(facets);
    const std::string longLines = std::string(254, 'x') + "endfacet\n" + std::string(511, ' ') + "endfacet\n" +
                                  std::string(1500, '-') + "\n";
    // This is the position just after "solid part" and its newline, so the long lines come before
    // the first facet.
    const size_t afterSolid = text.find('\n') + 1;
    return text.substr(0, afterSolid) + longLines + text.substr(afterSolid);
}

std::string AsciiWithDanglingVertices(const std::vector<Facet>& facets)
{
    std::string text = AsciiStl(facets);
    // Drops the endsolid line, so the appended facet runs to the end of the file.
    text.resize(text.rfind("endsolid"));
    return text + "facet normal 9 9 9\nouter loop\nvertex 7 7 7\nvertex 8 8 8\nvertex 9 9 9\n"
                  "vertex 70 70 70\nvertex 80 80 80\nvertex 90 90 90\n";
}

namespace {
constexpr float kFileSeeds[6] = {-9999, 9999, -9999, 9999, -9999, 9999};
constexpr float kBufferSeeds[6] = {999998, -999998, 999998, -999998, 999998, -999998};
}  // namespace

// The axis is c % 3. Slot 2 * axis takes the maximum and the next slot the minimum. For
// MakeFacets(2), the x values 0, 1, 0.5, 1, 2, 1.5 give 2, then 0.
std::vector<float> BoxMaxFirst(const std::vector<Facet>& facets)
{
    if (facets.empty())
        return std::vector<float>(kFileSeeds, kFileSeeds + 6);
    std::vector<float> box = {-INFINITY, INFINITY, -INFINITY, INFINITY, -INFINITY, INFINITY};
    for (const Facet& f : facets)
        for (int c = 0; c < 9; ++c) {
            box[2 * (c % 3)] = std::max(box[2 * (c % 3)], f.v[c]);
            box[2 * (c % 3) + 1] = std::min(box[2 * (c % 3) + 1], f.v[c]);
        }
    return box;
}

std::vector<float> BoxMinFirst(const std::vector<Facet>& facets)
{
    if (facets.empty())
        return std::vector<float>(kBufferSeeds, kBufferSeeds + 6);
    std::vector<float> box = BoxMaxFirst(facets);
    for (int axis = 0; axis < 3; ++axis)
        std::swap(box[2 * axis], box[2 * axis + 1]);
    return box;
}

// Compares only expected.size() floats, within gtest's four-ULP tolerance, so `actual` must hold
// at least that many.
void ExpectFloats(const float* actual, const std::vector<float>& expected, const char* what)
{
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << what << "[" << i << "]";
}

// Adds one facet more than allocated, all sentinels, so a reader that stores one facet too many
// writes into memory this test inspects, not past the vector.
MeshArrays::MeshArrays(int facets)
    : allocated(facets), vertices(9 * (facets + 1), kSentinel), normals(3 * (facets + 1), kSentinel),
      box(6, kSentinel)
{
}

void MeshArrays::ExpectFacets(const std::vector<Facet>& expected) const
{
    ASSERT_LE(static_cast<int>(expected.size()), allocated);
    for (size_t k = 0; k < expected.size(); ++k) {
        ExpectFloats(&normals[3 * k], std::vector<float>(expected[k].normal, expected[k].normal + 3), "normal");
        ExpectFloats(&vertices[9 * k], std::vector<float>(expected[k].v, expected[k].v + 9), "vertex");
    }
    // Every float after the expected facets, allocated or spare, must still hold the sentinel.
    // This catches stores past the expected facets even inside the allocation.
    for (size_t i = 9 * expected.size(); i < vertices.size(); ++i)
        ASSERT_EQ(vertices[i], kSentinel) << "vertex float " << i << " written";
    for (size_t i = 3 * expected.size(); i < normals.size(); ++i)
        ASSERT_EQ(normals[i], kSentinel) << "normal float " << i << " written";
}

namespace {

HMODULE LoadFromProgramFolder(const char* name)
{
    // Loads by full path, so the file in the program folder is loaded and not one found on the
    // search path.
    return LoadLibraryExA((wbtest::ProgramFolder() + name).c_str(), nullptr, 0);
}

template <typename Fn>
void Bind(HMODULE module, Fn& fn, const char* name)
{
    // A missing export leaves the pointer null, and the tests check for that before calling.
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

const StlReaderApi& StlReader()
{
    static const StlReaderApi api = [] {
        StlReaderApi a;
        a.module = LoadFromProgramFolder("StlReader.dll");
        Bind(a.module, a.geo001, "geo001");
        Bind(a.module, a.geo003, "geo003");
        Bind(a.module, a.geo006, "geo006");
        Bind(a.module, a.geo008, "geo008");
        Bind(a.module, a.geo012, "geo012");
        Bind(a.module, a.geo013, "geo013");
        Bind(a.module, a.geo014, "geo014");
        Bind(a.module, a.geo015, "geo015");
        return a;
    }();
    return api;
}

const ObjReaderApi& ObjReader()
{
    static const ObjReaderApi api = [] {
        ObjReaderApi a;
        a.module = LoadFromProgramFolder("ObjReader.dll");
        Bind(a.module, a.inforeadin, "inforeadin");
        Bind(a.module, a.readinOBJ, "readinOBJ");
        Bind(a.module, a.readinBin, "readinBin");
        Bind(a.module, a.readinASC, "readinASC");
        return a;
    }();
    return api;
}

CGuardedArray::CGuardedArray(size_t bytes)
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const size_t page = info.dwPageSize;
    const size_t dataPages = (bytes + page - 1) / page;
    // Reserves the data pages plus one guard page. With a 4096-byte page and 36 bytes, there is
    // one data page and m_data = base + 4096 - 36, so the last float touches the guard.
    m_base = VirtualAlloc(nullptr, (dataPages + 1) * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!m_base)
        return;
    unsigned char* guard = static_cast<unsigned char*>(m_base) + dataPages * page;
    DWORD old = 0;
    VirtualProtect(guard, page, PAGE_NOACCESS, &old);
    m_data = guard - bytes;
}

CGuardedArray::~CGuardedArray()
{
    if (m_base)
        VirtualFree(m_base, 0, MEM_RELEASE);
}

namespace {
// Every access violation ends the process, guard page or not. Other exceptions go on to the next
// handler.
LONG CALLBACK OnException(EXCEPTION_POINTERS* info)
{
    if (info->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
        TerminateProcess(GetCurrentProcess(), kGuardHitExitCode);
    return EXCEPTION_CONTINUE_SEARCH;
}
}  // namespace

void ExitOnAccessViolation()
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    // First = 1 puts this handler ahead of any already registered.
    AddVectoredExceptionHandler(1, OnException);
}

}  // namespace meshtest
