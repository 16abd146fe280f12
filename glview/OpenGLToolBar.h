#pragma once
// The in-view tool bar: one row or column of eight main buttons along a side
// of the full-screen view, each opening a group of item buttons. Buttons are
// laid out in viewport pixels with the origin bottom-left. Choosing an item
// sends WM_GLTOOLBAR_CLICK (2000 + list, item) to the application's main
// window. One instance per process (COpenGLToolBar::Instance).
#include <windows.h>

#include <string>
#include <vector>

#include "FastMath.h"
#include "OpenGLAPI.h"
#include "OpenGLShape.h"
#include "OpenGLState.h"
#include "ViewCamera.h"

struct ToolBarButton {
    int x = 0, y = 0, w = 0, h = 0;
    int hover = 0;
    std::string text;
    int id = 0;  // 1..n within its list, in the order of adding
};

// The button under the mouse, whose label the view draws.
struct ToolBarHover {
    bool found = false;
    int x = 0, y = 0, w = 0, h = 0;
    std::string text;
};

// Labels the application sets: the main block and groups 0-4, eight each.
struct ToolBarLabelTable {
    static constexpr int kGroups = 5;
    static constexpr int kItems = 8;
    static constexpr int kLength = 32;  // 31 characters and the NUL
    char main[kItems][kLength];
    char groups[kGroups][kItems][kLength];
};

class COpenGLToolBar {
public:
    static constexpr int kListCount = 9;      // list 0 main buttons, list g + 1 group g
    static constexpr int kMainCount = 8;
    static constexpr int kStateClosed = 256;  // + 10 * open list [+ pressed item]
    static constexpr int kMainGroupCode = 100;
    static constexpr int kLabelMainBlock = 1024;
    static constexpr int kCommandBase = 2000;

    static COpenGLToolBar& Instance();
    virtual ~COpenGLToolBar() = default;

    void Layout(int side, const GLViewport& vp, int anchorMode);
    void LayoutMainColumn(int count, int side, const GLViewport& vp);
    void LayoutGroup(int group, int side, const GLViewport& vp, int anchorMode);
    // group 100 adds to list 0, group g to list g + 1.
    void AddButton(int group, int index, const char* text, int x, int y, int w, int h);
    int RemoveButton(int id, int group);
    void RemoveAll();
    // Main button `id` in GL window coordinates: left = x, top = y (its lower
    // edge), right = x + w, bottom = y + h.
    bool GetButtonRect(int id, RECT* rect) const;
    static int GetGroupSize(int group);
    int GetLabel(int group, int index, char* buf) const;
    // 1 when window point (px, py), origin top-left, lies in the button.
    static int HitTest(int x, int y, int w, int h, int px, int py, const GLViewport& vp);

    int OnMouseDown(POINT pt, const GLViewport& vp);
    int OnMouseUp(POINT pt, const GLViewport& vp);
    // Marks the buttons under the point; true when a mark changed (the
    // view then redraws to show it).
    bool OnMouseMove(POINT pt, const GLViewport& vp);
    void Fire(int list, int item);

    // Draws the buttons; fills `hover` with the hovered button, if any.
    void Draw(ToolBarHover* hover);
    void DrawGroup(int list, ToolBarHover* hover);

    // group 1024 the main block, 0-4 a group; item 0-7; cut at 31 characters.
    void SetLabel(int group, int item, const char* text);

    int GetState() const { return m_state; }
    int GetSide() const { return m_side; }
    const std::vector<ToolBarButton>& Buttons(int list) const { return m_lists[list]; }

private:
    COpenGLToolBar();
    static int ListOf(int group);

    CFastMath m_math;
    COpenGLState m_glState;
    COpenGLShape m_shape;
    COpenGLAPI m_api;
    // Newest button last; searches run from the newest, as from a list head.
    std::vector<ToolBarButton> m_lists[kListCount];
    int m_counters[kListCount] = {};
    int m_side = 3;
    int m_state = kStateClosed;
    ToolBarLabelTable m_labels = {};
};
