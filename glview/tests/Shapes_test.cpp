// COpenGLShape's geometry as GL receives it, captured with GL_FEEDBACK:
// circles and arcs on their rims, the wire box and the grid lines, the
// sphere kinds, the axis triad, and the state the painters leave behind.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GLTestWindow.h"
#include "OpenGLShape.h"

using gltest::GLTestWindow;

namespace {

const double kPi = 3.141592653589793;
const int kSize = 200;          // window pixels
const double kRange = 10.0;     // world units from the centre to each edge

struct FeedbackVertex {
    double x, y, z;  // world coordinates (the test's orthographic box undone)
    float rgba[4];
};

struct Primitive {
    enum Kind { kPoint, kLine, kPolygon } kind;
    std::vector<FeedbackVertex> v;
};

// Window coordinates of the feedback buffer back to world ones: the box is
// +-kRange on every axis over a kSize x kSize viewport.
FeedbackVertex ReadVertex(const GLfloat* f)
{
    FeedbackVertex v;
    v.x = f[0] * 2 * kRange / kSize - kRange;
    v.y = f[1] * 2 * kRange / kSize - kRange;
    v.z = kRange * (1.0 - 2.0 * f[2]);
    for (int i = 0; i < 4; ++i)
        v.rgba[i] = f[3 + i];
    return v;
}

// Primitives of one draw call in feedback mode (3-D positions with colour),
// lighting off, in an orthographic box of +-kRange. Empty on overflow.
std::vector<Primitive> Capture(const std::function<void()>& draw)
{
    const int kPerVertex = 7;
    std::vector<GLfloat> buffer(1 << 21);
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kRange, kRange, -kRange, kRange, -kRange, kRange);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    std::vector<Primitive> out;
    for (GLint i = 0; i < used;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        Primitive p{Primitive::kPoint, {}};
        int count = 0;
        if (token == GL_POINT_TOKEN) {
            count = 1;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            p.kind = Primitive::kLine;
            count = 2;
        } else if (token == GL_POLYGON_TOKEN) {
            p.kind = Primitive::kPolygon;
            count = static_cast<int>(buffer[i++]);
        } else {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        for (int k = 0; k < count; ++k, i += kPerVertex)
            p.v.push_back(ReadVertex(&buffer[i]));
        out.push_back(p);
    }
    return out;
}

int CountKind(const std::vector<Primitive>& prims, Primitive::Kind kind)
{
    int n = 0;
    for (const Primitive& p : prims)
        n += p.kind == kind;
    return n;
}

// Area of the polygons projected on the XY plane, each counted positive.
double ProjectedArea(const std::vector<Primitive>& prims)
{
    double total = 0;
    for (const Primitive& p : prims) {
        if (p.kind != Primitive::kPolygon)
            continue;
        double twice = 0;
        for (size_t k = 0; k < p.v.size(); ++k) {
            const FeedbackVertex& a = p.v[k];
            const FeedbackVertex& b = p.v[(k + 1) % p.v.size()];
            twice += a.x * b.y - b.x * a.y;
        }
        total += std::fabs(twice) / 2;
    }
    return total;
}

double Degrees(double y, double x) { return std::atan2(y, x) * 180.0 / kPi; }

class ShapeFeedback : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.Ok()); }
    GLTestWindow window{kSize, kSize};
    COpenGLShape shape;
};

}  // namespace

