// Robot load and jog timings: milliseconds from LoadRobot to the first
// rendered frame (the window has drawn once before, as the simulator's view
// has before its menu can load a robot), and per joint jog step, for the
// KV31507 demo robot and for a generated description-file robot of about
// one million facets; for
// KV31507 also the median and 99th percentile of the kinematics part of a
// jog (joint 2, +1 degree, through KinBridge) with the kinematics library
// kept loaded as the simulator keeps it and loaded per call, and of the whole
// jog step without a frame. For both robots, alternating rounds of their load
// to first frame and of a plain program's: the same part meshes (files, or
// the library's resources) read whole, parsed into arrays, compiled into one
// display list each and drawn lit in one frame, nothing else (medians printed
// side by side). For KV31507, the jog step with its frame at 1280x1024 (the
// screen) beside the frame alone, in alternating rounds.
// Prints figures; not a test.
//   BUILD_DIR=build-x scripts/wine.sh robotload_bench.exe [jog steps] [timed jogs] [load rounds]
#include <windows.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "JointJog.h"
#include "KinBridge.h"
#include "KinCalls.h"
#include "LinkExternal.h"
#include "MemoryData.h"
#include "ModelList.h"
#include "OpenGLEnvSet.h"
#include "RobotLoader.h"
#include "RobotScene.h"
#include "SettingsRecords.h"
#include "StdAPI.h"

