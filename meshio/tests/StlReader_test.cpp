// StlReader.dll through its exports, as the simulator and other callers
// reach it: files and buffers made here, arrays with a sentinel slot after
// the facets the counting call reported.
#include "MeshTestSupport.h"

#include <TestSupport.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace meshtest;

namespace {

// One row of the count-then-read table. countResult and countedFacets are what geo001 must return
// and report.
struct FileCase {
    const char* name;
    std::string bytes;
    bool exists;                 // false: the path names no file
    int countResult;             // geo001
    int countedFacets;
    std::vector<Facet> stored;   // what geo003 leaves in the arrays
};

std::vector<FileCase> FileCases()
{
    const auto two = MakeFacets(2);
    const auto three = MakeFacets(3, -1.5f, 2.0f, 0.5f);
    const auto distant = MakeFacets(3, 20000, -30000, 15000);
    // The header claims 3 records, but 84 + 2 × 50 + 20 = 204 bytes is short of the 234 that 3
    // records need. geo001 then answers 1, as it does for the text files, and reports no facets.
    std::string truncated = BinaryStl(two, "mesh", 3) + std::string(20, '\1');
    // Larger than what a reader takes with its first read of the file (about
    // 200 KB): the rest comes in further reads, the ASCII file read again.
    const auto many = MakeFacets(9000, 0.5f, -1.0f, 2.0f);
    const auto manyText = MakeFacets(3000, -4.0f, 1.0f, 0.5f);
    // Ctrl-Z ends an ASCII file for both the count and the read.
    const std::string ctrlZ = AsciiStl(three) + "\x1A" + AsciiStl(two);
    // Boundary rows: 35 zero bytes, or 133 bytes with count 0, answer 2. 34 bytes, or 134 bytes
    // with count 0, answer 1; 134 is exactly one 50-byte record past what count 0 allows. A
    // missing file also answers 2, with 0 facets.
    return {
        {"84 bytes, count 0", BinaryStl({}, "mesh", 0), true, 2, 0, {}},
        {"35 bytes of zeros", std::string(35, '\0'), true, 2, 0, {}},
        {"133 bytes, count 0", BinaryStl({}, "", 0) + std::string(49, '\0'), true, 2, 0, {}},
        {"34 bytes are too short for binary", std::string(34, '\0'), true, 1, 0, {}},
        {"134 bytes with count 0 are not binary", BinaryStl({}, "", 0) + std::string(50, '\0'), true, 1, 0, {}},
        {"binary, 2 facets", BinaryStl(two), true, 2, 2, two},
        {"binary, header starts with solid", BinaryStl(two, "solid arm_link1"), true, 2, 2, two},
        {"binary, header solid with newline", BinaryStl(two, "solid arm\nfrom cad"), true, 2, 2, two},
        {"ASCII, 3 facets", AsciiStl(three), true, 1, 3, three},
        {"ASCII, 3 facets, CRLF", AsciiStl(three, "\r\n"), true, 1, 3, three},
        {"binary cut inside a record", truncated, true, 1, 0, {}},
        {"binary count larger than the data", BinaryStl(two, "mesh", 1000), true, 1, 0, {}},
        {"binary beyond the box seeds", BinaryStl(distant), true, 2, 3, distant},
        {"ASCII beyond the box seeds", AsciiStl(MakeFacets(2, -20000, 12000, -10500)), true, 1, 2,
         MakeFacets(2, -20000, 12000, -10500)},
        {"ASCII with long lines", AsciiWithLongLines(three), true, 1, 3, three},
        {"ASCII with vertex lines after the last facet", AsciiWithDanglingVertices(two), true, 1, 2, two},
        {"binary, 9000 facets", BinaryStl(many), true, 2, 9000, many},
        {"ASCII, 3000 facets", AsciiStl(manyText), true, 1, 3000, manyText},
        {"ASCII ended by Ctrl-Z", ctrlZ, true, 1, 3, three},
        {"ASCII, 3000 facets, ended by Ctrl-Z", AsciiStl(manyText) + "\x1A" + AsciiStl(two), true, 1, 3000,
         manyText},
        {"missing file", "", false, 2, 0, {}},
    };
}

}  // namespace

