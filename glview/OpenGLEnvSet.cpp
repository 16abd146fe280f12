/*
 * Sets up GL on a window's DC: a fixed pixel format request with a fallback to format 1, a context
 * made current on the DC, and, for formats that need one, a logical palette built from the
 * format's channel bit layout. The single instance holds the palette handle, which SetupPalette
 * replaces and ReleasePalette or the destructor deletes. FrameRate counts frames in a caller's
 * counter and recomputes fps once more than a second has passed.
 */
#include "OpenGLEnvSet.h"

#include <mmsystem.h>

namespace {
// SetupPixelFormat's failure value. Pixel format indices start at 1, and ChoosePixelFormat reports
// failure as 0.
const int kNoPixelFormat = -1;

// The request: double-buffered RGBA drawing to a window, with 32-bit colour, 32-bit depth, 8-bit
// stencil and a 64-bit accumulation buffer. ChoosePixelFormat picks the closest format the driver
// offers.
PIXELFORMATDESCRIPTOR WantedPixelFormat()
{
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_STEREO_DONTCARE;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cRedBits = 8;
    pfd.cRedShift = 16;
    pfd.cGreenBits = 8;
    pfd.cGreenShift = 8;
    pfd.cBlueBits = 8;
    pfd.cBlueShift = 0;
    pfd.cAccumBits = 64;
    pfd.cAccumRedBits = 16;
    pfd.cAccumGreenBits = 16;
    pfd.cAccumBlueBits = 16;
    pfd.cDepthBits = 32;
    pfd.cStencilBits = 8;
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

// Scales the channel field of `bits` bits at `shift` in a palette index to 0-255. Fields of 1 to 3
// bits use the fixed tables, wider fields use value * 255 / (2^bits - 1), so 4 bits holding 8 give
// 136, and 0 or fewer bits give 0.
BYTE Widen(unsigned index, int bits, int shift)
{
    static const BYTE k1[] = {0, 255};
    static const BYTE k2[] = {0, 85, 170, 255};
    static const BYTE k3[] = {0, 36, 73, 109, 146, 182, 219, 255};
    const unsigned value = (index >> shift) & ((1u << bits) - 1u);
    switch (bits) {
    case 1: return k1[value];
    case 2: return k2[value];
    case 3: return k3[value];
    default: return bits > 0 ? static_cast<BYTE>(value * 255u / ((1u << bits) - 1u)) : 0;
    }
}

// The system colours that keep their places in the 3-3-2 palette.
struct SystemColour {
    int index;
    BYTE r, g, b;
};
// Index and colour pairs written over the computed entries, but only for the exact 3-3-2 layout
// that PaletteEntries checks.
const SystemColour kSystemColours[] = {
    {3, 128, 0, 0},     {24, 0, 128, 0},     {27, 128, 128, 0},   {64, 0, 0, 128},
    {67, 128, 0, 128},  {88, 0, 128, 128},   {173, 192, 192, 192}, {181, 192, 220, 192},
    {236, 166, 202, 240}, {247, 255, 251, 240}, {164, 160, 160, 164}, {91, 128, 128, 128},
};
}  // namespace

// A function-local static, made on first use and destroyed at exit, which also releases the
// palette.
COpenGLEnvSet& COpenGLEnvSet::Instance()
{
    static COpenGLEnvSet envSet;
    return envSet;
}

COpenGLEnvSet::~COpenGLEnvSet() { ReleasePalette(); }

int COpenGLEnvSet::SetupPixelFormat(HDC hdc)
{
    if (!hdc)
        return kNoPixelFormat;
    PIXELFORMATDESCRIPTOR pfd = WantedPixelFormat();
    int format = ChoosePixelFormat(hdc, &pfd);
    // When nothing matches, format 1 is described into pfd and set instead, so pfd then holds that
    // format's own description.
    if (format == 0) {
        if (DescribePixelFormat(hdc, 1, sizeof(pfd), &pfd) == 0)
            return kNoPixelFormat;
        format = 1;
    }
    if (!SetPixelFormat(hdc, format, &pfd))
        return kNoPixelFormat;
    return format;
}

HGLRC COpenGLEnvSet::CreateContext(HDC hdc)
{
    // A null hdc or a failed creation gives null, and a context that cannot be made current is
    // deleted before returning null.
    HGLRC context = hdc ? wglCreateContext(hdc) : nullptr;
    if (!context)
        return nullptr;
    if (!wglMakeCurrent(hdc, context)) {
        wglDeleteContext(context);
        return nullptr;
    }
    return context;
}

std::vector<PALETTEENTRY> COpenGLEnvSet::PaletteEntries(const PIXELFORMATDESCRIPTOR& pfd)
{
    // Only formats of 1 to 8 colour bits get entries (2 up to 256). Deeper or zero-bit formats
    // give an empty list, which SetupPalette takes as nothing to do.
    const int count = pfd.cColorBits > 0 && pfd.cColorBits <= 8 ? 1 << pfd.cColorBits : 0;
    std::vector<PALETTEENTRY> entries(count);
    for (int i = 0; i < count; ++i) {
        entries[i].peRed = Widen(i, pfd.cRedBits, pfd.cRedShift);
        entries[i].peGreen = Widen(i, pfd.cGreenBits, pfd.cGreenShift);
        entries[i].peBlue = Widen(i, pfd.cBlueBits, pfd.cBlueShift);
        entries[i].peFlags = 0;
    }
    // The fixed colours replace their entries only for 8 bits laid out as red 3 at shift 0, green
    // 3 at 3 and blue 2 at 6. Every index in the table is below 256, so all of them fall inside
    // the 256 entries.
    const bool rgb332 = pfd.cColorBits == 8 && pfd.cRedBits == 3 && pfd.cRedShift == 0 &&
                        pfd.cGreenBits == 3 && pfd.cGreenShift == 3 && pfd.cBlueBits == 2 &&
                        pfd.cBlueShift == 6;
    if (rgb332) {
        for (const SystemColour& c : kSystemColours) {
            entries[c.index].peRed = c.r;
            entries[c.index].peGreen = c.g;
            entries[c.index].peBlue = c.b;
            entries[c.index].peFlags = 0;
        }
    }
    return entries;
}

void COpenGLEnvSet::SetupPalette(HDC hdc)
{
    PIXELFORMATDESCRIPTOR pfd = {};
    // Reads back the format actually set on hdc, so this has effect only after SetupPixelFormat.
    // No format, or a failed description, returns without touching the palette.
    const int format = hdc ? GetPixelFormat(hdc) : 0;
    if (format <= 0 || !DescribePixelFormat(hdc, format, sizeof(pfd), &pfd))
        return;
    if (!(pfd.dwFlags & PFD_NEED_PALETTE))
        return;
    const std::vector<PALETTEENTRY> entries = PaletteEntries(pfd);
    if (entries.empty())
        return;
    // The buffer covers the header plus every entry, more than the single entry LOGPALETTE
    // declares, so palPalEntry can be indexed up to the last entry.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    LOGPALETTE* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        logical->palPalEntry[i] = entries[i];
    // The old palette is deleted before the new one is created, so a failed CreatePalette leaves
    // no palette at all.
    ReleasePalette();
    m_palette = CreatePalette(logical);
    if (!m_palette)
        return;
    // FALSE selects the palette as a foreground palette; RealizePalette then maps its entries into
    // the system palette.
    SelectPalette(hdc, m_palette, FALSE);
    RealizePalette(hdc);
}

void COpenGLEnvSet::ReleasePalette()
{
    // The handle is set to null either way, so a second call, or the destructor after one, deletes
    // nothing more.
    if (m_palette)
        DeleteObject(m_palette);
    m_palette = nullptr;
}

// Reads the multimedia millisecond timer and passes it to the overload that takes the time.
float COpenGLEnvSet::FrameRate(FrameRateCounter& counter) { return FrameRate(counter, timeGetTime()); }

float COpenGLEnvSet::FrameRate(FrameRateCounter& counter, DWORD nowMs)
{
    // Every call counts a frame and updates currentTime, but fps, lastTick and lastTime change
    // only once more than 1000 ms have passed since lastTick; for example, 61 frames over 1020 ms
    // give about 59.8 fps. Both branches return lastTime.
    counter.frames += 1;
    counter.currentTime = nowMs * 0.001f;
    const DWORD elapsedMs = nowMs - counter.lastTick;  // unsigned: survives the wrap
    if (elapsedMs > 1000) {
        counter.fps = counter.frames / (elapsedMs * 0.001f);
        counter.lastTick = nowMs;
        counter.lastTime = counter.currentTime;
        counter.frames = 0;
        return counter.lastTime;
    }
    return counter.lastTime;
}
