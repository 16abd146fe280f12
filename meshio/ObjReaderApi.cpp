// ObjReader.dll: the STL file readers again, with their own binary-or-ASCII
// test (newlines in the header) and result codes. It reads STL only.
#include "AsciiStlFile.h"
#include "BinaryStlFile.h"
#include "ObjStlProbe.h"
#include "StlFormat.h"

extern "C" {

int inforeadin(const char* path, int* facetsOut)
{
    return CObjStlProbe::CountFacets(path, facetsOut);
}

int readinBin(const char* path, int /*reserved*/, float* verticesOut, float* normalsOut,
              float* boxOut)
{
    const int limit = CObjStlProbe::FacetLimit(path);
    return CBinaryStlFile::Read(path, limit, verticesOut, normalsOut, boxOut) ? STL_OK
                                                                              : STL_BINARY_NOT_OPENED;
}

int readinASC(const char* path, int /*reserved*/, float* verticesOut, float* normalsOut,
              float* boxOut)
{
    const int limit = CObjStlProbe::AsciiReadLimit(path);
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
