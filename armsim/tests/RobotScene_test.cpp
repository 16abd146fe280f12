// The robot scene drawn for real: geometry captured with GL_FEEDBACK, a
// frame read back, display lists and matrices.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "GLTestWindow.h"
#include "JointJog.h"
#include "OpenGLState.h"
#include "PartMatrix.h"
#include "RobotDataConv.h"
#include "RobotScene.h"
#include "RenderMode.h"
#include "RobotTestSupport.h"
#include "SettingsRecords.h"
#include "TestSupport.h"

using namespace robottest;

namespace {

constexpr int kSize = 400;

struct Vertex {
    float x, y, z;
};

struct Feedback {
    std::vector<std::vector<Vertex>> polygons;
    int lines = 0;
    int points = 0;
};

class RobotSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.Ok());
        ASSERT_TRUE(blocks.Ok());
        wbtest::TempFolder none;
        UseTestSettings(wbtest::ProgramFolder() + "data\\");
        window.Begin2D();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kSize / 2, kSize / 2, -kSize / 2, kSize / 2, -1000, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        BuildTestRobot();
        scene.RebuildRobot(REBUILD_FROM_ASSEMBLY);
        scene.SetPartCount(4);
    }
    void TearDown() override
    {
        scene.DeletePartLists();
        scene.DeleteGroundGrid();
        CRobotDataConv().FreePartTables();
    }

    Feedback Capture()
    {
        std::vector<GLfloat> buffer(1 << 16);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        scene.DrawRobot();
        const int n = glRenderMode(GL_RENDER);
        Feedback out;
        for (int i = 0; i < n;) {
            const int token = static_cast<int>(buffer[i++]);
            if (token == GL_POLYGON_TOKEN) {
                const int count = static_cast<int>(buffer[i++]);
                std::vector<Vertex> polygon;
                for (int k = 0; k < count; ++k, i += 3)
                    polygon.push_back({buffer[i] - kSize / 2, buffer[i + 1] - kSize / 2, buffer[i + 2]});
                out.polygons.push_back(polygon);
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                ++out.lines;
                i += 6;
            } else if (token == GL_POINT_TOKEN) {
                ++out.points;
                i += 3;
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                i += 1;
            } else {
                ADD_FAILURE() << "token " << token;
                break;
            }
        }
        return out;
    }

    gltest::GLTestWindow window{kSize, kSize};
    SharedBlocks blocks;
    CRobotScene scene;
};

TEST_F(RobotSceneTest, PartsStackUpAndAJointTurnCarriesEveryLaterPart)
{
    const Feedback home = Capture();
    ASSERT_EQ(16u, home.polygons.size());
    // Part k's apex (0, 0, 30) ends 40 k higher: the translations accumulate.
    // Seen from +Z the window shows x and y; the apex is the z-extreme.
    const Feedback& f = home;
    EXPECT_NEAR(-10.0f, f.polygons[0][0].x, 1e-3);   // base facet 0 starts at (-10, -5)
    EXPECT_NEAR(-5.0f, f.polygons[0][0].y, 1e-3);
    CJointJog jog(scene, nullptr);
    jog.JogJoint(JOG_ARM, 0, 90.0f);
    const Feedback turned = Capture();
    ASSERT_EQ(16u, turned.polygons.size());
    for (size_t p = 0; p < 16; ++p) {
        for (size_t v = 0; v < 3; ++v) {
            const Vertex& a = home.polygons[p][v];
            const Vertex& b = turned.polygons[p][v];
            if (p < 4) {   // the base stays
                EXPECT_NEAR(a.x, b.x, 1e-3);
                EXPECT_NEAR(a.y, b.y, 1e-3);
            } else {       // arm joint 0 and everything after it: (x, y) -> (y, -x)
                EXPECT_NEAR(a.y, b.x, 1e-3) << p << "/" << v;
                EXPECT_NEAR(-a.x, b.y, 1e-3) << p << "/" << v;
            }
        }
    }
}

struct RenderCase {
    int displayMode;
    int renderMode;
    size_t polygons;
    int lines;
    int points;
};

