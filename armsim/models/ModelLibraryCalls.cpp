/*
 * Bridges single calls into a robot model library. Each public function copies the path into a
 * bounded buffer, loads the library, looks up one named export, calls it with the caller's
 * arguments, and lets the scoped holder free the library on return. The two failure codes are
 * passed in per export, so a caller must compare a result against that export's own pair rather
 * than against a shared constant.
 */
#include "ModelLibraryCalls.h"

#include <windows.h>

#include <cstring>

#include "ScopedLibrary.h"

namespace {

template <typename Fn, typename... Args>
int CallModelExport(const char* path, const char* exportName, int noLibrary, int noExport,
                    Args... args)
{
    char buffer[kModelPathBytes];
    // The path reaches LoadLibraryExA cut to 511 bytes and NUL-terminated; a null path leaves the
    // buffer empty.
    SetModelLibraryPath(path, buffer);
    CScopedLibrary library(LoadLibraryExA(buffer, nullptr, 0));
    if (library.get() == nullptr)
        return noLibrary;
    // The export is cast to Fn without any signature check, so each caller's Fn has to match what
    // the library exports.
    Fn fn = library.Export<Fn>(exportName);
    if (fn == nullptr)
        return noExport;
    return fn(args...);
}

using IntFn = int (*)();
using TextFn = int (*)(char*);
using GroupTextFn = int (*)(int, char*);
using GroupIntsFn = int (*)(int, int*);
using GroupFirstFloatsFn = int (*)(int, int, float*);
using PartFloatsFn = int (*)(int, int, float*);
using FloatsFn = int (*)(float*);

}  // namespace

void SetModelLibraryPath(const char* path, char (&bufferOut)[kModelPathBytes])
{
    // Zeroing first keeps the last byte NUL, because strncpy does not terminate when the source
    // fills all 511 bytes.
    std::memset(bufferOut, 0, sizeof(bufferOut));
    if (path)
        std::strncpy(bufferOut, path, sizeof(bufferOut) - 1);
}

int CallModelKDllName(const char* path, char* name)
{
    const int r = CallModelExport<TextFn>(path, "modelKDllName", -2, -1, name);
    // Terminated whether or not the export ran, so the caller can always read name as a string.
    name[kModelPathBytes - 1] = '\0';
    return r;
}

int CallModelkinID(const char* path)
{
    return CallModelExport<IntFn>(path, "modelkinID", -2, -1);
}

int CallModelResourceName(const char* path, int group, char* typeName)
{
    const int r = CallModelExport<GroupTextFn>(path, "modelResourceName", -2, -1, group, typeName);
    typeName[kModelTypeNameBytes - 1] = '\0';
    return r;
}

int CallModelResourceIDs(const char* path, int group, int* ids)
{
    return CallModelExport<GroupIntsFn>(path, "modelResourceIDs", -2, -1, group, ids);
}

int CallModelActionAxisLimitation(const char* path, int group, int first, float* pairs)
{
    return CallModelExport<GroupFirstFloatsFn>(path, "modelActionAxisLimitation", 2, 3, group,
                                               first, pairs);
}

int CallModelColor(const char* path, int group, int* colours)
{
    return CallModelExport<GroupIntsFn>(path, "modelColor", 2, 3, group, colours);
}

int CallModelOffsetRotation(const char* path, int group, int part, float* record)
{
    return CallModelExport<PartFloatsFn>(path, "modelOffsetRotation", 2, 3, group, part, record);
}

int CallModelOffsetPosition(const char* path, int group, int part, float* offset)
{
    return CallModelExport<PartFloatsFn>(path, "modelOffsetPosition", 2, 1, group, part, offset);
}

int CallModelAssemblyPosition(const char* path, int group, int part, float* assembly)
{
    return CallModelExport<PartFloatsFn>(path, "modelAssemblyPosition", 2, 1, group, part,
                                         assembly);
}

int CallModelWorkArea(const char* path, float* box)
{
    return CallModelExport<FloatsFn>(path, "modelWorkArea", 2, 3, box);
}
