// The edits of CLineNumberEdit's text, told to a listener with their place:
// what the edit control replaced, read from the selection and the line
// count around the message that made the change, so that a listener
// follows an edit at the cost of the edit (reading the whole text of a
// 100,000-line program took 12 ms a keystroke under Wine).
#include "LineNumberEdit.h"

void CLineNumberEdit::WatchEdits(EditListener listener)
{
    m_editListener = std::move(listener);
    if (m_editListener && m_hWnd != nullptr)
        m_watchedLength = TextLength();
}

int CLineNumberEdit::TextLength() const
{
    const int last = LineIndex(GetLineCount() - 1);
    return last < 0 ? 0 : last + LineLength(last);
}

void CLineNumberEdit::ReportCopying()
{
    if (!m_editListener)
        return;
    int start = 0, end = 0;
    GetSel(start, end);
    if (start == end)
        return;
    TextEdit edit;
    edit.kind = TextEdit::KIND_COPYING;
    edit.place = TextEdit::PLACE_EXACT;
    edit.start = start;
    edit.removed = end - start;
    edit.linesBefore = GetLineCount();
    EditListener listener = m_editListener;  // the listener may end the watch
    listener(edit);
}

void CLineNumberEdit::ReportEdit(UINT message, WPARAM wParam, const EditStart* before)
{
    TextEdit edit;
    if (message == WM_SETTEXT)
        edit.kind = TextEdit::KIND_TEXT_SET;
    else if (message == WM_PASTE || (message == EM_REPLACESEL && m_pasting > 0))
        edit.kind = TextEdit::KIND_PASTED;
    else if (message == WM_UNDO || message == EM_UNDO)
        edit.kind = TextEdit::KIND_UNDONE;
    else if (before != nullptr)
        edit.kind = TextEdit::KIND_TYPED;
    if (before != nullptr && edit.kind != TextEdit::KIND_TEXT_SET)
        PlaceEdit(message, *before, &edit);
    edit.emptiesUndo = message == WM_SETTEXT || (message == EM_REPLACESEL && wParam == FALSE);
    if (edit.place == TextEdit::PLACE_UNKNOWN)
        m_watchedLength = TextLength();
    else
        m_watchedLength += edit.inserted - edit.removed;
    EditListener listener = m_editListener;
    listener(edit);
}

// Typing, a paste, a replaced, cut or cleared selection: the selection
// gave way to what lies before the caret now, and the lines it spanned to
// those the caret passed. Backspace took the characters between the caret
// and where it was, a line break (two) at a line's start. Otherwise (an
// undo, Delete, anything else) the place is where the control left the
// selection: over what an undo put back, at the caret where Delete took
// its characters; the text's length tells how many went.
void CLineNumberEdit::PlaceEdit(UINT message, const EditStart& before, TextEdit* editOut) const
{
    int start = 0, end = 0;
    GetSel(start, end);
    const int lines = GetLineCount();
    editOut->linesBefore = before.lines;
    const bool undo = message == WM_UNDO || message == EM_UNDO;
    const bool selected = before.selStart != before.selEnd;
    const bool deleteKey = message == WM_KEYDOWN;
    if (!undo && (selected || !deleteKey) && start == end) {
        if (before.backspace) {
            const bool joined = before.atLineStart && before.firstLine > 0;
            const int removed = before.selStart - start;
            if (removed > 0 && lines - before.lines == (joined ? -1 : 0) && (!joined || removed == 2)) {
                *editOut = {editOut->kind, TextEdit::PLACE_EXACT, start, removed, 0, before.lines,
                            before.firstLine - (joined ? 1 : 0), before.firstLine - (joined ? 1 : 0)};
                return;
            }
        } else if (start >= before.selStart) {
            const int lastLine = LineFromChar(start);
            if (lastLine - before.firstLine == before.lastLine - before.firstLine + lines - before.lines) {
                *editOut = {editOut->kind, TextEdit::PLACE_EXACT, before.selStart, before.selEnd - before.selStart,
                            start - before.selStart, before.lines, before.firstLine, lastLine};
                return;
            }
        }
    }
    const int length = TextLength();
    const int removed = (end - start) - (length - m_watchedLength);
    if (start <= end && removed >= 0 && start + removed <= m_watchedLength)
        *editOut = {editOut->kind, TextEdit::PLACE_LIKELY, start, removed, end - start, before.lines, -1, -1};
}
