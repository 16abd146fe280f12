#pragma once
// The reference the view's frame is measured against: a plain top-level WGL
// window drawing the same display lists with the same GL state (the view's
// lights, material and anti-aliasing set-up) and the same matrices, then
// swapping; nothing else in the frame.
#include <windows.h>

#include <GL/gl.h>

#include <vector>

#include "BenchView.h"

class CPlainFrame {
public:
    // `viewFormat`: the view's pixel format request, else a minimal one
    // (24-bit depth, 8-bit stencil, no accumulation buffer).
    // `parent`: made a child window of it (as the view is), else top-level.
    CPlainFrame(int width, int height, bool viewFormat, HWND parent = nullptr);
    ~CPlainFrame();
    CPlainFrame(const CPlainFrame&) = delete;
    CPlainFrame& operator=(const CPlainFrame&) = delete;

    bool Ok() const { return m_context != nullptr; }
    void MakeCurrent() const;
    void InitState(int antiAlias);
    bool BuildLists(const std::vector<BenchPart>& parts);
    // Clear, the given matrices, lit lists, swap; milliseconds until the
    // swap returned.
    double DrawFrame(const double projection[16], const double modelView[16]);
    const char* FormatText() const { return m_formatText; }

private:
    HWND m_hwnd = nullptr;
    HDC m_hdc = nullptr;
    HGLRC m_context = nullptr;
    std::vector<GLuint> m_lists;
    std::vector<const BenchPart*> m_parts;
    char m_formatText[128] = {};
};
