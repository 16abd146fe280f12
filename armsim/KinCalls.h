#pragma once
// The simulator's kinematics calls. Each chooses the kinematics library for
// the loaded model (the model's own library when it names one in the
// program folder, else "KinSolver.dll") and forwards to KinBridge, which
// loads that library for the one call. Results are the bridge's, unchecked
// by every caller: without kinematics the block's geometry just stays.
#include "KineticBlock.h"

// The library name for the next call, from this module's Kinetic view; a
// model library that is missing clears the block's ownKinematics.
void GetKinLibraryName(char (&nameOut)[kKinLibraryNameSize]);

int KinInitKData();
int KinResetKline();
int KinRtKData(int chain, int joint, float delta);
int KinMakeBoxVertex(int chain, int link, float x0, float y0, float z0, float x1, float y1, float z1);
int KinMakeCoreLineVertex(int chain, int link, float x0, float y0, float z0, float x1, float y1,
                          float z1);

// This module's view of the Kinetic block, or null while it is not open.
KineticBlock* KineticView();
