#include "LineNumberEdit.h"

#include <algorithm>
#include <climits>

#include <imm.h>

#include "AppMessages.h"

namespace {
// The context code of a key message: Alt was down.
constexpr LPARAM kAltDown = 1 << 29;

// Registered once when the library loads.
const UINT g_selectLineMessage = ::RegisterWindowMessageA("_LINE_NUMBER_EDIT_SELECTLINE_");

// Whether `text` holds a CR or an LF that is not part of a CR LF.
bool HasLoneLineEnd(const char* text)
{
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\r' && c[1] == '\n')
            ++c;
        else if (*c == '\r' || *c == '\n')
            return true;
    }
    return false;
}

// `text` with each CR or LF alone made CR LF, as the loader ends lines.
std::string WithCrLf(const char* text)
{
    std::string lines;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\r' && c[1] == '\n') {
            lines += "\r\n";
            ++c;
        } else if (*c == '\r' || *c == '\n') {
            lines += "\r\n";
        } else {
            lines += *c;
        }
    }
    return lines;
}

// Whether `message` would change the text: a character typed (0x7F too,
// which Ctrl+Backspace puts in on Windows), Enter, Tab, Backspace, Ctrl+V,
// Ctrl+X or Ctrl+Z (Ctrl+C 0x03 copies, Ctrl+A 0x01 selects), Delete with
// Shift, Ctrl or neither, Shift+Insert (Wine's edit pastes from the key
// itself, not through WM_PASTE), Alt+Backspace (the control's undo), an
// IME's text, and the clipboard, clear, undo and replace messages.
bool ChangesText(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CHAR:
        return wParam >= ' ' || wParam == '\r' || wParam == '\n' || wParam == '\t' || wParam == VK_BACK ||
               wParam == 0x16 || wParam == 0x18 || wParam == 0x1A;  // Ctrl+V, Ctrl+X, Ctrl+Z
    case WM_KEYDOWN:
        return wParam == VK_DELETE || (wParam == VK_INSERT && (::GetKeyState(VK_SHIFT) & 0x8000) != 0);
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
        return wParam == VK_BACK;
    case WM_IME_COMPOSITION:
        return (lParam & (GCS_COMPSTR | GCS_RESULTSTR)) != 0;
    case WM_IME_CHAR:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
        return true;
    default:
        return false;
    }
}
}  // namespace

BEGIN_MESSAGE_MAP(CLineNumberEdit, CEdit)
    ON_WM_ENABLE()
    ON_WM_SYSCOLORCHANGE()
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnTextChange)
    ON_WM_VSCROLL()
    ON_CONTROL_REFLECT(EN_VSCROLL, OnChange)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(EM_LINESCROLL, OnLineScroll)
    ON_REGISTERED_MESSAGE(g_selectLineMessage, OnSelectLine)
    ON_WM_CONTEXTMENU()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

UINT CLineNumberEdit::SelectLineMessage()
{
    return g_selectLineMessage;
}

BOOL CLineNumberEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CEdit::Create(style, rect, parent, id))
        return FALSE;
    MeasureFont();
    LayoutMargin();
    SetFocus();
    SetWindowText("");
    return TRUE;
}

void CLineNumberEdit::MeasureFont()
{
    CClientDC dc(this);
    CFont* font = GetFont();
    HGDIOBJ old = font != nullptr && font->m_hObject != nullptr ? dc.SelectObject(font->m_hObject) : nullptr;
    CSize size = dc.GetTextExtent("0", 1);
    if (old != nullptr)
        dc.SelectObject(old);
    m_charWidth = std::max(1, (int)size.cx);
    m_charHeight = std::max(1, (int)size.cy);
}

int CLineNumberEdit::MarginWidth() const
{
    long long highest = m_highestNumber != 0 ? (long long)m_highestNumber + m_lineOffset
                                             : (long long)(UINT)GetLimitText();
    CString text;
    text.Format("%05i", (int)std::min<long long>(highest, INT_MAX));
    CClientDC dc(const_cast<CLineNumberEdit*>(this));
    CFont* font = GetFont();
    HGDIOBJ old = font != nullptr && font->m_hObject != nullptr ? dc.SelectObject(font->m_hObject) : nullptr;
    int width = dc.GetTextExtent(text).cx + 5;
    if (old != nullptr)
        dc.SelectObject(old);
    return width;
}

