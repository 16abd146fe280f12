#include "WGLOutlineFont.h"

#include <vector>

#include "WGLFontLists.h"

CWGLOutlineFont::CWGLOutlineFont(HDC dc, const char* face, int size) : m_dc(dc)
{
    m_base = wglfont::MakeGlyphLists(dc, face, size, [](HDC hdc, unsigned base) {
        // The glyph metrics are needed only by the call itself.
        std::vector<GLYPHMETRICSFLOAT> metrics(wglfont::kGlyphCount);
        return wglUseFontOutlinesA(hdc, 0, wglfont::kGlyphCount, base, 0.0f, 0.0f,
                                   WGL_FONT_POLYGONS, metrics.data());
    });
}

CWGLOutlineFont::~CWGLOutlineFont() { wglfont::DeleteGlyphLists(m_base); }

void CWGLOutlineFont::Print(const char* text) const { wglfont::PrintGlyphs(m_base, text); }
