#pragma once
// CLineNumberEdit: a multi-line edit with a line-number margin
// (CLineNumberStatic) over its left edge. The margin keeps the breakpoint
// marks the program run reads; a right click is reported to a chosen window
// and message instead of the edit's own menu; a click on a number selects
// that line.
#include <Afx.h>

#include "LineNumberStatic.h"

class CLineNumberEdit : public CEdit {
public:
    CLineNumberEdit() = default;

    // The registered "_LINE_NUMBER_EDIT_SELECTLINE_": wParam = the row of
    // the margin that was clicked (0 = the first visible line).
    static UINT SelectLineMessage();

    // Creates the edit, lays out the margin, takes the focus, clears the text.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The margin's background, now and as the enabled (forEnabled 1) or
    // disabled colour.
    void SetMarginColour(COLORREF colour, BOOL redraw, BOOL forEnabled);
    // The edit's own background; 0xFFFFFF means the system default.
    void SetBackgroundColour(COLORREF colour);
    void SetMenuNotify(HWND window, UINT message)
    {
        m_menuNotifyWnd = window;
        m_menuNotifyMsg = message;
    }

    // Breakpoint marks follow the lines that typing, pasting or cutting
    // adds or removes at the caret. Code that moves the marks itself (the
    // panel's line operations) changes the text inside a suspension.
    void SuspendMarkTracking(bool suspend);

    CLineNumberStatic& Margin() { return m_margin; }
    const CLineNumberStatic& Margin() const { return m_margin; }
    int MarginWidth() const;
    // Recomputes the margin's first and last numbered line and repaints it.
    void UpdateVisibleRange();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnEnable(BOOL enable);                         // ON_WM_ENABLE
    afx_msg void OnSysColorChange();                            // ON_WM_SYSCOLORCHANGE
    afx_msg void OnChange();                                    // ON_CONTROL_REFLECT(EN_VSCROLL)
    afx_msg BOOL OnTextChange();                                // ON_CONTROL_REFLECT_EX(EN_CHANGE): FALSE
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);  // ON_WM_VSCROLL
    afx_msg void OnSize(UINT type, int cx, int cy);             // ON_WM_SIZE
    afx_msg void OnPaint();                                     // ON_WM_PAINT
    afx_msg LRESULT OnSetFont(WPARAM font, LPARAM redraw);      // ON_MESSAGE(WM_SETFONT)
    afx_msg LRESULT OnSetText(WPARAM, LPARAM text);             // ON_MESSAGE(WM_SETTEXT)
    afx_msg LRESULT OnLineScroll(WPARAM columns, LPARAM lines); // ON_MESSAGE(EM_LINESCROLL)
    afx_msg LRESULT OnSelectLine(WPARAM row, LPARAM);           // ON_REGISTERED_MESSAGE
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);        // ON_WM_CONTEXTMENU
    afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);            // ON_WM_CTLCOLOR_REFLECT
    DECLARE_MESSAGE_MAP()

private:
    void LayoutMargin();
    void MeasureFont();
    void ApplyMarginColours();
    void TrackMarks();
    LRESULT SetSelRepainted(WPARAM start, LPARAM end);
    void RepaintLines(int first, int last);

    CLineNumberStatic m_margin;
    COLORREF m_backgroundColour = 0xFFFFFF;
    CBrush m_backgroundBrush;
    struct MarginColours {
        BOOL system;
        COLORREF text;
        COLORREF background;
    };
    MarginColours m_enabledColours = {FALSE, 0, RGB(0xE0, 0xE0, 0xE0)};
    MarginColours m_disabledColours = {TRUE, ::GetSysColor(COLOR_GRAYTEXT), ::GetSysColor(COLOR_BTNFACE)};
    CString m_format = "%i";
    int m_charHeight = 16;
    int m_charWidth = 8;
    int m_highestNumber = 0;  // 0: the edit's text limit
    int m_lineOffset = 0;
    int m_lastFirstVisible = -1;
    int m_lineCount = 1;
    int m_trackingSuspended = 0;
    // The selection just before an edit message: where the edit began.
    struct EditStart {
        bool valid = false;
        int firstLine = 0, lastLine = 0;
        bool atLineStart = false;  // the selection began at a line's first character
        bool backspace = false;    // an empty selection that backspace extends backwards
    };
    EditStart m_editStart;
    UINT m_menuNotifyMsg = 0;
    HWND m_menuNotifyWnd = nullptr;  // not owned
};
