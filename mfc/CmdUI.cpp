/*
 * Applies an update handler's decisions to the item being updated: a menu item by position when
 * m_pMenu is set, otherwise the window in m_pOther. DoUpdate runs the handler and can then enable
 * the item according to whether a command handler exists.
 */
#include "CmdUI.h"
#include "CmdTarget.h"
#include "Menu.h"
#include "Wnd.h"

void CCmdUI::Enable(BOOL on)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;  // a popup's own item stays as it is
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther != nullptr) {
        m_pOther->EnableWindow(on);
    }
    // This is set even when nothing changed, so DoUpdate leaves the item alone once a handler has
    // called Enable.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu == nullptr)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther != nullptr) {
        m_pOther->SendMessage(BM_SETCHECK, (WPARAM)check, 0);
    }
}

void CCmdUI::SetRadio(BOOL on)
{
    if (m_pMenu != nullptr && m_pSubMenu == nullptr) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE;
        // The current type bits are read first so that only the radio-check bit changes.
        GetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
        info.fType = on ? (info.fType | MFT_RADIOCHECK) : (info.fType & ~MFT_RADIOCHECK);
        SetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
    }
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(const char* text)
{
    if (m_pMenu != nullptr && m_pSubMenu == nullptr) {
        UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        // The item's state bits, such as checked or grayed, are kept, but the kinds that would
        // stop it being a plain string item are dropped.
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | (state & ~(MF_POPUP | MF_OWNERDRAW | MF_BITMAP | MF_SEPARATOR)),
                            m_nID, text);
    } else if (m_pOther != nullptr) {
        m_pOther->SetWindowText(text);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    // Id 0 has no command to ask about and counts as handled.
    if (target == nullptr || m_nID == 0)
        return TRUE;
    // Cleared before the handler runs, so only an Enable call made by that handler is seen.
    m_bEnableChanged = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
    if (disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info = {nullptr, nullptr};
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}
