/*
 * Passes the frame's menu setup and owner-draw messages on to the menu kit, turning its BOOL
 * answers into bool.
 */
#include "MenuLook.h"

#include "MenuXP.h"

void InstallMenuLook()
{
    CWndMenuXP::InitializeHook();
}

void RemoveMenuLook()
{
    // Unhooks only while a hook is in place, so an exit without InstallMenuLook skips the kit's
    // call.
    if (CWndMenuXP::IsHooked())
        CWndMenuXP::UninitializeHook();
}

void MenuLookAttach(CWnd* frame)
{
    CMenuXP::SetXPLookNFeel(frame, TRUE);
}

void MenuLookTakeOver(CWnd* frame)
{
    CMenuXP::UpdateMenuBar(frame);
}

void MenuLookInitPopup(CWnd* frame, CMenu* popup, UINT index, BOOL sysMenu)
{
    CMenuXP::OnInitMenuPopup(frame, popup, index, sysMenu);
}

bool MenuLookMeasure(LPMEASUREITEMSTRUCT measure)
{
    return CMenuXP::OnMeasureItem(measure) != FALSE;
}

bool MenuLookDraw(LPDRAWITEMSTRUCT draw)
{
    return CMenuXP::OnDrawItem(draw) != FALSE;
}

bool MenuLookMenuChar(UINT ch, UINT flags, CMenu* menu, LRESULT* result)
{
    *result = CMenuXP::OnMenuChar(ch, flags, menu);
    return *result != 0;
}
