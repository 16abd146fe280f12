/*
 * Reads a binary STL into a header and a facet list, then runs structural checks over those
 * facets. Parse fills the header and facets that every other method reads, so the checks report on
 * the last parse. A failed parse leaves both empty. Edge matching compares exact float bits, while
 * mirror matching rounds to 0.001, so tiny coordinate differences can fail one check and pass the
 * other.
 */
#include "StlMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>

namespace {

constexpr size_t kHeaderBytes = 80;
constexpr size_t kRecordBytes = 50;

using EdgeKey = std::array<uint32_t, 6>;
using FacetKey = std::array<long long, 9>;

// Copies the float's bytes, so edges match only on identical values; 0.0 and -0.0 give different
// keys.
uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

EdgeKey Edge(const StlPoint& a, const StlPoint& b)
{
    return {Bits(a[0]), Bits(a[1]), Bits(a[2]), Bits(b[0]), Bits(b[1]), Bits(b[2])};
}

// Vertices rounded to 0.001 and the facet rotated to start at its smallest
// vertex, so equal facets give equal keys whichever vertex they list first.
FacetKey Key(const StlPoint& a, const StlPoint& b, const StlPoint& c)
{
    std::array<std::array<long long, 3>, 3> v;
    const StlPoint* points[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            v[i][k] = std::llround((*points[i])[k] * 1000.0);
    // Arrays compare lexicographically. Rotating rather than sorting keeps the cyclic order, so a
    // facet with reversed winding gets a different key.
    int first = static_cast<int>(std::min_element(v.begin(), v.end()) - v.begin());
    FacetKey key;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            key[3 * i + k] = v[(first + i) % 3][k];
    return key;
}

// Not normalised: the result's length is twice the facet's area.
std::array<double, 3> Cross(const StlFacet& f)
{
    const StlPoint &a = f.vertex[0], &b = f.vertex[1], &c = f.vertex[2];
    double ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
    double vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
    return {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
}

}  // namespace

bool CStlMesh::Parse(const unsigned char* bytes, size_t size)
{
    m_facets.clear();
    m_header.clear();
    if (!bytes || size < kHeaderBytes + 4)
        return false;
    int32_t count;
    std::memcpy(&count, bytes + kHeaderBytes, sizeof count);
    // Missing or trailing bytes fail; for example, 12 facets need exactly 80 + 4 + 600 = 684
    // bytes.
    if (count < 0 || size != kHeaderBytes + 4 + kRecordBytes * static_cast<size_t>(count))
        return false;
    m_header.assign(reinterpret_cast<const char*>(bytes), kHeaderBytes);
    m_facets.resize(static_cast<size_t>(count));
    for (size_t k = 0; k < m_facets.size(); ++k) {
        float v[12];
        // Twelve floats hold the normal and then the three vertices; the last two bytes of each
        // record are skipped.
        std::memcpy(v, bytes + kHeaderBytes + 4 + kRecordBytes * k, sizeof v);
        m_facets[k].normal = {v[0], v[1], v[2]};
        for (int i = 0; i < 3; ++i)
            m_facets[k].vertex[i] = {v[3 + 3 * i], v[4 + 3 * i], v[5 + 3 * i]};
    }
    return true;
}

bool CStlMesh::HeaderLooksAscii() const
{
    return m_header.compare(0, 5, "solid") == 0 || m_header.find_first_of("\r\n") != std::string::npos;
}

size_t CStlMesh::BadEdges() const
{
    std::map<EdgeKey, int> directed;
    for (const StlFacet& f : m_facets)
        for (int i = 0; i < 3; ++i)
            ++directed[Edge(f.vertex[i], f.vertex[(i + 1) % 3])];
    size_t bad = 0;
    for (const auto& [key, count] : directed) {
        EdgeKey reverse = {key[3], key[4], key[5], key[0], key[1], key[2]};
        auto back = directed.find(reverse);
        // Each directed edge must occur exactly once, with its reverse also exactly once. An edge
        // without its partner is counted from its own side, so one missing facet gives 3.
        if (count != 1 || back == directed.end() || back->second != 1)
            ++bad;
    }
    return bad;
}

size_t CStlMesh::BadNormals() const
{
    size_t bad = 0;
    for (const StlFacet& f : m_facets) {
        std::array<double, 3> n = Cross(f);
        double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (length < 1e-9) {
            ++bad;
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            // Each component of the unit cross product must be within 0.001 of the stored normal.
            if (std::fabs(n[k] / length - f.normal[k]) > 1e-3) {
                ++bad;
                break;
            }
        }
    }
    return bad;
}

double CStlMesh::Volume() const
{
    double total = 0.0;
    for (const StlFacet& f : m_facets) {
        const StlPoint &a = f.vertex[0], &b = f.vertex[1], &c = f.vertex[2];
        // Adds each facet's triple product a·(b×c), six times the signed volume of its tetrahedron
        // with the origin. For a closed mesh the total does not depend on where the origin is.
        total += a[0] * (double(b[1]) * c[2] - double(b[2]) * c[1]) -
                 a[1] * (double(b[0]) * c[2] - double(b[2]) * c[0]) +
                 a[2] * (double(b[0]) * c[1] - double(b[1]) * c[0]);
    }
    return total / 6.0;
}

bool CStlMesh::IsMirrorSymmetric(int axis) const
{
    std::set<FacetKey> facets;
    for (const StlFacet& f : m_facets)
        facets.insert(Key(f.vertex[0], f.vertex[1], f.vertex[2]));
    for (const StlFacet& f : m_facets) {
        std::array<StlPoint, 3> m = f.vertex;
        for (StlPoint& p : m)
            p[axis] = -p[axis];
        // A mirror reverses the winding; list the image counter-clockwise again.
        if (!facets.count(Key(m[0], m[2], m[1])))
            return false;
    }
    // An empty mesh returns true, since no facet is checked; duplicate facets collapse into one
    // key in the set.
    return true;
}

StlBox CStlMesh::Bounds() const
{
    // With no facets the box stays inverted, with min above max.
    StlBox box{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    for (const StlFacet& f : m_facets)
        for (const StlPoint& p : f.vertex)
            for (int k = 0; k < 3; ++k) {
                box.min[k] = std::min(box.min[k], p[k]);
                box.max[k] = std::max(box.max[k], p[k]);
            }
    return box;
}
