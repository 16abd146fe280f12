/*
 * Paints the tool bar's icons with immediate-mode GL in window pixels, each inside a w-by-w square
 * whose lower-left corner is (x, y). DrawMainIcon picks an icon by main button id and
 * DrawGroupIcon by list, turning the item id into the icon's kind. Four painters draw a cube, move
 * arrows, rotation arcs and a magnifier; the cube and arrows fill their highlighted parts before
 * the colourA outline, so outlines stay on top. Painters that widen lines set the width back to 1
 * before returning.
 */
#include "OpenGLToolBarButton.h"

#include <windows.h>
#include <GL/gl.h>

#include <cmath>

namespace {
struct Vec2 {
    float x, y;
};

bool SameColour(const float a[3], const float b[3])
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];  // the same table entries
}

// A convex quad moved `inset` pixels inside its edges.
void FillQuadInset(const Vec2 q[4], float inset)
{
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        const Vec2& v = q[i];
        const Vec2& prev = q[(i + 3) % 4];
        const Vec2& next = q[(i + 1) % 4];
        // Unit vectors from the corner along both edges; moving along their sum by inset /
        // sin(angle) lands inset pixels from each edge. At a right angle sine is 1: a corner at
        // (0, 0) with edges along +x and +y goes to (1.5, 1.5) for inset 1.5.
        float ax = prev.x - v.x, ay = prev.y - v.y, bx = next.x - v.x, by = next.y - v.y;
        const float la = std::sqrt(ax * ax + ay * ay), lb = std::sqrt(bx * bx + by * by);
        if (la <= 0.0f || lb <= 0.0f)
            continue;
        ax /= la, ay /= la, bx /= lb, by /= lb;
        const float sine = std::fabs(ax * by - ay * bx);
        const float k = sine > 1e-3f ? inset / sine : inset;
        glVertex2f(v.x + k * (ax + bx), v.y + k * (ay + by));
    }
    glEnd();
}

void Line(float x1, float y1, float x2, float y2)
{
    glBegin(GL_LINES);
    glVertex2f(x1, y1);
    glVertex2f(x2, y2);
    glEnd();
}

void Triangle(GLenum mode, const Vec2 t[3])
{
    glBegin(mode);
    for (int i = 0; i < 3; ++i)
        glVertex2f(t[i].x, t[i].y);
    glEnd();
}
}  // namespace

void COpenGLToolBarButton::DrawMainIcon(int hover, int x, int y, int w, int id,
                                        const float colourA[3], const float colourB[3])
{
    m_state.SetLineWidth(1.0f);
    const float fx = static_cast<float>(x), fy = static_cast<float>(y), fw = static_cast<float>(w);
    // Ids 2, 3 and 4 get the move, rotate and zoom icons; ids 1 and 5-8 all draw the view cube.
    switch (id) {
    case 2: DrawMoveArrows(fx, fy, fw, 0, hover != 0, colourA, colourB); break;
    // The arcs take no hover flag, so hover becomes the colour passed as their state colour.
    case 3: DrawRotateArcs(fx, fy, fw, 0, colourA, hover ? colourB : colourA); break;
    case 4: DrawZoomLens(fx, fy, fw, 0, hover != 0, colourA, colourB, colourB); break;
    default: DrawViewCube(fx, fy, fw, 0, hover != 0, colourA, colourB); break;
    }
}

void COpenGLToolBarButton::DrawGroupIcon(int list, int x, int y, int w, int id,
                                         const float colourA[3], const float colourB[3],
                                         const float colourC[3])
{
    m_state.SetLineWidth(1.0f);
    const float fx = static_cast<float>(x), fy = static_cast<float>(y), fw = static_cast<float>(w);
    // Items have no hover flag of their own: the tool bar passes the hover
    // colour as their state colour while the mouse is over them.
    const bool hover = !SameColour(colourA, colourB);
    switch (list) {
    // List 1 is group 0: item id 1-8 picks the faces to fill, so fillMain does not matter here.
    case 1: DrawViewCube(fx, fy, fw, id, false, colourA, colourB); break;
    case 2: DrawMoveArrows(fx, fy, fw, id - 1, hover, colourA, colourB); break;
    case 4: DrawZoomLens(fx, fy, fw, id, hover, colourA, colourB, colourC); break;
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
        if (id >= 1 && id <= 4)
            DrawRotateArcs(fx, fy, fw, id - 1, colourA, colourB);
        break;
    default: break;
    }
}

