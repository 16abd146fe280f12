/*
 * Converts a model's parts into the global part tables and the shared kinematics block. Each
 * part's mesh is split into per-axis vertex and normal arrays allocated per row, its bounding box
 * and link length are recorded, and its joint record is written into the block through
 * KineticView. MakeJointOffsetsRelative reads the previous part's offset table, so it gives
 * relative offsets only once all parts are converted. Resetting or freeing the tables zeroes both
 * shared blocks after the kept kinematics library is released.
 */
#include "RobotDataConv.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "AppMessageBox.h"
#include "WinApp.h"
#include "Wnd.h"
#include "DiagramPosBlock.h"
#include "KinCalls.h"
#include "MemoryData.h"
#include "RobotModel.h"
#include "RobotPartTables.h"

namespace {

// A joint limited at -360 and +360 counts as unlimited: JointLimits keeps it at plus or minus 360
// instead of adding the home value.
constexpr float kNoLimit = 360.0f;

void FreePartSlot(PartGroup& group, int row)
{
    // Eight float tables per row; axisTypes holds int32_t and is freed separately.
    float** floatArrays[] = {group.vertexX, group.vertexY, group.vertexZ, group.normalX,
                             group.normalY, group.normalZ, group.offset, group.angles};
    for (float** arrays : floatArrays) {
        std::free(arrays[row]);
        arrays[row] = nullptr;
    }
    std::free(group.axisTypes[row]);
    group.axisTypes[row] = nullptr;
    group.facetCount[row] = 0;
    group.linkLength[row] = 0.0f;
    group.colour[row] = 0;
}

void ForgetGroup(PartGroup& group)
{
    // Zeroes the pointers without freeing them; FreePartTables frees every row before calling
    // this.
    std::memset(&group, 0, sizeof(group));
}

}  // namespace

void CRobotDataConv::ClearSharedBlocks()
{
    // The robot's description leaves the block: so does the kinematics
    // library kept for it (the next robot may name another).
    ReleaseKinLibrary();
    // Either view is null while its block is not open, and is then skipped.
    if (g_pKineticView)
        std::memset(g_pKineticView, 0, sizeof(KineticBlock));
    if (g_pDiagramPosView)
        std::memset(g_pDiagramPosView, 0, sizeof(DiagramPosBlock));
}

void CRobotDataConv::ClearKineticBlock()
{
    if (g_pKineticView)
        std::memset(g_pKineticView, 0, sizeof(KineticBlock));
}

void CRobotDataConv::ResetPartTables()
{
    ForgetGroup(g_robotPartTables.base);
    ForgetGroup(g_robotPartTables.arm);
    ForgetGroup(g_robotPartTables.hand);
    g_robotPartTables.totalParts = 0;
    // Clearing the shared blocks also releases the kept kinematics library, so the next conversion
    // starts from a zeroed block.
    ClearSharedBlocks();
}

void CRobotDataConv::FreePartTables()
{
    // Every slot is freed, not only those below partCount: a load that
    // stopped half-way has tables in slots whose count was never written.
    for (PartGroup* group : {&g_robotPartTables.base, &g_robotPartTables.arm, &g_robotPartTables.hand}) {
        for (int row = 0; row < kPartGroupCapacity; ++row)
            FreePartSlot(*group, row);
        ForgetGroup(*group);
    }
    g_robotPartTables.totalParts = 0;
    ClearSharedBlocks();
}

void CRobotDataConv::SetPartCount(int selector, int value)
{
    switch (selector) {
    case PARTCOUNT_TOTAL: g_robotPartTables.totalParts = value; break;
    case PARTCOUNT_BASE: g_robotPartTables.base.partCount = value; break;
    case PARTCOUNT_ARM: g_robotPartTables.arm.partCount = value; break;
    case PARTCOUNT_HAND: g_robotPartTables.hand.partCount = value; break;
    default: break;
    }
}

void CRobotDataConv::WriteKinematicsHeader(int own, const char* name, int kinId)
{
    KineticBlock* block = KineticView();
    if (block == nullptr)
        return;
    std::memset(block->kinematicsLibrary, 0, sizeof(block->kinematicsLibrary));
    // With no own library or no name, the kin id is zeroed as well and the name field stays
    // cleared.
    if (own == 0 || name == nullptr) {
        block->ownKinematics = 0;
        block->modelKinId = 0;
        return;
    }
    block->ownKinematics = own;
    // Cut to the field size minus one; the memset above supplies the terminating NUL.
    std::strncpy(block->kinematicsLibrary, name, sizeof(block->kinematicsLibrary) - 1);
    block->modelKinId = kinId;
}

void CRobotDataConv::JointLimits(float home, float down, float up, float* lowerOut, float* upperOut)
{
    // Example: home 90 with down -360 and up 360 gives -360..360, while home 90 with down -45 and
    // up 30 gives 45..120.
    if (down == -kNoLimit && up == kNoLimit) {
        *lowerOut = -kNoLimit;
        *upperOut = kNoLimit;
        return;
    }
    *lowerOut = home + down;
    *upperOut = home + up;
}

