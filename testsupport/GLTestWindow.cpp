/*
 * Creates a hidden popup window with a device context and a WGL context set up through
 * COpenGLEnvSet, draws into it in pixel coordinates and reads the back buffer back for colour
 * checks. The constructor stops early when window, pixel format or context creation fails, which
 * leaves m_context null so Ok() reports false. The destructor releases the context, the DC and the
 * window in reverse order of creation. Begin2D makes the context current, and Pixel and
 * CountDiffering read from whatever context is current when they are called.
 */
#include "GLTestWindow.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "OpenGLEnvSet.h"

namespace gltest {

namespace {
const char kClassName[] = "WbGLTestWindow";

// Registers the class on the first call only. CS_OWNDC gives each window a DC of its own that is
// kept for the window's life, so the pixel format and context bound to m_hdc stay valid.
void RegisterOnce()
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSA wc = {};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);
    registered = true;
}
}  // namespace

int Distance(const Rgb& a, const Rgb& b)
{
    // Takes the largest channel difference. For example, (10,200,30) against (0,190,60) gives
    // max(10,10,30) = 30, which the default tolerance of 24 counts as differing.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

GLTestWindow::GLTestWindow(int width, int height) : m_width(width), m_height(height)
{
    RegisterOnce();
    m_hwnd = CreateWindowExA(0, kClassName, "gl test", WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                             0, 0, width, height, nullptr, nullptr, GetModuleHandleA(nullptr),
                             nullptr);
    if (!m_hwnd)
        return;
    m_hdc = GetDC(m_hwnd);
    // A negative result leaves m_context null, so Ok() is false, while the destructor still
    // releases the window and the DC.
    if (COpenGLEnvSet::Instance().SetupPixelFormat(m_hdc) < 0)
        return;
    m_context = COpenGLEnvSet::Instance().CreateContext(m_hdc);
}

GLTestWindow::~GLTestWindow()
{
    if (m_context) {
        // Releases the context from this thread before it is deleted.
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(m_context);
    }
    if (m_hdc)
        ReleaseDC(m_hwnd, m_hdc);
    if (m_hwnd)
        DestroyWindow(m_hwnd);
}

void GLTestWindow::Begin2D(COLORREF clear)
{
    wglMakeCurrent(m_hdc, m_context);
    glViewport(0, 0, m_width, m_height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit per pixel with the origin at the bottom-left, the same coordinates glReadPixels
    // uses in Pixel and CountDiffering.
    glOrtho(0, m_width, 0, m_height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    // COLORREF keeps red in the low byte. The macros split it, so RGB(255,0,0) becomes the clear
    // colour (1.0, 0.0, 0.0).
    glClearColor(GetRValue(clear) / 255.0f, GetGValue(clear) / 255.0f, GetBValue(clear) / 255.0f, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Rgb GLTestWindow::Pixel(int x, int y) const
{
    unsigned char p[4] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Pack alignment 1 means rows of any width are read without padding. The alpha byte is read
    // but dropped.
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Rgb{p[0], p[1], p[2]};
}

int GLTestWindow::CountDiffering(int x, int y, int w, int h, const Rgb& background, int tolerance) const
{
    // Four bytes per pixel, so a 10 by 5 rectangle needs 200 bytes. A zero width or height reads
    // nothing and returns 0.
    std::vector<unsigned char> p(static_cast<size_t>(w) * h * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    int count = 0;
    for (size_t i = 0; i < p.size(); i += 4) {
        if (Distance(Rgb{p[i], p[i + 1], p[i + 2]}, background) > tolerance)
            ++count;
    }
    return count;
}

}  // namespace gltest
