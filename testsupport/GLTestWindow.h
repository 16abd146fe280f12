#pragma once
// A plain Win32 window with a current WGL context, for testing the GL pieces
// of the library without the view. Frames are read back from the back
// buffer before any swap.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace gltest {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Channel distance of two colours (largest of the three differences).
int Distance(const Rgb& a, const Rgb& b);

class GLTestWindow {
public:
    GLTestWindow(int width, int height);
    ~GLTestWindow();
    GLTestWindow(const GLTestWindow&) = delete;
    GLTestWindow& operator=(const GLTestWindow&) = delete;

    bool Ok() const { return m_context != nullptr; }
    HWND hwnd() const { return m_hwnd; }
    HDC hdc() const { return m_hdc; }
    HGLRC context() const { return m_context; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Viewport to the whole window, projection pixel-exact 2-D (origin
    // bottom-left), model-view identity, clear to `clear`, no lighting,
    // blending or depth testing.
    void Begin2D(COLORREF clear = 0);
    // Pixel (x, y), origin bottom-left, of the back buffer.
    Rgb Pixel(int x, int y) const;
    // Pixels of a rectangle whose colour differs from `background` by more
    // than `tolerance`.
    int CountDiffering(int x, int y, int w, int h, const Rgb& background, int tolerance = 24) const;

private:
    HWND m_hwnd = nullptr;
    HDC m_hdc = nullptr;
    HGLRC m_context = nullptr;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace gltest
