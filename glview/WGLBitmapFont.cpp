/*
 * Builds bitmap glyph lists for codes 0-255 through wglUseFontBitmapsA, using the temporary GDI
 * font the base class selects.
 */
#include "WGLBitmapFont.h"

CWGLBitmapFont::CWGLBitmapFont(HDC dc, const char* face, int size)
    : CWGLListFont(dc, face, size, [](HDC hdc, unsigned base) {
          return wglUseFontBitmapsA(hdc, 0, kGlyphCount, base);
      })
{
}