void CLineNumberEdit::LayoutMargin()
{
    CRect client;
    GetClientRect(&client);
    int width = MarginWidth();
    CRect format = client;
    format.left = width + 1;
    SetRect(&format);
    CRect margin(0, 0, width, client.Height());
    if (m_margin.m_hWnd == nullptr)
        m_margin.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_RIGHT, margin, this, 0xFFFF);
    else
        m_margin.MoveWindow(&margin);
    CRect formatNow;
    GetRect(&formatNow);
    m_margin.SetTopMargin(formatNow.top);
    UpdateVisibleRange();
}

void CLineNumberEdit::UpdateVisibleRange()
{
    if (m_margin.m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    int first = GetFirstVisibleLine() + m_lineOffset;
    int last = std::min(first + client.Height() / m_charHeight, GetLineCount() + m_lineOffset);
    if (m_highestNumber != 0 && m_lineOffset + m_highestNumber < last)
        last = m_lineOffset + m_highestNumber;
    m_lastFirstVisible = first;
    m_margin.SetLineRange(first, last);
}

void CLineNumberEdit::SetMarginColour(COLORREF colour, BOOL redraw, BOOL forEnabled)
{
    m_margin.SetColors(m_margin.TextColor(), colour);
    if (redraw && m_margin.m_hWnd != nullptr)
        m_margin.Invalidate(FALSE);
    if (forEnabled) {
        m_enabledColours.system = FALSE;
        m_enabledColours.background = colour;
    } else {
        m_disabledColours.system = FALSE;
        m_disabledColours.background = colour;
    }
}

void CLineNumberEdit::SetBackgroundColour(COLORREF colour)
{
    m_backgroundColour = colour;
    m_backgroundBrush.DeleteObject();
    if (colour != 0xFFFFFF)
        m_backgroundBrush.CreateSolidBrush(colour);
    if (m_hWnd != nullptr)
        Invalidate();
}

void CLineNumberEdit::ApplyMarginColours()
{
    const MarginColours& c = IsWindowEnabled() ? m_enabledColours : m_disabledColours;
    bool enabled = IsWindowEnabled() != FALSE;
    COLORREF text = c.system ? ::GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT) : c.text;
    COLORREF background = c.system ? ::GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE) : c.background;
    m_margin.SetColors(text, background);
    if (m_margin.m_hWnd != nullptr)
        m_margin.Invalidate(FALSE);
}

void CLineNumberEdit::OnEnable(BOOL)
{
    Default();
    ApplyMarginColours();
}

void CLineNumberEdit::OnSysColorChange()
{
    Default();
    ApplyMarginColours();
}

void CLineNumberEdit::SuspendMarkTracking(bool suspend)
{
    m_trackingSuspended += suspend ? 1 : -1;
    if (m_trackingSuspended == 0)
        m_lineCount = GetLineCount();
}

LRESULT CLineNumberEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd == nullptr)
        return CEdit::WindowProc(message, wParam, lParam);
    if (m_onEditRefused && ChangesText(message, wParam, lParam)) {
        // Alt+Backspace comes as its key, then its character: one refusal.
        std::function<void()> onRefused = m_onEditRefused;  // its box may end the refusal
        if (message != WM_SYSCHAR)
            onRefused();
        return 0;
    }
    switch (message) {
    case EM_SETSEL:
        return SetSelRepainted(wParam, lParam);
    case WM_SETTEXT:
    case EM_REPLACESEL:
        if (lParam != 0 && HasLoneLineEnd((const char*)lParam))
            return SendMessage(message, wParam, (LPARAM)WithCrLf((const char*)lParam).c_str());
        break;
    case WM_PASTE:
        if (PasteWithLineEnds())
            return 0;
        break;
    case WM_COPY:
    case WM_CUT:
        ReportCopying();
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (UINT routed = KeyCommand(message, wParam, lParam)) {
            SendMessage(routed, 0, 0);
            return 0;
        }
        break;
    default:
        break;
    }
    bool edits = message == WM_CHAR || message == WM_PASTE || message == WM_CUT || message == WM_CLEAR ||
                 message == EM_REPLACESEL || message == WM_UNDO || message == EM_UNDO ||
                 (message == WM_KEYDOWN && wParam == VK_DELETE);
    EditStart saved = m_editStart;
    if (edits) {
        int start = 0, end = 0;
        GetSel(start, end);
        m_editStart.valid = true;
        m_editStart.selStart = start;
        m_editStart.selEnd = end;
        m_editStart.firstLine = LineFromChar(start);
        m_editStart.lastLine = LineFromChar(end);
        m_editStart.lines = GetLineCount();
        m_editStart.atLineStart = LineIndex(m_editStart.firstLine) == start;
        m_editStart.backspace = message == WM_CHAR && wParam == VK_BACK && start == end;
    }
    // Each change is reported by the innermost message that made it (a
    // Ctrl+V keystroke pastes through WM_PASTE). A multi-line edit sends no
    // EN_CHANGE for WM_SETTEXT.
    const bool changedBefore = m_textChanged;
    m_textChanged = message == WM_SETTEXT;
    LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    if (m_textChanged && m_hWnd != nullptr && m_editListener)
        ReportEdit(message, wParam, edits ? &m_editStart : nullptr);
    m_textChanged = changedBefore;
    if (edits)
        m_editStart = saved;
    return result;
}

