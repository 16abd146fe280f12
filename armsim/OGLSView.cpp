/*
 * The application's OpenGL view. On GL setup it pushes the global view settings into the base
 * view's parameters and labels the tool bar from string resources. It maps grouped view commands
 * to a render mode, standard views, mouse modes, zoom or a settings reload, and ends each command
 * with a redraw.
 */
#include "OGLSView.h"

#include "MsgMacros.h"
#include "ResourceText.h"
#include "SettingsRecords.h"

IMPLEMENT_DYNCREATE(COGLSView, COpenGLView)

BEGIN_MESSAGE_MAP(COGLSView, COpenGLView)
    ON_WM_SETCURSOR()  // BOOL OnSetCursor(CWnd*, UINT hitTest, UINT message)
END_MESSAGE_MAP()

COGLSView::COGLSView() = default;
COGLSView::~COGLSView() = default;

// CView's styles only: the clip styles COpenGLView adds are left out for
// this view.
BOOL COGLSView::PreCreateWindow(CREATESTRUCTA& cs)
{
    return CView::PreCreateWindow(cs);
}

BOOL COGLSView::OnSetCursor(CWnd*, UINT, UINT)
{
    // Returning TRUE without setting a cursor stops the default handler from putting the class
    // cursor back.
    return TRUE;
}

void COGLSView::OnInitGL()
{
    COpenGLView::OnInitGL();
    // Settings go in after the base GL setup and before the labels; sceneFlags is then set to 1024
    // whatever the settings held.
    ApplySettings();
    g_viewSettings.sceneFlags = 1024;
    SetToolBarLabels();
}

void COGLSView::ApplySettings()
{
    const ViewSettings& v = g_viewSettings;
    // A language id of 0 falls back to 1033.
    SetParam(VP_LANGUAGE, g_appSettings.languageId ? g_appSettings.languageId : 1033, 0, 0);
    SetParam(VP_BACKGROUND_STYLE, v.backgroundmode, 0, 0);
    // A zero start color leaves both gradient colors as the base view has them.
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
    // The axis icon size is fixed at 24 rather than read from the settings.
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

void COGLSView::SetToolBarLabels()
{
    const int kMainLabels = 1024;  // the tool bar's main column
    struct LabelGroup { int group; int firstString; int count; } groups[] = {
        {kMainLabels, 2510, 5}, {0, 2511, 4}, {1, 2521, 8}, {2, 2531, 4}, {3, 2541, 4}, {4, 2551, 5},
    };
    for (const LabelGroup& g : groups) {
        for (int i = 0; i < g.count; ++i) {
            // The main column's labels are every tenth string.
            UINT id = g.group == kMainLabels ? g.firstString + 10 * i : g.firstString + i;
            // Each label is cut to its first 31 characters.
            std::string text = CResourceText::Load(id).substr(0, 31);
            SetToolBarLabel(g.group, i, text.c_str());
        }
    }
}

void COGLSView::Redraw()
{
    InvalidateRect(nullptr, FALSE);
}

void COGLSView::OnViewCommand(int group, int command, float value)
{
    switch (group) {
    case VIEWGROUP_DISPLAY_MODE:
        // Display-mode commands become a render mode by offset, so command 4242 gives mode 2.
        g_viewSettings.renderMode = command - 4240;
        break;
    case VIEWGROUP_VIEW_FACE:
        SetStandardView(command);
        break;
    case VIEWGROUP_MOVE:
    case VIEWGROUP_ROTATE:
        SetMouseMode(command);
        break;
    case VIEWGROUP_ZOOM:
        ZoomCommand(command);
        break;
    case VIEWGROUP_SETTINGS:
    case VIEWGROUP_REBUILD:
        ApplySettings();
        break;
    default:
        break;
    }
    (void)value;
    // Every command, known or not, ends in a redraw that invalidates the view without erasing its
    // background.
    Redraw();
}
