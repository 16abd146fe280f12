#include "RobotLoader.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "AppMessageBox.h"
#include "ArmResourceIds.h"
#include "KinCalls.h"
#include "LibraryHold.h"
#include "ModelPaths.h"
#include "ModelDll.h"
#include "ModelList.h"
#include "ResourceText.h"
#include "RobotDataConv.h"
#include "TextBuffer.h"
#include "WinApp.h"
#include "Wnd.h"

namespace {

RobotLoaderHooks g_loaderHooks;

void SendPanels(int kind)
{
    if (g_loaderHooks.sendInitialData)
        g_loaderHooks.sendInitialData(kind);
}

// Takes the robot's parts out of the scene; `showUnloaded` also marks the
// scene as holding no robot and redraws it.
void ClearRobotScene(bool showUnloaded)
{
    IRobotSceneHost* scene = g_loaderHooks.scene;
    if (scene == nullptr)
        return;
    scene->DeletePartLists();
    scene->ResetPartMatrices();
    scene->SetPartCount(0);
    if (showUnloaded) {
        scene->SetRobotUnloaded(1);
        scene->Redraw();
    }
}

struct LoadProblem {
    unsigned textId = 0;
    std::string file;
};
LoadProblem g_loadProblem;

// The file a load reads: the chosen entry's library or description file.
const char* SourceFileOf(int kind, int index)
{
    const char* path = kind == MODEL_SOURCE_LIBRARY       ? GetPluginModelPath(index)
                       : kind == MODEL_SOURCE_DESCRIPTION ? GetIniModelPath(index)
                                                          : nullptr;
    return path != nullptr ? path : "";
}

// The ring names the file and the reason ("load robot model fail." alone
// said nothing of either); the box, owned by the main frame so that its
// menu cannot start another load under it, stays short.
int FailLoad(int result, const char* file)
{
    CRobotDataConv().FreePartTables();
    // Nothing of a robot that failed to load may stay on screen: the previous
    // robot's tables are already gone, so its display lists go too.
    ClearRobotScene(true);
    unsigned reason = g_loadProblem.textId;
    std::string named = g_loadProblem.file;
    if (reason == 0) {
        reason = result == ROBOTLOAD_NO_MEMORY ? IDS_LOADFAIL_MEMORY : IDS_LOADFAIL_EMPTY;
        named = file;
    }
    AddResourceRingLine(reason, named.c_str());
    std::string caption = CResourceText::Load(IDS_ERROR);
    if (caption.empty())
        caption = "Error";
    std::string text = CResourceText::Load(IDS_ROBOT_LOAD_FAIL);
    if (text.empty())
        text = kRobotLoadFailedText;
    CWnd* main = AfxGetMainWnd();
    AppMessageBox(main ? main->GetSafeHwnd() : nullptr, text.c_str(), caption.c_str(),
                  MB_OK | MB_ICONERROR);
    return result;
}

bool Usable(float value)
{
    return std::isfinite(value) && std::fabs(value) <= kMaxModelCoordinate;
}

bool AllUsable(const float* values, size_t count)
{
    return std::all_of(values, values + count, Usable);
}

bool AnyPartHasMesh(const RobotModel& model)
{
    for (const ModelGroup& group : model.groups) {
        for (int i = 0; i < group.partCount; ++i) {
            if (group.facetCount[i] > 0)
                return true;
        }
    }
    return false;
}

const int kGroupChains[3] = {CHAIN_BASE, CHAIN_ARM, CHAIN_HAND};

// Keeps whichever of the two has the larger storage in `spare`, frees the other.
void KeepLargerStorage(MeshFloats& spare, MeshFloats& used)
{
    if (used.capacity() > spare.capacity())
        spare.swap(used);
    MeshFloats().swap(used);
}

// Turns each part into its tables as soon as a loader has read it, then
// hands the part's mesh storage on to the next part. Fresh memory is what a
// load pays for here: every new page faults in at about 12 us on this
// machine, and a million-facet robot's meshes are 48 MB, 12,000 pages (its
// load to first frame went from 1.3x a plain read, parse and draw of the
// same files to 0.9x). With the parts converted one by one the meshes of
// the whole robot are never held at once.
class CPartConverter : public IModelPartSink {
public:
    void PartRead(RobotModel& model, int group, int part) override
    {
        ModelGroup& g = model.groups[group];
        if (!m_headerWritten) {
            // Before the first part: its kinematics calls go to the library
            // the header names.
            CRobotDataConv().WriteKinematicsHeader(model.ownKinematics, model.kinematicsLibrary,
                                                   model.modelKinId);
            m_headerWritten = true;
        }
        // A model with a bad number anywhere is refused whole: nothing more
        // is converted, and the load fails once every part is read.
        m_badValues = m_badValues || !PartValuesUsable(g, part);
        if (!m_badValues && !m_outOfMemory) {
            const int r = CRobotDataConv().ConvertPart(kGroupChains[group], part, g.facetCount[part],
                                                       g.vertices[part].data(), g.normals[part].data(),
                                                       g.assembly[part], g.axisTypes[part], g.limits,
                                                       g.colours[part]);
            m_outOfMemory = r == DATACONV_NO_MEMORY;
        }
        KeepLargerStorage(model.spare.vertices, g.vertices[part]);
        KeepLargerStorage(model.spare.normals, g.normals[part]);
    }
    bool BadValues() const { return m_badValues; }
    bool OutOfMemory() const { return m_outOfMemory; }

private:
    bool m_headerWritten = false;
    bool m_badValues = false;
    bool m_outOfMemory = false;
};

void WritePartCounts(const RobotModel& model)
{
    CRobotDataConv conv;
    conv.SetPartCount(PARTCOUNT_TOTAL, model.totalParts);
    conv.SetPartCount(PARTCOUNT_BASE, model.groups[0].partCount);
    conv.SetPartCount(PARTCOUNT_ARM, model.groups[1].partCount);
    conv.SetPartCount(PARTCOUNT_HAND, model.groups[2].partCount);
    if (KineticBlock* block = KineticView()) {
        block->baseChain.linkCount = model.groups[0].partCount;
        block->armChain.linkCount = model.groups[1].partCount;
        block->handChain.linkCount = model.groups[2].partCount;
    }
    // Needs every part's tables and the counts; before the home pose.
    conv.MakeJointOffsetsRelative();
}

void ShowLoadedRobot(const RobotModel& model)
{
    IRobotSceneHost* scene = g_loaderHooks.scene;
    if (scene == nullptr)
        return;
    scene->RebuildRobot(0);
    const float* b = model.bounds;
    scene->FitSceneBounds(b[0] * 0.8f, b[1] * 0.8f, b[2] * 0.8f, b[3] * 0.8f, b[4] * 0.8f,
                          b[5] * 0.8f);
    scene->SetPartCount(model.totalParts);
    scene->SetDefaultViewFace();
    scene->SetRobotUnloaded(0);
    scene->BuildGroundGrid();
    scene->LayoutStatusDiagramsIfOn();
    scene->Redraw();
}

// Centres the mesh in X and Y on its box, as geo015 does for binary meshes.
void CentreMeshXY(float* vertices, int facets)
{
    if (facets <= 0)
        return;
    float minX = vertices[0], maxX = vertices[0], minY = vertices[1], maxY = vertices[1];
    for (int v = 0; v < facets * 3; ++v) {
        minX = std::min(minX, vertices[3 * v]);
        maxX = std::max(maxX, vertices[3 * v]);
        minY = std::min(minY, vertices[3 * v + 1]);
        maxY = std::max(maxY, vertices[3 * v + 1]);
    }
    const float cx = (minX + maxX) / 2.0f;
    const float cy = (minY + maxY) / 2.0f;
    for (int v = 0; v < facets * 3; ++v) {
        vertices[3 * v] -= cx;
        vertices[3 * v + 1] -= cy;
    }
}

bool IsAsciiStlText(const unsigned char* buffer, int size)
{
    int i = 0;
    while (i < size && (buffer[i] == ' ' || buffer[i] == '\t' || buffer[i] == '\r' ||
                        buffer[i] == '\n'))
        ++i;
    return size - i >= 5 && std::equal(buffer + i, buffer + i + 5, "solid");
}

// Zeroes the arrays from facet `stored` on: the spare facet and whatever
// the parser did not write.
void ZeroMeshFrom(ModelGroup& group, int part, int stored)
{
    const size_t from = static_cast<size_t>(std::max(stored, 0));
    MeshFloats& v = group.vertices[part];
    MeshFloats& n = group.normals[part];
    if (9 * from < v.size())
        std::fill(v.begin() + 9 * from, v.end(), 0.0f);
    if (3 * from < n.size())
        std::fill(n.begin() + 3 * from, n.end(), 0.0f);
}

bool AllocateMesh(ModelGroup& group, int part, int facets, ModelMeshSpare* spare)
{
    if (spare != nullptr) {
        // The storage the part before was parsed into: its pages are in.
        if (spare->vertices.capacity() > group.vertices[part].capacity())
            group.vertices[part].swap(spare->vertices);
        if (spare->normals.capacity() > group.normals[part].capacity())
            group.normals[part].swap(spare->normals);
    }
    try {
        // Not cleared (the parser writes every counted facet); the spare
        // facet after them and anything a parser leaves are zeroed after it.
        group.vertices[part].clear();
        group.normals[part].clear();
        group.vertices[part].resize((static_cast<size_t>(facets) + 1) * 9);
        group.normals[part].resize((static_cast<size_t>(facets) + 1) * 3);
    } catch (const std::bad_alloc&) {
        group.vertices[part].clear();
        group.normals[part].clear();
        return false;
    }
    return true;
}

// An ASCII part parsed from the bytes the loader already holds: reading the
// file again could find it rewritten in between, with more facets than were
// counted.
int ParseAsciiMesh(ModelGroup& group, int part, const unsigned char* buffer, int size,
                   ModelMeshSpare* spare, bool* memoryOk)
{
    CModelDll dll;
    int facets = 0;
    if (dll.CountStlText(buffer, size, &facets) != 0 || facets <= 0)
        return 0;
    if (!AllocateMesh(group, part, facets, spare)) {
        *memoryOk = false;
        return 0;
    }
    float box[6];
    const int stored = dll.ParseStlText(buffer, size, facets, group.vertices[part].data(),
                                        group.normals[part].data(), box);
    facets = stored > 0 && stored <= facets ? stored : 0;
    ZeroMeshFrom(group, part, facets);
    CentreMeshXY(group.vertices[part].data(), facets);
    return facets;
}

// The libraries one load calls hundreds of times, held for the load.
void HoldLoadLibraries(CLibraryHold& hold, int kind, int index)
{
    char folder[MAX_PATH];
    GetProgramFolder(folder, sizeof(folder));
    hold.Hold(CModelDll::GetFormatLibraryName(MESH_FORMAT_STL));
    hold.Hold(std::string(folder) + "SysWorker.dll");
    hold.Hold(std::string(folder) + kDefaultKinLibrary);
    if (kind == MODEL_SOURCE_LIBRARY && GetPluginModelPath(index) != nullptr)
        hold.Hold(GetPluginModelPath(index));
}

}  // namespace

