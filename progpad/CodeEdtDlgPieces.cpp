// The pieces of the lines the load split, and the characters it replaced,
// followed through every edit of the editor's text: the edit tells where
// it changed the text (CLineNumberEdit::TextEdit), and only the lines it
// touched are read.
// Reading and comparing the whole text at each keystroke made a character
// typed into a 100,000-line program cost twice as much, and a synced run's
// lines came 216-222 ms apart instead of 200.
#include "CodeEdtDlg.h"

namespace {

// An edit over more lines than this reads the whole text once rather than
// its lines one by one (each a walk from the text's start in the control).
constexpr int kLinesReadOneByOne = 64;

}  // namespace

// The clipboard's pieces stay across loads: a piece copied and pasted into
// the next program loaded (or the same one loaded again) went out alone
// as a command there.
void CCodeEdtDlg::FollowPiecesFromNow()
{
    m_controlUndo = ControlUndo();  // a text set leaves the control nothing to undo
    if (m_alteredLines.Empty() && m_pieceClip.clip.Empty())
        m_editor.WatchEdits(nullptr);
    else
        m_editor.WatchEdits([this](const CLineNumberEdit::TextEdit& edit) { FollowEdit(edit); });
}

void CCodeEdtDlg::FollowEdit(const CLineNumberEdit::TextEdit& edit)
{
    using TextEdit = CLineNumberEdit::TextEdit;
    if (m_pieceTrackingPaused != 0) {
        // A line moved: the operation moves the marks; the control can
        // undo nothing of it.
        if (edit.kind != TextEdit::KIND_COPYING)
            m_controlUndo = ControlUndo();
        return;
    }
    if (edit.kind == TextEdit::KIND_COPYING) {
        KeepPieceClip(edit);
        return;
    }
    if (m_alteredLines.Empty()) {
        FollowPasteOfPieces(edit);
        return;
    }
    if (edit.place == TextEdit::PLACE_UNKNOWN || !FollowEditAt(edit)) {
        // An undo followed so may have put back marked text: the lines it
        // changed are marked unknown.
        ResyncPieces(edit.kind == TextEdit::KIND_UNDONE);
        if (edit.emptiesUndo)
            m_controlUndo = ControlUndo();
    }
}

// The lines `edit` touched, read from the editor; false when they do not
// fit the lines as last followed (the change was not where the edit said).
bool CCodeEdtDlg::FollowEditAt(const CLineNumberEdit::TextEdit& edit)
{
    const int lines = m_editor.GetLineCount();
    const int end = edit.start + edit.inserted;
    const int first = edit.firstLine >= 0 ? edit.firstLine : m_editor.LineFromChar(edit.start);
    const int newLast = edit.lastLine >= 0 ? edit.lastLine : edit.inserted == 0 ? first : m_editor.LineFromChar(end);
    const int oldLast = newLast - (lines - edit.linesBefore);
    if (first < 0 || oldLast < first || edit.linesBefore != m_alteredLines.LineCount())
        return false;
    // The lines around the edit are those it found there, when the place
    // was read from where the control left the selection.
    if (edit.place != CLineNumberEdit::TextEdit::PLACE_EXACT &&
        ((first > 0 && !m_alteredLines.Holds(first - 1, LineText(first - 1))) ||
         (newLast + 1 < lines && !m_alteredLines.Holds(oldLast + 1, LineText(newLast + 1)))))
        return false;
    const int firstIndex = m_editor.LineIndex(first);
    const int lastIndex = newLast == first ? firstIndex : m_editor.LineIndex(newLast);
    CAlteredLines::Edit change;
    change.first = first;
    change.oldLast = oldLast;
    change.newLast = newLast;
    change.startCol = edit.start - firstIndex;
    change.newEndCol = end - lastIndex;
    change.lines = EditorLines(first, newLast);
    CAlteredLines::Clip taken;
    if (!m_alteredLines.Edited(change, &taken))
        return false;
    if (edit.kind == CLineNumberEdit::TextEdit::KIND_PASTED && !m_pieceClip.text.empty() &&
        TextBetween(change.lines, edit.start - firstIndex, end - lastIndex) == m_pieceClip.text)
        m_alteredLines.Pasted(first, change.startCol, m_pieceClip.clip);
    if (edit.emptiesUndo)
        m_controlUndo = ControlUndo();
    else
        FollowUndo(edit, taken, first, change.startCol, newLast);
    return true;
}

