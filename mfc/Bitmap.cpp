/*
 * Loads bitmaps from whichever module holds the resource and makes bitmaps compatible with a given
 * device context.
 */
#include "Bitmap.h"
#include "DC.h"
#include "ModuleState.h"

BOOL CBitmap::LoadBitmap(const char* name)
{
    HINSTANCE module = AfxFindResourceHandle(name, (LPCSTR)RT_BITMAP);
    return Attach(::LoadBitmapA(module, name));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return dc != nullptr && Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}
