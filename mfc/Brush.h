/*
 * CBrush attaches a brush handle from one of the Win32 brush-creating calls and converts back to
 * HBRUSH for drawing.
 */
#pragma once
#include "GdiObject.h"

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // The constructor ignores failure; a null handle from operator HBRUSH shows it.
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    BOOL CreateHatchBrush(int index, COLORREF color) { return Attach(::CreateHatchBrush(index, color)); }
    BOOL CreatePatternBrush(HBITMAP bitmap) { return Attach(::CreatePatternBrush(bitmap)); }
    // A system colour brush is shared by the system; it is not deleted.
    BOOL CreateSysColorBrush(int index) { return Attach(::GetSysColorBrush(index)); }
    operator HBRUSH() const { return (HBRUSH)m_hObject; }
    static CBrush* FromHandle(HBRUSH brush) { return AfxGdiFromHandle<CBrush>(brush); }
};
