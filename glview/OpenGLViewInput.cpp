// COpenGLView: camera commands, mouse, wheel and keys, the in-view tool bar
// and WM_VIEW_COMMAND.
#include "OpenGLView.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "GLViewState.h"
#include "OpenGLToolBar.h"

namespace {
// One wheel notch's delta; the zoom-in commands pass it negated and the zoom-out ones as it is, so
// a command or arrow key zooms as far as one notch of the wheel.
const int kWheelNotch = 120;
// Page Up and Page Down zoom three notches (360) in one call, not three separate steps.
const int kPageSteps = 3 * kWheelNotch;
// Degrees per arrow key press about Z: left turns by +2, right by -2.
const float kKeyTurnDegrees = 2.0f;
// A tool bar zoom in or out runs nine one-notch ZoomCommand calls, so the parent gets nine
// VN_ZOOM_CHANGED reports.
const int kToolBarZoomRepeat = 9;
// Drawn with R2_NOTXORPEN, so drawing the same rectangle twice restores the pixels underneath,
// whatever this colour is.
const COLORREF kRubberBandColour = 0x0000FF;

// These range tests rely on the rotate and pan ids being consecutive, as OnToolBarCommand's id
// arithmetic does too.
bool IsRotateMode(int mode) { return mode >= ID_MOUSE_ROTATE && mode <= ID_MOUSE_ROTATE_Z; }
bool IsPanMode(int mode) { return mode >= ID_MOUSE_PAN && mode <= ID_MOUSE_PAN_Z; }

// A DC of the view window for GDI drawing over the GL image.
class WindowDCGuard {
public:
    // Releases the DC from GetDC when the guard leaves scope, also on DrawRubberBand's early
    // return; copying is deleted so ReleaseDC runs once.
    explicit WindowDCGuard(HWND hwnd) : m_hwnd(hwnd), m_dc(::GetDC(hwnd)) {}
    ~WindowDCGuard()
    {
        if (m_dc)
            ::ReleaseDC(m_hwnd, m_dc);
    }
    WindowDCGuard(const WindowDCGuard&) = delete;
    WindowDCGuard& operator=(const WindowDCGuard&) = delete;
    HDC get() const { return m_dc; }

private:
    HWND m_hwnd;
    HDC m_dc;
};
}  // namespace

// ---- camera ------------------------------------------------------------------

void COpenGLView::SetStandardView(int id) { CViewCamera::Instance().SetStandardView(id, m_initialPanY); }

void COpenGLView::SetMouseMode(int id) { CViewCamera::Instance().mouseMode = id; }

// Fit and all both reset to the standard view; zoom window only switches the mouse mode, and the
// zoom itself happens in OnLButtonUp.
void COpenGLView::ZoomCommand(int id)
{
    switch (id) {
    case ID_ZOOM_FIT:
    case ID_ZOOM_ALL: SetStandardView(ID_VIEW_RESET); break;
    case ID_ZOOM_IN: ZoomSteps(-kWheelNotch); break;
    case ID_ZOOM_OUT: ZoomSteps(kWheelNotch); break;
    case ID_MOUSE_ZOOMWINDOW: SetMouseMode(ID_MOUSE_ZOOMWINDOW); break;
    default: break;  // ID_ZOOM_NONE and unknown ids
    }
}

void COpenGLView::ZoomSteps(int delta)
{
    const ZoomChange z = CViewCamera::Instance().ZoomSteps(delta, CurrentViewport());
    // The parent reads three floats in this order: steps, factor, scale.
    const float figures[3] = {z.steps, z.factor, z.scale};
    SendFrameNotifyPtr(VN_ZOOM_CHANGED, figures);  // sent: the array outlives the call
    InvalidateRect(nullptr, TRUE);
}

void COpenGLView::ZoomToRect(POINT p1, POINT p2)
{
    // Redraws only when the camera reports that the rectangle changed the view.
    if (CViewCamera::Instance().ZoomToRect(p1, p2, CurrentViewport()))
        InvalidateRect(nullptr, TRUE);
}

void COpenGLView::GrowSceneBounds(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax)
{
    CViewCamera::Instance().GrowSceneBounds(xmin, xmax, ymin, ymax, zmin, zmax);
}

