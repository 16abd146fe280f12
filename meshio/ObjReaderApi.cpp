// ObjReader.dll: the STL file readers again, with their own binary-or-ASCII
// test (newlines in the header) and result codes. It reads STL only. A read
// stores at most what this thread's inforeadin reported for the file
// (CStlCountMemory).
#include "AsciiStlFile.h"
#include "BinaryStlFile.h"
#include "ObjStlProbe.h"
#include "StlCountMemory.h"
#include "StlFormat.h"

extern "C" {

int inforeadin(const char* path, int* facetsOut)
{
    int facets = 0;
    const int result = CObjStlProbe::CountFacets(path, &facets);
    const bool counted = result == OBJ_COUNT_ASCII || result == OBJ_COUNT_BINARY;
    CStlCountMemory::Remember(path, counted ? facets : 0);
    if (counted && facetsOut)
        *facetsOut = facets;
    return result;
}

int readinBin(const char* path, int /*reserved*/, float* verticesOut, float* normalsOut,
              float* boxOut)
{
    int limit = 0;
    if (!CStlCountMemory::Recall(path, &limit))
        limit = CObjStlProbe::FacetLimit(path);
    return CBinaryStlFile::Read(path, limit, verticesOut, normalsOut, boxOut) ? STL_OK
                                                                              : STL_BINARY_NOT_OPENED;
}

int readinASC(const char* path, int /*reserved*/, float* verticesOut, float* normalsOut,
              float* boxOut)
{
    int limit = 0;
    if (!CStlCountMemory::Recall(path, &limit))
        limit = CObjStlProbe::AsciiReadLimit(path);
    return CAsciiStlFile::Read(path, limit, verticesOut, normalsOut, boxOut) ? STL_OK
                                                                             : STL_ASCII_NOT_OPENED;
}

int readinOBJ(const char* path, int reserved, float* verticesOut, float* normalsOut, float* boxOut)
{
    bool notOpened = false;
    const bool text = CObjStlProbe::HeaderIsText(path, &notOpened);
    if (notOpened)
        return OBJ_NOT_OPENED;
    if (text)
        readinASC(path, reserved, verticesOut, normalsOut, boxOut);
    else
        readinBin(path, reserved, verticesOut, normalsOut, boxOut);
    return OBJ_OK;
}

}  // extern "C"