TEST_F(RobotSceneTest, RenderModesDrawTheirPrimitives)
{
    // One base part and three arm and hand parts of 4 facets each.
    const RenderCase cases[] = {
        {0, 0, 16, 0, 0},        // solid
        {0, 1, 0, 4 * 13, 0},    // boxes: 12 edges and the core line per part
        {0, 2, 0, 3 * 6, 12},    // base points, arm and hand facet lines
        {0, 3, 0, 6 + 3, 0},     // base facet lines, arm and hand core lines
        {1, 0, 0, 4, 0},         // skeleton: one core line per part
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "display " << c.displayMode << " render " << c.renderMode);
        g_armDisplaySettings.displayMode = c.displayMode;
        g_viewSettings.renderMode = c.renderMode;
        scene.RebuildRobot(REBUILD_KEEP_POSE);
        const Feedback f = Capture();
        EXPECT_EQ(c.polygons, f.polygons.size());
        EXPECT_EQ(c.lines, f.lines);
        EXPECT_EQ(c.points, f.points);
    }
}

TEST_F(RobotSceneTest, AFrameShowsEachPartInItsModelColour)
{
    COpenGLState().ApplyLights();
    glEnable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);   // look at the robot from the front, z up
    scene.DrawRobot();
    glFinish();
    // Lit: the model colour's hue, its full channels well above its empty
    // ones, whatever the light makes of the brightness.
    for (int part = 0; part < 4; ++part) {
        const gltest::Rgb pixel = window.Pixel(kSize / 2, kSize / 2 + 40 * part + 5);
        const int c = kTestRobotColours[part];
        const int channels[3] = {pixel.r, pixel.g, pixel.b};
        int fullMin = 255, emptyMax = 0;
        for (int k = 0; k < 3; ++k) {
            if ((c >> (8 * k)) & 0xFF)
                fullMin = std::min(fullMin, channels[k]);
            else
                emptyMax = std::max(emptyMax, channels[k]);
        }
        EXPECT_GT(fullMin, emptyMax + 40) << "part " << part;
    }
    // Unloaded: nothing of the robot is left.
    scene.DeletePartLists();
    scene.SetPartCount(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene.DrawRobot();
    glFinish();
    EXPECT_EQ(0, window.CountDiffering(0, 0, kSize, kSize, gltest::Rgb{0, 0, 0}, 8));
}

// Lit parts: the faces of one part, turned differently to the light, come
// out in different brightness, with the ground grid off and on. The frame
// starts with lighting off; before, only the grid's list switched it on.
TEST_F(RobotSceneTest, PartsAreDrawnLitWhetherTheGridIsOnOrOff)
{
    COpenGLState().ApplyLights();   // as the view does when its context is made
    g_viewSettings.gridxspace = g_viewSettings.gridyspace = 10.0f;
    g_viewSettings.showoriginpointsymbol = 0;
    g_viewSettings.showboundaryline = 0;
    for (int grid = 0; grid <= 1; ++grid) {
        g_viewSettings.groundgrid = grid;
        scene.DeleteGroundGrid();
        scene.BuildGroundGrid();
        ApplySceneStart();   // the frame's start: lighting off
        std::vector<GLfloat> buffer(1 << 16);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
        glRenderMode(GL_FEEDBACK);
        scene.DrawScene();
        const int n = glRenderMode(GL_RENDER);
        // Brightness (r + g + b) of each polygon of the base part, the first
        // four polygons drawn; a vertex is x, y, z and r, g, b, a.
        std::vector<float> brightness;
        for (int i = 0; i < n && brightness.size() < 4;) {
            const int token = static_cast<int>(buffer[i++]);
            if (token == GL_POLYGON_TOKEN) {
                const int count = static_cast<int>(buffer[i++]);
                brightness.push_back(buffer[i + 3] + buffer[i + 4] + buffer[i + 5]);
                i += 7 * count;
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                i += 14;
            } else if (token == GL_POINT_TOKEN) {
                i += 7;
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                i += 1;
            } else {
                ADD_FAILURE() << "token " << token;
                break;
            }
        }
        ASSERT_EQ(4u, brightness.size()) << "grid " << grid;
        const auto range = std::minmax_element(brightness.begin(), brightness.end());
        EXPECT_GT(*range.second - *range.first, 0.1f) << "shading with grid " << grid;
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << "the caller's lighting state is back, grid " << grid;
    }
}

TEST_F(RobotSceneTest, EachPartListCarriesItsOwnMaterial)
{
    g_armColorSettings.partMaterial[0].specular[0] = 0.25f;
    g_armColorSettings.partMaterial[1].specular[0] = 0.75f;
    scene.RebuildRobot(REBUILD_KEEP_POSE);
    const int order[] = {1, 2, 1};
    const float expected[] = {0.25f, 0.75f, 0.25f};   // arm rows 0 and 1
    for (int i = 0; i < 3; ++i) {
        glCallList(scene.PartList(order[i]));
        GLfloat specular[4] = {};
        glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
        EXPECT_FLOAT_EQ(expected[i], specular[0]) << "list of part " << order[i];
    }
}

