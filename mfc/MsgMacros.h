#pragma once
// Message-map entries. Each ON_xxx macro builds an entry whose dispatcher
// calls the handler through its member pointer with the message's values
// unpacked; a handler with another signature does not compile. The comment
// beside each macro gives the handler signature it expects.
#include "CmdTarget.h"
#include "CmdUI.h"
#include "DC.h"
#include "Menu.h"
#include "Wnd.h"

namespace afxmsg {

template <class M>
struct MemberClass;
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)> {
    using type = C;
};

// The object as the class that declares the handler.
template <auto F>
inline typename MemberClass<decltype(F)>::type* Self(CCmdTarget* target)
{
    return static_cast<typename MemberClass<decltype(F)>::type*>(target);
}

inline CPoint Pt(LPARAM l) { return CPoint((short)LOWORD(l), (short)HIWORD(l)); }
inline CWnd* Wnd(WPARAM w) { return CWnd::FromHandle((HWND)w); }
inline CWnd* Wnd(LPARAM l) { return CWnd::FromHandle((HWND)l); }

template <auto F> BOOL v_v(CCmdTarget* t, AFX_MSGCALL&) { (Self<F>(t)->*F)(); return TRUE; }
template <auto F> BOOL i_create(CCmdTarget* t, AFX_MSGCALL& c) { c.result = (Self<F>(t)->*F)((LPCREATESTRUCT)c.lParam); return TRUE; }
template <auto F> BOOL b_create(CCmdTarget* t, AFX_MSGCALL& c) { c.result = (Self<F>(t)->*F)((LPCREATESTRUCT)c.lParam); return TRUE; }
template <auto F> BOOL v_size(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)((UINT)c.wParam, (short)LOWORD(c.lParam), (short)HIWORD(c.lParam)); return TRUE; }
template <auto F> BOOL v_xy(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)((short)LOWORD(c.lParam), (short)HIWORD(c.lParam)); return TRUE; }
template <auto F> BOOL v_sizing(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)((UINT)c.wParam, (LPRECT)c.lParam); c.result = TRUE; return TRUE; }
template <auto F> BOOL b_dc(CCmdTarget* t, AFX_MSGCALL& c) { c.result = (Self<F>(t)->*F)(CDC::FromHandle((HDC)c.wParam)); return TRUE; }
template <auto F> BOOL v_timer(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)((UINT_PTR)c.wParam); return TRUE; }
template <auto F> BOOL v_mouse(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)((UINT)c.wParam, Pt(c.lParam)); return TRUE; }
template <auto F> BOOL b_wheel(CCmdTarget* t, AFX_MSGCALL& c)
{
    c.result = (Self<F>(t)->*F)(LOWORD(c.wParam), (short)HIWORD(c.wParam), Pt(c.lParam));
    return TRUE;
}
template <auto F> BOOL i_mouseact(CCmdTarget* t, AFX_MSGCALL& c)
{
    c.result = (Self<F>(t)->*F)(Wnd(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
    return TRUE;
}
template <auto F> BOOL v_key(CCmdTarget* t, AFX_MSGCALL& c)
{
    (Self<F>(t)->*F)((UINT)c.wParam, LOWORD(c.lParam), HIWORD(c.lParam));
    return TRUE;
}
template <auto F> BOOL u_v(CCmdTarget* t, AFX_MSGCALL& c) { c.result = (Self<F>(t)->*F)(); return TRUE; }
template <auto F> BOOL v_wnd(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)(Wnd(c.wParam)); return TRUE; }
template <auto F> BOOL v_wndl(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)(Wnd(c.lParam)); return TRUE; }
template <auto F> BOOL v_show(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)((BOOL)c.wParam, (UINT)c.lParam); return TRUE; }
template <auto F> BOOL v_activate(CCmdTarget* t, AFX_MSGCALL& c)
{
    (Self<F>(t)->*F)(LOWORD(c.wParam), Wnd(c.lParam), HIWORD(c.wParam));
    return TRUE;
}
template <auto F> BOOL v_b(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)((BOOL)c.wParam); return TRUE; }
template <auto F> BOOL v_context(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)(Wnd(c.wParam), Pt(c.lParam)); return TRUE; }
template <auto F> BOOL v_scroll(CCmdTarget* t, AFX_MSGCALL& c)
{
    (Self<F>(t)->*F)(LOWORD(c.wParam), HIWORD(c.wParam), static_cast<CScrollBar*>(Wnd(c.lParam)));
    return TRUE;
}
template <auto F> BOOL h_ctlcolor(CCmdTarget* t, AFX_MSGCALL& c)
{
    c.result = (LRESULT)(Self<F>(t)->*F)(CDC::FromHandle((HDC)c.wParam), Wnd(c.lParam), c.nID);
    return TRUE;
}
// A reflected colour handler that returns null leaves the message to the parent.
template <auto F> BOOL h_ctlcolor_reflect(CCmdTarget* t, AFX_MSGCALL& c)
{
    c.result = (LRESULT)(Self<F>(t)->*F)(CDC::FromHandle((HDC)c.wParam), c.nID);
    return c.result != 0;
}
template <auto F> BOOL b_setcursor(CCmdTarget* t, AFX_MSGCALL& c)
{
    c.result = (Self<F>(t)->*F)(Wnd(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
    return TRUE;
}
template <auto F> BOOL v_minmax(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)((MINMAXINFO*)c.lParam); return TRUE; }
template <auto F> BOOL l_hittest(CCmdTarget* t, AFX_MSGCALL& c) { c.result = (LRESULT)(Self<F>(t)->*F)(Pt(c.lParam)); return TRUE; }
template <auto F> BOOL v_nccalc(CCmdTarget* t, AFX_MSGCALL& c)
{
    (Self<F>(t)->*F)((BOOL)c.wParam, (NCCALCSIZE_PARAMS*)c.lParam);
    return TRUE;
}
template <auto F> BOOL v_ncmouse(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)((UINT)c.wParam, Pt(c.lParam)); return TRUE; }
template <auto F> BOOL b_copydata(CCmdTarget* t, AFX_MSGCALL& c)
{
    c.result = (Self<F>(t)->*F)(Wnd(c.wParam), (COPYDATASTRUCT*)c.lParam);
    return TRUE;
}
template <auto F> BOOL b_help(CCmdTarget* t, AFX_MSGCALL& c) { c.result = (Self<F>(t)->*F)((HELPINFO*)c.lParam); return TRUE; }
template <auto F> BOOL v_initmenupopup(CCmdTarget* t, AFX_MSGCALL& c)
{
    (Self<F>(t)->*F)(CMenu::FromHandle((HMENU)c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
    return TRUE;
}
template <auto F> BOOL v_measure(CCmdTarget* t, AFX_MSGCALL& c)
{
    (Self<F>(t)->*F)((int)c.wParam, (LPMEASUREITEMSTRUCT)c.lParam);
    c.result = TRUE;
    return TRUE;
}
template <auto F> BOOL v_draw(CCmdTarget* t, AFX_MSGCALL& c)
{
    (Self<F>(t)->*F)((int)c.wParam, (LPDRAWITEMSTRUCT)c.lParam);
    c.result = TRUE;
    return TRUE;
}
template <auto F> BOOL l_menuchar(CCmdTarget* t, AFX_MSGCALL& c)
{
    c.result = (Self<F>(t)->*F)(LOWORD(c.wParam), HIWORD(c.wParam), CMenu::FromHandle((HMENU)c.lParam));
    return TRUE;
}
template <auto F> BOOL v_menuselect(CCmdTarget* t, AFX_MSGCALL& c)
{
    (Self<F>(t)->*F)(LOWORD(c.wParam), HIWORD(c.wParam), (HMENU)c.lParam);
    return TRUE;
}
template <auto F> BOOL v_syscommand(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)((UINT)c.wParam, c.lParam); return TRUE; }
template <auto F> BOOL v_winpos(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)((WINDOWPOS*)c.lParam); return TRUE; }
template <auto F> BOOL v_setting(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)((UINT)c.wParam, (LPCSTR)c.lParam); return TRUE; }
template <auto F> BOOL v_parentnotify(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)(LOWORD(c.wParam), c.lParam); return TRUE; }
template <auto F> BOOL v_drop(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)((HDROP)c.wParam); return TRUE; }
template <auto F> BOOL l_wl(CCmdTarget* t, AFX_MSGCALL& c) { c.result = (Self<F>(t)->*F)(c.wParam, c.lParam); return TRUE; }

