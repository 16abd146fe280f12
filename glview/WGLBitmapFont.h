#pragma once
// 256 display lists of bitmap glyphs (character codes 0-255) made with
// wglUseFontBitmapsA; glyphs appear at the current raster position.
#include <windows.h>

class CWGLBitmapFont {
public:
    // Needs a current context on dc. base stays 0 when the font or the lists
    // cannot be made.
    CWGLBitmapFont(HDC dc, const char* face, int size);
    virtual ~CWGLBitmapFont();
    CWGLBitmapFont(const CWGLBitmapFont&) = delete;
    CWGLBitmapFont& operator=(const CWGLBitmapFont&) = delete;

    void Print(const char* text) const;
    unsigned GetBase() const { return m_base; }
    HDC GetDC() const { return m_dc; }  // not owned

private:
    unsigned m_base = 0;
    HDC m_dc = nullptr;
};
