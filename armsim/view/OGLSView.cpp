#include "OGLSView.h"

#include <GL/gl.h>

#include <cstdlib>

#include "LightTable.h"
#include "MsgMacros.h"
#include "OpenGLState.h"
#include "OptionCalls.h"
#include "ResourceText.h"
#include "SettingsRecords.h"

IMPLEMENT_DYNCREATE(COGLSView, COpenGLView)

// clang-format off
BEGIN_MESSAGE_MAP(COGLSView, COpenGLView)
    ON_WM_SETCURSOR()    // BOOL OnSetCursor(CWnd*, UINT hitTest, UINT message)
    ON_WM_DESTROY()      // void OnDestroy()
    ON_WM_KEYDOWN()      // void OnKeyDown(UINT ch, UINT repeat, UINT flags)
    ON_WM_LBUTTONDOWN()  // void OnLButtonDown(UINT flags, CPoint point)
    ON_WM_LBUTTONUP()    // void OnLButtonUp(UINT flags, CPoint point)
    ON_WM_MOUSEMOVE()    // void OnMouseMove(UINT flags, CPoint point)
    ON_WM_SIZE()         // void OnSize(UINT type, int cx, int cy)
END_MESSAGE_MAP()
// clang-format on

namespace {
// How far a click may move between button down and up.
constexpr int kClickSlop = 3;
// The scene box before any robot: a small cube standing on the ground.
constexpr float kDefaultBounds[6] = {-50.0f, 50.0f, -50.0f, 50.0f, 0.5f, 50.0f};
}  // namespace

COGLSView::COGLSView() : m_jog(m_scene, [this] { Redraw(); })
{
    m_scene.SetReporter(this);
}

COGLSView::~COGLSView()
{
    // The loader must not reach a view that is gone.
    if (GetRobotLoaderHooks().scene == this) {
        RobotLoaderHooks hooks = GetRobotLoaderHooks();
        hooks.scene = nullptr;
        SetRobotLoaderHooks(hooks);
    }
}

// CView's styles only: the clip styles COpenGLView adds are left out for
// this view.
BOOL COGLSView::PreCreateWindow(CREATESTRUCTA& cs)
{
    return CView::PreCreateWindow(cs);
}

BOOL COGLSView::OnSetCursor(CWnd*, UINT, UINT)
{
    return TRUE;
}

void COGLSView::OnInitGL()
{
    COpenGLView::OnInitGL();
    ApplySettings();
    m_scene.SetSceneBox(kDefaultBounds[0], kDefaultBounds[1], kDefaultBounds[2], kDefaultBounds[3],
                        kDefaultBounds[4], kDefaultBounds[5]);
    GrowSceneBounds(kDefaultBounds[0], kDefaultBounds[1], kDefaultBounds[2], kDefaultBounds[3],
                    kDefaultBounds[4], kDefaultBounds[5]);
    if (g_viewSettings.groundgrid)
        m_scene.BuildGroundGrid();
    g_viewSettings.sceneFlags = 1024;
    SetToolBarLabels();
    m_jog.SetBoxOwner(m_hWnd);
    SetSettingsApplyHook(
        [](void* view, int type) { static_cast<COGLSView*>(view)->ApplyReloadedSettings(type); },
        this);
    // From now on the robot loader fills this view.
    RobotLoaderHooks hooks = GetRobotLoaderHooks();
    hooks.scene = this;
    SetRobotLoaderHooks(hooks);
}

void COGLSView::OnDestroy()
{
    // The lists belong to the context, which the base's handler deletes.
    if (MakeCurrent()) {
        m_scene.DeletePartLists();
        m_scene.DeleteGroundGrid();
    }
    if (GetRobotLoaderHooks().scene == this) {
        RobotLoaderHooks hooks = GetRobotLoaderHooks();
        hooks.scene = nullptr;
        SetRobotLoaderHooks(hooks);
    }
    SetSettingsApplyHook(nullptr, nullptr);
    COpenGLView::OnDestroy();
}

