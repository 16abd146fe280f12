// Prints what a joint jog's kinematics costs through KinBridge, with the
// library loaded per call and kept loaded (kio_keepLibrary, as the simulator
// keeps it), the bare geometry, a send-home of a twelve-joint robot, and the
// inverse kinematics: solves per second and the share that verify, over
// reachable targets from random start poses. Prints figures; not a test.
//   BUILD_DIR=build-x scripts/wine.sh kin_bench.exe [calls] [targets]
#include "KinBridge.h"
#include "KinBridgeSink.h"
#include "KineticAlgorithm.h"
#include "KinTestBlock.h"
#include "KinTestRobot.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const char kSolver[] = "KinSolver.dll";

double NowMicroseconds()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) * 1e6 / double(frequency.QuadPart);
}

// Median and 99th percentile of per-call times.
void ReportSpread(const char* what, std::vector<double> us)
{
    if (us.empty())
        return;
    std::sort(us.begin(), us.end());
    const double median = us[us.size() / 2];
    const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    std::printf("%-48s median %9.2f us  p99 %9.2f us  (%zu calls)\n", what, median, p99, us.size());
}

void Report(const char* what, double totalUs, int calls)
{
    std::printf("%-48s %10.2f us/call  (%d calls, %.1f ms)\n", what, totalUs / calls, calls,
                totalUs / 1000);
}

std::vector<KinPartSpec> TwelveJointRobot()
{
    std::vector<KinPartSpec> parts = {{CHAIN_BASE, 100, AXIS_NONE}};
    for (int i = 0; i < 6; ++i)
        parts.push_back({CHAIN_ARM, 80.0f + 10 * i, i % 2 ? AXIS_ROTATE_Y : AXIS_ROTATE_Z});
    for (int i = 0; i < 6; ++i)
        parts.push_back({CHAIN_HAND, 20, i == 5 ? AXIS_MOVE_Z : AXIS_ROTATE_X});
    return parts;
}

// The robot the four-angle solver is made for: base 100, column 100 about
// z, upper arm 300 and forearm 400 about y, a wrist of no length.
std::vector<KinPartSpec> FourLinkArm()
{
    return {{CHAIN_BASE, 100, AXIS_NONE},
            {CHAIN_ARM, 100, AXIS_ROTATE_Z},
            {CHAIN_ARM, 300, AXIS_ROTATE_Y},
            {CHAIN_ARM, 400, AXIS_ROTATE_Y},
            {CHAIN_ARM, 0, AXIS_ROTATE_Y}};
}

void MeasureJog(int calls)
{
    std::vector<double> perCall, kept;
    for (int k = 0; k < calls; ++k) {
        const double t0 = NowMicroseconds();
        kio_rtKData(CHAIN_ARM, 1, 1.0f, kSolver);
        perCall.push_back(NowMicroseconds() - t0);
    }
    kio_keepLibrary(kSolver);
    for (int k = 0; k < calls; ++k) {
        const double t0 = NowMicroseconds();
        kio_rtKData(CHAIN_ARM, 1, 1.0f, kSolver);
        kept.push_back(NowMicroseconds() - t0);
    }
    kio_keepLibrary(nullptr);
    ReportSpread("jog through KinBridge, library per call", perCall);
    ReportSpread("jog through KinBridge, library kept", kept);
}

// Jogs arm joint `joint` of the shared block to `value`, as the simulator
// does: the move through the bridge (old minus new for a turn), then the value.
void JogTo(KineticBlock& block, int joint, float value)
{
    JointParam& j = block.armChain.joints[joint];
    kio_rtKData(CHAIN_ARM, joint, j.currentValue - value, kSolver);
    j.currentValue = value;
}

// Targets the arm reaches: its wrist for random column, shoulder and elbow
// values, from the home pose through the forward kinematics. Each is then
// asked from a random start pose.
void MeasureInverse(KineticBlock& shared, int targets)
{
    shared.ikMethod = 1;
    const std::unique_ptr<KineticBlock> home(new KineticBlock(shared));
    std::mt19937 random(31507);
    std::uniform_real_distribution<float> column(-179, 179), lean(-120, 120);
    std::vector<double> us;
    int verified = 0;
    kio_keepLibrary(kSolver);
    for (int t = 0; t < targets; ++t) {
        std::unique_ptr<KineticBlock> pose(new KineticBlock(*home));
        const float values[3] = {column(random), lean(random), lean(random)};
        for (int j = 0; j < 3; ++j)
            CKineticAlgorithm(*pose).MoveJoint(CHAIN_ARM, j, -values[j]);
        const KinPoint wrist = pose->armChain.links[3].end;
        shared = *home;
        for (int j = 0; j < 4; ++j)
            JogTo(shared, j, j == 0 ? column(random) : lean(random));
        const float target[3] = {wrist.x, wrist.y, wrist.z};
        float armOut[4] = {};
        const double t0 = NowMicroseconds();
        const int result = kio_inverse(41, target, armOut, nullptr, kSolver);
        us.push_back(NowMicroseconds() - t0);
        verified += result == 0;
    }
    kio_keepLibrary(nullptr);
    double total = 0;
    for (double u : us)
        total += u;
    std::printf("%-48s %10.0f solves/s  %d of %d verified (%.1f %%)\n",
                "inverse kinematics, kept, random start poses", us.size() / (total / 1e6), verified,
                targets, 100.0 * verified / std::max(1, targets));
    ReportSpread("inverse kinematics, one solve", us);
}

}  // namespace

int main(int argc, char** argv)
{
    const int calls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int targets = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;
    CKineticTestBlock shared;
    if (!shared.ok()) {
        std::printf("cannot create the Kinetic block\n");
        return 1;
    }
    CKinBridgeSink sink(kSolver);
    LoadKinTestRobot(shared.block(), TwelveJointRobot(), sink);
    MeasureJog(calls);

    const int many = calls * 100;
    std::unique_ptr<KineticBlock> local(new KineticBlock(shared.block()));
    double t0 = NowMicroseconds();
    for (int k = 0; k < many; ++k)
        CKineticAlgorithm(*local).MoveJoint(CHAIN_ARM, 1, k % 2 ? 1.0f : -1.0f);
    Report("geometry alone, in-process", NowMicroseconds() - t0, many);

    const int homes = std::max(1, calls / 130);
    t0 = NowMicroseconds();
    for (int h = 0; h < homes; ++h) {
        for (int j = 0; j < 6; ++j)
            kio_rtKData(CHAIN_ARM, j, 0, kSolver);
        for (int j = 0; j < 6; ++j)
            kio_rtKData(CHAIN_HAND, j, 0, kSolver);
        kio_resetKline(kSolver);
    }
    std::printf("%-48s %10.2f ms each (%d runs of 13 calls)\n", "send home, 12 joints, per call",
                (NowMicroseconds() - t0) / 1000 / homes, homes);

    LoadKinTestRobot(shared.block(), FourLinkArm(), sink);
    MeasureInverse(shared.block(), targets);
    return 0;
}