void COpenGLView::PixelToWorld(POINT pt, float out[3])
{
    CViewCamera::Instance().PixelToWorld(pt, CurrentViewport(), out);
}

// ---- mouse --------------------------------------------------------------------

void COpenGLView::OnLButtonDown(UINT flags, CPoint point)
{
    CViewCamera& camera = CViewCamera::Instance();
    // The capture keeps moves and the release coming while the drag leaves the window.
    SetCapture();
    camera.buttonDown = camera.leftDown = 1;
    camera.lastPoint = point;
    // The tool bar gets the press first; a press it takes changes no mouse mode.
    if (!ToolBarMouseDown(point)) {
        const bool ctrl = (flags & MK_CONTROL) != 0;
        if (ctrl || camera.mouseMode == ID_MOUSE_ZOOMWINDOW) {
            // The pen is made once per drag and deleted in OnLButtonUp.
            if (!camera.rubberPen)
                camera.rubberPen = ::CreatePen(PS_SOLID, 1, kRubberBandColour);
        } else if (camera.mouseMode == 0) {
            // With no mode chosen, a plain left drag rotates.
            camera.mouseMode = ID_MOUSE_ROTATE;
        }
    }
    Default();
}

void COpenGLView::OnMouseMove(UINT flags, CPoint point)
{
    CViewCamera& camera = CViewCamera::Instance();
    // A button lit or unlit under the cursor is seen only after a redraw.
    if (ToolBarMouseMove(point))
        InvalidateRect(nullptr, FALSE);
    const GLViewport vp = CurrentViewport();
    if (camera.buttonDown && camera.leftDown) {
        const int mode = camera.mouseMode;
        if ((flags & MK_CONTROL) || mode == ID_MOUSE_ZOOMWINDOW) {
            // lastPoint stays at the press point during a rubber band drag, so OnLButtonUp reads
            // it as the rectangle's corner.
            DrawRubberBand(camera.lastPoint, point);  // from the press point
        } else if (IsRotateMode(mode) || IsPanMode(mode)) {
            // Rotate and pan are incremental: each move applies the step from lastPoint, then
            // lastPoint moves on.
            if (IsRotateMode(mode))
                camera.DragRotate(mode, camera.lastPoint, point, vp, m_trackball != 0);
            else
                camera.DragPan(mode, camera.lastPoint, point, vp);
            InvalidateRect(nullptr, FALSE);
            camera.lastPoint = point;
        } else {
            camera.lastPoint = point;
        }
    } else if (camera.buttonDown && camera.rightDown) {
        // A right drag always pans in ID_MOUSE_PAN mode, whatever mouseMode holds; pan[2] is
        // cleared before each step.
        camera.pan[2] = 0.0f;
        camera.DragPan(ID_MOUSE_PAN, camera.lastPoint, point, vp);
        InvalidateRect(nullptr, FALSE);
        camera.lastPoint = point;
    } else {
        if (m_showCursorPos == 1)
            ReportCursorPosition(point);
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    }
    Default();
}

void COpenGLView::ReportCursorPosition(POINT pt)
{
    float world[3];
    PixelToWorld(pt, world);
    // Zeroing the whole buffer makes the 255-byte copy into the slot carry zeros past the
    // terminator.
    std::memset(m_cursorText, 0, sizeof m_cursorText);
    std::snprintf(m_cursorText, sizeof m_cursorText, "x %.2f y %.2f z %.2f",
                  static_cast<double>(world[0]), static_cast<double>(world[1]),
                  static_cast<double>(world[2]));
    // The frame reads the text when it takes the posted message, maybe after
    // this view has changed or freed m_cursorText: post a copy that lives in
    // the process-wide ring instead.
    GLViewState& state = ViewState();
    char* slot = state.cursorTexts[state.nextCursorText];
    // The index wraps: after slot 63 the next report goes to slot 0, so the 65th report reuses the
    // first slot.
    state.nextCursorText = (state.nextCursorText + 1) % kCursorTextSlots;
    std::memcpy(slot, m_cursorText, kCursorTextLength);
    PostFrameNotify(VN_CURSOR_POSITION, slot);
}

