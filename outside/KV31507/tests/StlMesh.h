#pragma once
// A binary STL as the workbench's STL reader takes it, with the checks a
// robot part mesh has to pass: closed, wound the same way all round, stored
// normals that match the winding, mirror symmetry.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

using StlPoint = std::array<float, 3>;

struct StlFacet {
    StlPoint normal;
    std::array<StlPoint, 3> vertex;
};

struct StlBox {
    StlPoint min;
    StlPoint max;
};

class CStlMesh {
public:
    // Takes the bytes of a binary STL: false unless they are the 80-byte
    // header, the facet count and exactly that many 50-byte facet records.
    bool Parse(const unsigned char* bytes, size_t size);

    size_t FacetCount() const { return m_facets.size(); }
    const std::vector<StlFacet>& Facets() const { return m_facets; }
    // A header that begins with "solid" or holds a line break makes some
    // readers take the file for ASCII STL.
    bool HeaderLooksAscii() const;
    // Edges (by exact coordinates) that are not run once in each direction
    // by exactly two facets: 0 for a closed, consistently wound mesh.
    size_t BadEdges() const;
    // Facets without area or whose stored normal is not the unit normal of
    // their counter-clockwise winding.
    size_t BadNormals() const;
    // Signed volume: positive when the facets face outwards.
    double Volume() const;
    // Whether the mirror across the plane through the origin normal to
    // axis (0 x, 1 y, 2 z) maps every facet onto a facet (to 0.001).
    bool IsMirrorSymmetric(int axis) const;
    StlBox Bounds() const;

private:
    std::string m_header;
    std::vector<StlFacet> m_facets;
};
