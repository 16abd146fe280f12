/*
 * Places and draws the robot's parts, each with a display list, a rotation and a translation,
 * indexed globally with base, arm and hand parts laid end to end. RebuildRobot walks the three
 * chains. BuildPart derives the translation from the part's offset less the previous part's
 * position and the rotation from its assembly angles, copies both into the kinetic block, reports
 * the joint value and compiles the list. SetJointRotation and SetJointTranslation later move one
 * joint from the stored angles and linear home data. DrawRobot stacks every part's matrices onto
 * the one before it.
 */
#include "RobotScene.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "KinCalls.h"
#include "PartMatrix.h"
#include "RobotDataConv.h"
#include "SettingsRecords.h"

namespace {

// A grid of more lines than this is no ground grid but a broken setting.
constexpr float kMaxGridLines = 10000.0f;

// Missing or out-of-range rows give a shared zero vector, so callers can always read three floats.
const float* PartOffset(const PartGroup& group, int row)
{
    static const float kZero[3] = {0.0f, 0.0f, 0.0f};
    if (row < 0 || row >= kPartGroupCapacity || group.offset[row] == nullptr)
        return kZero;
    return group.offset[row];
}

const float* PartAngles(const PartGroup& group, int row)
{
    static const float kZero[3] = {0.0f, 0.0f, 0.0f};
    if (row < 0 || row >= kPartGroupCapacity || group.angles[row] == nullptr)
        return kZero;
    return group.angles[row];
}

int PartAxisType(const PartGroup& group, int row)
{
    if (row < 0 || row >= kPartGroupCapacity || group.axisTypes[row] == nullptr)
        return AXIS_NONE;
    return group.axisTypes[row][0];
}

// Base parts have no kinetic chain. Without a block or chain the caller gets null and skips the
// copy.
JointMatrices* BlockMatrices(int chain, int row)
{
    KineticBlock* block = KineticView();
    if (block == nullptr || chain == CHAIN_BASE)
        return nullptr;
    KinChain* kin = KinChainOf(*block, chain);
    return kin ? &kin->matrices[row] : nullptr;
}

float HomeValue(int chain, int row)
{
    KineticBlock* block = KineticView();
    if (block == nullptr || chain == CHAIN_BASE)
        return 0.0f;
    KinChain* kin = KinChainOf(*block, chain);
    return kin ? kin->joints[row].homeValue : 0.0f;
}

}  // namespace

// Zero ids mean no list. The default box spans -50..50 in X and Y and 0.5..50 in Z until the
// loaded robot widens it.
CRobotScene::CRobotScene()
{
    std::memset(m_partLists, 0, sizeof(m_partLists));
    std::memset(m_partAngles, 0, sizeof(m_partAngles));
    std::memset(m_linearHomeEntry, 0, sizeof(m_linearHomeEntry));
    std::memset(m_linearHomeValue, 0, sizeof(m_linearHomeValue));
    ResetPartMatrices();
    SetSceneBox(-50.0f, 50.0f, -50.0f, 50.0f, 0.5f, 50.0f);
}

void CRobotScene::SetPartCount(int count)
{
    m_partCount = std::clamp(count, 0, kScenePartCapacity);
}

void CRobotScene::DeletePartLists()
{
    // Every slot, not only those below the part count: a count already
    // lowered must not leave a list behind whose id GL may hand out again.
    for (unsigned& list : m_partLists) {
        if (list != 0)
            glDeleteLists(list, 1);
        list = 0;
    }
}

void CRobotScene::ResetPartMatrices()
{
    for (int i = 0; i < kScenePartCapacity; ++i) {
        SetIdentity(m_partRotation[i]);
        SetIdentity(m_partTranslation[i]);
    }
}

