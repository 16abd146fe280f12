// KV31507.dll as the workbench's loader uses it: loaded by its full path
// for the ten model exports, and opened as a data file for its part meshes
// (as SysWorker reads them, without running the library's code).
#include "ModelExports.h"
#include "PartChecks.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// These are the group codes in the loader's order. Index group - 1 in ReadAll's result selects the
// same group.
constexpr int kGroups[] = {1, 2, 3};  // base, arm, hand
// Buffers are pre-filled with these marker values. A slot that still holds one afterwards was not
// written by the export.
constexpr float kSentinel = -12345.0f;
constexpr int kIntSentinel = -7;

// Owns one module handle and frees it when destroyed. Copying is deleted so the handle is freed
// only once.
class ModuleGuard {
public:
    explicit ModuleGuard(HMODULE module) : m_module(module) {}
    ~ModuleGuard()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    ModuleGuard(const ModuleGuard&) = delete;
    ModuleGuard& operator=(const ModuleGuard&) = delete;
    HMODULE get() const { return m_module; }

private:
    HMODULE m_module;
};

std::string LibraryPath()
{
    return wbtest::ProgramFolder() + "KV31507.dll";
}

// One group's records, read through the exports as the loader reads them.
struct GroupRecords {
    // Part count as modelResourceIDs returns it, or 0 if it fell outside the loader's 0 to 16.
    int count = 0;
    std::vector<int> ids;
    std::vector<std::array<float, 8>> assembly;
    // Holds the offset record and mesh turn of each part, as handed on to the mesh checks.
    std::vector<PartPlacement> placement;
    std::vector<std::array<float, 2>> limits;
    std::vector<int> colours;
};

class KV31507Library : public ::testing::Test {
protected:
    // m_module is the first member, so it is loaded before SetUp runs. A failed load stops the
    // test here with the path shown.
    void SetUp() override
    {
        ASSERT_NE(m_module.get(), nullptr) << LibraryPath();
        m_kinId = Export<ModelKinIdFn>("modelkinID");
        m_typeName = Export<ModelResourceNameFn>("modelResourceName");
        m_ids = Export<ModelResourceIdsFn>("modelResourceIDs");
        m_offset = Export<ModelPartRecordFn>("modelOffsetPosition");
        m_assembly = Export<ModelPartRecordFn>("modelAssemblyPosition");
        m_turn = Export<ModelPartRecordFn>("modelOffsetRotation");
        m_limits = Export<ModelLimitsFn>("modelActionAxisLimitation");
        m_workArea = Export<ModelWorkAreaFn>("modelWorkArea");
        m_colours = Export<ModelColourFn>("modelColor");
        m_kinLibrary = Export<ModelKDllNameFn>("modelKDllName");
        // Any export missing by name leaves a null pointer and fails the whole fixture, not just
        // the test that calls it.
        ASSERT_TRUE(m_kinId && m_typeName && m_ids && m_offset && m_assembly && m_turn && m_limits &&
                    m_workArea && m_colours && m_kinLibrary);
    }

