#pragma once
// Layout of a binary STL file (little-endian, IEEE float32) and the result
// codes of the mesh readers' exports.
#include <cstddef>
#include <cstdint>

namespace stl {

constexpr size_t kHeaderBytes = 80;     // free text, ignored
constexpr size_t kCountOffset = 80;     // int32 facet count
constexpr size_t kDataOffset = 84;      // first facet record
constexpr size_t kRecordBytes = 50;     // 12 normal + 36 vertices + 2 attribute
constexpr size_t kRecordFloats = 12;    // normal, then three vertices
constexpr size_t kVertexFloats = 9;     // per facet in the caller's vertex array
constexpr size_t kNormalFloats = 3;     // per facet in the caller's normal array
constexpr size_t kBoxFloats = 6;

// Facet count that a binary file or buffer of `size` bytes has room for, as
// the format test computes it: (size - 84) / 50 truncated toward zero, so a
// file of 35 to 133 bytes gives 0 and anything shorter gives -1 or less.
inline long long FacetsForSize(long long size)
{
    return (size - static_cast<long long>(kDataOffset)) / static_cast<long long>(kRecordBytes);
}

inline int32_t ReadInt32(const unsigned char* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace stl

// Results of the StlReader exports (geo001 .. geo020).
enum StlReaderResult {
    STL_OK = 0,
    STL_COUNT_ASCII = 1,        // geo001: ASCII file, facets = "endfacet" lines
    STL_COUNT_BINARY = 2,       // geo001: binary file (or not opened, facets 0)
    STL_ASCII_NOT_OPENED = 1,   // geo008
    STL_BINARY_NOT_OPENED = 3,  // geo006
    STL_ASCII_REOPEN_FAILED = 11,
    STL_BUFFER_INVALID = 16,    // geo012
    STL_NOT_IMPLEMENTED = 1,
};

// Results of the ObjReader exports.
enum ObjReaderResult {
    OBJ_OK = 0,
    OBJ_COUNT_ASCII = 1,
    OBJ_COUNT_BINARY = 2,
    OBJ_NOT_OPENED = 10,
    OBJ_ASCII_REOPEN_FAILED = 11,
    OBJ_BINARY_REOPEN_FAILED = 12,
    OBJ_HEADER_SHORT = 14,
    OBJ_COUNT_MISSING = 15,
    OBJ_COUNT_MISMATCH = 16,
};
