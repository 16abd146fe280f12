/*
 * Implements KinProbe.dll's exports. Each C export packs its arguments into Record, which
 * overwrites a single module-global KinProbeCall and returns KINPROBE_RESULT_BASE plus that
 * export's number. KinProbe_LastCall gives out the record's address, so a test that keeps the
 * library loaded can read the latest call. The record, and the call count inside it, begin again
 * each time the library is loaded.
 */
#include "KinProbe.h"

namespace {

// Every export shares this one record, so only the latest call can be read back.
KinProbeCall g_lastCall;

int Record(KinProbeExport which, int i0 = 0, int i1 = 0, const float* floats = nullptr,
           const void* p0 = nullptr, const void* p1 = nullptr, const void* p2 = nullptr)
{
    // The count is taken before the reset on the next line zeroes it; after 17 calls the 18th call
    // stores 18.
    const int calls = g_lastCall.calls + 1;
    g_lastCall = KinProbeCall();
    g_lastCall.exportCalled = which;
    g_lastCall.calls = calls;
    g_lastCall.ints[0] = i0;
    g_lastCall.ints[1] = i1;
    // Floats are copied only when an array is given, and null leaves all six at zero; pointers[3]
    // is never set and stays zero.
    for (int k = 0; floats != nullptr && k < 6; ++k)
        g_lastCall.floats[k] = floats[k];
    g_lastCall.pointers[0] = p0;
    g_lastCall.pointers[1] = p1;
    g_lastCall.pointers[2] = p2;
    // For example, init_position returns 100 + 3 = 103.
    return KINPROBE_RESULT_BASE + which;
}

}  // namespace

extern "C" {

const KinProbeCall* KinProbe_LastCall() { return &g_lastCall; }

int realtime_position(int chain, int joint, float delta)
{
    // The other five elements are zero, so the tests can memcmp all six floats.
    const float f[6] = {delta};
    return Record(KINPROBE_REALTIME_POSITION, chain, joint, f);
}

int realtime_position2(int chain, int joint, float delta)
{
    const float f[6] = {delta};
    return Record(KINPROBE_REALTIME_POSITION2, chain, joint, f);
}

int init_position() { return Record(KINPROBE_INIT_POSITION); }

int reset_kaline() { return Record(KINPROBE_RESET_KALINE); }

int inverseMath(int code, const float* target, float* armOut, float* handOut)
{
    // The code goes in ints[0] and ints[1] stays 0; the three addresses are recorded, not what
    // they point to.
    return Record(KINPROBE_INVERSE_MATH, code, 0, nullptr, target, armOut, handOut);
}

int box_vertex(int chain, int link, float x0, float y0, float z0, float x1, float y1, float z1)
{
    const float f[6] = {x0, y0, z0, x1, y1, z1};
    return Record(KINPROBE_BOX_VERTEX, chain, link, f);
}

int coreLine_vtx(int chain, int link, float x0, float y0, float z0, float x1, float y1, float z1)
{
    const float f[6] = {x0, y0, z0, x1, y1, z1};
    return Record(KINPROBE_CORELINE_VTX, chain, link, f);
}

int coreLine_rst(int chain, int link) { return Record(KINPROBE_CORELINE_RST, chain, link); }

int IKVerify(void* data) { return Record(KINPROBE_IKVERIFY, 0, 0, nullptr, data); }

}  // extern "C"
