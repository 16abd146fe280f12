/*
 * Wraps a GDI palette: CreatePalette attaches the new handle and FromHandle maps a raw handle to a
 * wrapper.
 */
#pragma once
#include "GdiObject.h"

class CPalette : public CGdiObject {
public:
    BOOL CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
    operator HPALETTE() const { return (HPALETTE)m_hObject; }
    static CPalette* FromHandle(HPALETTE palette) { return AfxGdiFromHandle<CPalette>(palette); }
};