// For each row: count, allocate what was counted, read with geo003 given that count, then compare
// the facets and the max-first box. The read must return 0 in every row, the missing file
// included.
TEST(StlReaderFiles, CountThenReadFillsExactlyTheCountedFacets)
{
    const StlReaderApi& api = StlReader();
    ASSERT_TRUE(api.geo001 && api.geo003);
    wbtest::TempFolder folder;
    for (const FileCase& c : FileCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.exists ? "part.stl" : "absent.stl");
        if (c.exists)
            folder.Write("part.stl", c.bytes);
        // -7 shows whether geo001 wrote a count. Every row expects it overwritten.
        int facets = -7;
        EXPECT_EQ(api.geo001(path.c_str(), &facets), c.countResult);
        // ASSERT stops the test here, because the arrays below are sized from this count.
        ASSERT_EQ(facets, c.countedFacets);

        MeshArrays mesh(facets);
        EXPECT_EQ(api.geo003(path.c_str(), facets, mesh.vertices.data(), mesh.normals.data(), mesh.box.data()), 0);
        mesh.ExpectFacets(c.stored);
        // An empty result, the missing file included, must leave the file seeds -9999 / 9999.
        ExpectFloats(mesh.box.data(), BoxMaxFirst(c.stored), "box");
    }
}

// A file that grows between the counting and the reading call: the read
// stores the counted facets (of the file as it is now) and nothing after
// them; a path this thread never counted is read as the file is.
TEST(StlReaderFiles, ReadKeepsToTheCountOfItsCountingCall)
{
    const StlReaderApi& api = StlReader();
    wbtest::TempFolder folder;
    const auto five = MakeFacets(5, 3, 4, 5);
    // Each pass starts again from the 2-facet binary, then grows the file to 5 facets in either
    // format.
    for (const std::string& grown : {BinaryStl(five), AsciiStl(five)}) {
        folder.Write("part.stl", BinaryStl(MakeFacets(2)));
        const std::string path = folder.File("part.stl");
        int facets = 0;
        api.geo001(path.c_str(), &facets);
        ASSERT_EQ(2, facets);
        folder.Write("part.stl", grown);
        MeshArrays mesh(facets);
        // The int argument is 0, yet two facets are expected: the limit is the count geo001
        // reported for this path.
        EXPECT_EQ(0, api.geo003(path.c_str(), 0, mesh.vertices.data(), mesh.normals.data(), mesh.box.data()));
        // Expects the first two facets of the grown file, not the old ones, followed by the
        // sentinel.
        mesh.ExpectFacets({five[0], five[1]});
    }
    // A path this thread never counted is read whole, giving all five facets.
    folder.Write("uncounted.stl", BinaryStl(five));
    MeshArrays all(5);
    EXPECT_EQ(0, api.geo003(folder.File("uncounted.stl").c_str(), 0, all.vertices.data(), all.normals.data(),
                            all.box.data()));
    all.ExpectFacets(five);
}

TEST(StlReaderFiles, EachReaderReportsItsOwnOpenFailure)
{
    const StlReaderApi& api = StlReader();
    const std::string missing = wbtest::TempFolder().File("gone.stl");
    struct Row {
        const char* name;
        ReadFileFn fn;
        int result;
        bool seedsBox;
    } rows[] = {
        {"geo003", api.geo003, 0, true},
        {"geo006", api.geo006, 3, true},
        {"geo008", api.geo008, 1, false},
    };
    // geo003 returns 0 and geo006 returns 3, both seeding the box. geo008 returns 1 and leaves the
    // box as sentinels. None of them stores a facet.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MeshArrays mesh(0);
        EXPECT_EQ(r.fn(missing.c_str(), 0, mesh.vertices.data(), mesh.normals.data(), mesh.box.data()), r.result);
        mesh.ExpectFacets({});
        ExpectFloats(mesh.box.data(), r.seedsBox ? BoxMaxFirst({}) : std::vector<float>(6, kSentinel), "box");
    }
}

