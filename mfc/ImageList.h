/*
 * Owns one image list handle. The Create overloads attach a new list, and the other members
 * forward to the image list functions with that handle.
 */
#pragma once
// CImageList: an image list; the object destroys the list it owns.
#include <windows.h>
#include <commctrl.h>
#include "Bitmap.h"
#include "Object.h"
#include "Point.h"

class CDC;

class CImageList : public CObject {
public:
    CImageList() = default;
    ~CImageList() override { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    // A failed ImageList_Create returns null, and Attach then keeps any current list.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow) { return Attach(ImageList_Create(cx, cy, flags, initial, grow)); }
    // From bitmap `bitmapId` of the resource module, images cx wide,
    // `mask` as the transparent colour.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    BOOL DeleteImageList();
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    // Each Add returns the index of the first image added, or -1 on failure.
    int Add(CBitmap* bitmap, CBitmap* mask) { return ImageList_Add(m_hImageList, *bitmap, mask ? (HBITMAP)*mask : nullptr); }
    // Pixels of the given colour become transparent in the mask the image list builds.
    int Add(CBitmap* bitmap, COLORREF mask) { return ImageList_AddMasked(m_hImageList, *bitmap, mask); }
    // Replacing index -1 appends the icon as a new image.
    int Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }
    BOOL Remove(int image) { return ImageList_Remove(m_hImageList, image); }
    BOOL Draw(CDC* dc, int image, POINT p, UINT style);
    COLORREF SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }
};
