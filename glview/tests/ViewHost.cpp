/*
 * Hosts a TestGLView as a child of its own parent window, which the constructor sizes to
 * 1400x1200. Create first drops any earlier view, then creates a new one or adopts the caller's.
 * Destroy tears down the window and forgets the pointer. Frame grabs the pixels of one forced
 * paint, and At and CountDiffering read RGBA bytes out of such an image.
 */
#include "ViewHost.h"

namespace gltest {

ViewHost::ViewHost() { ::MoveWindow(m_parent.hwnd(), 0, 0, 1400, 1200, FALSE); }

ViewHost::~ViewHost() { Destroy(); }

bool ViewHost::Create(int width, int height, TestGLView* view)
{
    Destroy();
    m_view = view ? view : new TestGLView;
    const RECT rect = {0, 0, width, height};
    if (!m_view->Create(nullptr, "gl view", WS_CHILD | WS_VISIBLE, rect, CWnd::FromHandle(m_parent.hwnd()), 1)) {
        m_view = nullptr;  // deleted with its window (PostNcDestroy)
        return false;
    }
    return true;
}

void ViewHost::Destroy()
{
    if (m_view && ::IsWindow(m_view->m_hWnd))
        m_view->DestroyWindow();
    m_view = nullptr;
}

GLFrameImage ViewHost::Frame()
{
    GLFrameImage image;
    m_view->CaptureNextFrame(&image);
    // SendMessage runs the paint before it returns, so the armed capture sees this frame; passing
    // null afterwards disarms it.
    m_view->SendMessage(WM_PAINT);
    m_view->CaptureNextFrame(nullptr);
    return image;
}

void ViewHost::PlainFrames()
{
    m_view->SetParam(VP_ANTIALIAS, 0, 0.0f, 0);
    m_view->SetParam(VP_RULER_OFF, 1, 0.0f, 0);
    m_view->SetParam(VP_AXISICON_SHOW, 0, 0.0f, 0);
    m_view->MakeCurrent();
    m_view->ResetGL();  // anti-aliasing is applied by OnInitGL only
}

LRESULT ViewHost::Send(UINT msg, WPARAM wParam, LPARAM lParam) { return m_view->SendMessage(msg, wParam, lParam); }

void ViewHost::Resize(int width, int height) { m_view->MoveWindow(0, 0, width, height, FALSE); }

Rgb At(const GLFrameImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return Rgb{-1, -1, -1};
    // Four bytes a pixel, stored row after row: x 2, y 1 in a 10-wide image starts at (10 + 2) * 4
    // = 48.
    const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
    return Rgb{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

int CountDiffering(const GLFrameImage& image, int x, int y, int w, int h, const Rgb& colour, int tolerance)
{
    int count = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            count += Distance(At(image, i, j), colour) > tolerance;
    return count;
}

}  // namespace gltest
