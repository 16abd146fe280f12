#pragma once
// CLineNumberStatic: the margin of CLineNumberEdit. It numbers the edit's
// visible lines, keeps one breakpoint mark per line (lines 0 to 9998) and
// draws marked lines in its breakpoint colours. A click on a number asks
// the edit to select that line.
#include <Afx.h>

class CLineNumberStatic : public CStatic {
public:
    static constexpr int kMaxBreakpoints = 9999;

    CLineNumberStatic();

    // line -1 clears every mark; otherwise the mark of `line` := on == 1.
    // Lines outside 0..9998 are ignored.
    void SetBreakpoint(int line, int on);
    // A line from 9999 on (or below 0) counts as unmarked.
    bool IsBreakpoint(int line) const;
    // Keeps the marks with their lines when `count` lines are inserted
    // before `line` (count > 0) or removed from `line` on (count < 0).
    void ShiftBreakpoints(int line, int count);
    void SwapBreakpoints(int a, int b);
    // An edit replaced old lines first..last with first..first+newLast-first
    // (newLast >= first); the lines after it moved by the difference. The
    // edited lines keep one mark: the old line `survivor`'s (or any of
    // them when survivor is -1) on the new line `survivorAt`.
    void ReplaceLines(int first, int last, int newLast, int survivor, int survivorAt);

    void SetTopMargin(int top) { m_topOffset = top; }
    void SetLineRange(int first, int last);
    int FirstLine() const { return m_firstLine; }
    int LastLine() const { return m_lastLine; }
    void SetColors(COLORREF text, COLORREF background);
    COLORREF TextColor() const { return m_textColor; }
    COLORREF BackgroundColor() const { return m_backgroundColor; }

    COLORREF m_breakTextColor = RGB(0xFF, 0xFF, 0xF8);     // 0xF8FFFF
    COLORREF m_breakBackgroundColor = RGB(0x80, 0x40, 0x40);  // 0x404080

protected:
    afx_msg void OnPaint();                                 // ON_WM_PAINT
    afx_msg void OnLButtonDown(UINT flags, CPoint point);   // ON_WM_LBUTTONDOWN
    afx_msg void OnSetFocus(CWnd* oldWnd);                  // ON_WM_SETFOCUS
    afx_msg BOOL OnEraseBkgnd(CDC* dc);                     // ON_WM_ERASEBKGND
    DECLARE_MESSAGE_MAP()

private:
    CSize CharSize(CDC* dc) const;
    void PaintLines(CDC* dc, const CRect& client, CSize charSize);

    COLORREF m_textColor = 0;
    COLORREF m_backgroundColor = RGB(0xFF, 0xFF, 0xF8);    // 0xF8FFFF
    CString m_format = "%i";
    int m_topOffset = 0;
    int m_firstLine = 0;
    int m_lastLine = 0;
    int m_breakpoints[kMaxBreakpoints];
};