// Commands and notifications.
template <auto F> BOOL cmd(CCmdTarget* t, AFX_MSGCALL&) { (Self<F>(t)->*F)(); return TRUE; }
template <auto F> BOOL cmd_ex(CCmdTarget* t, AFX_MSGCALL& c) { return (Self<F>(t)->*F)(c.nID); }
template <auto F> BOOL cmd_range(CCmdTarget* t, AFX_MSGCALL& c) { (Self<F>(t)->*F)(c.nID); return TRUE; }
template <auto F> BOOL cmd_ui(CCmdTarget* t, AFX_MSGCALL& c)
{
    CCmdUI* ui = static_cast<CCmdUI*>(c.pExtra);
    ui->m_bContinueRouting = FALSE;
    (Self<F>(t)->*F)(ui);
    return !ui->m_bContinueRouting;
}
template <auto F> BOOL notify(CCmdTarget* t, AFX_MSGCALL& c)
{
    AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(c.pExtra);
    (Self<F>(t)->*F)(n->pNMHDR, n->pResult);
    return TRUE;
}
template <auto F> BOOL notify_range(CCmdTarget* t, AFX_MSGCALL& c)
{
    AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(c.pExtra);
    (Self<F>(t)->*F)(c.nID, n->pNMHDR, n->pResult);
    return TRUE;
}
template <auto F> BOOL notify_ex(CCmdTarget* t, AFX_MSGCALL& c)
{
    AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(c.pExtra);
    return (Self<F>(t)->*F)(c.nID, n->pNMHDR, n->pResult);
}
// Reflected notifications (handled by the control that sent them).
template <auto F> BOOL notify_reflect(CCmdTarget* t, AFX_MSGCALL& c)
{
    (Self<F>(t)->*F)((NMHDR*)c.lParam, &c.result);
    return TRUE;
}
template <auto F> BOOL notify_reflect_ex(CCmdTarget* t, AFX_MSGCALL& c)
{
    return (Self<F>(t)->*F)((NMHDR*)c.lParam, &c.result);
}
template <auto F> BOOL control_reflect_ex(CCmdTarget* t, AFX_MSGCALL&) { return (Self<F>(t)->*F)(); }

}  // namespace afxmsg

