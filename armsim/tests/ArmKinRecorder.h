#pragma once
// ArmKinRecorder.dll: a kinematics library for the jog and load tests. It
// changes nothing in the Kinetic block and records every call; a test that
// keeps the library loaded reads the record after KinBridge's calls.

enum KinRecorderExport {
    KINREC_REALTIME_POSITION = 1,
    KINREC_INIT_POSITION = 2,
    KINREC_RESET_KALINE = 3,
    KINREC_BOX_VERTEX = 4,
    KINREC_CORELINE_VTX = 5,
};

struct KinRecorderCall {
    int exportCalled;
    int chain;
    int joint;
    float values[6];
};

constexpr int kKinRecorderCapacity = 4096;

struct KinRecorderLog {
    int count;
    KinRecorderCall calls[kKinRecorderCapacity];
};

using KinRecorderLogFn = KinRecorderLog* (*)();
