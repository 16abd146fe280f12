// COpenGLView: parameters, fonts, text and the overlay passes.
#include "OpenGLView.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "GLViewState.h"
#include "OpenGLBaseAxisIcon.h"
#include "OpenGLBaseRuler.h"
#include "OpenGLState.h"
#include "OpenGLToolBar.h"

namespace {
// Value of m_language that sends DrawLabel to the Chinese text font instead of the raster bitmap
// font.
const int kLanguageChinese = 2052;
// PrintRaster draws at most this many bytes of a text. A longer text is cut there, and a shorter
// one stops at its terminator.
const size_t kMaxTextLength = 511;
// Colour of toolbar hover labels. Only the raster path of DrawLabel uses it.
const COLORREF kLabelColour = 0xC0C0C0;
const int kMinAxisIconSize = 6;  // sizes of 5 and less are refused
const char* const kFaceNames[] = {"Arial", "Courier", "SansSerif", "Terminal", "Times New Roman",
                                  "Roman Regular"};
const char kSimSunGbk[] = "\xCB\xCE\xCC\xE5";  // the face name SimSun in code page 936

// Indices 1 to 5 pick the matching entry, while 0 and anything out of range fall back to Arial.
// For example, 3 gives "Terminal" and 7 gives "Arial".
const char* FaceName(int face) { return face >= 1 && face <= 5 ? kFaceNames[face] : kFaceNames[0]; }

// Lighting and line width as they were, given back at the end of a pass.
class OverlayStateGuard {
public:
    // Captures lighting and line width before forcing width 1 and lighting off, so overlay lines
    // are drawn unlit and one pixel wide.
    OverlayStateGuard() : m_lighting(glIsEnabled(GL_LIGHTING)), m_lineWidth(COpenGLState().GetLineWidth())
    {
        COpenGLState().SetLineWidth(1.0f);
        glDisable(GL_LIGHTING);
    }
    // Lighting is re-enabled only if it was on when the guard was made. The saved line width is
    // put back in every case.
    ~OverlayStateGuard()
    {
        COpenGLState().SetLineWidth(m_lineWidth);
        if (m_lighting)
            glEnable(GL_LIGHTING);
    }
    // Copying is deleted so exactly one object performs the restore for each capture.
    OverlayStateGuard(const OverlayStateGuard&) = delete;
    OverlayStateGuard& operator=(const OverlayStateGuard&) = delete;

private:
    GLboolean m_lighting;
    float m_lineWidth;
};

// Window-pixel matrices for one text, the caller's matrices given back:
// popping restores the model-view the caller had, whatever it was.
class PixelMatrices {
public:
    // Pushes both matrices and loads an orthographic projection over the viewport, so (x, y)
    // become window pixels from the bottom-left. For example, viewport {0, 0, 800, 600} gives
    // gluOrtho2D(0, 800, 0, 600). GL_MODELVIEW is current when it returns.
    PixelMatrices()
    {
        GLint v[4] = {};
        glGetIntegerv(GL_VIEWPORT, v);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluOrtho2D(v[0], v[2], v[1], v[3]);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
    }
    // Pops projection and then model-view, relying on the pushes of the constructor, and leaves
    // GL_MODELVIEW current.
    ~PixelMatrices()
    {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    PixelMatrices(const PixelMatrices&) = delete;
    PixelMatrices& operator=(const PixelMatrices&) = delete;
};
}  // namespace

// ---- parameters ----------------------------------------------------------------

void COpenGLView::SetParam(int code, int value, float fvalue, COLORREF colour)
{
    // The code picks which of value, fvalue or colour is read; the other two are ignored and
    // unknown codes change nothing. The scale and rotation codes go to the shared camera singleton
    // rather than to this view.
    CViewCamera& camera = CViewCamera::Instance();
    switch (code) {
    case VP_BACKGROUND_STYLE: m_backgroundStyle = value; break;
    case VP_BACKGROUND_COLOR1: m_backgroundColor1 = colour; break;
    case VP_BACKGROUND_COLOR2: m_backgroundColor2 = colour; break;
    case VP_FONT_SIZE: m_fontSize = value; break;
    case VP_ANTIALIAS: m_antiAlias = value; break;
    case VP_TRACKBALL: m_trackball = value; break;
    case VP_PERSPECTIVE: m_perspective = value; break;
    case VP_INITIAL_PAN_Y: m_initialPanY = fvalue; break;
    case VP_RENDER_MODE: m_renderMode = value; break;
    case VP_INITIAL_VIEW: m_initialView = value; break;
    case VP_AXISICON_SHOW: m_axisIconShow = value; break;
    case VP_AXISICON_SIZE:
        // Sizes below 6 leave the previous size in place.
        if (value >= kMinAxisIconSize)
            m_axisIconSize = value;
        break;
    case VP_AXISICON_CORNER: m_axisIconCorner = value; break;
    case VP_AXISICON_STYLE: m_axisIconStyle = value; break;
    case VP_SHOW_FPS: m_showFps = value; break;
    case VP_RULER_OFF: m_rulerOff = value; break;
    case VP_RULER_ZPOS: m_rulerZPos = value; break;
    case VP_RULER_NOLABEL: m_rulerNoLabel = value; break;
    case VP_RULER_NOTICK: m_rulerNoTick = value; break;
    case VP_TOOLBAR_HIDDEN: m_toolBarHidden = value; break;
    case VP_TOOLBAR_SIDE: m_toolBarSide = value; break;
    case VP_TOOLBAR_NOLABEL: m_toolBarNoLabel = value; break;
    case VP_SHOW_CURSORPOS: m_showCursorPos = value; break;
    case VP_BACKGROUND_OFF: m_backgroundOff = value; break;
    case VP_LANGUAGE: m_language = value; break;
    // A zero scale (as WM_VIEW_COMMAND, which carries no float, would give)
    // is refused by the camera: it would collapse the depth range.
    case VP_SCALE: camera.SetScale(fvalue); break;
    // The camera's angle indices 0, 1 and 2 are the X, Y and Z axes.
    case VP_ROTATE_X: camera.SetAngle(0, fvalue); break;
    case VP_ROTATE_Y: camera.SetAngle(1, fvalue); break;
    case VP_ROTATE_Z: camera.SetAngle(2, fvalue); break;
    default: break;
    }
}

// Maps the desktop's right edge to a point size. For example, 1366 gives 13 and 2560 gives 15.
int COpenGLView::FontSizeForDesktop(int right)
{
    if (right <= 1024)
        return 11;
    if (right <= 1280)
        return 12;
    if (right <= 1680)
        return 13;
    if (right <= 1920)
        return 14;
    return 15;
}

// Each code writes to one out pointer only, which must hold its count: one int, 3 or 6 floats, or
// 16 doubles. Unknown codes write nothing.
void COpenGLView::GetParam(int code, int* outInt, float* outVec, double* outMatrix)
{
    const CViewCamera& camera = CViewCamera::Instance();
    const GLViewState& state = ViewState();
    switch (code) {
    case VQ_FULLSCREEN: *outInt = state.fullScreen; break;
    case VQ_FONT_SIZE: {
        RECT desktop = {};
        ::GetWindowRect(::GetDesktopWindow(), &desktop);
        *outInt = m_fontSize > 0 ? m_fontSize : FontSizeForDesktop(desktop.right);
        break;
    }
    case VQ_FONT_SIZE_STORED: *outInt = m_fontSize; break;
    case VQ_UNITS_PER_PIXEL:
        // Units per pixel of X and Y, with the Z scale packed into the third slot.
        outVec[0] = camera.unitsPerPixel[0], outVec[1] = camera.unitsPerPixel[1];
        outVec[2] = camera.scale[0];
        break;
    case VQ_SCALES: std::memcpy(outVec, camera.scale, 3 * sizeof(float)); break;
    case VQ_PANS: std::memcpy(outVec, camera.pan, 3 * sizeof(float)); break;
    case VQ_PROJECTION_BOX:
        outVec[0] = camera.left, outVec[1] = camera.right;
        outVec[2] = camera.bottom, outVec[3] = camera.top;
        // The last two slots are the scene's Z extents, not the near and far distances.
        outVec[4] = camera.extents[4], outVec[5] = camera.extents[5];
        break;
    case VQ_ORTHO_BOX: std::memcpy(outVec, state.orthoBox, 6 * sizeof(float)); break;
    case VQ_MODELVIEW_MATRIX: std::memcpy(outMatrix, state.viewModelView, 16 * sizeof(double)); break;
    case VQ_PROJECTION_MATRIX: std::memcpy(outMatrix, state.viewProjection, 16 * sizeof(double)); break;
    case VQ_AXISICON_EXTENT: *outInt = m_axisIconShow ? m_axisIconSize : 0; break;
    // Hidden value 1 reports 0 without asking GetToolBarState.
    case VQ_TOOLBAR_STATE: *outInt = m_toolBarHidden == 1 ? 0 : GetToolBarState(); break;
    default: break;
    }
}

// ---- fonts -------------------------------------------------------------------------

void COpenGLView::DeleteFonts()
{
    // Only the bitmap and outline fonts are released; m_textFont is left as it is.
    m_outlineFont.reset();
    m_bitmapFont.reset();
}

void COpenGLView::CreateFonts(int kind, int face, int size)
{
    // The fonts made before go with their display lists: a second call
    // leaves only what it makes.
    DeleteFonts();
    // Without a DC a null HDC is handed to the font constructors.
    const GLViewState& state = ViewState();
    const HDC hdc = state.dc ? state.dc->GetSafeHdc() : nullptr;
    // Kind 0 makes a bitmap font, kind 1 an outline font, and any other kind builds the text font
    // in SimSun whatever the face. A font whose list base comes back 0 is dropped at once, so both
    // pointers end up null.
    if (kind == 0) {
        m_bitmapFont = std::make_unique<CWGLBitmapFont>(hdc, FaceName(face), size);
        if (m_bitmapFont->GetBase() == 0)
            DeleteFonts();
    } else if (kind == 1) {
        m_outlineFont = std::make_unique<CWGLOutlineFont>(hdc, FaceName(face), size);
        if (m_outlineFont->GetBase() == 0)
            DeleteFonts();
    } else {
        m_textFont.CreateFont(kSimSunGbk, size);
    }
}

// ---- text ---------------------------------------------------------------------------

void COpenGLView::PrintRaster(int x, int y, const char* text, COLORREF colour)
{
    // Null or empty text draws nothing and leaves the depth test untouched.
    if (!text || !*text)
        return;
    // The bounded copy hands Print a terminated string even when text has no terminator within 511
    // bytes.
    const std::string shown(text, strnlen(text, kMaxTextLength));
    // The depth test is off when this returns; callers that need it turn it back on.
    glDisable(GL_DEPTH_TEST);
    {
        PixelMatrices pixels;
        // Alpha 0.8 only shows as translucency where blending is enabled.
        glColor4f(ColorRed(colour), ColorGreen(colour), ColorBlue(colour), 0.8f);
        glRasterPos2d(x, y);
        if (m_bitmapFont)
            m_bitmapFont->Print(shown.c_str());
    }
    glDisable(GL_DEPTH_TEST);
}

// Turns a y measured from the top into GL's bottom-up y and keeps the baseline at least one font
// size above the bottom. For example, height 600 and yFromTop 595 give 5, which is raised to
// m_fontSize.
void COpenGLView::DrawTextAt(int x, int yFromTop, const char* text, COLORREF colour)
{
    GLint v[4] = {};
    glGetIntegerv(GL_VIEWPORT, v);
    int y = v[3] - yFromTop;
    if (y < m_fontSize)
        y = m_fontSize;
    PrintRaster(x, y, text, colour);
}

void COpenGLView::DrawTextRaster(int x, int y, const char* text, COLORREF colour)
{
    PrintRaster(x, y, text, colour);
}

void COpenGLView::DrawTextChn(int x, int y, const char* text)
{
    // Lighting, depth test and texturing are saved, and each is re-enabled afterwards only if it
    // was on. The colour comes from m_textFont, and x and y are window pixels.
    const GLboolean lighting = glIsEnabled(GL_LIGHTING);
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    {
        PixelMatrices pixels;
        // Texturing is switched off while the text font draws and restored before the matrices are
        // popped.
        glDisable(GL_TEXTURE_2D);
        m_textFont.DrawText(x, y, text);
        if (texturing)
            glEnable(GL_TEXTURE_2D);
    }
    if (depth)
        glEnable(GL_DEPTH_TEST);
    if (lighting)
        glEnable(GL_LIGHTING);
}

void COpenGLView::DrawTextChnAt(int x, int y, const char* text, COLORREF)
{
    DrawTextChn(x, y, text);  // the text font's own colour applies
}

void COpenGLView::DrawLabel(int x, int y, const char* text, COLORREF colour)
{
    // The language chooses the font path; colour is used only on the raster path.
    if (m_language == kLanguageChinese)
        DrawTextChn(x, y, text);
    else
        DrawTextRaster(x, y, text, colour);
}

// ---- overlay passes -----------------------------------------------------------------

void COpenGLView::DrawRulerPass()
{
    OverlayStateGuard guard;
    // The bitmap font is preferred when present, otherwise the outline font pointer is handed
    // over. The font is set before Draw, which lays the ruler over the camera's scene extents.
    COpenGLBaseRuler ruler;
    if (m_bitmapFont)
        ruler.DrawWithBitmapFont(m_bitmapFont.get(), m_rulerNoLabel, m_rulerNoTick);
    else
        ruler.DrawWithOutlineFont(m_outlineFont.get(), m_rulerNoLabel, m_rulerNoTick);
    ruler.Draw(CViewCamera::Instance().extents, m_rulerZPos);
}

void COpenGLView::DrawAxisIconPass()
{
    OverlayStateGuard guard;
    // Depth test is off for the icon and switched on at the end whether or not it was on before.
    glDisable(GL_DEPTH_TEST);
    GLint v[4] = {};
    glGetIntegerv(GL_VIEWPORT, v);
    AxisIconParams params;
    params.style = m_axisIconStyle;
    params.corner = m_axisIconCorner;
    params.fontSize = m_fontSize;
    params.size = m_axisIconSize;
    params.rotation = CViewCamera::Instance().rotation;
    // Viewport width and height let the icon place itself in its corner.
    params.width = v[2];
    params.height = v[3];
    COpenGLBaseAxisIcon icon;
    if (m_bitmapFont)
        icon.DrawBitmap(m_bitmapFont.get(), params);
    else
        icon.DrawOutline(m_outlineFont.get(), params);
    glEnable(GL_DEPTH_TEST);
}

void COpenGLView::DrawFrameRate()
{
    GLViewState& state = ViewState();
    // The frame rate is refreshed before it is formatted, so the text shows this frame's value.
    COpenGLEnvSet::Instance().FrameRate(state.frameRate);
    char text[32];
    std::snprintf(text, sizeof text, "fps : %.2f", static_cast<double>(state.frameRate.fps));
    GLint v[4] = {};
    glGetIntegerv(GL_VIEWPORT, v);
    // For example, icon size 50 gives y = 80. Corners 1 and 2 also put x at 80; otherwise, with
    // width 800 and font 12, x = 800 - 96 = 704.
    const int y = static_cast<int>(1.6f * m_axisIconSize);
    const int x = (m_axisIconCorner == 1 || m_axisIconCorner == 2) ? y : v[2] - 8 * m_fontSize;
    // Drawn through the Chinese text path whatever the language, so colour 0 has no effect.
    DrawTextChnAt(x, y, text, 0);
}

void COpenGLView::DrawToolBar()
{
    // Draw fills hover with the button under the cursor and its label text.
    ToolBarHover hover;
    {
        OverlayStateGuard guard;
        glDisable(GL_DEPTH_TEST);
        COpenGLToolBar::Instance().Draw(&hover);
        if (!m_toolBarNoLabel && hover.found) {
            int x = hover.x, y = hover.y;
            // The label is offset by one button size by side: side 0 adds w to x, 1 subtracts h
            // from y, 2 subtracts w from x, and any other side adds h to y.
            switch (COpenGLToolBar::Instance().GetSide()) {
            case 0: x += hover.w; break;
            case 1: y -= hover.h; break;
            case 2: x -= hover.w; break;
            default: y += hover.h; break;
            }
            DrawLabel(x, y, hover.text.c_str(), kLabelColour);
        }
    }
    // The guard's scope has ended here, so line width and lighting are restored before the depth
    // test is turned on.
    glEnable(GL_DEPTH_TEST);
}