// The clipboard and undo keys that the edit control serves itself rather
// than through the messages it takes for them (Wine's: Shift+Delete cuts a
// selection, Shift+Insert pastes, Ctrl+Insert copies, Alt+Backspace
// undoes): the message for each, so that every cut, copy, paste and undo
// is watched as the menu's, Ctrl+X's and Ctrl+Z's are (a piece cut with
// Shift+Delete and pasted with Shift+Insert was no piece where it landed,
// and a synced run sent it alone). 0 for any other key.
UINT CLineNumberEdit::KeyCommand(UINT message, WPARAM key, LPARAM keyData) const
{
    const bool shift = ::GetKeyState(VK_SHIFT) < 0, control = ::GetKeyState(VK_CONTROL) < 0;
    if (message == WM_SYSKEYDOWN)
        return key == VK_BACK && (keyData & kAltDown) != 0 ? WM_UNDO : 0;
    if (key == VK_INSERT)
        return shift ? WM_PASTE : control ? WM_COPY : 0;
    if (key == VK_DELETE && shift && !control) {
        int start = 0, end = 0;
        GetSel(start, end);
        return start != end ? WM_CUT : 0;
    }
    return 0;
}

// A paste of a text with a CR or an LF alone: the text with CR LF there,
// through EM_REPLACESEL (undone as the paste would be). false when the
// clipboard holds no such text: the control pastes it itself.
bool CLineNumberEdit::PasteWithLineEnds()
{
    if ((GetStyle() & ES_READONLY) != 0 || !::IsClipboardFormatAvailable(CF_TEXT) || !::OpenClipboard(m_hWnd))
        return false;
    std::string text;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        if (const char* chars = (const char*)::GlobalLock(data)) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    if (!HasLoneLineEnd(text.c_str()))
        return false;
    ++m_pasting;
    SendMessage(EM_REPLACESEL, TRUE, (LPARAM)WithCrLf(text.c_str()).c_str());
    --m_pasting;
    return true;
}

// A selection set by a message (a run's line, the line a stopped run
// shows, a margin click) repaints the rows of the lines the old and the
// new selection touch, whole. Wine's edit control places every character
// of some long lines at the line's start (a 511-byte piece of 103 words:
// EM_POSFROMCHAR gave the same x for columns 100 and 400), so what it
// invalidates of such a line for a new selection is empty: a run that
// stopped before that piece reported the line selected, and the editor
// went on showing it unselected (and the line before it selected) until
// something else repainted it.
//
// A position between a CR and its LF moves before the CR: the CR alone
// deleted left the LF, which the control takes for a line end of its own,
// and a character typed there left both alone.
LRESULT CLineNumberEdit::SetSelRepainted(WPARAM start, LPARAM end)
{
    int oldStart = 0, oldEnd = 0;
    GetSel(oldStart, oldEnd);
    LRESULT result = CEdit::WindowProc(EM_SETSEL, (WPARAM)OutsideLineEnd((int)start), (LPARAM)OutsideLineEnd((int)end));
    int newStart = 0, newEnd = 0;
    GetSel(newStart, newEnd);
    if (newStart != oldStart || newEnd != oldEnd)
        RepaintLines(LineFromChar(std::min(oldStart, newStart)), LineFromChar(std::max(oldEnd, newEnd)));
    return result;
}

int CLineNumberEdit::OutsideLineEnd(int position) const
{
    if (position <= 0)
        return position;  // -1 and 0 keep their meanings
    const int line = LineFromChar(position);
    if (LineIndex(line + 1) != position + 1)
        return position;
    const int index = LineIndex(line);
    return index >= 0 && index + LineLength(index) == position - 1 ? position - 1 : position;
}