// Base parts come first, then arm, then hand, counted from g_robotPartTables: with 3 base and 6
// arm parts, arm row 2 is index 5 and hand row 0 is index 9.
int CRobotScene::GlobalPartIndex(int chain, int row)
{
    const RobotPartTables& t = g_robotPartTables;
    int first = 0;
    int count = 0;
    switch (chain) {
    case CHAIN_BASE: first = 0; count = t.base.partCount; break;
    case CHAIN_ARM: first = t.base.partCount; count = t.arm.partCount; break;
    case CHAIN_HAND: first = t.base.partCount + t.arm.partCount; count = t.hand.partCount; break;
    default: return -1;
    }
    const int index = first + row;
    // Rows past the chain's own count or a group's capacity, and indices past the scene's
    // capacity, give -1.
    if (row < 0 || row >= count || row >= kPartGroupCapacity || index < 0 ||
        index >= kScenePartCapacity)
        return -1;
    return index;
}

void CRobotScene::RebuildRobot(int mode)
{
    // Every old list goes first, so parts no longer loaded keep none. Only REBUILD_FROM_ASSEMBLY
    // resets the matrices, and every mode but REBUILD_KEEP_POSE places each part again through
    // BuildPart.
    DeletePartLists();
    if (mode == REBUILD_FROM_ASSEMBLY)
        ResetPartMatrices();
    const int chains[3] = {CHAIN_BASE, CHAIN_ARM, CHAIN_HAND};
    for (int chain : chains) {
        const PartGroup* group = PartGroupOfChain(chain);
        for (int row = 0; row < group->partCount; ++row) {
            const int index = GlobalPartIndex(chain, row);
            // The first row without a global index ends that chain, since each later row of it is
            // out of range too.
            if (index < 0)
                break;
            // Keeping the pose keeps the matrices (and the joint values the
            // panels show): only the lists are built again.
            if (mode == REBUILD_KEEP_POSE)
                BuildPartList(chain, index, row);
            else
                BuildPart(chain, index, row);
        }
    }
}

void CRobotScene::BuildPart(int chain, int index, int row)
{
    if (index < 0 || index >= kScenePartCapacity || PartGroupOfChain(chain) == nullptr)
        return;
    const PartGroup& group = *PartGroupOfChain(chain);
    const float* offset = PartOffset(group, row);
    float px = 0.0f, py = 0.0f;
    // The matrices are stacked cumulatively, so the translation is the offset less the previous
    // part's X and Y, with Z as given: offset (30, 10, 5) after a part at (20, 10) gives (10, 0,
    // 5).
    CRobotDataConv::PreviousPartPosition(chain, row, &px, &py);
    const float t[3] = {offset[0] - px, offset[1] - py, offset[2]};
    const int axisType = PartAxisType(group, row);
    float* translation = m_partTranslation[index];
    SetIdentity(translation);
    std::memcpy(translation + 12, t, sizeof(t));
    float jointValue = 0.0f;
    m_linearHomeEntry[index] = 0.0f;
    m_linearHomeValue[index] = 0.0f;
    // A linear joint's entry along its axis is its value at assembly. That entry and the home
    // value are kept for SetJointTranslation; every other part gets both zeroed.
    if (axisType >= AXIS_MOVE_X && axisType <= AXIS_MOVE_Z) {
        jointValue = t[axisType - AXIS_MOVE_X];
        m_linearHomeEntry[index] = jointValue;
        m_linearHomeValue[index] = HomeValue(chain, row);
    }
    const float* angles = PartAngles(group, row);
    std::memcpy(m_partAngles[index], angles, sizeof(m_partAngles[index]));
    // The angles are kept so that a later single-axis move can recompose the rotation from the
    // other two.
    ComposePartRotation(angles[0], angles[1], angles[2], m_partRotation[index]);
    // The panels show the joint value the jog works with: the home value.
    if (axisType >= AXIS_ROTATE_X && axisType <= AXIS_MOVE_Z)
        jointValue = HomeValue(chain, row);
    if (JointMatrices* m = BlockMatrices(chain, row)) {
        std::memcpy(m->translation, translation, sizeof(m->translation));
        std::memcpy(m->rotation, m_partRotation[index], sizeof(m->rotation));
    }
    // Base parts are never reported; arm and hand parts report under their global index.
    if (chain != CHAIN_BASE)
        ReportJointValue(index, jointValue);
    BuildPartList(chain, index, row);
}

