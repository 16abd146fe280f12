/*
 * Parses an in-memory binary STL into the caller's arrays, clamping the record count three ways
 * before copying; ParseCentred then shifts X and Y and rebuilds those box axes from the moved
 * vertices.
 */
#include "StlBuffer.h"

#include "MeshBox.h"
#include "StlFormat.h"
#include "StlRecords.h"

namespace {

size_t RecordsToParse(const unsigned char* buffer, int size, int facets)
{
    // A null or short buffer, or no room in the caller's arrays, parses nothing.
    if (!buffer || size < static_cast<int>(stl::kDataOffset) || facets <= 0)
        return 0;
    const long long count = stl::ReadInt32(buffer + stl::kCountOffset);
    long long records = stl::FacetsForSize(size);
    // Example: size 184, header count 5 and facets 10 give min(2, 5, 10) = 2 records; a negative
    // header count ends at 0.
    if (count < records)
        records = count;
    if (facets < records)
        records = facets;
    return records > 0 ? static_cast<size_t>(records) : 0;
}

size_t ParseInto(const unsigned char* buffer, int size, int facets, float* verticesOut,
                 float* normalsOut, CMeshBox& box)
{
    const size_t records = RecordsToParse(buffer, size, facets);
    CopyStlRecords(buffer + stl::kDataOffset, records, verticesOut, normalsOut, box);
    return records;
}

void MoveXY(float* vertices, size_t facets, float dx, float dy, CMeshBox& box)
{
    // Only X and Y are cleared, so Z keeps its extent from the parse, which the shift leaves
    // unchanged.
    box.ResetAxis(0);
    box.ResetAxis(1);
    const size_t points = facets * 3;
    for (size_t i = 0; i < points; ++i) {
        // Each facet holds three points of three floats, hence the stride of 3 over facets * 3
        // points.
        float* p = vertices + 3 * i;
        p[0] -= dx;
        p[1] -= dy;
        box.AddXY(p[0], p[1]);
    }
}

}  // namespace

bool CStlBuffer::Check(const unsigned char* buffer, int size, int* facetsOut)
{
    const bool valid = buffer && size >= static_cast<int>(stl::kDataOffset) &&
                       stl::ReadInt32(buffer + stl::kCountOffset) == stl::FacetsForSize(size);
    if (facetsOut)
        *facetsOut = valid ? static_cast<int>(stl::FacetsForSize(size)) : 0;
    return valid;
}

int CStlBuffer::Parse(const unsigned char* buffer, int size, int facets, float* verticesOut,
                      float* normalsOut, float* boxOut)
{
    CMeshBox box;
    const size_t records = ParseInto(buffer, size, facets, verticesOut, normalsOut, box);
    box.WriteMinFirst(boxOut);
    return static_cast<int>(records);
}

int CStlBuffer::ParseCentred(const unsigned char* buffer, int size, int facets, float* verticesOut,
                             float* normalsOut, float* boxOut, bool useGiven, float* centreInOut)
{
    CMeshBox box;
    const size_t records = ParseInto(buffer, size, facets, verticesOut, normalsOut, box);
    float parsed[stl::kBoxFloats];
    box.WriteMinFirst(parsed);
    // Midpoint of the parsed box: minX -2 and maxX 6 give cx = 2.
    float cx = (parsed[0] + parsed[1]) / 2.0f;
    float cy = (parsed[2] + parsed[3]) / 2.0f;
    // A given centre replaces the box centre; otherwise the computed one is reported back.
    if (useGiven && centreInOut) {
        cx = centreInOut[0];
        cy = centreInOut[1];
    } else if (centreInOut) {
        centreInOut[0] = cx;
        centreInOut[1] = cy;
    }
    MoveXY(verticesOut, records, cx, cy, box);
    box.WriteMinFirst(boxOut);
    return static_cast<int>(records);
}
