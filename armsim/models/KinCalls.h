#pragma once
// The simulator's kinematics calls. Each chooses the kinematics library for
// the loaded model (the model's own library when it names one in the
// program folder, else "KinSolver.dll") and forwards to KinBridge. The
// library is kept loaded from the robot's first call until the robot is
// unloaded, another model's library is named, or the simulator exits
// (ReleaseKinLibrary): loaded per call, a jog step cost about 8 ms under
// Wine, kept about a microsecond. The library's view of the block stays
// current because the block lives for the whole run. Results are the
// bridge's, unchecked by every caller: without kinematics the block's
// geometry just stays.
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

// Frees the kept kinematics library: when the robot's description leaves the
// block (load, failed load, unload) and before the application library
// unloads. Never from DllMain or a static destructor.
void ReleaseKinLibrary();

// This module's view of the Kinetic block, or null while it is not open.
KineticBlock* KineticView();
