// ArmModelProbe.dll: a robot model library for the loader's tests. Every
// group lists the same small binary STL resource (STL 1). The environment
// shapes what it reports, so one library covers the cases:
//   ARM_MODEL_PROBE_COUNT  part count each group reports (default 2);
//                          the id, limit and colour tables are filled for
//                          64 entries whatever the count, as a careless
//                          library would
//   ARM_MODEL_PROBE_KIN    the kinematics library it names (default none)
#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

int EnvInt(const char* name, int fallback)
{
    char text[64];
    const DWORD n = GetEnvironmentVariableA(name, text, sizeof(text));
    return (n > 0 && n < sizeof(text)) ? std::atoi(text) : fallback;
}

constexpr int kFill = 64;

}  // namespace

extern "C" {

int modelkinID(void)
{
    return 7;
}

int modelResourceName(int, char* typeName)
{
    std::strcpy(typeName, "STL");
    return 0;
}

int modelResourceIDs(int group, int* ids)
{
    if (group < 1 || group > 3)
        return 0;
    for (int i = 0; i < kFill; ++i)
        ids[i] = 1;
    return EnvInt("ARM_MODEL_PROBE_COUNT", 2);
}

int modelOffsetPosition(int, int, float* offset)
{
    std::memset(offset, 0, 6 * sizeof(float));
    return 0;
}

// Part i of a group: z 10 i, arm parts turned 30 degrees about z (their
// joint axis), link length 10; base parts without an axis.
int modelAssemblyPosition(int group, int part, float* assembly)
{
    const float record[8] = {0.0f, 0.0f, 10.0f * part, 0.0f, 0.0f, group == 2 ? 30.0f : 0.0f,
                             group == 1 ? 0.0f : 3.0f, 10.0f};
    std::memcpy(assembly, record, sizeof(record));
    return 0;
}

int modelOffsetRotation(int, int, float* record)
{
    record[0] = 0.0f;
    return 0;
}

int modelActionAxisLimitation(int, int, float* pairs)
{
    for (int i = 0; i < kFill; ++i) {
        pairs[2 * i] = -90.0f;
        pairs[2 * i + 1] = 120.0f;
    }
    return 0;
}

int modelWorkArea(float* box)
{
    const float area[6] = {-100.0f, 100.0f, -100.0f, 100.0f, 0.0f, 200.0f};
    std::memcpy(box, area, sizeof(area));
    return 0;
}

int modelColor(int, int* colours)
{
    for (int i = 0; i < kFill; ++i)
        colours[i] = 0x0000FF;
    return 0;
}

int modelKDllName(char* name)
{
    const DWORD n = GetEnvironmentVariableA("ARM_MODEL_PROBE_KIN", name, 511);
    if (n == 0 || n >= 511) {
        name[0] = '\0';
        return 0;
    }
    return 1;
}
}
