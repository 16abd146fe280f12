#pragma once
#include "DC.h"
#include "Wnd.h"

// The whole-window DC (non-client area included), released with the object.
class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd)
    {
        m_hWnd = wnd ? wnd->m_hWnd : nullptr;
        m_hWndRelease = m_hWnd;
        m_bReleaseDC = true;
        Attach(::GetWindowDC(m_hWnd));
    }
    HWND m_hWnd;
};