TEST_F(ShapeFeedback, CirclesAndArcsPutTheirPointsOnTheRim)
{
    const float colour[3] = {0.25f, 0.5f, 1.0f};
    struct Case {
        const char* name;
        std::function<void(COpenGLShape&)> draw;
        Primitive::Kind kind;
        int count;                 // primitives; -1: not checked
        double rx, ry;             // rim about (1, -2)
        double area;               // projected area of the polygons; 0: lines
        double firstDeg, lastDeg;  // angles of the first and last rim point; 999: unchecked
    };
    const double sector = 0.5 * 25 * 63 * std::sin(84.0 / 63 * kPi / 180);  // chords of 63 steps
    const Case cases[] = {
        {"ellipse outline", [&](COpenGLShape& s) { s.Circle(1, -2, 6, 3, colour, 0); }, Primitive::kLine, -1,
         6, 3, 0, 999, 999},
        {"filled ellipse", [&](COpenGLShape& s) { s.Circle(1, -2, 6, 3, colour, 1); }, Primitive::kPolygon, -1,
         6, 3, kPi * 6 * 3, 999, 999},
        {"arc strip", [](COpenGLShape& s) { s.ArcStrip(1, -2, 5, -42, 84, 64); }, Primitive::kLine, 63, 5, 5,
         0, -42, 42},
        {"arc fan", [](COpenGLShape& s) { s.ArcFan(1, -2, 5, -42, 84, 64); }, Primitive::kPolygon, 63, 5, 5,
         sector, -42, 42},
        {"arc of one point", [](COpenGLShape& s) { s.ArcStrip(1, -2, 5, 0, 90, 1); }, Primitive::kLine, 0, 5,
         5, 0, 999, 999},
    };
    for (const Case& c : cases) {
        glColor3f(0, 0, 0);
        glLineWidth(3.0f);
        const std::vector<Primitive> prims = Capture([&] { c.draw(shape); });
        GLfloat width = 0;
        glGetFloatv(GL_LINE_WIDTH, &width);
        EXPECT_FLOAT_EQ(width, 3.0f) << c.name;  // circles restore it, arcs never change it
        if (c.count >= 0) {
            EXPECT_EQ(CountKind(prims, c.kind), c.count) << c.name;
        }
        EXPECT_EQ(static_cast<int>(prims.size()), CountKind(prims, c.kind)) << c.name;
        if (c.area > 0) {
            EXPECT_NEAR(ProjectedArea(prims), c.area, c.area * 1e-3) << c.name;
        }
        std::set<int> degrees;
        std::vector<double> rimAngles;
        for (const Primitive& p : prims) {
            for (const FeedbackVertex& v : p.v) {
                const double dx = (v.x - 1) / c.rx, dy = (v.y + 2) / c.ry;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d < 1e-3)
                    continue;  // a fan's centre
                EXPECT_NEAR(d, 1.0, 2e-3) << c.name;
                EXPECT_NEAR(v.z, 0.0, 1e-3) << c.name;
                degrees.insert(static_cast<int>(std::lround(Degrees(dy, dx) + 360)) % 360);
                rimAngles.push_back(Degrees(dy, dx));
            }
        }
        if (std::string(c.name).find("ellipse") != std::string::npos) {
            EXPECT_EQ(degrees.size(), 360u) << c.name;  // a point every degree all round
            ASSERT_FALSE(prims.empty());
            EXPECT_NEAR(prims[0].v[0].rgba[2], 1.0f, 1e-3f);
            EXPECT_NEAR(prims[0].v[0].rgba[1], 0.5f, 1e-3f);
        }
        if (c.firstDeg != 999) {
            ASSERT_FALSE(rimAngles.empty()) << c.name;
            EXPECT_NEAR(rimAngles.front(), c.firstDeg, 1e-3) << c.name;
            EXPECT_NEAR(rimAngles.back(), c.lastDeg, 1e-3) << c.name;
        }
    }
}