    template <typename F>
    F Export(const char* name) const
    {
        // GetProcAddress returns a generic function pointer. Going through void* converts it to
        // the typed pointer F, and a name not exported yields null.
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m_module.get(), name)));
    }

    // Reads a group the way the loader does. The ids and limits buffers match the loader's room,
    // and each part's records are then read by row.
    GroupRecords Read(int group, int baseCount) const
    {
        GroupRecords g;
        int ids[20];
        g.count = m_ids(group, ids);
        // The bound of 16 matches kMaxGroupParts. A count outside it is reported and treated as
        // empty, so the loop below never reads past the local buffers.
        if (g.count < 0 || g.count > 16) {
            ADD_FAILURE() << "group " << group << " has " << g.count << " parts";
            g.count = 0;
        }
        float pairs[32];
        int colours[32];
        // Only the arm gets a non-zero first index, the base's part count, matching how the loader
        // counts parts across groups. The export ignores it either way.
        m_limits(group, group == 2 ? baseCount : 0, pairs);
        m_colours(group, colours);
        for (int i = 0; i < g.count; ++i) {
            // Has room for 16 floats although the record is 8, so an export that writes too far
            // stays inside this buffer. Only the first 8 values are kept.
            std::array<float, 16> assembly{};
            PartPlacement place;
            m_assembly(group, i, assembly.data());
            m_offset(group, i, place.offset);
            m_turn(group, i, &place.turnDegrees);
            g.ids.push_back(ids[i]);
            g.assembly.push_back({assembly[0], assembly[1], assembly[2], assembly[3], assembly[4],
                                  assembly[5], assembly[6], assembly[7]});
            g.placement.push_back(place);
            g.limits.push_back({pairs[2 * i], pairs[2 * i + 1]});
            g.colours.push_back(colours[i]);
        }
        return g;
    }

    // Base, arm and hand in the loader's order.
    std::vector<GroupRecords> ReadAll() const
    {
        std::vector<GroupRecords> all;
        all.push_back(Read(1, 0));
        // The arm read needs the base's count, so base must be read first.
        all.push_back(Read(2, all[0].count));
        all.push_back(Read(3, 0));
        return all;
    }

    // Loaded with plain LoadLibraryExA flags, so the library's code runs as it would for the
    // workbench's calls.
    ModuleGuard m_module{LoadLibraryExA(LibraryPath().c_str(), nullptr, 0)};
    ModelKinIdFn m_kinId = nullptr;
    ModelResourceNameFn m_typeName = nullptr;
    ModelResourceIdsFn m_ids = nullptr;
    ModelPartRecordFn m_offset = nullptr;
    ModelPartRecordFn m_assembly = nullptr;
    ModelPartRecordFn m_turn = nullptr;
    ModelLimitsFn m_limits = nullptr;
    ModelWorkAreaFn m_workArea = nullptr;
    ModelColourFn m_colours = nullptr;
    ModelKDllNameFn m_kinLibrary = nullptr;
};

TEST_F(KV31507Library, ExportsTheTenModelFunctionsByNameAndFixedOrdinal)
{
    // These are the export names with their expected ordinals. The check below needs both lookups
    // to reach the same function.
    const std::pair<const char*, int> exports[] = {
        {"modelkinID", 1},          {"modelResourceName", 2},         {"modelResourceIDs", 3},
        {"modelOffsetPosition", 4}, {"modelAssemblyPosition", 5},     {"modelOffsetRotation", 6},
        {"modelActionAxisLimitation", 7}, {"modelWorkArea", 8},       {"modelColor", 9},
        {"modelKDllName", 10}};
    for (const auto& [name, ordinal] : exports) {
        FARPROC byName = GetProcAddress(m_module.get(), name);
        EXPECT_NE(byName, nullptr) << name;
        EXPECT_EQ(byName, GetProcAddress(m_module.get(), MAKEINTRESOURCEA(ordinal))) << name;
    }
}

TEST_F(KV31507Library, DescribesASixAxisArmOnTheDefaultKinematics)
{
    EXPECT_GT(m_kinId(), 0);
    char name[512];
    // Filling with 'x' means the EXPECT_STREQ below passes only if the export really wrote the
    // terminator.
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(m_kinLibrary(name), 0) << "a non-zero result would name a kinematics library of its own";
    EXPECT_STREQ(name, "");

    std::vector<GroupRecords> g = ReadAll();
    // The counts expected are one base part, six arm joints, at least one hand part, and no more
    // than the scene's 64 parts in all.
    EXPECT_EQ(g[0].count, 1);
    EXPECT_EQ(g[1].count, 6);
    EXPECT_GE(g[2].count, 1);
    EXPECT_LE(g[0].count + g[1].count + g[2].count, 64);
    // Turret, shoulder, elbow, forearm roll, wrist pitch, flange roll.
    const int sixAxis[] = {3, 2, 2, 3, 2, 3};
    // Compares the axis type, assembly value 7, of each arm joint with the listed six-axis
    // pattern. Values 3 and 2 alternate as the comment above names the joints.
    for (int i = 0; i < g[1].count && i < 6; ++i)
        EXPECT_EQ(static_cast<int>(g[1].assembly[i][6]), sixAxis[i]) << "arm joint " << i + 1;
    for (int i = 0; i < g[2].count; ++i) {
        int type = static_cast<int>(g[2].assembly[i][6]);
        EXPECT_TRUE(type >= 1 && type <= 6) << "hand joint " << i + 1 << " does not move";
    }
    // Axis type 0 marks a part with no joint, and the test requires that for the single base part.
    EXPECT_EQ(static_cast<int>(g[0].assembly[0][6]), 0) << "the base has no joint";
}

