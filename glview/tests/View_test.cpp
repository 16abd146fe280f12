// COpenGLView in a host window: creation and destruction, the frame order,
// the parameters, the camera under mouse, wheel, keys and WM_VIEW_COMMAND,
// the in-view tool bar in full screen and the reports to the frame.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "GLTestWindow.h"
#include "GLViewDefs.h"
#include "LightTable.h"
#include "MsgMacros.h"
#include "OpenGLEnvSet.h"
#include "OpenGLToolBar.h"
#include "TestSupport.h"
#include "ViewCamera.h"
#include "ViewHost.h"
#include "WinApp.h"

using gltest::At;
using gltest::CountDiffering;
using gltest::Distance;
using gltest::Rgb;
using gltest::TestGLView;
using gltest::ViewHost;

namespace {

const Rgb kColour1{0x64, 0x9A, 0xAA};  // VP_BACKGROUND_COLOR1 default 0xAA9A64
const Rgb kColour2{0xDC, 0xDC, 0xDC};

Rgb Mix(const Rgb& top, const Rgb& under, float alpha)
{
    auto m = [alpha](int a, int b) { return static_cast<int>(std::lround(a * alpha + b * (1 - alpha))); };
    return Rgb{m(top.r, under.r), m(top.g, under.g), m(top.b, under.b)};
}

CViewCamera& Camera() { return CViewCamera::Instance(); }

LPARAM Point(int x, int y) { return MAKELPARAM(x, y); }

// WM_FRAME_NOTIFY messages with code `code` the host received.
int CountNotify(wbtest::RecorderWindow& host, int code)
{
    int n = 0;
    for (const wbtest::RecordedMessage& m : host.MessagesOf(WM_FRAME_NOTIFY))
        n += static_cast<int>(m.wParam) == code;
    return n;
}

}  // namespace

// ---- creation ------------------------------------------------------------------

TEST(View, CreationSetsDefaultsAContextAndTheBitmapFont)
{
    ViewHost host;
    ASSERT_TRUE(host.Create(400, 300));
    TestGLView* v = host.view();
    EXPECT_NE(v->GetGLContext(), nullptr);
    ASSERT_NE(v->GetBitmapFont(), nullptr);
    EXPECT_NE(v->GetBitmapFont()->GetBase(), 0u);
    EXPECT_EQ(v->GetOutlineFont(), nullptr);
    EXPECT_NE(v->GetStyle() & WS_CLIPCHILDREN, 0u);
    int value = -1;
    v->GetParam(VQ_FONT_SIZE_STORED, &value, nullptr, nullptr);
    EXPECT_EQ(value, 12);
    v->GetParam(VQ_AXISICON_EXTENT, &value, nullptr, nullptr);
    EXPECT_EQ(value, 20);
    v->GetParam(VQ_TOOLBAR_STATE, &value, nullptr, nullptr);
    EXPECT_EQ(value, 256);
    v->GetParam(VQ_FULLSCREEN, &value, nullptr, nullptr);
    EXPECT_EQ(value, 0);
    float scales[3] = {};
    v->GetParam(VQ_SCALES, nullptr, scales, nullptr);
    EXPECT_FLOAT_EQ(scales[0], 1.0f);
    v->SetParam(VP_AXISICON_SIZE, 5, 0.0f, 0);  // 5 and less: kept
    v->GetParam(VQ_AXISICON_EXTENT, &value, nullptr, nullptr);
    EXPECT_EQ(value, 20);
    v->SetParam(VP_AXISICON_SHOW, 0, 0.0f, 0);
    v->GetParam(VQ_AXISICON_EXTENT, &value, nullptr, nullptr);
    EXPECT_EQ(value, 0);
    v->SetParam(9999, 1, 1.0f, 1);  // unknown codes are ignored
}

TEST(View, FontSizeFollowsTheDesktopWidthWhenNotSet)
{
    const int cases[][2] = {{800, 11}, {1024, 11}, {1025, 12}, {1280, 12}, {1680, 13},
                            {1920, 14}, {1921, 15}};
    for (const auto& c : cases)
        EXPECT_EQ(COpenGLView::FontSizeForDesktop(c[0]), c[1]) << c[0];
    ViewHost host;
    ASSERT_TRUE(host.Create(200, 100));
    host.view()->SetParam(VP_FONT_SIZE, 0, 0.0f, 0);
    int size = 0;
    host.view()->GetParam(VQ_FONT_SIZE, &size, nullptr, nullptr);
    EXPECT_EQ(size, COpenGLView::FontSizeForDesktop(GetSystemMetrics(SM_CXSCREEN)));
    host.view()->GetParam(VQ_FONT_SIZE_STORED, &size, nullptr, nullptr);
    EXPECT_EQ(size, 0);
}

namespace {
// A view whose window already has another pixel format when the base's
// WM_CREATE runs, so that setting its own fails.
class ConflictingFormatView : public TestGLView {
protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)  // WM_CREATE
    {
        HDC dc = ::GetDC(m_hWnd);
        PIXELFORMATDESCRIPTOR pfd = {};
        pfd.nSize = sizeof pfd;
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pfd.cColorBits = 32;
        pfd.cDepthBits = 32;
        pfd.cStencilBits = 8;
        const int wanted = ChoosePixelFormat(dc, &pfd);
        const int count = DescribePixelFormat(dc, 1, sizeof pfd, &pfd);
        for (int other = 1; other <= count; ++other) {
            if (other != wanted && DescribePixelFormat(dc, other, sizeof pfd, &pfd) &&
                SetPixelFormat(dc, other, &pfd))
                break;
        }
        ::ReleaseDC(m_hWnd, dc);
        const int result = COpenGLView::OnCreate(cs);
        // Windows follows a failed WM_CREATE with WM_DESTROY; Wine destroys
        // the window without it, so the test delivers it here.
        if (result == -1)
            OnDestroy();
        return result;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ConflictingFormatView, TestGLView)
    ON_WM_CREATE()
END_MESSAGE_MAP()
}  // namespace

