#pragma once
#include "DC.h"
#include "Wnd.h"

// The client-area DC of a window, released with the object.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd)
    {
        m_hWnd = wnd ? wnd->m_hWnd : nullptr;
        m_hWndRelease = m_hWnd;
        m_bReleaseDC = true;
        Attach(::GetDC(m_hWnd));
    }
    HWND m_hWnd;
};
