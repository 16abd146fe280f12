#pragma once
// Text drawn by GDI into a 1-bit bitmap and copied to the GL frame with
// glBitmap: the way Chinese labels reach the view, since the display-list
// fonts cover single-byte codes only. Texts and face names are in code page
// 936 (GBK), which keeps ASCII as it is.
#include <windows.h>

class CWGLChnFont {
public:
    static constexpr UINT kCodePage = 936;

    CWGLChnFont() = default;
    virtual ~CWGLChnFont();
    CWGLChnFont(const CWGLChnFont&) = delete;
    CWGLChnFont& operator=(const CWGLChnFont&) = delete;

    // Replaces (and deletes) any font made before. false when GDI made none.
    bool CreateFont(const char* face, int height);
    // Deletes the GDI font once; a second call does nothing.
    void DeleteFont();
    HFONT GetFont() const { return m_font; }

    // Draws at window point (x, y), origin bottom-left, on the current GL
    // context's DC. Without a font of its own the DC's current font is used.
    void DrawText(int x, int y, const char* text) const;

    COLORREF GetColor() const { return m_colour; }
    void SetColor(COLORREF colour) { m_colour = colour; }

private:
    HFONT m_font = nullptr;
    COLORREF m_colour = 0xFFFFFF;
};
