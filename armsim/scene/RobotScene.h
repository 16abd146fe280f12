#pragma once
// The robot part of the 3D scene, without the window: one display list and
// two matrices (rotation, translation) per part, placed from the loaded
// robot's part tables, drawn with the ground grid, the origin symbol and the
// work area. COGLSView owns one and calls it inside its GL context; every
// member that touches GL needs that context current.
#include <windows.h>

#include <cstdint>

#include "AppMessages.h"
#include "BoundBox.h"
#include "OpenGLShape.h"
#include "RobotPartTables.h"

// Pick names of arm and hand parts: base + global part index x 100 + row.
constexpr int PICK_NAME_ARM = 10000;
constexpr int PICK_NAME_HAND = 20000;

// RebuildRobot modes.
enum RebuildMode {
    REBUILD_FROM_ASSEMBLY = 0,   // lists rebuilt, every part placed from its assembly data
    REBUILD_KEEP_POSE = 1,       // lists rebuilt, the parts keep their matrices
    REBUILD_FOR_SETTINGS = 33,   // lists rebuilt and parts placed, matrices not reset first
};

class CRobotScene {
public:
    // Receives each part's joint value after a placement or a move (the
    // view turns it into WM_FRAME_NOTIFY VN_JOINT_VALUE + part).
    class Reporter {
    public:
        virtual ~Reporter() = default;
        virtual void ReportJointValue(int code, float value) = 0;
    };

    CRobotScene();
    CRobotScene(const CRobotScene&) = delete;
    CRobotScene& operator=(const CRobotScene&) = delete;

    void SetReporter(Reporter* reporter) { m_reporter = reporter; }   // not owned
    Reporter* GetReporter() const { return m_reporter; }

    // ---- parts ----
    void SetPartCount(int count);
    int PartCount() const { return m_partCount; }
    // Deletes every part's list and forgets its id.
    void DeletePartLists();
    void ResetPartMatrices();
    void RebuildRobot(int mode);
    // Places part `index` (global) of chain 10/20/30, row within its group,
    // and builds its list.
    void BuildPart(int chain, int index, int row);
    void BuildPartList(int chain, int index, int row);

    // ---- joints (Part index global; values in degrees or model units) ----
    // The part's rotation with the angle about its joint axis (types 1-3)
    // set to `value`; type 0 leaves it alone.
    void SetJointRotation(int part, int axisType, float value);
    // The part's translation along its joint axis (types 4-6) for `value`.
    void SetJointTranslation(int part, int axisType, float value);
    const float* PartRotation(int part) const;
    const float* PartTranslation(int part) const;
    unsigned PartList(int part) const;

    // ---- grid, bounds, drawing ----
    void SetSceneBox(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax);
    // The scene box grows to include the given box (never shrinks).
    void FitSceneBounds(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax);
    const CBoundBox& SceneBox() const { return m_sceneBox; }
    void BuildGroundGrid();
    void DeleteGroundGrid();
    unsigned GroundGridList() const { return m_groundGridList; }
    // Grid, origin symbol, robot, work area, in the current matrices.
    void DrawScene();
    // lit false: the parts in their plain colours (the colour pick's frame).
    void DrawRobot(bool lit = true);

    // ---- selection (highlight colour of a picked part) ----
    void SetSelection(int name, COLORREF colour);
    void ClearSelection();
    int SelectedName() const { return m_selName; }
    // The display colour (r, g, b, a) of a part: groupBase 0 base,
    // PICK_NAME_ARM arm, PICK_NAME_HAND hand.
    void PartColor(int groupBase, int row, int32_t packed, float rgbaOut[4]) const;

    // Global index of (chain, row), or -1 outside the scene's parts.
    static int GlobalPartIndex(int chain, int row);

private:
    void ReportJointValue(int index, float value);
    void WritePartColour(int chain, int row, const float rgba[4]);
    void CompilePartGeometry(int chain, int index, int row);
    void DrawPartAxes() const;
    void DrawWorkArea();

    Reporter* m_reporter = nullptr;
    int m_partCount = 0;
    unsigned m_partLists[kScenePartCapacity];
    float m_partRotation[kScenePartCapacity][16];
    float m_partTranslation[kScenePartCapacity][16];
    float m_partAngles[kScenePartCapacity][3];
    // Translation entry of a linear joint at its home value, and that value:
    // the entry follows the joint's distance from home, so the part keeps
    // its place relative to the part before it, and home gives the entry
    // back bit for bit.
    float m_linearHomeEntry[kScenePartCapacity];
    float m_linearHomeValue[kScenePartCapacity];
    unsigned m_groundGridList = 0;
    CBoundBox m_sceneBox;
    COpenGLShape m_shape;
    int m_originSymbol = 0;
    int m_selName = 0;
    int m_selKind = 0;
    int m_selRow = 0;
    int m_selPart = 0;
    COLORREF m_selColor = 0;
};