TEST_F(ShapeFeedback, WireBoxDrawsTwelveEdgesInItsColourOrTheCurrentOne)
{
    const float p1[3] = {-3, -2, -1}, p2[3] = {4, 5, 6};
    struct Case {
        long colour;
        float r, g, b;
    };
    const Case cases[] = {{-1, 0, 1, 0}, {0x0000FF, 1, 0, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        glColor3f(0, 1, 0);  // the current colour
        const std::vector<Primitive> prims = Capture([&] { shape.WireBox(p1, p2, c.colour); });
        ASSERT_EQ(CountKind(prims, Primitive::kLine), 12) << c.colour;
        int perAxis[3] = {};
        std::set<std::vector<long>> edges;
        for (const Primitive& p : prims) {
            const double d[3] = {p.v[1].x - p.v[0].x, p.v[1].y - p.v[0].y, p.v[1].z - p.v[0].z};
            for (int axis = 0; axis < 3; ++axis) {
                if (std::fabs(d[axis]) > 1e-3) {
                    ++perAxis[axis];
                    EXPECT_NEAR(std::fabs(d[axis]), p2[axis] - p1[axis], 1e-3);
                }
            }
            std::vector<long> key;
            for (const FeedbackVertex& v : p.v) {
                key.push_back(std::lround(v.x) + std::lround(v.y) * 100 + std::lround(v.z) * 10000);
                EXPECT_NEAR(v.rgba[0], c.r, 1e-3) << c.colour;
                EXPECT_NEAR(v.rgba[1], c.g, 1e-3) << c.colour;
                EXPECT_NEAR(v.rgba[2], c.b, 1e-3) << c.colour;
            }
            std::sort(key.begin(), key.end());
            edges.insert(key);
        }
        EXPECT_EQ(perAxis[0], 4);
        EXPECT_EQ(perAxis[1], 4);
        EXPECT_EQ(perAxis[2], 4);
        EXPECT_EQ(edges.size(), 12u);  // no edge twice
    }
}

// size 4, count 3 on each plane: colour1 lines along the plane's first
// axis at b = +-stepB, +-2 stepB, colour2 lines along the second axis at
// a = +-stepA, +-2 stepA; none on the axes themselves.
TEST_F(ShapeFeedback, GridLinesLieOnTheirPlaneOffTheAxes)
{
    const float stepA = 1.5f, stepB = 2.0f;
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    for (int plane = 0; plane < 3; ++plane) {
        glEnable(GL_LIGHTING);
        glLineWidth(2.0f);
        const std::vector<Primitive> prims =
            Capture([&] { shape.Grid(plane, 4, 3, stepA, stepB, red, blue); });
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << plane;
        GLfloat width = 0;
        glGetFloatv(GL_LINE_WIDTH, &width);
        EXPECT_FLOAT_EQ(width, 2.0f) << plane;
        glDisable(GL_LIGHTING);
        ASSERT_EQ(CountKind(prims, Primitive::kLine), 8) << plane;
        std::multiset<long> alongA, alongB;  // where the lines cross the other axis, x10
        for (const Primitive& p : prims) {
            // Plane coordinates: 0 -> (x, y), 1 -> (x, z), 2 -> (y, z); the third is 0.
            auto ab = [plane](const FeedbackVertex& v, double* a, double* b, double* off) {
                *a = plane == 2 ? v.y : v.x;
                *b = plane == 0 ? v.y : v.z;
                *off = plane == 0 ? v.z : plane == 1 ? v.y : v.x;
            };
            double a0, b0, o0, a1, b1, o1;
            ab(p.v[0], &a0, &b0, &o0);
            ab(p.v[1], &a1, &b1, &o1);
            EXPECT_NEAR(o0, 0.0, 1e-3);
            EXPECT_NEAR(o1, 0.0, 1e-3);
            EXPECT_NEAR(p.v[0].rgba[3], 0.8f, 1e-3f);
            if (std::fabs(b0 - b1) < 1e-3) {  // along a, colour1
                EXPECT_NEAR(std::fabs(a1 - a0), 4 * stepA, 1e-3) << plane;
                EXPECT_NEAR(p.v[0].rgba[0], 1.0f, 1e-3f) << plane;
                alongA.insert(std::lround(b0 * 10));
            } else {  // along b, colour2
                EXPECT_NEAR(a0, a1, 1e-3) << plane;
                EXPECT_NEAR(std::fabs(b1 - b0), 4 * stepB, 1e-3) << plane;
                EXPECT_NEAR(p.v[0].rgba[2], 1.0f, 1e-3f) << plane;
                alongB.insert(std::lround(a0 * 10));
            }
        }
        EXPECT_EQ(alongA, (std::multiset<long>{-40, -20, 20, 40})) << plane;
        EXPECT_EQ(alongB, (std::multiset<long>{-30, -15, 15, 30})) << plane;
    }
}

// Seen from +z, the sphere's rings are nested regular polygons: a whole
// sphere covers its equator polygon twice (upper and lower half), the upper
// hemisphere once, and kind 2 (strips below the first ring, then a fan to
// the lower pole) once plus the ring left open at the top.
TEST_F(ShapeFeedback, SphereKindsCoverTheirPartOfTheSphere)
{
    const float centre[3] = {1.0f, -1.0f, 0.5f};
    const double R = 4.0;
    const int slices = 24, stacks = 16;
    auto ringArea = [](double r) { return slices / 2.0 * r * r * std::sin(2 * kPi / slices); };
    const double equator = ringArea(R);
    const double firstRing = ringArea(R * std::sin(kPi / stacks));
    struct Case {
        int type;
        double area, zmin, zmax;  // z relative to the centre
    };
    const Case cases[] = {
        {0, 2 * equator, -R, R},
        {1, equator, 0, R},
        {2, 2 * equator - firstRing, -R, R * std::cos(kPi / stacks)},
    };
    for (const Case& c : cases) {
        const std::vector<Primitive> prims =
            Capture([&] { shape.SolidSphere(c.type, static_cast<float>(R), slices, stacks, centre); });
        ASSERT_GT(CountKind(prims, Primitive::kPolygon), 0) << c.type;
        double zmin = 1e9, zmax = -1e9;
        for (const Primitive& p : prims) {
            for (const FeedbackVertex& v : p.v) {
                const double dx = v.x - centre[0], dy = v.y - centre[1], dz = v.z - centre[2];
                EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), R, 1e-3) << c.type;
                zmin = std::min(zmin, dz);
                zmax = std::max(zmax, dz);
            }
        }
        EXPECT_NEAR(zmin, c.zmin, 1e-3) << c.type;
        EXPECT_NEAR(zmax, c.zmax, 1e-3) << c.type;
        EXPECT_NEAR(ProjectedArea(prims), c.area, c.area * 1e-4) << c.type;
    }
    // No slices, or too few stacks for a ring: nothing at all.
    EXPECT_TRUE(Capture([&] { shape.SolidSphere(0, 4.0f, 0, 16, centre); }).empty());
    EXPECT_TRUE(Capture([&] { shape.SolidSphere(0, 4.0f, 24, 1, centre); }).empty());
}

