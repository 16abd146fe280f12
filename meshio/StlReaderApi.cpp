// StlReader.dll: binary and ASCII STL files and in-memory binary and ASCII
// STL into the caller's vertex, normal and box arrays. Between calls it
// keeps only what each thread's counting calls reported (CStlCountMemory).
#include "AsciiStlFile.h"
#include "BinaryStlFile.h"
#include "StlBuffer.h"
#include "StlCountMemory.h"
#include "MeshBox.h"
#include "StlFile.h"
#include "StlFormat.h"

namespace {

// geo001's work: the result and the facets it reports (0 when it reports
// none).
int CountFileFacets(const char* path, int* facetsOut);

// The bound of the binary reader: what this thread's geo001 call reported
// for the file (a caller allocates for that count, whatever the header says
// now), else what geo001 would report now.
int CountedFacets(const char* path);

// The same bound for the ASCII reader, which keeps to the file's "endfacet"
// count by itself: without a counting call, only a file that the binary test
// takes for binary adds its header count.
int AsciiReadLimit(const char* path);

}  // namespace

extern "C" {

int geo001(const char* path, int* facetsOut)
{
    int facets = 0;
    const int result = CountFileFacets(path, &facets);
    CStlCountMemory::Remember(path, facets);
    if (facetsOut && result != STL_ASCII_REOPEN_FAILED)
        *facetsOut = facets;
    return result;
}

int geo006(const char* path, int /*reserved*/, float* verticesOut, float* normalsOut, float* boxOut)
{
    const int limit = CountedFacets(path);
    return CBinaryStlFile::Read(path, limit, verticesOut, normalsOut, boxOut) ? STL_OK
                                                                              : STL_BINARY_NOT_OPENED;
}

int geo008(const char* path, int /*reserved*/, float* verticesOut, float* normalsOut, float* boxOut)
{
    const int limit = AsciiReadLimit(path);
    return CAsciiStlFile::Read(path, limit, verticesOut, normalsOut, boxOut) ? STL_OK
                                                                             : STL_ASCII_NOT_OPENED;
}

// One open and, for a part file of up to CStlFileStart::kBytes bytes, one
// read: the binary test, then either reader, on the same bytes.
int geo003(const char* path, int /*reserved*/, float* verticesOut, float* normalsOut, float* boxOut)
{
    CStlFile file;
    if (!file.Open(path)) {
        CMeshBox().WriteMaxFirst(boxOut);
        return STL_OK;
    }
    CStlFileStart start(file);
    int count = 0;
    int limit = 0;
    const bool counted = CStlCountMemory::Recall(path, &limit);
    if (start.Kind(&count) == StlFileKind::Binary) {
        CMeshBox box;
        CBinaryStlFile::ReadRecords(file, start, counted ? limit : count, verticesOut, normalsOut, box);
        box.WriteMaxFirst(boxOut);
    } else {
        CAsciiStlFile::Read(file, start, counted ? limit : 0x7FFFFFFF, verticesOut, normalsOut, boxOut);
    }
    return STL_OK;
}

int geo012(const unsigned char* buffer, int size, int* facetsOut)
{
    return CStlBuffer::Check(buffer, size, facetsOut) ? STL_OK : STL_BUFFER_INVALID;
}

int geo013(const unsigned char* buffer, int size, int facets, float* verticesOut, float* normalsOut,
           float* boxOut)
{
    CStlBuffer::Parse(buffer, size, facets, verticesOut, normalsOut, boxOut);
    return STL_OK;
}

int geo014(const unsigned char* buffer, int size, int facets, float* verticesOut, float* normalsOut,
           float* boxOut, int useGiven, float* centreInOut)
{
    CStlBuffer::ParseCentred(buffer, size, facets, verticesOut, normalsOut, boxOut, useGiven != 0,
                             centreInOut);
    return STL_OK;
}

int geo015(const unsigned char* buffer, int size, int facets, float* verticesOut, float* normalsOut,
           float* boxOut)
{
    CStlBuffer::ParseCentred(buffer, size, facets, verticesOut, normalsOut, boxOut, false, nullptr);
    return STL_OK;
}

// ASCII STL held in memory (a part file the caller has already read, so
// that what it parses is what it counted, whatever happens to the file):
// 0 with *facets := the "endfacet" lines; the parser stores at most `facets`
// facets (what the caller allocated for), writes the box in the order [minX,
// maxX, minY, maxY, minZ, maxZ] and returns the facets it stored.
int geo021(const unsigned char* buffer, int size, int* facetsOut)
{
    const int facets = buffer != nullptr ? CAsciiStlFile::CountTextFacets(buffer, size) : 0;
    if (facetsOut)
        *facetsOut = facets;
    return STL_OK;
}

int geo022(const unsigned char* buffer, int size, int facets, float* verticesOut, float* normalsOut,
           float* boxOut)
{
    if (buffer == nullptr || verticesOut == nullptr || normalsOut == nullptr || boxOut == nullptr)
        return 0;
    return CAsciiStlFile::ReadText(buffer, size, facets > 0 ? facets : 0, verticesOut, normalsOut, boxOut);
}

// Reserved entry points; they read no argument.
int geo002() { return STL_NOT_IMPLEMENTED; }
int geo004() { return STL_NOT_IMPLEMENTED; }
int geo005() { return STL_NOT_IMPLEMENTED; }
int geo007() { return STL_NOT_IMPLEMENTED; }
int geo009() { return STL_NOT_IMPLEMENTED; }
int geo010() { return STL_NOT_IMPLEMENTED; }
int geo011() { return STL_NOT_IMPLEMENTED; }
int geo016() { return STL_NOT_IMPLEMENTED; }
int geo017() { return STL_NOT_IMPLEMENTED; }
int geo018() { return STL_NOT_IMPLEMENTED; }
int geo019() { return STL_NOT_IMPLEMENTED; }
int geo020() { return STL_NOT_IMPLEMENTED; }

}  // extern "C"

namespace {

int CountFileFacets(const char* path, int* facetsOut)
{
    CStlFile file;
    int count = 0;
    if (!file.Open(path) || CBinaryStlFile::Probe(file, &count) != StlFileKind::Ascii) {
        *facetsOut = count;
        return STL_COUNT_BINARY;
    }
    // The same handle read again rather than the file opened again: an open
    // costs under Wine about what counting a small part's lines does.
    int lines = 0;
    if (!CAsciiStlFile::CountFacets(file, &lines))
        return STL_ASCII_REOPEN_FAILED;
    *facetsOut = lines;
    return STL_COUNT_ASCII;
}

int CountedFacets(const char* path)
{
    int facets = 0;
    if (CStlCountMemory::Recall(path, &facets))
        return facets;
    return CountFileFacets(path, &facets) == STL_ASCII_REOPEN_FAILED ? 0 : facets;
}

int AsciiReadLimit(const char* path)
{
    int count = 0;
    if (CStlCountMemory::Recall(path, &count))
        return count;
    switch (CBinaryStlFile::Probe(path, &count)) {
    case StlFileKind::Binary:
        return count;
    case StlFileKind::Ascii:
        return 0x7FFFFFFF;
    case StlFileKind::NotOpened:
        break;
    }
    return 0;
}

}  // namespace