int CRobotDataConv::ConvertPart(int chain, int row, int facets, const float* vertices,
                                const float* normals, const float* assembly, int axisType,
                                const float* limits, int32_t colour)
{
    // A chain with no part group fails after a message box.
    if (PartGroupOfChain(chain) == nullptr) {
        // Owned by the main frame: modal to it, as the load that called us.
        CWnd* main = AfxGetMainWnd();
        AppMessageBox(main ? main->GetSafeHwnd() : nullptr, "error", nullptr, MB_OK);
        return DATACONV_BAD_CHAIN;
    }
    // A row outside 0..capacity-1 fails before any table is touched.
    if (row < 0 || row >= kPartGroupCapacity)
        return DATACONV_BAD_ROW;
    return ConvertGroupPart(chain, row, facets, vertices, normals, assembly, axisType, limits,
                            colour);
}

bool CRobotDataConv::AllocatePart(int chain, int row, int facets)
{
    PartGroup& group = *PartGroupOfChain(chain);
    // Any tables already in the row are freed first, so converting a row twice does not keep the
    // old arrays.
    FreePartSlot(group, row);
    // Three values per facet (one per corner) plus three spare. The normal arrays get the same
    // size although they use only one value per facet. Example: 100 facets give 303 floats.
    const size_t values = 3 * static_cast<size_t>(facets) + 3;
    float** floatArrays[] = {group.vertexX, group.vertexY, group.vertexZ,
                             group.normalX, group.normalY, group.normalZ};
    bool ok = true;
    for (float** arrays : floatArrays) {
        arrays[row] = static_cast<float*>(std::malloc(values * sizeof(float)));
        ok = ok && arrays[row] != nullptr;
    }
    group.offset[row] = static_cast<float*>(std::calloc(3, sizeof(float)));
    group.angles[row] = static_cast<float*>(std::calloc(3, sizeof(float)));
    group.axisTypes[row] = static_cast<int32_t*>(std::calloc(3, sizeof(int32_t)));
    ok = ok && group.offset[row] && group.angles[row] && group.axisTypes[row];
    // If any allocation fails, the whole row is freed and every pointer in it left null.
    if (!ok)
        FreePartSlot(group, row);
    return ok;
}

int CRobotDataConv::ConvertGroupPart(int chain, int row, int facets, const float* vertices,
                                     const float* normals, const float* assembly, int axisType,
                                     const float* limits, int32_t colour)
{
    // An empty part or a missing mesh counts as success with nothing allocated, so its row keeps
    // no tables and its joint record is not written.
    if (facets <= 0 || vertices == nullptr || normals == nullptr)
        return DATACONV_OK;
    if (!AllocatePart(chain, row, facets))
        return DATACONV_NO_MEMORY;
    PartGroup& group = *PartGroupOfChain(chain);
    group.facetCount[row] = facets;
    // Assembly layout used here: 0-2 are the offset, 3-5 the angles and 7 the link length.
    const float length = assembly[7];
    group.linkLength[row] = length;
    group.colour[row] = colour;
    for (int i = 0; i < 3; ++i) {
        group.offset[row][i] = assembly[i];
        group.angles[row][i] = assembly[3 + i];
        group.axisTypes[row][i] = axisType;
    }
    float minV[3] = {99999.0f, 99999.0f, 99999.0f};
    float maxV[3] = {-99999.0f, -99999.0f, -99999.0f};
    float* out[3] = {group.vertexX[row], group.vertexY[row], group.vertexZ[row]};
    float* outN[3] = {group.normalX[row], group.normalY[row], group.normalZ[row]};
    for (int f = 0; f < facets; ++f) {
        for (int c = 0; c < 3; ++c)
            outN[c][f] = normals[3 * f + c];
        for (int j = 0; j < 3; ++j) {
            for (int c = 0; c < 3; ++c) {
                // Vertices arrive as 9 floats per facet (three corners of x, y, z) and are split
                // into per-axis arrays indexed 3*f+j. Example: facet 2, corner 1, y reads
                // vertices[22] and writes vertexY[7].
                const float v = vertices[9 * f + 3 * j + c];
                out[c][3 * f + j] = v;
                if (v < minV[c])
                    minV[c] = v;
                if (v > maxV[c])
                    maxV[c] = v;
            }
        }
    }
    float* box = group.box[row];
    std::memset(box, 0, sizeof(group.box[row]));
    for (int c = 0; c < 3; ++c) {
        // Slots 0-2 and 6-8 get the minimum and 3-5 and 9-11 the maximum; slot 17 then holds the
        // link length, and the rest stays zero.
        box[c] = box[6 + c] = minV[c];
        box[3 + c] = box[9 + c] = maxV[c];
    }
    box[17] = length;
    // The core line runs up z from the joint origin for the link length; the box spans the mesh's
    // x and y extent and 0..length in z.
    KinMakeCoreLineVertex(chain, row, 0, 0, 0, 0, 0, length);
    KinMakeBoxVertex(chain, row, minV[0], minV[1], 0, maxV[0], maxV[1], length);
    WriteJointParam(chain, row, assembly, axisType, limits);
    return DATACONV_OK;
}

