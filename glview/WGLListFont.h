#pragma once
// What the two display-list fonts share: 256 display lists of glyphs
// (character codes 0-255) built with a GDI font of the face and size asked
// for, printed through glCallLists. The derived font says how the glyph
// lists are built (bitmaps or outlines).
#include <windows.h>

#include <functional>

class CWGLListFont {
public:
    static constexpr int kGlyphCount = 256;

    virtual ~CWGLListFont();
    CWGLListFont(const CWGLListFont&) = delete;
    CWGLListFont& operator=(const CWGLListFont&) = delete;

    // Nothing for an empty text or without lists: with base 0 the character
    // codes would call whatever lists 1-255 of the scene happen to be.
    void Print(const char* text) const;
    unsigned GetBase() const { return m_base; }
    HDC GetDC() const { return m_dc; }  // not owned

protected:
    // Fills lists base..base+255 with the GDI font selected into the dc.
    using GlyphBuilder = std::function<BOOL(HDC, unsigned base)>;

    // Needs a current context on dc. Generates 256 lists, selects a GDI font
    // of `face` at `size` pixels into dc and runs `build`; the base stays 0
    // (no lists left) when anything failed. The dc gets its previous font
    // back in every case: a font left selected in the view's DC could not
    // be deleted.
    CWGLListFont(HDC dc, const char* face, int size, const GlyphBuilder& build);

private:
    unsigned m_base = 0;
    HDC m_dc = nullptr;
};
