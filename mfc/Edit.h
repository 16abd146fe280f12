/*
 * Wraps a Win32 EDIT control. Each member sends one edit message (two for SetSel) through
 * CWnd::SendMessage and casts the result.
 */
#pragma once
#include "Wnd.h"

// An edit control.
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::CreateEx(0, "EDIT", nullptr, style | WS_CHILD, rect, parent, id);
    }
    void SetSel(int start, int end, BOOL noScroll = FALSE)
    {
        // Start 0 with end -1 selects all text, and start -1 removes the selection.
        SendMessage(EM_SETSEL, (WPARAM)start, (LPARAM)end);
        if (!noScroll)
            SendMessage(EM_SCROLLCARET);
    }
    // EM_GETSEL writes both positions; end is one past the last selected character.
    void GetSel(int& start, int& end) const { SendMessage(EM_GETSEL, (WPARAM)&start, (LPARAM)&end); }
    void ReplaceSel(const char* text, BOOL canUndo = FALSE) { SendMessage(EM_REPLACESEL, canUndo, (LPARAM)text); }
    void SetLimitText(UINT max) { SendMessage(EM_SETLIMITTEXT, max); }
    // A zero limit sets the largest allowed length rather than none.
    void LimitText(int max = 0) { SendMessage(EM_LIMITTEXT, (WPARAM)max); }
    UINT GetLimitText() const { return (UINT)SendMessage(EM_GETLIMITTEXT); }
    int GetLineCount() const { return (int)SendMessage(EM_GETLINECOUNT); }
    // An argument of -1 means the line that holds the caret.
    int LineIndex(int line = -1) const { return (int)SendMessage(EM_LINEINDEX, (WPARAM)line); }
    int LineLength(int charIndex = -1) const { return (int)SendMessage(EM_LINELENGTH, (WPARAM)charIndex); }
    int LineFromChar(int charIndex = -1) const { return (int)SendMessage(EM_LINEFROMCHAR, (WPARAM)charIndex); }
    int GetFirstVisibleLine() const { return (int)SendMessage(EM_GETFIRSTVISIBLELINE); }
    // Copies line `line` into `buffer` (at most maxLength characters, no NUL added).
    int GetLine(int line, char* buffer, int maxLength) const
    {
        *(WORD*)buffer = (WORD)maxLength;
        // The result is the number of characters copied; add a terminator at buffer[result] if one
        // is needed.
        return (int)SendMessage(EM_GETLINE, (WPARAM)line, (LPARAM)buffer);
    }
    // EM_LINESCROLL takes characters in wParam and lines in lParam, so the arguments appear
    // swapped.
    void LineScroll(int lines, int chars = 0) { SendMessage(EM_LINESCROLL, (WPARAM)chars, (LPARAM)lines); }
    BOOL GetModify() const { return (BOOL)SendMessage(EM_GETMODIFY); }
    void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified); }
    void GetRect(LPRECT rect) const { SendMessage(EM_GETRECT, 0, (LPARAM)rect); }
    void SetRect(LPCRECT rect) { SendMessage(EM_SETRECT, 0, (LPARAM)rect); }
    void SetRectNP(LPCRECT rect) { SendMessage(EM_SETRECTNP, 0, (LPARAM)rect); }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return (BOOL)SendMessage(EM_SETREADONLY, readOnly); }
    // MAKELONG puts left in the low word and right in the high word.
    void SetMargins(UINT left, UINT right) { SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(left, right)); }
    BOOL Undo() { return (BOOL)SendMessage(EM_UNDO); }
    void Clear() { SendMessage(WM_CLEAR); }
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }
};
