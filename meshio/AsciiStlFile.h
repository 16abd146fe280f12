#pragma once
// ASCII STL files: counting their facets and reading them into the caller's
// arrays (9 vertex floats and 3 normal floats a facet, a 6-float box), from
// the file or from its bytes already in memory.
class CMeshBox;
class CStlFile;
class CStlFileStart;
class CStlLineReader;

class CAsciiStlFile {
public:
    // Counts the lines whose first word is "endfacet". False when the file
    // cannot be opened (facetsOut untouched).
    static bool CountFacets(const char* path, int* facetsOut);

    // Reads facets into the arrays. A facet is stored only at an index below
    // both the file's "endfacet" line count (what CountFacets reports, and
    // so what the caller allocated for) and facetLimit: a crafted file, with
    // vertex lines after the last "endfacet", must not make the reader write
    // past the caller's arrays. The box is written in the order [maxX, minX,
    // maxY, minY, maxZ, minZ] from the stored vertices. False when the file
    // cannot be opened (arrays and box untouched).
    static bool Read(const char* path, int facetLimit, float* verticesOut, float* normalsOut,
                     float* boxOut);

    // CountFacets on a file already opened, read again from its start;
    // false when it cannot be rewound (facetsOut untouched).
    static bool CountFacets(CStlFile& file, int* facetsOut);
    // Read on a file already opened, whose first bytes are in `start`: from
    // those bytes when they are the whole file, else from the file read
    // again from its start.
    static void Read(CStlFile& file, const CStlFileStart& start, int facetLimit, float* verticesOut,
                     float* normalsOut, float* boxOut);

    // The same two on the `size` bytes at `text`, split into lines as the
    // file is. ReadText writes the box in the order [minX, maxX, minY, maxY,
    // minZ, maxZ], as the binary buffer parsers do, and returns the facets
    // stored.
    static int CountTextFacets(const unsigned char* text, int size);
    static int ReadText(const unsigned char* text, int size, int facetLimit, float* verticesOut,
                        float* normalsOut, float* boxOut);

private:
    static long long CountLines(CStlLineReader& lines);
    static long long ReadLines(CStlLineReader& lines, int facetLimit, float* verticesOut,
                               float* normalsOut, CMeshBox& box);
};