TEST(StlReaderFiles, AsciiNumbersReadAsTheNearestFloat)
{
    // The compiler rounds each literal to the nearest float; the reader must
    // agree, also where a double-then-float rounding would land on a tie
    // (the three values of the first vertex) and where the fast path gives
    // up (more digits than a double holds, out of float range).
    struct Number {
        const char* text;
        float value;
    } numbers[12] = {
        {"+2.5", 2.5f}, {"1e-3", 1e-3f}, {"1e39", INFINITY},
        {"75.37630081176758", 75.37630081176758f}, {"31.87403964996338", 31.87403964996338f},
        {"82.90409469604492", 82.90409469604492f},
        {"0.1", 0.1f}, {"-123.456789", -123.456789f}, {"16777217", 16777217.0f},
        {"9007199254740993", 9007199254740993.0f}, {"1.5E+2", 150.0f}, {"1e-50", 0.0f},
    };
    // Builds "facet normal" with the first three numbers, then three "vertex" lines with the rest.
    // A new line starts before numbers 3, 6 and 9.
    std::string text = "solid n\nfacet normal";
    for (int i = 0; i < 12; ++i) {
        if (i >= 3 && i % 3 == 0)
            text += "\nvertex";
        text += std::string(" ") + numbers[i].text;
    }
    // There are no outer loop or endloop lines; geo008 must read the facet without them.
    text += "\nendfacet\nendsolid\n";
    wbtest::TempFolder folder;
    folder.Write("numbers.stl", text);
    MeshArrays mesh(1);
    ASSERT_EQ(StlReader().geo008(folder.File("numbers.stl").c_str(), 1, mesh.vertices.data(),
                                 mesh.normals.data(), mesh.box.data()), 0);
    for (int i = 0; i < 12; ++i) {
        // Numbers 0 to 2 land in the normal and 3 to 11 in the vertices, in file order.
        const float got = i < 3 ? mesh.normals[i] : mesh.vertices[i - 3];
        // The comparison is exact: infinity equals infinity, and 1e-50 must read as 0.
        EXPECT_EQ(got, numbers[i].value) << numbers[i].text;
    }
}

// ASCII STL already in memory: counted and parsed as the file would be,
// never more facets stored than the caller allocated for, the box in the
// buffer parsers' order.
TEST(StlReaderBuffers, AsciiTextCountAndParse)
{
    using CountTextFn = int (*)(const unsigned char*, int, int*);
    using ParseTextFn = int (*)(const unsigned char*, int, int, float*, float*, float*);
    const HMODULE module = StlReader().module;
    // geo021 and geo022 are not in StlReaderApi, so they are bound here by name.
    auto geo021 = reinterpret_cast<CountTextFn>(reinterpret_cast<void*>(GetProcAddress(module, "geo021")));
    auto geo022 = reinterpret_cast<ParseTextFn>(reinterpret_cast<void*>(GetProcAddress(module, "geo022")));
    ASSERT_TRUE(geo021 && geo022);
    // geo022 must also be export ordinal 22.
    EXPECT_EQ(reinterpret_cast<FARPROC>(geo022), GetProcAddress(module, MAKEINTRESOURCEA(22)));
    const auto three = MakeFacets(3, -1.5f, 2.0f, 0.5f);
    struct Row {
        const char* name;
        std::string text;
        int counted, allocated;
        std::vector<Facet> stored;
    } rows[] = {
        {"three facets", AsciiStl(three), 3, 3, three},
        {"CRLF", AsciiStl(three, "\r\n"), 3, 3, three},
        {"fewer allocated than counted", AsciiStl(three), 3, 2, {three[0], three[1]}},
        {"vertex lines after the last facet", AsciiWithDanglingVertices(three), 3, 3, three},
        {"long lines", AsciiWithLongLines(three), 3, 3, three},
        {"no facets", "solid x\nendsolid x\n", 0, 0, {}},
    };
    // geo021 must return 0 and the count. geo022 returns the number of facets stored, which in
    // these rows is the smaller of the count and `allocated`.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto* bytes = reinterpret_cast<const unsigned char*>(r.text.data());
        const int size = static_cast<int>(r.text.size());
        int facets = -1;
        EXPECT_EQ(0, geo021(bytes, size, &facets));
        EXPECT_EQ(r.counted, facets);
        MeshArrays mesh(r.allocated);
        EXPECT_EQ(int(r.stored.size()),
                  geo022(bytes, size, r.allocated, mesh.vertices.data(), mesh.normals.data(), mesh.box.data()));
        mesh.ExpectFacets(r.stored);
        // Only a non-empty result has a box to check; what an empty one leaves is not tested here.
        if (!r.stored.empty()) {
            const std::vector<float> maxFirst = BoxMaxFirst(r.stored);
            // Buffer parsers store the minimum first, so each max-first pair is swapped.
            const float minFirst[6] = {maxFirst[1], maxFirst[0], maxFirst[3], maxFirst[2], maxFirst[5], maxFirst[4]};
            ExpectFloats(mesh.box.data(), std::vector<float>(minFirst, minFirst + 6), "box");
        }
    }
}

