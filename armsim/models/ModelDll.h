#pragma once
// The mesh-format calls of the robot loader: "StlReader.dll" in the program
// folder, loaded by its full path for every call and freed after it.
// Holds no state.
#include <string>

enum MeshFormat { MESH_FORMAT_STL = 1 };

// Own results besides the export's.
enum ModelDllResult {
    MODELDLL_NO_EXPORT = 1,
    MODELDLL_NO_LIBRARY = 2,
};

class CModelDll {
public:
    CModelDll() = default;
    virtual ~CModelDll() = default;

    // Full path of the format's library; empty for an unknown format.
    static std::string GetFormatLibraryName(int format);
    // geo012: 0 and *facets for a valid binary STL buffer.
    int CheckStlBuffer(const unsigned char* buffer, int size, int* facets);
    // geo015: parse and centre in X and Y.
    int ParseStlBuffer(const unsigned char* buffer, int size, int facets, float* vertices,
                       float* normals, float* box);
    // geo021: 0 and *facets "endfacet" lines of an ASCII STL buffer.
    int CountStlText(const unsigned char* buffer, int size, int* facets);
    // geo022: parses at most `facets` facets of an ASCII STL buffer; the
    // facets stored.
    int ParseStlText(const unsigned char* buffer, int size, int facets, float* vertices,
                     float* normals, float* box);
};
