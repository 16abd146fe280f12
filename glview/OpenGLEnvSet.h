#pragma once
// Pixel format, rendering context and palette of the view's window, and the
// frame-rate counter. One instance per process (COpenGLEnvSet::Instance).
#include <windows.h>

#include <vector>

struct FrameRateCounter {
    float fps = 0.0f;
    float lastTime = 0.0f;     // seconds, at the last recomputation
    int frames = 0;            // frames since then
    float currentTime = 0.0f;  // seconds, at the last call
    // timeGetTime of the last recomputation. The elapsed time is taken as
    // the unsigned difference of two readings, which stays right across the
    // wrap of the millisecond counter after 49.7 days; float seconds would
    // not (and lose whole milliseconds after a few hours of uptime).
    DWORD lastTick = 0;
};

class COpenGLEnvSet {
public:
    static COpenGLEnvSet& Instance();
    virtual ~COpenGLEnvSet();

    // The pixel format index set on hdc, or -1 when none could be set.
    int SetupPixelFormat(HDC hdc);
    // A context made current on hdc, or null (nothing left behind).
    HGLRC CreateContext(HDC hdc);
    // Only for formats that need a palette: builds, selects and realises it.
    void SetupPalette(HDC hdc);
    // Deletes the palette; call after the stock palette was selected back.
    void ReleasePalette();

    // Counts a frame; recomputes fps when more than a second has passed.
    // Returns the time of the last recomputation in seconds.
    float FrameRate(FrameRateCounter& counter);
    float FrameRate(FrameRateCounter& counter, DWORD nowMs);

    // The logical palette entries for a pixel format (2^colour bits entries).
    static std::vector<PALETTEENTRY> PaletteEntries(const PIXELFORMATDESCRIPTOR& pfd);

protected:
    COpenGLEnvSet() = default;

private:
    HPALETTE m_palette = nullptr;
};
