// Reading a robot from a model description file: an ini file naming one STL
// file per part (in the model's folder) and the parts' assembly, offsets,
// turns, limits and colours.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "ArmResourceIds.h"
#include "LinkExternal.h"
#include "ModelList.h"
#include "ModelPaths.h"
#include "RobotLoader.h"
#include "SettingsRecords.h"
#include "StdAPI.h"

namespace {

struct IniSection {
    const char* name;
    char prefix;
    int groupCode;
};

constexpr IniSection kGroupSections[] = {
    {"base", 'b', MODEL_GROUP_BASE},
    {"arm", 'a', MODEL_GROUP_ARM},
    {"hand", 'h', MODEL_GROUP_HAND},
};

class CModelIni {
public:
    explicit CModelIni(const char* file) : m_file(file) {}
    std::string Text(const char* section, const std::string& key) const
    {
        return CStdAPI::GetIniString(section, key.c_str(), m_file);
    }
    // Leading number, rest ignored; "null" counts as 0.
    int Int(const char* section, const std::string& key) const
    {
        return std::atoi(Text(section, key).c_str());
    }
    float Float(const char* section, const std::string& key) const
    {
        return static_cast<float>(std::atof(Text(section, key).c_str()));
    }

private:
    const char* m_file;
};

std::string PartKey(char prefix, int k, const char* suffix)
{
    char key[64];
    std::snprintf(key, sizeof(key), "%c%d%s", prefix, k, suffix);
    return key;
}

std::string NumberedKey(const char* stem, int k)
{
    char key[64];
    std::snprintf(key, sizeof(key), "%s%d", stem, k);
    return key;
}

std::string DataFolderPath()
{
    if (g_dataSourceSettings.dataFolder[0] != '\0')
        return g_dataSourceSettings.dataFolder;
    char folder[MAX_PATH];
    GetDataFolder(folder, sizeof(folder));
    return folder;
}

// The part's file bytes (one spare byte), read once: the mesh is parsed
// from them, binary or ASCII, and the file is not opened again. Empty when
// the name leads out of the data folder or the file cannot be read; false
// only when memory ran out. The bytes go into storage kept for every part
// of the load.
bool ReadPartFile(const char* modelFolder, const std::string& name, PartBytes* bytesOut)
{
    char path[MAX_PATH];
    bytesOut->clear();
    if (!JoinInsideFolder(modelFolder, name.c_str(), path, sizeof(path),
                          DataFolderPath().c_str())) {
        // Still refused, but not in silence: the part simply vanished.
        if (name != "null" && !name.empty())
            AddResourceRingLine(IDS_ENTRY_REFUSED, name.c_str());
        return true;
    }
    const int size = std::max(CStdAPI::GetFileLength(path), 0);
    try {
        bytesOut->resize(static_cast<size_t>(size) + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const int read = CStdAPI::ReadFileBytes(path, size, bytesOut->data());
    bytesOut->resize(read > 0 ? static_cast<size_t>(read) : 0);
    return true;
}

void ReadGroupTables(const CModelIni& ini, const IniSection& section, ModelGroup& group)
{
    const int pairs = std::min(group.partCount, kModelLimitPairs);
    for (int k = 1; k <= pairs; ++k) {
        group.limits[2 * (k - 1)] = ini.Float("rotationlimit", PartKey(section.prefix, k, "d"));
        group.limits[2 * (k - 1) + 1] = ini.Float("rotationlimit", PartKey(section.prefix, k, "u"));
    }
    for (int k = 1; k <= group.partCount; ++k) {
        const std::string text = ini.Text(section.name, NumberedKey("color", k));
        group.colours[k - 1] = CLinkExternal::ParseColorText(text.c_str());
    }
}

void ReadPartPlacement(const CModelIni& ini, char prefix, int k, ModelGroup& group)
{
    const int i = k - 1;
    const int facets = group.facetCount[i];
    const float turn = ini.Float("assemblyrotation", PartKey(prefix, k, ""));
    RotatePartMesh(group.vertices[i].data(), facets, turn);
    static const char* const kOffsetKeys[kModelOffsetFloats] = {"x", "y", "z", "xd", "yd", "zd"};
    float offset[kModelOffsetFloats];
    for (int j = 0; j < kModelOffsetFloats; ++j)
        offset[j] = ini.Float("offset", PartKey(prefix, k, kOffsetKeys[j]));
    ApplyPartOffset(group.vertices[i].data(), facets, offset);
    static const char* const kAssemblyKeys[kModelAssemblyFloats] = {"x",  "y",  "z", "xa",
                                                                    "ya", "za", "m", "l"};
    std::memset(group.assembly[i], 0, sizeof(group.assembly[i]));
    for (int j = 0; j < kModelAssemblyFloats; ++j)
        group.assembly[i][j] = ini.Float("assembly", PartKey(prefix, k, kAssemblyKeys[j]));
    group.axisTypes[i] = GetAssemblyMotionType(group.assembly[i]);
}

bool LoadIniGroup(const CModelIni& ini, const IniSection& section, const char* modelFolder,
                  int partsBefore, RobotModel& model, PartBytes& bytes)
{
    ModelGroup& group = ModelGroupOf(model, section.groupCode);
    const int room = std::min(kPartGroupCapacity, kScenePartCapacity - partsBefore);
    group.partCount = std::clamp(ini.Int(section.name, "count"), 0, room);
    ReadGroupTables(ini, section, group);
    for (int k = 1; k <= group.partCount; ++k) {
        if (!ReadPartFile(modelFolder, ini.Text(section.name, NumberedKey("file", k)), &bytes))
            return false;
        if (!LoadPartMesh(group, k - 1, bytes.data(), static_cast<int>(bytes.size()), &model.spare))
            return false;
        ReadPartPlacement(ini, section.prefix, k, group);
        if (model.partSink != nullptr)
            model.partSink->PartRead(model, section.groupCode - 1, k - 1);
    }
    return true;
}

// Sideways step of assembly record `part` from the one before it (the last
// base part before the first arm part), as the scene draws it.
float SidewaysStep(const RobotModel& model, int group, int part)
{
    const float* prev = nullptr;
    if (part > 0)
        prev = model.groups[group].assembly[part - 1];
    else if (group > 0 && model.groups[group - 1].partCount > 0)
        prev = model.groups[group - 1].assembly[model.groups[group - 1].partCount - 1];
    const float* a = model.groups[group].assembly[part];
    const float dx = a[0] - (prev ? prev[0] : 0.0f);
    const float dy = a[1] - (prev ? prev[1] : 0.0f);
    return std::sqrt(dx * dx + dy * dy);
}

// The box the arm can reach: as far sideways as its links stretched out and
// as high as all links stacked. A link's length runs along its own z, so a
// part that hangs down has a negative one, and a level link (a SCARA's)
// reaches out through the sideways step to the part after it: a plain sum of
// lengths gives such an arm a box smaller than itself, or one turned inside
// out, and the view would be fitted to that. For upright links without
// sideways steps this is the sum of the lengths.
void ComputeIniModelWorkArea(RobotModel& model)
{
    float armReach = 0.0f;
    float height = 0.0f;
    for (int g = 0; g < 3; ++g) {
        const ModelGroup& group = model.groups[g];
        for (int i = 0; i < group.partCount; ++i) {
            const float length = std::fabs(group.assembly[i][7]);
            height += length;
            if (g == MODEL_GROUP_ARM - 1)
                armReach += length + SidewaysStep(model, g, i);
        }
    }
    const float box[6] = {-armReach, armReach, -armReach, armReach, 0.0f, height};
    MergeModelBounds(model, box);
}

// The folder a description file's part names start from: the data folder
// and the first folder of the entry ("robots\scara2\scara.ini" gives
// data\robots\, whose parts are named "scara2\base.stl"). An entry
// without a folder starts from the data folder itself.
void PartFolderOf(const char* file, char* out, size_t outBytes)
{
    const std::string data = DataFolderPath();
    const std::string path = file;
    if (path.size() > data.size() && _strnicmp(path.c_str(), data.c_str(), data.size()) == 0) {
        const std::string entry = path.substr(data.size());
        const size_t separator = entry.find_first_of("\\/");
        const std::string folder =
            separator == std::string::npos ? data : data + entry.substr(0, separator + 1);
        std::snprintf(out, outBytes, "%s", folder.c_str());
        return;
    }
    FolderOfPath(file, out, outBytes);
}

}  // namespace

int LoadIniModel(RobotModel& model, int index)
{
    for (ModelGroup& group : model.groups)
        group.partCount = 0;
    const char* file = GetIniModelPath(index);
    if (file == nullptr)
        return 0;
    if (CStdAPI::GetFileLength(file) <= 0) {
        NoteLoadProblem(IDS_LOADFAIL_DESCRIPTION, file);
        return 0;
    }
    char modelFolder[MAX_PATH];
    PartFolderOf(file, modelFolder, sizeof(modelFolder));
    const CModelIni ini(file);
    ini.Text("info", "format");
    const int own = ini.Int("kinetic", "file");
    std::memset(model.kinematicsLibrary, 0, sizeof(model.kinematicsLibrary));
    model.ownKinematics = own > 0 ? own : 0;
    if (own > 0) {
        const std::string name = ini.Text("kinetic", "name");
        std::strncpy(model.kinematicsLibrary, name.c_str(), sizeof(model.kinematicsLibrary) - 1);
    }
    model.modelKinId = ini.Int("kinetic", "modelKinID");
    int partsBefore = 0;
    PartBytes bytes;
    for (const IniSection& section : kGroupSections) {
        if (!LoadIniGroup(ini, section, modelFolder, partsBefore, model, bytes)) {
            FreeRobotModel(model);
            return 0;
        }
        partsBefore += ModelGroupOf(model, section.groupCode).partCount;
    }
    ComputeIniModelWorkArea(model);
    model.totalParts = partsBefore;
    return 0;
}
