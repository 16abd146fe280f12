#pragma once
// The joint status diagrams: one cell per arm and hand joint in a corner of
// the view, a dial for a turning joint and a bar for a sliding one, each
// with its value. The layout goes into the DiagramPosBlock; the part display
// lists write each cell's colour there.
#include "DiagramPosBlock.h"
#include "KineticBlock.h"

class CWGLOutlineFont;
class CWGLBitmapFont;

// What the layout depends on; corners are numbered like the axis icon's
// (0 bottom left, 1 top left, 2 top right, 3 bottom right).
struct DiagramLayoutInput {
    int toolBarSide = 0;    // 0 left, 1 top, 2 right, 3 bottom
    int toolBarExtent = 0;  // pixels the in-view tool bar takes from its side
    int iconCorner = 0;     // corner of the axis icon
    int iconSize = 0;       // its extent in pixels
    int fullScreen = 0;     // the tool bar exists only in full screen
    int corner = 0;         // corner of the diagrams
    int size = 64;          // cell size
    int gap = 8;            // gap between cells
    int viewWidth = 0;
    int viewHeight = 0;
    int armCount = 0;
    int handCount = 0;
};

class CArmStatusDiagram {
public:
    // Fonts: not owned, either may be null.
    CArmStatusDiagram(CWGLOutlineFont* outlineFont, CWGLBitmapFont* bitmapFont, int labelSize);
    virtual ~CArmStatusDiagram() = default;

    // Writes the cells' rectangles and valid = 1; the colours stay.
    static void Layout(const DiagramLayoutInput& in, DiagramPosBlock& blockOut);
    // Cells per arm row for `armCount` joints; empty (0 rows) for counts
    // without a pattern. Returns the number of rows.
    static int ArmRows(int armCount, int rowsOut[3]);
    // A sliding joint's fill: (value - home) / (upper - lower); 0 for a
    // joint without travel (upper == lower) or non-finite values.
    static float BarFraction(float value, float home, float upper, float lower);

    // The dials and bars of every arm and hand joint, in 2-D viewport pixels.
    void DrawAll(const DiagramPosBlock& cells, const KineticBlock& block, bool labels) const;

private:
    void DrawJoint(const DiagramCell& cell, const JointParam& joint, bool labels) const;
    void DrawDial(const DiagramCell& cell, float value, bool labels) const;
    void DrawBar(const DiagramCell& cell, const JointParam& joint, bool labels) const;
    void DrawLabel(const float colour[4], double x, double y, const char* text) const;

    CWGLOutlineFont* m_outlineFont;
    CWGLBitmapFont* m_bitmapFont;
    int m_labelSize;
};
