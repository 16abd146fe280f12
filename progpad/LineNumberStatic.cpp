/*
 * Draws the line-number margin and keeps one breakpoint mark per line, 1 or 0. The edit sets the
 * visible range and top offset; OnPaint draws those rows in the edit's font, and a click becomes a
 * row sent to the edit as SelectLineMessage.
 */
#include "LineNumberStatic.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "LineNumberEdit.h"

BEGIN_MESSAGE_MAP(CLineNumberStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CLineNumberStatic::CLineNumberStatic()
{
    memset(m_breakpoints, 0, sizeof m_breakpoints);
}

void CLineNumberStatic::SetBreakpoint(int line, int on)
{
    if (line == -1) {
        memset(m_breakpoints, 0, sizeof m_breakpoints);
        return;
    }
    if (line < 0 || line >= kMaxBreakpoints)
        return;
    m_breakpoints[line] = on == 1 ? 1 : 0;
}

bool CLineNumberStatic::IsBreakpoint(int line) const
{
    return line >= 0 && line < kMaxBreakpoints && m_breakpoints[line] == 1;
}

void CLineNumberStatic::ShiftBreakpoints(int line, int count)
{
    if (line < 0 || line >= kMaxBreakpoints || count == 0)
        return;
    int* from = m_breakpoints + line;
    int* end = m_breakpoints + kMaxBreakpoints;
    if (count > 0) {
        int n = std::min(count, kMaxBreakpoints - line);
        std::copy_backward(from, end - n, end);
        std::fill(from, from + n, 0);
    } else {
        // Remove: the removed lines' marks are lost, the rest move up and the freed tail is
        // cleared.
        int n = std::min(-count, kMaxBreakpoints - line);
        std::copy(from + n, end, from);
        std::fill(end - n, end, 0);
    }
}

void CLineNumberStatic::SwapBreakpoints(int a, int b)
{
    if (a < 0 || b < 0 || a >= kMaxBreakpoints || b >= kMaxBreakpoints)
        return;
    std::swap(m_breakpoints[a], m_breakpoints[b]);
}

void CLineNumberStatic::ReplaceLines(int first, int last, int newLast, int survivor, int survivorAt)
{
    if (first < 0 || first >= kMaxBreakpoints || last < first || newLast < first)
        return;
    // A copy, because the moved marks are written into the array they are read from.
    std::vector<int> old(m_breakpoints, m_breakpoints + kMaxBreakpoints);
    bool marked = false;
    for (int i = first; i <= last && i < kMaxBreakpoints; ++i)
        if (old[i] == 1 && (survivor == -1 || i == survivor))
            marked = true;
    // Lines from first on are cleared, then each line after `last` is laid back at i + shift;
    // first 2, last 4, newLast 2 gives shift -2, so a mark on 6 lands on 4.
    std::fill(m_breakpoints + first, m_breakpoints + kMaxBreakpoints, 0);
    const int shift = newLast - last;
    for (int i = last + 1; i < kMaxBreakpoints; ++i)
        if (i + shift >= first && i + shift < kMaxBreakpoints)
            m_breakpoints[i + shift] = old[i];
    // The edited span keeps at most this one mark, set even when survivorAt lies outside
    // first..newLast.
    if (marked && survivorAt >= 0 && survivorAt < kMaxBreakpoints)
        m_breakpoints[survivorAt] = 1;
}

void CLineNumberStatic::SetLineRange(int first, int last)
{
    m_firstLine = first;
    m_lastLine = last;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CLineNumberStatic::SetColors(COLORREF text, COLORREF background)
{
    m_textColor = text;
    m_backgroundColor = background;
}

CSize CLineNumberStatic::CharSize(CDC* dc) const
{
    CSize size = dc->GetTextExtent("0", 1);
    // At least 1, so the row division in OnLButtonDown never divides by zero.
    if (size.cy <= 0)
        size.cy = 1;
    return size;
}

BOOL CLineNumberStatic::OnEraseBkgnd(CDC*)
{
    return TRUE;  // OnPaint covers every pixel
}

void CLineNumberStatic::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // Drawn off screen and copied in one BitBlt, so the numbers do not
    // flicker while the edit scrolls.
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    // At least 1 by 1, so a collapsed margin still gets a bitmap.
    bitmap.CreateCompatibleBitmap(&paint, std::max(1, client.Width()), std::max(1, client.Height()));
    HGDIOBJ oldBitmap = memory.SelectObject(bitmap.m_hObject);
    CWnd* edit = GetParent();
    // The edit's font, so the number rows match the height of the edit's lines.
    CFont* font = edit != nullptr ? edit->GetFont() : nullptr;
    HGDIOBJ oldFont = font != nullptr && font->m_hObject != nullptr ? memory.SelectObject(font->m_hObject) : nullptr;

    memory.FillSolidRect(&client, m_backgroundColor);
    // A one-pixel rule down the right edge, which the rows leave uncovered.
    memory.FillSolidRect(client.right - 1, client.top, 1, client.Height(), m_textColor);
    PaintLines(&memory, client, CharSize(&memory));

    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    if (oldFont != nullptr)
        memory.SelectObject(oldFont);
    memory.SelectObject(oldBitmap);
}

void CLineNumberStatic::PaintLines(CDC* dc, const CRect& client, CSize charSize)
{
    dc->SetBkMode(TRANSPARENT);
    // m_lastLine is excluded; rows below the client end the loop.
    for (int i = m_firstLine; i < m_lastLine; ++i) {
        int top = m_topOffset + (i - m_firstLine) * charSize.cy;
        if (top >= client.bottom)
            break;
        CRect row(client.left, top, client.right - 2, top + charSize.cy);
        bool marked = IsBreakpoint(i);
        dc->FillSolidRect(&row, marked ? m_breakBackgroundColor : m_backgroundColor);
        dc->SetTextColor(marked ? m_breakTextColor : m_textColor);
        CString number;
        number.Format(m_format, i);
        // Right-aligned in five digits.
        int x = (5 - number.GetLength()) * charSize.cx - 1;
        // "42" with 8-pixel digits starts at x 23; numbers over five digits start at a negative x.
        dc->TextOut(x, top, number);
    }
}

void CLineNumberStatic::OnLButtonDown(UINT, CPoint point)
{
    CClientDC dc(this);
    CWnd* edit = GetParent();
    CFont* font = edit != nullptr ? edit->GetFont() : nullptr;
    HGDIOBJ old = font != nullptr && font->m_hObject != nullptr ? dc.SelectObject(font->m_hObject) : nullptr;
    // Counted from the first visible line: y 40, top offset 4 and 16-pixel rows give row 2.
    int row = (point.y - m_topOffset) / CharSize(&dc).cy;
    if (old != nullptr)
        dc.SelectObject(old);
    // Clicks above the top offset select nothing.
    if (edit != nullptr && point.y >= m_topOffset)
        edit->SendMessage(CLineNumberEdit::SelectLineMessage(), (WPARAM)row, 0);
}

// With a null window, HideCaret hides the caret of a window of the calling thread.
void CLineNumberStatic::OnSetFocus(CWnd*)
{
    ::HideCaret(nullptr);
}