#define AFX_MSG_ENTRY_(msg, fn) {msg, 0, 0, 0, nullptr, &afxmsg::fn},

// ---- window messages ----
#define ON_WM_CREATE()        AFX_MSG_ENTRY_(WM_CREATE, i_create<&ThisClass::OnCreate>)         // int OnCreate(LPCREATESTRUCT)
#define ON_WM_NCCREATE()      AFX_MSG_ENTRY_(WM_NCCREATE, b_create<&ThisClass::OnNcCreate>)     // BOOL OnNcCreate(LPCREATESTRUCT)
#define ON_WM_DESTROY()       AFX_MSG_ENTRY_(WM_DESTROY, v_v<&ThisClass::OnDestroy>)            // void OnDestroy()
#define ON_WM_NCDESTROY()     AFX_MSG_ENTRY_(WM_NCDESTROY, v_v<&ThisClass::OnNcDestroy>)        // void OnNcDestroy()
#define ON_WM_CLOSE()         AFX_MSG_ENTRY_(WM_CLOSE, v_v<&ThisClass::OnClose>)                // void OnClose()
#define ON_WM_SIZE()          AFX_MSG_ENTRY_(WM_SIZE, v_size<&ThisClass::OnSize>)               // void OnSize(UINT type, int cx, int cy)
#define ON_WM_SIZING()        AFX_MSG_ENTRY_(WM_SIZING, v_sizing<&ThisClass::OnSizing>)         // void OnSizing(UINT side, LPRECT rect)
#define ON_WM_MOVE()          AFX_MSG_ENTRY_(WM_MOVE, v_xy<&ThisClass::OnMove>)                 // void OnMove(int x, int y)
#define ON_WM_PAINT()         AFX_MSG_ENTRY_(WM_PAINT, v_v<&ThisClass::OnPaint>)                // void OnPaint()
#define ON_WM_NCPAINT()       AFX_MSG_ENTRY_(WM_NCPAINT, v_v<&ThisClass::OnNcPaint>)            // void OnNcPaint()
#define ON_WM_ERASEBKGND()    AFX_MSG_ENTRY_(WM_ERASEBKGND, b_dc<&ThisClass::OnEraseBkgnd>)     // BOOL OnEraseBkgnd(CDC*)
#define ON_WM_TIMER()         AFX_MSG_ENTRY_(WM_TIMER, v_timer<&ThisClass::OnTimer>)            // void OnTimer(UINT_PTR id)
#define ON_WM_LBUTTONDOWN()   AFX_MSG_ENTRY_(WM_LBUTTONDOWN, v_mouse<&ThisClass::OnLButtonDown>)     // void OnLButtonDown(UINT flags, CPoint)
#define ON_WM_LBUTTONUP()     AFX_MSG_ENTRY_(WM_LBUTTONUP, v_mouse<&ThisClass::OnLButtonUp>)         // void OnLButtonUp(UINT flags, CPoint)
#define ON_WM_LBUTTONDBLCLK() AFX_MSG_ENTRY_(WM_LBUTTONDBLCLK, v_mouse<&ThisClass::OnLButtonDblClk>) // void OnLButtonDblClk(UINT flags, CPoint)
#define ON_WM_RBUTTONDOWN()   AFX_MSG_ENTRY_(WM_RBUTTONDOWN, v_mouse<&ThisClass::OnRButtonDown>)     // void OnRButtonDown(UINT flags, CPoint)
#define ON_WM_RBUTTONUP()     AFX_MSG_ENTRY_(WM_RBUTTONUP, v_mouse<&ThisClass::OnRButtonUp>)         // void OnRButtonUp(UINT flags, CPoint)
#define ON_WM_RBUTTONDBLCLK() AFX_MSG_ENTRY_(WM_RBUTTONDBLCLK, v_mouse<&ThisClass::OnRButtonDblClk>) // void OnRButtonDblClk(UINT flags, CPoint)
#define ON_WM_MBUTTONDOWN()   AFX_MSG_ENTRY_(WM_MBUTTONDOWN, v_mouse<&ThisClass::OnMButtonDown>)     // void OnMButtonDown(UINT flags, CPoint)
#define ON_WM_MBUTTONUP()     AFX_MSG_ENTRY_(WM_MBUTTONUP, v_mouse<&ThisClass::OnMButtonUp>)         // void OnMButtonUp(UINT flags, CPoint)
#define ON_WM_MOUSEMOVE()     AFX_MSG_ENTRY_(WM_MOUSEMOVE, v_mouse<&ThisClass::OnMouseMove>)         // void OnMouseMove(UINT flags, CPoint)
#define ON_WM_MOUSEWHEEL()    AFX_MSG_ENTRY_(WM_MOUSEWHEEL, b_wheel<&ThisClass::OnMouseWheel>)       // BOOL OnMouseWheel(UINT flags, short delta, CPoint)
#define ON_WM_MOUSEACTIVATE() AFX_MSG_ENTRY_(WM_MOUSEACTIVATE, i_mouseact<&ThisClass::OnMouseActivate>) // int OnMouseActivate(CWnd*, UINT hitTest, UINT message)
#define ON_WM_KEYDOWN()       AFX_MSG_ENTRY_(WM_KEYDOWN, v_key<&ThisClass::OnKeyDown>)          // void OnKeyDown(UINT ch, UINT repeat, UINT flags)
#define ON_WM_KEYUP()         AFX_MSG_ENTRY_(WM_KEYUP, v_key<&ThisClass::OnKeyUp>)              // void OnKeyUp(UINT ch, UINT repeat, UINT flags)
#define ON_WM_CHAR()          AFX_MSG_ENTRY_(WM_CHAR, v_key<&ThisClass::OnChar>)                // void OnChar(UINT ch, UINT repeat, UINT flags)
#define ON_WM_SYSKEYDOWN()    AFX_MSG_ENTRY_(WM_SYSKEYDOWN, v_key<&ThisClass::OnSysKeyDown>)    // void OnSysKeyDown(UINT ch, UINT repeat, UINT flags)
#define ON_WM_SYSKEYUP()      AFX_MSG_ENTRY_(WM_SYSKEYUP, v_key<&ThisClass::OnSysKeyUp>)        // void OnSysKeyUp(UINT ch, UINT repeat, UINT flags)
#define ON_WM_SYSCHAR()       AFX_MSG_ENTRY_(WM_SYSCHAR, v_key<&ThisClass::OnSysChar>)          // void OnSysChar(UINT ch, UINT repeat, UINT flags)
#define ON_WM_GETDLGCODE()    AFX_MSG_ENTRY_(WM_GETDLGCODE, u_v<&ThisClass::OnGetDlgCode>)      // UINT OnGetDlgCode()
#define ON_WM_SETFOCUS()      AFX_MSG_ENTRY_(WM_SETFOCUS, v_wnd<&ThisClass::OnSetFocus>)        // void OnSetFocus(CWnd* oldWnd)
#define ON_WM_KILLFOCUS()     AFX_MSG_ENTRY_(WM_KILLFOCUS, v_wnd<&ThisClass::OnKillFocus>)      // void OnKillFocus(CWnd* newWnd)
#define ON_WM_SHOWWINDOW()    AFX_MSG_ENTRY_(WM_SHOWWINDOW, v_show<&ThisClass::OnShowWindow>)   // void OnShowWindow(BOOL show, UINT status)
#define ON_WM_ACTIVATE()      AFX_MSG_ENTRY_(WM_ACTIVATE, v_activate<&ThisClass::OnActivate>)   // void OnActivate(UINT state, CWnd* other, BOOL minimized)
#define ON_WM_ENABLE()        AFX_MSG_ENTRY_(WM_ENABLE, v_b<&ThisClass::OnEnable>)              // void OnEnable(BOOL enable)
#define ON_WM_CONTEXTMENU()   AFX_MSG_ENTRY_(WM_CONTEXTMENU, v_context<&ThisClass::OnContextMenu>) // void OnContextMenu(CWnd*, CPoint screenPoint)
#define ON_WM_HSCROLL()       AFX_MSG_ENTRY_(WM_HSCROLL, v_scroll<&ThisClass::OnHScroll>)       // void OnHScroll(UINT code, UINT pos, CScrollBar*)
#define ON_WM_VSCROLL()       AFX_MSG_ENTRY_(WM_VSCROLL, v_scroll<&ThisClass::OnVScroll>)       // void OnVScroll(UINT code, UINT pos, CScrollBar*)
#define ON_WM_CTLCOLOR()      AFX_MSG_ENTRY_(WM_CTLCOLOR, h_ctlcolor<&ThisClass::OnCtlColor>)   // HBRUSH OnCtlColor(CDC*, CWnd*, UINT ctlColor)
#define ON_WM_SETCURSOR()     AFX_MSG_ENTRY_(WM_SETCURSOR, b_setcursor<&ThisClass::OnSetCursor>) // BOOL OnSetCursor(CWnd*, UINT hitTest, UINT message)
#define ON_WM_GETMINMAXINFO() AFX_MSG_ENTRY_(WM_GETMINMAXINFO, v_minmax<&ThisClass::OnGetMinMaxInfo>) // void OnGetMinMaxInfo(MINMAXINFO*)
#define ON_WM_NCHITTEST()     AFX_MSG_ENTRY_(WM_NCHITTEST, l_hittest<&ThisClass::OnNcHitTest>)  // LRESULT OnNcHitTest(CPoint screenPoint)
#define ON_WM_NCCALCSIZE()    AFX_MSG_ENTRY_(WM_NCCALCSIZE, v_nccalc<&ThisClass::OnNcCalcSize>) // void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*)
#define ON_WM_NCLBUTTONDOWN() AFX_MSG_ENTRY_(WM_NCLBUTTONDOWN, v_ncmouse<&ThisClass::OnNcLButtonDown>)     // void OnNcLButtonDown(UINT hitTest, CPoint)
#define ON_WM_NCLBUTTONUP()   AFX_MSG_ENTRY_(WM_NCLBUTTONUP, v_ncmouse<&ThisClass::OnNcLButtonUp>)         // void OnNcLButtonUp(UINT hitTest, CPoint)
#define ON_WM_NCLBUTTONDBLCLK() AFX_MSG_ENTRY_(WM_NCLBUTTONDBLCLK, v_ncmouse<&ThisClass::OnNcLButtonDblClk>) // void OnNcLButtonDblClk(UINT hitTest, CPoint)
#define ON_WM_NCRBUTTONDOWN() AFX_MSG_ENTRY_(WM_NCRBUTTONDOWN, v_ncmouse<&ThisClass::OnNcRButtonDown>)     // void OnNcRButtonDown(UINT hitTest, CPoint)
#define ON_WM_NCMOUSEMOVE()   AFX_MSG_ENTRY_(WM_NCMOUSEMOVE, v_ncmouse<&ThisClass::OnNcMouseMove>)         // void OnNcMouseMove(UINT hitTest, CPoint)
#define ON_WM_CAPTURECHANGED() AFX_MSG_ENTRY_(WM_CAPTURECHANGED, v_wndl<&ThisClass::OnCaptureChanged>)     // void OnCaptureChanged(CWnd*)
#define ON_WM_COPYDATA()      AFX_MSG_ENTRY_(WM_COPYDATA, b_copydata<&ThisClass::OnCopyData>)   // BOOL OnCopyData(CWnd*, COPYDATASTRUCT*)
#define ON_WM_HELPINFO()      AFX_MSG_ENTRY_(WM_HELP, b_help<&ThisClass::OnHelpInfo>)           // BOOL OnHelpInfo(HELPINFO*)
#define ON_WM_INITMENUPOPUP() AFX_MSG_ENTRY_(WM_INITMENUPOPUP, v_initmenupopup<&ThisClass::OnInitMenuPopup>) // void OnInitMenuPopup(CMenu*, UINT index, BOOL sysMenu)
#define ON_WM_MEASUREITEM()   AFX_MSG_ENTRY_(WM_MEASUREITEM, v_measure<&ThisClass::OnMeasureItem>) // void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT)
#define ON_WM_DRAWITEM()      AFX_MSG_ENTRY_(WM_DRAWITEM, v_draw<&ThisClass::OnDrawItem>)       // void OnDrawItem(int idCtl, LPDRAWITEMSTRUCT)
#define ON_WM_MENUCHAR()      AFX_MSG_ENTRY_(WM_MENUCHAR, l_menuchar<&ThisClass::OnMenuChar>)   // LRESULT OnMenuChar(UINT ch, UINT flags, CMenu*)
#define ON_WM_MENUSELECT()    AFX_MSG_ENTRY_(WM_MENUSELECT, v_menuselect<&ThisClass::OnMenuSelect>) // void OnMenuSelect(UINT itemId, UINT flags, HMENU)
#define ON_WM_ENTERMENULOOP() AFX_MSG_ENTRY_(WM_ENTERMENULOOP, v_b<&ThisClass::OnEnterMenuLoop>) // void OnEnterMenuLoop(BOOL isTrackPopup)
#define ON_WM_EXITMENULOOP()  AFX_MSG_ENTRY_(WM_EXITMENULOOP, v_b<&ThisClass::OnExitMenuLoop>)  // void OnExitMenuLoop(BOOL isTrackPopup)
#define ON_WM_SYSCOMMAND()    AFX_MSG_ENTRY_(WM_SYSCOMMAND, v_syscommand<&ThisClass::OnSysCommand>) // void OnSysCommand(UINT id, LPARAM)
#define ON_WM_WINDOWPOSCHANGING() AFX_MSG_ENTRY_(WM_WINDOWPOSCHANGING, v_winpos<&ThisClass::OnWindowPosChanging>) // void OnWindowPosChanging(WINDOWPOS*)
#define ON_WM_WINDOWPOSCHANGED()  AFX_MSG_ENTRY_(WM_WINDOWPOSCHANGED, v_winpos<&ThisClass::OnWindowPosChanged>)   // void OnWindowPosChanged(WINDOWPOS*)
#define ON_WM_SYSCOLORCHANGE() AFX_MSG_ENTRY_(WM_SYSCOLORCHANGE, v_v<&ThisClass::OnSysColorChange>) // void OnSysColorChange()
#define ON_WM_SETTINGCHANGE() AFX_MSG_ENTRY_(WM_SETTINGCHANGE, v_setting<&ThisClass::OnSettingChange>) // void OnSettingChange(UINT flags, LPCSTR section)
#define ON_WM_PARENTNOTIFY()  AFX_MSG_ENTRY_(WM_PARENTNOTIFY, v_parentnotify<&ThisClass::OnParentNotify>) // void OnParentNotify(UINT message, LPARAM)
#define ON_WM_DROPFILES()     AFX_MSG_ENTRY_(WM_DROPFILES, v_drop<&ThisClass::OnDropFiles>)     // void OnDropFiles(HDROP)
#define ON_WM_CANCELMODE()    AFX_MSG_ENTRY_(WM_CANCELMODE, v_v<&ThisClass::OnCancelMode>)      // void OnCancelMode()

