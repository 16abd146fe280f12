#include "MenuFont.h"

#include <cstring>

BOOL CMenuFont::Create(HWND window, CDC* dc, int points, int bold, int italic, const char* faceName)
{
    // Without a window there is no screen resolution to ask: -90 turns the
    // height positive, which CreateFontIndirect takes as a cell height.
    int resolution = -90;
    if (::IsWindow(window) && dc != nullptr && dc->m_hDC != nullptr)
        resolution = ::GetDeviceCaps(dc->m_hDC, LOGPIXELSY);
    m_logFont = LOGFONTA{};
    m_logFont.lfHeight = -::MulDiv(points, resolution, 72);
    m_logFont.lfWeight = bold != 0 ? FW_BOLD : FW_DONTCARE;
    m_logFont.lfItalic = italic != 0 ? 1 : 0;
    m_logFont.lfCharSet = DEFAULT_CHARSET;
    if (faceName != nullptr)
        strncpy(m_logFont.lfFaceName, faceName, LF_FACESIZE - 1);
    Release();
    return m_font.CreateFontIndirect(&m_logFont);
}

void CMenuFont::Release()
{
    m_font.DeleteObject();
}
