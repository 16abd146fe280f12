// KinBridge as the simulator uses it: linked by ordinal, each call loading the
// named kinematics library from the program folder for that call only, its
// own results when the library or the export is missing, and the simulator's
// road of a robot load, jogs, send-home and inverse solution through KinSolver.
#include "KinBridge.h"
#include "KinBridgeSink.h"

#include "KAaux.h"
#include "KineticAlgorithm.h"
#include "KinProbe.h"
#include "KinLocalSink.h"
#include "KinTestBlock.h"
#include "KinTestRobot.h"

#include "ProcessUse.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const char kProbe[] = "KinProbe.dll";
const char kSolver[] = "KinSolver.dll";

// Keeps KinProbe.dll loaded for the test, so its record outlives each call.
class CProbeHolder {
public:
    CProbeHolder() : m_module(LoadLibraryA((wbtest::ProgramFolder() + kProbe).c_str())) {}
    ~CProbeHolder()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    const KinProbeCall* LastCall() const
    {
        auto fn = reinterpret_cast<KinProbeLastCallFn>(
            reinterpret_cast<void*>(GetProcAddress(m_module, "KinProbe_LastCall")));
        return fn ? fn() : nullptr;
    }

private:
    HMODULE m_module;
};

// All nine bridge calls on one library name, in ordinal order.
std::vector<int> CallAllNine(const char* library)
{
    const float target[3] = {1, 2, 3};
    float arm[32] = {}, hand[32] = {};
    int data = 0;
    return {kio_rtKData(CHAIN_ARM, 0, 1, library),
            kio_rtKData2(CHAIN_ARM, 0, 1, library),
            kio_initKData(library),
            kio_resetKline(library),
            kio_inverse(41, target, arm, hand, library),
            kio_make_kd_box_vertex(CHAIN_ARM, 0, 0, 0, 0, 1, 1, 1, library),
            kio_make_kd_coreLine_vertex(CHAIN_ARM, 0, 0, 0, 0, 0, 0, 1, library),
            kio_make_kd_coreLine_reset(CHAIN_ARM, 0, library),
            kio_IKVerify(&data, library)};
}

const std::vector<int> kNoLibrary = {2, 2, 2, 2, 2, 2, 2, 2, -2};
const std::vector<int> kProbeResults = {101, 102, 103, 104, 105, 106, 107, 108, 109};

}  // namespace

TEST(KinBridge, PassesEveryArgumentAndResultThrough)
{
    CProbeHolder probe;
    ASSERT_NE(nullptr, probe.LastCall());
    const float target[3] = {7, 8, 9};
    float armOut[4], handOut[2];
    int verifyData = 0;
    struct Case {
        const char* bridgeCall;
        std::function<int()> call;
        int exportCalled;
        int ints[2];
        float floats[6];
        const void* pointers[3];
    };
    const Case cases[] = {
        {"kio_rtKData", [] { return kio_rtKData(20, 3, -12.5f, kProbe); },
         KINPROBE_REALTIME_POSITION, {20, 3}, {-12.5f}, {}},
        {"kio_rtKData2", [] { return kio_rtKData2(30, 1, 0.25f, kProbe); },
         KINPROBE_REALTIME_POSITION2, {30, 1}, {0.25f}, {}},
        {"kio_initKData", [] { return kio_initKData(kProbe); }, KINPROBE_INIT_POSITION, {}, {}, {}},
        {"kio_resetKline", [] { return kio_resetKline(kProbe); }, KINPROBE_RESET_KALINE, {}, {}, {}},
        {"kio_inverse", [&] { return kio_inverse(41, target, armOut, handOut, kProbe); },
         KINPROBE_INVERSE_MATH, {41, 0}, {}, {target, armOut, handOut}},
        {"kio_make_kd_box_vertex",
         [] { return kio_make_kd_box_vertex(10, 7, 1, 2, 3, 4, 5, 6, kProbe); },
         KINPROBE_BOX_VERTEX, {10, 7}, {1, 2, 3, 4, 5, 6}, {}},
        {"kio_make_kd_coreLine_vertex",
         [] { return kio_make_kd_coreLine_vertex(30, 31, -1, -2, -3, -4, -5, -6.5f, kProbe); },
         KINPROBE_CORELINE_VTX, {30, 31}, {-1, -2, -3, -4, -5, -6.5f}, {}},
        {"kio_make_kd_coreLine_reset", [] { return kio_make_kd_coreLine_reset(20, 5, kProbe); },
         KINPROBE_CORELINE_RST, {20, 5}, {}, {}},
        {"kio_IKVerify", [&] { return kio_IKVerify(&verifyData, kProbe); }, KINPROBE_IKVERIFY,
         {}, {}, {&verifyData}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bridgeCall);
        EXPECT_EQ(KINPROBE_RESULT_BASE + c.exportCalled, c.call());
        const KinProbeCall* last = probe.LastCall();
        EXPECT_EQ(c.exportCalled, last->exportCalled);
        EXPECT_EQ(c.ints[0], last->ints[0]);
        EXPECT_EQ(c.ints[1], last->ints[1]);
        EXPECT_EQ(0, std::memcmp(c.floats, last->floats, sizeof(c.floats)));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(c.pointers[k], last->pointers[k]) << "pointer " << k;
    }
}

