/*
 * CBitmap is a CGdiObject holding an HBITMAP: each creation member attaches the handle its Win32
 * call returns, and FromHandle maps an existing handle to its wrapper.
 */
#pragma once
#include "GdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
public:
    // From the current resource module (or the module's own resources).
    BOOL LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCE(id)); }
    BOOL LoadBitmap(const char* name);
    // A null instance selects the predefined system bitmaps.
    BOOL LoadOEMBitmap(UINT id) { return Attach(::LoadBitmapA(nullptr, MAKEINTRESOURCE(id))); }
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
    {
        return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    int GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
    operator HBITMAP() const { return (HBITMAP)m_hObject; }
    static CBitmap* FromHandle(HBITMAP bitmap) { return AfxGdiFromHandle<CBitmap>(bitmap); }
};
