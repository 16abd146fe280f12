#pragma once
// COGLSView: the simulator's 3D view in the frame's client area, on the
// view library's COpenGLView. Without a robot it shows the scene of the
// view library (background, rulers, axis icon, in-view tool bar) and
// carries out the frame's view commands. The robot scene (parts, grid,
// picking, joint jog) builds on this class.
#include "OpenGLView.h"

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

class COGLSView : public COpenGLView {
    DECLARE_DYNCREATE(COGLSView)
public:
    COGLSView();
    ~COGLSView() override;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void OnInitGL() override;

    // The frame's menu and tool bar commands (groups above).
    virtual void OnViewCommand(int group, int command, float value);
    // The view parameters of the settings records.
    virtual void ApplySettings();
    // Passes an in-view tool bar click, which went through the frame, back.
    LRESULT OnToolBarCommand(int code, int item) { return COpenGLView::OnToolBarCommand(code, item); }
    void Redraw();

protected:
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    void SetToolBarLabels();
};
