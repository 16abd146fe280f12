#include "OpenGLView.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>

#include "GLViewState.h"
#include "MsgMacros.h"
#include "OpenGLEnvSet.h"
#include "OpenGLState.h"
#include "OpenGLToolBar.h"
#include "RenderMode.h"

static_assert(sizeof(GLViewState::cursorTexts) ==
                  COpenGLView::kCursorTextSlots * COpenGLView::kCursorTextLength,
              "cursor text ring");

GLViewState& ViewState()
{
    static GLViewState state;
    return state;
}

namespace {
const int kCreateFailed = -1;
const int kDefaultFontSize = 12;

// Keeps the frame counter up while OnDraw runs, so that ReleaseCurrent from
// a scene hook cannot take the context away from the overlay and the swap.
class FrameScope {
public:
    FrameScope() { ++ViewState().frameDepth; }
    ~FrameScope() { --ViewState().frameDepth; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
};
}  // namespace

IMPLEMENT_DYNCREATE(COpenGLView, CView)

BEGIN_MESSAGE_MAP(COpenGLView, CView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(WM_VIEW_COMMAND, OnViewCommand)
END_MESSAGE_MAP()

COpenGLView::COpenGLView() = default;

COpenGLView::~COpenGLView()
{
    // The GDI font of the text font goes once, here or in its own destructor.
    m_textFont.DeleteFont();
}

BOOL COpenGLView::PreCreateWindow(CREATESTRUCTA& cs)
{
    cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return CView::PreCreateWindow(cs);
}

BOOL COpenGLView::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- creation and destruction ----------------------------------------------

void COpenGLView::SetDefaultParams()
{
    m_backgroundStyle = 3;
    m_backgroundColor1 = 0xAA9A64;
    m_backgroundColor2 = 0xDCDCDC;
    m_fontSize = kDefaultFontSize;
    m_antiAlias = 1;
    m_trackball = 0;
    m_perspective = 0;
    m_initialPanY = 0.0f;
    m_renderMode = 0;
    m_initialView = 6;
    m_axisIconShow = 1;
    m_axisIconSize = 20;
    m_axisIconCorner = 0;
    m_axisIconStyle = 0;
    m_showFps = 0;
    m_rulerOff = m_rulerZPos = m_rulerNoLabel = m_rulerNoTick = 0;
    m_toolBarHidden = 0;
    m_toolBarSide = 3;
    m_toolBarNoLabel = 0;
    m_showCursorPos = 1;
    m_backgroundOff = 0;
    m_language = 1033;
}

int COpenGLView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == kCreateFailed)
        return kCreateFailed;
    SetDefaultParams();
    CViewCamera::Instance().Reset();
    if (!CreateRenderingContext())
        return kCreateFailed;
    std::memset(m_cursorText, 0, sizeof m_cursorText);
    return 0;
}

// Device context, pixel format, palette, context and the first font. On
// any failure everything made so far is released again, so that the
// WM_DESTROY that follows a failed WM_CREATE finds nothing to touch.
bool COpenGLView::CreateRenderingContext()
{
    GLViewState& state = ViewState();
    COpenGLEnvSet& env = COpenGLEnvSet::Instance();
    state.dc = std::make_unique<CClientDC>(this);
    const HDC hdc = state.dc->GetSafeHdc();
    bool ok = env.SetupPixelFormat(hdc) >= 0;
    if (ok) {
        env.SetupPalette(hdc);
        state.context = env.CreateContext(hdc);
        ok = state.context != nullptr;
    }
    if (ok) {
        CreateFonts(0, 0, kDefaultFontSize);
        // A driver without bitmap glyphs may still make polygon ones; the
        // rulers, the axis icon and the scene's diagrams can label with those.
        if (!m_bitmapFont)
            CreateFonts(1, 0, kDefaultFontSize);
        ok = m_bitmapFont != nullptr || m_outlineFont != nullptr;
    }
    if (!ok) {
        ReleaseRenderingContext();
        return false;
    }
    CViewCamera::Instance().lastPoint = POINT{0, 0};
    OnInitGL();
    return true;
}

