#include "AsciiStlFile.h"

#include "MeshBox.h"
#include "StlFile.h"
#include "StlFormat.h"
#include "StlLineReader.h"
#include "StlText.h"

bool CAsciiStlFile::CountFacets(const char* path, int* facetsOut)
{
    CStlFile file;
    if (!file.Open(path))
        return false;
    CStlLineReader lines(file);
    std::string_view line;
    long long count = 0;
    while (lines.Next(line)) {
        if (ClassifyStlLine(line) == StlLineKind::EndFacet)
            ++count;
    }
    // A count beyond int range cannot be allocated by any caller anyway.
    *facetsOut = count > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(count);
    return true;
}

namespace {

// A "vertex" line gives the facet's first vertex; the next two lines give
// the second and third whatever their first word is.
void ReadFacetVertices(CStlLineReader& lines, std::string_view firstLine, float* facetOut,
                       CMeshBox& box)
{
    std::string_view line = firstLine;
    for (int corner = 0; corner < 3; ++corner) {
        if (corner > 0 && !lines.Next(line))
            return;
        float xyz[3];
        ReadStlLineFloats(line, 1, xyz);
        if (facetOut) {
            float* out = facetOut + 3 * corner;
            out[0] = xyz[0];
            out[1] = xyz[1];
            out[2] = xyz[2];
            box.Add(xyz);
        }
    }
}

}  // namespace

bool CAsciiStlFile::Read(const char* path, int facetLimit, float* verticesOut, float* normalsOut,
                         float* boxOut)
{
    CStlFile file;
    if (!file.Open(path))
        return false;
    CStlLineReader lines(file);
    CMeshBox box;
    std::string_view line;
    long long facet = 0;
    while (lines.Next(line)) {
        const bool stored = facet < facetLimit;
        switch (ClassifyStlLine(line)) {
        case StlLineKind::Facet:
            if (stored)
                ReadStlLineFloats(line, 2, normalsOut + stl::kNormalFloats * facet);
            break;
        case StlLineKind::Vertex:
            ReadFacetVertices(lines, line, stored ? verticesOut + stl::kVertexFloats * facet : nullptr,
                              box);
            break;
        case StlLineKind::EndFacet:
            ++facet;
            break;
        case StlLineKind::Other:
            break;
        }
    }
    box.WriteMaxFirst(boxOut);
    return true;
}