void COGLSView::ApplySettings()
{
    const ViewSettings& v = g_viewSettings;
    SetParam(VP_LANGUAGE, g_appSettings.languageId ? g_appSettings.languageId : 1033, 0, 0);
    SetParam(VP_BACKGROUND_STYLE, v.backgroundmode, 0, 0);
    if (v.backgroundStartColor != 0) {
        SetParam(VP_BACKGROUND_COLOR1, 0, 0, v.backgroundStartColor);
        SetParam(VP_BACKGROUND_COLOR2, 0, 0, v.backgroundEndColor);
    }
    SetParam(VP_ANTIALIAS, v.antialias, 0, 0);
    SetParam(VP_TRACKBALL, v.useTrackball, 0, 0);
    SetParam(VP_PERSPECTIVE, v.projmode, 0, 0);
    SetParam(VP_INITIAL_PAN_Y, 0, v.initoffset, 0);
    SetParam(VP_INITIAL_VIEW, v.initviewangle, 0, 0);
    SetParam(VP_AXISICON_SHOW, v.axisiconshow, 0, 0);
    SetParam(VP_AXISICON_SIZE, 24, 0, 0);
    SetParam(VP_AXISICON_CORNER, v.axisiconpos, 0, 0);
    SetParam(VP_AXISICON_STYLE, v.axisiconstyle, 0, 0);
    SetParam(VP_RULER_OFF, v.coordmeter, 0, 0);
    SetParam(VP_RULER_ZPOS, v.coordmeterpos, 0, 0);
    SetParam(VP_RULER_NOLABEL, v.coordmeterlabel, 0, 0);
    SetParam(VP_RULER_NOTICK, v.coordmeterscaler, 0, 0);
    SetParam(VP_TOOLBAR_HIDDEN, v.buttonon, 0, 0);
    SetParam(VP_TOOLBAR_SIDE, v.buttonpos, 0, 0);
    SetParam(VP_TOOLBAR_NOLABEL, v.buttontext, 0, 0);
    SetParam(VP_SHOW_CURSORPOS, v.mousepos, 0, 0);
}

void COGLSView::ApplyLights()
{
    if (!MakeCurrent())
        return;
    // Light positions are taken through the model-view in force: the
    // identity, as when the context was made.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    COpenGLState().ApplyLights();
    glPopMatrix();
    ReleaseCurrent();
}

// Before, a re-read changed the records only: background, grid, axis icon,
// lights and colours stayed as they were until the next start.
void COGLSView::ApplyReloadedSettings(int type)
{
    switch (type) {
    case OPTION_SCENE:
        ApplySettings();
        if (MakeCurrent()) {
            m_scene.DeleteGroundGrid();
            m_scene.BuildGroundGrid();   // only when the grid is on
            ReleaseCurrent();
        }
        RebuildRobot(REBUILD_KEEP_POSE);   // the render mode is compiled into the lists
        break;
    case OPTION_LIGHT: ApplyLights(); break;
    case OPTION_ARM:
        // Colours, materials and the skeleton are compiled into the lists;
        // the work area and the end axes are read at each frame.
        RebuildRobot(REBUILD_KEEP_POSE);
        break;
    default: break;   // [sys], [msg], [code], [net]: nothing the view draws
    }
    Redraw();
}

// Each in-view tool bar button is labelled with what it does. The label
// strings come in a display-mode group ("3DModel": Shadow, Box, Point,
// Line) followed by the view-face, move, rotate and zoom groups, while the
// tool bar's own groups start with the view faces: taken group by group,
// every button showed the label of the one before it. So each button names
// its string here; buttons that do nothing say so.
void COGLSView::SetToolBarLabels()
{
    const int kMainLabels = 1024;  // the tool bar's main column
    const UINT kReserved = 2560;
    struct LabelGroup {
        int group;
        UINT strings[8];  // per button; 0: no label
    } groups[] = {
        // Main buttons 1-4 open the view-face, move, rotate and zoom groups;
        // 5-8 open groups whose buttons do nothing.
        {kMainLabels, {2520, 2530, 2540, 2550, kReserved, kReserved, kReserved, kReserved}},
        // Views 4257-4264: top, bottom, front, back, left, right, iso, iso 1.
        {0, {2521, 2522, 2523, 2524, 2525, 2526, 2527, 2529}},
        // Mouse modes 4294-4296: move, move along x, along y.
        {1, {2531, 2532, 2533}},
        // Mouse modes 4288-4291: rotate, about x, about y, about z.
        {2, {2541, 2542, 2543, 2544}},
        // Fit all, (nothing), zoom window, zoom in, zoom out.
        {3, {2555, kReserved, 2554, 2552, 2553}},
        {4, {kReserved, kReserved, kReserved, kReserved, kReserved, kReserved, kReserved, kReserved}},
    };
    for (const LabelGroup& g : groups) {
        for (int i = 0; i < 8; ++i) {
            const std::string text = g.strings[i] ? CResourceText::Load(g.strings[i]).substr(0, 31) : std::string();
            SetToolBarLabel(g.group, i, text.c_str());
        }
    }
}

void COGLSView::OnSize(UINT type, int cx, int cy)
{
    COpenGLView::OnSize(type, cx, cy);
    if (cy > 0)
        m_aspectRatio = static_cast<double>(cx) / cy;
}

