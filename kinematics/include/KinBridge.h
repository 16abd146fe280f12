#pragma once
// KinBridge.dll: the kinematics calls of the simulator and of outside
// programs that share the Kinetic block. Each call loads the kinematics
// library named in its last argument (a full path as given, any other name
// relative to the program folder), calls one of its exports with the other
// arguments unchanged, returns that export's result and frees the library
// again; a library kept with kio_keepLibrary is used as it is instead. Link
// `kinbridge_import` to import these by their fixed ordinals.
#include "KineticBlock.h"

// Results of the bridge itself (anything else is the library export's own).
enum KinBridgeResult : int {
    KINBRIDGE_KEPT = 0,                  // kio_keepLibrary: kept (or released)
    KINBRIDGE_NO_EXPORT = 1,             // the library lacks the export
    KINBRIDGE_NO_LIBRARY = 2,            // no such library in the program folder, or not loadable
    KINBRIDGE_IKVERIFY_NO_EXPORT = -1,   // the same two for kio_IKVerify
    KINBRIDGE_IKVERIFY_NO_LIBRARY = -2,
};

extern "C" {
// realtime_position (ordinal 11)
int kio_rtKData(int chain, int joint, float delta, const char* library);
// realtime_position2 (12)
int kio_rtKData2(int chain, int joint, float delta, const char* library);
// init_position (20)
int kio_initKData(const char* library);
// reset_kaline (21)
int kio_resetKline(const char* library);
// inverseMath (30)
int kio_inverse(int code, const float* target, float* armOut, float* handOut, const char* library);
// box_vertex (40)
int kio_make_kd_box_vertex(int chain, int link, float x0, float y0, float z0, float x1, float y1,
                           float z1, const char* library);
// coreLine_vtx (41)
int kio_make_kd_coreLine_vertex(int chain, int link, float x0, float y0, float z0, float x1,
                                float y1, float z1, const char* library);
// coreLine_rst (42)
int kio_make_kd_coreLine_reset(int chain, int link, const char* library);
// IKVerify (50)
int kio_IKVerify(void* data, const char* library);
// (60) Keeps `library` loaded for later calls that name it by the same text,
// freeing the library kept before; null or "" frees it. KINBRIDGE_KEPT, or
// KINBRIDGE_NO_LIBRARY when it cannot be loaded (nothing is kept then).
// Keep a library only while the Kinetic block lives (it maps the block when
// it is loaded) and free it before KinBridge is unloaded.
int kio_keepLibrary(const char* library);
}
