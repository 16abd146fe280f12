#pragma once
// Loading of the workbench's run-time libraries by request name from the
// program folder, one-call wrappers around their exports (each loads the
// library, calls one export and frees the library again), and the loader of
// each module's per-language resource library. The class holds no state:
// every member is static and may be called through a local instance or as
// CLinkExternal::X().
#include <windows.h>

// The member's own codes when the library or the export is missing.
enum LinkExternalResult {
    LINKEXT_SHM_NO_LIBRARY = 98,  // CreateSharedMemory/CloseSharedMemory: ShmBlocks.dll missing
    LINKEXT_SHM_NO_EXPORT = 99,   // ... export missing
};

class CLinkExternal {
public:
    CLinkExternal() = default;
    virtual ~CLinkExternal() = default;

    // The library of the run-time library table named by requestName (exact,
    // case-sensitive, e.g. "SysWorker.dll", "ShmBlocks.dll"; the request
    // "Eventjournal.dll" loads the file "EventJournal.dll"), loaded with its
    // full path in the program folder; null for a name not in the table or a
    // missing file. The caller frees it.
    static HMODULE LoadLinkedLibrary(const char* requestName);
    // Drive and folder of the program ending in a backslash (260 bytes). 0.
    static int GetExeFolder(char* out);
    // load != 0: loads "<program folder>res\<languageId>\<baseName>Res.dll"
    // (languageId 0 means 1033) as a resource-only image; when that language
    // has no library there, the English one (res\1033); null when neither
    // can be loaded. LoadString, LoadMenu, CreateDialog, LoadBitmap and
    // FindResource work on the handle. load == 0: frees `module` (when not
    // null) and returns null.
    static HMODULE LoadResourceLibrary(int load, int languageId, HMODULE module,
                                       const char* baseName);

    // SysWorker (formats and output bounds in outside/sysworker/SysWorker.h).
    // Each: the export's result, or (library missing / export missing):
    static int ReadColorValue(const char* section, const char* key, const char* iniFile);  // 0 / -1
    static int SaveColorValue(const char* section, const char* key, int colour,
                              const char* iniFile);                                     // 2 / 1
    static int ParseColorText(const char* colourText);                                  // -1 / -1
    static int GetModelResourceSize(const char* libraryPath, int resourceId,
                                    const char* resourceType);                          // 2 / 1
    static int ReadModelResource(const char* libraryPath, int resourceId,
                                 const char* resourceType, int size, void* buffer);     // -2 / -1
    static int ValidateAddress(const char* addressText);                                // 0 / -1
    static int ParseAddress(const char* addressText, int out[4]);                       // 0 / 5
    static int ConvertToWide(const char* text, wchar_t* out);                           // 2 / 1
    static int ConvertToUtf8(const char* text, char* out);                              // 2 / 1
    static int ConvertFromUtf8(const char* text, char* out);                            // 2 / 1
    static int ConvertFromWide(const wchar_t* text, char* out);                         // 2 / 1

    // ShmBlocks CreateMemrw: 0, or the first failing block number (1-4);
    // 98 / 99. The library is freed at once; the blocks it made stay for the
    // life of the process.
    static int CreateSharedMemory();
    // ShmBlocks CloseMem from a freshly loaded instance: closes nothing; 0;
    // 98 / 99.
    static int CloseSharedMemory();
};
