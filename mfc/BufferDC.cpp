/*
 * Double buffering: the constructor copies the target area into a memory bitmap, drawing goes
 * there, and the destructor copies the result back to the destination.
 */
#include "BufferDC.h"
#include <algorithm>

CBufferDC::CBufferDC(HDC destination, const CRect& paint) : m_destination(destination), m_rect(paint)
{
    // An empty paint rectangle means the destination's whole clip box.
    if (m_rect.IsRectEmpty())
        ::GetClipBox(destination, &m_rect);
    Attach(::CreateCompatibleDC(destination));
    // The bitmap is at least 1 by 1, so an empty area still gets one.
    m_bitmap = ::CreateCompatibleBitmap(destination, std::max(1, (int)m_rect.Width()), std::max(1, (int)m_rect.Height()));
    m_oldBitmap = ::SelectObject(m_hDC, m_bitmap);
    // Drawing uses the destination's coordinates.
    ::SetWindowOrgEx(m_hDC, m_rect.left, m_rect.top, nullptr);
    ::BitBlt(m_hDC, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), destination, m_rect.left, m_rect.top, SRCCOPY);
}

CBufferDC::~CBufferDC()
{
    ::BitBlt(m_destination, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC, m_rect.left, m_rect.top, SRCCOPY);
    ::SelectObject(m_hDC, m_oldBitmap);
    ::DeleteObject(m_bitmap);
    DeleteDC();
}
