// COGLSView's picking and what it lays over the scene: the highlight of a
// picked part, the joint status diagrams and the newest message lines.
#include <GL/gl.h>

#include <algorithm>

#include "ArmStatusDiagram.h"
#include "KinCalls.h"
#include "MemoryData.h"
#include "OGLSView.h"
#include "Selection.h"
#include "SettingsRecords.h"
#include "TextBuffer.h"

namespace {

constexpr int kMessageLinesUp = 33;    // onscreentext_dir != 0
constexpr int kMessageLinesDown = 32;  // onscreentext_dir 0

// Any other kind gives 0, which RebuildPickedPart and HighlightPick read as a name with no part.
int ChainOfKind(int kind)
{
    return kind == PICK_NAME_ARM ? CHAIN_ARM : kind == PICK_NAME_HAND ? CHAIN_HAND : 0;
}

}  // namespace

// The viewport is the one cached by OnSetViewport and the matrices are the current ones. The
// selection setting picks the method, and an unknown setting keeps -1.
int COGLSView::PickAt(int x, int y, int w, int h)
{
    if (!MakeCurrent())
        return -1;
    PickScene scene;
    std::copy(m_viewport, m_viewport + 4, scene.viewport);
    GetParam(VQ_PROJECTION_MATRIX, nullptr, nullptr, scene.projection);
    GetParam(VQ_MODELVIEW_MATRIX, nullptr, nullptr, scene.modelView);
    // The colour pick reads the parts' own colours: drawn unlit.
    const bool lit = g_viewSettings.selection != PICK_BY_COLOR;
    // Captures this; the pick calls it only while the context is current.
    scene.drawRobot = [this, lit] { m_scene.DrawRobot(lit); };
    CSelection selection;
    int name = -1;
    switch (g_viewSettings.selection) {
    case PICK_BY_GLSELECT: name = selection.PickByGLSelect(scene, x, y, w, h); break;
    case PICK_BY_COLOR:
        name = selection.PickByColor(scene, x, y);
        Redraw();  // the pick drew its own frame into the back buffer
        break;
    case PICK_BY_RAY: {
        double nearPt[3], farPt[3];
        PixelToRay(x, y, nearPt, farPt);
        name = selection.PickByRay(nearPt, farPt);
        break;
    }
    default: break;
    }
    ReleaseCurrent();
    return name;
}

// Rejects a chain of 0 and an out-of-range part before making the context current, so a bad name
// touches no list.
void COGLSView::RebuildPickedPart(int kind, int part, int row)
{
    const int chain = ChainOfKind(kind);
    if (chain == 0 || part < 0 || part >= m_scene.PartCount() || !MakeCurrent())
        return;
    m_scene.BuildPartList(chain, part, row);
    ReleaseCurrent();
}

int COGLSView::HighlightPick(int name)
{
    // The old highlight is cleared and its part rebuilt first; picking the same name again ends
    // there, returns 1, and leaves nothing highlighted.
    const int old = m_scene.SelectedName();
    // Any selection is cleared here, 10000 (the first arm part's first row)
    // included: a test for "above 10000" left that one highlighted for good.
    if (old > 0) {
        const PickName p = DecodePickName(old);
        m_scene.ClearSelection();
        RebuildPickedPart(p.kind, p.part, p.row);
        if (name == old) {
            Redraw();
            return 1;
        }
    }
    const PickName p = DecodePickName(name);
    // Names below PICK_NAME_ARM, an unknown kind, or a part past the count get no highlight, but
    // the view still redraws.
    if (name >= PICK_NAME_ARM && ChainOfKind(p.kind) != 0 && p.part < m_scene.PartCount()) {
        m_scene.SetSelection(name, g_viewSettings.selectionColor);
        RebuildPickedPart(p.kind, p.part, p.row);
    }
    Redraw();
    return 0;
}

void COGLSView::LayoutStatusDiagramsIfOn()
{
    if (g_viewSettings.diagramoff != 1)
        LayoutStatusDiagrams();
}

