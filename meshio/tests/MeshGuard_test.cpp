// No reader writes past the arrays its caller allocated, whatever a crafted
// file or buffer says. Each case runs in a child process whose arrays (and
// input buffer) end right at a no-access page: a stray write or read kills
// the child with kGuardHitExitCode.
#include "MeshTestSupport.h"

#include <TestSupport.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

using namespace meshtest;

namespace {

// Mesh arrays for `facets` facets, each ending at a guard page.
struct GuardedMesh {
    // Sizes are in bytes: nine vertex floats and three normal floats per facet, plus six box
    // floats always. With 0 facets the vertex and normal arrays are empty and their pointer sits
    // on the guard page itself, so storing a single float faults.
    explicit GuardedMesh(int facets)
        : vertices(9 * sizeof(float) * facets), normals(3 * sizeof(float) * facets), box(6 * sizeof(float))
    {
    }
    CGuardedArray vertices, normals, box;
};

// The input buffer copied to the end of a guarded region.
std::unique_ptr<CGuardedArray> GuardedCopy(const std::string& bytes)
{
    // The input bytes also end at a guard page, so a parser that reads even one byte past the size
    // faults.
    auto copy = std::make_unique<CGuardedArray>(bytes.size());
    std::memcpy(copy->bytes(), bytes.data(), bytes.size());
    return copy;
}

// Writes the bytes to a file, counts it, allocates exactly the counted facets, and reads with
// INT_MAX as the int argument, so that argument cannot be what keeps the writes inside the arrays.
// Returning 0 means the child got through without touching a guard page.
int ReadFileCase(const std::string& content, CountFn count, ReadFileFn read)
{
    wbtest::TempFolder folder;
    folder.Write("crafted.stl", content);
    const std::string path = folder.File("crafted.stl");
    int facets = 0;
    // The count's result is ignored. A file that leaves `facets` at 0 gets empty arrays.
    count(path.c_str(), &facets);
    // A negative count would wrap to a huge size_t in the byte-size products, so it is clamped to
    // 0.
    GuardedMesh mesh(facets < 0 ? 0 : facets);
    read(path.c_str(), 0x7FFFFFFF, mesh.vertices.floats(), mesh.normals.floats(), mesh.box.floats());
    return 0;
}

// The part file is rewritten, larger, between the counting call and the
// read call (a CAD export still writing it, another process replacing it):
// the read keeps to the count its caller allocated for. `others` files are
// counted after it and grow too, as a loader counting every part first would
// see them.
int GrownFileCase(const std::string& before, const std::string& after, CountFn count, ReadFileFn read,
                  int others = 0)
{
    wbtest::TempFolder folder;
    folder.Write("part.stl", before);
    const std::string path = folder.File("part.stl");
    int facets = 0;
    count(path.c_str(), &facets);
    // Each other file is counted while small, then rewritten large. The reader therefore sees
    // counting calls on other paths between part.stl's count and its read.
    for (int k = 0; k < others; ++k) {
        const std::string name = "other" + std::to_string(k) + ".stl";
        folder.Write(name, before);
        int ignored = 0;
        count(folder.File(name).c_str(), &ignored);
        folder.Write(name, after);
    }
    // The arrays are allocated from the first count and before the rewrite, as a caller sizing its
    // arrays between the two calls would do.
    GuardedMesh mesh(facets < 0 ? 0 : facets);
    folder.Write("part.stl", after);
    read(path.c_str(), 0, mesh.vertices.floats(), mesh.normals.floats(), mesh.box.floats());
    return 0;
}

// Runs the three buffer parsers one after another over one guarded copy and one set of guarded
// arrays. `facets` is the count passed to them and `allocated` is what the arrays really hold, so
// a case can claim more facets than were allocated.
int BufferCase(const std::string& content, int facets, int allocated)
{
    const StlReaderApi& api = StlReader();
    auto buffer = GuardedCopy(content);
    const int size = static_cast<int>(content.size());
    GuardedMesh mesh(allocated);
    // geo014 gets useGiven 0, which in the centring test writes the box centre back, so this
    // two-float centre must be writable.
    float centre[2] = {0, 0};
    api.geo013(buffer->bytes(), size, facets, mesh.vertices.floats(), mesh.normals.floats(), mesh.box.floats());
    api.geo014(buffer->bytes(), size, facets, mesh.vertices.floats(), mesh.normals.floats(), mesh.box.floats(), 0,
               centre);
    api.geo015(buffer->bytes(), size, facets, mesh.vertices.floats(), mesh.normals.floats(), mesh.box.floats());
    return 0;
}

// Two real records behind a header that claims 100000.
std::string CountBeyondData() { return BinaryStl(MakeFacets(2), "mesh", 100000); }
// Two records behind a count of INT_MAX. That count times the 50-byte record size does not fit in
// an int.
std::string HugeCount() { return BinaryStl(MakeFacets(2), "mesh", 0x7FFFFFFF); }
std::string VertexTextInBinaryHeader()
{
    // A binary file of 0 facets whose 80-byte header holds ASCII facet lines. Counted as binary,
    // the arrays are empty, while a reader that scans the bytes as text would find three vertex
    // lines to store.
    return BinaryStl({}, "x\nfacet normal 1 2 3\nvertex 5 5 5\nvertex 6 6 6\nvertex 7 7 7\nendloop", 0);
}

using GuardCase = int (*)();
// The case name is the child's only argument, so the child finds its case again by this key. The
// map is built once per process.
const std::map<std::string, GuardCase>& GuardCases()
{
    static const std::map<std::string, GuardCase> cases = {
        {"control: one float past the end", [] {
             GuardedMesh mesh(1);
             // Floats 0 to 8 belong to the one facet, so index 9 is the first float of the guard
             // page. The child must die with kGuardHitExitCode, which proves the guard works.
             mesh.vertices.floats()[9] = 1.0f;
             return 0;
         }},
        {"buffers: caller allocated fewer than the header says",
         [] { return BufferCase(BinaryStl(MakeFacets(50)), 2, 2); }},
        {"buffers: header count beyond the buffer", [] { return BufferCase(HugeCount(), 0x7FFFFFFF, 2); }},
        {"buffers: record cut by the buffer end",
         [] { return BufferCase(BinaryStl(MakeFacets(3)).substr(0, 84 + 50 * 2 + 30), 3, 2); }},
        {"geo006: count beyond the data",
         [] { return ReadFileCase(CountBeyondData(), StlReader().geo001, StlReader().geo006); }},
        {"geo003: huge count", [] { return ReadFileCase(HugeCount(), StlReader().geo001, StlReader().geo003); }},
        {"geo006: ASCII file", [] {
             return ReadFileCase(AsciiStl(MakeFacets(2)), StlReader().geo001, StlReader().geo006);
         }},
        {"geo008: vertex lines after the last facet", [] {
             // The dangling facet's six vertex lines lie beyond the two counted facets, so storing
             // any of them writes into the guard page.
             return ReadFileCase(AsciiWithDanglingVertices(MakeFacets(2)), StlReader().geo001, StlReader().geo008);
         }},
        {"geo008: long lines", [] {
             return ReadFileCase(AsciiWithLongLines(MakeFacets(3)), StlReader().geo001, StlReader().geo008);
         }},
        {"geo008: vertex text in a binary header",
         [] { return ReadFileCase(VertexTextInBinaryHeader(), StlReader().geo001, StlReader().geo008); }},
        {"geo003: vertex lines after the last facet", [] {
             return ReadFileCase(AsciiWithDanglingVertices(MakeFacets(1)), StlReader().geo001, StlReader().geo003);
         }},
        {"readinBin: count beyond the data",
         [] { return ReadFileCase(CountBeyondData(), ObjReader().inforeadin, ObjReader().readinBin); }},
        {"readinASC: vertex lines after the last facet", [] {
             return ReadFileCase(AsciiWithDanglingVertices(MakeFacets(2)), ObjReader().inforeadin,
                                 ObjReader().readinASC);
         }},
        {"readinASC: vertex text in a binary header",
         [] { return ReadFileCase(VertexTextInBinaryHeader(), ObjReader().inforeadin, ObjReader().readinASC); }},
        {"readinOBJ: huge count", [] { return ReadFileCase(HugeCount(), ObjReader().inforeadin, ObjReader().readinOBJ); }},
        {"readinOBJ: vertex lines after the last facet", [] {
             return ReadFileCase(AsciiWithDanglingVertices(MakeFacets(2)), ObjReader().inforeadin,
                                 ObjReader().readinOBJ);
         }},
        {"geo003: binary file grown after the count", [] {
             return GrownFileCase(BinaryStl(MakeFacets(2)), BinaryStl(MakeFacets(60)), StlReader().geo001,
                                  StlReader().geo003);
         }},
        {"geo003: ASCII file grown after the count", [] {
             return GrownFileCase(AsciiStl(MakeFacets(2)), AsciiStl(MakeFacets(60)), StlReader().geo001,
                                  StlReader().geo003);
         }},
        {"geo003: file grown after the count, other files counted since", [] {
             return GrownFileCase(BinaryStl(MakeFacets(2)), BinaryStl(MakeFacets(60)), StlReader().geo001,
                                  StlReader().geo003, 5);
         }},
        {"geo006: file grown after the count", [] {
             return GrownFileCase(BinaryStl(MakeFacets(2)), BinaryStl(MakeFacets(60)), StlReader().geo001,
                                  StlReader().geo006);
         }},
        {"geo008: file grown after the count", [] {
             return GrownFileCase(AsciiStl(MakeFacets(2)), AsciiStl(MakeFacets(60)), StlReader().geo001,
                                  StlReader().geo008);
         }},
        {"geo008: binary file turned ASCII after the count", [] {
             // Counted as binary with 0 facets, so the arrays are empty. The rewritten text then
             // has 60 facets, none of which may be stored.
             return GrownFileCase(BinaryStl({}, "mesh", 0), AsciiStl(MakeFacets(60)), StlReader().geo001,
                                  StlReader().geo008);
         }},
        {"readinOBJ: binary file grown after the count", [] {
             return GrownFileCase(BinaryStl(MakeFacets(2)), BinaryStl(MakeFacets(60)), ObjReader().inforeadin,
                                  ObjReader().readinOBJ);
         }},
        {"readinOBJ: ASCII file grown after the count", [] {
             return GrownFileCase(AsciiStl(MakeFacets(2)), AsciiStl(MakeFacets(60)), ObjReader().inforeadin,
                                  ObjReader().readinOBJ);
         }},
        {"readinBin: file grown after the count", [] {
             return GrownFileCase(BinaryStl(MakeFacets(2)), BinaryStl(MakeFacets(60)), ObjReader().inforeadin,
                                  ObjReader().readinBin);
         }},
        {"readinASC: file grown after the count", [] {
             return GrownFileCase(AsciiStl(MakeFacets(2)), AsciiStl(MakeFacets(60)), ObjReader().inforeadin,
                                  ObjReader().readinASC);
         }},
    };
    return cases;
}

}  // namespace

WB_CHILD(mesh_guard)
{
    // Installed before the case runs, so a guard hit becomes kGuardHitExitCode. An unknown or
    // missing case name returns 99, which matches neither expected code.
    ExitOnAccessViolation();
    if (args.empty() || !GuardCases().count(args[0]))
        return 99;
    return GuardCases().at(args[0])();
}

TEST(MeshGuard, NoReaderTouchesMemoryPastTheCallersArrays)
{
    for (const auto& c : GuardCases()) {
        SCOPED_TRACE(c.first);
        // Names starting with "control" must hit the guard. Every other case must exit with 0.
        const bool control = c.first.rfind("control", 0) == 0;
        // Each case runs in its own child process, so a fault in one case ends neither the test
        // program nor the other cases.
        EXPECT_EQ(wbtest::RunChild("mesh_guard", {c.first}), control ? kGuardHitExitCode : 0);
    }
}