void CRobotScene::ReportJointValue(int index, float value)
{
    if (m_reporter)
        m_reporter->ReportJointValue(VN_JOINT_VALUE + index, value);
}

void CRobotScene::SetJointRotation(int part, int axisType, float value)
{
    if (part < 0 || part >= kScenePartCapacity || axisType < AXIS_ROTATE_X ||
        axisType > AXIS_ROTATE_Z)
        return;
    float angles[3];
    std::memcpy(angles, m_partAngles[part], sizeof(angles));
    // Only the named axis takes the new angle, and the X-Y-Z product is rebuilt from scratch, so
    // repeated moves do not accumulate.
    angles[axisType - AXIS_ROTATE_X] = value;
    ComposePartRotation(angles[0], angles[1], angles[2], m_partRotation[part]);
}

void CRobotScene::SetJointTranslation(int part, int axisType, float value)
{
    if (part < 0 || part >= kScenePartCapacity || axisType < AXIS_MOVE_X || axisType > AXIS_MOVE_Z)
        return;
    // The entry moves by the joint's distance from home: with entry 40 and home 100, the value 120
    // gives 60, and 100 gives back exactly 40.
    m_partTranslation[part][12 + axisType - AXIS_MOVE_X] =
        (value - m_linearHomeValue[part]) + m_linearHomeEntry[part];
}

const float* CRobotScene::PartRotation(int part) const
{
    // Out-of-range parts are clamped to the first or last slot rather than refused, so the caller
    // always gets 16 floats.
    return m_partRotation[std::clamp(part, 0, kScenePartCapacity - 1)];
}

const float* CRobotScene::PartTranslation(int part) const
{
    return m_partTranslation[std::clamp(part, 0, kScenePartCapacity - 1)];
}

unsigned CRobotScene::PartList(int part) const
{
    return (part >= 0 && part < kScenePartCapacity) ? m_partLists[part] : 0;
}

void CRobotScene::SetSceneBox(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax)
{
    m_sceneBox.Set(xmin, xmax, ymin, ymax, zmin, zmax);
}

void CRobotScene::FitSceneBounds(float xmin, float xmax, float ymin, float ymax, float zmin,
                                 float zmax)
{
    const CBoundBox& b = m_sceneBox;
    // Each side grows on its own: X -50..50 fitted with -80..30 becomes -80..50.
    m_sceneBox.Set(std::min(b.Get(0), xmin), std::max(b.Get(1), xmax), std::min(b.Get(2), ymin),
                   std::max(b.Get(3), ymax), std::min(b.Get(4), zmin), std::max(b.Get(5), zmax));
}

void CRobotScene::DeleteGroundGrid()
{
    if (m_groundGridList != 0)
        glDeleteLists(m_groundGridList, 1);
    m_groundGridList = 0;
}

void CRobotScene::BuildGroundGrid()
{
    const ViewSettings& v = g_viewSettings;
    // With the grid switched off, the old list is left alone. Otherwise it is deleted before any
    // early return, so a rejected spacing leaves no grid.
    if (!v.groundgrid)
        return;
    DeleteGroundGrid();
    if (!(v.gridxspace > 0.0f) || !(v.gridyspace > 0.0f))
        return;
    // The line count is the box width over the spacing: a 100-wide box with spacing 10 gives 10.
    // The negated comparisons also reject NaN, and the counts are truncated when passed to Grid.
    const float countX = std::fabs(m_sceneBox.Get(1) - m_sceneBox.Get(0)) / v.gridxspace;
    const float countY = std::fabs(m_sceneBox.Get(3) - m_sceneBox.Get(2)) / v.gridyspace;
    if (!(countX <= kMaxGridLines) || !(countY <= kMaxGridLines))
        return;
    m_groundGridList = glGenLists(1);
    if (m_groundGridList == 0)
        return;
    glNewList(m_groundGridList, GL_COMPILE);
    m_shape.Grid(0, static_cast<int>(countX), static_cast<int>(countY), v.gridxspace, v.gridyspace,
                 v.gridXColor, v.gridYColor);
    glEndList();
}

