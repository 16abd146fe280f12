#pragma once
// Loading and unloading the robot: reads the chosen model (a robot model
// library or a model description file), hands every part to
// CRobotDataConv, fills the scene and informs the panels; unloading undoes
// all of it. UI thread only.
#include "RobotModel.h"

// What the loader drives in the 3D scene (COGLSView implements it).
class IRobotSceneHost {
public:
    virtual ~IRobotSceneHost() = default;
    virtual void RebuildRobot(int mode) = 0;
    virtual void FitSceneBounds(float xmin, float xmax, float ymin, float ymax, float zmin,
                                float zmax) = 0;
    virtual void SetPartCount(int count) = 0;
    virtual void SetDefaultViewFace() = 0;
    virtual void SetRobotUnloaded(int unloaded) = 0;
    virtual void BuildGroundGrid() = 0;
    virtual void LayoutStatusDiagramsIfOn() = 0;
    virtual void Redraw() = 0;
    virtual void DeletePartLists() = 0;
    virtual void ResetPartMatrices() = 0;
};

// The scene and the panels' start data (the frame's
// CBarMessenger::SendInitialData); either may be null.
struct RobotLoaderHooks {
    IRobotSceneHost* scene = nullptr;                // not owned
    int (*sendInitialData)(int kind) = nullptr;
};
void SetRobotLoaderHooks(const RobotLoaderHooks& hooks);
const RobotLoaderHooks& GetRobotLoaderHooks();

enum RobotLoadResult {
    ROBOTLOAD_OK = 0,
    ROBOTLOAD_NO_PARTS = 1,    // nothing to show: no model, no part or no part with a mesh
    ROBOTLOAD_NO_MEMORY = 2,   // a part's tables could not be allocated
    ROBOTLOAD_BAD_VALUES = 3,  // a number of the model not finite or far too large
};

// kind: source kind of the chosen row (ModelSourceKind); index its entry
// index; column passed on unused. On failure the previous robot is gone, no
// robot is drawn and the user is told.
int LoadRobot(int kind, int index, int column);
// Resets the bounds, frees the record and reads the model of that kind.
int LoadRobotModelByKind(RobotModel& model, int kind, int index, int column);
int LoadPluginModel(RobotModel& model, int index);
int LoadIniModel(RobotModel& model, int index);
// kind 1: the unload command (panels reset, view marked unloaded); 0: the
// main window closes.
void UnloadRobot(int kind);
void UnloadRobotCommand(int kind);
void RefreshRobotView(int mode);

// Kinetic block readers for the panels.
int GetChainLinkCount(int chain);
float GetJointValue(int chain, int n);
// x, y, z (axis 0-2) of the tool point: the end of the last hand link, or of
// the last arm link for a robot without a hand; 0 for no robot or another axis.
float GetEndEffectorCoordinate(int axis);

// One part's mesh from a buffer into the group's slot: binary STL through
// StlReader's geo012/geo015; ASCII STL through geo021/geo022, centred in X
// and Y the same way. Only the buffer is read, never the file it came from.
// facetCount 0 when neither reads. false only when memory ran out. The
// mesh goes into the storage of `spare` when that is larger than the slot's.
bool LoadPartMesh(ModelGroup& group, int part, const unsigned char* buffer, int size,
                  ModelMeshSpare* spare = nullptr);

// Message shown when a load fails (IDS_ROBOT_LOAD_FAIL; this when the
// string table has none).
constexpr const char kRobotLoadFailedText[] = "load robot model fail.";

// Why the load in progress fails, for the message ring: a loader notes the
// file and the reason (a string id whose text takes the file as %s); the
// first note of a load counts.
void NoteLoadProblem(unsigned textId, const char* file);
// A message-ring line from a string id whose text takes `arg` as %s.
void AddResourceRingLine(unsigned textId, const char* arg);
// Coordinates and lengths beyond this (1 km in model units of mm) are no
// robot: a model with 1e38 lengths left the scene box unusable.
constexpr float kMaxModelCoordinate = 1.0e6f;
// True when every number of the model is finite and its coordinates,
// lengths and bounds are within kMaxModelCoordinate: its bounds and each of
// its parts (mesh, assembly record, limit pair).
bool ModelValuesUsable(const RobotModel& model);
bool ModelBoundsUsable(const RobotModel& model);
bool PartValuesUsable(const ModelGroup& group, int part);
