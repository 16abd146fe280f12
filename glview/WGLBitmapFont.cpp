#include "WGLBitmapFont.h"

#include "WGLFontLists.h"

CWGLBitmapFont::CWGLBitmapFont(HDC dc, const char* face, int size) : m_dc(dc)
{
    m_base = wglfont::MakeGlyphLists(dc, face, size, [](HDC hdc, unsigned base) {
        return wglUseFontBitmapsA(hdc, 0, wglfont::kGlyphCount, base);
    });
}

CWGLBitmapFont::~CWGLBitmapFont() { wglfont::DeleteGlyphLists(m_base); }

void CWGLBitmapFont::Print(const char* text) const { wglfont::PrintGlyphs(m_base, text); }
