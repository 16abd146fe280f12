#pragma once
// COpenGLView: the base of every 3-D view of the workbench, a CView whose
// window carries an OpenGL 1.1 rendering context. It renders each frame in
// one fixed order (background, camera, rulers, the scene hooks, the 2-D
// overlays, the in-view tool bar, the axis icon, the frame rate, the swap),
// keeps the view parameters that the application sets, turns mouse, wheel
// and key input into camera changes and reports to its parent frame with
// WM_FRAME_NOTIFY.
//
// One live view per process: the context, its device context, the camera,
// the tool bar and the render state are module-wide.
#include <windows.h>

#include <memory>
#include <vector>

#include "ClientDC.h"
#include "View.h"

#include "GLViewDefs.h"
#include "OpenGLShape.h"
#include "ViewCamera.h"
#include "WGLBitmapFont.h"
#include "WGLChnFont.h"
#include "WGLOutlineFont.h"

// Pixels of one frame read back before the swap: RGBA rows bottom-up.
struct GLFrameImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

class COpenGLView : public CView {
    DECLARE_DYNCREATE(COpenGLView)
public:
    COpenGLView();
    ~COpenGLView() override;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void OnDraw(CDC* dc) override;

    // ---- hooks for the scene view, in this order after CView's slots ----
    virtual void OnInitGL();                    // GL state once the context exists
    virtual void OnSetViewport(int cx, int cy); // a new client size
    virtual void OnDrawAfterScene();            // after the scene, 3-D matrices set
    virtual void OnDrawOverlay();               // 2-D, window pixels, origin bottom-left
    virtual void OnDrawScene();                 // the 3-D scene
    virtual void ResetGL();

    // ---- parameters (VP_ codes) and queries (VQ_ codes) ----
    void SetParam(int code, int value, float fvalue, COLORREF colour);
    void GetParam(int code, int* outInt, float* outVec, double* outMatrix);
    // GetParam(VQ_FONT_SIZE)'s choice for a desktop whose right edge is `right`.
    static int FontSizeForDesktop(int right);

    // ---- context ----
    HGLRC GetGLContext() const;
    CWGLOutlineFont* GetOutlineFont() const { return m_outlineFont.get(); }
    CWGLBitmapFont* GetBitmapFont() const { return m_bitmapFont.get(); }
    BOOL MakeCurrent();
    void ReleaseCurrent();
    void SwapGLBuffers();
    void EndFrame();
    // Reads the next frame back into `image` right before its swap (a
    // snapshot of the view); null cancels a pending request.
    void CaptureNextFrame(GLFrameImage* image) { m_capture = image; }

    // ---- matrices and picking ----
    void Begin2D();
    void SetOrthoBox(float left, float right, float bottom, float top, float zNear, float zFar);
    void ApplyPickProjection(int reload);
    void PixelToRay(int x, int y, double nearPt[3], double farPt[3]);

    // ---- render state ----
    void SetRenderMode(int mode);
    void BeginScene();

    // ---- camera ----
    void SetStandardView(int id);
    void SetMouseMode(int id);
    void ZoomCommand(int id);
    void ZoomSteps(int delta);
    void ZoomToRect(POINT p1, POINT p2);
    void GrowSceneBounds(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax);
    void SetupProjection();
    void ApplyModelView();
    void PixelToWorld(POINT pt, float out[3]);

    // ---- fonts and text (window pixels) ----
    void CreateFonts(int kind, int face, int size);
    void DrawTextAt(int x, int yFromTop, const char* text, COLORREF colour);
    void DrawTextRaster(int x, int y, const char* text, COLORREF colour);
    void DrawTextChn(int x, int y, const char* text);
    void DrawTextChnAt(int x, int y, const char* text, COLORREF colour);
    void DrawLabel(int x, int y, const char* text, COLORREF colour);

    // ---- in-view tool bar ----
    void LayoutToolBar();
    void ClearToolBar();
    int ToolBarMouseDown(POINT pt);
    int ToolBarMouseUp(POINT pt);
    int ToolBarMouseMove(POINT pt);
    void DrawToolBar();
    int GetToolBarState() const;
    void SetToolBarLabel(int group, int item, const char* text);
    LRESULT OnToolBarCommand(int code, int item);

