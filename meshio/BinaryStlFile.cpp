#include "BinaryStlFile.h"

#include "MeshBox.h"
#include "StlFile.h"
#include "StlFormat.h"
#include "StlRecords.h"

#include <vector>

StlFileKind CBinaryStlFile::Probe(const char* path, int* countOut)
{
    CStlFile file;
    if (!file.Open(path))
        return StlFileKind::NotOpened;
    unsigned char head[stl::kDataOffset];
    file.ReadZeroFilled(head, sizeof head);
    const int32_t count = stl::ReadInt32(head + stl::kCountOffset);
    if (count == stl::FacetsForSize(file.Size())) {
        *countOut = count;
        return StlFileKind::Binary;
    }
    *countOut = 0;
    return StlFileKind::Ascii;
}

bool CBinaryStlFile::Read(const char* path, int facetLimit, float* verticesOut, float* normalsOut,
                          float* boxOut)
{
    CMeshBox box;
    CStlFile file;
    if (!file.Open(path)) {
        box.WriteMaxFirst(boxOut);
        return false;
    }
    unsigned char head[stl::kDataOffset];
    file.ReadZeroFilled(head, sizeof head);
    const int32_t count = stl::ReadInt32(head + stl::kCountOffset);
    long long wanted = count < facetLimit ? count : facetLimit;
    const size_t facets = wanted > 0 ? static_cast<size_t>(wanted) : 0;
    constexpr size_t kChunkRecords = 4096;
    std::vector<unsigned char> chunk(kChunkRecords * stl::kRecordBytes);
    for (size_t done = 0; done < facets;) {
        const size_t records = facets - done < kChunkRecords ? facets - done : kChunkRecords;
        file.ReadZeroFilled(chunk.data(), records * stl::kRecordBytes);
        CopyStlRecords(chunk.data(), records, verticesOut + stl::kVertexFloats * done,
                       normalsOut + stl::kNormalFloats * done, box);
        done += records;
    }
    box.WriteMaxFirst(boxOut);
    return true;
}
