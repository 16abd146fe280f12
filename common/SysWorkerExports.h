#pragma once
// The types through which the workbench calls SysWorker.dll's exports
// (CLinkExternal loads the library by file name and looks each export up
// by name). SysWorker's own header checks its exports against these, so a
// change on either side stops the build instead of calling through a wrong
// type. Formats, output bounds and results are described there
// (outside/sysworker/SysWorker.h).
#include <windows.h>

namespace sysworker {

using ColorReadFn = int (*)(const char* section, const char* key, const char* iniFile);   // colorvalueRead
using ColorSaveFn = int (*)(const char* section, const char* key, int colour,
                            const char* iniFile);                                     // colorvalueSave2
using ColorParseFn = int (*)(const char* colourText);                                 // SysS0013
using ResourceSizeFn = int (*)(const char* libraryPath, int resourceId,
                               const char* resourceType);                             // SysO0008
using ResourceReadFn = int (*)(const char* libraryPath, int resourceId, const char* resourceType,
                               int size, void* buffer);                               // SysO0010
using AddressCheckFn = int (*)(const char* addressText);                              // SysD0011
using AddressParseFn = int (*)(const char* addressText, int* out);                    // SysD0012
using WideToAnsiFn = int (*)(const wchar_t* text, char* out);                         // SysS0024
using AnsiToWideFn = int (*)(const char* text, wchar_t* out);                         // SysS0025
using AnsiToUtf8Fn = int (*)(const char* text, char* out);                            // SysS0026
using Utf8ToAnsiFn = int (*)(const char* text, char* out);                            // SysS0027

}  // namespace sysworker
