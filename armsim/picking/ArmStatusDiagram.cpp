/*
 * Lays out and draws the joint status cells in one corner of a 2-D view. Layout gets the corner's
 * edges from Edges, which moves them off the in-view tool bar and the axis icon in full screen
 * only. ArmRows gives the arm cells per row, and PlaceCell steps each cell out from the corner.
 * DrawAll walks the arm and hand chains, drawing a dial for a turning axis or a bar for a sliding
 * one in each sized cell. The cell colour fades to grey, and an optional value label uses the
 * outline font, or else the bitmap font.
 */
#include "ArmStatusDiagram.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "OpenGLShape.h"
#include "WGLBitmapFont.h"
#include "WGLOutlineFont.h"

namespace {

constexpr float kPi = 3.14159265358979f;
const float kDialGrey[4] = {0.81f, 0.81f, 0.81f, 0.6f};
const float kRimGrey[3] = {0.81f, 0.81f, 0.81f};
const float kBarGrey[4] = {0.75f, 0.75f, 0.75f, 1.0f};
const float kFrameGrey[4] = {0.75f, 0.75f, 0.75f, 0.5f};
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

struct CornerEdges {
    int x0, y0, right, top;
};

// Where the in-view tool bar and the axis icon leave room in the corner.
CornerEdges Edges(const DiagramLayoutInput& in)
{
    CornerEdges e = {0, 0, in.viewWidth, in.viewHeight};
    if (in.fullScreen != 1)
        return e;
    const int T = in.toolBarExtent, I = in.iconSize;
    // When the icon shares the corner and the bar runs along the corner's horizontal edge, the
    // larger of the two extents clears both.
    const int both = std::max(T, I);
    const bool bottom = in.corner == 0 || in.corner == 3;
    const bool left = in.corner == 0 || in.corner == 1;
    const int verticalSide = left ? 0 : 2;    // the corner's vertical edge
    const int horizontalSide = bottom ? 3 : 1;
    // An unknown corner keeps the whole view as the edges.
    if (in.corner < 0 || in.corner > 3)
        return e;
    // A bar along the corner's vertical edge only narrows that side: for example, a left corner
    // with T 40 gives x0 40 and leaves y0 at 0.
    if (in.toolBarSide == verticalSide) {
        if (left)
            e.x0 = T;
        else
            e.right = in.viewWidth - T;
    } else {
        // A tool bar along the corner's horizontal edge moves the cells off
        // it even when the axis icon sits in another corner.
        const bool icon = in.iconCorner == in.corner;
        // For example, take a bottom-left corner with the bar at the bottom (3, T 30) and the icon
        // there (I 50): the shift is 50. With the bar on top instead, the shift is 50 from the
        // icon, or 0 without it.
        const int shift = in.toolBarSide == horizontalSide ? (icon ? both : T) : (icon ? I : 0);
        if (bottom)
            e.y0 = shift;
        else
            e.top = in.viewHeight - shift;
    }
    return e;
}

// Cell m of row l.
void PlaceCell(const DiagramLayoutInput& in, const CornerEdges& e, int m, int l, DiagramCell& cell)
{
    const int S = in.size, G = in.gap;
    cell.w = cell.h = S;
    const bool left = in.corner == 0 || in.corner == 1;
    const bool bottom = in.corner == 0 || in.corner == 3;
    // For example, S 64 and G 8 from a left edge of 0 give cells at 8, 80 and 152; from a right
    // edge of 800 they give 728, 656 and so on.
    cell.x = left ? e.x0 + G * (m + 1) + S * m : e.right - (S + G) * (m + 1);
    cell.y = bottom ? e.y0 + G * (l + 1) + S * l : e.top - (S + G) * (l + 1);
}

}  // namespace

CArmStatusDiagram::CArmStatusDiagram(CWGLOutlineFont* outlineFont, CWGLBitmapFont* bitmapFont, int labelSize)
    : m_outlineFont(outlineFont), m_bitmapFont(bitmapFont), m_labelSize(labelSize)
{
}