// geo012 returns 0 with the count when the buffer holds the header and every counted record, and
// 16 otherwise. Even on failure it must overwrite the -7 with 0. geo013 must then return 0 in
// every row, and with 0 facets the box must hold the buffer seeds.
TEST(StlReaderBuffers, CheckAndParse)
{
    const StlReaderApi& api = StlReader();
    ASSERT_TRUE(api.geo012 && api.geo013);
    const auto two = MakeFacets(2);
    const auto distant = MakeFacets(2, 2.0e6f, -3.0e6f, 1.5e6f);
    struct Row {
        const char* name;
        std::string bytes;
        int checkResult;
        int facets;
        std::vector<Facet> stored;
    } rows[] = {
        {"84 bytes, count 0", BinaryStl({}, "mesh", 0), 0, 0, {}},
        {"83 bytes", std::string(83, '\0'), 16, 0, {}},
        {"2 facets", BinaryStl(two), 0, 2, two},
        {"header starts with solid", BinaryStl(two, "solid link"), 0, 2, two},
        {"cut inside a record", BinaryStl(two, "mesh", 3) + std::string(20, '\0'), 16, 0, {}},
        {"count larger than the data", BinaryStl(two, "mesh", 1000), 16, 0, {}},
        {"beyond the box seeds", BinaryStl(distant), 0, 2, distant},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto* data = reinterpret_cast<const unsigned char*>(r.bytes.data());
        const int size = static_cast<int>(r.bytes.size());
        int facets = -7;
        EXPECT_EQ(api.geo012(data, size, &facets), r.checkResult);
        ASSERT_EQ(facets, r.facets);
        MeshArrays mesh(facets);
        EXPECT_EQ(api.geo013(data, size, facets, mesh.vertices.data(), mesh.normals.data(), mesh.box.data()), 0);
        mesh.ExpectFacets(r.stored);
        ExpectFloats(mesh.box.data(), BoxMinFirst(r.stored), "box");
    }
}

