#pragma once
// CBufferDC: draws into an off-screen bitmap of the destination's size and
// copies it to the destination in one go when the object goes.
#include "DC.h"

class CBufferDC : public CDC {
public:
    explicit CBufferDC(HDC destination, const CRect& paint = CRect(0, 0, 0, 0));
    ~CBufferDC() override;

private:
    HDC m_destination;
    CRect m_rect;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
};
