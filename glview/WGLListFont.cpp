/*
 * Base class of the two display-list fonts. The constructor reserves 256 lists and selects a
 * temporary GDI font into the DC while the derived class's callback fills them; it keeps the base
 * only when this succeeds. The destructor frees the lists, and Print calls base + byte for each
 * byte.
 */
#include "WGLListFont.h"

#include <GL/gl.h>

#include <cstring>

CWGLListFont::CWGLListFont(HDC dc, const char* face, int size, const GlyphBuilder& build)
    : m_dc(dc)
{
    if (!dc || !face || !*face)
        return;
    const unsigned base = glGenLists(kGlyphCount);
    if (base == 0)
        return;
    // A negative height asks GDI for that character height in pixels, not the cell height.
    HFONT font = CreateFontA(-size, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, face);
    BOOL built = FALSE;
    if (font) {
        HGDIOBJ previous = SelectObject(dc, font);
        built = build(dc, base);
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    if (!built) {
        glDeleteLists(base, kGlyphCount);
        return;
    }
    m_base = base;
}

CWGLListFont::~CWGLListFont()
{
    if (m_base != 0)
        glDeleteLists(m_base, kGlyphCount);
}

void CWGLListFont::Print(const char* text) const
{
    if (m_base == 0 || !text || !*text)
        return;
    // Saving GL_LIST_BIT restores the caller's list base after the glListBase below.
    glPushAttrib(GL_LIST_BIT);
    glListBase(m_base);
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    glPopAttrib();
}
