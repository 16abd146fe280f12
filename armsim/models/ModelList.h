#pragma once
// The list of robot models the user can choose from: robot model libraries
// named in [machinery] of the settings file (source 0), the compact data
// file (source 1, never listed) and model description files named in
// [machinery] of "externalarm.ini" in the data folder (source 2). One
// module-wide instance; CRobotDataSource builds and clears it.
#include <cstdint>

enum ModelSourceKind {
    MODEL_SOURCE_LIBRARY = 0,
    MODEL_SOURCE_COMPACT = 1,
    MODEL_SOURCE_DESCRIPTION = 2,
};

constexpr int kModelSources = 3;
constexpr int kModelSourceEntries = 10;
constexpr int kModelTextBytes = 512;

struct ModelSource {
    int32_t count;
    // Rows the list declares (its count, cut to the entries it lists) and
    // each offered entry's number in the list: a refused entry leaves a gap,
    // the rows after it keep their numbers.
    int32_t declared;
    int32_t listedNumber[kModelSourceEntries];
    int32_t entryIndex[kModelSourceEntries];
    int32_t entryColumn[kModelSourceEntries];
    char names[kModelSourceEntries][kModelTextBytes];
    char paths[kModelSourceEntries][kModelTextBytes];   // full paths
};

struct ModelList {
    int32_t totalCount;
    ModelSource sources[kModelSources];
};

extern ModelList g_modelList;

// Holds no state; works on g_modelList and the [datasource] settings.
class CRobotDataSource {
public:
    CRobotDataSource() = default;
    virtual ~CRobotDataSource() = default;

    // The entry counts the lists declare (each cut to 10); totalCount.
    int Count();
    // Fills the entries; with none listed, the default model library
    // "KV31507.dll" of the program folder when it exists. totalCount.
    int Build();
    void Clear();

private:
    void BuildSource(int kind, const char* iniFile, const char* folder, int declared);
};

void RefreshModelList();
void ReleaseModelList();

// Full path of entry `index` of the robot model library list, or null.
const char* GetPluginModelPath(int index);
// Full path of entry `index` of the model description file list, or null.
const char* GetIniModelPath(int index);

// The default model library offered when no list names a model.
constexpr const char kDefaultModelLibrary[] = "KV31507.dll";
constexpr const char kExtArmIniName[] = "externalarm.ini";