void COpenGLView::OnLButtonUp(UINT flags, CPoint point)
{
    CViewCamera& camera = CViewCamera::Instance();
    // Read before lastPoint is overwritten; after a rubber band drag it is still the press point.
    const POINT dragStart = camera.lastPoint;
    camera.lastPoint = point;
    camera.buttonDown = camera.leftDown = 0;
    // A release taken by the tool bar returns early and keeps mouseMode.
    if (ToolBarMouseUp(point)) {
        ::ReleaseCapture();  // the mode picked on the tool bar serves the next drag
        Default();
        return;
    }
    if ((flags & MK_CONTROL) || camera.mouseMode == ID_MOUSE_ZOOMWINDOW) {
        if (camera.rubberPen) {
            // Then the pen is deleted, so the next rubber band press makes a new one.
            DrawRubberBand(point, point);  // erases the last rectangle
            ::DeleteObject(camera.rubberPen);
            camera.rubberPen = nullptr;
        }
        ZoomToRect(dragStart, point);
    }
    // Back to mode 0, so the next plain left drag rotates again.
    camera.mouseMode = 0;
    ::ReleaseCapture();
    Default();
}

void COpenGLView::OnRButtonDown(UINT, CPoint point)
{
    CViewCamera& camera = CViewCamera::Instance();
    SetCapture();
    camera.buttonDown = camera.rightDown = 1;
    camera.lastPoint = point;
    Default();
}

void COpenGLView::OnRButtonUp(UINT, CPoint point)
{
    CViewCamera& camera = CViewCamera::Instance();
    camera.lastPoint = point;
    camera.buttonDown = camera.rightDown = 0;
    // A right release also cancels a mode picked on the tool bar or with the Control key.
    camera.mouseMode = 0;
    ::ReleaseCapture();
    Default();
}

BOOL COpenGLView::OnMouseWheel(UINT, short delta, CPoint)
{
    // The raw wheel delta goes on unchanged; one notch is 120, like ZoomCommand's step.
    ZoomSteps(delta);
    return static_cast<BOOL>(Default());
}

void COpenGLView::DrawRubberBand(POINT start, POINT end)
{
    CViewCamera& camera = CViewCamera::Instance();
    WindowDCGuard dc(m_hWnd);
    if (!dc.get() || !camera.rubberPen)
        return;
    // Draws with GDI straight onto the window over the GL image; rubberRect holds the rectangle
    // drawn last.
    const int oldRop = ::SetROP2(dc.get(), R2_NOTXORPEN);
    // The null brush leaves the rectangle's inside untouched, so only the outline is inverted.
    HGDIOBJ oldBrush = ::SelectObject(dc.get(), ::GetStockObject(NULL_BRUSH));
    HGDIOBJ oldPen = ::SelectObject(dc.get(), camera.rubberPen);
    RECT& r = camera.rubberRect;
    ::Rectangle(dc.get(), r.left, r.top, r.right, r.bottom);  // NOTXOR: erases the last one
    r = RECT{start.x, start.y, end.x, end.y};
    ::Rectangle(dc.get(), r.left, r.top, r.right, r.bottom);
    ::SelectObject(dc.get(), oldBrush);
    ::SelectObject(dc.get(), oldPen);
    ::SetROP2(dc.get(), oldRop);
}

// ---- keys -----------------------------------------------------------------------

void COpenGLView::OnKeyDown(UINT ch, UINT, UINT)
{
    CViewCamera& camera = CViewCamera::Instance();
    switch (ch) {
    case VK_CONTROL:
    // The zoom-window mode set here lasts until the next left or right button release resets it.
    case VK_LCONTROL: SetMouseMode(ID_MOUSE_ZOOMWINDOW); break;
    case VK_ESCAPE: SendFrameNotifyInt(VN_LEAVE_FULLSCREEN, 0); break;
    case VK_F4: SendFrameNotifyInt(VN_ENTER_FULLSCREEN, 0); break;
    case VK_PRIOR: ZoomSteps(-kPageSteps); break;
    case VK_NEXT: ZoomSteps(kPageSteps); break;
    case VK_UP: ZoomSteps(-kWheelNotch); break;
    case VK_DOWN: ZoomSteps(kWheelNotch); break;
    case VK_LEFT:
    case VK_RIGHT:
        // The arrow turn acts only when trackball rotation is off.
        if (!m_trackball) {
            camera.TurnZ(ch == VK_LEFT ? kKeyTurnDegrees : -kKeyTurnDegrees);
            InvalidateRect(nullptr, TRUE);
        }
        break;
    default: break;
    }
    Default();
}

