#pragma once
// CMenu: a menu handle with the menu operations. An object that owns its
// menu (created, loaded or attached) destroys it with itself. Owner-drawn
// items of an attached menu are measured and drawn by its virtual
// MeasureItem and DrawItem, to which the owner window routes WM_MEASUREITEM
// and WM_DRAWITEM.
#include "AfxString.h"
#include "Object.h"

class CWnd;

class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu() = default;
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;

    BOOL CreateMenu() { return Attach(::CreateMenu()); }
    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    // From the current resource module (or the module's own resources).
    BOOL LoadMenu(UINT id) { return LoadMenu(MAKEINTRESOURCE(id)); }
    BOOL LoadMenu(const char* name);
    BOOL DestroyMenu();
    BOOL Attach(HMENU menu);
    HMENU Detach();
    // Null also when called through a null pointer.
    HMENU GetSafeHmenu() const;
    operator HMENU() const { return m_hMenu; }

    // The object attached to `menu`, or a temporary one.
    static CMenu* FromHandle(HMENU menu);
    static CMenu* FromHandlePermanent(HMENU menu);

    BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, const char* newItem = nullptr)
    {
        return ::AppendMenuA(m_hMenu, flags, idNewItem, newItem);
    }
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idNewItem = 0, const char* newItem = nullptr)
    {
        return ::InsertMenuA(m_hMenu, position, flags, idNewItem, newItem);
    }
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idNewItem = 0, const char* newItem = nullptr)
    {
        return ::ModifyMenuA(m_hMenu, position, flags, idNewItem, newItem);
    }
    BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
    BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
    UINT EnableMenuItem(UINT idItem, UINT enable) { return ::EnableMenuItem(m_hMenu, idItem, enable); }
    UINT CheckMenuItem(UINT idItem, UINT check) { return ::CheckMenuItem(m_hMenu, idItem, check); }
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags)
    {
        return ::CheckMenuRadioItem(m_hMenu, first, last, item, flags);
    }
    UINT GetMenuItemCount() const { return (UINT)::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    UINT GetMenuState(UINT id, UINT flags) const { return ::GetMenuState(m_hMenu, id, flags); }
    int GetMenuString(UINT idItem, char* text, int maxCount, UINT flags) const
    {
        return ::GetMenuStringA(m_hMenu, idItem, text, maxCount, flags);
    }
    int GetMenuString(UINT idItem, CString& text, UINT flags) const;
    BOOL GetMenuItemInfo(UINT item, MENUITEMINFOA* info, BOOL byPosition = FALSE) const
    {
        return ::GetMenuItemInfoA(m_hMenu, item, byPosition, info);
    }
    BOOL SetMenuItemInfo(UINT item, const MENUITEMINFOA* info, BOOL byPosition = FALSE)
    {
        return ::SetMenuItemInfoA(m_hMenu, item, byPosition, info);
    }
    BOOL SetMenuInfo(const MENUINFO* info) { return ::SetMenuInfo(m_hMenu, info); }
    // A temporary object for the popup at `position`, or null.
    CMenu* GetSubMenu(int position) const;
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr);

    virtual void MeasureItem(LPMEASUREITEMSTRUCT measure);
    virtual void DrawItem(LPDRAWITEMSTRUCT draw);
};

// The permanent menu among `menu` and its popups that holds an item `id`
// (searching `menu` first), or null.
CMenu* AfxFindPopupMenuFromID(HMENU menu, UINT id);