namespace {

using wbbench::Median;
using wbbench::NowMs;

// The load figures' window, as before the screen-size jog figure.
const int kBenchWidth = 1024, kBenchHeight = 768;

// A window with a GL context, the frame drawn as the view draws it.
class BenchWindow : public IRobotSceneHost {
public:
    BenchWindow(int width, int height) : m_width(width), m_height(height)
    {
        WNDCLASSA wc = {};
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "RobotLoadBench";
        RegisterClassA(&wc);
        m_hwnd = CreateWindowExA(0, wc.lpszClassName, "bench", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                 height, nullptr, nullptr, wc.hInstance, nullptr);
        m_hdc = GetDC(m_hwnd);
        if (COpenGLEnvSet::Instance().SetupPixelFormat(m_hdc) >= 0)
            m_context = COpenGLEnvSet::Instance().CreateContext(m_hdc);
        if (m_context)
            wglMakeCurrent(m_hdc, m_context);
    }
    bool Ok() const { return m_context != nullptr; }
    // The window and the frame's viewport at another size.
    void Resize(int width, int height)
    {
        SetWindowPos(m_hwnd, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        m_width = width;
        m_height = height;
    }

    void Frame()
    {
        glViewport(0, 0, m_width, m_height);
        glClearColor(0.2f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const float r = SceneRadius();
        glOrtho(-r, r, -r * 0.2f, r * 1.8f, -4 * r, 4 * r);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(-70.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(-30.0f, 0.0f, 0.0f, 1.0f);
        scene.DrawScene();
        glFinish();
        SwapBuffers(m_hdc);
    }

    // Half the width the frame shows: the scene box's largest extent.
    float SceneRadius() const
    {
        const CBoundBox& b = scene.SceneBox();
        return std::fmax(std::fmax(b.Get(1) - b.Get(0), b.Get(3) - b.Get(2)), b.Get(5)) + 1.0f;
    }

    // The plain program's frame: the same state and matrices, its own lists.
    void PlainFrame(const std::vector<GLuint>& lists, float r)
    {
        glViewport(0, 0, m_width, m_height);
        glClearColor(0.2f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-r, r, -r * 0.2f, r * 1.8f, -4 * r, 4 * r);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(-70.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(-30.0f, 0.0f, 0.0f, 1.0f);
        for (GLuint list : lists)
            glCallList(list);
        glFinish();
        SwapBuffers(m_hdc);
    }

    void RebuildRobot(int mode) override { scene.RebuildRobot(mode); }
    void FitSceneBounds(float a, float b, float c, float d, float e, float f) override
    {
        scene.FitSceneBounds(a, b, c, d, e, f);
    }
    void SetPartCount(int count) override { scene.SetPartCount(count); }
    void SetDefaultViewFace() override {}
    void SetRobotUnloaded(int) override {}
    void BuildGroundGrid() override { scene.BuildGroundGrid(); }
    void LayoutStatusDiagramsIfOn() override {}
    void Redraw() override {}
    void DeletePartLists() override { scene.DeletePartLists(); }
    void ResetPartMatrices() override { scene.ResetPartMatrices(); }

    CRobotScene scene;

private:
    int m_width, m_height;
    HWND m_hwnd = nullptr;
    HDC m_hdc = nullptr;
    HGLRC m_context = nullptr;
};

void AppendFacet(std::string& out, const float n[3], const float a[3], const float b[3], const float c[3])
{
    out.append(reinterpret_cast<const char*>(n), 12);
    out.append(reinterpret_cast<const char*>(a), 12);
    out.append(reinterpret_cast<const char*>(b), 12);
    out.append(reinterpret_cast<const char*>(c), 12);
    out.append(2, '\0');
}

// A closed tube of `rings` x `segments` quads (2 facets each), radius r,
// height h, its axis on z from 0.
std::string TubeStl(int rings, int segments, float r, float h)
{
    std::string out(80, ' ');
    const int count = rings * segments * 2;
    out.append(reinterpret_cast<const char*>(&count), 4);
    for (int i = 0; i < rings; ++i) {
        const float z0 = h * i / rings, z1 = h * (i + 1) / rings;
        for (int j = 0; j < segments; ++j) {
            const double a0 = 2 * 3.141592653589793 * j / segments;
            const double a1 = 2 * 3.141592653589793 * (j + 1) / segments;
            const float c0 = float(std::cos(a0)), s0 = float(std::sin(a0));
            const float c1 = float(std::cos(a1)), s1 = float(std::sin(a1));
            const float n[3] = {c0, s0, 0};
            const float p00[3] = {r * c0, r * s0, z0}, p10[3] = {r * c1, r * s1, z0};
            const float p01[3] = {r * c0, r * s0, z1}, p11[3] = {r * c1, r * s1, z1};
            AppendFacet(out, n, p00, p10, p11);
            AppendFacet(out, n, p00, p11, p01);
        }
    }
    return out;
}

// Four parts of 250 000 facets: a column, two arm links about z and y, a
// sliding tool.
void WriteBigRobot(const std::string& data)
{
    CreateDirectoryA((data + "big").c_str(), nullptr);
    for (const char* name : {"p1", "p2", "p3", "p4"})
        std::ofstream(data + "big\\" + name + ".stl", std::ios::binary) << TubeStl(500, 250, 60.0f, 400.0f);
    std::ofstream(data + "big\\big.ini") <<
        "[kinetic]\nfile=0\n"
        "[base]\ncount=1\nfile1=p1.stl\ncolor1=90,90,95\n"
        "[arm]\ncount=2\nfile1=p2.stl\nfile2=p3.stl\ncolor1=242,122,26\ncolor2=242,122,26\n"
        "[hand]\ncount=1\nfile1=p4.stl\ncolor1=40,110,200\n"
        "[rotationlimit]\na1d=-360\na1u=360\na2d=-360\na2u=360\nh1d=-1000\nh1u=1000\n"
        "[assembly]\nb1l=400\na1z=400\na1m=3\na1l=400\na2z=400\na2m=2\na2l=400\nh1z=400\nh1m=6\nh1l=400\n";
    std::ofstream(data + "externalarm.ini") << "[machinery]\ncount=1\nname0=Big\nfile0=big\\big.ini\n";
}

void Measure(BenchWindow& window, const char* name, int kind, int steps)
{
    const double start = NowMs();
    if (LoadRobot(kind, 0, 0) != ROBOTLOAD_OK) {
        std::printf("%-10s load failed\n", name);
        return;
    }
    const double loaded = NowMs() - start;
    window.Frame();
    const double firstFrame = NowMs() - start;
    int facets = 0;
    for (const PartGroup* g : {&g_robotPartTables.base, &g_robotPartTables.arm, &g_robotPartTables.hand})
        for (int i = 0; i < g->partCount; ++i)
            facets += g->facetCount[i];
    CJointJog jog(window.scene, nullptr);
    const double jogStart = NowMs();
    for (int i = 0; i < steps; ++i)
        jog.JogJoint(JOG_ARM, 0, (i / 10) % 2 ? -1.0f : 1.0f);
    const double perJog = (NowMs() - jogStart) / steps;
    // The first frames after a load run slower than the rest (the software
    // renderer's allocations settle): both phases are printed, the steady one
    // as the median after a warm-up.
    auto jogFrame = [&](int i) {
        const double t = NowMs();
        jog.JogJoint(JOG_ARM, 1, (i % 2) ? -1.0f : 1.0f);
        window.Frame();
        return NowMs() - t;
    };
    double early = 0.0;
    for (int i = 0; i < 5; ++i)
        early += jogFrame(i);
    for (int i = 0; i < 10; ++i)
        jogFrame(i);
    std::vector<double> steady;
    for (int i = 0; i < 10; ++i)
        steady.push_back(jogFrame(i));
    std::sort(steady.begin(), steady.end());
    std::printf("%-10s %9d facets  load %8.1f ms  load to first frame %8.1f ms  jog step %6.2f ms\n"
                "%-10s jog step with frame: first 5 after the load %8.1f ms, steady (median of 10 after 15)"
                " %8.1f ms\n",
                name, facets, loaded, firstFrame, perJog, "", early / 5, steady[steady.size() / 2]);
    UnloadRobot(0);
}

// The plain program: each part's bytes, as a reader gives them, parsed
// into vertex and normal arrays, one display list compiled from them, the
// arrays freed; then one frame.
template <typename ReadPart>
std::vector<GLuint> PlainLoad(size_t parts, ReadPart readPart)
{
    std::vector<GLuint> lists;
    for (size_t p = 0; p < parts; ++p) {
        const std::vector<unsigned char> bytes = readPart(p);
        if (bytes.size() < 84)
            continue;
        int32_t count = 0;
        std::memcpy(&count, bytes.data() + 80, 4);
        const size_t facets = std::min<size_t>(count > 0 ? count : 0, (bytes.size() - 84) / 50);
        std::vector<float> vertices(9 * facets), normals(3 * facets);
        for (size_t k = 0; k < facets; ++k) {
            const unsigned char* record = bytes.data() + 84 + 50 * k;
            std::memcpy(&normals[3 * k], record, 12);
            std::memcpy(&vertices[9 * k], record + 12, 36);
        }
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glColor4f(0.9f, 0.5f, 0.1f, 1.0f);
        glBegin(GL_TRIANGLES);
        for (size_t k = 0; k < facets; ++k) {
            glNormal3fv(&normals[3 * k]);
            glVertex3fv(&vertices[9 * k]);
            glVertex3fv(&vertices[9 * k + 3]);
            glVertex3fv(&vertices[9 * k + 6]);
        }
        glEnd();
        glEndList();
        lists.push_back(list);
    }
    return lists;
}

// A part file read whole with one open and one read.
std::vector<unsigned char> ReadWholeFile(const std::string& path)
{
    std::vector<unsigned char> bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size = {};
    GetFileSizeEx(file, &size);
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    bytes.resize(got);
    return bytes;
}

// The "STL" resources of a model library, copied out of it.
class CModelResources {
public:
    explicit CModelResources(const std::string& path)
        : m_module(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
        if (m_module)
            EnumResourceNamesA(m_module, "STL", Collect, reinterpret_cast<LONG_PTR>(&m_ids));
    }
    ~CModelResources()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    CModelResources(const CModelResources&) = delete;
    CModelResources& operator=(const CModelResources&) = delete;
    size_t Count() const { return m_ids.size(); }
    std::vector<unsigned char> Read(size_t i) const
    {
        HRSRC found = FindResourceA(m_module, MAKEINTRESOURCEA(m_ids[i]), "STL");
        const void* data = found ? LockResource(LoadResource(m_module, found)) : nullptr;
        if (!data)
            return {};
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        return std::vector<unsigned char>(bytes, bytes + SizeofResource(m_module, found));
    }

private:
    static BOOL CALLBACK Collect(HMODULE, LPCSTR, LPSTR name, LONG_PTR ids)
    {
        if (IS_INTRESOURCE(name))
            reinterpret_cast<std::vector<WORD>*>(ids)->push_back(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
        return TRUE;
    }
    HMODULE m_module;
    std::vector<WORD> m_ids;
};

// A robot's load to first frame against the plain program's, in
// alternating rounds.
// The plain frame shows as much of the scene as the robot's.
template <typename ReadPart>
void MeasureLoadAgainstPlain(BenchWindow& window, const char* name, int kind, size_t parts,
                             ReadPart readPart, int rounds)
{
    std::vector<double> robot, plain;
    for (int i = 0; i < rounds; ++i) {
        RefreshModelList();
        double start = NowMs();
        const int result = LoadRobot(kind, 0, 0);
        if (result != ROBOTLOAD_OK) {
            std::printf("%s load failed (%d)\n", name, result);
            return;
        }
        window.Frame();
        robot.push_back(NowMs() - start);
        const float radius = window.SceneRadius();
        UnloadRobot(0);

        start = NowMs();
        const std::vector<GLuint> lists = PlainLoad(parts, readPart);
        window.PlainFrame(lists, radius);
        plain.push_back(NowMs() - start);
        for (GLuint list : lists)
            glDeleteLists(list, 1);
    }
    std::printf("%-10s load to first frame, median of %d alternating rounds: robot %8.1f ms,"
                " plain read + parse + lists + frame %8.1f ms (%.2fx)\n",
                name, rounds, Median(robot), Median(plain), Median(robot) / Median(plain));
}

// KV31507 jogged with a frame after each step at the screen's size, beside
// the same frame without the jog, in alternating rounds after a warm-up.
void MeasureJogFrameAtScreenSize(BenchWindow& window, int frames)
{
    RefreshModelList();
    if (LoadRobot(MODEL_SOURCE_LIBRARY, 0, 0) != ROBOTLOAD_OK) {
        std::printf("KV31507 load failed\n");
        return;
    }
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    window.Resize(width, height);
    CJointJog jog(window.scene, nullptr);
    std::vector<double> jogFrame, frameAlone;
    for (int i = 0; i < frames + 10; ++i) {
        double t = NowMs();
        jog.JogJoint(JOG_ARM, 1, (i / 20) % 2 ? -1.0f : 1.0f);
        window.Frame();
        const double withJog = NowMs() - t;
        t = NowMs();
        window.Frame();
        const double alone = NowMs() - t;
        if (i >= 10) {   // the first frames at a new size run slower
            jogFrame.push_back(withJog);
            frameAlone.push_back(alone);
        }
    }
    const double step = Median(jogFrame), frame = Median(frameAlone);
    std::printf("KV31507    jog step with frame at %dx%d, median of %d alternating rounds: %6.2f ms"
                " (%.0f fps), frame alone %6.2f ms (%.0f fps)\n",
                width, height, frames, step, 1000.0 / step, frame, 1000.0 / frame);
    UnloadRobot(0);
    window.Resize(kBenchWidth, kBenchHeight);
}

void ReportSpread(const char* what, std::vector<double> us)
{
    if (us.empty())
        return;
    std::sort(us.begin(), us.end());
    std::printf("  %-52s median %9.2f us  p99 %9.2f us  (%zu jogs)\n", what, us[us.size() / 2],
                us[std::min(us.size() - 1, us.size() * 99 / 100)], us.size());
}

// The loaded KV31507: each jog of joint 2 by +1 degree timed on its own.
void MeasureJogSpread(BenchWindow& window, int jogs)
{
    RefreshModelList();
    if (LoadRobot(MODEL_SOURCE_LIBRARY, 0, 0) != ROBOTLOAD_OK) {
        std::printf("KV31507 load failed\n");
        return;
    }
    std::vector<double> kept, perCall, step;
    for (int i = 0; i < jogs; ++i) {
        const double t0 = NowMs();
        KinRtKData(CHAIN_ARM, 1, 1.0f);
        kept.push_back((NowMs() - t0) * 1000);
    }
    char library[kKinLibraryNameSize];
    GetKinLibraryName(library);
    ReleaseKinLibrary();
    for (int i = 0; i < jogs; ++i) {
        const double t0 = NowMs();
        kio_rtKData(CHAIN_ARM, 1, 1.0f, library);
        perCall.push_back((NowMs() - t0) * 1000);
    }
    // The whole step: limits, joint value, part matrices, kinematics, status;
    // back and forth inside the joint's limits.
    CJointJog jog(window.scene, nullptr);
    for (int i = 0; i < jogs; ++i) {
        const double t0 = NowMs();
        jog.JogJoint(JOG_ARM, 1, (i / 50) % 2 ? -1.0f : 1.0f);
        step.push_back((NowMs() - t0) * 1000);
    }
    std::printf("KV31507, joint 2 by +1 degree:\n");
    ReportSpread("kinematics part through KinBridge, library kept", kept);
    ReportSpread("kinematics part through KinBridge, library per call", perCall);
    ReportSpread("whole jog step without a frame, library kept", step);
    UnloadRobot(0);
}

int AnswerBoxes(HWND, const char*, const char*, UINT)
{
    return IDOK;
}

}  // namespace

// Jog limit boxes are answered, so the benchmark never waits.
extern "C" __declspec(dllexport) int AppMessageBoxHook(HWND owner, const char* text,
                                                      const char* caption, UINT type)
{
    return AnswerBoxes(owner, text, caption, type);
}

int main(int argc, char** argv)
{
    const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const int timedJogs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;
    if (CLinkExternal::CreateSharedMemory() != 0 || CMemoryData().OpenAll() != 0) {
        std::printf("shared blocks could not be made\n");
        return 1;
    }
    BenchWindow window(kBenchWidth, kBenchHeight);
    if (!window.Ok()) {
        std::printf("no GL context\n");
        return 1;
    }
    RobotLoaderHooks hooks;
    hooks.scene = &window;
    SetRobotLoaderHooks(hooks);
    char exe[kStdPathBytes];
    CStdAPI::GetExeDirectory(exe);
    std::snprintf(g_settingsPaths.exeFolder, sizeof(g_settingsPaths.exeFolder), "%s", exe);
    g_armDisplaySettings.useModelColors = 1;
    g_armColorSettings.transparency = 1.0f;

    // KV31507 is the model offered when no list names one.
    std::snprintf(g_settingsPaths.settingsFile, sizeof(g_settingsPaths.settingsFile), "%s", exe);
    RefreshModelList();
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    // The simulator's view has drawn (the empty scene) before its menu can
    // load a robot: the window's first frame, which sets up the software
    // renderer's buffers and the first buffer swap, is not part of a load.
    const double firstFrame = NowMs();
    window.Frame();
    std::printf("%-10s first frame of the window, no robot: %8.1f ms\n", "", NowMs() - firstFrame);
    Measure(window, "KV31507", MODEL_SOURCE_LIBRARY, steps);
    {
        const CModelResources resources(std::string(exe) + "KV31507.dll");
        MeasureLoadAgainstPlain(window, "KV31507", MODEL_SOURCE_LIBRARY, resources.Count(),
                                [&](size_t i) { return resources.Read(i); }, rounds);
    }
    MeasureJogFrameAtScreenSize(window, 60);
    MeasureJogSpread(window, timedJogs);

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string data = std::string(temp) + "robotload_bench\\";
    CreateDirectoryA(data.c_str(), nullptr);
    WriteBigRobot(data);
    std::snprintf(g_dataSourceSettings.dataFolder, sizeof(g_dataSourceSettings.dataFolder), "%s", data.c_str());
    std::snprintf(g_dataSourceSettings.extArmIniPath, sizeof(g_dataSourceSettings.extArmIniPath), "%s",
                  (data + "externalarm.ini").c_str());
    g_dataSourceSettings.useDataFactory = 1;
    g_dataSourceSettings.useDataExtFiles = 1;
    RefreshModelList();
    Measure(window, "generated", MODEL_SOURCE_DESCRIPTION, steps);
    std::vector<std::string> parts;
    for (const char* name : {"big\\p1.stl", "big\\p2.stl", "big\\p3.stl", "big\\p4.stl"})
        parts.push_back(data + name);
    MeasureLoadAgainstPlain(window, "generated", MODEL_SOURCE_DESCRIPTION, parts.size(),
                            [&](size_t i) { return ReadWholeFile(parts[i]); }, rounds);
    for (const char* name : {"big\\p1.stl", "big\\p2.stl", "big\\p3.stl", "big\\p4.stl", "big\\big.ini", "externalarm.ini"})
        DeleteFileA((data + name).c_str());
    RemoveDirectoryA((data + "big").c_str());
    RemoveDirectoryA(data.c_str());
    return 0;
}