// Counts access violations while it lives. A fault inside a window
// procedure can be swallowed on its way back through the system's
// callback, so a test would not see it crash; a vectored handler sees it
// first.
class AccessViolationCounter {
public:
    AccessViolationCounter() : m_handler(AddVectoredExceptionHandler(1, &Count)) { s_count = 0; }
    ~AccessViolationCounter() { RemoveVectoredExceptionHandler(m_handler); }
    AccessViolationCounter(const AccessViolationCounter&) = delete;
    AccessViolationCounter& operator=(const AccessViolationCounter&) = delete;
    int count() const { return s_count; }

private:
    static LONG CALLBACK Count(EXCEPTION_POINTERS* info)
    {
        if (info->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
            ++s_count;
        return EXCEPTION_CONTINUE_SEARCH;
    }
    static int s_count;
    void* m_handler;
};
int AccessViolationCounter::s_count = 0;

// WM_CREATE fails, the window is destroyed at once: WM_DESTROY must find
// the device context gone and touch nothing; a later view works.
TEST(View, FailedCreationLeavesNothingBehind)
{
    ViewHost host;
    {
        AccessViolationCounter faults;
        EXPECT_FALSE(host.Create(200, 100, new ConflictingFormatView));
        EXPECT_EQ(faults.count(), 0);
    }
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    ASSERT_TRUE(host.Create(200, 100));
    host.PlainFrames();
    host.view()->SetParam(VP_BACKGROUND_OFF, 1, 0.0f, 0);
    const GLFrameImage frame = host.Frame();
    EXPECT_LE(Distance(At(frame, 100, 50), kColour1), 2);
}

// ---- the frame --------------------------------------------------------------------

TEST(View, FrameRunsTheHooksInOrderWithTheContextCurrentThroughout)
{
    ViewHost host;
    ASSERT_TRUE(host.Create(300, 200));
    TestGLView* v = host.view();
    host.PlainFrames();
    // Another context current before the frame: MakeCurrent switches and
    // remembers it made the view's context current ...
    gltest::GLTestWindow other(16, 16);
    ASSERT_TRUE(other.Ok());
    EXPECT_TRUE(v->MakeCurrent());
    // ... so a scene hook's ReleaseCurrent would leave the overlay and the
    // swap without a context.
    HGLRC inOverlay = nullptr;
    v->onScene = [](TestGLView& view) {
        view.MakeCurrent();
        view.ReleaseCurrent();
    };
    v->onOverlay = [&inOverlay](TestGLView&) {
        inOverlay = wglGetCurrentContext();
        glColor3f(1, 0, 0);
        glRectf(10, 10, 50, 50);
    };
    v->calls.clear();
    const GLFrameImage frame = host.Frame();
    EXPECT_EQ(inOverlay, v->GetGLContext());
    const std::vector<std::string> order = {"scene", "after", "overlay"};
    EXPECT_EQ(v->calls, order);
    EXPECT_LE(Distance(At(frame, 30, 30), Rgb{255, 0, 0}), 2);

    // Outside a frame ReleaseCurrent does release what MakeCurrent made.
    other.Begin2D();
    EXPECT_TRUE(v->MakeCurrent());
    v->ReleaseCurrent();
    EXPECT_EQ(wglGetCurrentContext(), nullptr);

    // Code 1024 ends a frame without drawing one.
    v->calls.clear();
    EXPECT_EQ(host.Send(WM_VIEW_COMMAND, VC_END_FRAME, 0), 0);
    EXPECT_TRUE(v->calls.empty());
}

TEST(View, BackgroundGradientStylesAndSwitches)
{
    ViewHost host;
    ASSERT_TRUE(host.Create(400, 200));
    TestGLView* v = host.view();
    host.PlainFrames();
    // Radial (default style 3): colour2 at the centre, blended at alpha 0.8
    // over the clear colour; outside the disc of radius 200 the clear colour.
    GLFrameImage f = host.Frame();
    EXPECT_LE(Distance(At(f, 200, 100), Mix(kColour2, kColour1, 0.8f)), 3);
    EXPECT_LE(Distance(At(f, 0, 0), kColour1), 2);
    EXPECT_LE(Distance(At(f, 399, 199), kColour1), 2);

    v->SetParam(VP_BACKGROUND_STYLE, 1, 0.0f, 0);  // vertical: colour1 at the bottom
    f = host.Frame();
    EXPECT_LE(Distance(At(f, 200, 0), kColour1), 3);
    EXPECT_LE(Distance(At(f, 200, 199), Mix(kColour2, kColour1, 0.8f)), 3);

    host.Send(WM_VIEW_COMMAND, VP_BACKGROUND_COLOR1, RGB(200, 10, 20));
    v->SetParam(VP_BACKGROUND_OFF, 1, 0.0f, 0);
    f = host.Frame();
    EXPECT_EQ(gltest::CountDiffering(f, 0, 0, 400, 200, Rgb{200, 10, 20}, 2), 0);
    v->SetParam(VP_BACKGROUND_OFF, 0, 0.0f, 0);
    v->SetParam(VP_BACKGROUND_STYLE, 0, 0.0f, 0);  // style 0: no gradient either
    f = host.Frame();
    EXPECT_EQ(gltest::CountDiffering(f, 0, 0, 400, 200, Rgb{200, 10, 20}, 2), 0);
}

namespace {
void DrawWhiteSphere(TestGLView&)
{
    glEnable(GL_LIGHTING);
    glColor3f(1, 1, 1);
    COpenGLShape shape;
    const float centre[3] = {5, 5, 0};  // the middle of the default extents
    shape.SolidSphere(0, 3.0f, 32, 32, centre);
    glDisable(GL_LIGHTING);
}
}  // namespace

TEST(View, LitShapeUsesTheDefaultLightOrTheLightTable)
{
    ViewHost host;
    ASSERT_TRUE(host.Create(400, 400));
    host.PlainFrames();
    host.view()->SetParam(VP_BACKGROUND_OFF, 1, 0.0f, 0);
    host.view()->onScene = DrawWhiteSphere;
    GLFrameImage f = host.Frame();
    // Default light from direction (1, 1, 0): the upper right is lit.
    const Rgb lit = At(f, 240, 240), dark = At(f, 160, 160);
    EXPECT_GT(lit.r, 150);
    EXPECT_GT(lit.r, dark.r + 60);
    EXPECT_NEAR(lit.r, lit.b, 3);  // white light

    // A red positional light in front from the table, read when GL starts.
    LightTable& table = GlobalLightTable();
    LightRecord& red = table.lights[3];
    red = LightRecord{};
    red.enabled = 1;
    red.diffuse[0] = 1.0f, red.diffuse[3] = 1.0f;
    red.ambient[3] = red.specular[3] = 1.0f;
    red.position[0] = 5, red.position[1] = 5, red.position[2] = 50;
    host.Destroy();
    ASSERT_TRUE(host.Create(400, 400));
    host.PlainFrames();
    host.view()->SetParam(VP_BACKGROUND_OFF, 1, 0.0f, 0);
    host.view()->onScene = DrawWhiteSphere;
    f = host.Frame();
    table = LightTable{};
    const Rgb centre = At(f, 200, 200);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 80);  // only the 0.2 model ambient besides the red light
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
}