// LRESULT memberFxn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) AFX_MSG_ENTRY_(message, l_wl<&ThisClass::memberFxn>)
// LRESULT memberFxn(WPARAM, LPARAM); messageVar holds a registered message number
#define ON_REGISTERED_MESSAGE(messageVar, memberFxn) \
    {0, 0, 0, 0, &messageVar, &afxmsg::l_wl<&ThisClass::memberFxn>},

// ---- commands ----
// void memberFxn()
#define ON_COMMAND(id, memberFxn) {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, &afxmsg::cmd<&ThisClass::memberFxn>},
// BOOL memberFxn(UINT id): FALSE lets routing go on
#define ON_COMMAND_EX(id, memberFxn) {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, &afxmsg::cmd_ex<&ThisClass::memberFxn>},
// void memberFxn(UINT id)
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(idFirst), (UINT)(idLast), nullptr, &afxmsg::cmd_range<&ThisClass::memberFxn>},
// BOOL memberFxn(UINT id)
#define ON_COMMAND_EX_RANGE(idFirst, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(idFirst), (UINT)(idLast), nullptr, &afxmsg::cmd_ex<&ThisClass::memberFxn>},
// void memberFxn(CCmdUI*)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), nullptr, &afxmsg::cmd_ui<&ThisClass::memberFxn>},
// void memberFxn(CCmdUI*) (pCmdUI->m_nID tells the id)
#define ON_UPDATE_COMMAND_UI_RANGE(idFirst, idLast, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(idFirst), (UINT)(idLast), nullptr, &afxmsg::cmd_ui<&ThisClass::memberFxn>},

