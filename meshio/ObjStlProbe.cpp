/*
 * Tells text from binary STL by a newline byte in the header, then counts facets: the binary
 * header count must match the file size, and text is counted by CAsciiStlFile. Each function opens
 * the file on its own.
 */
#include "ObjStlProbe.h"

#include "AsciiStlFile.h"
#include "StlFile.h"
#include "StlFormat.h"

namespace {

int CountBinaryFacets(const char* path, int* facetsOut)
{
    CStlFile file;
    if (!file.Open(path))
        return OBJ_BINARY_REOPEN_FAILED;
    const long long size = file.Size();
    // 84 bytes so that the count lands at its file offset; the 80 header bytes are read first and
    // are otherwise unused.
    unsigned char head[stl::kDataOffset];
    if (file.Read(head, stl::kHeaderBytes) < stl::kHeaderBytes)
        return OBJ_HEADER_SHORT;
    if (file.Read(head + stl::kCountOffset, 4) < 4)
        return OBJ_COUNT_MISSING;
    const int32_t count = stl::ReadInt32(head + stl::kCountOffset);
    // A 184-byte file has room for (184 - 84) / 50 = 2 records, so only a header count of 2
    // passes.
    if (count != stl::FacetsForSize(size))
        return OBJ_COUNT_MISMATCH;
    if (facetsOut)
        *facetsOut = count;
    return OBJ_COUNT_BINARY;
}

}  // namespace

int CObjStlProbe::CountHeaderNewlines(const unsigned char* head80)
{
    int newlines = 0;
    for (size_t i = 1; i < stl::kHeaderBytes; ++i)
        newlines += head80[i] == '\n';
    return newlines;
}

bool CObjStlProbe::HeaderIsText(const char* path, bool* notOpenedOut)
{
    CStlFile file;
    *notOpenedOut = !file.Open(path);
    if (*notOpenedOut)
        return false;
    unsigned char head[stl::kDataOffset];
    // A file shorter than 84 bytes leaves zeros, which are never newlines, so it tests as binary.
    file.ReadZeroFilled(head, sizeof head);
    return CountHeaderNewlines(head) > 0;
}

int CObjStlProbe::CountFacets(const char* path, int* facetsOut)
{
    bool notOpened = false;
    const bool text = HeaderIsText(path, &notOpened);
    if (notOpened)
        return OBJ_NOT_OPENED;
    if (!text)
        return CountBinaryFacets(path, facetsOut);
    int lines = 0;
    if (!CAsciiStlFile::CountFacets(path, &lines))
        return OBJ_ASCII_REOPEN_FAILED;
    if (facetsOut)
        *facetsOut = lines;
    return OBJ_COUNT_ASCII;
}

int CObjStlProbe::FacetLimit(const char* path)
{
    int facets = 0;
    const int result = CountFacets(path, &facets);
    return result == OBJ_COUNT_ASCII || result == OBJ_COUNT_BINARY ? facets : 0;
}

int CObjStlProbe::AsciiReadLimit(const char* path)
{
    bool notOpened = false;
    // A text header sets no bound here; the reader's own count limits it.
    if (HeaderIsText(path, &notOpened))
        return 0x7FFFFFFF;
    return notOpened ? 0 : FacetLimit(path);
}
