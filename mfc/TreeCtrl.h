/*
 * Wraps the common-controls tree view: each method packs its arguments into one TVM_ message, and
 * every navigation helper goes through TVM_GETNEXTITEM with its own code. Text, data and state
 * travel in TVITEMA structures whose mask selects the one field read or written, so a setter
 * leaves the item's other fields alone. The control is always created as a child window.
 */
#pragma once
#include "ImageList.h"
#include "Wnd.h"

// A tree view control.
class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        // WS_CHILD is added whatever style the caller passes.
        return CWnd::CreateEx(0, WC_TREEVIEWA, nullptr, style | WS_CHILD, rect, parent, id);
    }
    // Inserts an item with text only; by default it goes last among the root items, and the handle
    // returned is null on failure.
    HTREEITEM InsertItem(const char* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST)
    {
        TVINSERTSTRUCTA s = {};
        s.hParent = parent;
        s.hInsertAfter = after;
        s.item.mask = TVIF_TEXT;
        s.item.pszText = const_cast<char*>(text);
        return (HTREEITEM)SendMessage(TVM_INSERTITEMA, 0, (LPARAM)&s);
    }
    HTREEITEM InsertItem(const TVINSERTSTRUCTA* s) { return (HTREEITEM)SendMessage(TVM_INSERTITEMA, 0, (LPARAM)s); }
    BOOL DeleteItem(HTREEITEM item) { return (BOOL)SendMessage(TVM_DELETEITEM, 0, (LPARAM)item); }
    // Deleting TVI_ROOT removes every item of the tree.
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const { return (HTREEITEM)SendMessage(TVM_GETNEXTITEM, code, (LPARAM)item); }
    // Root and caret lookups start from no item, hence the null handle.
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    // Looks for an actual first child, not the item's children flag, so an item whose children are
    // not inserted yet reports none.
    BOOL ItemHasChildren(HTREEITEM item) const { return GetChildItem(item) != nullptr; }
    BOOL Select(HTREEITEM item, UINT code) { return (BOOL)SendMessage(TVM_SELECTITEM, code, (LPARAM)item); }
    BOOL SelectItem(HTREEITEM item) { return Select(item, TVGN_CARET); }
    BOOL Expand(HTREEITEM item, UINT code) { return (BOOL)SendMessage(TVM_EXPAND, code, (LPARAM)item); }
    BOOL EnsureVisible(HTREEITEM item) { return (BOOL)SendMessage(TVM_ENSUREVISIBLE, 0, (LPARAM)item); }
    UINT GetCount() const { return (UINT)SendMessage(TVM_GETCOUNT); }
    CString GetItemText(HTREEITEM item) const
    {
        // Text longer than the 1024-byte buffer comes back truncated; as the buffer starts empty,
        // a failed query gives an empty string.
        char buffer[1024] = "";
        TVITEMA i = {};
        i.mask = TVIF_TEXT;
        i.hItem = item;
        i.pszText = buffer;
        i.cchTextMax = sizeof(buffer);
        SendMessage(TVM_GETITEMA, 0, (LPARAM)&i);
        return CString(buffer);
    }
    BOOL SetItemText(HTREEITEM item, const char* text)
    {
        TVITEMA i = {};
        i.mask = TVIF_TEXT;
        i.hItem = item;
        i.pszText = const_cast<char*>(text);
        return (BOOL)SendMessage(TVM_SETITEMA, 0, (LPARAM)&i);
    }
    DWORD_PTR GetItemData(HTREEITEM item) const
    {
        // lParam starts at zero, so a failed query gives 0.
        TVITEMA i = {};
        i.mask = TVIF_PARAM;
        i.hItem = item;
        SendMessage(TVM_GETITEMA, 0, (LPARAM)&i);
        return (DWORD_PTR)i.lParam;
    }
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data)
    {
        TVITEMA i = {};
        i.mask = TVIF_PARAM;
        i.hItem = item;
        i.lParam = (LPARAM)data;
        return (BOOL)SendMessage(TVM_SETITEMA, 0, (LPARAM)&i);
    }
    // Only the bits in mask change, e.g. state TVIS_BOLD with mask TVIS_BOLD sets bold and keeps
    // the selection and expansion bits.
    BOOL SetItemState(HTREEITEM item, UINT state, UINT mask)
    {
        TVITEMA i = {};
        i.mask = TVIF_STATE;
        i.hItem = item;
        i.state = state;
        i.stateMask = mask;
        return (BOOL)SendMessage(TVM_SETITEMA, 0, (LPARAM)&i);
    }
    UINT GetItemState(HTREEITEM item, UINT mask) const { return (UINT)SendMessage(TVM_GETITEMSTATE, (WPARAM)item, (LPARAM)mask); }
    HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const
    {
        TVHITTESTINFO info = {};
        info.pt = point;
        // The point is in the control's client coordinates; flags are written even when no item is
        // hit.
        HTREEITEM item = (HTREEITEM)SendMessage(TVM_HITTEST, 0, (LPARAM)&info);
        if (flags != nullptr)
            *flags = info.flags;
        return item;
    }
    COLORREF SetBkColor(COLORREF color) { return (COLORREF)SendMessage(TVM_SETBKCOLOR, 0, (LPARAM)color); }
    COLORREF SetTextColor(COLORREF color) { return (COLORREF)SendMessage(TVM_SETTEXTCOLOR, 0, (LPARAM)color); }
    CImageList* SetImageList(CImageList* list, int kind)
    {
        SendMessage(TVM_SETIMAGELIST, (WPARAM)kind, (LPARAM)(list ? list->m_hImageList : nullptr));
        return nullptr;
    }
};
