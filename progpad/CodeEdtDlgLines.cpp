// The panel's context menu and its line operations. Lines are separated by
// CR LF; breakpoint marks move with their lines when lines are inserted,
// deleted or moved.
#include <vector>

#include "AppMessages.h"
#include "CodeEdtDlg.h"
#include "ContextMenu.h"
#include "MenuFont.h"
#include "PadLanguage.h"
#include "ProgramPadIds.h"

namespace {

constexpr int kMenuFontPoints = 8;
constexpr COLORREF kMenuHighlight = RGB(0xAD, 0xB9, 0xD8);  // 0xD8B9AD

struct MenuItem {
    UINT id;       // 0: a separator
    UINT textId;
};
const MenuItem kMenuItems[] = {
    {ID_MENU_INSERT, IDS_MENU_INSERT},
    {ID_MENU_DELETE, IDS_MENU_DELETE},
    {ID_MENU_EDIT, IDS_MENU_EDIT},
    {0, 0},
    {ID_MENU_MOVE_UP, IDS_MENU_MOVE_UP},
    {ID_MENU_MOVE_DOWN, IDS_MENU_MOVE_DOWN},
    {ID_MENU_REMOVE_ANNOTATE, IDS_MENU_REMOVE_ANNOTATE},
    {ID_MENU_REMOVE_LINENUMBER, IDS_MENU_REMOVE_LINENUMBER},
    {ID_MENU_REMOVE_BLANK, IDS_MENU_REMOVE_BLANK},
    {ID_MENU_TRACE_RESULT, IDS_MENU_TRACE_RESULT},
    {0, 0},
    {ID_MENU_BREAK_HERE, IDS_MENU_BREAK_HERE},
    {ID_MENU_REMOVE_BREAK, IDS_MENU_REMOVE_BREAK},
    {ID_MENU_REMOVE_ALL_BREAK, IDS_MENU_REMOVE_ALL_BREAK},
    {0, 0},
    {ID_MENU_CUT, IDS_MENU_CUT},
    {ID_MENU_COPY, IDS_MENU_COPY},
    {ID_MENU_PASTE, IDS_MENU_PASTE},
};

CString MenuText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// The items that leave the text as it is, which a run lets through.
bool KeepsText(UINT id)
{
    return id == ID_MENU_COPY || id == ID_MENU_TRACE_RESULT ||
           (id >= ID_MENU_BREAK_HERE && id <= ID_MENU_REMOVE_ALL_BREAK);
}

}  // namespace

void CCodeEdtDlg::ShowContextMenu()
{
    // TrackPopupMenu runs a modal loop: the host may close the panel meanwhile.
    if (!BeginBusy())
        return;
    {
        CPadLanguage language(m_language);
        CClientDC dc(this);
        CMenuFont font;
        CContextMenu menu;
        menu.CreatePopupMenu();
        menu.m_pMeasureDC = &dc;
        font.Create(m_hWnd, &dc, kMenuFontPoints, 0, 0, "Arial");
        HGDIOBJ oldFont = dc.SelectObject(font.GetFont()->m_hObject);
        menu.SetMenuFont(font.GetFont());
        menu.SetColors(::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_MENU), ::GetSysColor(COLOR_BTNHIGHLIGHT),
                       kMenuHighlight, ::GetSysColor(COLOR_BTNTEXT));
        menu.AppendItem(CContextMenu::kTitleFlags, CContextMenu::kTitleId, MenuText(IDS_MENU_TITLE));
        menu.AppendItem(CContextMenu::kSeparatorFlags, 0, "");
        for (const MenuItem& item : kMenuItems) {
            if (item.id == 0)
                menu.AppendItem(CContextMenu::kSeparatorFlags, 0, "");
            else
                menu.AppendItem(0, item.id, MenuText(item.textId));
        }
        dc.SelectObject(oldFont);
        MENUINFO info = {sizeof info, MIM_STYLE | MIM_APPLYTOSUBMENUS};
        info.dwStyle = MNS_AUTODISMISS;
        menu.SetMenuInfo(&info);
        CPoint cursor;
        ::GetCursorPos(&cursor);
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
        menu.DestroyMenu();
        font.Release();
    }
    EndBusy();  // may delete this object: nothing after it
}

