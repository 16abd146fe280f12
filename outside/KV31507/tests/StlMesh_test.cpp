// The mesh checks themselves must see the faults they are there for, or the
// part tests would pass on anything.
#include "StlMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Facets = std::vector<std::array<StlPoint, 3>>;

// A cube centred on the origin, every facet counter-clockwise from outside.
// Each face is a fan about its centre, so that a mirror maps facets onto
// facets (two facets a face would swap their diagonal under the mirror).
Facets Cube()
{
    const StlPoint c[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                           {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
    Facets facets;
    for (const auto& q : quads) {
        StlPoint centre{};
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 3; ++k)
                centre[k] += c[q[i]][k] / 4.0f;
        for (int i = 0; i < 4; ++i)
            facets.push_back({centre, c[q[i]], c[q[(i + 1) % 4]]});
    }
    return facets;
}

// Binary STL bytes with normals from the winding.
std::vector<unsigned char> Stl(const Facets& facets)
{
    std::vector<unsigned char> out(84, 0);
    int32_t count = static_cast<int32_t>(facets.size());
    std::memcpy(out.data() + 80, &count, 4);
    for (const auto& f : facets) {
        float ux = f[1][0] - f[0][0], uy = f[1][1] - f[0][1], uz = f[1][2] - f[0][2];
        float vx = f[2][0] - f[0][0], vy = f[2][1] - f[0][1], vz = f[2][2] - f[0][2];
        float n[3] = {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
        float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        float record[12] = {n[0] / length, n[1] / length, n[2] / length};
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k)
                record[3 + 3 * i + k] = f[i][k];
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(record);
        out.insert(out.end(), bytes, bytes + sizeof record);
        out.push_back(0);
        out.push_back(0);
    }
    return out;
}

TEST(StlMeshChecks, SeeOpenFlippedAndLopsidedMeshes)
{
    struct Case {
        const char* fault;
        std::function<void(Facets&)> spoil;
        bool closed, outward, symmetricX;
    };
    const Case cases[] = {
        {"none", [](Facets&) {}, true, true, true},
        {"a facet missing", [](Facets& f) { f.pop_back(); }, false, true, false},
        {"a facet turned round", [](Facets& f) { std::swap(f[0][1], f[0][2]); }, false, true, false},
        {"inside out", [](Facets& f) { for (auto& t : f) std::swap(t[1], t[2]); }, true, false, true},
        {"one corner moved", [](Facets& f) { for (auto& t : f) for (auto& p : t)
                                 if (p[0] > 0 && p[1] > 0 && p[2] > 0) p[0] = 1.5f; },
         true, true, false},
    };
    for (const Case& c : cases) {
        Facets facets = Cube();
        c.spoil(facets);
        std::vector<unsigned char> bytes = Stl(facets);
        CStlMesh mesh;
        ASSERT_TRUE(mesh.Parse(bytes.data(), bytes.size())) << c.fault;
        EXPECT_EQ(mesh.BadEdges() == 0, c.closed) << c.fault;
        EXPECT_EQ(mesh.Volume() > 0.0, c.outward) << c.fault;
        EXPECT_EQ(mesh.IsMirrorSymmetric(0), c.symmetricX) << c.fault;
        EXPECT_EQ(mesh.BadNormals(), 0u) << c.fault;
    }
    std::vector<unsigned char> bytes = Stl(Cube());
    CStlMesh mesh;
    EXPECT_FALSE(mesh.Parse(bytes.data(), bytes.size() - 1)) << "a cut-off record";
    bytes[80] = 13;
    EXPECT_FALSE(mesh.Parse(bytes.data(), bytes.size())) << "a count the size does not hold";
}

}  // namespace