void NoteLoadProblem(unsigned textId, const char* file)
{
    if (g_loadProblem.textId != 0)
        return;
    g_loadProblem.textId = textId;
    g_loadProblem.file = file ? file : "";
}

void AddResourceRingLine(unsigned textId, const char* arg)
{
    // The text is a language library's: its "%s" is replaced here rather
    // than handed to printf, so a translation can never bring a directive
    // that reads what was not passed.
    std::string line = CResourceText::Load(textId);
    if (line.empty())
        return;
    const size_t at = line.find("%s");
    if (at != std::string::npos)
        line.replace(at, 2, arg ? arg : "");
    CTextBuffer().AddLine(line.c_str());   // cut to the slot by AddLine
}

bool PartValuesUsable(const ModelGroup& group, int part)
{
    if (part < 0 || part >= kPartGroupCapacity)
        return false;
    const size_t facets = static_cast<size_t>(std::max(group.facetCount[part], 0));
    const MeshFloats& vertices = group.vertices[part];
    const MeshFloats& normals = group.normals[part];
    // Normals only need to be numbers: the scene normalises them.
    if (vertices.size() < facets * 9 || normals.size() < facets * 3 ||
        !AllUsable(vertices.data(), facets * 9) ||
        !std::all_of(normals.begin(), normals.begin() + facets * 3,
                     [](float n) { return std::isfinite(n); }) ||
        !AllUsable(group.assembly[part], kModelAssemblyFloats))
        return false;
    // The group's limit table holds a pair for each of the first 16 parts.
    return part >= kModelLimitPairs ||
           (std::isfinite(group.limits[2 * part]) && std::isfinite(group.limits[2 * part + 1]));
}