// In a text whose load altered nothing, none of whose edits are followed:
// a paste of the clipboard's pieces, the text they were copied as, makes
// them pieces here, and the edits are followed from then on. What the
// control's undo would put back before the paste is not known here.
void CCodeEdtDlg::FollowPasteOfPieces(const CLineNumberEdit::TextEdit& edit)
{
    if (edit.kind != CLineNumberEdit::TextEdit::KIND_PASTED || m_pieceClip.text.empty() ||
        edit.place == CLineNumberEdit::TextEdit::PLACE_UNKNOWN || edit.inserted != (int)m_pieceClip.text.size())
        return;
    const int end = edit.start + edit.inserted;
    const int first = edit.firstLine >= 0 ? edit.firstLine : m_editor.LineFromChar(edit.start);
    const int last = edit.lastLine >= 0 ? edit.lastLine : m_editor.LineFromChar(end);
    if (first < 0 || last < first)
        return;
    const int startCol = edit.start - m_editor.LineIndex(first);
    if (TextBetween(EditorLines(first, last), startCol, end - m_editor.LineIndex(last)) != m_pieceClip.text)
        return;
    m_alteredLines.Follow(EditorText());
    m_alteredLines.Pasted(first, startCol, m_pieceClip.clip);
    m_controlUndo = ControlUndo();
    m_controlUndo.known = false;
}

// What the edit control's undo puts back after `edit` (followed, lines
// first..newLast now, from column startCol of the first; `taken` the marks
// of what it took out), kept as Wine's edit control keeps it: a deletion
// right after or before the text the last one took out, with nothing put
// in since, takes out one text with it; characters put in where that text
// was taken out, or right after those put in there, are one insertion with
// them; anything else begins a new change. An undo puts the taken text
// back in place of the inserted characters, and is itself the change that
// the next undo puts back. Each line an undo puts back holds the marks its
// text had; where the undo is not the change followed here, its lines are
// marked unknown.
// Counted by edits instead, as before, a deletion after a line operation
// (which empties the control's undo) was taken as one change with that
// operation's, and an undo came back to the pieces joined: a synced run
// sent the 511 and the 82 bytes of a line as two commands.
void CCodeEdtDlg::FollowUndo(const CLineNumberEdit::TextEdit& edit, const CAlteredLines::Clip& taken, int first,
                             int startCol, int newLast)
{
    ControlUndo& undo = m_controlUndo;
    const int start = edit.start;
    if (edit.kind == CLineNumberEdit::TextEdit::KIND_UNDONE) {
        if (edit.inserted > 0) {
            if (undo.known && start == undo.position && edit.removed == undo.inserted &&
                edit.inserted == undo.takenLength)
                m_alteredLines.Pasted(first, startCol, undo.taken);
            else
                m_alteredLines.MarkUnknown(first, newLast);
        }
        undo = ControlUndo();
        undo.position = start;
        undo.inserted = edit.inserted;
        undo.takenLength = edit.removed;
        undo.taken = taken;
        return;
    }
    if (edit.removed > 0) {
        const bool taking = undo.inserted == 0 && undo.takenLength > 0;
        if (taking && start == undo.position) {
            undo.taken.Append(taken);
        } else if (taking && start + edit.removed == undo.position) {
            CAlteredLines::Clip both = taken;
            both.Append(undo.taken);
            undo.taken = std::move(both);
            undo.position = start;
        } else {
            undo.taken = taken;
            undo.takenLength = 0;
            undo.position = start;
        }
        undo.takenLength += edit.removed;
        undo.inserted = 0;
    }
    if (edit.inserted > 0) {
        if (start == undo.position || (undo.inserted > 0 && start == undo.position + undo.inserted)) {
            undo.inserted += edit.inserted;
        } else {
            const bool known = undo.known;
            undo = ControlUndo();
            undo.known = known;
            undo.position = start;
            undo.inserted = edit.inserted;
        }
    }
}

