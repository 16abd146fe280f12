#include "WGLOutlineFont.h"

#include <vector>

CWGLOutlineFont::CWGLOutlineFont(HDC dc, const char* face, int size)
    : CWGLListFont(dc, face, size, [](HDC hdc, unsigned base) {
          // The glyph metrics are needed only by the call itself.
          std::vector<GLYPHMETRICSFLOAT> metrics(kGlyphCount);
          return wglUseFontOutlinesA(hdc, 0, kGlyphCount, base, 0.0f, 0.0f, WGL_FONT_POLYGONS,
                                     metrics.data());
      })
{
}