// Invalidates the rows of lines first..last that are in view.
void CLineNumberEdit::RepaintLines(int first, int last)
{
    CRect client, format;
    GetClientRect(&client);
    GetRect(&format);
    const int top = GetFirstVisibleLine();
    const int rows = client.Height() / m_charHeight + 1;
    first = std::max(first, top);
    last = std::min(last, top + rows);
    if (first > last)
        return;
    CRect rowsShown(client.left, format.top + (first - top) * m_charHeight, client.right,
                    format.top + (last - top + 1) * m_charHeight);
    InvalidateRect(&rowsShown, FALSE);
}

// An edit replaced the old lines firstLine..lastLine of the selection by
// new ones; the lines after them moved with the change of the line count.
// Of the edited lines one mark stays: the last old line's when the edit
// began at a line's start (what followed the selection, with its mark, now
// comes after the inserted lines), else the first's; for a backspace that
// joined two lines, either's.
void CLineNumberEdit::TrackMarks()
{
    int count = GetLineCount();
    int change = count - m_lineCount;
    m_lineCount = count;
    if (m_trackingSuspended != 0 || change == 0)
        return;
    if (!m_editStart.valid) {
        int start = 0, end = 0;
        GetSel(start, end);
        int caret = LineFromChar(start);
        m_margin.ShiftBreakpoints(std::max(change > 0 ? caret - change + 1 : caret + 1, 0), change);
        return;
    }
    int first = m_editStart.firstLine, last = m_editStart.lastLine;
    int newLast = last + change;
    if (newLast < first) {  // backspace or delete reached past the selection
        if (m_editStart.backspace)
            first = newLast;
        else
            last = first - change;
        newLast = first;
        m_margin.ReplaceLines(first, last, newLast, -1, first);
        return;
    }
    if (m_editStart.atLineStart)
        m_margin.ReplaceLines(first, last, newLast, last, newLast);
    else
        m_margin.ReplaceLines(first, last, newLast, first, first);
}

void CLineNumberEdit::OnChange()
{
    TrackMarks();
    UpdateVisibleRange();
}

BOOL CLineNumberEdit::OnTextChange()
{
    m_textChanged = true;
    OnChange();
    return FALSE;  // the parent hears of the change too
}

void CLineNumberEdit::OnVScroll(UINT, UINT, CScrollBar*)
{
    Default();
    UpdateVisibleRange();
}

void CLineNumberEdit::OnSize(UINT, int, int)
{
    Default();
    if (m_margin.m_hWnd != nullptr)
        LayoutMargin();
}

void CLineNumberEdit::OnPaint()
{
    // The caret, the wheel and the keyboard scroll the edit without a
    // notification; a repaint is where a new first line shows.
    Default();
    if (GetFirstVisibleLine() + m_lineOffset != m_lastFirstVisible)
        UpdateVisibleRange();
}

LRESULT CLineNumberEdit::OnSetFont(WPARAM, LPARAM)
{
    LRESULT result = Default();
    MeasureFont();
    if (m_margin.m_hWnd != nullptr)
        LayoutMargin();
    return result;
}

LRESULT CLineNumberEdit::OnSetText(WPARAM, LPARAM)
{
    // A new text is no edit of the old one: the marks stay where they are.
    SuspendMarkTracking(true);
    LRESULT result = Default();
    SuspendMarkTracking(false);
    UpdateVisibleRange();
    return result;
}

LRESULT CLineNumberEdit::OnLineScroll(WPARAM, LPARAM)
{
    LRESULT result = Default();
    UpdateVisibleRange();
    return result;
}

LRESULT CLineNumberEdit::OnSelectLine(WPARAM row, LPARAM)
{
    int line = GetFirstVisibleLine() + (int)row;
    int start = LineIndex(line);
    if (start < 0)
        return 0;
    // Its characters, up to its line end: one more took the CR of its CR LF,
    // and the line deleted so left the LF alone.
    SetSel(start, start + LineLength(start));
    return 0;
}

void CLineNumberEdit::OnContextMenu(CWnd*, CPoint)
{
    if (m_menuNotifyMsg != 0 && m_menuNotifyWnd != nullptr)
        ::SendMessageA(m_menuNotifyWnd, m_menuNotifyMsg, CODE_SHOW_MENU, 200);
}

HBRUSH CLineNumberEdit::CtlColor(CDC* dc, UINT)
{
    if (m_backgroundColour == 0xFFFFFF || m_backgroundBrush.m_hObject == nullptr)
        return nullptr;
    dc->SetBkColor(m_backgroundColour);
    dc->SetBkMode(TRANSPARENT);
    return (HBRUSH)m_backgroundBrush.m_hObject;
}
