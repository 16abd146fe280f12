#pragma once
// One-call bridges to a robot model library: each loads the library by the
// path given, calls one `model...` export, frees the library again and
// returns the export's result or its own code for a library that does not
// load or an export that is missing (the codes differ per export, as the
// model library contract has them).
#include <cstddef>

constexpr int kModelPathBytes = 512;
constexpr int kModelTypeNameBytes = 128;

// The path copied into a 512-byte buffer (cut, NUL-terminated).
void SetModelLibraryPath(const char* path, char (&bufferOut)[kModelPathBytes]);

// name: 512 bytes, NUL-terminated on return whatever the library wrote.
int CallModelKDllName(const char* path, char* name);                              // -2 / -1
int CallModelkinID(const char* path);                                             // -2 / -1
// typeName: 128 bytes, NUL-terminated on return.
int CallModelResourceName(const char* path, int group, char* typeName);           // -2 / -1
int CallModelResourceIDs(const char* path, int group, int* ids);                  // -2 / -1
int CallModelActionAxisLimitation(const char* path, int group, int first, float* pairs);  // 2 / 3
int CallModelColor(const char* path, int group, int* colours);                    // 2 / 3
int CallModelOffsetRotation(const char* path, int group, int part, float* record); // 2 / 3
int CallModelOffsetPosition(const char* path, int group, int part, float* offset); // 2 / 1
int CallModelAssemblyPosition(const char* path, int group, int part, float* assembly);  // 2 / 1
int CallModelWorkArea(const char* path, float* box);                              // 2 / 3