// ---- control notifications (WM_COMMAND) ----
// void memberFxn()
#define ON_CONTROL(code, id, memberFxn) {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), nullptr, &afxmsg::cmd<&ThisClass::memberFxn>},
// void memberFxn(UINT id)
#define ON_CONTROL_RANGE(code, idFirst, idLast, memberFxn) \
    {WM_COMMAND, (UINT)(code), (UINT)(idFirst), (UINT)(idLast), nullptr, &afxmsg::cmd_range<&ThisClass::memberFxn>},
#define ON_BN_CLICKED(id, memberFxn)      ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn)       ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn)       ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn)     ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn)    ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn)      ON_CONTROL(EN_VSCROLL, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn)   ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn)    ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn)  ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn)    ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn)   ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn)      ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn)     ON_CONTROL(STN_CLICKED, id, memberFxn)

// ---- WM_NOTIFY ----
// void memberFxn(NMHDR*, LRESULT*)
#define ON_NOTIFY(code, id, memberFxn) \
    {WM_NOTIFY, (UINT)(WORD)(int)(code), (UINT)(id), (UINT)(id), nullptr, &afxmsg::notify<&ThisClass::memberFxn>},
// void memberFxn(UINT id, NMHDR*, LRESULT*)
#define ON_NOTIFY_RANGE(code, idFirst, idLast, memberFxn) \
    {WM_NOTIFY, (UINT)(WORD)(int)(code), (UINT)(idFirst), (UINT)(idLast), nullptr, &afxmsg::notify_range<&ThisClass::memberFxn>},