// One frame as the user sees it: the radial gradient behind, a lit sphere
// in the middle untouched by it, the axis icon over the gradient in its
// corner and the clear colour beyond the gradient's disc.
TEST(View, FrameComposesGradientLitShapeAndAxisIcon)
{
    ViewHost host;
    ASSERT_TRUE(host.Create(640, 480));
    TestGLView* v = host.view();
    host.PlainFrames();
    v->SetParam(VP_AXISICON_SHOW, 1, 0.0f, 0);
    v->SetParam(VP_AXISICON_STYLE, 1, 0.0f, 0);  // red X, green Y at alpha 0.5
    v->onScene = DrawWhiteSphere;                 // radius 3 at the middle: 86 pixels
    const GLFrameImage f = host.Frame();

    EXPECT_LE(Distance(At(f, 639, 479), kColour1), 2);  // 400 pixels out: beyond the disc
    int previousRed = 256;
    for (int x : {220, 120, 20}) {  // leftwards from the sphere: towards colour1
        const Rgb p = At(f, x, 240);
        EXPECT_LT(p.r, previousRed) << x;
        EXPECT_GT(p.r, kColour1.r) << x;
        previousRed = p.r;
    }
    const Rgb lit = At(f, 360, 280), dark = At(f, 280, 200);
    EXPECT_GT(lit.r, 150);
    EXPECT_GT(lit.r, dark.r + 60);
    EXPECT_NEAR(lit.r, lit.b, 3);  // white: no gradient blended over the sphere
    EXPECT_NEAR(dark.r, dark.b, 3);

    // Origin (32, 32), size 20. The lines are smoothed (render mode 0) and
    // may straddle two rows, so the colour is summed across the line: per
    // pixel along it, how far a channel moved from the background.
    auto across = [&f](int x0, int y0, int w, int h, int channel) {
        const int background[3] = {kColour1.r, kColour1.g, kColour1.b};
        int sum = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const Rgb p = At(f, x, y);
                const int value[3] = {p.r, p.g, p.b};
                sum += value[channel] - background[channel];
            }
        return sum / (w > h ? w : h);
    };
    EXPECT_GT(across(40, 29, 8, 7, 0), 30);   // X: red at alpha 0.5, +77 when fully covered
    EXPECT_LT(across(40, 29, 8, 7, 1), -30);
    EXPECT_GT(across(29, 40, 7, 8, 1), 25);   // Y: green, +50 when fully covered
    EXPECT_LT(across(29, 40, 7, 8, 0), -25);
}

TEST(View, OverlaysDrawRulersAxisIconAndFrameRate)
{
    ViewHost host;
    ASSERT_TRUE(host.Create(400, 300));
    TestGLView* v = host.view();
    host.PlainFrames();
    v->SetParam(VP_BACKGROUND_OFF, 1, 0.0f, 0);
    v->SetParam(VP_TOOLBAR_HIDDEN, 1, 0.0f, 0);
    GLFrameImage plain = host.Frame();
    EXPECT_EQ(CountDiffering(plain, 0, 0, 400, 300, kColour1, 2), 0);

    v->SetParam(VP_SHOW_FPS, 1, 0.0f, 0);  // at x = W - 8 * 12, y = 1.6 * 20
    GLFrameImage f = host.Frame();
    EXPECT_GT(CountDiffering(f, 400 - 96, 28, 96, 20, kColour1, 40), 10);
    EXPECT_EQ(CountDiffering(f, 0, 60, 400, 240, kColour1, 2), 0);
    v->SetParam(VP_SHOW_FPS, 0, 0.0f, 0);

    v->SetParam(VP_AXISICON_SHOW, 1, 0.0f, 0);
    v->SetParam(VP_AXISICON_CORNER, 2, 0.0f, 0);  // origin (W - 32, H - 32)
    f = host.Frame();
    EXPECT_GT(CountDiffering(f, 400 - 40, 300 - 40, 40, 40, kColour1, 40), 10);
    EXPECT_EQ(CountDiffering(f, 0, 0, 300, 200, kColour1, 2), 0);
    v->SetParam(VP_AXISICON_SHOW, 0, 0.0f, 0);

    v->SetParam(VP_RULER_OFF, 0, 0.0f, 0);
    f = host.Frame();
    // The X ruler runs along world y = 0: a fifth up the view for the default box.
    float box[6];
    v->GetParam(VQ_PROJECTION_BOX, nullptr, box, nullptr);
    const int rulerY = static_cast<int>((0.0f - box[2]) / (box[3] - box[2]) * 300);
    EXPECT_GT(CountDiffering(f, 0, rulerY - 2, 400, 5, kColour1, 20), 100);
}

// ---- text -------------------------------------------------------------------------

TEST(View, TextKeepsTheCallersModelViewAndLandsWhereAsked)
{
    ViewHost host;
    ASSERT_TRUE(host.Create(300, 200));
    TestGLView* v = host.view();
    host.PlainFrames();
    v->SetParam(VP_BACKGROUND_OFF, 1, 0.0f, 0);
    v->SetParam(VP_TOOLBAR_HIDDEN, 1, 0.0f, 0);
    bool kept = false;
    v->onOverlay = [&kept](TestGLView& view) {
        glMatrixMode(GL_MODELVIEW);
        glTranslatef(7.0f, 9.0f, 0.0f);
        GLfloat before[16], after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        view.DrawTextAt(10, 40, "ABC", RGB(255, 255, 255));   // 40 from the top
        view.DrawTextRaster(150, 20, "ABC", RGB(255, 255, 255));
        view.DrawTextChn(150, 120, "ABC");
        view.DrawLabel(10, 120, "ABC", RGB(255, 255, 255));
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        kept = std::memcmp(before, after, sizeof before) == 0;
    };
    const GLFrameImage f = host.Frame();
    EXPECT_TRUE(kept);
    EXPECT_GT(CountDiffering(f, 10, 200 - 40 - 2, 40, 14, kColour1, 60), 5);
    EXPECT_GT(CountDiffering(f, 150, 18, 40, 14, kColour1, 60), 5);
    EXPECT_GT(CountDiffering(f, 150, 118, 40, 16, kColour1, 60), 5);
    EXPECT_GT(CountDiffering(f, 10, 118, 40, 14, kColour1, 60), 5);
    EXPECT_EQ(CountDiffering(f, 60, 60, 80, 40, kColour1, 2), 0);
}

