/*
 * Resolves run-time library request names to files in the program folder and wraps single exports
 * of SysWorker and ShmBlocks. Each wrapper goes through CallExport, which loads the library with
 * LoadLinkedLibrary, looks up one export by name, calls it and frees the library through
 * CScopedLibrary. Nothing is kept loaded between calls. Language resource libraries take a
 * separate path: LoadResourceLibrary builds a res\<language> path and falls back to the English
 * library.
 */
#include "LinkExternal.h"

#include "ScopedLibrary.h"
#include "StdAPI.h"
#include "SysWorkerExports.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// request is the name callers pass in; file is what gets appended to the program folder.
struct LinkedLibraryRow {
    const char* request;
    const char* file;
};

// Compared in this order, whole name, case-sensitive.
const LinkedLibraryRow kLinkedLibraries[] = {
    {"UiAssets.dll", "UiAssets.dll"},
    {"SerialBus.dll", "SerialBus.dll"},
    {"AuxWorker.dll", "AuxWorker.dll"},
    {"NetWorker.dll", "NetWorker.dll"},
    {"DataWorker.dll", "DataWorker.dll"},
    {"SysWorker.dll", "SysWorker.dll"},
    {"InfoWorker.dll", "InfoWorker.dll"},
    {"DynWorker.dll", "DynWorker.dll"},
    {"FileWorker.dll", "FileWorker.dll"},
    {"ImgWorker.dll", "ImgWorker.dll"},
    {"MsgGate.dll", "MsgGate.dll"},
    {"HostBridge.dll", "HostBridge.dll"},
    {"ShmBlocks.dll", "ShmBlocks.dll"},
    {"Eventjournal.dll", "EventJournal.dll"},  // the one row whose file differs from the request
};

// These must match a request in kLinkedLibraries exactly, or every wrapper using them returns its
// no-library code.
const char kSysWorker[] = "SysWorker.dll";
const char kShmBlocks[] = "ShmBlocks.dll";

// Language libraries hold resources only; mapped as an image resource the
// loader runs none of their code, and FindResource/LoadString/LoadMenu/
// CreateDialog still find everything in them.
constexpr DWORD kResourceLoadFlags = LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;

// Used both when languageId is 0 and as the fallback when the asked language has no library.
constexpr int kEnglishLanguage = 1033;

HMODULE LoadLanguageFile(const char* directory, int languageId, const char* baseName)
{
    char path[1024];
    // directory is expected to end in a backslash: "C:\App\", language 1031 and base "Arm" give
    // "C:\App\res\1031\ArmRes.dll". A null baseName gives "Res.dll".
    std::snprintf(path, sizeof path, "%sres\\%d\\%sRes.dll", directory, languageId, baseName ? baseName : "");
    return LoadLibraryExA(path, nullptr, kResourceLoadFlags);
}

// Load `library`, call `exportName` with args, free the library; the
// export's result, or the caller's codes when the library or export is
// missing.
template <typename Fn, typename... Args>
int CallExport(const char* library, const char* exportName, int noLibrary, int noExport,
               Args... args)
{
    CScopedLibrary module(CLinkExternal::LoadLinkedLibrary(library));
    if (!module.get())
        return noLibrary;
    Fn fn = module.Export<Fn>(exportName);
    if (!fn)
        return noExport;
    // Any return value of the export is passed straight through. When the library or export is
    // missing, the export is never called, so output buffers such as out or buffer stay untouched.
    return fn(args...);
}

}  // namespace

HMODULE CLinkExternal::LoadLinkedLibrary(const char* requestName)
{
    if (!requestName)
        return nullptr;
    // The first exact match wins. "eventjournal.dll" matches no row and returns null without
    // touching the disk.
    for (const LinkedLibraryRow& row : kLinkedLibraries) {
        if (std::strcmp(requestName, row.request) != 0)
            continue;
        char folder[kStdPathBytes];
        GetExeFolder(folder);
        // The folder already ends in a backslash, so plain concatenation gives a full path.
        // LoadLibraryExA then loads that file rather than searching other folders.
        std::string path = std::string(folder) + row.file;
        return LoadLibraryExA(path.c_str(), nullptr, 0);
    }
    return nullptr;
}

