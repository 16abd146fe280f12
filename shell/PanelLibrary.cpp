/*
 * Loads each panel library by its full path in the program folder and caches its module by file
 * name, so a repeat request reuses it. A missing file or missing ordinal-1 export adds one line to
 * the text buffer.
 */
#include "PanelLibrary.h"

#include <string>
#include <vector>

#include "StdAPI.h"
#include "TextBuffer.h"

namespace {

struct LoadedPanel {
    std::string fileName;
    HMODULE module;
};
std::vector<LoadedPanel> g_loaded;

void ReportMissing(const std::string& path, const char* what)
{
    std::string line = path + ": " + what;
    CTextBuffer().AddLine(line.c_str());
}

}  // namespace

FARPROC LoadPanelFunction(const char* fileName)
{
    if (!fileName || !*fileName)
        return nullptr;
    HMODULE module = nullptr;
    // The file is loaded and pushed only when no entry matched, so each name is listed once.
    for (const LoadedPanel& p : g_loaded)
        if (p.fileName == fileName)
            module = p.module;
    char folder[kStdPathBytes] = {};
    CStdAPI::GetExeDirectory(folder);
    const std::string path = std::string(folder) + fileName;
    if (!module) {
        module = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (!module) {
            ReportMissing(path, "panel library not found");
            return nullptr;
        }
        g_loaded.push_back({fileName, module});
    }
    FARPROC create = ::GetProcAddress(module, MAKEINTRESOURCEA(1));
    if (!create)
        ReportMissing(path, "panel library has no creation function (ordinal 1)");
    return create;
}

void FreePanelLibraries()
{
    // Clearing the list makes a later request load the library again rather than reuse a freed
    // handle.
    for (const LoadedPanel& p : g_loaded)
        ::FreeLibrary(p.module);
    g_loaded.clear();
}