TEST(View, CreatingFontsAgainReplacesTheFormerOnes)
{
    ViewHost host;
    ASSERT_TRUE(host.Create(100, 100));
    TestGLView* v = host.view();
    v->MakeCurrent();
    const unsigned first = v->GetBitmapFont()->GetBase();
    v->CreateFonts(0, 4, 16);
    ASSERT_NE(v->GetBitmapFont(), nullptr);
    const unsigned second = v->GetBitmapFont()->GetBase();
    if (second != first) {
        EXPECT_FALSE(glIsList(first));  // the first font's lists are gone
    }
    v->CreateFonts(1, 1, 12);
    EXPECT_EQ(v->GetBitmapFont(), nullptr);
    ASSERT_NE(v->GetOutlineFont(), nullptr);
    if (v->GetOutlineFont()->GetBase() != second) {
        EXPECT_FALSE(glIsList(second));
    }
    v->CreateFonts(2, 0, 14);  // the GDI text font; the list fonts go
    EXPECT_EQ(v->GetOutlineFont(), nullptr);
    host.Destroy();  // the GDI font is deleted once, by the view's destructor
}

// ---- camera under messages ------------------------------------------------------------

TEST(View, WheelAndKeysZoomTurnAndReportToTheFrame)
{
    ViewHost host;
    ASSERT_TRUE(host.Create(700, 500));
    float figures[3] = {};
    host.parent().OnMessage(WM_FRAME_NOTIFY, [&figures](WPARAM code, LPARAM l) -> LRESULT {
        if (code == VN_ZOOM_CHANGED)
            std::memcpy(figures, reinterpret_cast<const float*>(l), sizeof figures);
        return 0;
    });
    host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), Point(10, 10));
    EXPECT_FLOAT_EQ(figures[0], 1.0f);
    EXPECT_FLOAT_EQ(figures[1], 1.01f);
    EXPECT_FLOAT_EQ(figures[2], 1.0f / 1.01f);
    EXPECT_FLOAT_EQ(Camera().scale[0], 1.0f / 1.01f);
    host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), Point(10, 10));
    EXPECT_FLOAT_EQ(Camera().scale[2], 1.0f / 1.01f * 1.02f);
    EXPECT_EQ(CountNotify(host.parent(), VN_ZOOM_CHANGED), 2);

    Camera().SetScale(1.0f);
    host.Send(WM_KEYDOWN, VK_PRIOR);
    EXPECT_FLOAT_EQ(Camera().scale[0], 1.03f);
    host.Send(WM_KEYDOWN, VK_DOWN);
    EXPECT_FLOAT_EQ(Camera().scale[0], 1.03f / 1.01f);

    host.Send(WM_KEYDOWN, VK_ESCAPE);
    host.Send(WM_KEYDOWN, VK_F4);
    EXPECT_EQ(CountNotify(host.parent(), VN_LEAVE_FULLSCREEN), 1);
    EXPECT_EQ(CountNotify(host.parent(), VN_ENTER_FULLSCREEN), 1);

    Camera().SetAngle(2, -359.0f);
    host.Send(WM_KEYDOWN, VK_RIGHT);
    EXPECT_FLOAT_EQ(Camera().angle[2], -1.0f);
    host.Send(WM_KEYDOWN, VK_LEFT);
    EXPECT_FLOAT_EQ(Camera().angle[2], 1.0f);
    host.view()->SetParam(VP_TRACKBALL, 1, 0.0f, 0);
    host.Send(WM_KEYDOWN, VK_LEFT);  // not in trackball mode
    EXPECT_FLOAT_EQ(Camera().angle[2], 1.0f);

    host.Send(WM_KEYDOWN, VK_CONTROL);
    EXPECT_EQ(Camera().mouseMode, ID_MOUSE_ZOOMWINDOW);
}

TEST(View, DragsRotatePanAndZoomToARectangle)
{
    ViewHost host;
    ASSERT_TRUE(host.Create(400, 300));
    host.Frame();  // the projection box for the pan arithmetic
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(100, 100));
    EXPECT_EQ(Camera().mouseMode, ID_MOUSE_ROTATE);  // mode 0 becomes rotation
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, Point(200, 110));
    EXPECT_FLOAT_EQ(Camera().angle[1], 100 * 180.0f / 400);
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, Point(205, 170));
    EXPECT_FLOAT_EQ(Camera().angle[0], 60 * 180.0f / 300);
    host.Send(WM_LBUTTONUP, 0, Point(205, 170));
    EXPECT_EQ(Camera().mouseMode, 0);

    float box[6];
    host.view()->GetParam(VQ_PROJECTION_BOX, nullptr, box, nullptr);
    Camera().pan[2] = 3.0f;
    host.Send(WM_RBUTTONDOWN, MK_RBUTTON, Point(100, 100));
    host.Send(WM_MOUSEMOVE, MK_RBUTTON, Point(140, 70));
    EXPECT_FLOAT_EQ(Camera().pan[0], (box[1] - box[0]) * (40.0f / 400));
    EXPECT_FLOAT_EQ(Camera().pan[1], (box[3] - box[2]) * (30.0f / 300));
    EXPECT_FLOAT_EQ(Camera().pan[2], 0.0f);
    host.Send(WM_RBUTTONUP, 0, Point(140, 70));

    // Ctrl then a left drag: a rubber band and a zoom to it.
    host.Send(WM_KEYDOWN, VK_CONTROL);
    host.Send(WM_KEYUP, VK_CONTROL);
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(100, 100));
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, Point(200, 150));
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, Point(300, 250));
    host.Send(WM_LBUTTONUP, 0, Point(300, 250));
    EXPECT_FLOAT_EQ(Camera().scale[0], 2.0f);  // 400 / 200
    EXPECT_FLOAT_EQ(Camera().scale[1], 2.0f);  // 300 / 150
    EXPECT_EQ(Camera().mouseMode, 0);
    EXPECT_EQ(Camera().rubberPen, nullptr);

    // Under 10 pixels: nothing, and the mode still ends.
    host.Send(WM_KEYDOWN, VK_CONTROL);
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(100, 100));
    host.Send(WM_LBUTTONUP, 0, Point(105, 200));
    EXPECT_FLOAT_EQ(Camera().scale[0], 2.0f);
    EXPECT_EQ(Camera().mouseMode, 0);
}

