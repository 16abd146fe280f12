/*
 * Keeps one handle map for each GDI wrapper type. The maps hand out temporary wrappers for handles
 * no object owns, and owned handles are deleted with their wrapper. Attach replaces and deletes
 * any earlier handle, Detach gives up ownership, and DeleteObject does both.
 */
#include "GdiObject.h"
#include "Bitmap.h"
#include "Brush.h"
#include "Font.h"
#include "HandleMap.h"
#include "Palette.h"
#include "Pen.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

namespace {
template <class T>
CHandleMap<HGDIOBJ, T>& GdiMap()
{
    // The map is created on first use for each type. Detach empties a temporary's handle so its
    // destructor deletes nothing, and a handle counts as alive while GetObjectType recognizes it.
    static CHandleMap<HGDIOBJ, T> map([](T* o, HGDIOBJ h) { o->m_hObject = h; },
                                      [](T* o) { o->m_hObject = nullptr; },
                                      [](HGDIOBJ h) { return ::GetObjectType(h) != 0; });
    return map;
}
}  // namespace

template <class T>
T* AfxGdiFromHandle(HGDIOBJ object)
{
    return GdiMap<T>().FromHandle(object);
}
// These explicit instantiations are the only types for which the function declared in the header
// links.
template CGdiObject* AfxGdiFromHandle<CGdiObject>(HGDIOBJ);
template CPen* AfxGdiFromHandle<CPen>(HGDIOBJ);
template CBrush* AfxGdiFromHandle<CBrush>(HGDIOBJ);
template CFont* AfxGdiFromHandle<CFont>(HGDIOBJ);
template CBitmap* AfxGdiFromHandle<CBitmap>(HGDIOBJ);
template CPalette* AfxGdiFromHandle<CPalette>(HGDIOBJ);

void AfxDeleteTempMapGdi()
{
    // Frees the temporaries of every kind; their handles stay as they are.
    GdiMap<CGdiObject>().DeleteTemps();
    GdiMap<CPen>().DeleteTemps();
    GdiMap<CBrush>().DeleteTemps();
    GdiMap<CFont>().DeleteTemps();
    GdiMap<CBitmap>().DeleteTemps();
    GdiMap<CPalette>().DeleteTemps();
}

HGDIOBJ CGdiObject::GetSafeHandle() const
{
    return this != nullptr ? m_hObject : nullptr;
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (object == nullptr)
        return FALSE;
    // A null handle is refused before the current one is deleted, so a failed creation keeps the
    // old object.
    DeleteObject();
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    return ::DeleteObject(Detach());
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return AfxGdiFromHandle<CGdiObject>(object); }