// BOOL memberFxn(UINT id, NMHDR*, LRESULT*): FALSE lets routing go on
#define ON_NOTIFY_EX(code, id, memberFxn) \
    {WM_NOTIFY, (UINT)(WORD)(int)(code), (UINT)(id), (UINT)(id), nullptr, &afxmsg::notify_ex<&ThisClass::memberFxn>},
#define ON_NOTIFY_EX_RANGE(code, idFirst, idLast, memberFxn) \
    {WM_NOTIFY, (UINT)(WORD)(int)(code), (UINT)(idFirst), (UINT)(idLast), nullptr, &afxmsg::notify_ex<&ThisClass::memberFxn>},

// ---- reflected to the control that sent them ----
// void memberFxn(NMHDR*, LRESULT*)
#define ON_NOTIFY_REFLECT(code, memberFxn) \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(int)(code), 0, 0, nullptr, &afxmsg::notify_reflect<&ThisClass::memberFxn>},
// BOOL memberFxn(NMHDR*, LRESULT*): FALSE lets the parent handle it too
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(int)(code), 0, 0, nullptr, &afxmsg::notify_reflect_ex<&ThisClass::memberFxn>},
// void memberFxn()
#define ON_CONTROL_REFLECT(code, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(code), 0, 0, nullptr, &afxmsg::cmd<&ThisClass::memberFxn>},
// BOOL memberFxn(): FALSE lets the parent handle it too
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(code), 0, 0, nullptr, &afxmsg::control_reflect_ex<&ThisClass::memberFxn>},
// HBRUSH CtlColor(CDC*, UINT ctlColor): null leaves the colours to the parent
#define ON_WM_CTLCOLOR_REFLECT() \
    {WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, nullptr, &afxmsg::h_ctlcolor_reflect<&ThisClass::CtlColor>},
