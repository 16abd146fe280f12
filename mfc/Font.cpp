/*
 * Converts a size in tenths of a point into a negative pixel height using the device's vertical
 * dots per inch, then creates the font.
 */
#include "Font.h"
#include "DC.h"

BOOL CFont::CreatePointFont(int pointSize, const char* faceName, CDC* dc)
{
    HDC screen = dc ? dc->m_hAttribDC : ::GetDC(nullptr);
    LOGFONTA logFont = {};
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(logFont.lfFaceName, faceName ? faceName : "", LF_FACESIZE);
    // The divisor is 72 points times 10 tenths. For example, 100 at 96 dpi gives MulDiv(100, 96,
    // 720) = 13, so the height is -13. A negative height asks for character height rather than
    // cell height.
    logFont.lfHeight = -MulDiv(pointSize, ::GetDeviceCaps(screen, LOGPIXELSY), 720);
    if (dc == nullptr)
        ::ReleaseDC(nullptr, screen);
    return CreateFontIndirect(&logFont);
}