// What a left or right drag does by the mouse mode chosen before it: a
// mode serves one drag, a right release ends it too, an unknown mode turns
// nothing, moves without a button change nothing.
TEST(View, MouseModeChosenBeforeADragDecidesWhatItChanges)
{
    enum Changed { kAngleX = 1, kAngleY = 2, kAngleZ = 4, kPanX = 8, kPanY = 16, kPanZ = 32, kQuat = 64 };
    struct Step {
        UINT msg;
        WPARAM flags;
        int x, y;
    };
    const Step leftDrag[] = {{WM_LBUTTONDOWN, MK_LBUTTON, 100, 100},
                             {WM_MOUSEMOVE, MK_LBUTTON, 180, 130},
                             {WM_LBUTTONUP, 0, 180, 130}};
    const Step rightDrag[] = {{WM_RBUTTONDOWN, MK_RBUTTON, 100, 100},
                              {WM_MOUSEMOVE, MK_RBUTTON, 180, 130},
                              {WM_RBUTTONUP, 0, 180, 130}};
    const Step hover[] = {{WM_MOUSEMOVE, 0, 100, 100}, {WM_MOUSEMOVE, 0, 180, 130}};
    struct Case {
        const char* name;
        int mode;
        int trackball;
        std::vector<Step> steps;
        int modeAfter;
        unsigned changed;
    };
    auto seq = [](std::initializer_list<const Step*> parts, std::initializer_list<size_t> sizes) {
        std::vector<Step> out;
        auto size = sizes.begin();
        for (const Step* part : parts)
            out.insert(out.end(), part, part + *size++);
        return out;
    };
    const Case cases[] = {
        {"default rotation", 0, 0, seq({leftDrag}, {3}), 0, kAngleY},
        {"pan", ID_MOUSE_PAN, 0, seq({leftDrag}, {3}), 0, kPanX | kPanY},
        {"pan Z", ID_MOUSE_PAN_Z, 0, seq({leftDrag}, {3}), 0, kPanZ},
        {"rotate Z", ID_MOUSE_ROTATE_Z, 0, seq({leftDrag}, {3}), 0, kAngleZ},
        {"unknown mode", 4999, 0, seq({leftDrag}, {3}), 0, 0},
        {"trackball", 0, 1, seq({leftDrag}, {3}), 0, kQuat},
        {"hover only", ID_MOUSE_PAN, 0, seq({hover}, {2}), ID_MOUSE_PAN, 0},
        {"right drag ends a mode", ID_MOUSE_ROTATE_X, 0, seq({rightDrag, leftDrag}, {3, 3}), 0,
         kPanX | kPanY | kAngleY},
        {"a mode serves one drag", ID_MOUSE_PAN_X, 0, seq({leftDrag, leftDrag}, {3, 3}), 0, kPanX | kAngleY},
    };
    ViewHost host;
    ASSERT_TRUE(host.Create(400, 300));
    TestGLView* v = host.view();
    for (const Case& c : cases) {
        Camera().Reset();
        host.Frame();  // the projection box for the pan arithmetic
        v->SetParam(VP_TRACKBALL, c.trackball, 0.0f, 0);
        v->SetMouseMode(c.mode);
        const CViewCamera before = Camera();
        for (const Step& s : c.steps)
            host.Send(s.msg, s.flags, Point(s.x, s.y));
        const CViewCamera& after = Camera();
        unsigned changed = 0;
        for (int i = 0; i < 3; ++i) {
            changed |= after.angle[i] != before.angle[i] ? (kAngleX << i) : 0u;
            changed |= after.pan[i] != before.pan[i] ? (kPanX << i) : 0u;
        }
        for (int i = 0; i < 4; ++i)
            changed |= after.quat[i] != before.quat[i] ? kQuat : 0u;
        EXPECT_EQ(changed, c.changed) << c.name;
        EXPECT_EQ(after.mouseMode, c.modeAfter) << c.name;
    }
    v->SetParam(VP_TRACKBALL, 0, 0.0f, 0);
}

TEST(View, ViewCommandsSetParametersButNeverAZeroScale)
{
    ViewHost host;
    ASSERT_TRUE(host.Create(400, 300));
    TestGLView* v = host.view();
    host.Send(WM_VIEW_COMMAND, VP_SCALE, 3);  // no float travels with the message
    float scales[3];
    v->GetParam(VQ_SCALES, nullptr, scales, nullptr);
    EXPECT_FLOAT_EQ(scales[2], 1.0f);
    host.Frame();
    double projection[16];
    v->GetParam(VQ_PROJECTION_MATRIX, nullptr, nullptr, projection);
    for (double m : projection)
        EXPECT_TRUE(std::isfinite(m));
    EXPECT_LT(projection[10], 0.0);  // a real depth range

    v->SetParam(VP_SCALE, 0, 2.0f, 0);
    v->GetParam(VQ_SCALES, nullptr, scales, nullptr);
    EXPECT_FLOAT_EQ(scales[1], 2.0f);

    v->SetParam(VP_INITIAL_PAN_Y, 0, 2.5f, 0);
    v->SetStandardView(ID_VIEW_RESET);
    EXPECT_FLOAT_EQ(Camera().pan[1], 2.5f);
    host.Send(WM_VIEW_COMMAND, VP_INITIAL_PAN_Y, 1234);  // a float parameter: 0.0
    v->SetStandardView(ID_VIEW_RESET);
    EXPECT_FLOAT_EQ(Camera().pan[1], 0.0f);

    host.Send(WM_VIEW_COMMAND, 2003, 3);
    EXPECT_EQ(Camera().mouseMode, ID_MOUSE_ROTATE_Y);
    host.Send(WM_VIEW_COMMAND, 2004, 4);  // nine zoom-in steps
    EXPECT_NEAR(Camera().scale[0], std::pow(1.0f + 5.0f / 300, 9.0f), 1e-4f);
    host.Send(WM_VIEW_COMMAND, VP_TOOLBAR_HIDDEN, 1);
    int state = -1;
    v->GetParam(VQ_TOOLBAR_STATE, &state, nullptr, nullptr);
    EXPECT_EQ(state, 0);
}

