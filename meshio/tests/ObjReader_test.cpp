// ObjReader.dll: its own binary-or-ASCII test (a newline in the header means
// text) and result codes, over the same kinds of files as StlReader.
#include "MeshTestSupport.h"

#include <TestSupport.h>
#include <gtest/gtest.h>

using namespace meshtest;

// For each row: write the file or leave it out, count it with inforeadin, allocate the count (a
// negative one as 0), read with readinOBJ, then check the stored facets and the box. Unlike
// StlReader, a header with a newline counts as text (result 1, 0 facets), and a count beyond the
// data already fails at the count with 16.
TEST(ObjReaderFiles, CountThenReadFillsExactlyTheCountedFacets)
{
    const ObjReaderApi& api = ObjReader();
    ASSERT_TRUE(api.inforeadin && api.readinOBJ);
    const auto two = MakeFacets(2);
    const auto three = MakeFacets(3, 0.5f, -8.0f, 100.0f);
    struct Row {
        const char* name;
        std::string bytes;
        bool exists;
        int countResult;           // inforeadin
        int facets;                // -7: left unchanged
        int readResult;            // readinOBJ
        std::vector<Facet> stored;
    } rows[] = {
        {"missing file", "", false, 10, -7, 10, {}},
        {"84 bytes, count 0", BinaryStl({}, "mesh", 0), true, 2, 0, 0, {}},
        {"35 bytes: header short", std::string(35, '\0'), true, 14, -7, 0, {}},
        {"82 bytes: count missing", std::string(82, '\0'), true, 15, -7, 0, {}},
        {"count larger than the data", BinaryStl(two, "mesh", 1000), true, 16, -7, 0, {}},
        {"binary, 2 facets", BinaryStl(two), true, 2, 2, 0, two},
        {"binary, header starts with solid", BinaryStl(two, "solid arm_link1"), true, 2, 2, 0, two},
        {"binary, header solid with newline", BinaryStl(two, "solid arm\nfrom cad"), true, 1, 0, 0, {}},
        {"ASCII, 3 facets", AsciiStl(three), true, 1, 3, 0, three},
        {"ASCII with long lines", AsciiWithLongLines(three), true, 1, 3, 0, three},
        {"ASCII with vertex lines after the last facet", AsciiWithDanglingVertices(two), true, 1, 2, 0, two},
    };
    wbtest::TempFolder folder;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string path = folder.File(r.exists ? "part.stl" : "absent.stl");
        if (r.exists)
            folder.Write("part.stl", r.bytes);
        // -7 shows whether inforeadin wrote a count. The failing rows expect it left unchanged.
        int facets = -7;
        EXPECT_EQ(api.inforeadin(path.c_str(), &facets), r.countResult);
        // ASSERT ends the test on a wrong count, because the arrays below are sized from it.
        ASSERT_EQ(facets, r.facets);

        MeshArrays mesh(facets < 0 ? 0 : facets);
        EXPECT_EQ(api.readinOBJ(path.c_str(), 0, mesh.vertices.data(), mesh.normals.data(), mesh.box.data()),
                  r.readResult);
        mesh.ExpectFacets(r.stored);
        // With no file the box stays sentinel. Otherwise an empty result must leave the file
        // seeds.
        ExpectFloats(mesh.box.data(), r.exists ? BoxMaxFirst(r.stored) : std::vector<float>(6, kSentinel), "box");
    }
}

// The two direct readers differ on a missing file. readinBin returns 3 and seeds the box, while
// readinASC returns 1 and leaves the box untouched.
TEST(ObjReaderFiles, DirectReadersReportTheirOpenFailure)
{
    const ObjReaderApi& api = ObjReader();
    const std::string missing = wbtest::TempFolder().File("gone.stl");
    MeshArrays bin(0), asc(0);
    EXPECT_EQ(api.readinBin(missing.c_str(), 0, bin.vertices.data(), bin.normals.data(), bin.box.data()), 3);
    ExpectFloats(bin.box.data(), BoxMaxFirst({}), "seeded box");
    EXPECT_EQ(api.readinASC(missing.c_str(), 0, asc.vertices.data(), asc.normals.data(), asc.box.data()), 1);
    ExpectFloats(asc.box.data(), std::vector<float>(6, kSentinel), "untouched box");
}

TEST(ObjReaderExports, OrdinalsMatchNames)
{
    const HMODULE module = ObjReader().module;
    ASSERT_NE(module, nullptr);
    const char* names[] = {"inforeadin", "readinOBJ", "readinBin", "readinASC"};
    // Ordinals 1 to 4 must resolve to the same addresses as the names, in this order.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(names[n - 1]);
        FARPROC byName = GetProcAddress(module, names[n - 1]);
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(byName, GetProcAddress(module, MAKEINTRESOURCEA(n)));
    }
}
