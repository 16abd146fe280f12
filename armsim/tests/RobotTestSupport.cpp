/*
 * Test fixtures for the robot tests: they create and zero the three named shared blocks, load a
 * recording kinematics library and read its call log, build STL file bytes and a test tetrahedron,
 * record or forward scene host calls, write a four-part robot into the part tables and reset the
 * settings globals. SharedBlocks creates the named mappings before CMemoryData opens and clears
 * its views, and closes those views before closing the mapping handles. BuildTestRobot needs the
 * Kinetic view open, so a SharedBlocks must exist first.
 */
#include "RobotTestSupport.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "BlockNames.h"
#include "KinCalls.h"
#include "MemoryData.h"
#include "RobotDataConv.h"
#include "RobotPartTables.h"
#include "SettingsRecords.h"
#include "TestSupport.h"
#include "TextBuffer.h"

namespace robottest {

SharedBlocks::SharedBlocks()
{
    const char* names[3] = {wbblocks::kKineticName, wbblocks::kTextMsgName, wbblocks::kDiagramPosName};
    const DWORD sizes[3] = {wbblocks::kKineticSize, wbblocks::kTextMsgSize, wbblocks::kDiagramPosSize};
    // With INVALID_HANDLE_VALUE the mapping is backed by the paging file; if a mapping of that
    // name already exists, Windows returns a handle to it, and a failed create leaves a null
    // handle that the destructor skips.
    for (int i = 0; i < 3; ++i)
        m_maps[i] = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizes[i], names[i]);
    CMemoryData memory;
    memory.OpenKinetic();
    memory.OpenTextMsg();
    memory.OpenDiagramPos();
    memory.ClearKinetic();
    memory.ClearTextMsg();
    memory.ClearDiagramPos();
}

SharedBlocks::~SharedBlocks()
{
    CMemoryData memory;
    memory.CloseKinetic();
    memory.CloseTextMsg();
    memory.CloseDiagramPos();
    for (HANDLE map : m_maps) {
        if (map)
            CloseHandle(map);
    }
}

bool SharedBlocks::Ok() const
{
    // True only when all three global views are non-null; Kinetic() dereferences its view
    // unchecked, so callers test this first.
    return g_pKineticView && g_pTextMsgView && g_pDiagramPosView;
}

KineticBlock& SharedBlocks::Kinetic() const
{
    return *static_cast<KineticBlock*>(g_pKineticView);
}

KinRecorder::KinRecorder()
{
    // Loaded by full path from the program folder and kept until destruction, so the log the
    // export returns stays valid between calls.
    m_module = LoadLibraryA((wbtest::ProgramFolder() + "ArmKinRecorder.dll").c_str());
    if (m_module) {
        auto fn = reinterpret_cast<KinRecorderLogFn>(
            reinterpret_cast<void*>(GetProcAddress(m_module, "ArmKinRecorderLog")));
        // A missing library or export leaves m_log null, which makes Ok() false.
        m_log = fn ? fn() : nullptr;
    }
    // Each recorder starts from an empty log.
    if (m_log)
        m_log->count = 0;
}

KinRecorder::~KinRecorder()
{
    if (m_module)
        FreeLibrary(m_module);
}

std::vector<KinRecorderCall> KinRecorder::Calls(int exportCalled) const
{
    std::vector<KinRecorderCall> out;
    // Reads m_log unchecked, so it needs Ok(); exportCalled 0 returns every recorded call, and any
    // other value returns only the matching ones.
    for (int i = 0; i < m_log->count; ++i) {
        if (exportCalled == 0 || m_log->calls[i].exportCalled == exportCalled)
            out.push_back(m_log->calls[i]);
    }
    return out;
}

void KinRecorder::UseFor(KineticBlock& block)
{
    block.ownKinematics = 1;
    // The whole field is zeroed first, so no bytes of an earlier, longer name follow the
    // terminator.
    std::memset(block.kinematicsLibrary, 0, sizeof(block.kinematicsLibrary));
    std::strcpy(block.kinematicsLibrary, "ArmKinRecorder.dll");
}