TEST(View, MatricesFollowTheCameraAndTheProjectionMode)
{
    ViewHost host;
    ASSERT_TRUE(host.Create(400, 400));
    TestGLView* v = host.view();
    v->OnToolBarCommand(2001, 7);  // ISO: -60, 0, -30 and a reset
    EXPECT_EQ(Camera().standardView, ID_VIEW_ISO);
    v->SetParam(VP_SCALE, 0, 2.0f, 0);
    Camera().pan[0] = 1.5f;
    host.Frame();
    double mv[16];
    v->GetParam(VQ_MODELVIEW_MATRIX, nullptr, nullptr, mv);
    // S(2) T(pan) Rx(-60) Ry(0) Rz(-30), column-major.
    const double kPi = 3.141592653589793;
    const double c = std::cos(-30 * kPi / 180), s = std::sin(-30 * kPi / 180);
    const double ca = std::cos(-60 * kPi / 180), sa = std::sin(-60 * kPi / 180);
    EXPECT_NEAR(mv[0], 2 * c, 1e-5);
    EXPECT_NEAR(mv[4], -2 * s, 1e-5);
    EXPECT_NEAR(mv[1], 2 * ca * s, 1e-5);
    EXPECT_NEAR(mv[9], -2 * sa, 1e-5);
    EXPECT_NEAR(mv[12], 2 * 1.5, 1e-5);
    double projection[16];
    v->GetParam(VQ_PROJECTION_MATRIX, nullptr, nullptr, projection);
    float box[6];
    v->GetParam(VQ_PROJECTION_BOX, nullptr, box, nullptr);
    EXPECT_NEAR(projection[0], 2.0 / (box[1] - box[0]), 1e-6);
    EXPECT_NEAR(projection[11], 0.0, 1e-9);  // orthographic
    float ortho[6];
    v->GetParam(VQ_ORTHO_BOX, nullptr, ortho, nullptr);
    EXPECT_FLOAT_EQ(ortho[0], box[0]);
    EXPECT_FLOAT_EQ(ortho[5], -ortho[4]);

    v->SetParam(VP_PERSPECTIVE, 1, 0.0f, 0);
    host.Frame();
    v->GetParam(VQ_PROJECTION_MATRIX, nullptr, nullptr, projection);
    EXPECT_NEAR(projection[11], -1.0, 1e-9);
    v->GetParam(VQ_PROJECTION_BOX, nullptr, box, nullptr);
    EXPECT_NEAR(box[0] + box[1], 0.0f, 1e-4f);  // centred for the frustum

    // Trackball mode draws the quaternion: after ISO's reset, no rotation.
    v->SetParam(VP_PERSPECTIVE, 0, 0.0f, 0);
    v->SetParam(VP_TRACKBALL, 1, 0.0f, 0);
    v->SetStandardView(ID_VIEW_RESET);
    v->SetStandardView(ID_VIEW_FRONT);  // angles only: the picture stays
    host.Frame();
    v->GetParam(VQ_MODELVIEW_MATRIX, nullptr, nullptr, mv);
    EXPECT_NEAR(mv[0], 1.0, 1e-6);
    EXPECT_NEAR(mv[5], 1.0, 1e-6);
    EXPECT_NEAR(mv[9], 0.0, 1e-6);
}

TEST(View, PickingHelpersUseTheMatricesOfTheLastFrame)
{
    ViewHost host;
    ASSERT_TRUE(host.Create(400, 300));
    TestGLView* v = host.view();
    v->SetStandardView(ID_VIEW_TOP);  // no rotation: world x, y on screen
    Camera().pan[0] = 2.0f;
    host.Frame();
    double nearPt[3], farPt[3];
    v->PixelToRay(100, 50, nearPt, farPt);  // window point, y downwards
    float world[3];
    v->PixelToWorld(POINT{100, 50}, world);
    EXPECT_NEAR(nearPt[0], world[0], 1e-3);
    EXPECT_NEAR(nearPt[1], world[1], 1e-3);
    EXPECT_NEAR(farPt[0], nearPt[0], 1e-6);  // an orthographic ray
    EXPECT_NEAR(farPt[1], nearPt[1], 1e-6);
    EXPECT_GT(nearPt[2], farPt[2]);          // from the viewer into the scene

    // Reload 1 puts the ApplyModelView pair back on both stacks.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    v->ApplyPickProjection(1);
    double saved[16], current[16];
    v->GetParam(VQ_MODELVIEW_MATRIX, nullptr, nullptr, saved);
    glGetDoublev(GL_MODELVIEW_MATRIX, current);
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(current[i], saved[i]) << i;
    v->GetParam(VQ_PROJECTION_MATRIX, nullptr, nullptr, saved);
    glGetDoublev(GL_PROJECTION_MATRIX, current);
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(current[i], saved[i]) << i;
}

TEST(View, MinimisedViewDrawsWithoutDividingByZero)
{
    ViewHost host;
    ASSERT_TRUE(host.Create(0, 0));
    host.Frame();
    double projection[16];
    host.view()->GetParam(VQ_PROJECTION_MATRIX, nullptr, nullptr, projection);
    for (double m : projection)
        EXPECT_TRUE(std::isfinite(m));
    host.Resize(300, 200);
    host.Resize(0, 0);  // minimised: the viewport keeps its size
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 300);
    EXPECT_EQ(viewport[3], 200);
    host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), Point(0, 0));
    host.Send(WM_MOUSEMOVE, 0, Point(0, 0));
    EXPECT_TRUE(std::isfinite(Camera().scale[0]));
    wbtest::PumpMessages(20);
}