// The parts are drawn lit with the lights the view set up, their colour
// carried into the material. The frame starts with lighting off, and the
// robot used to be lit only when the ground grid's list (compiled while
// lighting happened to be on) switched it back on: with the grid off it was
// a flat silhouette. The state is the caller's again afterwards.
void CRobotScene::DrawRobot(bool lit)
{
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT);
    if (lit)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glPushMatrix();
    // There is no push per part: each part's translation and rotation compose onto the previous
    // part's, chaining the parts from the base outwards. The single push and pop restores the
    // caller's modelview.
    for (int i = 0; i < m_partCount; ++i) {
        glMultMatrixf(m_partTranslation[i]);
        glMultMatrixf(m_partRotation[i]);
        if (m_partLists[i] != 0)
            glCallList(m_partLists[i]);
        if (g_armDisplaySettings.showEndCoordinate == 1)
            DrawPartAxes();
    }
    glPopMatrix();
    glPopAttrib();
}

void CRobotScene::DrawPartAxes() const
{
    // The axes are 25 units long when displayMode is non-zero and 100 otherwise.
    const float length = g_armDisplaySettings.displayMode != 0 ? 25.0f : 100.0f;
    // Plain coloured lines: no lighting, and the current colour and line
    // width are the robot's again afterwards.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glLineWidth(1.0f);
    glBegin(GL_LINES);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex3f(0, 0, 0);
    glVertex3f(length, 0, 0);
    glColor3f(0.0f, 1.0f, 0.0f);
    glVertex3f(0, 0, 0);
    glVertex3f(0, length, 0);
    glColor3f(0.0f, 0.0f, 1.0f);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, length);
    glEnd();
    glPopAttrib();
}

void CRobotScene::DrawWorkArea()
{
    const CBoundBox& b = m_sceneBox;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glPushMatrix();
    // Mode 1 draws a wire box whose floor is raised 2 units. Mode 2 draws a translucent green
    // sphere about the origin whose radius is the box's maximum X.
    if (g_viewSettings.showboundaryline == 1) {
        glDisable(GL_LIGHTING);
        glLineWidth(1.0f);
        const float p1[3] = {b.Get(0), b.Get(2), b.Get(4) + 2.0f};
        const float p2[3] = {b.Get(1), b.Get(3), b.Get(5)};
        m_shape.WireBox(p1, p2, 0);
    } else if (g_viewSettings.showboundaryline == 2) {
        glColor4f(0.0f, 0.5f, 0.0f, 0.2f);
        const float centre[3] = {0.0f, 0.0f, 0.0f};
        m_shape.SolidSphere(1, b.Get(1), 64, 64, centre);
    }
    glPopMatrix();
    glPopAttrib();
}

void CRobotScene::DrawScene()
{
    if (g_viewSettings.groundgrid && m_groundGridList != 0) {
        glPushMatrix();
        glCallList(m_groundGridList);
        glPopMatrix();
    }
    if (g_viewSettings.showoriginpointsymbol == 1) {
        // The rods' rotations stay on the matrix: without the bracket the
        // robot would be drawn turned by them.
        glPushMatrix();
        m_originSymbol = m_shape.AxisTriad(0, 1.0f, 10.0f, 0x0000FF, 0x00FF00, 0xFF0000);
        glPopMatrix();
    }
    DrawRobot();
    if (g_viewSettings.showboundaryline > 0)
        DrawWorkArea();
}

void CRobotScene::SetSelection(int name, COLORREF colour)
{
    // This is decoded as DecodePickName does. PartColor matches m_selKind and m_selRow, and the
    // colour is compiled into each list, so the highlight shows only once the lists are built
    // again.
    m_selName = name;
    m_selKind = name / 10000 * 10000;
    m_selPart = (name % 10000) / 100;
    m_selRow = name % 100;
    m_selColor = colour;
}

void CRobotScene::ClearSelection()
{
    // A zero name turns the highlight off, since PartColor requires a positive name.
    m_selName = m_selKind = m_selPart = m_selRow = 0;
    m_selColor = 0;
}
