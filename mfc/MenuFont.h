#pragma once
// CMenuFont: builds and holds the font of a CContextMenu from a point size
// and a face name. The menu does not own the font: the holder must outlive
// the menu's tracking.
#include <windows.h>

#include "DC.h"
#include "Font.h"

class CMenuFont {
public:
    CMenuFont() = default;
    ~CMenuFont() = default;  // the CFont member deletes its font
    CMenuFont(const CMenuFont&) = delete;
    CMenuFont& operator=(const CMenuFont&) = delete;

    // A font of `points` points on `dc`'s vertical resolution (LOGPIXELSY)
    // when `window` is a window; otherwise the height is taken as a cell
    // height at 90 pixels an inch. Replaces the font held so far. Non-zero
    // on success.
    BOOL Create(HWND window, CDC* dc, int points, int bold, int italic, const char* faceName);
    // Deletes the font, if one is held.
    void Release();

    const LOGFONTA& GetLogFont() const { return m_logFont; }
    CFont* GetFont() { return &m_font; }

private:
    LOGFONTA m_logFont = {};
    CFont m_font;
};
