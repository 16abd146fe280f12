/*
 * Forwards each STL check or parse call to one export of StlReader.dll in the program folder. The
 * library is loaded by full path for that single call and freed by the scoped holder when the call
 * returns. A library that does not load, or an export that is absent, yields this module's own
 * code instead of the export's result, and nothing survives between calls.
 */
#include "ModelDll.h"

#include <windows.h>

#include "ModelPaths.h"
#include "ScopedLibrary.h"

namespace {

template <typename Fn, typename... Args>
int CallStlReader(const char* exportName, Args... args)
{
    // Always asked for the STL format, so the path here is never the empty one returned for
    // unknown formats.
    const std::string path = CModelDll::GetFormatLibraryName(MESH_FORMAT_STL);
    CScopedLibrary library(LoadLibraryExA(path.c_str(), nullptr, 0));
    if (library.get() == nullptr)
        return MODELDLL_NO_LIBRARY;
    Fn fn = library.Export<Fn>(exportName);
    if (fn == nullptr)
        return MODELDLL_NO_EXPORT;
    return fn(args...);
}

using CheckFn = int (*)(const unsigned char*, int, int*);
using ParseFn = int (*)(const unsigned char*, int, int, float*, float*, float*);

}  // namespace

std::string CModelDll::GetFormatLibraryName(int format)
{
    if (format != MESH_FORMAT_STL)
        return std::string();
    char folder[MAX_PATH];
    GetProgramFolder(folder, sizeof(folder));
    // GetProgramFolder hands back the folder with its trailing backslash, so the file name is
    // appended directly.
    return std::string(folder) + "StlReader.dll";
}

int CModelDll::CheckStlBuffer(const unsigned char* buffer, int size, int* facets)
{
    return CallStlReader<CheckFn>("geo012", buffer, size, facets);
}

int CModelDll::ParseStlBuffer(const unsigned char* buffer, int size, int facets, float* vertices,
                              float* normals, float* box)
{
    return CallStlReader<ParseFn>("geo015", buffer, size, facets, vertices, normals, box);
}

int CModelDll::CountStlText(const unsigned char* buffer, int size, int* facets)
{
    return CallStlReader<CheckFn>("geo021", buffer, size, facets);
}

int CModelDll::ParseStlText(const unsigned char* buffer, int size, int facets, float* vertices,
                            float* normals, float* box)
{
    return CallStlReader<ParseFn>("geo022", buffer, size, facets, vertices, normals, box);
}