void CCodeEdtDlg::OnMenuCommand(UINT id)
{
    RunMenuCommand(id);
}

namespace {
// The line operations move the marks themselves.
class CMarkTrackingPause {
public:
    explicit CMarkTrackingPause(CLineNumberEdit& edit) : m_edit(edit) { m_edit.SuspendMarkTracking(true); }
    ~CMarkTrackingPause() { m_edit.SuspendMarkTracking(false); }
    CMarkTrackingPause(const CMarkTrackingPause&) = delete;
    CMarkTrackingPause& operator=(const CMarkTrackingPause&) = delete;

private:
    CLineNumberEdit& m_edit;
};
// A move is two edits (the line out, then in again): the pieces of the
// lines the load split would see a line deleted and a new one typed. The
// move moves them itself.
class CPieceTrackingPause {
public:
    explicit CPieceTrackingPause(int& paused) : m_paused(paused) { ++m_paused; }
    ~CPieceTrackingPause() { --m_paused; }
    CPieceTrackingPause(const CPieceTrackingPause&) = delete;
    CPieceTrackingPause& operator=(const CPieceTrackingPause&) = delete;

private:
    int& m_paused;
};
}  // namespace

void CCodeEdtDlg::RunMenuCommand(UINT id)
{
    // Refused here, before the editor refuses each of the operation's own
    // edits, so the box comes once.
    if (m_editor.EditsRefused() && !KeepsText(id)) {
        ReportEditRefused();
        return;
    }
    // Clipboard edits are edits like typing: the edit's own tracking moves
    // the marks.
    switch (id) {
    case ID_MENU_CUT: m_editor.Cut(); m_editor.SetModify(TRUE); return;
    case ID_MENU_COPY: m_editor.Copy(); m_editor.SetModify(TRUE); return;
    case ID_MENU_PASTE: m_editor.Paste(); m_editor.SetModify(TRUE); return;
    default: break;
    }
    CLineNumberStatic& margin = m_editor.Margin();
    CMarkTrackingPause pause(m_editor);
    bool modified = true;
    switch (id) {
    case ID_MENU_INSERT: InsertLine(); break;
    case ID_MENU_DELETE: DeleteLine(); break;
    case ID_MENU_MOVE_UP: MoveLineUp(); break;
    case ID_MENU_MOVE_DOWN: MoveLineDown(); break;
    case ID_MENU_EDIT: case ID_MENU_REMOVE_ANNOTATE: break;
    case ID_MENU_REMOVE_LINENUMBER: RemoveEmptyLines(); modified = false; break;
    case ID_MENU_REMOVE_BLANK: RemoveEmptyLines(); break;
    case ID_MENU_TRACE_RESULT: modified = false; break;
    case ID_MENU_BREAK_HERE: margin.SetBreakpoint(CaretLine(), 1); modified = false; break;
    case ID_MENU_REMOVE_BREAK: margin.SetBreakpoint(CaretLine(), 0); modified = false; break;
    case ID_MENU_REMOVE_ALL_BREAK: margin.SetBreakpoint(-1, 0); modified = false; break;
    default: return;
    }
    if (id >= ID_MENU_BREAK_HERE && id <= ID_MENU_REMOVE_ALL_BREAK) {
        margin.Invalidate(FALSE);
        m_editor.Invalidate();
    }
    m_editor.SetModify(modified);
}

// The line of the selection's start.
int CCodeEdtDlg::CaretLine() const
{
    int start = 0, end = 0;
    m_editor.GetSel(start, end);
    return m_editor.LineFromChar(start);
}