TEST(KinBridge, FreesTheLibraryAfterEachCall)
{
    ASSERT_EQ(nullptr, GetModuleHandleA(kProbe));
    EXPECT_EQ(103, kio_initKData(kProbe));
    EXPECT_EQ(nullptr, GetModuleHandleA(kProbe));
}

TEST(KinBridge, ResultCodesForMissingLibrariesAndExports)
{
    wbtest::TempFolder elsewhere;
    const std::string outside = elsewhere.File(kProbe);
    ASSERT_TRUE(CopyFileA((wbtest::ProgramFolder() + kProbe).c_str(), outside.c_str(), FALSE));
    const std::string inside = wbtest::ProgramFolder() + kProbe;
    const struct {
        const char* what;
        const char* library;
        std::vector<int> expected;
    } cases[] = {
        {"no such file", "NoSuchKinematics.dll", kNoLibrary},
        {"null name", nullptr, kNoLibrary},
        {"empty name", "", kNoLibrary},
        {"a full path outside the program folder", outside.c_str(), kProbeResults},
        {"a sub-folder", "sub\\KinProbe.dll", kNoLibrary},
        {"the program folder's full path", inside.c_str(), kProbeResults},
        {"relative to the program folder", ".\\KinProbe.dll", kProbeResults},
        // KinSolver lacks realtime_position2, coreLine_rst and IKVerify; with
        // no block its inverse solves nothing.
        {"missing exports", kSolver, {0, 1, 0, 0, 1, 0, 0, 1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, CallAllNine(c.library));
    }
}

// Loading and freeing a kinematics library (the bridge's per-call road)
// gives back what the library's C++ runtime took: its exception pool alone
// was 73 KB a cycle.
TEST(KinBridge, LoadAndFreeCyclesLeaveNoMemoryBehind)
{
    for (const char* library : {kProbe, kSolver}) {
        SCOPED_TRACE(library);
        const std::string path = wbtest::ProgramFolder() + library;
        for (int k = 0; k < 3; ++k)
            FreeLibrary(LoadLibraryA(path.c_str()));
        const long long before = wbtest::HeapBytesInUse();
        for (int k = 0; k < 40; ++k) {
            HMODULE module = LoadLibraryA(path.c_str());
            ASSERT_NE(nullptr, module);
            FreeLibrary(module);
        }
        EXPECT_LT(wbtest::HeapBytesInUse() - before, 40 * 1024) << "40 cycles";
    }
}

// A library kept with kio_keepLibrary stays loaded between calls that name
// it, and each such call reaches the same module (the probe counts its calls
// since it was loaded); other names still load per call. Keeping another
// library, or none, frees it.
TEST(KinBridge, KeptLibraryStaysLoadedUntilReleased)
{
    ASSERT_EQ(nullptr, GetModuleHandleA(kProbe));
    EXPECT_EQ(KINBRIDGE_KEPT, kio_keepLibrary(kProbe));
    HMODULE kept = GetModuleHandleA(kProbe);
    ASSERT_NE(nullptr, kept);
    auto lastCall = reinterpret_cast<KinProbeLastCallFn>(
        reinterpret_cast<void*>(GetProcAddress(kept, "KinProbe_LastCall")));
    ASSERT_NE(nullptr, lastCall);
    EXPECT_EQ(kProbeResults, CallAllNine(kProbe));
    EXPECT_EQ(kProbeResults, CallAllNine(kProbe));
    EXPECT_EQ(18, lastCall()->calls);
    EXPECT_EQ(KINBRIDGE_KEPT, kio_keepLibrary(kProbe)) << "keeping it again changes nothing";
    EXPECT_EQ(103, kio_initKData(kProbe));
    EXPECT_EQ(19, lastCall()->calls);
    EXPECT_EQ(std::vector<int>({0, 1, 0, 0, 1, 0, 0, 1, -1}), CallAllNine(kSolver));
    EXPECT_EQ(nullptr, GetModuleHandleA(kSolver)) << "a library not kept is freed after the call";

    EXPECT_EQ(KINBRIDGE_KEPT, kio_keepLibrary(kSolver));
    EXPECT_EQ(nullptr, GetModuleHandleA(kProbe)) << "keeping another library frees the first";
    EXPECT_NE(nullptr, GetModuleHandleA(kSolver));
    EXPECT_EQ(KINBRIDGE_NO_LIBRARY, kio_keepLibrary("NoSuchKinematics.dll"));
    EXPECT_EQ(nullptr, GetModuleHandleA(kSolver)) << "a failed keep keeps nothing";
    EXPECT_EQ(kNoLibrary, CallAllNine("NoSuchKinematics.dll"));

    EXPECT_EQ(KINBRIDGE_KEPT, kio_keepLibrary(kProbe));
    EXPECT_EQ(KINBRIDGE_KEPT, kio_keepLibrary(nullptr));
    EXPECT_EQ(nullptr, GetModuleHandleA(kProbe));
    EXPECT_EQ(KINBRIDGE_KEPT, kio_keepLibrary(""));
}

// An outside program that shares the block calls kio_inverse from its own
// folder, naming the workbench's KinSolver.dll by its full path: the bridge
// uses the path as given. A bare name is looked for in the calling
// program's folder only, which holds no KinSolver.dll. The child, a copy of
// this program with KinBridge.dll beside it in a folder of its own, exits
// with the full path's result, or 100 + the bare name's result when that
// one was not "no library".
WB_CHILD(outside_inverse)
{
    if (args.size() != 1)
        return 99;
    const float target[3] = {0, 0, 900};
    float armOut[4] = {9, 9, 9, 9};
    const int bare = kio_inverse(41, target, armOut, nullptr, kSolver);
    if (bare != KINBRIDGE_NO_LIBRARY)
        return 100 + bare;
    return kio_inverse(41, target, armOut, nullptr, args[0].c_str());
}

TEST(KinBridgeKinSolver, OutsideProgramCallsKinSolverByFullPath)
{
    CKineticTestBlock shared;
    ASSERT_TRUE(shared.ok());
    CKinBridgeSink bridge(kSolver);
    LoadKinTestRobot(shared.block(),
                     {{CHAIN_BASE, 100, AXIS_NONE},
                      {CHAIN_ARM, 100, AXIS_ROTATE_Z},
                      {CHAIN_ARM, 300, AXIS_ROTATE_Y},
                      {CHAIN_ARM, 400, AXIS_ROTATE_Y},
                      {CHAIN_ARM, 0, AXIS_ROTATE_Y}},
                     bridge);
    shared.block().ikMethod = 1;
    wbtest::TempFolder elsewhere;
    char self[MAX_PATH];
    ASSERT_LT(GetModuleFileNameA(nullptr, self, MAX_PATH), DWORD(MAX_PATH));
    const std::string program = elsewhere.File("OutsideCaller.exe");
    ASSERT_TRUE(CopyFileA(self, program.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((wbtest::ProgramFolder() + "KinBridge.dll").c_str(),
                          elsewhere.File("KinBridge.dll").c_str(), FALSE));
    const std::string solver = wbtest::ProgramFolder() + kSolver;
    EXPECT_EQ(KIN_IK_SOLVED, wbtest::RunProgram(program, "\"" + program + "\" --child outside_inverse \"" +
                                                             solver + "\""));
}

// The search path (current folder, PATH) would find a library beside the
// working folder; the bridge only looks in the program folder.
TEST(KinBridge, NeverLoadsThroughTheSearchPath)
{
    wbtest::TempFolder elsewhere;
    ASSERT_TRUE(CopyFileA((wbtest::ProgramFolder() + kProbe).c_str(),
                          elsewhere.File("KinElsewhere.dll").c_str(), FALSE));
    wbtest::CurrentFolderGuard cd(elsewhere.path());
    ASSERT_TRUE(cd.Ok()) << elsewhere.path();
    HMODULE viaSearch = LoadLibraryA("KinElsewhere.dll");
    EXPECT_NE(nullptr, viaSearch) << "the search path should find it";
    if (viaSearch)
        FreeLibrary(viaSearch);
    EXPECT_EQ(kNoLibrary, CallAllNine("KinElsewhere.dll"));
}

// A name straight from the block's 512-byte field may lack its NUL: the
// bridge reads no byte past the field and loads nothing.
TEST(KinBridge, UnterminatedNameIsNotReadPastItsField)
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    char* pages = static_cast<char*>(
        VirtualAlloc(nullptr, 2 * info.dwPageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(nullptr, pages);
    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(pages + info.dwPageSize, info.dwPageSize, PAGE_NOACCESS, &old));
    char* name = pages + info.dwPageSize - kKinLibraryNameSize;  // ends at the guard page
    std::memset(name, 'k', kKinLibraryNameSize);
    std::memcpy(name, kProbe, sizeof(kProbe) - 1);
    EXPECT_EQ(kNoLibrary, CallAllNine(name));
    VirtualFree(pages, 0, MEM_RELEASE);

    std::string longName(600, 'k');
    EXPECT_EQ(kNoLibrary, CallAllNine(longName.c_str()));
}

// The test program imports KinBridge the way the simulator does: by ordinal
// only, through kinbridge_import; the ordinals and the names agree.
TEST(KinBridge, ImportedByOrdinalOnly)
{
    auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleA(nullptr));
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* desc = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
    std::set<int> ordinals;
    bool byName = false;
    for (; desc->Name != 0; ++desc) {
        if (_stricmp(reinterpret_cast<const char*>(base + desc->Name), "KinBridge.dll") != 0)
            continue;
        auto* thunk = reinterpret_cast<const IMAGE_THUNK_DATA*>(
            base + (desc->OriginalFirstThunk ? desc->OriginalFirstThunk : desc->FirstThunk));
        for (; thunk->u1.Ordinal != 0; ++thunk) {
            if (IMAGE_SNAP_BY_ORDINAL(thunk->u1.Ordinal))
                ordinals.insert(int(IMAGE_ORDINAL(thunk->u1.Ordinal)));
            else
                byName = true;
        }
    }
    EXPECT_FALSE(byName);
    for (int used : {11, 12, 20, 21, 30, 40, 41, 42, 50})
        EXPECT_EQ(1u, ordinals.count(used)) << "ordinal " << used;

    HMODULE bridge = GetModuleHandleA("KinBridge.dll");
    ASSERT_NE(nullptr, bridge);
    const struct {
        const char* name;
        int ordinal;
    } exports[] = {{"kio_rtKData", 11},      {"kio_rtKData2", 12},
                   {"kio_initKData", 20},    {"kio_resetKline", 21},
                   {"kio_inverse", 30},      {"kio_make_kd_box_vertex", 40},
                   {"kio_make_kd_coreLine_vertex", 41}, {"kio_make_kd_coreLine_reset", 42},
                   {"kio_IKVerify", 50}};
    for (const auto& e : exports) {
        FARPROC named = GetProcAddress(bridge, e.name);
        EXPECT_NE(nullptr, named) << e.name;
        EXPECT_EQ(named, GetProcAddress(bridge, MAKEINTRESOURCEA(e.ordinal))) << e.name;
    }
}

namespace {

bool SameBlock(const KineticBlock& a, const KineticBlock& b)
{
    return std::memcmp(&a, &b, sizeof(KineticBlock)) == 0;
}

}  // namespace

// Load, jog, send home: what the simulator does with KinSolver, checked
// against the same geometry computed in-process.
TEST(KinBridgeKinSolver, RobotLoadJogsAndSendHomeOnTheSharedBlock)
{
    CKineticTestBlock shared;
    ASSERT_TRUE(shared.ok());
    std::unique_ptr<KineticBlock> local(new KineticBlock());
    CKinBridgeSink bridge(kSolver);
    CKinLocalSink inProcess(*local);
    LoadKinTestRobot(shared.block(), KinRobotWithOffsets(), bridge);
    LoadKinTestRobot(*local, KinRobotWithOffsets(), inProcess);
    ASSERT_TRUE(SameBlock(shared.block(), *local));
    std::unique_ptr<KineticBlock> home(new KineticBlock(*local));

    const struct {
        int chain, joint;
        float delta;
    } jogs[] = {{CHAIN_ARM, 0, -10}, {CHAIN_ARM, 1, 25}, {CHAIN_ARM, 3, 4}, {CHAIN_ARM, 2, -30}};
    for (const auto& j : jogs) {
        EXPECT_EQ(0, kio_rtKData(j.chain, j.joint, j.delta, kSolver));
        CKineticAlgorithm(*local).MoveJoint(j.chain, j.joint, j.delta);
    }
    EXPECT_TRUE(SameBlock(shared.block(), *local));
    EXPECT_FALSE(SameBlock(shared.block(), *home));

    // Send home: every joint back by one move each, then the reset.
    for (int k = 3; k >= 0; --k)
        kio_rtKData(jogs[k].chain, jogs[k].joint, -jogs[k].delta, kSolver);
    EXPECT_EQ(0, kio_resetKline(kSolver));
    EXPECT_TRUE(SameBlock(shared.block(), *home));
}

TEST(KinBridgeKinSolver, InverseSolutionLeavesTheBlockAsItWas)
{
    CKineticTestBlock shared;
    ASSERT_TRUE(shared.ok());
    CKinBridgeSink bridge(kSolver);
    LoadKinTestRobot(shared.block(),
                     {{CHAIN_BASE, 100, AXIS_NONE},
                      {CHAIN_ARM, 100, AXIS_ROTATE_Z},
                      {CHAIN_ARM, 300, AXIS_ROTATE_Y},
                      {CHAIN_ARM, 400, AXIS_ROTATE_Y},
                      {CHAIN_ARM, 0, AXIS_ROTATE_Y}},
                     bridge);
    shared.block().ikMethod = 1;
    std::unique_ptr<KineticBlock> before(new KineticBlock(shared.block()));
    const float target[3] = {0, 0, 900};
    float armOut[4] = {9, 9, 9, 9};
    EXPECT_EQ(KIN_IK_SOLVED, kio_inverse(41, target, armOut, nullptr, kSolver));
    EXPECT_NEAR(-120, armOut[3], 1e-3);
    EXPECT_TRUE(SameBlock(shared.block(), *before));
}

// KinSolver maps the block when it loads, and the bridge loads it per call:
// a block that appears between two calls is used by the second one.
TEST(KinBridgeKinSolver, EachCallSeesTheBlockAsItIsNow)
{
    EXPECT_EQ(0, kio_make_kd_coreLine_vertex(CHAIN_ARM, 0, 0, 0, 0, 0, 0, 50, kSolver));
    CKineticTestBlock shared;
    ASSERT_TRUE(shared.ok());
    EXPECT_EQ(0.0f, shared.block().armChain.links[0].end.z);
    EXPECT_EQ(0, kio_make_kd_coreLine_vertex(CHAIN_ARM, 0, 0, 0, 0, 0, 0, 50, kSolver));
    EXPECT_EQ(50.0f, shared.block().armChain.links[0].end.z);
}
