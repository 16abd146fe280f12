#pragma once
// 256 display lists of polygon glyphs made with wglUseFontOutlinesA; glyphs
// are drawn at the model-view origin, one unit per em.
#include "WGLListFont.h"

class CWGLOutlineFont : public CWGLListFont {
public:
    // Needs a current context on dc. GetBase() stays 0 when the font or the
    // lists cannot be made.
    CWGLOutlineFont(HDC dc, const char* face, int size);
};