void COpenGLToolBarButton::DrawViewCube(float x, float y, float w, int kind, bool fillMain,
                                        const float colourA[3], const float colourB[3])
{
    // Oblique cube: a front square of side 0.6w at (x, y) and a back square shifted d right and
    // up; for w = 32, a = 19.2.
    const float a = 0.6f * w;
    const float d = 0.3f * w * m_math.Cos(45.0f);
    const Vec2 f0{x, y}, f1{x + a, y}, f2{x + a, y + a}, f3{x, y + a};
    const Vec2 b0{x + d, y + d}, b1{x + a + d, y + d}, b2{x + a + d, y + a + d}, b3{x + d, y + a + d};
    enum { kTop, kBottom, kFront, kBack, kLeft, kRight };
    const Vec2 faces[6][4] = {
        {f3, f2, b2, b3}, {f0, f1, b1, b0}, {f0, f1, f2, f3},
        {b0, b1, b2, b3}, {f0, f3, b3, b0}, {f1, f2, b2, b1},
    };
    // Faces filled by each kind: 0 the main icon, items 1-8.
    static const int kFaceSets[9][3] = {
        {kFront, kTop, kRight}, {kTop, -1, -1},   {kBottom, -1, -1},
        {kFront, -1, -1},       {kBack, -1, -1},  {kLeft, -1, -1},
        {kRight, -1, -1},       {kFront, kTop, kRight}, {kBack, kLeft, kRight},
    };
    if (kind >= 0 && kind <= 8) {
        // On the main icon the front, top and right faces are filled in colourA, the outline
        // colour, until fillMain is set; items always fill in colourB. The inset keeps fills off
        // the edge lines drawn next.
        glColor3fv(kind == 0 && !fillMain ? colourA : colourB);
        const float inset = kind == 0 ? 1.5f : 1.0f;
        for (int face : kFaceSets[kind]) {
            if (face >= 0)
                FillQuadInset(faces[face], inset);
        }
    }
    glColor3fv(colourA);
    const Vec2 front[4] = {f0, f1, f2, f3}, back[4] = {b0, b1, b2, b3};
    glBegin(GL_LINES);
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        glVertex2f(front[i].x, front[i].y), glVertex2f(front[j].x, front[j].y);
        glVertex2f(back[i].x, back[i].y), glVertex2f(back[j].x, back[j].y);
        glVertex2f(front[i].x, front[i].y), glVertex2f(back[i].x, back[i].y);
    }
    glEnd();
}

void COpenGLToolBarButton::DrawMoveArrows(float x, float y, float w, int kind, bool hover,
                                          const float colourA[3], const float colourB[3])
{
    const float cx = x + w / 2.0f, cy = y + w / 2.0f;
    // e is an arrow's length from tip to base and b half its base; for w = 32, e = 9 and the up
    // arrow's tip is at y + 30, 2 pixels inside the button.
    const float e = w / 2.0f - 7.0f;
    const float b = e * m_math.Tan(30.0f);
    const float top = y + w - 2.0f, bottom = y + 2.0f, left = x + 2.0f, right = x + w - 2.0f;
    const Vec2 arrows[4][3] = {
        {{cx, top}, {cx - b, top - e}, {cx + b, top - e}},              // up
        {{right, cy}, {right - e, cy - b}, {right - e, cy + b}},        // right
        {{cx, bottom}, {cx - b, bottom + e}, {cx + b, bottom + e}},     // down
        {{left, cy}, {left + e, cy - b}, {left + e, cy + b}},           // left
    };
    if (hover) {
        glColor3fv(colourB);
        for (int i = 0; i < 4; ++i) {
            const bool vertical = i == 0 || i == 2;
            // Kind 0 fills all four arrows, 1 only up and down, 2 only left and right; any other
            // kind fills just the centre dot.
            if (kind == 0 || (kind == 1 && vertical) || (kind == 2 && !vertical))
                Triangle(GL_TRIANGLES, arrows[i]);
        }
        m_shape.Circle(cx, cy, 3.0f, 3.0f, colourB, 1);
    }
    glColor3fv(colourA);
    for (const auto& arrow : arrows)
        Triangle(GL_LINE_LOOP, arrow);
    m_shape.Circle(cx, cy, 3.0f, 3.0f, colourA, 0);
}