bool ModelBoundsUsable(const RobotModel& model)
{
    return AllUsable(model.bounds, 6);
}

bool ModelValuesUsable(const RobotModel& model)
{
    if (!ModelBoundsUsable(model))
        return false;
    for (const ModelGroup& group : model.groups) {
        for (int i = 0; i < group.partCount && i < kPartGroupCapacity; ++i) {
            if (!PartValuesUsable(group, i))
                return false;
        }
    }
    return true;
}

void SetRobotLoaderHooks(const RobotLoaderHooks& hooks)
{
    g_loaderHooks = hooks;
}

const RobotLoaderHooks& GetRobotLoaderHooks()
{
    return g_loaderHooks;
}

bool LoadPartMesh(ModelGroup& group, int part, const unsigned char* buffer, int size,
                  ModelMeshSpare* spare)
{
    group.facetCount[part] = 0;
    CModelDll dll;
    int facets = 0;
    if (buffer != nullptr && size > 0 && dll.CheckStlBuffer(buffer, size, &facets) == 0 &&
        facets > 0) {
        if (!AllocateMesh(group, part, facets, spare))
            return false;
        float box[6];
        dll.ParseStlBuffer(buffer, size, facets, group.vertices[part].data(),
                           group.normals[part].data(), box);
        ZeroMeshFrom(group, part, facets);
        group.facetCount[part] = facets;
        return true;
    }
    bool memoryOk = true;
    if (buffer != nullptr && IsAsciiStlText(buffer, size))
        group.facetCount[part] = ParseAsciiMesh(group, part, buffer, size, spare, &memoryOk);
    return memoryOk;
}

