// KinBridge.dll: forwards each kinematics call to the kinematics library
// named in its last argument. By default the library is loaded for the one
// call and freed after it: the library maps the Kinetic block when it loads,
// so each call sees the block as it is now (also a block created after an
// earlier call, or by another process). That costs about 8 ms per call under
// Wine (bench/kinematics), so a caller whose block lives as long as it needs
// the library (the simulator, for a loaded robot) asks for it to be kept
// with kio_keepLibrary: calls naming it then cost well under a microsecond.
#include "KinBridge.h"

#include "KeptKinLibrary.h"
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
int CallKinExport(const char* library, KinExportId which, int noLibrary, int noExport,
                  Args... args)
{
    {
        CKeptKinLibrary::CUse kept(library);
        if (kept.matches()) {
            Fn fn = kept.Export<Fn>(which);
            return fn != nullptr ? fn(args...) : noExport;
        }
    }
    CKinLibrary kin(library);
    if (!kin.loaded())
        return noLibrary;
    Fn fn = kin.Export<Fn>(KinExportName(which));
    if (fn == nullptr)
        return noExport;
    return fn(args...);
}

template <typename Fn, typename... Args>
int CallKin(const char* library, KinExportId which, Args... args)
{
    return CallKinExport<Fn>(library, which, KINBRIDGE_NO_LIBRARY, KINBRIDGE_NO_EXPORT, args...);
}

}  // namespace

extern "C" {

int kio_rtKData(int chain, int joint, float delta, const char* library)
{
    return CallKin<MoveFn>(library, KIN_EXPORT_REALTIME_POSITION, chain, joint, delta);
}

int kio_rtKData2(int chain, int joint, float delta, const char* library)
{
    return CallKin<MoveFn>(library, KIN_EXPORT_REALTIME_POSITION2, chain, joint, delta);
}

int kio_initKData(const char* library)
{
    return CallKin<PoseFn>(library, KIN_EXPORT_INIT_POSITION);
}

int kio_resetKline(const char* library)
{
    return CallKin<PoseFn>(library, KIN_EXPORT_RESET_KALINE);
}

int kio_inverse(int code, const float* target, float* armOut, float* handOut, const char* library)
{
    return CallKin<InverseFn>(library, KIN_EXPORT_INVERSE_MATH, code, target, armOut, handOut);
}

int kio_make_kd_box_vertex(int chain, int link, float x0, float y0, float z0, float x1, float y1,
                           float z1, const char* library)
{
    return CallKin<LinkBoxFn>(library, KIN_EXPORT_BOX_VERTEX, chain, link, x0, y0, z0, x1, y1, z1);
}

int kio_make_kd_coreLine_vertex(int chain, int link, float x0, float y0, float z0, float x1,
                                float y1, float z1, const char* library)
{
    return CallKin<LinkBoxFn>(library, KIN_EXPORT_CORELINE_VTX, chain, link, x0, y0, z0, x1, y1, z1);
}

int kio_make_kd_coreLine_reset(int chain, int link, const char* library)
{
    return CallKin<LinkResetFn>(library, KIN_EXPORT_CORELINE_RST, chain, link);
}

int kio_IKVerify(void* data, const char* library)
{
    return CallKinExport<VerifyFn>(library, KIN_EXPORT_IKVERIFY, KINBRIDGE_IKVERIFY_NO_LIBRARY,
                                   KINBRIDGE_IKVERIFY_NO_EXPORT, data);
}

int kio_keepLibrary(const char* library)
{
    return CKeptKinLibrary::Keep(library) ? KINBRIDGE_KEPT : KINBRIDGE_NO_LIBRARY;
}

}  // extern "C"