void COGLSView::LayoutStatusDiagrams()
{
    // With no diagram block there is nothing to lay out.
    auto* cells = static_cast<DiagramPosBlock*>(g_pDiagramPosView);
    if (cells == nullptr)
        return;
    const ViewSettings& v = g_viewSettings;
    DiagramLayoutInput in;
    in.toolBarSide = v.buttonpos;
    GetParam(VQ_TOOLBAR_STATE, &in.toolBarExtent, nullptr, nullptr);
    in.iconCorner = v.axisiconpos;
    GetParam(VQ_AXISICON_EXTENT, &in.iconSize, nullptr, nullptr);
    GetParam(VQ_FULLSCREEN, &in.fullScreen, nullptr, nullptr);
    in.corner = v.diagrampos;
    in.size = v.diagramsize;
    in.gap = v.diagramgap;
    in.viewWidth = m_viewport[2];
    in.viewHeight = m_viewport[3];
    // Without a kinetic block, the link counts keep DiagramLayoutInput's own values.
    if (const KineticBlock* block = KineticView()) {
        in.armCount = KinUsableLinks(block->armChain);
        in.handCount = KinUsableLinks(block->handChain);
    }
    CArmStatusDiagram::Layout(in, *cells);
}

void COGLSView::OnDrawOverlay()
{
    COpenGLView::OnDrawOverlay();
    if (g_viewSettings.onScreenMessage == 1 && m_robotUnloaded == 0)
        DrawMessageLines();
    const auto* cells = static_cast<const DiagramPosBlock*>(g_pDiagramPosView);
    if (g_viewSettings.diagramoff == 0 && cells != nullptr && cells->valid > 0)
        DrawStatusDiagrams();
}

void COGLSView::DrawStatusDiagrams()
{
    const KineticBlock* block = KineticView();
    const auto* cells = static_cast<const DiagramPosBlock*>(g_pDiagramPosView);
    if (block == nullptr || cells == nullptr)
        return;
    int labelSize = 0;
    GetParam(VQ_FONT_SIZE_STORED, &labelSize, nullptr, nullptr);
    GLfloat lineWidth = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    glLineWidth(1.0f);
    // Lighting and line width are saved and put back so the next frame draws with the scene's own
    // state.
    const GLboolean lit = glIsEnabled(GL_LIGHTING);
    glDisable(GL_LIGHTING);
    glPushMatrix();
    // The outline font is used when present and the bitmap font only without it; with neither
    // font, no diagram is drawn.
    if (GetOutlineFont() || GetBitmapFont()) {
        CArmStatusDiagram diagram(GetOutlineFont(), GetOutlineFont() ? nullptr : GetBitmapFont(), labelSize);
        diagram.DrawAll(*cells, *block, g_viewSettings.diagramlabeloff != 1);
    }
    glPopMatrix();
    if (lit)
        glEnable(GL_LIGHTING);
    glLineWidth(lineWidth);
}

COLORREF COGLSView::MessageLineColour(COLORREF base, int age, bool gradient)
{
    if (!gradient)
        return RGB(255, 255, 255);
    // Example: channel 200 at age 10 gives max(160, 100) = 160, and at age 40 gives max(40, 100) =
    // 100. A negative age counts as 0.
    auto channel = [age](int c) { return std::max(c - 4 * std::max(age, 0), c / 2); };
    return RGB(channel(GetRValue(base)), channel(GetGValue(base)), channel(GetBValue(base)));
}

void COGLSView::DrawMessageLines()
{
    const ViewSettings& v = g_viewSettings;
    if (v.onscreentext_type != 0)
        return;
    int l = 0;
    GetParam(VQ_FONT_SIZE_STORED, &l, nullptr, nullptr);
    CTextBuffer ring;
    const int newest = ring.GetLastIndex();
    const bool up = v.onscreentext_dir != 0;
    const int count = up ? kMessageLinesUp : kMessageLinesDown;
    char line[kTextMsgLineBuffer];
    // Stops at ring index 0, so no negative index is ever asked for.
    for (int age = 0; age < count && newest - age >= 0; ++age) {
        if (ring.GetLine(newest - age, line) <= 0)
            continue;  // an empty line keeps its place
        // Example with l = 16: upward, the newest line sits at y = 546 and each older line is 16
        // higher; downward, the newest sits at y = 18.
        const int y = up ? 34 * l + l / 8 - age * l : l + l / 8 + age * l;
        DrawTextAt(10, y, line, MessageLineColour(static_cast<COLORREF>(v.onscreentext_color), age,
                                                  v.onscreentext_colorgradient == 1));
    }
}