void CRobotDataConv::PreviousPartPosition(int chain, int row, float* xOut, float* yOut)
{
    const RobotPartTables& t = g_robotPartTables;
    const PartGroup* group = PartGroupOfChain(chain);
    const PartGroup* prevGroup = nullptr;
    int prevRow = -1;
    // Within a group the previous part is the row before. At a group's first row it is the last
    // part of the group before, and the hand falls back to the base when the arm has no parts.
    if (group != nullptr && row > 0) {
        prevGroup = group;
        prevRow = row - 1;
    } else if (chain == CHAIN_ARM && row == 0 && t.base.partCount > 0) {
        prevGroup = &t.base;
        prevRow = t.base.partCount - 1;
    } else if (chain == CHAIN_HAND && row == 0 && t.arm.partCount > 0) {
        prevGroup = &t.arm;
        prevRow = t.arm.partCount - 1;
    } else if (chain == CHAIN_HAND && row == 0 && t.base.partCount > 0) {
        prevGroup = &t.base;
        prevRow = t.base.partCount - 1;
    }
    const float* prev = nullptr;
    // No previous part, or one without tables, counts as position 0, 0.
    if (prevGroup != nullptr && prevRow >= 0 && prevRow < kPartGroupCapacity)
        prev = prevGroup->offset[prevRow];
    *xOut = prev ? prev[0] : 0.0f;
    *yOut = prev ? prev[1] : 0.0f;
}

// The assembly x and y of a part are where the part stands in the home pose
// (the scene draws each part at its x, y less the previous part's), while
// the kinematics adds a link's offsets to the end of the link before it.
// Copied unchanged, two sideways steps in a row add up twice: the SCARA's
// links at x 325 and 600 put its tool point at 1525 instead of 600.
void CRobotDataConv::MakeJointOffsetsRelative()
{
    KineticBlock* block = KineticView();
    if (block == nullptr)
        return;
    for (int chain : {CHAIN_BASE, CHAIN_ARM, CHAIN_HAND}) {
        const PartGroup& group = *PartGroupOfChain(chain);
        // partCount is capped at the capacity so that an oversized count cannot index past the
        // tables.
        const int count = std::min<int>(group.partCount, kPartGroupCapacity);
        for (int row = 0; row < count; ++row) {
            if (group.offset[row] == nullptr)
                continue;   // no tables: its joint record stays zero
            float px = 0.0f, py = 0.0f;
            PreviousPartPosition(chain, row, &px, &py);
            JointParam& joint = KinChainOf(*block, chain)->joints[row];
            // Only x and y become relative; z stays as WriteJointParam copied it.
            joint.offsetX = group.offset[row][0] - px;
            joint.offsetY = group.offset[row][1] - py;
        }
    }
}

void CRobotDataConv::WriteJointParam(int chain, int row, const float* assembly, int axisType,
                                     const float* limits)
{
    KineticBlock* block = KineticView();
    if (block == nullptr)
        return;
    JointParam& joint = KinChainOf(*block, chain)->joints[row];
    joint.length = assembly[7];
    joint.angleX = assembly[3];
    joint.angleY = assembly[4];
    joint.angleZ = assembly[5];
    joint.offsetX = assembly[0];
    joint.offsetY = assembly[1];
    joint.offsetZ = assembly[2];
    joint.axisType = axisType;
    // Base joints get no home value or limits here.
    if (chain == CHAIN_BASE)
        return;
    // Types 1-3 take the assembly angle about the joint's own axis, 4-6 the
    // offset along it.
    if (axisType >= AXIS_ROTATE_X && axisType <= AXIS_ROTATE_Z)
        joint.homeValue = assembly[3 + axisType - AXIS_ROTATE_X];
    else if (axisType >= AXIS_MOVE_X && axisType <= AXIS_MOVE_Z)
        joint.homeValue = assembly[axisType - AXIS_MOVE_X];
    // Example: a rotate-Y joint takes assembly[4] as home and a move-Y joint assembly[1]. Any
    // other type leaves homeValue as the block held it, and the joint starts at home.
    joint.currentValue = joint.homeValue;
    // The model's limit table holds 16 pairs: later rows have no pair and
    // move freely rather than being locked at home.
    float down = -kNoLimit;
    float up = kNoLimit;
    // The pair for row r sits at limits[2r] and limits[2r+1], so row 3 reads limits[6] and
    // limits[7].
    if (limits != nullptr && row < kModelLimitPairs) {
        down = limits[2 * row];
        up = limits[2 * row + 1];
    }
    JointLimits(joint.homeValue, down, up, &joint.lowerLimit, &joint.upperLimit);
}
