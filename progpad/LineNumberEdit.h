#pragma once
// CLineNumberEdit: a multi-line edit with a line-number margin
// (CLineNumberStatic) over its left edge. The margin keeps the breakpoint
// marks the program run reads; a right click is reported to a chosen window
// and message instead of the edit's own menu; a click on a number selects
// that line.
//
// Its text holds lines ending in CR LF only: a CR or an LF alone that a
// paste, a replaced selection or a set text brings becomes CR LF, as the
// loader ends lines, and a selection never starts or ends between a CR and
// its LF. (The control keeps a CR alone inside its line, and a run sent it
// so; it takes an LF alone for a line end.)
#include <Afx.h>

#include <functional>
#include <string>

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

    // An edit of the text as the edit control made it: characters [start,
    // start + removed) of the old text became [start, start + inserted) of
    // the new one.
    struct TextEdit {
        enum Kind {
            KIND_TYPED,     // typed, deleted, replaced (EM_REPLACESEL), cut or cleared
            KIND_PASTED,    // from the clipboard
            KIND_UNDONE,    // the control's undo (or the undo of an undo)
            KIND_COPYING,   // no edit: [start, start + removed) goes to the clipboard now
            KIND_TEXT_SET,  // the whole text replaced (WM_SETTEXT)
            KIND_OTHER,     // changed by a message that tells no place
        };
        enum Place {
            PLACE_EXACT,    // the selections and line counts before and after bear it out
            PLACE_LIKELY,   // where the control left the selection: worth a check
            PLACE_UNKNOWN,
        };
        Kind kind = KIND_OTHER;
        Place place = PLACE_UNKNOWN;
        int start = 0;
        int removed = 0;
        int inserted = 0;
        int linesBefore = 0;
        int firstLine = -1;  // the line of start, when known
        int lastLine = -1;   // the line of start + inserted, when known
        // The control's undo was emptied by the edit: a text set, or a
        // selection replaced by EM_REPLACESEL that may not be undone.
        bool emptiesUndo = false;
    };
    using EditListener = std::function<void(const TextEdit&)>;
    // While `listener` is set, it hears of each change of the text once
    // the message that made it has returned, and of each selection about
    // to be copied or cut (KIND_COPYING) before it goes to the clipboard.
    void WatchEdits(EditListener listener);
    // While `onRefused` is set (the panel's run reads its lines from the
    // text), every message that would change the text is dropped, and
    // `onRefused` is called once for each in its place. Setting the text
    // whole (WM_SETTEXT) still goes through. Null: edits go through again.
    void RefuseEdits(std::function<void()> onRefused) { m_onEditRefused = std::move(onRefused); }
    bool EditsRefused() const { return static_cast<bool>(m_onEditRefused); }
    // The text's length in the control's characters.
    int TextLength() const;
    // Takes the text's length as it is now, for the places of the next
    // edits (the text changed without a report).
    void SyncWatchedLength() { m_watchedLength = TextLength(); }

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
    // The selection just before an edit message: where the edit began.
    struct EditStart {
        bool valid = false;
        int selStart = 0, selEnd = 0;
        int firstLine = 0, lastLine = 0;
        int lines = 0;             // the line count
        bool atLineStart = false;  // the selection began at a line's first character
        bool backspace = false;    // an empty selection that backspace extends backwards
    };

    void LayoutMargin();
    void MeasureFont();
    void ApplyMarginColours();
    void TrackMarks();
    LRESULT SetSelRepainted(WPARAM start, LPARAM end);
    int OutsideLineEnd(int position) const;
    void RepaintLines(int first, int last);
    UINT KeyCommand(UINT message, WPARAM key, LPARAM keyData) const;
    bool PasteWithLineEnds();
    void ReportCopying();
    void ReportEdit(UINT message, WPARAM wParam, const EditStart* before);
    void PlaceEdit(UINT message, const EditStart& before, TextEdit* editOut) const;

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
    EditStart m_editStart;
    EditListener m_editListener;
    int m_watchedLength = 0;
    bool m_textChanged = false;  // EN_CHANGE came while the message being handled ran
    int m_pasting = 0;           // an EM_REPLACESEL of ours pastes the clipboard
    std::function<void()> m_onEditRefused;
    UINT m_menuNotifyMsg = 0;
    HWND m_menuNotifyWnd = nullptr;  // not owned
};
