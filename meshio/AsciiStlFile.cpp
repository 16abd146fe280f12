/*
 * Counts and reads ASCII STL text from a path, an opened file or a byte buffer; each entry point
 * wraps its source in a CStlLineReader and runs CountLines or ReadLines over it. Both classify
 * lines with the same ClassifyStlLine, so the count a caller allocates for matches the count the
 * CAsciiFacetSink sees while reading. The sink decides what is stored; the file readers write the
 * box max-first and ReadText min-first.
 */
#include "AsciiStlFile.h"

#include "AsciiFacetSink.h"

#include "BinaryStlFile.h"
#include "MeshBox.h"
#include "StlFile.h"
#include "StlFormat.h"
#include "StlLineReader.h"
#include "StlText.h"

long long CAsciiStlFile::CountLines(CStlLineReader& lines)
{
    std::string_view line;
    long long count = 0;
    while (lines.Next(line)) {
        // Only lines classified as EndFacet count, whatever their position inside a facet.
        if (ClassifyStlLine(line) == StlLineKind::EndFacet)
            ++count;
    }
    return count;
}

// A count beyond int range cannot be allocated by any caller anyway.
static int ClampCount(long long count) { return count > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(count); }

bool CAsciiStlFile::CountFacets(const char* path, int* facetsOut)
{
    CStlFile file;
    if (!file.Open(path))
        return false;
    CStlLineReader lines(file);
    *facetsOut = ClampCount(CountLines(lines));
    return true;
}

bool CAsciiStlFile::CountFacets(CStlFile& file, int* facetsOut)
{
    if (!file.Rewind())
        return false;
    CStlLineReader lines(file);
    *facetsOut = ClampCount(CountLines(lines));
    return true;
}

int CAsciiStlFile::CountTextFacets(const unsigned char* text, int size)
{
    // A zero or negative size reads as an empty buffer, giving a count of 0.
    CStlLineReader lines(text, size > 0 ? static_cast<size_t>(size) : 0);
    return ClampCount(CountLines(lines));
}

namespace {

// A "vertex" line gives the facet's first vertex; the next two lines give
// the second and third whatever their first word is.
void ReadFacetVertices(CStlLineReader& lines, std::string_view firstLine, CAsciiFacetSink& sink)
{
    std::string_view line = firstLine;
    for (int corner = 0; corner < 3; ++corner) {
        if (corner > 0) {
            // Input ending mid-facet leaves its remaining corners unset; with no NextFacet,
            // Facets() does not count that facet.
            if (!lines.Next(line))
                return;
            // These lines never reach the switch in ReadLines, yet CountLines counted them, so the
            // sink must count them here for both counts to agree.
            if (ClassifyStlLine(line) == StlLineKind::EndFacet)
                sink.CountEndFacetLine();
        }
        float xyz[3];
        ReadStlLineFloats(line, 1, xyz);
        sink.SetCorner(corner, xyz);
    }
}

}  // namespace

long long CAsciiStlFile::ReadLines(CStlLineReader& lines, int facetLimit, float* verticesOut,
                                   float* normalsOut, CMeshBox& box)
{
    // The sink bounds every write by both facetLimit and the "endfacet" lines seen so far.
    CAsciiFacetSink sink(verticesOut, normalsOut, facetLimit, box);
    std::string_view line;
    while (lines.Next(line)) {
        switch (ClassifyStlLine(line)) {
        case StlLineKind::Facet: {
            float normal[3];
            ReadStlLineFloats(line, 2, normal);
            sink.SetNormal(normal);
            break;
        }
        case StlLineKind::Vertex:
            // This consumes the facet's next two lines as well.
            ReadFacetVertices(lines, line, sink);
            break;
        case StlLineKind::EndFacet:
            // Counting first lets the sink flush the current facet into index m_facet before
            // NextFacet advances it.
            sink.CountEndFacetLine();
            sink.NextFacet();
            break;
        case StlLineKind::Other:
            break;
        }
    }
    // Capped at facetLimit, so the result fits an int.
    return sink.Facets();
}

bool CAsciiStlFile::Read(const char* path, int facetLimit, float* verticesOut, float* normalsOut,
                         float* boxOut)
{
    CStlFile file;
    if (!file.Open(path))
        return false;
    CStlLineReader lines(file);
    CMeshBox box;
    // The stored count is not needed here; the arrays and box hold the result.
    ReadLines(lines, facetLimit, verticesOut, normalsOut, box);
    box.WriteMaxFirst(boxOut);
    return true;
}

void CAsciiStlFile::Read(CStlFile& file, const CStlFileStart& start, int facetLimit,
                         float* verticesOut, float* normalsOut, float* boxOut)
{
    CMeshBox box;
    // When the whole file is already in memory, it is parsed from those bytes and the file is not
    // read a second time.
    if (start.HoldsWholeFile()) {
        CStlLineReader lines(start.Data(), start.BytesRead());
        ReadLines(lines, facetLimit, verticesOut, normalsOut, box);
    } else {
        file.Rewind();
        CStlLineReader lines(file);
        ReadLines(lines, facetLimit, verticesOut, normalsOut, box);
    }
    box.WriteMaxFirst(boxOut);
}

int CAsciiStlFile::ReadText(const unsigned char* text, int size, int facetLimit, float* verticesOut,
                            float* normalsOut, float* boxOut)
{
    CStlLineReader lines(text, size > 0 ? static_cast<size_t>(size) : 0);
    CMeshBox box;
    const long long stored = ReadLines(lines, facetLimit, verticesOut, normalsOut, box);
    // Min-first order, unlike the two file readers.
    box.WriteMinFirst(boxOut);
    return static_cast<int>(stored);
}
