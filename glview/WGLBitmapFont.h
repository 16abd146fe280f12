#pragma once
// 256 display lists of bitmap glyphs (character codes 0-255) made with
// wglUseFontBitmapsA; glyphs appear at the current raster position.
#include "WGLListFont.h"

class CWGLBitmapFont : public CWGLListFont {
public:
    // Needs a current context on dc. GetBase() stays 0 when the font or the
    // lists cannot be made.
    CWGLBitmapFont(HDC dc, const char* face, int size);
};
