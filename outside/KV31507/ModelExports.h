#pragma once
// The robot model library interface of KV31507.dll: ten plain C exports
// (KV31507.def gives their ordinals). The workbench loads the library by its
// full path for every single call and frees it again, so the exports keep
// no state. Groups: 1 base, 2 arm, 3 hand; part is the 0-based row within
// the group. Angles in degrees, lengths in millimetres, colours 0x00BBGGRR.

enum ModelResult {
    MODEL_OK = 0,
    MODEL_NO_SUCH_GROUP = 1,   // group not 1, 2 or 3: nothing written
    MODEL_NO_SUCH_PART = 2,    // part outside the group: nothing written
    MODEL_NULL_BUFFER = 3,     // null output buffer
};

extern "C" {
// Kinematics id of the model (> 0).
int modelkinID(void);
// Resource type name of the group's part meshes into typeName (128 bytes).
int modelResourceName(int group, char* typeName);
// The group's part count; fills ids[0..count) with the resource ids of the
// part meshes (room for 20). 0 for an unknown group, -1 for a null buffer.
int modelResourceIDs(int group, int* ids);
// ModelOffset (6 floats: x, y, z, xd, yd, zd) of a part.
int modelOffsetPosition(int group, int part, float* offset);
// ModelAssembly (8 floats: x, y, z, xa, ya, za, axis type, link length).
int modelAssemblyPosition(int group, int part, float* assembly);
// One float: the turn of the part's mesh about z in degrees.
int modelOffsetRotation(int group, int part, float* record);
// (down, up) pairs of the group's parts into pairs[0..2 count) (room for
// 16 pairs). first is the index of the group's first part as the caller
// counts; the tables here are per group, so it changes nothing.
int modelActionAxisLimitation(int group, int first, float* pairs);
// ModelWorkAreaBox: xmin, xmax, ymin, ymax, zmin, zmax.
int modelWorkArea(float* box);
// One packed colour per part of the group (room for 32).
int modelColor(int group, int* colours);
// Kinematics library of the model: 0 with an empty name, as KV31507 moves
// with the workbench's default kinematics.
int modelKDllName(char* name);
}

// Pointer types for callers that look the exports up with GetProcAddress.
typedef int (*ModelKinIdFn)(void);
typedef int (*ModelResourceNameFn)(int, char*);
typedef int (*ModelResourceIdsFn)(int, int*);
typedef int (*ModelPartRecordFn)(int, int, float*);
typedef int (*ModelLimitsFn)(int, int, float*);
typedef int (*ModelWorkAreaFn)(float*);
typedef int (*ModelColourFn)(int, int*);
typedef int (*ModelKDllNameFn)(char*);