int CLinkExternal::GetExeFolder(char* out)
{
    char path[kStdPathBytes] = {};
    // path starts zeroed, so a failed call leaves an empty string. The cut after the last
    // backslash turns "C:\App\arm.exe" into "C:\App\". With no backslash at all, the current
    // folder ".\" is used.
    GetModuleFileNameA(nullptr, path, sizeof path);
    char* slash = std::strrchr(path, '\\');
    if (slash)
        slash[1] = '\0';
    else
        std::strcpy(path, ".\\");
    // out must hold kStdPathBytes bytes; longer text is cut there.
    std::snprintf(out, kStdPathBytes, "%s", path);
    return 0;
}

HMODULE CLinkExternal::LoadResourceLibrary(int load, int languageId, HMODULE module,
                                           const char* baseName)
{
    // load == 0 is the release path; the language arguments are ignored.
    if (load == 0) {
        if (module)
            FreeLibrary(module);
        return nullptr;
    }
    char directory[kStdPathBytes];
    CStdAPI::GetExeDirectory(directory);
    const int language = languageId == 0 ? kEnglishLanguage : languageId;
    HMODULE library = LoadLanguageFile(directory, language, baseName);
    // A language whose library the program folder lacks (say [sys]
    // language=1031) left every caller on its own module's resources, where
    // the arm simulator's menu bar reads "MENU_G6" and "MENU_G7": the English
    // library reads better than those.
    if (!library && language != kEnglishLanguage)
        library = LoadLanguageFile(directory, kEnglishLanguage, baseName);
    return library;
}

int CLinkExternal::ReadColorValue(const char* section, const char* key, const char* iniFile)
{
    return CallExport<sysworker::ColorReadFn>(kSysWorker, "colorvalueRead", 0, -1, section, key,
                                              iniFile);
}

int CLinkExternal::SaveColorValue(const char* section, const char* key, int colour,
                                  const char* iniFile)
{
    return CallExport<sysworker::ColorSaveFn>(kSysWorker, "colorvalueSave2", 2, 1, section, key,
                                              colour, iniFile);
}

int CLinkExternal::ParseColorText(const char* colourText)
{
    return CallExport<sysworker::ColorParseFn>(kSysWorker, "SysS0013", -1, -1, colourText);
}

int CLinkExternal::GetModelResourceSize(const char* libraryPath, int resourceId,
                                        const char* resourceType)
{
    return CallExport<sysworker::ResourceSizeFn>(kSysWorker, "SysO0008", 2, 1, libraryPath,
                                                 resourceId, resourceType);
}

int CLinkExternal::ReadModelResource(const char* libraryPath, int resourceId,
                                     const char* resourceType, int size, void* buffer)
{
    return CallExport<sysworker::ResourceReadFn>(kSysWorker, "SysO0010", -2, -1, libraryPath,
                                                 resourceId, resourceType, size, buffer);
}

int CLinkExternal::ValidateAddress(const char* addressText)
{
    return CallExport<sysworker::AddressCheckFn>(kSysWorker, "SysD0011", 0, -1, addressText);
}

int CLinkExternal::ParseAddress(const char* addressText, int out[4])
{
    return CallExport<sysworker::AddressParseFn>(kSysWorker, "SysD0012", 0, 5, addressText, out);
}

int CLinkExternal::ConvertToWide(const char* text, wchar_t* out)
{
    return CallExport<sysworker::AnsiToWideFn>(kSysWorker, "SysS0025", 2, 1, text, out);
}

int CLinkExternal::ConvertToUtf8(const char* text, char* out)
{
    return CallExport<sysworker::AnsiToUtf8Fn>(kSysWorker, "SysS0026", 2, 1, text, out);
}

int CLinkExternal::ConvertFromUtf8(const char* text, char* out)
{
    return CallExport<sysworker::Utf8ToAnsiFn>(kSysWorker, "SysS0027", 2, 1, text, out);
}

int CLinkExternal::ConvertFromWide(const wchar_t* text, char* out)
{
    return CallExport<sysworker::WideToAnsiFn>(kSysWorker, "SysS0024", 2, 1, text, out);
}

int CLinkExternal::CreateSharedMemory()
{
    using ShmFn = int (*)();
    return CallExport<ShmFn>(kShmBlocks, "CreateMemrw", LINKEXT_SHM_NO_LIBRARY,
                             LINKEXT_SHM_NO_EXPORT);
}

int CLinkExternal::CloseSharedMemory()
{
    using ShmFn = int (*)();
    // CallExport freed ShmBlocks.dll after CreateSharedMemory, so this call always runs in a new
    // load of it.
    return CallExport<ShmFn>(kShmBlocks, "CloseMem", LINKEXT_SHM_NO_LIBRARY,
                             LINKEXT_SHM_NO_EXPORT);
}