// The scene stacks each part at the previous one's translation (x, y
// absolute, z relative); the kinematics library starts each link at the
// previous link's end, length l straight up, turned by the assembly
// angles. The two agree only when every link stands upright in the home
// pose, on the joint axis line, each joint at the previous link's length.
TEST_F(KV31507Library, HomePoseStacksEachJointAtThePreviousLinksEnd)
{
    std::vector<GroupRecords> g = ReadAll();
    float previousLength = 0.0f;
    bool first = true;
    for (const GroupRecords& group : g) {
        for (const auto& a : group.assembly) {
            EXPECT_FLOAT_EQ(a[0], 0.0f);
            EXPECT_FLOAT_EQ(a[1], 0.0f);
            // Runs across all three groups in order. The first part sits at z 0, and each later
            // one, including the first of the next group, sits at the length of the part before
            // it. For example, a base length of 300 puts the turret at z 300.
            EXPECT_FLOAT_EQ(a[2], first ? 0.0f : previousLength);
            EXPECT_FLOAT_EQ(a[3], 0.0f);
            EXPECT_FLOAT_EQ(a[4], 0.0f);
            EXPECT_FLOAT_EQ(a[5], 0.0f);
            // Every link needs a positive length, since each following part's z comes from it.
            EXPECT_GT(a[7], 0.0f);
            previousLength = a[7];
            first = false;
        }
    }
}

TEST_F(KV31507Library, JointLimitsHoldTheHomePose)
{
    std::vector<GroupRecords> g = ReadAll();
    // Indexes 1 and 2 of ReadAll are arm and hand. The base has no joint, so its limits are not
    // checked. The trace adds 1 to show the group codes 2 and 3.
    for (int group : {1, 2}) {
        const GroupRecords& records = g[group];
        for (int i = 0; i < records.count; ++i) {
            SCOPED_TRACE(testing::Message() << "group " << group + 1 << " joint " << i + 1);
            float down = records.limits[i][0], up = records.limits[i][1];
            EXPECT_LE(down, 0.0f);
            EXPECT_GE(up, 0.0f);
            // Each joint must allow a move both ways from home, within one full turn either side.
            EXPECT_LT(down, up) << "a joint that cannot move";
            EXPECT_GE(down, -360.0f);
            EXPECT_LE(up, 360.0f);
        }
    }
    // Every part's colour, base included, must leave the top byte clear.
    for (const GroupRecords& records : g)
        for (int colour : records.colours)
            EXPECT_EQ(colour & ~0xFFFFFF, 0) << "not a packed 0x00BBGGRR colour";
}

TEST_F(KV31507Library, WorkAreaHoldsTheArmStretchedAnyWay)
{
    // Has room for 16 floats so that a write past the six box values lands on a marker value and
    // is caught.
    float box[16];
    std::fill(std::begin(box), std::end(box), kSentinel);
    ASSERT_EQ(m_workArea(box), MODEL_OK);
    EXPECT_EQ(box[6], kSentinel) << "writes beyond the six values of the box";
    std::vector<GroupRecords> g = ReadAll();
    // The shoulder joint sits at base length + turret length; everything
    // after it can swing out to the sum of its lengths plus the tool stroke.
    float shoulder = g[0].assembly[0][7] + g[1].assembly[0][7];
    // Reach adds every arm link after the turret, then each hand part's length plus its up limit,
    // which is taken as the tool stroke.
    float reach = 0.0f;
    for (int i = 1; i < g[1].count; ++i)
        reach += g[1].assembly[i][7];
    for (int i = 0; i < g[2].count; ++i)
        reach += g[2].assembly[i][7] + g[2].limits[i][1];
    // x and y must span at least ±reach around the base axis.
    EXPECT_LE(box[0], -reach);
    EXPECT_GE(box[1], reach);
    EXPECT_LE(box[2], -reach);
    EXPECT_GE(box[3], reach);
    // z runs from the floor, or below it, up to the shoulder height plus the full reach.
    EXPECT_LE(box[4], 0.0f);
    EXPECT_GE(box[5], shoulder + reach);
}

