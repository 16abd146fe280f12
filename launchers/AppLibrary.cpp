/*
 * Launch maps a SimKind to an application library and its start export; Run loads that library
 * from the folder SetFolder stored, or the program folder, and calls the export. Only a load
 * failure shows an error box.
 */
#include "AppLibrary.h"

#include <string>

#include "AppMessageBox.h"
#include "ScopedLibrary.h"
#include "SimKind.h"
#include "StarterIds.h"
#include "StdAPI.h"

namespace {

typedef int (*StartFunction)(int reserved, int noSplash);

std::string g_folder;  // empty: the program folder

void ShowLoadError(HINSTANCE resources)
{
    char caption[1024] = {};
    char text[1024] = {};
    LoadStringA(resources, IDS_STARTER_ERROR, caption, sizeof caption);
    LoadStringA(resources, IDS_STARTER_LOAD_APP, text, sizeof text);
    AppMessageBox(nullptr, text, caption, MB_ICONERROR);
}

}  // namespace

int CAppLibrary::Run(const char* fileName, const char* startExport, HINSTANCE resources)
{
    char folder[kStdPathBytes] = {};
    CStdAPI::GetExeDirectory(folder);
    // The folder must end in a backslash because fileName is appended directly, e.g. "C:\fakes\" +
    // "QuorixRobotArm.dll".
    std::string path = (g_folder.empty() ? std::string(folder) : g_folder) + fileName;
    // With a full path, this flag makes the library's own dependencies resolve from its folder
    // first.
    CScopedLibrary app(LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!app.get()) {
        ShowLoadError(resources);
        return kNoLibrary;
    }
    auto start = app.Export<StartFunction>(startExport);
    if (!start)
        return kNoStartFunction;
    // A noSplash of 1 is always passed here.
    return start(0, 1);
}

int CAppLibrary::Launch(int kind, HINSTANCE resources)
{
    switch (kind) {
    case SIMKIND_ARM:
        return Run("QuorixRobotArm.dll", "StartSimRobot", resources);
    case SIMKIND_GROUP:
        return Run("QuorixCellRoster.dll", "StartSimCellRoster", resources);
    // Unknown kinds return 0, the same value as kStarted.
    default:
        return 0;
    }
}

void CAppLibrary::SetFolder(const char* folder)
{
    g_folder = folder ? folder : "";
}