void COpenGLToolBarButton::DrawRotateArcs(float x, float y, float w, int kind,
                                          const float colourA[3], const float stateColour[3])
{
    const int kPoints = 64;
    m_state.SetLineWidth(5.0f);
    // Both arcs are centred outside the button; for w = 32 the vertical one has centre about (x -
    // 2.8, y + 16) and radius 21.1, the horizontal one centre about y + 43.5 and radius 27.5.
    auto arcV = [&](const float* colour) {
        glColor3fv(colour);
        m_shape.ArcStrip(x - 0.088f * w, y + w / 2.0f, 0.66f * w, -42.0f, 84.0f, kPoints);
    };
    auto arcH = [&](const float* colour) {
        glColor3fv(colour);
        m_shape.ArcStrip(x + w / 2.0f, y + 1.36f * w, 0.86f * w, 239.0f, 62.0f, kPoints);
    };
    switch (kind) {
    case 0: arcV(stateColour); arcH(stateColour); break;
    // With one arc highlighted, the plain arc is drawn first so the highlighted strip lies on top
    // where they cross.
    case 1: arcH(colourA); arcV(stateColour); break;
    case 2: arcV(colourA); arcH(stateColour); break;
    case 3:
        arcH(stateColour);
        glColor3fv(stateColour);
        Line(x + w / 2.0f, y + 0.1f * w, x + w / 2.0f, y + 0.9f * w);
        break;
    default: break;
    }
    m_state.SetLineWidth(1.0f);
}

void COpenGLToolBarButton::DrawZoomLens(float x, float y, float w, int item, bool hover,
                                        const float colourA[3], const float colourB[3],
                                        const float colourC[3])
{
    // g is half the width inside a 2-pixel margin; for w = 32, g = 14 and (cx, cy) = (x + 18, y +
    // 18).
    const float g = (w - 4.0f) / 2.0f;
    const float cx = x + 2.0f + w / 2.0f, cy = y + 2.0f + w / 2.0f;
    const float c45 = m_math.Cos(45.0f);
    if (item == 0 || item == 3) {
        // Items 0 and 3: a lens in the upper left with a handle to the bottom edge; for w = 32, r
        // = 9.45 at (x + 12.5, y + 19.5).
        const float r = 0.75f * 0.45f * (w - 4.0f);
        const float lx = x + 2.0f + 0.375f * (w - 4.0f), ly = y + w - 2.0f - 0.375f * (w - 4.0f);
        m_shape.Circle(lx, ly, 0.8f * r, 0.8f * r, colourB, 1);
        m_shape.Circle(lx, ly, r, r, colourA, 0);
        const float hx = lx + r * c45, hy = ly - r * c45;
        m_state.SetLineWidth(3.0f);
        // The handle goes right as far as it drops, a slope of -1, ending on y + 2.
        Line(hx, hy, hx + (hy - (y + 2.0f)), y + 2.0f);
    } else if (item == 1) {
        const float arm = 0.4f * g;
        glColor3fv(colourB);
        m_state.SetLineWidth(2.0f);
        for (int sx = -1; sx <= 1; sx += 2) {
            for (int sy = -1; sy <= 1; sy += 2) {
                const float px = cx + sx * g, py = cy + sy * g;
                Line(px, py, px - sx * arm, py);
                Line(px, py, px, py - sy * arm);
            }
        }
        m_state.SetLineWidth(1.0f);
        m_shape.Circle(cx, cy, 0.9f * g, 0.9f * g, colourA, 0);
        m_shape.Circle(cx, cy, 0.75f * g, 0.75f * g, colourB, 1);
    } else if (item == 2 || item == 4 || item == 5) {
        const float r = 0.75f * g;
        const float lx = cx - 0.2f * g, ly = cy + 0.2f * g;
        m_shape.Circle(lx, ly, 0.8f * r, 0.8f * r, colourB, 1);
        m_shape.Circle(lx, ly, r, r, colourA, 0);
        glColor3fv(colourA);
        m_state.SetLineWidth(3.0f);
        Line(lx + r * c45, ly - r * c45, cx + g, cy - g);
        // When hovered, DrawGroup fills the lens with the hover grey, which colourC also is, so
        // the glyph switches to colourA to differ from the fill.
        glColor3fv(hover ? colourA : colourC);
        m_state.SetLineWidth(2.0f);
        const float s = 0.45f * r;
        // Item 4 draws a plus and item 5 a minus at the lens centre; item 2 draws both, stacked.
        if (item == 4 || item == 5)
            Line(lx - s, ly, lx + s, ly);
        if (item == 4)
            Line(lx, ly - s, lx, ly + s);
        if (item == 2) {
            Line(lx - s, ly + s / 2.0f, lx + s, ly + s / 2.0f);  // plus above
            Line(lx, ly, lx, ly + s);
            Line(lx - s, ly - s / 1.5f, lx + s, ly - s / 1.5f);  // minus below
        }
    }
    m_state.SetLineWidth(1.0f);
}
