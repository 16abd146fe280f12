#pragma once
// KinProbe.dll, a kinematics library for KinBridge's tests: every export of
// the kinematics library contract, each recording the arguments it got and
// returning its own result (KINPROBE_RESULT_BASE + its number).

enum KinProbeExport : int {
    KINPROBE_REALTIME_POSITION = 1,
    KINPROBE_REALTIME_POSITION2,
    KINPROBE_INIT_POSITION,
    KINPROBE_RESET_KALINE,
    KINPROBE_INVERSE_MATH,
    KINPROBE_BOX_VERTEX,
    KINPROBE_CORELINE_VTX,
    KINPROBE_CORELINE_RST,
    KINPROBE_IKVERIFY,
};
constexpr int KINPROBE_RESULT_BASE = 100;

struct KinProbeCall {
    int exportCalled;        // KinProbeExport, 0 before any call
    int calls;               // calls since the library was loaded
    int ints[2];
    float floats[6];
    const void* pointers[4];
};

// The last call's record; valid while the test keeps the library loaded.
using KinProbeLastCallFn = const KinProbeCall* (*)();
