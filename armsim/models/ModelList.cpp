#include "ModelList.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ArmResourceIds.h"
#include "ModelPaths.h"
#include "RobotLoader.h"
#include "SettingsRecords.h"
#include "StdAPI.h"

ModelList g_modelList = {};

namespace {

// [datasource] paths: the records once the settings were read, else the
// folders beside the program.
std::string ProgramFolder()
{
    if (g_settingsPaths.exeFolder[0] != '\0')
        return g_settingsPaths.exeFolder;
    char folder[MAX_PATH];
    GetProgramFolder(folder, sizeof(folder));
    return folder;
}

std::string DataFolder()
{
    if (g_dataSourceSettings.dataFolder[0] != '\0')
        return g_dataSourceSettings.dataFolder;
    return ProgramFolder() + "data\\";
}

std::string SettingsFile()
{
    if (g_settingsPaths.settingsFile[0] != '\0')
        return g_settingsPaths.settingsFile;
    return ProgramFolder() + "quorixrobotarmconf.ini";
}

std::string ExtArmIniFile()
{
    if (g_dataSourceSettings.extArmIniPath[0] != '\0')
        return g_dataSourceSettings.extArmIniPath;
    return DataFolder() + kExtArmIniName;
}

// "count" of [machinery]; "null" and any text without digits give 0. A list
// longer than a source holds is cut to its first 10 entries.
int DeclaredCount(const std::string& iniFile)
{
    const std::string text = CStdAPI::GetIniString("machinery", "count", iniFile.c_str());
    return std::clamp(std::atoi(text.c_str()), 0, kModelSourceEntries);
}

void ClearSource(ModelSource& source)
{
    std::memset(&source, 0, sizeof(source));
}

}  // namespace

int CRobotDataSource::Count()
{
    ModelList& list = g_modelList;
    list.sources[MODEL_SOURCE_LIBRARY].count =
        g_dataSourceSettings.useDataFactory == 0 ? DeclaredCount(SettingsFile()) : 0;
    // The compact data file is looked for, but the source never has entries.
    if (g_dataSourceSettings.useDataExtCompact == 1)
        CStdAPI::FileExists((DataFolder() + "data.dat").c_str());
    list.sources[MODEL_SOURCE_COMPACT].count = 0;
    list.sources[MODEL_SOURCE_DESCRIPTION].count =
        g_dataSourceSettings.useDataExtFiles == 1 ? DeclaredCount(ExtArmIniFile()) : 0;
    list.totalCount = 0;
    for (const ModelSource& source : list.sources)
        list.totalCount += source.count;
    return list.totalCount;
}

void CRobotDataSource::BuildSource(int kind, const char* iniFile, const char* folder, int declared)
{
    ModelSource& source = g_modelList.sources[kind];
    ClearSource(source);
    for (int i = 0; i < declared; ++i) {
        char key[32];
        std::snprintf(key, sizeof(key), "file%d", i);
        const std::string file = CStdAPI::GetIniString("machinery", key, iniFile);
        // A count above the entries listed added rows named "null": the
        // list ends at its first missing entry.
        if (file == "null" || file.empty())
            break;
        source.declared = i + 1;
        const int slot = source.count;
        // A file name that leads out of its folder is not offered, and the
        // ring says so (two of five entries used to vanish without a word).
        if (!JoinInsideFolder(folder, file.c_str(), source.paths[slot], kModelTextBytes)) {
            source.paths[slot][0] = '\0';
            AddResourceRingLine(IDS_ENTRY_REFUSED, file.c_str());
            continue;
        }
        std::snprintf(key, sizeof(key), "name%d", i);
        const std::string name = CStdAPI::GetIniString("machinery", key, iniFile);
        std::snprintf(source.names[slot], kModelTextBytes, "%s", name.c_str());
        source.entryIndex[slot] = source.entryColumn[slot] = slot;
        source.listedNumber[slot] = i;
        ++source.count;
    }
}

int CRobotDataSource::Build()
{
    const int declared = Count();
    ModelList& list = g_modelList;
    if (declared != 0) {
        const int libraries = list.sources[MODEL_SOURCE_LIBRARY].count;
        const int descriptions = list.sources[MODEL_SOURCE_DESCRIPTION].count;
        BuildSource(MODEL_SOURCE_LIBRARY, SettingsFile().c_str(), ProgramFolder().c_str(), libraries);
        BuildSource(MODEL_SOURCE_DESCRIPTION, ExtArmIniFile().c_str(), DataFolder().c_str(),
                    descriptions);
        list.totalCount = list.sources[MODEL_SOURCE_LIBRARY].count +
                          list.sources[MODEL_SOURCE_DESCRIPTION].count;
        return list.totalCount;
    }
    const std::string fallback = ProgramFolder() + kDefaultModelLibrary;
    ModelSource& source = list.sources[MODEL_SOURCE_LIBRARY];
    ClearSource(source);
    if (!CStdAPI::FileExists(fallback.c_str())) {
        list.totalCount = 0;
        return 0;
    }
    // From now on the settings file's library list is read.
    g_dataSourceSettings.useDataFactory = 0;
    std::snprintf(source.names[0], kModelTextBytes, "%s", "KV31507");
    std::snprintf(source.paths[0], kModelTextBytes, "%s", fallback.c_str());
    source.count = 1;
    source.declared = 1;
    list.totalCount = 1;
    return 1;
}

void CRobotDataSource::Clear()
{
    for (ModelSource& source : g_modelList.sources)
        ClearSource(source);
    g_modelList.totalCount = 0;
}

void RefreshModelList()
{
    CRobotDataSource source;
    source.Clear();
    source.Build();
}

void ReleaseModelList()
{
    if (g_modelList.totalCount > 0)
        CRobotDataSource().Clear();
}

namespace {

const char* EntryPath(int kind, int index)
{
    const ModelSource& source = g_modelList.sources[kind];
    if (index < 0 || index >= source.count || index >= kModelSourceEntries)
        return nullptr;
    return source.paths[index];
}

}  // namespace

const char* GetPluginModelPath(int index)
{
    return EntryPath(MODEL_SOURCE_LIBRARY, index);
}

const char* GetIniModelPath(int index)
{
    return EntryPath(MODEL_SOURCE_DESCRIPTION, index);
}