TEST(View, TheFirstFrameAfterAResizeIsFollowedByOneMore)
{
    // Software GL without direct rendering sees a window's new size only at
    // the swap after the resize, so the view asks for a second frame.
    ViewHost host;
    ASSERT_TRUE(host.Create(200, 150));
    ShowWindow(host.parent().hwnd(), SW_SHOWNOACTIVATE);  // hidden windows get no paints
    UpdateWindow(host.view()->GetSafeHwnd());
    UpdateWindow(host.view()->GetSafeHwnd());
    RECT pending = {};
    EXPECT_FALSE(GetUpdateRect(host.view()->GetSafeHwnd(), &pending, FALSE));
    host.Resize(300, 200);
    UpdateWindow(host.view()->GetSafeHwnd());  // the first frame at the new size
    EXPECT_TRUE(GetUpdateRect(host.view()->GetSafeHwnd(), &pending, FALSE));
    UpdateWindow(host.view()->GetSafeHwnd());  // the one more
    EXPECT_FALSE(GetUpdateRect(host.view()->GetSafeHwnd(), &pending, FALSE));
}

// ---- cursor position reports ----------------------------------------------------------

TEST(View, CursorPositionTextsStayValidUntilTheFrameReadsThem)
{
    ViewHost host;
    ASSERT_TRUE(host.Create(400, 300));
    host.view()->SetStandardView(ID_VIEW_TOP);  // world (x, y, 0)
    host.Frame();
    host.parent().Clear();
    // Two moves before the frame takes either message, then the view goes.
    host.Send(WM_MOUSEMOVE, 0, Point(50, 40));    // near the top
    host.Send(WM_MOUSEMOVE, 0, Point(50, 260));   // near the bottom
    float expectTop[3], expectBottom[3];
    host.view()->PixelToWorld(POINT{50, 40}, expectTop);
    host.view()->PixelToWorld(POINT{50, 260}, expectBottom);
    host.Destroy();
    wbtest::PumpMessages(20);
    const auto posted = host.parent().MessagesOf(WM_FRAME_NOTIFY);
    ASSERT_EQ(posted.size(), 2u);
    float got[2][3];
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(posted[i].wParam, static_cast<WPARAM>(VN_CURSOR_POSITION));
        const char* text = reinterpret_cast<const char*>(posted[i].lParam);
        ASSERT_EQ(std::sscanf(text, "x %f y %f z %f", &got[i][0], &got[i][1], &got[i][2]), 3) << text;
    }
    EXPECT_NEAR(got[0][1], expectTop[1], 0.01f);
    EXPECT_NEAR(got[1][1], expectBottom[1], 0.01f);
    EXPECT_GT(got[0][1], got[1][1]);  // window y runs down, world y up
    EXPECT_EQ(got[0][2], 0.0f);
}

// ---- the in-view tool bar ---------------------------------------------------------------

namespace {
// The application object of the test program: the tool bar reports to its
// main window.
CWinApp& TestApp()
{
    static CWinApp app("glview_tests");
    return app;
}

// The host window as the application's main window while the object lives.
class MainWindowScope {
public:
    explicit MainWindowScope(HWND hwnd)
    {
        m_wnd.Attach(hwnd);
        TestApp().m_pMainWnd = &m_wnd;
    }
    ~MainWindowScope()
    {
        TestApp().m_pMainWnd = nullptr;
        m_wnd.Detach();
    }
    MainWindowScope(const MainWindowScope&) = delete;
    MainWindowScope& operator=(const MainWindowScope&) = delete;

private:
    CWnd m_wnd;
};

POINT InsideButton(int list, int id, int viewHeight)
{
    for (const ToolBarButton& b : COpenGLToolBar::Instance().Buttons(list))
        if (b.id == id)
            return POINT{b.x + b.w / 2, viewHeight - (b.y + b.h / 2)};
    return POINT{-1, -1};
}
}  // namespace

TEST(View, ToolBarExistsInFullScreenAndReportsClicksToTheMainWindow)
{
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    ViewHost host;
    ASSERT_TRUE(host.Create(640, 480));
    TestGLView* v = host.view();
    host.PlainFrames();
    v->SetParam(VP_BACKGROUND_OFF, 1, 0.0f, 0);
    MainWindowScope mainWindow(host.parent().hwnd());
    host.parent().OnMessage(WM_GLTOOLBAR_CLICK, [v](WPARAM w, LPARAM l) -> LRESULT {
        return v->OnToolBarCommand(static_cast<int>(w), static_cast<int>(l));  // as the frame does
    });
    EXPECT_TRUE(COpenGLToolBar::Instance().Buttons(0).empty());
    v->SetToolBarLabel(COpenGLToolBar::kLabelMainBlock, 2, "Rotate");  // taken at layout

    host.Resize(sw, sh);
    host.Resize(sw, sh);
    int full = 0;
    v->GetParam(VQ_FULLSCREEN, &full, nullptr, nullptr);
    EXPECT_EQ(full, 1);
    ASSERT_EQ(COpenGLToolBar::Instance().Buttons(0).size(), 8u);

    const POINT main3 = InsideButton(0, 3, sh);
    host.Send(WM_MOUSEMOVE, 0, Point(main3.x, main3.y));
    GLFrameImage f = host.Frame();
    const ToolBarButton& b1 = COpenGLToolBar::Instance().Buttons(0).front();
    EXPECT_GT(CountDiffering(f, b1.x, b1.y, 32, 32, kColour1, 20), 100);  // icons drawn
    const int labelX = b1.x + 80, labelY = b1.y + 32;  // above main button 3
    EXPECT_GT(CountDiffering(f, labelX, labelY, 60, 16, kColour1, 40), 5);
    v->SetParam(VP_TOOLBAR_NOLABEL, 1, 0.0f, 0);
    f = host.Frame();
    EXPECT_EQ(CountDiffering(f, labelX, labelY, 60, 16, kColour1, 40), 0);

    // Main button 3 opens the rotate group; its item 2 reports 2003 / 2 and
    // sets the mouse mode, which the next drag then uses.
    host.parent().Clear();
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(main3.x, main3.y));
    host.Send(WM_LBUTTONUP, 0, Point(main3.x, main3.y));
    EXPECT_EQ(v->GetToolBarState(), 256 + 30);
    const POINT item2 = InsideButton(3, 2, sh);
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(item2.x, item2.y));
    host.Send(WM_LBUTTONUP, 0, Point(item2.x, item2.y));
    const auto clicks = host.parent().MessagesOf(WM_GLTOOLBAR_CLICK);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].wParam, 2003u);
    EXPECT_EQ(clicks[0].lParam, 2);
    EXPECT_EQ(v->GetToolBarState(), 256);
    EXPECT_EQ(Camera().mouseMode, ID_MOUSE_ROTATE_X);
    const float angleY = Camera().angle[1];
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(600, 400));
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, Point(700, 500));
    EXPECT_FLOAT_EQ(Camera().angle[1], angleY);
    EXPECT_FLOAT_EQ(Camera().angle[0], 100 * 180.0f / sh);
    host.Send(WM_LBUTTONUP, 0, Point(700, 500));
    EXPECT_EQ(Camera().mouseMode, 0);

    host.Resize(800, 600);
    v->GetParam(VQ_FULLSCREEN, &full, nullptr, nullptr);
    EXPECT_EQ(full, 0);
    for (int list = 0; list < COpenGLToolBar::kListCount; ++list)
        EXPECT_TRUE(COpenGLToolBar::Instance().Buttons(list).empty());

    host.Send(WM_VIEW_COMMAND, 81, 1);  // the side does not change by message
    host.Resize(sw, sh);
    EXPECT_EQ(COpenGLToolBar::Instance().Buttons(0).front().y, 8);
    host.Destroy();
    EXPECT_TRUE(COpenGLToolBar::Instance().Buttons(0).empty());
}

