/*
 * Wraps the common-controls tool tip window, created top-most as a popup owned by the parent's
 * handle. Each tool call builds its TOOLINFOA through MakeInfo: id 0 stands for the whole window
 * by its handle, another id for a rectangle of that window. TTF_SUBCLASS makes the control watch
 * the tool window's mouse messages itself, so RelayEvent is needed only for windows added without
 * it.
 */
#pragma once
#include "Wnd.h"

// A tool tip control.
class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    BOOL Create(CWnd* parent, DWORD style = 0)
    {
        return CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | style,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              parent ? parent->m_hWnd : nullptr, nullptr);
    }
    // A tip for a rectangle of `wnd` (id != 0) or for the whole window.
    BOOL AddTool(CWnd* wnd, const char* text, LPCRECT rect = nullptr, UINT_PTR id = 0)
    {
        TOOLINFOA info = MakeInfo(wnd, id, rect);
        info.lpszText = const_cast<char*>(text);
        return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&info);
    }
    void DelTool(CWnd* wnd, UINT_PTR id = 0)
    {
        TOOLINFOA info = MakeInfo(wnd, id, nullptr);
        SendMessage(TTM_DELTOOLA, 0, (LPARAM)&info);
    }
    void UpdateTipText(const char* text, CWnd* wnd, UINT_PTR id = 0)
    {
        TOOLINFOA info = MakeInfo(wnd, id, nullptr);
        info.lpszText = const_cast<char*>(text);
        SendMessage(TTM_UPDATETIPTEXTA, 0, (LPARAM)&info);
    }
    void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
    void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, (LPARAM)msg); }
    // TTDT_AUTOMATIC derives the initial, pop-up and reshow delays from the one value.
    void SetDelayTime(UINT delay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(delay, 0)); }
    int SetMaxTipWidth(int width) { return (int)SendMessage(TTM_SETMAXTIPWIDTH, 0, width); }

private:
    static TOOLINFOA MakeInfo(CWnd* wnd, UINT_PTR id, LPCRECT rect)
    {
        TOOLINFOA info = {};
        info.cbSize = sizeof(info);
        info.hwnd = wnd ? wnd->m_hWnd : nullptr;
        info.uFlags = TTF_SUBCLASS | (id == 0 ? TTF_IDISHWND : 0);
        // With id 0 the window handle is the tool id, so DelTool and UpdateTipText reach a tool
        // only with the same window and id that AddTool used.
        info.uId = id == 0 ? (UINT_PTR)info.hwnd : id;
        if (rect != nullptr)
            info.rect = *rect;
        else if (wnd != nullptr)
            ::GetClientRect(wnd->m_hWnd, &info.rect);
        return info;
    }
};
