// Prints what a joint jog's kinematics costs through KinBridge, with the
// library loaded per call and kept loaded (kio_keepLibrary, as the simulator
// keeps it), the bare geometry, a send-home of a twelve-joint robot, and the
// inverse kinematics: solves per second, the spread of one solve and the
// share that verify, over reachable targets from random start poses, beside
// the same solver called in-process. Prints figures; not a test.
//   BUILD_DIR=build-x scripts/wine.sh kin_bench.exe [calls] [targets] [rounds]
#include "BenchClock.h"
#include "KAaux.h"
#include "KinBridge.h"
#include "KinBridgeSink.h"
#include "KineticAlgorithm.h"
#include "KinTestBlock.h"
#include "KinTestRobot.h"

#include <windows.h>
#include <intrin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using wbbench::Median;
using wbbench::NowMs;

const char kSolver[] = "KinSolver.dll";

// A clock for calls of well under a microsecond: the processor's time-stamp
// counter, scaled against the performance counter once. Under Wine a
// performance-counter read costs 0.1 us and counts in 0.1 us steps, as much
// as a third of a solve.
class CCycleClock {
public:
    CCycleClock()
    {
        const double ms0 = NowMs();
        const unsigned long long t0 = __rdtsc();
        Sleep(50);
        m_ticksPerUs = double(__rdtsc() - t0) / ((NowMs() - ms0) * 1000);
    }
    unsigned long long Ticks() const { return __rdtsc(); }
    double Microseconds(unsigned long long ticks) const { return double(ticks) / m_ticksPerUs; }

private:
    double m_ticksPerUs = 1;
};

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
        const double t0 = NowMs();
        kio_rtKData(CHAIN_ARM, 1, 1.0f, kSolver);
        perCall.push_back((NowMs() - t0) * 1000);
    }
    kio_keepLibrary(kSolver);
    for (int k = 0; k < calls; ++k) {
        const double t0 = NowMs();
        kio_rtKData(CHAIN_ARM, 1, 1.0f, kSolver);
        kept.push_back((NowMs() - t0) * 1000);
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

struct InverseCase {
    float target[3];
    float startPose[4];  // arm joint values the solve starts from
};

// Targets the arm reaches: its wrist for random column, shoulder and elbow
// values, from the home pose through the forward kinematics, each asked
// from a random start pose.
std::vector<InverseCase> InverseTable(const KineticBlock& home, int targets)
{
    std::mt19937 random(31507);
    std::uniform_real_distribution<float> column(-179, 179), lean(-120, 120);
    std::vector<InverseCase> table(targets);
    std::unique_ptr<KineticBlock> pose(new KineticBlock);
    for (InverseCase& c : table) {
        *pose = home;
        const float values[3] = {column(random), lean(random), lean(random)};
        for (int j = 0; j < 3; ++j)
            CKineticAlgorithm(*pose).MoveJoint(CHAIN_ARM, j, -values[j]);
        const KinPoint wrist = pose->armChain.links[3].end;
        c.target[0] = wrist.x;
        c.target[1] = wrist.y;
        c.target[2] = wrist.z;
        for (int j = 0; j < 4; ++j)
            c.startPose[j] = j == 0 ? column(random) : lean(random);
    }
    return table;
}

struct InverseRound {
    double solvesPerSecond = 0;
    int verified = 0;
};

// One pass over the table: the shared block put in each start pose by jogs
// through the bridge, then the one solve timed on its own (the timer's own
// cost included).
template <typename Solve>
InverseRound RunInverseRound(KineticBlock& shared, const KineticBlock& home,
                             const std::vector<InverseCase>& table, const CCycleClock& clock,
                             Solve solve, std::vector<double>& us)
{
    InverseRound round;
    double total = 0;
    for (const InverseCase& c : table) {
        shared = home;
        for (int j = 0; j < 4; ++j)
            JogTo(shared, j, c.startPose[j]);
        float armOut[4] = {};
        const unsigned long long t0 = clock.Ticks();
        const int result = solve(c.target, armOut);
        const double took = clock.Microseconds(clock.Ticks() - t0);
        us.push_back(took);
        total += took;
        round.verified += result == 0;
    }
    round.solvesPerSecond = table.size() / (total / 1e6);
    return round;
}

// The inverse kinematics through KinBridge with KinSolver kept, beside its
// anchor: the same solver called in-process (no bridge, no library), in
// alternating rounds over the same table.
void MeasureInverse(KineticBlock& shared, int targets, int rounds)
{
    shared.ikMethod = 1;
    const std::unique_ptr<KineticBlock> home(new KineticBlock(shared));
    const std::vector<InverseCase> table = InverseTable(*home, targets);
    std::vector<double> bridgeUs, localUs, bridgeRates, localRates;
    int fewestVerified = targets;
    const CCycleClock clock;
    kio_keepLibrary(kSolver);
    for (int r = 0; r < rounds; ++r) {
        const InverseRound bridge = RunInverseRound(shared, *home, table, clock,
            [](const float* target, float* armOut) {
                return kio_inverse(41, target, armOut, nullptr, kSolver);
            }, bridgeUs);
        const InverseRound local = RunInverseRound(shared, *home, table, clock,
            [&shared](const float* target, float* armOut) {
                return CKAaux().InverseMath(shared, 41, target, armOut, nullptr);
            }, localUs);
        bridgeRates.push_back(bridge.solvesPerSecond);
        localRates.push_back(local.solvesPerSecond);
        fewestVerified = std::min(fewestVerified, std::min(bridge.verified, local.verified));
    }
    kio_keepLibrary(nullptr);

    std::vector<double> timerUs;
    for (int k = 0; k < targets; ++k) {
        const unsigned long long t0 = clock.Ticks();
        timerUs.push_back(clock.Microseconds(clock.Ticks() - t0));
    }
    double timerTotal = 0;
    for (double u : timerUs)
        timerTotal += u;
    const double bridgeRate = Median(bridgeRates), localRate = Median(localRates);
    std::printf("inverse kinematics, %d reachable targets from random start poses, median of %d"
                " alternating rounds:\n", targets, rounds);
    std::printf("  %-46s %10.0f solves/s\n", "through KinBridge, library kept", bridgeRate);
    std::printf("  %-46s %10.0f solves/s  (bridge %.2fx its time)\n", "anchor: the solver in-process",
                localRate, localRate / bridgeRate);
    std::printf("  %-46s %d of %d (%.1f %%) in the worst round\n", "verified", fewestVerified, targets,
                100.0 * fewestVerified / std::max(1, targets));
    ReportSpread("  one solve through KinBridge", bridgeUs);
    ReportSpread("  one solve in-process", localUs);
    std::printf("  %-46s %10.3f us mean (in every figure above)\n", "the timer alone",
                timerTotal / std::max(1, targets));
}

}  // namespace

int main(int argc, char** argv)
{
    const int calls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int targets = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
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
    double t0 = NowMs();
    for (int k = 0; k < many; ++k)
        CKineticAlgorithm(*local).MoveJoint(CHAIN_ARM, 1, k % 2 ? 1.0f : -1.0f);
    Report("geometry alone, in-process", (NowMs() - t0) * 1000, many);

    const int homes = std::max(1, calls / 130);
    t0 = NowMs();
    for (int h = 0; h < homes; ++h) {
        for (int j = 0; j < 6; ++j)
            kio_rtKData(CHAIN_ARM, j, 0, kSolver);
        for (int j = 0; j < 6; ++j)
            kio_rtKData(CHAIN_HAND, j, 0, kSolver);
        kio_resetKline(kSolver);
    }
    std::printf("%-48s %10.2f ms each (%d runs of 13 calls)\n", "send home, 12 joints, per call",
                (NowMs() - t0) / homes, homes);

    LoadKinTestRobot(shared.block(), FourLinkArm(), sink);
    MeasureInverse(shared.block(), targets, rounds);
    return 0;
}