// Every group on every side, as the user clicks it: the main button opens
// the group without a report, an item's press and release report
// 2000 + list and the item to the main window and close the group, and the
// open group's main button closes it again without one.
TEST(View, ToolBarClicksOnEverySideReportTheirGroupAndItem)
{
    wbtest::RecorderWindow mainWnd;
    MainWindowScope scope(mainWnd.hwnd());
    COpenGLToolBar& bar = COpenGLToolBar::Instance();
    const GLViewport vp{0, 0, 1280, 1024};
    auto click = [&](POINT pt) {
        const int down = bar.OnMouseDown(pt, vp);
        const int up = bar.OnMouseUp(pt, vp);
        return down * 10 + up;  // 11: press and release taken, 10: press only
    };
    for (int side = 0; side < 4; ++side) {
        bar.Layout(side, vp, 0);
        for (int list = 1; list <= 8; ++list) {
            const int items = COpenGLToolBar::GetGroupSize(list - 1);
            for (int item : {1, items}) {
                mainWnd.Clear();
                EXPECT_EQ(click(InsideButton(0, list, vp.h)), 10) << side << "/" << list;
                EXPECT_EQ(bar.GetState(), 256 + 10 * list) << side << "/" << list;
                EXPECT_EQ(click(InsideButton(list, item, vp.h)), 11) << side << "/" << list << "/" << item;
                EXPECT_EQ(bar.GetState(), 256) << side << "/" << list << "/" << item;
                const auto clicks = mainWnd.MessagesOf(WM_GLTOOLBAR_CLICK);
                ASSERT_EQ(clicks.size(), 1u) << side << "/" << list << "/" << item;
                EXPECT_EQ(clicks[0].wParam, static_cast<WPARAM>(2000 + list));
                EXPECT_EQ(clicks[0].lParam, item);
            }
            mainWnd.Clear();
            click(InsideButton(0, list, vp.h));
            EXPECT_EQ(click(InsideButton(0, list, vp.h)), 10) << side << "/" << list;
            EXPECT_EQ(bar.GetState(), 256) << side << "/" << list;
            EXPECT_TRUE(mainWnd.MessagesOf(WM_GLTOOLBAR_CLICK).empty()) << side << "/" << list;
        }
    }
    bar.RemoveAll();
}

namespace {
// True when the view has a part waiting to be painted; the area is
// validated again, so each check starts clean.
bool TakeRedrawRequest(HWND view)
{
    RECT r = {};
    const bool pending = GetUpdateRect(view, &r, FALSE) != FALSE;
    ValidateRect(view, nullptr);
    return pending;
}
}  // namespace

// A command that changes what is shown asks for a frame itself: before,
// the change stayed invisible until something else repainted the view.
TEST(View, ViewCommandsAndToolBarHoverAskForARedraw)
{
    ViewHost host;
    ASSERT_TRUE(host.Create(640, 480));
    const HWND hwnd = host.view()->m_hWnd;
    // A hidden window keeps no update region: show the host for the test.
    ShowWindow(host.parent().hwnd(), SW_SHOWNOACTIVATE);
    struct Case {
        const char* what;
        WPARAM code;
        LPARAM value;
    };
    const Case cases[] = {
        {"background colour", VP_BACKGROUND_COLOR1, 0x123456},
        {"background style", VP_BACKGROUND_STYLE, 1},
        {"axis icon", VP_AXISICON_SHOW, 0},
        {"render mode", VP_RENDER_MODE, 2},
        {"tool bar rotate group", 2003, 2},
    };
    for (const Case& c : cases) {
        host.Frame();
        TakeRedrawRequest(hwnd);
        host.Send(WM_VIEW_COMMAND, c.code, c.value);
        EXPECT_TRUE(TakeRedrawRequest(hwnd)) << c.what;
    }

    // The in-view tool bar: moving onto a button lights it, moving along
    // it changes nothing, moving off unlights it.
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    host.Resize(sw, sh);
    host.Resize(sw, sh);
    ASSERT_FALSE(COpenGLToolBar::Instance().Buttons(0).empty());
    const ToolBarButton b = COpenGLToolBar::Instance().Buttons(0).front();
    const int onX = b.x + b.w / 2, onY = sh - (b.y + b.h / 2);  // window rows from the top
    host.Send(WM_MOUSEMOVE, 0, Point(sw / 2, sh / 2));
    TakeRedrawRequest(hwnd);
    host.Send(WM_MOUSEMOVE, 0, Point(onX, onY));
    EXPECT_TRUE(TakeRedrawRequest(hwnd)) << "button lit";
    host.Send(WM_MOUSEMOVE, 0, Point(onX + 1, onY));
    EXPECT_FALSE(TakeRedrawRequest(hwnd)) << "still on it";
    host.Send(WM_MOUSEMOVE, 0, Point(sw / 2, sh / 2));
    EXPECT_TRUE(TakeRedrawRequest(hwnd)) << "button unlit";
    ShowWindow(host.parent().hwnd(), SW_HIDE);
}
