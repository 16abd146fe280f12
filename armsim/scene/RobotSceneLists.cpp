// The part display lists of CRobotScene: colour, material and geometry of
// one part, compiled once per load or settings change.
#include "RobotScene.h"

#include <cmath>

#include <GL/gl.h>

#include <cstring>

#include "DiagramPosBlock.h"
#include "KinCalls.h"
#include "RobotDataConv.h"
#include "MemoryData.h"
#include "SettingsRecords.h"

namespace {

enum PartRenderMode {
    PART_RENDER_SOLID = 0,
    PART_RENDER_BOX = 1,
    PART_RENDER_POINTS = 2,
    PART_RENDER_LINES = 3,
};

// Colour and material tables hold 9 rows; later rows reuse rows 1-8.
int TableRow(int row)
{
    // Row 9 maps to 1, 16 to 8 and 17 to 1, and negative rows map to 0, so only row 0 uses table
    // row 0.
    if (row < 0)
        return 0;
    while (row > 8)
        row -= 8;
    return row;
}

float Channel(float value)
{
    // The value is truncated to one of 256 steps: 0.5 gives 127/255.
    return static_cast<float>(static_cast<int>(value * 255.0f) & 0xFF) / 255.0f;
}

void ApplyPartMaterial(int row)
{
    const ArmMaterialRecord& m = g_armColorSettings.partMaterial[TableRow(row)];
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
    // Emission is forced to black, so no part glows whatever was set before.
    const float emission[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
}

void DrawFacets(const PartGroup& group, int row, GLenum primitive)
{
    // Each facet takes three consecutive vertices, 3f to 3f+2, under one facet normal.
    const int facets = group.facetCount[row];
    const float* vx = group.vertexX[row];
    const float* vy = group.vertexY[row];
    const float* vz = group.vertexZ[row];
    glBegin(primitive);
    for (int f = 0; f < facets; ++f) {
        glNormal3f(group.normalX[row][f], group.normalY[row][f], group.normalZ[row][f]);
        for (int j = 3 * f; j < 3 * f + 3; ++j)
            glVertex3f(vx[j], vy[j], vz[j]);
    }
    glEnd();
}

void DrawCoreLine(float length)
{
    glBegin(GL_LINES);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, length);
    glEnd();
}

// Lines without normals of their own (boxes, core lines, the skeleton)
// would be lit with whatever normal the last facet left: they are drawn in
// their plain colour, and the list leaves lighting as it found it.
class UnlitLines {
public:
    // The enable bits are pushed here and popped when the object goes out of scope, so each use
    // opens and closes inside the same list compile.
    UnlitLines()
    {
        glPushAttrib(GL_ENABLE_BIT);
        glDisable(GL_LIGHTING);
    }
    ~UnlitLines() { glPopAttrib(); }
    UnlitLines(const UnlitLines&) = delete;
    UnlitLines& operator=(const UnlitLines&) = delete;
};

}  // namespace

void CRobotScene::PartColor(int groupBase, int row, int32_t packed, float rgbaOut[4]) const
{
    const ArmColorSettings& c = g_armColorSettings;
    const ArmDisplaySettings& d = g_armDisplaySettings;
    float r, g, b;
    // The highlight wins when a selection is set and the group and row match; the part number in
    // the name is not compared. Otherwise come the single arm colour, then the model's packed
    // colour, then the row's table colour.
    if (m_selName > 0 && groupBase == m_selKind && row == m_selRow) {
        r = GetRValue(m_selColor) / 255.0f;
        g = GetGValue(m_selColor) / 255.0f;
        b = GetBValue(m_selColor) / 255.0f;
    } else if (d.usesamecolor == 1) {
        r = c.armcolorR;
        g = c.armcolorG;
        b = c.armcolorB;
    } else if (d.useModelColors == 1) {
        // Red sits in the low byte, then green, then blue, as in COLORREF: 0x0000FF is red.
        r = (packed & 0xFF) / 255.0f;
        g = ((packed >> 8) & 0xFF) / 255.0f;
        b = ((packed >> 16) & 0xFF) / 255.0f;
    } else {
        const ::PartColor& p = c.partColor[TableRow(row)];
        r = p.r;
        g = p.g;
        b = p.b;
    }
    rgbaOut[0] = Channel(r);
    rgbaOut[1] = Channel(g);
    rgbaOut[2] = Channel(b);
    // A transparency that is no number made the whole robot invisible: it
    // counts as opaque.
    rgbaOut[3] = std::isfinite(c.transparency) ? c.transparency : 1.0f;
}