// ---- in-view tool bar ---------------------------------------------------------------

void COpenGLView::LayoutToolBar() { COpenGLToolBar::Instance().Layout(m_toolBarSide, CurrentViewport(), 0); }

void COpenGLView::ClearToolBar() { COpenGLToolBar::Instance().RemoveAll(); }

int COpenGLView::ToolBarMouseDown(POINT pt) { return COpenGLToolBar::Instance().OnMouseDown(pt, CurrentViewport()); }

int COpenGLView::ToolBarMouseUp(POINT pt)
{
    const int taken = COpenGLToolBar::Instance().OnMouseUp(pt, CurrentViewport());
    InvalidateRect(nullptr, TRUE);
    // UpdateWindow repaints at once, so the released button shows its new state before the command
    // goes on.
    UpdateWindow();
    return taken;
}

int COpenGLView::ToolBarMouseMove(POINT pt)
{
    return COpenGLToolBar::Instance().OnMouseMove(pt, CurrentViewport()) ? 1 : 0;
}

int COpenGLView::GetToolBarState() const { return COpenGLToolBar::Instance().GetState(); }

void COpenGLView::SetToolBarLabel(int group, int item, const char* text)
{
    COpenGLToolBar::Instance().SetLabel(group, item, text);
}

LRESULT COpenGLView::OnToolBarCommand(int code, int item)
{
    switch (code) {
    // Items are 1-based: item 1 maps to ID_VIEW_TOP, item 3 to ID_VIEW_TOP + 2; this relies on
    // consecutive view and mouse ids.
    case 2001: SetStandardView(ID_VIEW_TOP - 1 + item); break;
    case 2002: SetMouseMode(ID_MOUSE_PAN - 1 + item); break;
    case 2003: SetMouseMode(ID_MOUSE_ROTATE - 1 + item); break;
    case 2004:
        switch (item) {
        case 1: ZoomCommand(ID_ZOOM_ALL); break;
        case 3: ZoomCommand(ID_MOUSE_ZOOMWINDOW); break;
        case 4:
        case 5:
            for (int i = 0; i < kToolBarZoomRepeat; ++i)
                ZoomCommand(item == 4 ? ID_ZOOM_IN : ID_ZOOM_OUT);
            break;
        // Item 2 and unknown items go to ID_ZOOM_NONE, which does nothing.
        default: ZoomCommand(ID_ZOOM_NONE); break;
        }
        break;
    // An unknown code returns without a redraw.
    default: return 0;
    }
    InvalidateRect(nullptr, TRUE);
    return 0;
}

// ---- WM_VIEW_COMMAND ------------------------------------------------------------------

LRESULT COpenGLView::OnViewCommand(WPARAM wParam, LPARAM lParam)
{
    const int code = static_cast<int>(wParam);
    const int value = static_cast<int>(lParam);
    // The colours take the whole lParam as a COLORREF; other values are cut to int. These tests
    // come before the tool bar range test, so a code matched here never reaches OnToolBarCommand.
    if (code == VP_BACKGROUND_COLOR1 || code == VP_BACKGROUND_COLOR2)
        SetParam(code, 0, 0.0f, static_cast<COLORREF>(lParam));
    else if (code == VC_END_FRAME)
        EndFrame();
    else if (code == VC_IGNORED_A || code == VC_IGNORED_B)
        ;  // the tool bar side only changes with the settings
    else if (code >= VC_TOOLBAR_FIRST && code <= VC_TOOLBAR_LAST)
        OnToolBarCommand(code, value);
    else
        SetParam(code, value, 0.0f, 0);
    // Every command but the frame's end changes what is shown: without a
    // redraw the change stayed invisible until something else repainted.
    if (code != VC_END_FRAME)
        InvalidateRect(nullptr, FALSE);
    return 0;
}