TEST_F(RobotSceneTest, UnloadForgetsPartListsAndTheGridSurvivesReloads)
{
    g_viewSettings.groundgrid = 1;
    g_viewSettings.gridxspace = g_viewSettings.gridyspace = 10.0f;
    for (int round = 0; round < 3; ++round) {
        scene.DeletePartLists();   // unload
        for (int p = 0; p < kScenePartCapacity; ++p)
            ASSERT_EQ(0u, scene.PartList(p));
        scene.BuildGroundGrid();   // the next load
        scene.RebuildRobot(REBUILD_FROM_ASSEMBLY);
        const unsigned grid = scene.GroundGridList();
        ASSERT_NE(0u, grid);
        EXPECT_TRUE(glIsList(grid)) << "round " << round;
        for (int p = 0; p < 4; ++p)
            EXPECT_NE(grid, scene.PartList(p));
    }
}

TEST_F(RobotSceneTest, DisplayColoursFollowTheColourSettingsAndTheSelection)
{
    float rgba[4];
    g_armColorSettings.transparency = 0.5f;
    scene.PartColor(PICK_NAME_ARM, 0, 0x00FF00, rgba);
    EXPECT_EQ((std::vector<float>{0, 1, 0, 0.5f}), std::vector<float>(rgba, rgba + 4));
    g_armColorSettings.transparency = std::nanf("");   // made the robot invisible
    scene.PartColor(PICK_NAME_ARM, 0, 0x00FF00, rgba);
    EXPECT_EQ(1.0f, rgba[3]);
    g_armColorSettings.transparency = 0.5f;
    g_armDisplaySettings.useModelColors = 0;
    g_armColorSettings.partColor[3] = {0.2f, 0.4f, 0.6f};
    scene.PartColor(PICK_NAME_ARM, 3, 0x00FF00, rgba);
    EXPECT_FLOAT_EQ(51 / 255.0f, rgba[0]);   // whole bytes: trunc(0.2 x 255) = 51
    scene.PartColor(PICK_NAME_HAND, 19, 0, rgba);   // rows past the table reuse rows 1-8
    EXPECT_FLOAT_EQ(51 / 255.0f, rgba[0]);
    g_armDisplaySettings.usesamecolor = 1;
    g_armColorSettings.armcolorR = 1.0f;
    scene.PartColor(0, 0, 0, rgba);
    EXPECT_EQ(1.0f, rgba[0]);
    scene.SetSelection(PICK_NAME_ARM + 100 + 0, 0xFF0000);
    scene.PartColor(PICK_NAME_ARM, 0, 0, rgba);
    EXPECT_EQ((std::vector<float>{0, 0, 1}), std::vector<float>(rgba, rgba + 3));
    scene.PartColor(PICK_NAME_HAND, 0, 0, rgba);
    EXPECT_EQ(1.0f, rgba[0]) << "other parts keep their colour";
}

TEST(PartMatrixTest, AssemblyRotationsAreRealRotations)
{
    struct Case {
        float ax, ay, az;
    };
    const Case cases[] = {{30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {30, 45, 0}, {0, 90, 90}, {30, 45, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ax << " " << c.ay << " " << c.az);
        float m[16];
        ComposePartRotation(c.ax, c.ay, c.az, m);
        // Columns of unit length, orthogonal, right-handed.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                float dot = 0;
                for (int k = 0; k < 3; ++k)
                    dot += m[4 * i + k] * m[4 * j + k];
                EXPECT_NEAR(i == j ? 1.0f : 0.0f, dot, 1e-5);
            }
        }
        const float det = m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
                          m[8] * (m[1] * m[6] - m[5] * m[2]);
        EXPECT_NEAR(1.0f, det, 1e-5);
        EXPECT_EQ(1.0f, m[15]);
    }
    // One angle fills exactly the entries the scene has always used.
    float z[16];
    ComposePartRotation(0, 0, 30, z);
    EXPECT_FLOAT_EQ(0.8660254f, z[0]);
    EXPECT_FLOAT_EQ(-0.5f, z[1]);
    EXPECT_FLOAT_EQ(0.5f, z[4]);
    EXPECT_EQ(0.0f, z[2]);
    EXPECT_EQ(1.0f, z[10]);
}

}  // namespace
