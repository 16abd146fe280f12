#pragma once
// COGLSView: the simulator's 3D view in the frame's client area, on the
// view library's COpenGLView. It draws the loaded robot (one display list
// and two matrices per part, CRobotScene), the ground grid, the origin
// symbol and the work area, carries out the frame's view commands and the
// Action Panel's joint jogs, and is the scene the robot loader fills.
#include "JointJog.h"
#include "OpenGLView.h"
#include "RobotLoader.h"
#include "RobotScene.h"

// Command groups of OnViewCommand.
enum ViewCommandGroup {
    VIEWGROUP_DISPLAY_MODE = 1,  // 4240-4243: render modes 0-3
    VIEWGROUP_VIEW_FACE = 2,     // standard views 4257-4266, 4304
    VIEWGROUP_MOVE = 3,          // mouse modes 4294-4297
    VIEWGROUP_ZOOM = 4,          // zoom command ids 4274-4277
    VIEWGROUP_SETTINGS = 5,
    VIEWGROUP_ROTATE = 7,        // mouse modes 4288-4291
    VIEWGROUP_REBUILD = 33,
};

constexpr int kDisplayModeBase = 4240;
constexpr int kDefaultViewFace = 4263;
constexpr int kResetViewFace = 4304;

class COGLSView : public COpenGLView, public IRobotSceneHost, private CRobotScene::Reporter {
    DECLARE_DYNCREATE(COGLSView)
public:
    COGLSView();
    ~COGLSView() override;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void OnInitGL() override;
    void OnSetViewport(int cx, int cy) override;
    void OnDrawScene() override;

    // The frame's menu and tool bar commands (groups above).
    virtual void OnViewCommand(int group, int command, float value);
    // The view parameters of the settings records.
    virtual void ApplySettings();
    // The lights and the material block of the settings, placed in eye
    // space as at the view's start.
    virtual void ApplyLights();
    // Settings read again after OK in an option dialog (OptionDialogType):
    // applied to the running view, what depends on them rebuilt, redrawn.
    void ApplyReloadedSettings(int type);
    // Passes an in-view tool bar click, which went through the frame, back.
    LRESULT OnToolBarCommand(int code, int item) { return COpenGLView::OnToolBarCommand(code, item); }

    // ---- the robot (the loader's calls) ----
    void RebuildRobot(int mode) override;
    void FitSceneBounds(float xmin, float xmax, float ymin, float ymax, float zmin,
                        float zmax) override;
    void SetPartCount(int count) override { m_scene.SetPartCount(count); }
    void SetDefaultViewFace() override { SetStandardView(kDefaultViewFace); }
    void SetRobotUnloaded(int unloaded) override { m_robotUnloaded = unloaded; }
    void BuildGroundGrid() override;
    void LayoutStatusDiagramsIfOn() override;
    void Redraw() override;
    void DeletePartLists() override;
    void ResetPartMatrices() override { m_scene.ResetPartMatrices(); }

    // ---- joints ----
    // Code 160 (all home, joint 153, value 1.1024), 161 arm, 162 hand.
    void JogJoint(int code, int joint, float value) { m_jog.JogJoint(code, joint, value); }
    // An Action Panel report (WM_TASK_NOTIFY code and float step).
    void OnTaskNotify(int code, float value) { m_jog.OnTaskNotify(code, value); }
    // Reports taken together from the queue, merged per joint.
    void OnTaskSteps(const std::vector<TaskStep>& steps) { m_jog.OnTaskSteps(steps); }
    // A redraw paints at once when the last frame is older than this, so
    // a stream of jogs (which keeps WM_PAINT waiting behind it) still shows
    // the pose as it goes.
    static constexpr DWORD kMaxFrameGapMs = 100;
    void SetMaxFrameGap(DWORD ms) { m_maxFrameGapMs = ms; }

    // ---- picking and overlays ----
    // Window point (origin top left) to a pick name by the selection
    // setting's method; -1 or 0 for nothing, -2 without Selection.dll.
    int PickAt(int x, int y, int w, int h);
    // Highlights the part of `name` (a second pick of the highlighted part,
    // or a name below 10000, takes the highlight away). 1 when a second pick
    // removed it, else 0.
    int HighlightPick(int name);
    void RebuildPickedPart(int kind, int part, int row);
    void LayoutStatusDiagrams();
    void OnDrawOverlay() override;
    // Colour of a message line `age` lines older than the newest: the base
    // colour, with a gradient each channel 4 darker per line, never below
    // half of its base (it never wraps round to a colour of its own).
    static COLORREF MessageLineColour(COLORREF base, int age, bool gradient);

    CRobotScene& Scene() { return m_scene; }
    int RobotUnloaded() const { return m_robotUnloaded; }

protected:
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);  // WM_SETCURSOR
    afx_msg void OnDestroy();                                         // WM_DESTROY
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);         // WM_KEYDOWN
    afx_msg void OnLButtonDown(UINT flags, CPoint point);             // WM_LBUTTONDOWN
    afx_msg void OnLButtonUp(UINT flags, CPoint point);               // WM_LBUTTONUP
    afx_msg void OnMouseMove(UINT flags, CPoint point);               // WM_MOUSEMOVE
    afx_msg void OnSize(UINT type, int cx, int cy);                   // WM_SIZE
    DECLARE_MESSAGE_MAP()

private:
    void ReportJointValue(int code, float value) override;
    void SetToolBarLabels();
    void DrawStatusDiagrams();
    void DrawMessageLines();

    CRobotScene m_scene;
    CJointJog m_jog;
    int m_robotUnloaded = 0;
    int m_jogDrag = 0;
    POINT m_jogPoint = {0, 0};
    POINT m_buttonDownPoint = {-1000, -1000};   // a pick needs a click, not a drag
    double m_aspectRatio = 1.0;
    RECT m_windowRect = {0, 0, 0, 0};
    int m_viewport[4] = {0, 0, 0, 0};   // as glGetIntegerv(GL_VIEWPORT) gives it
    DWORD m_lastFrameTick = 0;
    DWORD m_maxFrameGapMs = kMaxFrameGapMs;
};