std::string BinaryStl(const std::vector<Tri>& facets)
{
    // Binary layout: an 80-byte header of spaces, a 4-byte count in host byte order, then 50 bytes
    // per facet (normal 12, vertices 36, attribute 2); Tetra's four facets give 84 + 200 = 284
    // bytes.
    std::string out(80, ' ');
    const int count = static_cast<int>(facets.size());
    out.append(reinterpret_cast<const char*>(&count), 4);
    for (const Tri& t : facets) {
        out.append(reinterpret_cast<const char*>(t.n), 12);
        out.append(reinterpret_cast<const char*>(t.v), 36);
        out.append(2, '\0');
    }
    return out;
}

std::string AsciiStl(const std::vector<Tri>& facets)
{
    std::string out = "solid part\n";
    char line[160];
    for (const Tri& t : facets) {
        std::snprintf(line, sizeof(line), "  facet normal %g %g %g\n    outer loop\n", t.n[0], t.n[1], t.n[2]);
        out += line;
        for (const auto& v : t.v) {
            std::snprintf(line, sizeof(line), "      vertex %g %g %g\n", v[0], v[1], v[2]);
            out += line;
        }
        out += "    endloop\n  endfacet\n";
    }
    return out + "endsolid part\n";
}

std::vector<Tri> Tetra()
{
    const float p[4][3] = {{10, 0, 0}, {30, 0, 0}, {20, 10, 0}, {20, 5, 30}};
    // Each row indexes p; every facet gets the normal (0, 0, 1) whatever its real orientation.
    const int faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}};
    std::vector<Tri> out;
    for (const auto& f : faces) {
        Tri t = {{0, 0, 1}, {}};
        for (int j = 0; j < 3; ++j)
            std::memcpy(t.v[j], p[f[j]], sizeof(t.v[j]));
        out.push_back(t);
    }
    return out;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

void RecordingScene::FitSceneBounds(float xmin, float xmax, float ymin, float ymax, float zmin,
                                    float zmax)
{
    const float b[6] = {xmin, xmax, ymin, ymax, zmin, zmax};
    std::memcpy(fitBounds, b, sizeof(b));
    Add("FitSceneBounds", 0);
}

void RecordingScene::Add(const char* name, int value)
{
    // For example, Add("SetPartCount", 4) appends "SetPartCount(4)".
    calls.push_back(std::string(name) + "(" + std::to_string(value) + ")");
}

void BuildTestRobot()
{
    const float p[4][3] = {{-10, -5, 0}, {10, -5, 0}, {0, 5, 0}, {0, 0, 30}};
    const int faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}};
    float vertices[36];
    // One normal per face, three floats each, in the same order as faces.
    float normals[12] = {0, 0, -1, 0, -1, 0, 1, 0, 0, -1, 0, 0};
    for (int f = 0; f < 4; ++f)
        for (int j = 0; j < 3; ++j)
            std::memcpy(&vertices[9 * f + 3 * j], p[faces[f][j]], 3 * sizeof(float));
    struct Part {
        int chain, row, axis;
        float z, home;
        float limits[2];
    };
    const Part parts[4] = {{CHAIN_BASE, 0, 0, 0, 0, {0, 0}},
                           {CHAIN_ARM, 0, 3, 40, 0, {-90, 90}},
                           {CHAIN_ARM, 1, 2, 40, 0, {-360, 360}},
                           {CHAIN_HAND, 0, 6, 40, 0, {-10, 10}}};
    CRobotDataConv conv;
    KineticBlock* block = KineticView();
    // ownKinematics and the library name are saved before FreePartTables and written back after
    // it, so a choice made earlier, such as by KinRecorder::UseFor, carries into this robot.
    const KineticBlock header = *block;
    conv.FreePartTables();
    block->ownKinematics = header.ownKinematics;
    std::memcpy(block->kinematicsLibrary, header.kinematicsLibrary, sizeof(header.kinematicsLibrary));
    for (int i = 0; i < 4; ++i) {
        const Part& part = parts[i];
        // Entry 2 takes the part's z offset and entry 6 its axis; the remaining entries stay as
        // listed.
        float assembly[16] = {0, 0, part.z, 0, 0, 0, float(part.axis), 30};
        float limits[32] = {};
        // Limits sit in pairs by row, minimum at 2 x row and maximum after it; arm row 1 fills
        // entries 2 and 3 with -360 and 360.
        limits[2 * part.row] = part.limits[0];
        limits[2 * part.row + 1] = part.limits[1];
        conv.ConvertPart(part.chain, part.row, 4, vertices, normals, assembly, part.axis, limits,
                         kTestRobotColours[i]);
    }
    // The counts must agree: total 4 = base 1 + arm 2 + hand 1, the same split as the link counts
    // below.
    conv.SetPartCount(PARTCOUNT_TOTAL, 4);
    conv.SetPartCount(PARTCOUNT_BASE, 1);
    conv.SetPartCount(PARTCOUNT_ARM, 2);
    conv.SetPartCount(PARTCOUNT_HAND, 1);
    block->baseChain.linkCount = 1;
    block->armChain.linkCount = 2;
    block->handChain.linkCount = 1;
    // Runs last, once the part tables and link counts are in place.
    KinInitKData();
}