// The text changed where no edit said: its lines against those followed.
// What the control's undo would put back is not known from here on.
void CCodeEdtDlg::ResyncPieces(bool unknown)
{
    m_alteredLines.Resynced(CAlteredLines::LinesOf(EditorText()), unknown);
    m_controlUndo = ControlUndo();
    m_controlUndo.known = false;
}

// Before a save: every line is as the followed edits left it. The lines
// are told where they stand in `text` (as CAlteredLines::LinesOf splits
// it): split into strings, a 2.7 MB program's lines cost a save 50-70 ms.
void CCodeEdtDlg::CheckAllPieces(const std::string& text)
{
    bool same = true;
    int line = 0;
    for (size_t at = 0;; ++line) {
        const size_t end = text.find('\n', at);
        const size_t stop = end == std::string::npos ? text.size() : end > at && text[end - 1] == '\r' ? end - 1 : end;
        same = m_alteredLines.Holds(line, text.data() + at, stop - at);
        if (!same || end == std::string::npos)
            break;
        at = end + 1;
    }
    same = same && line + 1 == m_alteredLines.LineCount();
    if (!same) {
        ResyncPieces();
        m_editor.SyncWatchedLength();
    }
}

// Before a run's line: the editor's line count, and the line itself, are
// as the followed edits left them (a change that escaped them shows
// there). Both cost what the run's reading of the line costs: the text's
// length (a walk to its last line) put 2 ms on each line of a 400,000-line
// program.
void CCodeEdtDlg::CheckPieces(int line)
{
    if (m_alteredLines.Empty())
        return;
    if (m_alteredLines.LineCount() != m_editor.GetLineCount() || !m_alteredLines.Holds(line, LineText(line))) {
        ResyncPieces();
        m_editor.SyncWatchedLength();
    }
}

// A selection going to the clipboard: its text and the pieces of its lines,
// so that a paste of that text makes them pieces where it lands.
void CCodeEdtDlg::KeepPieceClip(const CLineNumberEdit::TextEdit& edit)
{
    m_pieceClip = PieceClip();
    const int end = edit.start + edit.removed;
    const int first = m_editor.LineFromChar(edit.start), last = m_editor.LineFromChar(end);
    if (first < 0 || last < first)
        return;
    const int from = edit.start - m_editor.LineIndex(first), to = end - m_editor.LineIndex(last);
    m_pieceClip.clip = m_alteredLines.ClipOf(first, from, last, to);
    if (!m_pieceClip.clip.Empty())
        m_pieceClip.text = TextBetween(EditorLines(first, last), from, to);
    else if (m_alteredLines.Empty())
        m_editor.WatchEdits(nullptr);  // it watched for a paste of the pieces another text put on the clipboard
}

// Lines first..last of the editor.
std::vector<std::string> CCodeEdtDlg::EditorLines(int first, int last) const
{
    if (last - first < kLinesReadOneByOne) {
        std::vector<std::string> lines;
        for (int line = first; line <= last; ++line)
            lines.push_back(LineText(line));
        return lines;
    }
    std::vector<std::string> all = CAlteredLines::LinesOf(EditorText());
    if (last >= (int)all.size())
        all.resize(last + 1);
    return std::vector<std::string>(all.begin() + first, all.begin() + last + 1);
}

// The text of `lines` (consecutive editor lines) from column `from` of the
// first to column `to` of the last.
std::string CCodeEdtDlg::TextBetween(const std::vector<std::string>& lines, int from, int to)
{
    if (lines.empty() || from < 0 || to < 0)
        return std::string();
    if (lines.size() == 1)
        return to >= from ? lines[0].substr(std::min<size_t>(from, lines[0].size()), to - from) : std::string();
    std::string text = lines.front().substr(std::min<size_t>(from, lines.front().size()));
    for (size_t i = 1; i + 1 < lines.size(); ++i)
        text += "\r\n" + lines[i];
    return text + "\r\n" + lines.back().substr(0, to);
}

void CCodeEdtDlg::SwapPieces(int a, int b)
{
    if (m_alteredLines.Empty())
        return;
    m_alteredLines.LinesSwapped(a, b);
}