    // ---- overlay passes of the frame ----
    void DrawRulerPass();
    void DrawAxisIconPass();
    void DrawFrameRate();

    // ---- reports to the parent frame (WM_FRAME_NOTIFY) ----
    void PostFrameNotify(int code, const void* pointer);
    LRESULT SendFrameNotifyInt(int code, int value);
    LRESULT SendFrameNotifyFloat(int code, float value);
    LRESULT SendFrameNotifyPtr(int code, const void* pointer);

    // The texts posted with VN_CURSOR_POSITION live in a ring of this many
    // process-lifetime slots, so a posted pointer stays valid after the view
    // is gone and is not rewritten before many later moves were handled.
    static constexpr int kCursorTextSlots = 64;
    static constexpr int kCursorTextLength = 255;

protected:
    // Message map handlers; a derived view calls them from its own.
    afx_msg int OnCreate(LPCREATESTRUCT cs);               // WM_CREATE
    afx_msg void OnDestroy();                              // WM_DESTROY
    afx_msg BOOL OnEraseBkgnd(CDC* dc);                    // WM_ERASEBKGND
    afx_msg void OnLButtonDown(UINT flags, CPoint point);  // WM_LBUTTONDOWN
    afx_msg void OnLButtonUp(UINT flags, CPoint point);    // WM_LBUTTONUP
    afx_msg void OnMouseMove(UINT flags, CPoint point);    // WM_MOUSEMOVE
    afx_msg void OnRButtonDown(UINT flags, CPoint point);  // WM_RBUTTONDOWN
    afx_msg void OnRButtonUp(UINT flags, CPoint point);    // WM_RBUTTONUP
    afx_msg void OnSize(UINT type, int cx, int cy);        // WM_SIZE
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);          // WM_KEYDOWN
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);  // WM_MOUSEWHEEL
    afx_msg LRESULT OnViewCommand(WPARAM code, LPARAM value);          // WM_VIEW_COMMAND

    DECLARE_MESSAGE_MAP()

    std::unique_ptr<CWGLOutlineFont> m_outlineFont;  // null unless created
    std::unique_ptr<CWGLBitmapFont> m_bitmapFont;    // null unless created
    CWGLChnFont m_textFont;
    COpenGLShape m_shape;                      // the background gradient

    // View parameters (defaults set again by OnCreate).
    int m_backgroundStyle = 3;
    COLORREF m_backgroundColor1 = 0xAA9A64;
    COLORREF m_backgroundColor2 = 0xDCDCDC;
    int m_fontSize = 12;
    int m_antiAlias = 1;
    int m_trackball = 0;
    int m_perspective = 0;
    float m_initialPanY = 0.0f;
    int m_renderMode = 0;
    int m_initialView = 6;
    int m_axisIconShow = 1;
    int m_axisIconSize = 20;
    int m_axisIconCorner = 0;
    int m_axisIconStyle = 0;
    int m_showFps = 0;
    int m_rulerOff = 0;
    int m_rulerZPos = 0;
    int m_rulerNoLabel = 0;
    int m_rulerNoTick = 0;
    int m_toolBarHidden = 0;
    bool m_redrawAfterResize = false;  // one more frame follows the first after a resize
    int m_toolBarSide = 3;
    int m_toolBarNoLabel = 0;
    int m_showCursorPos = 1;
    int m_backgroundOff = 0;
    int m_language = 1033;

    char m_cursorText[kCursorTextLength] = "";

private:
    void SetDefaultParams();
    bool CreateRenderingContext();
    void ReleaseRenderingContext();
    void DeleteFonts();
    GLViewport CurrentViewport() const;
    void DrawBackground(const GLViewport& vp);
    void DrawRubberBand(POINT start, POINT end);
    void ReportCursorPosition(POINT pt);
    void PrintRaster(int x, int y, const char* text, COLORREF colour);
    // Makes the view's context current for a frame or a swap; false when the
    // view has none. `switchedOut` (if given) is set when wglMakeCurrent was
    // called, whatever it returned; it is left alone otherwise.
    bool EnsureCurrent(bool* switchedOut = nullptr);

    GLFrameImage* m_capture = nullptr;  // not owned
};