void COpenGLView::ReleaseRenderingContext()
{
    GLViewState& state = ViewState();
    EnsureCurrent();
    DeleteFonts();  // their lists belong to the view's context
    if (state.context) {
        if (wglGetCurrentContext() == state.context)
            wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(state.context);
        state.context = nullptr;
    }
    state.madeCurrent = 0;
    if (state.dc) {
        ::SelectPalette(state.dc->GetSafeHdc(), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)),
                        FALSE);
        COpenGLEnvSet::Instance().ReleasePalette();
        state.dc.reset();
    }
}

void COpenGLView::OnDestroy()
{
    GLViewState& state = ViewState();
    if (state.dc && state.context)
        ::SwapBuffers(state.dc->GetSafeHdc());
    ReleaseRenderingContext();
    ClearToolBar();
    state.fullScreen = 0;
    CView::OnDestroy();
}

void COpenGLView::OnInitGL()
{
    CViewCamera::Instance().mouseMode = 0;
    glPointSize(1.0f);
    glEnable(GL_DEPTH_TEST);
    SetRenderMode(m_renderMode);
    COpenGLState().InitEnvironment(m_antiAlias);
}

void COpenGLView::ResetGL()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    OnInitGL();
    InvalidateRect(nullptr, TRUE);
}

// ---- context ------------------------------------------------------------------

HGLRC COpenGLView::GetGLContext() const { return ViewState().context; }

// Only a call that switched the context marks it for ReleaseCurrent; a
// context that was current already is left as it was found.
BOOL COpenGLView::MakeCurrent()
{
    bool switched = false;
    const bool current = EnsureCurrent(&switched);
    if (switched)
        ViewState().madeCurrent = 1;
    return current ? TRUE : FALSE;
}

void COpenGLView::ReleaseCurrent()
{
    GLViewState& state = ViewState();
    // Inside a frame the overlay passes and the swap still need the context:
    // a scene hook's release waits for nothing and is simply dropped.
    if (!state.madeCurrent || state.frameDepth > 0)
        return;
    wglMakeCurrent(nullptr, nullptr);
    state.madeCurrent = 0;
}

bool COpenGLView::EnsureCurrent(bool* switchedOut)
{
    GLViewState& state = ViewState();
    if (!state.context || !state.dc)
        return false;
    const HDC hdc = state.dc->GetSafeHdc();
    if (wglGetCurrentContext() == state.context && wglGetCurrentDC() == hdc)
        return true;
    if (switchedOut)
        *switchedOut = true;
    return wglMakeCurrent(hdc, state.context) != FALSE;
}

void COpenGLView::SwapGLBuffers()
{
    GLViewState& state = ViewState();
    if (!state.dc)
        return;
    glFlush();
    ::SwapBuffers(state.dc->GetSafeHdc());
}

void COpenGLView::EndFrame()
{
    if (!EnsureCurrent())
        return;
    glGetError();  // read and dropped once a frame
    if (m_capture) {
        GLint vp[4] = {};
        glGetIntegerv(GL_VIEWPORT, vp);
        m_capture->width = vp[2];
        m_capture->height = vp[3];
        m_capture->rgba.assign(static_cast<size_t>(vp[2]) * vp[3] * 4, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(vp[0], vp[1], vp[2], vp[3], GL_RGBA, GL_UNSIGNED_BYTE, m_capture->rgba.data());
        m_capture = nullptr;
    }
    SwapGLBuffers();
}

// ---- size -----------------------------------------------------------------------

void COpenGLView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A minimised view reports zero sizes: the viewport keeps its last size.
    if (cx > 0 && cy > 0 && EnsureCurrent())
        OnSetViewport(cx, cy);
    GLViewState& state = ViewState();
    if (cx == GetSystemMetrics(SM_CXSCREEN) && cy == GetSystemMetrics(SM_CYSCREEN)) {
        state.fullScreen = 1;
        if (m_toolBarHidden != 1)
            LayoutToolBar();
    } else if (state.fullScreen == 1) {
        ClearToolBar();
        state.fullScreen = 0;
    }
    m_redrawAfterResize = true;
    InvalidateRect(nullptr, TRUE);
}

