// Frame rate of COpenGLView on a scene of about one million lit triangles:
// eight robot-part-like meshes, one display list each, replayed every frame
// with the view's own frame order (background, camera, rulers, scene, axis
// icon, in-view tool bar, swap) in a 1280x1024 view. Prints the time to
// compile the lists, the first frame, and frames per second with the view's
// default state (anti-aliasing on), with anti-aliasing off, and without the
// scene (the cost of the frame around it).
#include <windows.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchClock.h"
#include "BenchView.h"
#include "PlainFrame.h"
#include "GLViewDefs.h"

namespace {

using wbbench::Median;
using wbbench::NowMs;

const int kViewWidth = 1280;
const int kViewHeight = 1024;
const int kPartCount = 8;
// Split evenly over kPartCount parts and rounded by MakePart, so the built count can differ
// slightly; CountFacets reports the actual number.
const long long kDefaultTriangles = 1000000;
const int kDefaultFrames = 30;
const double kPi = 3.141592653589793;
const float kSceneScale = 1.4f;

// Dispatches every message already queued for this thread and returns once the queue is empty; it
// never waits for a new message.
void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// ---- the scene --------------------------------------------------------------

// A rippled torus in mm, like a cast robot link: (u, v) on the surface.
void TorusPoint(double u, double v, float* out)
{
    // The minor radius ripples between 13 and 17 mm. The outermost point therefore lies at most 40
    // + 17 = 57 mm from the torus centre.
    const double major = 40.0, minor = 15.0 + 2.0 * std::sin(8 * u) * std::sin(6 * v);
    out[0] = static_cast<float>((major + minor * std::cos(v)) * std::cos(u));
    out[1] = static_cast<float>((major + minor * std::cos(v)) * std::sin(u));
    out[2] = static_cast<float>(minor * std::sin(v));
}

void AddFacet(BenchPart& part, const float* a, const float* b, const float* c)
{
    const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    // The cross product e1 x e2 follows the winding a, b, c. A degenerate facet has zero length
    // here and is given a zero normal instead of a division by zero.
    float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                  e1[0] * e2[1] - e1[1] * e2[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (float& value : n)
        value = length > 0.0f ? value / length : 0.0f;
    part.normals.insert(part.normals.end(), n, n + 3);
    part.vertices.insert(part.vertices.end(), a, a + 3);
    part.vertices.insert(part.vertices.end(), b, b + 3);
    part.vertices.insert(part.vertices.end(), c, c + 3);
}

// About `triangles` facets: 2 x around x along per torus.
BenchPart MakePart(long long triangles, int index)
{
    // Chooses along = round(sqrt(t/8)) and around = t/(2*along), each at least 3. For t = 125000,
    // along is 125 and around is 500, giving 2*500*125 = 125000 facets. For t = 18, along is 3 and
    // around is 3, giving 18 facets.
    const int along = std::max(3, static_cast<int>(std::lround(std::sqrt(triangles / 8.0))));
    const int around = std::max(3, static_cast<int>(triangles / (2LL * along)));
    BenchPart part;
    // The reserves are exact: 2 facets per (i, j) cell, with 3 normal floats and 9 vertex floats
    // each.
    part.normals.reserve(static_cast<size_t>(around) * along * 2 * 3);
    part.vertices.reserve(static_cast<size_t>(around) * along * 2 * 9);
    for (int i = 0; i < around; ++i) {
        const double u0 = 2 * kPi * i / around, u1 = 2 * kPi * (i + 1) / around;
        for (int j = 0; j < along; ++j) {
            const double v0 = 2 * kPi * j / along, v1 = 2 * kPi * (j + 1) / along;
            float p00[3], p10[3], p11[3], p01[3];
            TorusPoint(u0, v0, p00);
            TorusPoint(u1, v0, p10);
            TorusPoint(u1, v1, p11);
            TorusPoint(u0, v1, p01);
            // The cell's quad p00, p10, p11, p01 is split along the p00-p11 diagonal, and both
            // halves keep the same winding, so their normals face the same side.
            AddFacet(part, p00, p10, p11);
            AddFacet(part, p00, p11, p01);
        }
    }
    // Lays the parts out on a 4 by 2 grid 100 mm apart: x is -150, -50, 50 or 150, and y is -50 or
    // 50. Red rises from 0.55 for part 0 to 0.90 for part 7.
    part.offset[0] = -150.0f + 100.0f * (index % 4);
    part.offset[1] = -50.0f + 100.0f * (index / 4);
    part.colour[0] = 0.55f + 0.05f * index;
    return part;
}

std::vector<BenchPart> MakeScene(long long triangles)
{
    std::vector<BenchPart> parts;
    for (int i = 0; i < kPartCount; ++i)
        parts.push_back(MakePart(triangles / kPartCount, i));
    return parts;
}

long long CountFacets(const std::vector<BenchPart>& parts)
{
    long long facets = 0;
    for (const BenchPart& part : parts)
        facets += part.Facets();
    return facets;
}

// ---- the window -----------------------------------------------------------------

// A top-level window of the view's size holding the view as its child, as
// the main frame holds the scene view in full screen.
class CHostWindow {
public:
    CHostWindow()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "WbGlViewBenchHost";
        RegisterClassA(&wc);
        // A borderless popup at 0,0, so its client area is exactly kViewWidth by kViewHeight, the
        // size the child view is created with.
        m_hwnd = CreateWindowExA(0, wc.lpszClassName, "glview bench", WS_POPUP | WS_VISIBLE, 0, 0,
                                 kViewWidth, kViewHeight, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~CHostWindow()
    {
        if (m_hwnd)
            DestroyWindow(m_hwnd);
    }
    CHostWindow(const CHostWindow&) = delete;
    CHostWindow& operator=(const CHostWindow&) = delete;
    HWND hwnd() const { return m_hwnd; }

private:
    HWND m_hwnd = nullptr;
};

// ---- measuring ------------------------------------------------------------------

struct FrameTimes {
    int frames = 0;
    double total = 0.0;  // seconds
    // Starts far above any frame time, so the first frame always replaces it.
    double fastest = 1e30;
    double slowest = 0.0;
};

double DrawOneFrame(CBenchView& view)
{
    const double start = NowMs();
    // RDW_UPDATENOW paints before RedrawWindow returns, so the measured time spans the view's
    // whole frame, not just the invalidation.
    view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages();
    return (NowMs() - start) / 1000.0;
}

// Turns the scene a full turn about Z over the run, as a drag would.
FrameTimes RunFrames(CBenchView& view, int frames)
{
    FrameTimes times;
    const double start = NowMs();
    for (int i = 0; i < frames; ++i) {
        // The angle runs from -30 + 360/frames up to 330 on the last frame. With 30 frames that is
        // 12 degrees a step, from -18 to 330.
        view.SetParam(VP_ROTATE_Z, 0, -30.0f + 360.0f * (i + 1) / frames, 0);
        const double t = DrawOneFrame(view);
        times.fastest = std::min(times.fastest, t);
        times.slowest = std::max(times.slowest, t);
    }
    // Waits for GL work still queued on the current context, so the total includes it even though
    // the per-frame fastest and slowest times may not.
    glFinish();
    times.frames = frames;
    times.total = (NowMs() - start) / 1000.0;
    return times;
}

void PrintFrames(const char* what, const FrameTimes& t)
{
    // fps is frames divided by total seconds, and ms/frame is its inverse scaled to milliseconds.
    // Both come from the run's total, not from the per-frame extremes.
    std::printf("%-34s %3d frames  %6.2f fps  %8.1f ms/frame  (fastest %.1f, slowest %.1f ms)\n", what,
                t.frames, t.frames / t.total, 1000.0 * t.total / t.frames, 1000.0 * t.fastest,
                1000.0 * t.slowest);
}

// Share of the view's pixels that the scene covers: one frame with the
// lists against one without them.
double SceneCoverage(CBenchView& view, const std::vector<BenchPart>& parts)
{
    GLFrameImage withScene, without;
    // Each capture is armed before the frame it records. The lists are deleted and rebuilt with
    // the context current, and the view is left with the scene restored.
    view.CaptureNextFrame(&withScene);
    DrawOneFrame(view);
    view.MakeCurrent();
    view.DeleteLists();
    view.CaptureNextFrame(&without);
    DrawOneFrame(view);
    view.MakeCurrent();
    view.BuildLists(parts);
    // Returns 0 when a capture came back empty or the two images differ in size.
    if (withScene.rgba.empty() || withScene.rgba.size() != without.rgba.size())
        return 0.0;
    size_t covered = 0;
    // A pixel counts as covered when its red, green or blue differs; alpha is ignored. At
    // 1280x1024 the divisor is 1310720 pixels of 4 bytes each.
    for (size_t i = 0; i < withScene.rgba.size(); i += 4)
        covered += withScene.rgba[i] != without.rgba[i] || withScene.rgba[i + 1] != without.rgba[i + 1] ||
                   withScene.rgba[i + 2] != without.rgba[i + 2];
    return 100.0 * covered / (withScene.rgba.size() / 4);
}

// The view's frame against plain WGL frames of the same lists, state and
// matrices, in alternating rounds (the machine's load falls on all alike).
void SideBySide(CBenchView& view, const std::vector<BenchPart>& parts, int frames)
{
    const int kRounds = 5;
    double projection[16], modelView[16];
    view.MakeCurrent();
    // Draws one view frame first, so the matrices read next are the camera the plain frames will
    // reuse.
    DrawOneFrame(view);
    view.GetParam(VQ_PROJECTION_MATRIX, nullptr, nullptr, projection);
    view.GetParam(VQ_MODELVIEW_MATRIX, nullptr, nullptr, modelView);
    // Matches the view's default of anti-aliasing on, so the first plain frame starts from the
    // same state.
    int antiAlias = 1;
    CPlainFrame same(kViewWidth, kViewHeight, true);
    CPlainFrame minimal(kViewWidth, kViewHeight, false);
    CPlainFrame child(kViewWidth, kViewHeight, false, ::GetParent(view.m_hWnd));
    if (!same.Ok() || !minimal.Ok() || !child.Ok()) {
        std::printf("plain WGL reference: no context\n");
        return;
    }
    same.InitState(antiAlias);
    minimal.InitState(antiAlias);
    same.BuildLists(parts);
    minimal.BuildLists(parts);
    child.InitState(antiAlias);
    child.BuildLists(parts);
    std::vector<double> viewMs, sameMs, minimalMs, childMs;
    // Each round runs a full batch of every renderer in turn. The medians then pool all 5 rounds:
    // 5 times frames samples each.
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < frames; ++i)
            viewMs.push_back(1000.0 * DrawOneFrame(view));
        for (int i = 0; i < frames; ++i)
            sameMs.push_back(same.DrawFrame(projection, modelView));
        for (int i = 0; i < frames; ++i)
            minimalMs.push_back(minimal.DrawFrame(projection, modelView));
        for (int i = 0; i < frames; ++i)
            childMs.push_back(child.DrawFrame(projection, modelView));
    }
    // The plain frames made their own contexts current, so the view's context is restored before
    // the runs that follow.
    view.MakeCurrent();
    std::printf("side by side, %d alternating rounds of %d frames, median ms/frame:\n", kRounds, frames);
    std::printf("  %-44s %8.1f\n", "the view's frame:", Median(viewMs));
    std::printf("  %-44s %8.1f  (%s)\n", "plain WGL, the view's pixel format:", Median(sameMs), same.FormatText());
    std::printf("  %-44s %8.1f  (%s)\n", "plain WGL, minimal pixel format:", Median(minimalMs),
                minimal.FormatText());
    std::printf("  %-44s %8.1f\n", "plain WGL child window, minimal format:", Median(childMs));
    // A value above 1 means the view's frame takes longer than a plain frame with the minimal
    // format.
    std::printf("  %-44s %8.2f\n", "view / plain (minimal format):", Median(viewMs) / Median(minimalMs));
}

void PrintSetting(CBenchView& view)
{
    SYSTEM_INFO info = {};
    GetSystemInfo(&info);
    int fullScreen = 0;
    // The full-screen flag decides whether the view's in-view tool bar is part of each frame, as
    // the printed text states.
    view.GetParam(VQ_FULLSCREEN, &fullScreen, nullptr, nullptr);
    std::printf("renderer: %s | %s | OpenGL %s\n", glGetString(GL_RENDERER), glGetString(GL_VENDOR),
                glGetString(GL_VERSION));
    std::printf("view %dx%d (full screen %s), screen %dx%d, %lu processors\n", kViewWidth, kViewHeight,
                fullScreen ? "yes: in-view tool bar drawn" : "no", GetSystemMetrics(SM_CXSCREEN),
                GetSystemMetrics(SM_CYSCREEN), static_cast<unsigned long>(info.dwNumberOfProcessors));
}

int Run(long long triangles, int frames)
{
    CHostWindow host;
    if (!host.hwnd()) {
        std::fprintf(stderr, "glview_bench: no window (is there a display?)\n");
        return 1;
    }
    CBenchView* view = new CBenchView;  // deletes itself with its window
    const RECT rect = {0, 0, kViewWidth, kViewHeight};
    if (!view->Create(nullptr, "bench view", WS_CHILD | WS_VISIBLE, rect, CWnd::FromHandle(host.hwnd()), 1)) {
        std::fprintf(stderr, "glview_bench: the OpenGL view could not be created\n");
        return 1;
    }
    // glGetString in PrintSetting and the list build both need this context current.
    view->MakeCurrent();
    PrintSetting(*view);

    std::vector<BenchPart> parts = MakeScene(triangles);
    const long long facets = CountFacets(parts);
    // The bounds cover the 4 by 2 grid of parts, so the ISO view and the scale frame the whole
    // scene.
    view->GrowSceneBounds(-200.0f, 200.0f, -100.0f, 100.0f, -20.0f, 20.0f);
    view->SetStandardView(ID_VIEW_ISO);
    view->SetParam(VP_SCALE, 0, kSceneScale, 0);  // the parts fill about a third of the view

    const double start = NowMs();
    const bool built = view->BuildLists(parts);
    // The build is timed through glFinish, so driver work still pending after glEndList is
    // counted.
    glFinish();
    const double buildSeconds = (NowMs() - start) / 1000.0;
    if (!built) {
        std::fprintf(stderr, "glview_bench: no display list names\n");
        view->DestroyWindow();
        return 1;
    }
    std::printf("scene: %lld lit triangles in %zu display lists\n", facets, view->ListCount());
    std::printf("%-34s %8.1f ms  (%.2f M triangles/s)\n", "display list build:", 1000.0 * buildSeconds,
                facets / buildSeconds / 1e6);
    // Kept apart from the timed runs, since the first replay after compiling can cost more than
    // later ones.
    std::printf("%-34s %8.1f ms\n", "first frame after the build:", 1000.0 * DrawOneFrame(*view));
    std::printf("%-34s %8.1f %%\n", "view covered by the scene:", SceneCoverage(*view, parts));

    // Runs before the frame-rate runs while the view still has its default anti-aliasing and its
    // lists.
    SideBySide(*view, parts, frames);
    PrintFrames("anti-aliasing on (view default):", RunFrames(*view, frames));
    view->SetParam(VP_ANTIALIAS, 0, 0.0f, 0);
    view->MakeCurrent();
    // Needs the context current, as set just before. The flag set by SetParam takes effect only
    // here.
    view->ResetGL();  // anti-aliasing is applied when GL is set up
    PrintFrames("anti-aliasing off:", RunFrames(*view, frames));
    view->MakeCurrent();
    // With m_lists empty, OnDrawScene draws nothing, so this run times everything else in the
    // frame.
    view->DeleteLists();  // what the frame costs around the scene
    PrintFrames("anti-aliasing off, no scene:", RunFrames(*view, frames));
    view->DestroyWindow();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const long long triangles = argc > 1 ? std::atoll(argv[1]) : kDefaultTriangles;
    const int frames = argc > 2 ? std::atoi(argv[2]) : kDefaultFrames;
    // 18 facets is the smallest part MakePart builds (3 by 3 cells, 2 facets each). A non-numeric
    // argument reads as 0 and ends here with the usage text.
    if (triangles < kPartCount * 18LL || frames < 1) {
        std::fprintf(stderr, "usage: glview_bench.exe [triangles >= %d] [frames >= 1]\n", kPartCount * 18);
        return 2;
    }
    std::printf("glview_bench: %lld triangles requested, %d frames a run\n", triangles, frames);
    return Run(triangles, frames);
}
