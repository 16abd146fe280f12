// The tree's context menu.
#include "CellRosterDlg.h"

#include "CellRosterRes.h"
#include "ContextMenu.h"
#include "MenuFont.h"

namespace {

// Colours of the tree's menu; the highlight is a fixed pale blue.
constexpr COLORREF kMenuHighlight = 0xD8B9AD;
constexpr int kMenuFontPoints = 8;

// Each label is loaded from the string table, so the text follows whichever resource library MFC
// loads strings from.
CString MenuText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

}  // namespace

// The font outlives the menu, which is destroyed inside TrackTreeMenu, and is released even when
// no DC was available and it was never created. The return value is dropped because the command
// arrives as WM_COMMAND.
void CCellRosterDlg::ShowContextMenuAt(CPoint screen)
{
    CMenuFont font;
    TrackTreeMenu(screen, font);
    font.Release();
}

int CCellRosterDlg::TrackTreeMenu(CPoint screen, CMenuFont& font)
{
    // Without a DC nothing is shown and 0 is returned.
    CDC* dc = GetDC();
    if (dc == nullptr)
        return 0;
    // Saving first lets RestoreDC put back the DC's own font, replacing the menu font selected
    // below, before the DC is released.
    int savedDC = dc->SaveDC();
    int chosen = 0;
    {
        CContextMenu menu;
        CMenu addMenu;
        // If either popup cannot be made, no menu appears and chosen stays 0. The block's end
        // still destroys whatever was created.
        if (menu.CreatePopupMenu() && addMenu.CreatePopupMenu()) {
            // The DC, with the menu font selected into it next, is handed to the menu before any
            // item is added.
            menu.m_pMeasureDC = dc;
            font.Create(m_hWnd, dc, kMenuFontPoints, FALSE, FALSE, "Arial");
            dc->SelectObject(font.GetFont());
            menu.SetMenuFont(font.GetFont());
            menu.SetColors(::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_MENU), ::GetSysColor(COLOR_BTNHIGHLIGHT),
                           kMenuHighlight, ::GetSysColor(COLOR_BTNTEXT));
            FillTreeMenu(menu, addMenu);
            // The chosen command comes to the panel as WM_COMMAND.
            chosen = menu.TrackPopupMenu(0, screen.x, screen.y, this);
        }
    }  // the menu and its submenu go here, before the font they were drawn with
    dc->RestoreDC(savedDC);
    ReleaseDC(dc);
    return chosen;
}

// The Add submenu is filled before it is attached. Detaching it keeps addMenu's destructor from
// destroying a handle the menu now holds.
void CCellRosterDlg::FillTreeMenu(CContextMenu& menu, CMenu& addMenu)
{
    addMenu.AppendMenu(MF_STRING, ID_TREE_ADD_ARM, MenuText(IDS_MENU_ADD_ARM));
    addMenu.AppendMenu(MF_STRING, ID_TREE_ADD_POSITION, MenuText(IDS_MENU_ADD_POSITION));

    // The title and separators use CContextMenu's own flags and ids. Commands use the ID_TREE ids,
    // which come back through WM_COMMAND.
    menu.AppendItem(CContextMenu::kTitleFlags, CContextMenu::kTitleId, MenuText(IDS_MENU_TITLE));
    menu.AppendItem(CContextMenu::kSeparatorFlags, 0, CString());
    // The submenu now belongs to the menu, which destroys it with itself.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(addMenu.Detach()), MenuText(IDS_MENU_ADD));
    menu.AppendItem(CContextMenu::kSeparatorFlags, 0, CString());
    menu.AppendMenu(MF_STRING, ID_TREE_DELETE, MenuText(IDS_MENU_DELETE));
    menu.AppendMenu(MF_STRING, ID_TREE_EDIT, MenuText(IDS_MENU_EDIT));
    menu.AppendItem(CContextMenu::kSeparatorFlags, 0, CString());
    menu.AppendMenu(MF_STRING, ID_TREE_SHOW_INFO, MenuText(IDS_MENU_SHOW_INFO));
    menu.AppendMenu(MF_STRING, ID_TREE_STATUS, MenuText(IDS_MENU_STATUS));
    menu.AppendMenu(MF_STRING, ID_TREE_VIEW_ALL, MenuText(IDS_MENU_VIEW_ALL));
    menu.AppendMenu(MF_STRING, ID_TREE_VIEW_ARMS, MenuText(IDS_MENU_VIEW_ARMS));
    menu.AppendMenu(MF_STRING, ID_TREE_VIEW_CONNECTED, MenuText(IDS_MENU_VIEW_CONNECTED));
    menu.AppendItem(CContextMenu::kSeparatorFlags, 0, CString());
    menu.AppendMenu(MF_STRING, ID_TREE_CONNECT, MenuText(IDS_MENU_CONNECT));
    menu.AppendMenu(MF_STRING, ID_TREE_SEND, MenuText(IDS_MENU_SEND));

    // MIM_APPLYTOSUBMENUS gives the Add submenu the same MNS_AUTODISMISS style, so both close on
    // their own once the mouse stays outside them.
    MENUINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = MIM_APPLYTOSUBMENUS | MIM_STYLE;
    info.dwStyle = MNS_AUTODISMISS;
    menu.SetMenuInfo(&info);
}
