/*
 * Opens a window with a double-buffered RGBA OpenGL context, compiles each bench part into a
 * display list and times one frame that draws them all. The constructor registers the window
 * class, creates the window, sets a pixel format and then creates the context; if any step fails,
 * no context is made and Ok() reports false. InitState and BuildLists come after construction and
 * before DrawFrame, and each one makes the context current first. The destructor deletes the lists
 * while the context is still current, then releases the context, the device context and the
 * window.
 */
#include "PlainFrame.h"

#include <cstdio>

#include "BenchClock.h"
#include "OpenGLState.h"

namespace {

PIXELFORMATDESCRIPTOR Format(bool viewFormat)
{
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cDepthBits = viewFormat ? 32 : 24;
    pfd.cStencilBits = 8;
    pfd.cAccumBits = viewFormat ? 64 : 0;
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

}  // namespace

CPlainFrame::CPlainFrame(int width, int height, bool viewFormat, HWND parent)
{
    WNDCLASSA wc = {};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "WbPlainGLFrame";
    // Registering a second time fails because the class already exists; the result is ignored, so
    // later frames reuse the class registered first.
    RegisterClassA(&wc);
    const DWORD style = (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    m_hwnd = CreateWindowExA(0, wc.lpszClassName, "plain GL", style, 0, 0, width, height, parent, nullptr,
                             wc.hInstance, nullptr);
    if (!m_hwnd)
        return;
    m_hdc = GetDC(m_hwnd);
    PIXELFORMATDESCRIPTOR pfd = Format(viewFormat);
    const int format = ChoosePixelFormat(m_hdc, &pfd);
    if (format == 0 || !SetPixelFormat(m_hdc, format, &pfd))
        return;
    // ChoosePixelFormat returns the closest match rather than the exact request, so the text
    // records the bits actually granted.
    PIXELFORMATDESCRIPTOR got = {};
    DescribePixelFormat(m_hdc, format, sizeof got, &got);
    std::snprintf(m_formatText, sizeof m_formatText, "format %d: depth %d, stencil %d, accum %d", format,
                  got.cDepthBits, got.cStencilBits, got.cAccumBits);
    m_context = wglCreateContext(m_hdc);
    MakeCurrent();
    glViewport(0, 0, width, height);
}

CPlainFrame::~CPlainFrame()
{
    if (m_context) {
        MakeCurrent();
        // Deleting lists needs their context current, so this happens before the context is
        // deleted.
        for (GLuint list : m_lists)
            glDeleteLists(list, 1);
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(m_context);
    }
    if (m_hdc)
        ReleaseDC(m_hwnd, m_hdc);
    if (m_hwnd)
        DestroyWindow(m_hwnd);
}

void CPlainFrame::MakeCurrent() const
{
    if (m_context)
        wglMakeCurrent(m_hdc, m_context);
}

void CPlainFrame::InitState(int antiAlias)
{
    MakeCurrent();
    glEnable(GL_NORMALIZE);
    COpenGLState().InitEnvironment(antiAlias);
}

bool CPlainFrame::BuildLists(const std::vector<BenchPart>& parts)
{
    MakeCurrent();
    for (const BenchPart& part : parts) {
        // glGenLists returns 0 on failure; lists built before that stay in m_lists and are freed
        // by the destructor.
        const GLuint list = glGenLists(1);
        if (list == 0)
            return false;
        glNewList(list, GL_COMPILE);
        glColor4fv(part.colour);
        glBegin(GL_TRIANGLES);
        const long long facets = part.Facets();
        for (long long f = 0; f < facets; ++f) {
            // Each facet uses three normal floats and nine vertex floats: facet 2 reads its normal
            // at 6 and its vertices at 18, 21 and 24.
            glNormal3fv(part.normals.data() + 3 * f);
            glVertex3fv(part.vertices.data() + 9 * f);
            glVertex3fv(part.vertices.data() + 9 * f + 3);
            glVertex3fv(part.vertices.data() + 9 * f + 6);
        }
        glEnd();
        glEndList();
        m_lists.push_back(list);
        // The stored pointers point into the caller's vector, which must outlive the frame and
        // must not reallocate; m_parts[i] belongs to m_lists[i].
        m_parts.push_back(&part);
    }
    return true;
}

double CPlainFrame::DrawFrame(const double projection[16], const double modelView[16])
{
    const double start = wbbench::NowMs();
    MakeCurrent();
    glClearColor(0.2f, 0.2f, 0.3f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(modelView);
    glEnable(GL_LIGHTING);
    for (size_t i = 0; i < m_lists.size(); ++i) {
        glPushMatrix();
        glTranslatef(m_parts[i]->offset[0], m_parts[i]->offset[1], m_parts[i]->offset[2]);
        glCallList(m_lists[i]);
        glPopMatrix();
    }
    SwapBuffers(m_hdc);
    // Waiting here makes the timing include the GPU work, not only the time to queue the commands.
    glFinish();
    return wbbench::NowMs() - start;
}
