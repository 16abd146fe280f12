/*
 * Records each exported kinematics call in one fixed, process-wide log and moves nothing. Every
 * export appends its code, its chain, its joint or link, and up to six floats, then returns 0. A
 * test reads the log through ArmKinRecorderLog while the library stays loaded.
 */
#include "ArmKinRecorder.h"

#include <windows.h>

namespace {

KinRecorderLog g_log;

void Record(int exportCalled, int chain, int joint, const float* values, int count)
{
    // Calls past the capacity are dropped silently, so count never exceeds kKinRecorderCapacity.
    if (g_log.count >= kKinRecorderCapacity)
        return;
    KinRecorderCall& call = g_log.calls[g_log.count++];
    call = KinRecorderCall{exportCalled, chain, joint, {}};
    for (int i = 0; i < count && i < 6; ++i)
        call.values[i] = values[i];
}

}  // namespace

extern "C" {

KinRecorderLog* ArmKinRecorderLog()
{
    return &g_log;
}

int realtime_position(int chain, int joint, float delta)
{
    Record(KINREC_REALTIME_POSITION, chain, joint, &delta, 1);
    return 0;
}

int init_position()
{
    Record(KINREC_INIT_POSITION, 0, 0, nullptr, 0);
    return 0;
}

int reset_kaline()
{
    Record(KINREC_RESET_KALINE, 0, 0, nullptr, 0);
    return 0;
}

int box_vertex(int chain, int link, float x0, float y0, float z0, float x1,
                                     float y1, float z1)
{
    const float v[6] = {x0, y0, z0, x1, y1, z1};
    Record(KINREC_BOX_VERTEX, chain, link, v, 6);
    return 0;
}

int coreLine_vtx(int chain, int link, float x0, float y0, float z0, float x1,
                                       float y1, float z1)
{
    const float v[6] = {x0, y0, z0, x1, y1, z1};
    Record(KINREC_CORELINE_VTX, chain, link, v, 6);
    return 0;
}
}