int CArmStatusDiagram::ArmRows(int armCount, int rowsOut[3])
{
    // Six joints fill two rows of three: the older pattern (one, then two)
    // left half of a six-axis arm without a diagram.
    static const int kPatterns[10][3] = {
        {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {2, 1, 0}, {2, 2, 0},
        {3, 2, 0}, {3, 3, 0}, {3, 2, 2}, {3, 3, 2}, {3, 3, 3},
    };
    // All three rows are cleared first, so counts below 3 or above 9 return 0 rows with nothing
    // left over. For example, 6 joints give rows 3, 3, 0 and return 2.
    rowsOut[0] = rowsOut[1] = rowsOut[2] = 0;
    if (armCount < 3 || armCount > 9)
        return 0;
    int rows = 0;
    for (int l = 0; l < 3; ++l) {
        rowsOut[l] = kPatterns[armCount][l];
        if (rowsOut[l] > 0)
            rows = l + 1;
    }
    return rows;
}

void CArmStatusDiagram::Layout(const DiagramLayoutInput& in, DiagramPosBlock& blockOut)
{
    // valid is set even when the corner is unknown and no cell is written.
    blockOut.valid = 1;
    if (in.corner < 0 || in.corner > 3)
        return;
    const CornerEdges e = Edges(in);
    int rows[3];
    const int rowCount = ArmRows(in.armCount, rows);
    int cell = 0;
    // Cells are numbered row by row. The arm count and kDiagramHandCellBase both stop the fill, so
    // arm cells never reach the hand slots.
    for (int l = 0; l < rowCount; ++l)
        for (int m = 0; m < rows[l] && cell < in.armCount && cell < kDiagramHandCellBase; ++m, ++cell)
            PlaceCell(in, e, m, l, blockOut.cells[cell]);
    // The hand joints take the row after the last arm row, or the first row
    // when the arm has no cells (placed from the corner, so they stay on
    // screen for every corner).
    const int handCount = std::clamp(in.handCount, 0, kDiagramCells - kDiagramHandCellBase);
    for (int k = 0; k < handCount; ++k)
        PlaceCell(in, e, k, rowCount, blockOut.cells[kDiagramHandCellBase + k]);
}

float CArmStatusDiagram::BarFraction(float value, float home, float upper, float lower)
{
    const float range = upper - lower;
    // For example, value 50, home 0, upper 100 and lower -100 give 50 / 200 = 0.25. The result is
    // not clamped, so it is negative below home and can pass 1.
    if (!std::isfinite(value) || !std::isfinite(home) || !std::isfinite(range) || std::fabs(range) < 1e-6f)
        return 0.0f;
    return (value - home) / range;
}

void CArmStatusDiagram::DrawAll(const DiagramPosBlock& cells, const KineticBlock& block, bool labels) const
{
    // Only the links KinUsableLinks counts are drawn, and never past the cells the block holds.
    const int arm = KinUsableLinks(block.armChain);
    const int hand = KinUsableLinks(block.handChain);
    for (int i = 0; i < arm && i < kDiagramHandCellBase; ++i)
        DrawJoint(cells.cells[i], block.armChain.joints[i], labels);
    for (int k = 0; k < hand && kDiagramHandCellBase + k < kDiagramCells; ++k)
        DrawJoint(cells.cells[kDiagramHandCellBase + k], block.handChain.joints[k], labels);
}

void CArmStatusDiagram::DrawJoint(const DiagramCell& cell, const JointParam& joint, bool labels) const
{
    // A cell Layout never sized (w or h 0) is skipped, and an axis type outside both ranges draws
    // nothing.
    if (cell.w <= 0 || cell.h <= 0)
        return;
    if (joint.axisType >= AXIS_ROTATE_X && joint.axisType <= AXIS_ROTATE_Z)
        DrawDial(cell, joint.currentValue, labels);
    else if (joint.axisType >= AXIS_MOVE_X && joint.axisType <= AXIS_MOVE_Z)
        DrawBar(cell, joint, labels);
}

void CArmStatusDiagram::DrawDial(const DiagramCell& cell, float value, bool labels) const
{
    const float colour[4] = {cell.r, cell.g, cell.b, cell.a};
    // The fan's centre takes the cell colour and its rim the dial grey. The rim points run from 0
    // to 360 in 10-degree steps, so the circle closes.
    const float cx = cell.x + cell.w / 2.0f, cy = cell.y + cell.h / 2.0f, r = cell.w / 2.0f;
    glBegin(GL_TRIANGLE_FAN);
    glColor4fv(colour);
    glVertex2f(cx, cy);
    glColor4fv(kDialGrey);
    glVertex2f(cx + r, cy);
    for (int i = 1; i <= 36; ++i) {
        const float a = 10.0f * i * kPi / 180.0f;
        glVertex2f(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    glEnd();
    COpenGLShape shape;
    glColor4fv(colour);
    // The inner arc, at 0.6 of the radius, starts at 90 degrees and ends at 90 - value.
    shape.ArcFan(cx, cy, 0.6f * r, 90.0f, 90.0f - value, 32);
    glColor4f(kRimGrey[0], kRimGrey[1], kRimGrey[2], 0.5f);
    shape.Circle(cx, cy, cell.w / 2.0f, cell.h / 2.0f, kRimGrey, 0);
    if (labels) {
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%.2f", value);
        // The label is centred on a guessed width of a quarter of the label size per character.
        DrawLabel(kWhite, cx - static_cast<int>(m_labelSize * length / 4.0f),
                  cy - static_cast<int>(m_labelSize / 4.0f), text);
    }
}

void CArmStatusDiagram::DrawBar(const DiagramCell& cell, const JointParam& joint, bool labels) const
{
    const float colour[4] = {cell.r, cell.g, cell.b, cell.a};
    const float x = static_cast<float>(cell.x), y = static_cast<float>(cell.y);
    const float w = static_cast<float>(cell.w), h = static_cast<float>(cell.h);
    glBegin(GL_QUADS);
    glColor4fv(colour);
    glVertex2f(x, y);
    glVertex2f(x, y + h);
    glColor4fv(kBarGrey);
    glVertex2f(x + w, y + h);
    glVertex2f(x + w, y);
    glEnd();
    static const float kAxis[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // DrawJoint only sends AXIS_MOVE_X..Z here, so the index is 0, 1 or 2, giving red, green or
    // blue.
    glColor4fv(kAxis[joint.axisType - AXIS_MOVE_X]);
    const float f = BarFraction(joint.currentValue, joint.homeValue, joint.upperLimit, joint.lowerLimit);
    // The track is a quarter of the cell high, inset by an eighth. For example, h 64 gives q 16
    // and t 8, so the track runs from y + 40 to y + 56 and is w - 16 long.
    const float q = h / 4.0f, t = q / 2.0f, u = x + t, vb = y + 2.0f * q + t, L = w - q;
    glBegin(GL_LINE_LOOP);
    glVertex2f(u, vb);
    glVertex2f(u + L, vb);
    glVertex2f(u + L, vb + q);
    glVertex2f(u, vb + q);
    glEnd();
    glBegin(GL_QUADS);
    glVertex2f(u, vb);
    // A negative fraction fills to the left of the track start.
    glVertex2f(u + L * f, vb);
    glVertex2f(u + L * f, vb + q);
    glVertex2f(u, vb + q);
    glEnd();
    glColor4fv(kFrameGrey);
    glBegin(GL_LINE_LOOP);
    glVertex2f(x - 1, y - 1);
    glVertex2f(x + w + 1, y - 1);
    glVertex2f(x + w + 1, y + h + 1);
    glVertex2f(x - 1, y + h + 1);
    glEnd();
    if (labels) {
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%.2f", joint.currentValue);
        // The label is centred on a guessed width of half the label size per character and sits an
        // eighth of the cell above its bottom.
        const int left = (cell.w - length * m_labelSize / 2) / 2;
        DrawLabel(kWhite, cell.x + left, y + t, text);
    }
}

void CArmStatusDiagram::DrawLabel(const float colour[4], double x, double y, const char* text) const
{
    glColor4fv(colour);
    glRasterPos2d(x, y);
    // The outline font is used when both are set; with neither, only the colour and the raster
    // position are set.
    if (m_outlineFont)
        m_outlineFont->Print(text);
    else if (m_bitmapFont)
        m_bitmapFont->Print(text);
}
