#pragma once
// Copying binary STL records into the caller's arrays, shared by the file
// reader and the buffer parser.
#include "MeshBox.h"
#include "StlFormat.h"

#include <cstring>

// `records` whole 50-byte records from `data` to 9 vertex and 3 normal
// floats each; every vertex goes into the box.
inline void CopyStlRecords(const unsigned char* data, size_t records, float* verticesOut,
                           float* normalsOut, CMeshBox& box)
{
    for (size_t k = 0; k < records; ++k) {
        const unsigned char* record = data + k * stl::kRecordBytes;
        float values[stl::kRecordFloats];
        std::memcpy(values, record, sizeof values);
        std::memcpy(normalsOut + stl::kNormalFloats * k, values, 3 * sizeof(float));
        std::memcpy(verticesOut + stl::kVertexFloats * k, values + 3, 9 * sizeof(float));
        box.Add(values + 3);
        box.Add(values + 6);
        box.Add(values + 9);
    }
}
