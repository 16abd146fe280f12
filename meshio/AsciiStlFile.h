#pragma once
// ASCII STL files: counting their facets and reading them into the caller's
// arrays (9 vertex floats and 3 normal floats a facet, a 6-float box).
class CAsciiStlFile {
public:
    // Counts the lines whose first word is "endfacet". False when the file
    // cannot be opened (facetsOut untouched).
    static bool CountFacets(const char* path, int* facetsOut);

    // Reads facets into the arrays, storing none at an index of facetLimit
    // or above: the caller allocated for the count that its counting call
    // reported, and a crafted file (vertex lines after the last "endfacet")
    // must not make the reader write past that. The box is written in the
    // order [maxX, minX, maxY, minY, maxZ, minZ] from the stored vertices.
    // False when the file cannot be opened (arrays and box untouched).
    static bool Read(const char* path, int facetLimit, float* verticesOut, float* normalsOut,
                     float* boxOut);
};