void SceneHost::RebuildRobot(int mode) { m_scene.RebuildRobot(mode); }
void SceneHost::FitSceneBounds(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax)
{
    m_scene.FitSceneBounds(xmin, xmax, ymin, ymax, zmin, zmax);
}
void SceneHost::SetPartCount(int count) { m_scene.SetPartCount(count); }
void SceneHost::BuildGroundGrid() { m_scene.BuildGroundGrid(); }
void SceneHost::DeletePartLists() { m_scene.DeletePartLists(); }
void SceneHost::ResetPartMatrices() { m_scene.ResetPartMatrices(); }

void UseTestSettings(const std::string& dataFolder)
{
    const std::string exe = wbtest::ProgramFolder();
    // Zeroed first; the snprintf calls then truncate each path to its field and always terminate
    // it.
    std::memset(&g_settingsPaths, 0, sizeof(g_settingsPaths));
    std::memset(&g_dataSourceSettings, 0, sizeof(g_dataSourceSettings));
    std::snprintf(g_settingsPaths.exeFolder, sizeof(g_settingsPaths.exeFolder), "%s", exe.c_str());
    std::snprintf(g_settingsPaths.settingsFile, sizeof(g_settingsPaths.settingsFile), "%s",
                  (dataFolder + "quorixrobotarmconf.ini").c_str());
    std::snprintf(g_dataSourceSettings.dataFolder, sizeof(g_dataSourceSettings.dataFolder), "%s",
                  dataFolder.c_str());
    std::snprintf(g_dataSourceSettings.extArmIniPath, sizeof(g_dataSourceSettings.extArmIniPath),
                  "%s", (dataFolder + "externalarm.ini").c_str());
    // After zeroing, only model colours, materials, a 1.0 skeleton line width and full opacity are
    // set; the view settings stay all zero, so the ground grid is off.
    std::memset(&g_armDisplaySettings, 0, sizeof(g_armDisplaySettings));
    g_armDisplaySettings.useModelColors = 1;
    g_armDisplaySettings.applyMaterials = 1;
    g_armDisplaySettings.skeletonlinewidth = 1.0f;
    std::memset(&g_armColorSettings, 0, sizeof(g_armColorSettings));
    g_armColorSettings.transparency = 1.0f;
    std::memset(&g_viewSettings, 0, sizeof(g_viewSettings));
}

std::string NewestRingLine(int age)
{
    CTextBuffer ring;
    char line[kTextMsgLineBuffer] = {};
    // Indexing back from the last index by age reads older lines; age 0 is the newest.
    ring.GetLine(ring.GetLastIndex() - age, line);
    return line;
}

}  // namespace robottest