TEST_F(ShapeFeedback, AxisTriadColoursEachAxisAndLeavesTheCallersState)
{
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
    const float length = 6.0f;
    // Each kind in the polygon mode it does not use itself: lines over a
    // filled scene, rods under a wire-frame render mode (2), as the scene
    // draws the origin symbol before the robot.
    const struct {
        int flag;
        GLint callerMode;
    } cases[] = {{1, GL_FILL}, {0, GL_LINE}};
    for (const auto& c : cases) {
        const int flag = c.flag;
        glEnable(GL_LIGHTING);
        glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
        glPolygonMode(GL_FRONT_AND_BACK, c.callerMode);
        std::vector<Primitive> prims;
        glPushMatrix();
        prims = Capture([&] { shape.AxisTriad(flag, 0.5f, length, red, green, blue); });
        glPopMatrix();

        // Which axis each primitive runs along, by its reach; its colour.
        int perAxis[3] = {};
        for (const Primitive& p : prims) {
            double reach[3] = {0, 0, 0};
            for (const FeedbackVertex& v : p.v) {
                reach[0] = std::max(reach[0], v.x);
                reach[1] = std::max(reach[1], v.y);
                reach[2] = std::max(reach[2], v.z);
            }
            int axis = -1;
            for (int a = 0; a < 3; ++a)
                axis = reach[a] > length - 1e-3 ? a : axis;
            if (axis < 0)
                continue;  // a rod's ring near the origin
            ++perAxis[axis];
            EXPECT_NEAR(p.v[0].rgba[axis], 1.0f, 1e-3f) << "flag " << flag << " axis " << axis;
            EXPECT_NEAR(p.v[0].rgba[(axis + 1) % 3], 0.0f, 1e-3f) << "flag " << flag << " axis " << axis;
            EXPECT_NEAR(p.v[0].rgba[3], 0.8f, 1e-3f) << "flag " << flag;
        }
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_GT(perAxis[axis], 0) << "flag " << flag << " axis " << axis;
        if (flag) {
            EXPECT_EQ(CountKind(prims, Primitive::kLine), 3);
        }

        EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << flag;
        GLfloat current[4];
        glGetFloatv(GL_CURRENT_COLOR, current);
        EXPECT_NEAR(current[2], 0.3f, 1e-6f) << flag;
        GLint mode[2] = {};
        glGetIntegerv(GL_POLYGON_MODE, mode);
        EXPECT_EQ(mode[0], c.callerMode) << "flag " << flag << ": the caller's polygon mode is lost";
        EXPECT_EQ(mode[1], c.callerMode) << flag;
        glDisable(GL_LIGHTING);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

TEST(CircleTable, HoldsOneTurnAndRepeatsTheFirstEntry)
{
    struct Case {
        int n;
        size_t size;
        double step;  // radians between entries
    };
    const Case cases[] = {{8, 9, 2 * kPi / 8}, {-6, 7, -2 * kPi / 6}, {1, 2, 2 * kPi}, {0, 1, 0}};
    for (const Case& c : cases) {
        std::unique_ptr<double[]> sint, cost;
        COpenGLShape::CircleTable(sint, cost, c.n);
        ASSERT_NE(sint, nullptr) << c.n;
        ASSERT_NE(cost, nullptr) << c.n;
        for (size_t i = 0; i + 1 < c.size; ++i) {
            EXPECT_NEAR(sint[i], std::sin(c.step * i), 1e-12) << c.n << " entry " << i;
            EXPECT_NEAR(cost[i], std::cos(c.step * i), 1e-12) << c.n << " entry " << i;
        }
        EXPECT_EQ(sint[c.size - 1], 0.0) << c.n;  // the first entry again: angle 0
        EXPECT_EQ(cost[c.size - 1], 1.0) << c.n;
    }
}