void COpenGLView::OnSetViewport(int cx, int cy) { glViewport(0, 0, cx, cy); }

GLViewport COpenGLView::CurrentViewport() const
{
    GLViewport vp;
    if (ViewState().context && wglGetCurrentContext() == ViewState().context) {
        GLint v[4] = {};
        glGetIntegerv(GL_VIEWPORT, v);
        vp.x = v[0], vp.y = v[1], vp.w = v[2], vp.h = v[3];
    } else {
        RECT rc = {};
        ::GetClientRect(m_hWnd, &rc);
        vp.w = rc.right, vp.h = rc.bottom;
    }
    return vp;
}

// ---- the frame ------------------------------------------------------------------

void COpenGLView::OnDraw(CDC*)
{
    FrameScope frame;
    if (!EnsureCurrent())
        return;  // no context (creation failed): nothing to draw with
    glClearColor(ColorRed(m_backgroundColor1), ColorGreen(m_backgroundColor1),
                 ColorBlue(m_backgroundColor1), 0.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    SetRenderMode(m_renderMode);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    SetupProjection();
    BeginScene();
    ApplyModelView();
    if (!m_rulerOff)
        DrawRulerPass();
    OnDrawScene();
    OnDrawAfterScene();
    GLViewState& state = ViewState();
    glGetDoublev(GL_MODELVIEW_MATRIX, state.drawModelView);
    glGetDoublev(GL_PROJECTION_MATRIX, state.drawProjection);
    Begin2D();
    OnDrawOverlay();
    if (!m_toolBarHidden)
        DrawToolBar();
    if (m_axisIconShow)
        DrawAxisIconPass();
    if (m_showFps == 1)
        DrawFrameRate();
    EndFrame();
    // A software renderer without direct rendering (Mesa's llvmpipe on an X
    // server without DRI) takes a window's new size only at the swap after
    // the resize, so the first frame after it came out at the old size: the
    // view stayed black after start until something else repainted it.
    if (m_redrawAfterResize) {
        m_redrawAfterResize = false;
        InvalidateRect(nullptr, FALSE);
    }
}

void COpenGLView::SetupProjection()
{
    CViewCamera& camera = CViewCamera::Instance();
    const GLViewport vp = CurrentViewport();
    const bool perspective = m_perspective != 0;
    camera.ComputeProjection(vp, perspective);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (m_backgroundStyle > 0 && m_backgroundOff != 1)
        DrawBackground(vp);
    glViewport(vp.x, vp.y, vp.w, vp.h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (perspective) {
        const double m = camera.CentreFrustum();
        glFrustum(camera.left, camera.right, camera.bottom, camera.top, camera.nearDist, camera.farDist);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // At the scene's depth the perspective view shows what the
        // orthographic one shows.
        glTranslated(-camera.frustumCentre[0] * m, -camera.frustumCentre[1] * m, -camera.nearDist * m);
        glScaled(m, m, m);
    } else {
        glOrtho(camera.left, camera.right, camera.bottom, camera.top, camera.nearDist, camera.farDist);
        SetOrthoBox(camera.left, camera.right, camera.bottom, camera.top, camera.nearDist, camera.farDist);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
}

// The gradient behind the scene, in window pixels. The model-view is set
// to the identity here too: the last frame's overlay hook may have left
// anything on it.
void COpenGLView::DrawBackground(const GLViewport& vp)
{
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    gluOrtho2D(vp.x, vp.w, vp.y, vp.h);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const int rect[4] = {vp.x, vp.y, vp.w, vp.h};
    m_shape.Gradient2D(m_backgroundStyle, m_backgroundColor1, m_backgroundColor2, rect);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

void COpenGLView::ApplyModelView()
{
    CViewCamera& camera = CViewCamera::Instance();
    const float s = camera.scale[2];
    glScalef(s, s, s);
    glTranslatef(camera.pan[0], camera.pan[1], camera.pan[2]);
    camera.BuildRotation(m_trackball != 0);
    glMultMatrixf(camera.rotation);
    GLViewState& state = ViewState();
    glGetDoublev(GL_PROJECTION_MATRIX, state.viewProjection);
    glGetDoublev(GL_MODELVIEW_MATRIX, state.viewModelView);
}

void COpenGLView::OnDrawAfterScene() {}
void COpenGLView::OnDrawOverlay() {}
void COpenGLView::OnDrawScene() {}

void COpenGLView::SetRenderMode(int mode) { ApplyRenderMode(mode); }
void COpenGLView::BeginScene() { ApplySceneStart(); }

void COpenGLView::Begin2D()
{
    GLint v[4] = {};
    glGetIntegerv(GL_VIEWPORT, v);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(v[0], v[2], v[1], v[3]);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void COpenGLView::SetOrthoBox(float left, float right, float bottom, float top, float zNear, float zFar)
{
    float* box = ViewState().orthoBox;
    box[0] = left, box[1] = right, box[2] = bottom, box[3] = top, box[4] = zNear, box[5] = zFar;
}

void COpenGLView::ApplyPickProjection(int reload)
{
    GLViewState& state = ViewState();
    if (reload == 0 && state.pickProjectionDone)
        return;
    state.pickProjectionDone = 1;
    glEnable(GL_DEPTH_TEST);
    const float* b = state.orthoBox;
    glOrtho(b[0], b[1], b[2], b[3], b[4], b[5]);
    if (reload == 1) {
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixd(state.viewProjection);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixd(state.viewModelView);
    }
}

void COpenGLView::PixelToRay(int x, int y, double nearPt[3], double farPt[3])
{
    GLint v[4] = {};
    glGetIntegerv(GL_VIEWPORT, v);
    glEnable(GL_DEPTH_TEST);
    const double wy = (y == v[3]) ? 1.0 : static_cast<double>(v[3] - y);
    const GLViewState& state = ViewState();
    gluUnProject(x, wy, 0.0, state.drawModelView, state.drawProjection, v, &nearPt[0], &nearPt[1],
                 &nearPt[2]);
    gluUnProject(x, wy, 1.0, state.drawModelView, state.drawProjection, v, &farPt[0], &farPt[1],
                 &farPt[2]);
}

// ---- frame notifications -----------------------------------------------------------

void COpenGLView::PostFrameNotify(int code, const void* pointer)
{
    ::PostMessageA(::GetParent(m_hWnd), WM_FRAME_NOTIFY, static_cast<WPARAM>(code),
                   reinterpret_cast<LPARAM>(pointer));
}

LRESULT COpenGLView::SendFrameNotifyInt(int code, int value)
{
    return ::SendMessageA(::GetParent(m_hWnd), WM_FRAME_NOTIFY, static_cast<WPARAM>(code),
                          static_cast<LPARAM>(value));
}

LRESULT COpenGLView::SendFrameNotifyFloat(int code, float value)
{
    DWORD bits = 0;
    std::memcpy(&bits, &value, sizeof bits);  // the float's bits, zero-extended
    return ::SendMessageA(::GetParent(m_hWnd), WM_FRAME_NOTIFY, static_cast<WPARAM>(code),
                          static_cast<LPARAM>(bits));
}

LRESULT COpenGLView::SendFrameNotifyPtr(int code, const void* pointer)
{
    return ::SendMessageA(::GetParent(m_hWnd), WM_FRAME_NOTIFY, static_cast<WPARAM>(code),
                          reinterpret_cast<LPARAM>(pointer));
}
