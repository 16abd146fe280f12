// Prints what a joint jog costs: KinBridge loading KinSolver for the call (as
// the simulator runs), the same export called on a library kept loaded, the
// bare geometry, and a send-home of a twelve-joint robot.
#include "KinBridge.h"
#include "KinBridgeSink.h"
#include "KineticAlgorithm.h"
#include "KinTestBlock.h"
#include "KinTestRobot.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

const char kSolver[] = "KinSolver.dll";

class CStopwatch {
public:
    CStopwatch()
    {
        QueryPerformanceFrequency(&m_frequency);
        QueryPerformanceCounter(&m_start);
    }
    double Microseconds() const
    {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return double(now.QuadPart - m_start.QuadPart) * 1e6 / double(m_frequency.QuadPart);
    }

private:
    LARGE_INTEGER m_frequency, m_start;
};

std::vector<KinPartSpec> TwelveJointRobot()
{
    std::vector<KinPartSpec> parts = {{CHAIN_BASE, 100, AXIS_NONE}};
    for (int i = 0; i < 6; ++i)
        parts.push_back({CHAIN_ARM, 80.0f + 10 * i, i % 2 ? AXIS_ROTATE_Y : AXIS_ROTATE_Z});
    for (int i = 0; i < 6; ++i)
        parts.push_back({CHAIN_HAND, 20, i == 5 ? AXIS_MOVE_Z : AXIS_ROTATE_X});
    return parts;
}

void Report(const char* what, double totalUs, int calls)
{
    std::printf("%-48s %10.2f us/call  (%d calls, %.1f ms)\n", what, totalUs / calls, calls,
                totalUs / 1000);
}

}  // namespace

int main(int argc, char** argv)
{
    const int calls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    CKineticTestBlock shared;
    if (!shared.ok()) {
        std::printf("cannot create the Kinetic block\n");
        return 1;
    }
    CKinBridgeSink sink(kSolver);
    LoadKinTestRobot(shared.block(), TwelveJointRobot(), sink);

    CStopwatch perCall;
    for (int k = 0; k < calls; ++k)
        kio_rtKData(CHAIN_ARM, 1, k % 2 ? 1.0f : -1.0f, kSolver);
    Report("KinBridge, library loaded per call (jog)", perCall.Microseconds(), calls);

    CStopwatch probe;
    for (int k = 0; k < calls; ++k)
        kio_initKData("KinProbe.dll");
    Report("KinBridge per call, library without the block", probe.Microseconds(), calls);

    const int many = calls * 1000;
    std::string path(MAX_PATH, '\0');
    path.resize(GetModuleFileNameA(nullptr, &path[0], MAX_PATH));
    path = path.substr(0, path.find_last_of('\\') + 1) + kSolver;
    HMODULE kept = LoadLibraryA(path.c_str());
    auto move = reinterpret_cast<int (*)(int, int, float)>(
        reinterpret_cast<void*>(GetProcAddress(kept, "realtime_position")));
    if (move != nullptr) {
        CStopwatch cached;
        for (int k = 0; k < many; ++k)
            move(CHAIN_ARM, 1, k % 2 ? 1.0f : -1.0f);
        Report("KinSolver kept loaded (cached library)", cached.Microseconds(), many);
    }
    if (kept)
        FreeLibrary(kept);

    std::unique_ptr<KineticBlock> local(new KineticBlock(shared.block()));
    CStopwatch bare;
    for (int k = 0; k < many; ++k)
        CKineticAlgorithm(*local).MoveJoint(CHAIN_ARM, 1, k % 2 ? 1.0f : -1.0f);
    Report("geometry alone, in-process", bare.Microseconds(), many);

    const int homes = std::max(1, calls / 13);
    CStopwatch home;
    for (int h = 0; h < homes; ++h) {
        for (int j = 0; j < 6; ++j)
            kio_rtKData(CHAIN_ARM, j, 0, kSolver);
        for (int j = 0; j < 6; ++j)
            kio_rtKData(CHAIN_HAND, j, 0, kSolver);
        kio_resetKline(kSolver);
    }
    std::printf("%-48s %10.2f ms each (%d runs of 13 calls)\n", "send home, 12 joints, per call",
                home.Microseconds() / 1000 / homes, homes);
    return 0;
}