TEST_F(KV31507Library, GroupTablesFillOnlyTheGroupsParts)
{
    std::vector<GroupRecords> g = ReadAll();
    std::set<int> seen;
    for (int group : kGroups) {
        SCOPED_TRACE(testing::Message() << "group " << group);
        // Reads again into 40-slot buffers. The first slot past the group's count must stay
        // untouched, for ids, limit pairs and colours alike.
        int count = g[group - 1].count;
        std::array<int, 40> ids;
        ids.fill(kIntSentinel);
        ASSERT_EQ(m_ids(group, ids.data()), count);
        EXPECT_EQ(ids[count], kIntSentinel);
        for (int i = 0; i < count; ++i) {
            // Ids must fit the 16-bit range of MAKEINTRESOURCE and be unique across all groups,
            // since one type name serves all parts.
            EXPECT_TRUE(ids[i] >= 1 && ids[i] <= 0xFFFF) << ids[i];
            EXPECT_TRUE(seen.insert(ids[i]).second) << "resource id used twice: " << ids[i];
        }
        std::array<float, 40> pairs;
        pairs.fill(kSentinel);
        EXPECT_EQ(m_limits(group, 0, pairs.data()), MODEL_OK);
        EXPECT_EQ(pairs[2 * count], kSentinel);
        std::array<int, 40> colours;
        colours.fill(kIntSentinel);
        EXPECT_EQ(m_colours(group, colours.data()), MODEL_OK);
        EXPECT_EQ(colours[count], kIntSentinel);
        std::array<float, 16> assembly;
        assembly.fill(kSentinel);
        EXPECT_EQ(m_assembly(group, 0, assembly.data()), MODEL_OK);
        // Only part 0 of each group is checked for record sizes.
        EXPECT_EQ(assembly[8], kSentinel) << "the assembly record is 8 values";
        std::array<float, 16> offset;
        offset.fill(kSentinel);
        EXPECT_EQ(m_offset(group, 0, offset.data()), MODEL_OK);
        EXPECT_EQ(offset[6], kSentinel) << "the offset record is 6 values";
        char type[128] = {};
        EXPECT_EQ(m_typeName(group, type), MODEL_OK);
        EXPECT_STRNE(type, "");
    }
}