TEST(StlReaderBuffers, ParseStopsAtTheCallersFacetCountAndTheBufferEnd)
{
    const StlReaderApi& api = StlReader();
    const auto five = MakeFacets(5);
    const std::string bytes = BinaryStl(five);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // 84 + 50 × 3 + 49 = 283 bytes ends one byte short of record 4, so only 3 records may be
    // stored. geo013's result is not checked, only what it stored.
    struct Row {
        const char* name;
        int size;
        int facets;
        size_t stored;
    } rows[] = {
        {"caller allocated 2 of 5", static_cast<int>(bytes.size()), 2, 2},
        {"buffer ends inside record 4", 84 + 50 * 3 + 49, 5, 3},
        {"caller passes 0", static_cast<int>(bytes.size()), 0, 0},
        {"caller passes a negative count", static_cast<int>(bytes.size()), -1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A negative count gets arrays for 0 facets, so any store lands in the sentinel slot.
        MeshArrays mesh(std::max(r.facets, 0));
        api.geo013(data, r.size, r.facets, mesh.vertices.data(), mesh.normals.data(), mesh.box.data());
        const std::vector<Facet> expected(five.begin(), five.begin() + r.stored);
        mesh.ExpectFacets(expected);
        ExpectFloats(mesh.box.data(), BoxMinFirst(expected), "box");
    }
}

// x spans 10 to 30 and y -4 to 6, so the box centre is (20, 1). geo015, and geo014 with useGiven
// 0, move the facets by that centre, and geo014 also writes it to `centre`. useGiven 1 moves by
// the given (5, 5) and keeps it. With no facets nothing moves and `centre` becomes (0, 0).
TEST(StlReaderBuffers, CentringMovesXAndYOnly)
{
    const StlReaderApi& api = StlReader();
    ASSERT_TRUE(api.geo014 && api.geo015);
    // x spans 10..30, y -4..6, z -1..5.
    std::vector<Facet> mesh = MakeFacets(2);
    const float v0[9] = {10, -4, 1, 30, 0, 2, 20, 6, 3};
    const float v1[9] = {15, -1, 5, 25, 2, -1, 12, 5, 0};
    std::memcpy(mesh[0].v, v0, sizeof v0);
    std::memcpy(mesh[1].v, v1, sizeof v1);
    const std::string bytes = BinaryStl(mesh);
    const std::string empty = BinaryStl({}, "mesh", 0);
    struct Row {
        const char* name;
        const std::string* bytes;
        int useGiven;          // -1: geo015
        float centreIn[2];
        float dx, dy;          // expected move
        float centreOut[2];
    } rows[] = {
        {"geo015 on the box centre", &bytes, -1, {0, 0}, 20, 1, {0, 0}},
        {"geo014 on the box centre", &bytes, 0, {-3, -3}, 20, 1, {20, 1}},
        {"geo014 on a given centre", &bytes, 1, {5, 5}, 5, 5, {5, 5}},
        {"geo014 without facets", &empty, 0, {-3, -3}, 0, 0, {0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto* data = reinterpret_cast<const unsigned char*>(r.bytes->data());
        const int size = static_cast<int>(r.bytes->size());
        int facets = 0;
        // geo012 supplies the facet count, so the arrays match the buffer.
        ASSERT_EQ(api.geo012(data, size, &facets), 0);
        MeshArrays out(facets);
        float centre[2] = {r.centreIn[0], r.centreIn[1]};
        if (r.useGiven < 0)
            EXPECT_EQ(api.geo015(data, size, facets, out.vertices.data(), out.normals.data(), out.box.data()), 0);
        else
            EXPECT_EQ(api.geo014(data, size, facets, out.vertices.data(), out.normals.data(), out.box.data(),
                                 r.useGiven, centre), 0);
        // The expected facets are the originals with the move subtracted from x and y of every
        // vertex; z and the normals stay unchanged. The box is checked after the move.
        std::vector<Facet> moved(mesh.begin(), mesh.begin() + facets);
        for (Facet& f : moved) {
            for (int c = 0; c < 3; ++c) {
                f.v[3 * c] -= r.dx;
                f.v[3 * c + 1] -= r.dy;
            }
        }
        out.ExpectFacets(moved);
        ExpectFloats(out.box.data(), BoxMinFirst(moved), "box");
        if (r.useGiven >= 0)
            ExpectFloats(centre, {r.centreOut[0], r.centreOut[1]}, "centre");
    }
}

TEST(StlReaderExports, OrdinalsMatchNamesAndReservedOnesReturnOne)
{
    const HMODULE module = StlReader().module;
    ASSERT_NE(module, nullptr);
    // The ordinals with a real function. The rest, up to 20, are reserved.
    const int implemented[] = {1, 3, 6, 8, 12, 13, 14, 15};
    for (int n = 1; n <= 20; ++n) {
        char name[16];
        // Builds the names geo001 to geo020, zero-padded to three digits.
        std::snprintf(name, sizeof name, "geo%03d", n);
        SCOPED_TRACE(name);
        FARPROC byName = GetProcAddress(module, name);
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(byName, GetProcAddress(module, MAKEINTRESOURCEA(n)));
        if (std::find(std::begin(implemented), std::end(implemented), n) == std::end(implemented)) {
            // Each reserved export, called with no arguments, must return 1.
            EXPECT_EQ(reinterpret_cast<NoArgFn>(reinterpret_cast<void*>(byName))(), 1);
        }
    }
}
