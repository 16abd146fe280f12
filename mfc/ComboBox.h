/*
 * Wraps a combo box window. Each member sends one CB_ message through SendMessage and casts its
 * result, so indexes, counts and failure values such as CB_ERR come straight from the control.
 */
#pragma once
#include "Wnd.h"

// A combo box.
class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        // The box is always created as a child of `parent`.
        return CWnd::CreateEx(0, "COMBOBOX", nullptr, style | WS_CHILD, rect, parent, id);
    }
    int AddString(const char* text) { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)text); }
    int InsertString(int index, const char* text) { return (int)SendMessage(CB_INSERTSTRING, (WPARAM)index, (LPARAM)text); }
    int DeleteString(UINT index) { return (int)SendMessage(CB_DELETESTRING, index); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return (int)SendMessage(CB_GETCOUNT); }
    int GetCurSel() const { return (int)SendMessage(CB_GETCURSEL); }
    int SetCurSel(int index) { return (int)SendMessage(CB_SETCURSEL, (WPARAM)index); }
    int GetLBTextLen(int index) const { return (int)SendMessage(CB_GETLBTEXTLEN, (WPARAM)index); }
    int GetLBText(int index, char* text) const { return (int)SendMessage(CB_GETLBTEXT, (WPARAM)index, (LPARAM)text); }
    void GetLBText(int index, CString& text) const
    {
        int length = GetLBTextLen(index);
        // A negative length is CB_ERR for a bad index, and the text is then left empty.
        if (length < 0) {
            text.Empty();
            return;
        }
        // The buffer is sized to the reported length before the control writes into it, and
        // ReleaseBuffer then fixes the string's length.
        GetLBText(index, text.GetBufferSetLength(length));
        text.ReleaseBuffer();
    }
    // Matches items that start with `text`, searching after index `start`; -1 searches from the
    // top. Case is ignored.
    int FindString(int start, const char* text) const { return (int)SendMessage(CB_FINDSTRING, (WPARAM)start, (LPARAM)text); }
    // Works like FindString, except that the whole item text must match.
    int FindStringExact(int start, const char* text) const
    {
        return (int)SendMessage(CB_FINDSTRINGEXACT, (WPARAM)start, (LPARAM)text);
    }
    int SelectString(int start, const char* text) { return (int)SendMessage(CB_SELECTSTRING, (WPARAM)start, (LPARAM)text); }
    int SetItemData(int index, DWORD_PTR data) { return (int)SendMessage(CB_SETITEMDATA, (WPARAM)index, (LPARAM)data); }
    DWORD_PTR GetItemData(int index) const { return (DWORD_PTR)SendMessage(CB_GETITEMDATA, (WPARAM)index); }
    BOOL LimitText(int max) { return (BOOL)SendMessage(CB_LIMITTEXT, (WPARAM)max); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
    BOOL GetDroppedState() const { return (BOOL)SendMessage(CB_GETDROPPEDSTATE); }
};
