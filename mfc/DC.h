/*
 * Declares CDC, whose members pass almost directly to GDI using m_hDC. The exception is measuring
 * (GetDeviceCaps, GetTextMetrics, GetTextExtent), which uses m_hAttribDC. An object starts empty
 * and gets a handle through Attach, CreateCompatibleDC or CreateDC, or it is looked up by handle
 * with FromHandle. Overloads that take a CString, POINT or rectangle unpack it and call the int or
 * pointer form.
 */
#pragma once
// CDC: a device context with the drawing operations. An object that created
// its DC (CreateCompatibleDC, CreateDC) deletes it with itself; the window
// DC classes (CClientDC, CPaintDC, CWindowDC) release theirs.
#include "AfxString.h"
#include "Bitmap.h"
#include "Brush.h"
#include "Font.h"
#include "Object.h"
#include "Palette.h"
#include "Pen.h"
#include "Rect.h"

// Copying is deleted so that the destructor's release or delete runs once for each owning object.
class CDC : public CObject {
    DECLARE_DYNCREATE(CDC)
public:
    CDC() = default;
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // This member and m_hAttribDC are set and cleared together by Attach, Detach and the handle
    // map.
    HDC m_hDC = nullptr;         // output
    HDC m_hAttribDC = nullptr;   // measuring (the same DC here)
    // The implicit conversion lets a CDC be passed straight to Win32 calls that take an HDC; it
    // yields null when the object is detached.
    operator HDC() const { return m_hDC; }
    // Null also when called through a null pointer.
    HDC GetSafeHdc() const;

    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL DeleteDC();
    // A null source asks for a memory DC compatible with the screen. If creation fails, Attach
    // receives null and returns FALSE without changing the object.
    BOOL CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }
    BOOL CreateDC(const char* driver, const char* device, const char* output, const DEVMODEA* init)
    {
        return Attach(::CreateDCA(driver, device, output, init));
    }
    static CDC* FromHandle(HDC dc);

    // The returned number is meant for RestoreDC. A negative argument to RestoreDC counts back
    // from the latest save, as GDI defines.
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hAttribDC, index); }

    // Selection returns the previous object as a temporary.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectObject(CGdiObject* object);
    // The raw-handle form returns the previous handle unwrapped, so no temporary wrapper is made.
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    CGdiObject* SelectStockObject(int index);
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    CFont* GetCurrentFont() const { return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)); }

    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    UINT SetTextAlign(UINT flags) { return ::SetTextAlign(m_hDC, flags); }

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    // The rectangle pointer is dereferenced directly and must not be null.
    BOOL Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(LPCRECT r, POINT corner)
    {
        return ::RoundRect(m_hDC, r->left, r->top, r->right, r->bottom, corner.x, corner.y);
    }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

    void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? (HBRUSH)brush->m_hObject : nullptr); }
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush ? (HBRUSH)brush->m_hObject : nullptr); }
    void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
    // A one-pixel frame: top and left in `topLeft`, bottom and right in
    // `bottomRight`.
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    // The rectangle is non-const because ::DrawEdge with BF_ADJUST shrinks it to the interior.
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
    void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int xSrc, int ySrc, DWORD rop)
    {
        // A null source passes a null HDC. GDI accepts that only for raster operations that do not
        // read a source, such as PATCOPY.
        return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xSrc, ySrc, rop);
    }
    BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int xSrc, int ySrc, int wSrc, int hSrc, DWORD rop)
    {
        return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xSrc, ySrc, wSrc, hSrc, rop);
    }

    BOOL TextOut(int x, int y, const char* text, int count) { return ::TextOutA(m_hDC, x, y, text, count); }
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    // When given, dx holds count advance widths in logical units.
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const char* text, UINT count, const INT* dx = nullptr)
    {
        return ::ExtTextOutA(m_hDC, x, y, options, rect, text, count, dx);
    }
    // A count of -1 has DrawTextA measure up to the NUL. With DT_CALCRECT it updates the rect and
    // draws nothing.
    int DrawText(const char* text, int count, LPRECT rect, UINT format)
    {
        return ::DrawTextA(m_hDC, text, count, rect, format);
    }
    int DrawText(const CString& text, LPRECT rect, UINT format)
    {
        return DrawText(text, text.GetLength(), rect, format);
    }
    CSize GetTextExtent(const char* text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    BOOL GetTextMetrics(TEXTMETRICA* metrics) const { return ::GetTextMetricsA(m_hAttribDC, metrics); }

    // Returns NULLREGION, SIMPLEREGION, COMPLEXREGION or ERROR, and fills rect with the clip
    // bounds in logical units.
    int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    int IntersectClipRect(LPCRECT r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
    int SelectClipRgn(HRGN region) { return ::SelectClipRgn(m_hDC, region); }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetWindowOrg(int x, int y);

protected:
    // Window DCs are released (ReleaseDC with this window), not deleted.
    bool m_bReleaseDC = false;
    // When m_bReleaseDC is true, the destructor calls ReleaseDC with this window instead of
    // deleting the DC.
    HWND m_hWndRelease = nullptr;
};

// Clears the temporary entries of the HDC-to-CDC map that CDC::FromHandle uses.
void AfxDeleteTempMapDC();
