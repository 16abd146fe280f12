/*
 * Wraps a GDI pen; both create calls pass the new handle to the base's Attach and return its
 * result, and FromHandle maps a raw handle to a wrapper.
 */
#pragma once
#include "GdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    BOOL CreatePenIndirect(const LOGPEN* pen) { return Attach(::CreatePenIndirect(pen)); }
    operator HPEN() const { return (HPEN)m_hObject; }
    static CPen* FromHandle(HPEN pen) { return AfxGdiFromHandle<CPen>(pen); }
};
