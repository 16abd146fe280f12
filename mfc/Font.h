/*
 * Wraps font creation so that each created HFONT is attached to the CFont, and the CFont then owns
 * and deletes it.
 */
#pragma once
#include "GdiObject.h"

class CDC;

class CFont : public CGdiObject {
public:
    // Attach fails on a null handle and leaves any earlier font in place. On success it deletes
    // the earlier font first.
    BOOL CreateFontIndirect(const LOGFONTA* logFont) { return Attach(::CreateFontIndirectA(logFont)); }
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, const char* faceName)
    {
        return Attach(::CreateFontA(height, width, escapement, orientation, weight, italic, underline,
                                    strikeOut, charSet, outPrecision, clipPrecision, quality,
                                    pitchAndFamily, faceName));
    }
    // A font of pointSize tenths of a point on `dc` (the screen when null).
    BOOL CreatePointFont(int pointSize, const char* faceName, CDC* dc = nullptr);
    int GetLogFont(LOGFONTA* logFont) const { return GetObject(sizeof(LOGFONTA), logFont); }
    operator HFONT() const { return (HFONT)m_hObject; }
    // Returns a temporary wrapper for a font nobody here owns. The same handle gives back the same
    // temporary object until the temporaries are freed.
    static CFont* FromHandle(HFONT font) { return AfxGdiFromHandle<CFont>(font); }
};
