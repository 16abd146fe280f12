/*
 * Wraps GDI device contexts: a shared CHandleMap links each HDC to a CDC, and its callbacks set
 * both handle members, clear both, or check a handle with GetObjectType. Every path that gives up
 * a handle goes through Detach, so the members are null afterwards. Each SelectObject overload
 * returns the previous object, wrapped by the matching class's FromHandle. FillSolidRect and
 * Draw3dRect paint with an opaque ExtTextOut instead of a brush.
 */
#include "DC.h"
#include "HandleMap.h"

IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {
CHandleMap<HDC, CDC>& DCMap()
{
    // The map is built on first use and shared by every CDC::FromHandle call. The third callback
    // accepts a handle when GetObjectType reports any object type for it.
    static CHandleMap<HDC, CDC> map([](CDC* d, HDC h) { d->m_hDC = d->m_hAttribDC = h; },
                                    [](CDC* d) { d->m_hDC = d->m_hAttribDC = nullptr; },
                                    [](HDC h) { return ::GetObjectType(h) != 0; });
    return map;
}
}  // namespace

void AfxDeleteTempMapDC() { DCMap().DeleteTemps(); }

CDC::~CDC()
{
    if (m_hDC == nullptr)
        return;
    // Detach runs before ReleaseDC receives the handle, so both members are already null when the
    // call returns.
    if (m_bReleaseDC)
        ::ReleaseDC(m_hWndRelease, Detach());
    else
        DeleteDC();
}

HDC CDC::GetSafeHdc() const
{
    return this != nullptr ? m_hDC : nullptr;
}

BOOL CDC::Attach(HDC dc)
{
    if (dc == nullptr)
        return FALSE;
    // Both members take the handle because this class uses one DC for output and for measuring.
    m_hDC = m_hAttribDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    return dc;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    // Detaching first leaves the object empty even when ::DeleteDC fails.
    return ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC dc) { return DCMap().FromHandle(dc); }

CPen* CDC::SelectObject(CPen* pen)
{
    return CPen::FromHandle((HPEN)::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr));
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return CBrush::FromHandle((HBRUSH)::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr));
}

CFont* CDC::SelectObject(CFont* font)
{
    return CFont::FromHandle((HFONT)::SelectObject(m_hDC, font ? font->m_hObject : nullptr));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return CBitmap::FromHandle((HBITMAP)::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr));
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    HPALETTE previous = ::SelectPalette(m_hDC, palette ? (HPALETTE)palette->m_hObject : nullptr, forceBackground);
    return CPalette::FromHandle(previous);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT previous = {0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    // ExtTextOut with ETO_OPAQUE and no text fills the rectangle with the background colour. So
    // the colour is swapped in first and the old one is put back; the selected brush is untouched.
    COLORREF old = ::SetBkColor(m_hDC, color);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, color);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // The top and left strips stop one pixel short, so the bottom-right colour owns the far
    // corners. For example, at 0,0 with cx 10 and cy 4, the top covers x 0..8 and the right strip
    // is x 9, y 0..3.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

CSize CDC::GetTextExtent(const char* text, int count) const
{
    SIZE size = {0, 0};
    if (text != nullptr && count > 0)
        ::GetTextExtentPoint32A(m_hAttribDC, text, count, &size);
    return CSize(size);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT previous = {0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT previous = {0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}