int LoadRobotModelByKind(RobotModel& model, int kind, int index, int /*column*/)
{
    ResetModelBounds(model);
    FreeRobotModel(model);
    switch (kind) {
    case MODEL_SOURCE_LIBRARY: LoadPluginModel(model, index); break;
    case MODEL_SOURCE_DESCRIPTION: LoadIniModel(model, index); break;
    default: break;   // compact data has no loader; unknown kinds load nothing
    }
    return 0;
}

int LoadRobot(int kind, int index, int column)
{
    CRobotDataConv conv;
    conv.FreePartTables();
    conv.ClearKineticBlock();
    g_loadProblem = LoadProblem();
    const std::string file = SourceFileOf(kind, index);
    std::unique_ptr<RobotModel> model(new (std::nothrow) RobotModel());
    if (!model)
        return FailLoad(ROBOTLOAD_NO_MEMORY, file.c_str());
    InitRobotModel(*model);
    CLibraryHold hold;
    HoldLoadLibraries(hold, kind, index);
    CPartConverter converter;
    model->partSink = &converter;
    LoadRobotModelByKind(*model, kind, index, column);
    if (model->totalParts <= 0 || !AnyPartHasMesh(*model))
        return FailLoad(ROBOTLOAD_NO_PARTS, file.c_str());
    if (converter.BadValues() || !ModelBoundsUsable(*model)) {
        NoteLoadProblem(IDS_LOADFAIL_VALUES, file.c_str());
        return FailLoad(ROBOTLOAD_BAD_VALUES, file.c_str());
    }
    if (converter.OutOfMemory())
        return FailLoad(ROBOTLOAD_NO_MEMORY, file.c_str());
    WritePartCounts(*model);
    ShowLoadedRobot(*model);
    FreeRobotModel(*model);
    SendPanels(2);
    KinInitKData();
    SendPanels(1);
    return ROBOTLOAD_OK;
}

void UnloadRobot(int kind)
{
    if (kind == 1)
        SendPanels(1024);
    ReleaseModelList();
    CRobotDataConv().FreePartTables();
    ClearRobotScene(kind != 0);
}

void UnloadRobotCommand(int kind)
{
    UnloadRobot(kind);
}

void RefreshRobotView(int mode)
{
    if (g_loaderHooks.scene)
        g_loaderHooks.scene->RebuildRobot(mode);
}

int GetChainLinkCount(int chain)
{
    KineticBlock* block = KineticView();
    if (block == nullptr)
        return 0;
    const KinChain* kin = KinChainOf(*block, chain);
    return kin ? KinUsableLinks(*kin) : 0;
}

float GetJointValue(int chain, int n)
{
    KineticBlock* block = KineticView();
    if (block == nullptr || (chain != CHAIN_ARM && chain != CHAIN_HAND))
        return 0.0f;
    const KinChain* kin = KinChainOf(*block, chain);
    if (n < 0 || n >= KinUsableLinks(*kin))
        return 0.0f;
    return kin->joints[n].currentValue;
}

float GetEndEffectorCoordinate(int axis)
{
    KineticBlock* block = KineticView();
    if (block == nullptr || axis < 0 || axis > 2)
        return 0.0f;
    const KinChain* chain = &block->handChain;
    if (KinUsableLinks(*chain) == 0)
        chain = &block->armChain;
    const int links = KinUsableLinks(*chain);
    if (links == 0)
        return 0.0f;
    const KinPoint& end = chain->links[links - 1].end;
    return axis == 0 ? end.x : axis == 1 ? end.y : end.z;
}