void COGLSView::OnSetViewport(int cx, int cy)
{
    ::GetWindowRect(m_hWnd, &m_windowRect);
    COpenGLView::OnSetViewport(cx, cy);
    glGetIntegerv(GL_VIEWPORT, m_viewport);
    LayoutStatusDiagramsIfOn();
}

void COGLSView::OnDrawScene()
{
    m_lastFrameTick = ::GetTickCount();
    MakeCurrent();
    m_scene.DrawScene();
    glGetError();
    ReleaseCurrent();
}

void COGLSView::Redraw()
{
    InvalidateRect(nullptr, FALSE);
    if (::GetTickCount() - m_lastFrameTick >= m_maxFrameGapMs)
        UpdateWindow();
}

void COGLSView::RebuildRobot(int mode)
{
    if (!MakeCurrent())
        return;
    m_scene.RebuildRobot(mode);
    ReleaseCurrent();
}

void COGLSView::DeletePartLists()
{
    if (!MakeCurrent())
        return;
    m_scene.DeletePartLists();
    ReleaseCurrent();
}

void COGLSView::BuildGroundGrid()
{
    if (!MakeCurrent())
        return;
    m_scene.BuildGroundGrid();
    ReleaseCurrent();
}

void COGLSView::FitSceneBounds(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax)
{
    m_scene.FitSceneBounds(xmin, xmax, ymin, ymax, zmin, zmax);
    const CBoundBox& b = m_scene.SceneBox();
    GrowSceneBounds(b.Get(0), b.Get(1), b.Get(2), b.Get(3), b.Get(4), b.Get(5));
}

void COGLSView::ReportJointValue(int code, float value)
{
    SendFrameNotifyFloat(code, value);
}

void COGLSView::OnViewCommand(int group, int command, float value)
{
    switch (group) {
    case VIEWGROUP_DISPLAY_MODE:
        g_viewSettings.renderMode = command - kDisplayModeBase;
        RebuildRobot(REBUILD_KEEP_POSE);
        break;
    case VIEWGROUP_VIEW_FACE: SetStandardView(command); break;
    case VIEWGROUP_MOVE:
    case VIEWGROUP_ROTATE: SetMouseMode(command); break;
    case VIEWGROUP_ZOOM: ZoomCommand(command); break;
    case VIEWGROUP_SETTINGS:
        if (command == 1) {
            ApplySettings();
            if (value == 3.0f && g_viewSettings.groundgrid == 1)
                BuildGroundGrid();
        } else if (command == 2) {
            InvalidateRect(nullptr, TRUE);
            UpdateWindow();
        }
        break;
    case VIEWGROUP_REBUILD:
        ApplySettings();
        RebuildRobot(REBUILD_FOR_SETTINGS);
        break;
    default: break;
    }
    Redraw();
}

void COGLSView::OnKeyDown(UINT ch, UINT repeat, UINT flags)
{
    // End and Home act only in full screen, where the panels are hidden.
    if (g_barState.fullScreen == 1) {
        if (ch == VK_END)
            JogJoint(JOG_INITIAL_POSE, kJogHomeJoint, kJogHomeValue);
        else if (ch == VK_HOME)
            OnViewCommand(VIEWGROUP_VIEW_FACE, kResetViewFace, 0.0f);
    }
    COpenGLView::OnKeyDown(ch, repeat, flags);
}

// After a jog the left button drags without turning the camera until it
// goes up again.
void COGLSView::OnLButtonDown(UINT flags, CPoint point)
{
    m_buttonDownPoint = point;
    if (m_jog.LastJog() > 0) {
        m_jogDrag = 1;
        m_jogPoint = point;
        return;
    }
    COpenGLView::OnLButtonDown(flags, point);
}

void COGLSView::OnMouseMove(UINT flags, CPoint point)
{
    if (m_jogDrag == 1 && m_jog.LastJog() > 100) {
        m_jogPoint = point;
        Redraw();
        return;
    }
    COpenGLView::OnMouseMove(flags, point);
}

void COGLSView::OnLButtonUp(UINT flags, CPoint point)
{
    m_jogDrag = 0;
    m_jog.ClearLastJog();
    // A click picks; the end of a drag that turned or moved the view does not.
    const bool click = std::abs(point.x - m_buttonDownPoint.x) <= kClickSlop &&
                       std::abs(point.y - m_buttonDownPoint.y) <= kClickSlop;
    m_buttonDownPoint = {-1000, -1000};
    if (click) {
        const int name = PickAt(point.x, point.y, 2, 2);
        if (name > 0 || m_scene.SelectedName() > 0)
            HighlightPick(name);
    }
    COpenGLView::OnLButtonUp(flags, point);
}
