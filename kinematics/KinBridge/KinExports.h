#pragma once
// The exports of the kinematics library contract, by number, so that a
// library kept loaded can have them looked up once.
enum KinExportId : int {
    KIN_EXPORT_REALTIME_POSITION,
    KIN_EXPORT_REALTIME_POSITION2,
    KIN_EXPORT_INIT_POSITION,
    KIN_EXPORT_RESET_KALINE,
    KIN_EXPORT_INVERSE_MATH,
    KIN_EXPORT_BOX_VERTEX,
    KIN_EXPORT_CORELINE_VTX,
    KIN_EXPORT_CORELINE_RST,
    KIN_EXPORT_IKVERIFY,
    KIN_EXPORT_COUNT
};

// The export's undecorated name in a kinematics library.
inline const char* KinExportName(KinExportId which)
{
    static const char* const kNames[KIN_EXPORT_COUNT] = {
        "realtime_position", "realtime_position2", "init_position",
        "reset_kaline",      "inverseMath",        "box_vertex",
        "coreLine_vtx",      "coreLine_rst",       "IKVerify",
    };
    return which >= 0 && which < KIN_EXPORT_COUNT ? kNames[which] : "";
}
