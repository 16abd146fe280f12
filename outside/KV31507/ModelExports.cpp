// The ten model exports. Each one checks its group, part and buffer before
// it writes anything: the buffers belong to the caller, who sized them for
// the loader's tables (see ModelTables.h), and an unknown group or part
// must leave them as they were.
#include "ModelExports.h"

#include "ModelTables.h"

#include <cstring>

namespace {

using kv31507::GroupRecord;
using kv31507::PartRecord;

// Sets *result on every path and returns a row only when both checks pass. For example, group 2
// with six parts gives rows 0 to 5, and part 6 or -1 yields MODEL_NO_SUCH_PART with null.
const PartRecord* FindPart(int group, int part, int* result)
{
    const GroupRecord* found = kv31507::FindGroup(group);
    if (!found) {
        *result = MODEL_NO_SUCH_GROUP;
        return nullptr;
    }
    if (part < 0 || part >= found->partCount) {
        *result = MODEL_NO_SUCH_PART;
        return nullptr;
    }
    *result = MODEL_OK;
    return &found->parts[part];
}

// Copies one field of a part record: the common shape of the per-part exports.
template <size_t N>
int CopyPartField(int group, int part, float* out, const float (PartRecord::*field)[N])
{
    // The buffer is tested before the group, so a null buffer reports MODEL_NULL_BUFFER even for
    // an unknown group.
    if (!out)
        return MODEL_NULL_BUFFER;
    int result = MODEL_OK;
    const PartRecord* record = FindPart(group, part, &result);
    if (record)
        std::memcpy(out, record->*field, sizeof(float) * N);
    return result;
}

}  // namespace

extern "C" int modelkinID(void)
{
    return kv31507::Model().kinematicsId;
}

extern "C" int modelResourceName(int group, char* typeName)
{
    if (!typeName)
        return MODEL_NULL_BUFFER;
    if (!kv31507::FindGroup(group))
        return MODEL_NO_SUCH_GROUP;
    // The copy has no length limit; ModelTables.cpp's static_assert keeps the type name within the
    // caller's 128 bytes.
    std::strcpy(typeName, kv31507::Model().resourceType);
    return MODEL_OK;
}

// Unlike the other exports, this returns a count rather than a ModelResult. The group is checked
// before the buffer, so an unknown group gives 0 even when ids is null.
extern "C" int modelResourceIDs(int group, int* ids)
{
    const GroupRecord* found = kv31507::FindGroup(group);
    if (!found)
        return 0;
    if (!ids)
        return -1;
    // Writes exactly partCount ids, and the build-time checks keep that count within the loader's
    // 20 slots.
    for (int i = 0; i < found->partCount; ++i)
        ids[i] = found->parts[i].resourceId;
    return found->partCount;
}

extern "C" int modelOffsetPosition(int group, int part, float* offset)
{
    return CopyPartField(group, part, offset, &PartRecord::offset);
}

extern "C" int modelAssemblyPosition(int group, int part, float* assembly)
{
    return CopyPartField(group, part, assembly, &PartRecord::assembly);
}

// Has the same shape as CopyPartField but writes a single float.
extern "C" int modelOffsetRotation(int group, int part, float* record)
{
    if (!record)
        return MODEL_NULL_BUFFER;
    int result = MODEL_OK;
    const PartRecord* found = FindPart(group, part, &result);
    if (found)
        record[0] = found->turnDegrees;
    return result;
}

// The caller's first-part index is ignored because each group's rows start at 0. Writes 2 *
// partCount floats, as (down, up) per part.
extern "C" int modelActionAxisLimitation(int group, int /*first*/, float* pairs)
{
    if (!pairs)
        return MODEL_NULL_BUFFER;
    const GroupRecord* found = kv31507::FindGroup(group);
    if (!found)
        return MODEL_NO_SUCH_GROUP;
    for (int i = 0; i < found->partCount; ++i) {
        pairs[2 * i] = found->parts[i].limits[0];
        pairs[2 * i + 1] = found->parts[i].limits[1];
    }
    return MODEL_OK;
}

extern "C" int modelWorkArea(float* box)
{
    if (!box)
        return MODEL_NULL_BUFFER;
    std::memcpy(box, kv31507::Model().workArea, 6 * sizeof(float));
    return MODEL_OK;
}

extern "C" int modelColor(int group, int* colours)
{
    if (!colours)
        return MODEL_NULL_BUFFER;
    const GroupRecord* found = kv31507::FindGroup(group);
    if (!found)
        return MODEL_NO_SUCH_GROUP;
    for (int i = 0; i < found->partCount; ++i)
        colours[i] = found->parts[i].colour;
    return MODEL_OK;
}

// Leaves an empty string when given a buffer and returns 0 even for null.
extern "C" int modelKDllName(char* name)
{
    if (name)
        name[0] = '\0';
    return 0;
}
