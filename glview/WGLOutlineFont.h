#pragma once
// 256 display lists of polygon glyphs made with wglUseFontOutlinesA; glyphs
// are drawn at the model-view origin, one unit per em.
#include <windows.h>

class CWGLOutlineFont {
public:
    CWGLOutlineFont(HDC dc, const char* face, int size);
    virtual ~CWGLOutlineFont();
    CWGLOutlineFont(const CWGLOutlineFont&) = delete;
    CWGLOutlineFont& operator=(const CWGLOutlineFont&) = delete;

    void Print(const char* text) const;
    unsigned GetBase() const { return m_base; }
    HDC GetDC() const { return m_dc; }  // not owned

private:
    unsigned m_base = 0;
    HDC m_dc = nullptr;
};
