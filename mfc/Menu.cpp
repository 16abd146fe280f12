/*
 * Wraps menu handles in CMenu objects tied together by a handle map. Attach registers the object
 * as the permanent owner of a handle, and Detach removes that entry. DestroyMenu detaches before
 * destroying. FromHandle returns the permanent object, or else a temporary one that
 * AfxDeleteTempMapMenus discards, so temporary pointers such as GetSubMenu's must not be kept past
 * that call.
 */
#include "Menu.h"
#include "HandleMap.h"
#include "ModuleState.h"
#include "Wnd.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {
CHandleMap<HMENU, CMenu>& MenuMap()
{
    // The map is given ways to bind an object to a handle, unbind it, and check a handle with
    // IsMenu.
    static CHandleMap<HMENU, CMenu> map([](CMenu* m, HMENU h) { m->m_hMenu = h; },
                                        [](CMenu* m) { m->m_hMenu = nullptr; },
                                        [](HMENU h) { return ::IsMenu(h) != FALSE; });
    return map;
}
}  // namespace

CMenu::~CMenu()
{
    // Destroys only a menu the object still holds; after Detach the former handle stays alive.
    DestroyMenu();
}

BOOL CMenu::LoadMenu(const char* name)
{
    HINSTANCE module = AfxFindResourceHandle(name, (LPCSTR)RT_MENU);
    return Attach(::LoadMenuA(module, name));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach runs first so the map no longer points at this object once the handle is destroyed.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::Attach(HMENU menu)
{
    if (menu == nullptr)
        return FALSE;
    m_hMenu = menu;
    MenuMap().SetPermanent(menu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    // The entry is removed only when this object is the registered one, so another object attached
    // to the same handle stays registered.
    if (menu != nullptr && MenuMap().LookupPermanent(menu) == this)
        MenuMap().RemovePermanent(menu);
    m_hMenu = nullptr;
    return menu;
}

CMenu* CMenu::FromHandle(HMENU menu) { return MenuMap().FromHandle(menu); }
CMenu* CMenu::FromHandlePermanent(HMENU menu) { return MenuMap().LookupPermanent(menu); }

int CMenu::GetMenuString(UINT idItem, CString& text, UINT flags) const
{
    // GetMenuStringA cuts longer text; if the call fails, the empty initial buffer gives an empty
    // string.
    char buffer[1024] = "";
    int n = ::GetMenuStringA(m_hMenu, idItem, buffer, sizeof(buffer), flags);
    text = buffer;
    return n;
}

CMenu* CMenu::GetSubMenu(int position) const
{
    return FromHandle(::GetSubMenu(m_hMenu, position));
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect)
{
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

CMenu* AfxFindPopupMenuFromID(HMENU menu, UINT id)
{
    if (menu == nullptr || !::IsMenu(menu))
        return nullptr;
    CMenu* own = CMenu::FromHandlePermanent(menu);
    int count = ::GetMenuItemCount(menu);
    // Items are visited in order: a popup is searched in full before the items after it, and a
    // plain item with a matching id returns this menu's permanent object.
    for (int i = 0; i < count; ++i) {
        HMENU sub = ::GetSubMenu(menu, i);
        if (sub != nullptr) {
            if (CMenu* found = AfxFindPopupMenuFromID(sub, id))
                return found;
        } else if (own != nullptr && ::GetMenuItemID(menu, i) == id) {
            return own;
        }
    }
    return nullptr;
}

void AfxDeleteTempMapMenus() { MenuMap().DeleteTemps(); }

HMENU CMenu::GetSafeHmenu() const
{
    return this != nullptr ? m_hMenu : nullptr;
}