std::string CCodeEdtDlg::LineText(int line) const
{
    int start = m_editor.LineIndex(line);
    if (start < 0)
        return std::string();
    int length = m_editor.LineLength(start);
    if (length <= 0)
        return std::string();
    std::vector<char> buffer(length + 2 > 2 ? length + 2 : 2);
    int copied = m_editor.GetLine(line, buffer.data(), length);
    return std::string(buffer.data(), copied > 0 ? copied : 0);
}

void CCodeEdtDlg::ReplaceRange(int start, int end, const char* text)
{
    m_editor.SetSel(start, end, TRUE);
    m_editor.ReplaceSel(text);
}

void CCodeEdtDlg::InsertLine()
{
    int start = 0, end = 0;
    m_editor.GetSel(start, end);
    int line = m_editor.LineFromChar(start);
    bool atLineStart = m_editor.LineIndex(line) == start;
    ReplaceRange(start, start, "\r\n");
    // An empty line before the caret's line moves its mark down with it; a
    // line split in the middle keeps its mark on its first part.
    m_editor.Margin().ShiftBreakpoints(atLineStart ? line : line + 1, 1);
}

void CCodeEdtDlg::DeleteLine()
{
    int line = CaretLine();
    int start = m_editor.LineIndex(line);
    if (start < 0)
        return;
    ReplaceRange(start, start + m_editor.LineLength(start) + 2, "");
    m_editor.Margin().ShiftBreakpoints(line, -1);
}

void CCodeEdtDlg::MoveLineUp()
{
    int line = CaretLine();
    if (line <= 0)
        return;
    std::string text = LineText(line) + "\r\n";
    int above = 0;
    {
        CPieceTrackingPause pause(m_pieceTrackingPaused);
        int start = m_editor.LineIndex(line);
        ReplaceRange(start, start + m_editor.LineLength(start) + 2, "");
        above = m_editor.LineIndex(line - 1);
        ReplaceRange(above, above, text.c_str());
    }
    m_editor.Margin().SwapBreakpoints(line, line - 1);
    SwapPieces(line, line - 1);

    m_editor.SetSel(above, above);
}

void CCodeEdtDlg::MoveLineDown()
{
    int line = CaretLine();
    int count = m_editor.GetLineCount();
    // The last line has no line below; nor has a line above the empty
    // line that follows the file's last line break.
    if (line + 1 >= count)
        return;
    bool nextIsEmptyEnd = line + 2 == count && m_editor.LineLength(m_editor.LineIndex(line + 1)) == 0;
    if (nextIsEmptyEnd)
        return;
    std::string text = LineText(line);
    int after = 0;
    {
        CPieceTrackingPause pause(m_pieceTrackingPaused);
        int start = m_editor.LineIndex(line);
        ReplaceRange(start, start + m_editor.LineLength(start) + 2, "");
        // The line that followed is now line `line`; insert after it.
        after = m_editor.LineIndex(line + 1);
        if (after >= 0) {
            ReplaceRange(after, after, (text + "\r\n").c_str());
        } else {
            int followerStart = m_editor.LineIndex(line);
            after = followerStart + m_editor.LineLength(followerStart);
            ReplaceRange(after, after, ("\r\n" + text).c_str());
            after += 2;
        }
    }
    m_editor.Margin().SwapBreakpoints(line, line + 1);
    SwapPieces(line, line + 1);
    m_editor.SetSel(after, after);
}

void CCodeEdtDlg::RemoveEmptyLines()
{
    CLineNumberStatic& margin = m_editor.Margin();
    for (int line = m_editor.GetLineCount() - 1; line >= 0; --line) {
        int start = m_editor.LineIndex(line);
        if (start < 0 || m_editor.LineLength(start) != 0)
            continue;
        if (line > 0)
            ReplaceRange(start - 2, start, "");  // the line break before it
        else if (m_editor.GetLineCount() > 1)
            ReplaceRange(0, 2, "");  // the first line has none before it: the one after
        else
            continue;
        margin.ShiftBreakpoints(line, -1);
    }
}
