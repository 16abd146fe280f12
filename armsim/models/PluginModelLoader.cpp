// Reading a robot from a robot model library: ten `model...` exports, each
// called through its one-call bridge, and the part meshes as binary STL
// resources read through SysWorker.
#include <algorithm>
#include <cstring>
#include <new>

#include "ArmResourceIds.h"
#include "LinkExternal.h"
#include "ModelLibraryCalls.h"
#include "ModelList.h"
#include "RobotLoader.h"

namespace {

// Resource sizes above this are no part mesh a model library ships (a
// million facets take 50 MB).
constexpr int kMaxResourceBytes = 1 << 30;

// The resource's bytes go into `buffer`, kept by the caller for every part
// of the load: one part's pages serve the next.
bool LoadResourceMesh(RobotModel& model, ModelGroup& group, int part, const char* path, int id,
                      const char* typeName, PartBytes& buffer)
{
    int size = CLinkExternal::GetModelResourceSize(path, id, typeName);
    if (size < 0 || size > kMaxResourceBytes)
        size = 0;
    try {
        buffer.resize(static_cast<size_t>(size) + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const int read = CLinkExternal::ReadModelResource(path, id, typeName, size, buffer.data());
    const int bytes = (read >= 0 && read <= size) ? read : 0;
    buffer[static_cast<size_t>(bytes)] = 0;
    return LoadPartMesh(group, part, buffer.data(), bytes, &model.spare);
}

// The group's part count, cut to the ids the library may list (20) and to
// what the scene still holds after the groups before it.
int ReadGroupCount(const char* path, int group, int partsBefore, int* ids, char* typeName)
{
    std::memset(typeName, 0, kModelTypeNameBytes);
    CallModelResourceName(path, group, typeName);
    const int reported = CallModelResourceIDs(path, group, ids);
    // -2: the library did not load; -1: it lacks the model exports.
    if (reported == -2 || reported == -1)
        NoteLoadProblem(IDS_LOADFAIL_LIBRARY, path);
    const int room = std::min(kPartGroupCapacity, kScenePartCapacity - partsBefore);
    return std::clamp(reported, 0, std::min(kModelResourceIds, room));
}

bool LoadPluginGroup(RobotModel& model, const char* path, int groupCode, int partsBefore,
                     PartBytes& buffer)
{
    ModelGroup& group = ModelGroupOf(model, groupCode);
    int ids[kModelLibraryBufferRoom] = {};
    char typeName[kModelTypeNameBytes];
    group.partCount = ReadGroupCount(path, groupCode, partsBefore, ids, typeName);
    std::memset(group.axisTypes, 0, sizeof(group.axisTypes));
    std::memset(group.limits, 0, sizeof(group.limits));
    const int first = groupCode == MODEL_GROUP_ARM ? model.groups[0].partCount : 0;
    CallModelActionAxisLimitation(path, groupCode, first, group.limits);
    std::memset(group.colours, 0, sizeof(group.colours));
    CallModelColor(path, groupCode, group.colours);
    for (int i = 0; i < group.partCount; ++i) {
        std::memset(group.assembly[i], 0, sizeof(group.assembly[i]));
        if (!LoadResourceMesh(model, group, i, path, ids[i], typeName, buffer))
            return false;
        const int facets = group.facetCount[i];
        float scratch[kModelRecordRoom] = {};
        // Base parts keep their mesh's orientation.
        if (groupCode != MODEL_GROUP_BASE) {
            CallModelOffsetRotation(path, groupCode, i, scratch);
            RotatePartMesh(group.vertices[i].data(), facets, scratch[0]);
        }
        CallModelOffsetPosition(path, groupCode, i, scratch);
        ApplyPartOffset(group.vertices[i].data(), facets, scratch);
        CallModelAssemblyPosition(path, groupCode, i, group.assembly[i]);
        group.axisTypes[i] = GetAssemblyMotionType(group.assembly[i]);
        if (model.partSink != nullptr)
            model.partSink->PartRead(model, groupCode - 1, i);
    }
    return true;
}

}  // namespace

int LoadPluginModel(RobotModel& model, int index)
{
    for (ModelGroup& group : model.groups)
        group.partCount = 0;
    const char* listed = GetPluginModelPath(index);
    if (listed == nullptr)
        return 0;
    char path[kModelPathBytes];
    SetModelLibraryPath(listed, path);
    std::memset(model.kinematicsLibrary, 0, sizeof(model.kinematicsLibrary));
    const int own = CallModelKDllName(path, model.kinematicsLibrary);
    model.ownKinematics = own;
    if (own == 0)
        std::memset(model.kinematicsLibrary, 0, sizeof(model.kinematicsLibrary));
    const int kinId = CallModelkinID(path);
    if (kinId > 0)
        model.modelKinId = kinId;
    int partsBefore = 0;
    PartBytes buffer;
    for (int groupCode = MODEL_GROUP_BASE; groupCode <= MODEL_GROUP_HAND; ++groupCode) {
        if (!LoadPluginGroup(model, path, groupCode, partsBefore, buffer)) {
            FreeRobotModel(model);
            return 0;
        }
        partsBefore += ModelGroupOf(model, groupCode).partCount;
    }
    float box[kModelRecordRoom] = {};
    CallModelWorkArea(path, box);
    MergeModelBounds(model, box);
    model.totalParts = partsBefore;
    return 0;
}