void CRobotScene::WritePartColour(int chain, int row, const float rgba[4])
{
    KineticBlock* block = KineticView();
    if (block != nullptr) {
        // The colour is copied into the joint's record and its diagram cell; hand rows start at
        // cell 32, so hand row 3 lands in cell 35.
        JointParam& joint = KinChainOf(*block, chain)->joints[row];
        joint.colorR = rgba[0];
        joint.colorG = rgba[1];
        joint.colorB = rgba[2];
        joint.colorA = rgba[3];
    }
    auto* diagrams = static_cast<DiagramPosBlock*>(g_pDiagramPosView);
    if (diagrams != nullptr) {
        DiagramCell& cell = diagrams->cells[(chain == CHAIN_HAND ? kDiagramHandCellBase : 0) + row];
        cell.r = rgba[0];
        cell.g = rgba[1];
        cell.b = rgba[2];
        cell.a = rgba[3];
    }
}

void CRobotScene::BuildPartList(int chain, int index, int row)
{
    const PartGroup* group = PartGroupOfChain(chain);
    if (group == nullptr || index < 0 || index >= kScenePartCapacity || row < 0 ||
        row >= kPartGroupCapacity)
        return;
    // The slot's old list is deleted first. With no facets the slot stays 0, and no colour is
    // written or drawn for it.
    if (m_partLists[index] != 0)
        glDeleteLists(m_partLists[index], 1);
    m_partLists[index] = 0;
    if (group->facetCount[row] <= 0)
        return;
    // Base parts get group base 0 and no pick name, so a GL select pick can never return them.
    const int groupBase = chain == CHAIN_ARM ? PICK_NAME_ARM : chain == CHAIN_HAND ? PICK_NAME_HAND : 0;
    float rgba[4];
    PartColor(groupBase, row, group->colour[row], rgba);
    if (chain != CHAIN_BASE)
        WritePartColour(chain, row, rgba);
    glLineWidth(1.0f);
    m_partLists[index] = glGenLists(1);
    if (m_partLists[index] == 0)
        return;
    glNewList(m_partLists[index], GL_COMPILE);
    // The material goes into the list: set outside it, only the last part's
    // material would be in force when the lists are replayed.
    if (g_armDisplaySettings.applyMaterials)
        ApplyPartMaterial(row);
    if (chain != CHAIN_BASE) {
        // The name is group base + global index x 100 + row, the layout DecodePickName splits; it
        // is also stored in the joint's record.
        const int pickName = groupBase + index * 100 + row;
        if (KineticBlock* block = KineticView())
            KinChainOf(*block, chain)->joints[row].pickName = pickName;
        glPushName(pickName);
    }
    // The colour is compiled in ahead of the geometry, so each replay uses it until the list is
    // built again.
    glColor4fv(rgba);
    CompilePartGeometry(chain, index, row);
    if (chain != CHAIN_BASE)
        glPopName();
    glEndList();
}

void CRobotScene::CompilePartGeometry(int chain, int /*index*/, int row)
{
    const PartGroup& group = *PartGroupOfChain(chain);
    const float length = group.linkLength[row];
    // A non-zero display mode draws lines instead of facets: the core line, then one step towards
    // the previous part, along X when dx is non-zero and along Y otherwise.
    if (g_armDisplaySettings.displayMode != 0) {
        UnlitLines unlit;
        glLineWidth(g_armDisplaySettings.skeletonlinewidth);
        DrawCoreLine(length);
        float px = 0.0f, py = 0.0f;
        CRobotDataConv::PreviousPartPosition(chain, row, &px, &py);
        const float dx = group.offset[row][0] - px;
        const float dy = group.offset[row][1] - py;
        // Base parts draw their step from the part before them forwards,
        // arm and hand parts back towards it.
        const float sign = chain == CHAIN_BASE ? 1.0f : -1.0f;
        if (dx != 0.0f || dy != 0.0f) {
            glBegin(GL_LINES);
            glVertex3f(0.0f, 0.0f, 0.0f);
            if (dx != 0.0f)
                glVertex3f(sign * dx, 0.0f, 0.0f);
            else
                glVertex3f(0.0f, sign * dy, 0.0f);
            glEnd();
        }
        return;
    }
    const bool base = chain == CHAIN_BASE;
    // Box mode draws the stored box corners and the core line unlit. Points mode draws base facets
    // as points and arm and hand facets as lines. Lines mode draws base facets as lines and only
    // the core line for arm and hand. Any other value draws filled triangles.
    switch (g_viewSettings.renderMode) {
    case PART_RENDER_BOX: {
        UnlitLines unlit;
        const float* box = group.box[row];
        m_shape.WireBox(box, box + 3, -1);
        DrawCoreLine(length);
        break;
    }
    case PART_RENDER_POINTS: DrawFacets(group, row, base ? GL_POINTS : GL_LINES); break;
    case PART_RENDER_LINES:
        if (base) {
            DrawFacets(group, row, GL_LINES);
        } else {
            UnlitLines unlit;
            DrawCoreLine(length);
        }
        break;
    default: DrawFacets(group, row, GL_TRIANGLES); break;
    }
}
