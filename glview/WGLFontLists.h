#pragma once
// What the two display-list fonts share: making the GDI font, building the
// glyph lists with it, and printing through the lists.
#include <windows.h>

#include <functional>

namespace wglfont {

const int kGlyphCount = 256;

// Generates 256 lists, selects a GDI font of `face` at `size` pixels into
// dc and runs `build(base)`; returns the base, or 0 (no lists left) when
// anything failed. The dc gets its previous font back in every case: a font
// left selected in the view's DC could not be deleted.
unsigned MakeGlyphLists(HDC dc, const char* face, int size,
                        const std::function<BOOL(HDC, unsigned)>& build);
void DeleteGlyphLists(unsigned base);
// Nothing for an empty text or without lists: with base 0 the character
// codes would call whatever lists 1-255 of the scene happen to be.
void PrintGlyphs(unsigned base, const char* text);

}  // namespace wglfont
