#pragma once
// A COpenGLView in a hidden host window that records the view's reports,
// with the frame hooks recorded and the frames read back before the swap.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "GLTestWindow.h"
#include "OpenGLView.h"
#include "TestSupport.h"

namespace gltest {

class TestGLView : public COpenGLView {
public:
    std::vector<std::string> calls;
    std::function<void(TestGLView&)> onScene;
    std::function<void(TestGLView&)> onOverlay;

    void OnDrawScene() override
    {
        calls.push_back("scene");
        if (onScene)
            onScene(*this);
    }
    void OnDrawAfterScene() override { calls.push_back("after"); }
    void OnDrawOverlay() override
    {
        calls.push_back("overlay");
        if (onOverlay)
            onOverlay(*this);
    }
};

class ViewHost {
public:
    ViewHost();
    ~ViewHost();
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    // A new view of the given client size; false when its creation failed
    // (the object is gone with its window then).
    bool Create(int width, int height, TestGLView* view = nullptr);
    void Destroy();
    TestGLView* view() const { return m_view; }
    wbtest::RecorderWindow& parent() { return m_parent; }

    // Paints one frame and returns it as it was before the swap.
    GLFrameImage Frame();
    // Settings that keep frames exact: no anti-aliasing, rulers, axis icon.
    void PlainFrames();
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    void Resize(int width, int height);

private:
    wbtest::RecorderWindow m_parent;
    TestGLView* m_view = nullptr;
};

// Pixel (x, y), origin bottom-left, of a frame.
Rgb At(const GLFrameImage& image, int x, int y);
// Pixels of a rectangle differing from `colour` by more than `tolerance`.
int CountDiffering(const GLFrameImage& image, int x, int y, int w, int h, const Rgb& colour,
                   int tolerance = 24);

}  // namespace gltest
