/*
 * Drives a list view control by sending it messages. Each call fills an LVCOLUMNA or LVITEMA
 * structure only with the fields its mask or message uses, and returns the control's reply cast to
 * the caller's type.
 */
#pragma once
#include "ImageList.h"
#include "Wnd.h"

// A list view control.
class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        // WS_CHILD is always added, so the control is created as a child of parent.
        return CWnd::CreateEx(0, WC_LISTVIEWA, nullptr, style | WS_CHILD, rect, parent, id);
    }
    int InsertColumn(int column, const char* heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1)
    {
        LVCOLUMNA c = {};
        // A width or subitem below zero leaves its mask bit off, so the control chooses that
        // value.
        c.mask = LVCF_TEXT | LVCF_FMT | (width >= 0 ? LVCF_WIDTH : 0) | (subItem >= 0 ? LVCF_SUBITEM : 0);
        c.fmt = format;
        c.cx = width;
        c.iSubItem = subItem;
        c.pszText = const_cast<char*>(heading);
        return (int)SendMessage(LVM_INSERTCOLUMNA, (WPARAM)column, (LPARAM)&c);
    }
    BOOL DeleteColumn(int column) { return (BOOL)SendMessage(LVM_DELETECOLUMN, (WPARAM)column); }
    int GetColumnWidth(int column) const { return (int)SendMessage(LVM_GETCOLUMNWIDTH, (WPARAM)column); }
    BOOL SetColumnWidth(int column, int width) { return (BOOL)SendMessage(LVM_SETCOLUMNWIDTH, (WPARAM)column, MAKELPARAM(width, 0)); }
    // Returns the new item's index, which may differ from item when the list is sorted, or -1 on
    // failure.
    int InsertItem(int item, const char* text)
    {
        LVITEMA i = {};
        i.mask = LVIF_TEXT;
        i.iItem = item;
        i.pszText = const_cast<char*>(text);
        return (int)SendMessage(LVM_INSERTITEMA, 0, (LPARAM)&i);
    }
    int InsertItem(const LVITEMA* item) { return (int)SendMessage(LVM_INSERTITEMA, 0, (LPARAM)item); }
    BOOL SetItemText(int item, int subItem, const char* text)
    {
        // Set-text messages read only iSubItem and the text, so no mask is set; the item index
        // goes in wParam.
        LVITEMA i = {};
        i.iSubItem = subItem;
        i.pszText = const_cast<char*>(text);
        return (BOOL)SendMessage(LVM_SETITEMTEXTA, (WPARAM)item, (LPARAM)&i);
    }
    CString GetItemText(int item, int subItem) const
    {
        // Text longer than 1023 characters comes back cut to fit the buffer.
        char buffer[1024] = "";
        LVITEMA i = {};
        i.iSubItem = subItem;
        i.pszText = buffer;
        i.cchTextMax = sizeof(buffer);
        SendMessage(LVM_GETITEMTEXTA, (WPARAM)item, (LPARAM)&i);
        return CString(buffer);
    }
    // Item data is stored in the item's lParam and read back the same way.
    BOOL SetItemData(int item, DWORD_PTR data)
    {
        LVITEMA i = {};
        i.mask = LVIF_PARAM;
        i.iItem = item;
        i.lParam = (LPARAM)data;
        return (BOOL)SendMessage(LVM_SETITEMA, 0, (LPARAM)&i);
    }
    DWORD_PTR GetItemData(int item) const
    {
        LVITEMA i = {};
        i.mask = LVIF_PARAM;
        i.iItem = item;
        SendMessage(LVM_GETITEMA, 0, (LPARAM)&i);
        return (DWORD_PTR)i.lParam;
    }
    BOOL DeleteItem(int item) { return (BOOL)SendMessage(LVM_DELETEITEM, (WPARAM)item); }
    BOOL DeleteAllItems() { return (BOOL)SendMessage(LVM_DELETEALLITEMS); }
    int GetItemCount() const { return (int)SendMessage(LVM_GETITEMCOUNT); }
    // Starting from -1 searches from the first item. The result is -1 when no item matches the
    // flags.
    int GetNextItem(int item, int flags) const { return (int)SendMessage(LVM_GETNEXTITEM, (WPARAM)item, MAKELPARAM(flags, 0)); }
    int GetSelectionMark() const { return (int)SendMessage(LVM_GETSELECTIONMARK); }
    // An item of -1 applies the state to every item. Only the bits in mask change.
    BOOL SetItemState(int item, UINT state, UINT mask)
    {
        LVITEMA i = {};
        i.state = state;
        i.stateMask = mask;
        return (BOOL)SendMessage(LVM_SETITEMSTATE, (WPARAM)item, (LPARAM)&i);
    }
    // Returns only the state bits selected by mask.
    UINT GetItemState(int item, UINT mask) const { return (UINT)SendMessage(LVM_GETITEMSTATE, (WPARAM)item, (LPARAM)mask); }
    DWORD GetExtendedStyle() const { return (DWORD)SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE); }
    DWORD SetExtendedStyle(DWORD style) { return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, (LPARAM)style); }
    BOOL SetBkColor(COLORREF color) { return (BOOL)SendMessage(LVM_SETBKCOLOR, 0, (LPARAM)color); }
    BOOL SetTextBkColor(COLORREF color) { return (BOOL)SendMessage(LVM_SETTEXTBKCOLOR, 0, (LPARAM)color); }
    BOOL SetTextColor(COLORREF color) { return (BOOL)SendMessage(LVM_SETTEXTCOLOR, 0, (LPARAM)color); }
    int HitTest(LVHITTESTINFO* info) const { return (int)SendMessage(LVM_HITTEST, 0, (LPARAM)info); }
    int SubItemHitTest(LVHITTESTINFO* info) { return (int)SendMessage(LVM_SUBITEMHITTEST, 0, (LPARAM)info); }
    // partialOK accepts an item that is only partly visible, so the list need not scroll it fully
    // into view.
    BOOL EnsureVisible(int item, BOOL partialOK) { return (BOOL)SendMessage(LVM_ENSUREVISIBLE, (WPARAM)item, partialOK); }
    CImageList* SetImageList(CImageList* list, int kind)
    {
        SendMessage(LVM_SETIMAGELIST, (WPARAM)kind, (LPARAM)(list ? list->m_hImageList : nullptr));
        return nullptr;
    }
};
