/*
 * Creates, adopts and destroys an image list handle. A bitmap strip is split into equal-width
 * images, and drawing goes to a device context's output handle.
 */
#include "ImageList.h"
#include "DC.h"

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(bitmapId))
        return FALSE;
    BITMAP info = {};
    bitmap.GetBitmap(&info);
    // The initial capacity is the strip width divided by the image width. For example, a strip 160
    // wide with cx 16 holds 10 images, and cx of zero or less is refused before the division.
    if (cx <= 0 || !Create(cx, info.bmHeight, ILC_COLOR24 | ILC_MASK, info.bmWidth / cx, grow))
        return FALSE;
    return Add(&bitmap, mask) >= 0;
}

BOOL CImageList::Attach(HIMAGELIST list)
{
    if (list == nullptr)
        return FALSE;
    DeleteImageList();
    m_hImageList = list;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    return list;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Draw(CDC* dc, int image, POINT p, UINT style)
{
    return ImageList_Draw(m_hImageList, image, dc->m_hDC, p.x, p.y, style);
}