TEST_F(KV31507Library, RefusesUnknownGroupsPartsAndNullBuffersWithoutWriting)
{
    // The part count is needed so that "past the arm" names the first missing row.
    int armCount = Read(2, 1).count;
    std::array<float, 16> f;
    std::array<int, 32> n;
    char text[128];
    struct Case {
        const char* call;
        std::function<int()> run;
        int expected;
    };
    const Case cases[] = {
        {"ids of group 0", [&] { return m_ids(0, n.data()); }, 0},
        {"ids of group 4", [&] { return m_ids(4, n.data()); }, 0},
        {"ids into null", [&] { return m_ids(2, nullptr); }, -1},
        {"assembly of group 0", [&] { return m_assembly(0, 0, f.data()); }, MODEL_NO_SUCH_GROUP},
        {"assembly of part -1", [&] { return m_assembly(2, -1, f.data()); }, MODEL_NO_SUCH_PART},
        {"assembly past the arm", [&] { return m_assembly(2, armCount, f.data()); }, MODEL_NO_SUCH_PART},
        {"assembly into null", [&] { return m_assembly(2, 0, nullptr); }, MODEL_NULL_BUFFER},
        {"offset of group 5", [&] { return m_offset(5, 0, f.data()); }, MODEL_NO_SUCH_GROUP},
        {"offset past the base", [&] { return m_offset(1, 1, f.data()); }, MODEL_NO_SUCH_PART},
        {"turn past the hand", [&] { return m_turn(3, 99, f.data()); }, MODEL_NO_SUCH_PART},
        {"turn into null", [&] { return m_turn(3, 0, nullptr); }, MODEL_NULL_BUFFER},
        {"limits of group -1", [&] { return m_limits(-1, 0, f.data()); }, MODEL_NO_SUCH_GROUP},
        {"limits into null", [&] { return m_limits(2, 1, nullptr); }, MODEL_NULL_BUFFER},
        {"colours of group 0", [&] { return m_colours(0, n.data()); }, MODEL_NO_SUCH_GROUP},
        {"colours into null", [&] { return m_colours(1, nullptr); }, MODEL_NULL_BUFFER},
        {"type name of group 4", [&] { return m_typeName(4, text); }, MODEL_NO_SUCH_GROUP},
        {"type name into null", [&] { return m_typeName(1, nullptr); }, MODEL_NULL_BUFFER},
        {"work area into null", [&] { return m_workArea(nullptr); }, MODEL_NULL_BUFFER},
    };
    // Every case starts from freshly filled buffers. Any changed value in the float, int or text
    // buffer fails the run, whatever the return code was.
    for (const Case& c : cases) {
        f.fill(kSentinel);
        n.fill(kIntSentinel);
        std::memset(text, 'x', sizeof text);
        EXPECT_EQ(c.run(), c.expected) << c.call;
        for (float v : f)
            ASSERT_EQ(v, kSentinel) << c.call << " wrote into the buffer";
        for (int v : n)
            ASSERT_EQ(v, kIntSentinel) << c.call << " wrote into the buffer";
        EXPECT_EQ(text[0], 'x') << c.call << " wrote into the buffer";
    }
    // Null is accepted here and still returns 0.
    EXPECT_EQ(m_kinLibrary(nullptr), 0);
}

// SysWorker reads the part meshes out of the library opened as a data file:
// find each part's resource by the id and type name the exports give.
TEST_F(KV31507Library, PartResourcesReadAsDataFileAreClosedSymmetricMeshes)
{
    // A second handle opens the library as a data file, as SysWorker reads it. Resources are
    // looked up in this handle, not in the fixture's loaded module.
    ModuleGuard data(LoadLibraryExA(LibraryPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_NE(data.get(), nullptr);
    std::vector<GroupRecords> g = ReadAll();
    // Flatten the parts in the scene's order to know each part's successor.
    struct Entry {
        int group, row;
        const GroupRecords* records;
    };
    std::vector<Entry> parts;
    // Flattens the parts in base, arm, hand order, so parts[k + 1] is the part that stacks on part
    // k, across group boundaries too.
    for (int group : kGroups)
        for (int row = 0; row < g[group - 1].count; ++row)
            parts.push_back({group, row, &g[group - 1]});
    for (size_t k = 0; k < parts.size(); ++k) {
        const Entry& e = parts[k];
        char type[128] = {};
        ASSERT_EQ(m_typeName(e.group, type), MODEL_OK);
        PartExpectation expect;
        expect.name = std::string("group ") + std::to_string(e.group) + " part " + std::to_string(e.row);
        expect.mirrorAxes = {0, 1};
        expect.placement = e.records->placement[e.row];
        if (k + 1 < parts.size()) {
            // Every joint stands on the previous joint's axis: the next one
            // sits straight above this part's joint (checked above).
            expect.hasNext = true;
            // The next joint lies straight above on the z axis, at the next part's assembly z,
            // which the home-pose test showed equals this part's length.
            expect.nextJoint = {0.0f, 0.0f, parts[k + 1].records->assembly[parts[k + 1].row][2]};
        }
        // Looks the mesh up by the id from modelResourceIDs and the group's type name from
        // modelResourceName, as the loader does.
        HRSRC found = FindResourceA(data.get(), MAKEINTRESOURCEA(e.records->ids[e.row]), type);
        ASSERT_NE(found, nullptr) << expect.name;
        DWORD size = SizeofResource(data.get(), found);
        HGLOBAL loaded = LoadResource(data.get(), found);
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        ASSERT_NE(bytes, nullptr) << expect.name;
        ExpectRobotPart(expect, static_cast<const unsigned char*>(bytes), size);
    }
}

}  // namespace
