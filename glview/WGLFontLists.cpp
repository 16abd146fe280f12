/*
 * Free functions for 256 glyph display lists. MakeGlyphLists reserves the lists, lends a temporary
 * GDI font to the caller's build callback and returns the base. DeleteGlyphLists frees the lists,
 * and PrintGlyphs calls list base + byte for each byte of a string.
 */
#include "WGLFontLists.h"

#include <GL/gl.h>

#include <cstring>

namespace wglfont {

unsigned MakeGlyphLists(HDC dc, const char* face, int size,
                        const std::function<BOOL(HDC, unsigned)>& build)
{
    if (!dc || !face || !*face)
        return 0;
    // glGenLists gives 0 when it cannot reserve 256 consecutive names; that is the same value
    // callers take to mean no lists.
    const unsigned base = glGenLists(kGlyphCount);
    if (base == 0)
        return 0;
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
        return 0;
    }
    return base;
}

void DeleteGlyphLists(unsigned base)
{
    if (base != 0)
        glDeleteLists(base, kGlyphCount);
}

void PrintGlyphs(unsigned base, const char* text)
{
    if (base == 0 || !text || !*text)
        return;
    // Saving GL_LIST_BIT gives the caller back its own list base after printing.
    glPushAttrib(GL_LIST_BIT);
    glListBase(base);
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    glPopAttrib();
}

}  // namespace wglfont
