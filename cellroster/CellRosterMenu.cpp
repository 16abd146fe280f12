// The tree's context menu.
#include "CellRosterDlg.h"

#include "CellRosterRes.h"

namespace {

// The one place that knows the menu's class and how its drawn entries
// (title and separators) are added.
using CTreeMenu = CMenu;
void AppendDrawnEntry(CTreeMenu& menu, UINT flags, UINT id, const CString& text)
{
    menu.AppendMenu(flags, id, text.IsEmpty() ? nullptr : (const char*)text);
}

CString MenuText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

}  // namespace

void CCellRosterDlg::ShowContextMenuAt(CPoint screen)
{
    TrackTreeMenu(screen);
}

int CCellRosterDlg::TrackTreeMenu(CPoint screen)
{
    CTreeMenu menu;
    CMenu addMenu;
    if (!menu.CreatePopupMenu() || !addMenu.CreatePopupMenu())
        return 0;
    addMenu.AppendMenu(MF_STRING, ID_TREE_ADD_ARM, MenuText(IDS_MENU_ADD_ARM));
    addMenu.AppendMenu(MF_STRING, ID_TREE_ADD_POSITION, MenuText(IDS_MENU_ADD_POSITION));

    AppendDrawnEntry(menu, MF_DISABLED, ID_TREE_MENU_TITLE, MenuText(IDS_MENU_TITLE));
    AppendDrawnEntry(menu, MF_SEPARATOR, 0, CString());
    // The submenu now belongs to the menu, which destroys it with itself.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(addMenu.Detach()), MenuText(IDS_MENU_ADD));
    AppendDrawnEntry(menu, MF_SEPARATOR, 0, CString());
    menu.AppendMenu(MF_STRING, ID_TREE_DELETE, MenuText(IDS_MENU_DELETE));
    menu.AppendMenu(MF_STRING, ID_TREE_EDIT, MenuText(IDS_MENU_EDIT));
    AppendDrawnEntry(menu, MF_SEPARATOR, 0, CString());
    menu.AppendMenu(MF_STRING, ID_TREE_SHOW_INFO, MenuText(IDS_MENU_SHOW_INFO));
    menu.AppendMenu(MF_STRING, ID_TREE_STATUS, MenuText(IDS_MENU_STATUS));
    menu.AppendMenu(MF_STRING, ID_TREE_VIEW_ALL, MenuText(IDS_MENU_VIEW_ALL));
    menu.AppendMenu(MF_STRING, ID_TREE_VIEW_ARMS, MenuText(IDS_MENU_VIEW_ARMS));
    menu.AppendMenu(MF_STRING, ID_TREE_VIEW_CONNECTED, MenuText(IDS_MENU_VIEW_CONNECTED));
    AppendDrawnEntry(menu, MF_SEPARATOR, 0, CString());
    menu.AppendMenu(MF_STRING, ID_TREE_CONNECT, MenuText(IDS_MENU_CONNECT));
    menu.AppendMenu(MF_STRING, ID_TREE_SEND, MenuText(IDS_MENU_SEND));

    MENUINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = MIM_APPLYTOSUBMENUS | MIM_STYLE;
    info.dwStyle = MNS_AUTODISMISS;
    menu.SetMenuInfo(&info);
    // The chosen command comes to the panel as WM_COMMAND.
    return menu.TrackPopupMenu(0, screen.x, screen.y, this);
}
