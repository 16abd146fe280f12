// KinBridge.dll: forwards each kinematics call of the simulator to the
// kinematics library named in its last argument. The library is loaded for
// the one call and freed after it: the library maps the Kinetic block when it
// loads, so each call sees the block as it is now (also a block created after
// an earlier call, or by another process), and no model library stays in the
// process after the model is gone. A library kept loaded would answer in
// under a microsecond but keep whatever view it made at its first call.
// Measured under Wine (bench/kinematics): about 8 ms per call, so one jog
// step costs 8 ms and sending twelve joints home about 130 ms; both are user
// actions, one call per step.
#include "KinBridge.h"

#include "KinLibrary.h"

namespace {

using MoveFn = int (*)(int chain, int joint, float delta);
using PoseFn = int (*)();
using InverseFn = int (*)(int code, const float* target, float* armOut, float* handOut);
using LinkBoxFn = int (*)(int chain, int link, float x0, float y0, float z0, float x1, float y1,
                          float z1);
using LinkResetFn = int (*)(int chain, int link);
using VerifyFn = int (*)(void* data);

template <typename Fn, typename... Args>
int CallKinExport(const char* library, const char* exportName, int noLibrary, int noExport,
                  Args... args)
{
    CKinLibrary kin(library);
    if (!kin.loaded())
        return noLibrary;
    Fn fn = kin.Export<Fn>(exportName);
    if (fn == nullptr)
        return noExport;
    return fn(args...);
}

template <typename Fn, typename... Args>
int CallKin(const char* library, const char* exportName, Args... args)
{
    return CallKinExport<Fn>(library, exportName, KINBRIDGE_NO_LIBRARY, KINBRIDGE_NO_EXPORT, args...);
}

}  // namespace

extern "C" {

int kio_rtKData(int chain, int joint, float delta, const char* library)
{
    return CallKin<MoveFn>(library, "realtime_position", chain, joint, delta);
}

int kio_rtKData2(int chain, int joint, float delta, const char* library)
{
    return CallKin<MoveFn>(library, "realtime_position2", chain, joint, delta);
}

int kio_initKData(const char* library)
{
    return CallKin<PoseFn>(library, "init_position");
}

int kio_resetKline(const char* library)
{
    return CallKin<PoseFn>(library, "reset_kaline");
}

int kio_inverse(int code, const float* target, float* armOut, float* handOut, const char* library)
{
    return CallKin<InverseFn>(library, "inverseMath", code, target, armOut, handOut);
}

int kio_make_kd_box_vertex(int chain, int link, float x0, float y0, float z0, float x1, float y1,
                           float z1, const char* library)
{
    return CallKin<LinkBoxFn>(library, "box_vertex", chain, link, x0, y0, z0, x1, y1, z1);
}

int kio_make_kd_coreLine_vertex(int chain, int link, float x0, float y0, float z0, float x1,
                                float y1, float z1, const char* library)
{
    return CallKin<LinkBoxFn>(library, "coreLine_vtx", chain, link, x0, y0, z0, x1, y1, z1);
}

int kio_make_kd_coreLine_reset(int chain, int link, const char* library)
{
    return CallKin<LinkResetFn>(library, "coreLine_rst", chain, link);
}

int kio_IKVerify(void* data, const char* library)
{
    return CallKinExport<VerifyFn>(library, "IKVerify", KINBRIDGE_IKVERIFY_NO_LIBRARY,
                                   KINBRIDGE_IKVERIFY_NO_EXPORT, data);
}

}  // extern "C"
