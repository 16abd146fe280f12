#pragma once
// Fixtures of the robot tests: the named blocks mapped into this program,
// the recording kinematics library, STL files and a scene host that records
// what the loader asks of it.
#include <windows.h>

#include <string>
#include <vector>

#include "ArmKinRecorder.h"
#include "KineticBlock.h"
#include "RobotLoader.h"
#include "RobotScene.h"

namespace robottest {

// The Kinetic, TextMsg and DiagramPos blocks, created like ShmBlocks makes
// them and opened through CMemoryData (this module's views), zeroed.
class SharedBlocks {
public:
    SharedBlocks();
    ~SharedBlocks();
    SharedBlocks(const SharedBlocks&) = delete;
    SharedBlocks& operator=(const SharedBlocks&) = delete;
    bool Ok() const;
    KineticBlock& Kinetic() const;

private:
    HANDLE m_maps[3] = {};
};

// ArmKinRecorder.dll kept loaded, so its record outlives KinBridge's
// per-call loading. Name it as the model's own library to route the
// kinematics calls here.
class KinRecorder {
public:
    KinRecorder();
    ~KinRecorder();
    bool Ok() const { return m_log != nullptr; }
    void Clear() { m_log->count = 0; }
    std::vector<KinRecorderCall> Calls(int exportCalled) const;
    // Routes the loaded robot's kinematics calls to the recorder.
    static void UseFor(KineticBlock& block);

private:
    HMODULE m_module = nullptr;
    KinRecorderLog* m_log = nullptr;
};

struct Tri {
    float n[3];
    float v[3][3];
};
// The message ring's newest line (age 0) or one written age lines before it.
std::string NewestRingLine(int age = 0);

std::string BinaryStl(const std::vector<Tri>& facets);
std::string AsciiStl(const std::vector<Tri>& facets);
// A tetrahedron spanning x 10..30, y 0..10, z 0..30.
std::vector<Tri> Tetra();
void WriteFile(const std::string& path, const std::string& bytes);

// Records the loader's scene calls by name.
class RecordingScene : public IRobotSceneHost {
public:
    void RebuildRobot(int mode) override { Add("RebuildRobot", mode); }
    void FitSceneBounds(float xmin, float xmax, float ymin, float ymax, float zmin,
                        float zmax) override;
    void SetPartCount(int count) override { Add("SetPartCount", count); }
    void SetDefaultViewFace() override { Add("SetDefaultViewFace", 0); }
    void SetRobotUnloaded(int unloaded) override { Add("SetRobotUnloaded", unloaded); }
    void BuildGroundGrid() override { Add("BuildGroundGrid", 0); }
    void LayoutStatusDiagramsIfOn() override { Add("LayoutStatusDiagramsIfOn", 0); }
    void Redraw() override { Add("Redraw", 0); }
    void DeletePartLists() override { Add("DeletePartLists", 0); }
    void ResetPartMatrices() override { Add("ResetPartMatrices", 0); }

    std::vector<std::string> calls;
    float fitBounds[6] = {};

private:
    void Add(const char* name, int value);
};

// A small robot written straight into the part tables and the Kinetic
// block: base part 0, arm parts 1 (about Z, limits -90..90) and 2 (about Y,
// no limit), hand part 3 (along Z from home 40, limits 30..50). Every part
// is a centred tetrahedron (x -10..10, y -5..5, z 0..30), placed 40 above
// the part before it; colours red, green, blue, yellow. The kinematics
// library named in the block at the time (KinSolver when none) computes
// the home pose.
void BuildTestRobot();
constexpr int kTestRobotColours[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};

// The loader's scene calls carried out on a CRobotScene (GL context
// current), as the view does.
class SceneHost : public IRobotSceneHost {
public:
    explicit SceneHost(CRobotScene& scene) : m_scene(scene) {}
    void RebuildRobot(int mode) override;
    void FitSceneBounds(float xmin, float xmax, float ymin, float ymax, float zmin,
                        float zmax) override;
    void SetPartCount(int count) override;
    void SetDefaultViewFace() override {}
    void SetRobotUnloaded(int) override {}
    void BuildGroundGrid() override;
    void LayoutStatusDiagramsIfOn() override {}
    void Redraw() override {}
    void DeletePartLists() override;
    void ResetPartMatrices() override;

private:
    CRobotScene& m_scene;
};

// Settings the robot code reads, set for a test: program folder as it is,
// data folder `dataFolder` (ending in a backslash), model colours, no grid.
void UseTestSettings(const std::string& dataFolder);

}  // namespace robottest
