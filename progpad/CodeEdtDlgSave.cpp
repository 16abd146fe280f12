// The panel's file dialogs, Save File and Save as, and the question asked
// before a command drops edits that are not saved.
//
// Unsaved edits are told by the text itself, compared with the file's text
// as loaded or last saved: the edit's modified flag follows the context
// menu's rules (Copy sets it, "remove linenumber" and the breakpoint items
// clear it after changing the text or not), so it cannot tell.
#include <cstring>

#include "AppMessageBox.h"
#include "AppMessages.h"
#include "BoxQuote.h"
#include "CodeEdtDlg.h"
#include "PadLanguage.h"
#include "ProgramPadIds.h"
#include "ScopedHandle.h"
#include "WorkFile.h"

namespace {

CCodeEdtDlg::FileChooser g_fileChooser = nullptr;

constexpr const char* kDefaultExtension = "nc";

// The save dialog's filter for a file: *.nc, *.rc, *.lua or all files, in
// the order of the filter string.
DWORD FilterIndexOf(const std::string& path)
{
    size_t dot = path.find_last_of('.');
    if (path.empty() || dot == std::string::npos || path.find_first_of("\\/", dot) != std::string::npos)
        return path.empty() ? 1 : 4;
    const char* extension = path.c_str() + dot;
    if (_stricmp(extension, ".nc") == 0)
        return 1;
    if (_stricmp(extension, ".rc") == 0)
        return 2;
    if (_stricmp(extension, ".lua") == 0)
        return 3;
    return 4;
}

// The file `path` names, by what it is: the volume's serial number and
// the file's index on it. Opened for no data, shared every way, so that it
// opens beside any program that holds the file and refuses that program
// nothing meanwhile. false when no file is there.
bool IdentityOf(const std::string& path, BY_HANDLE_FILE_INFORMATION* infoOut)
{
    CScopedHandle file(::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file && ::GetFileInformationByHandle(file.get(), infoOut) != FALSE;
}

// Whether two paths name the same file. Told by what the file is, not by
// the spelling of its path: compared as full paths with the letter case
// ignored, the short 8.3 name of a file (as OMEG~HJL.NC) or a hard link to
// it named another file, and Save as by that name wrote the editor's
// stand-ins over the file that Save File refuses to write. Where either
// path names no file (yet), the spellings are compared.
bool SameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    BY_HANDLE_FILE_INFORMATION infoA = {}, infoB = {};
    if (IdentityOf(a, &infoA) && IdentityOf(b, &infoB))
        return infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
               infoA.nFileIndexHigh == infoB.nFileIndexHigh && infoA.nFileIndexLow == infoB.nFileIndexLow;
    char fullA[MAX_PATH * 2] = "", fullB[MAX_PATH * 2] = "";
    if (!::GetFullPathNameA(a.c_str(), sizeof fullA, fullA, nullptr) ||
        !::GetFullPathNameA(b.c_str(), sizeof fullB, fullB, nullptr))
        return _stricmp(a.c_str(), b.c_str()) == 0;
    return _stricmp(fullA, fullB) == 0;
}

std::string SystemErrorText(DWORD error)
{
    char* text = nullptr;
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                   FORMAT_MESSAGE_IGNORE_INSERTS,
                               nullptr, error, 0, (LPSTR)&text, 0, nullptr);
    std::string result = n > 0 && text != nullptr ? std::string(text, n) : std::string();
    if (text != nullptr)
        ::LocalFree(text);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' '))
        result.pop_back();
    if (result.empty())
        result = "error " + std::to_string(error);
    return result;
}

// `text` (lines separated by CR LF) without the line breaks after its
// lines `cuts` (ascending).
std::string Joined(const std::string& text, const std::vector<int>& cuts)
{
    std::string joined;
    joined.reserve(text.size());
    size_t from = 0, lineStart = 0;
    int line = 0;
    for (int cut : cuts) {
        size_t end = text.find("\r\n", lineStart);
        for (; end != std::string::npos && line < cut; ++line) {
            lineStart = end + 2;
            end = text.find("\r\n", lineStart);
        }
        if (end == std::string::npos)
            break;
        joined.append(text, from, end - from);
        from = lineStart = end + 2;
        line = cut + 1;
    }
    joined.append(text, from, std::string::npos);
    return joined;
}

}  // namespace

void CCodeEdtDlg::SetFileChooser(FileChooser chooser)
{
    g_fileChooser = chooser;
}

// A text of the language library; this library's own (English) where the
// language library lacks it.
CString CCodeEdtDlg::PadText(UINT id) const
{
    CString text;
    {
        CPadLanguage language(m_language);
        text.LoadString(id);
    }
    if (text.IsEmpty())
        text.LoadString(id);
    return text;
}

bool CCodeEdtDlg::ChoosePath(FileDialogKind kind, std::string* pathOut)
{
    CString filter = PadText(IDS_CODE_FILE_FILTER);
    if (filter.IsEmpty())
        filter = "All File (*.*)|*.*||";
    if (g_fileChooser != nullptr)
        return g_fileChooser(m_hWnd, kind, filter, pathOut);
    if (kind == FILE_DIALOG_OPEN) {
        CFileDialog dialog(TRUE, nullptr, nullptr, OFN_EXPLORER, filter, this);
        if (dialog.DoModal() != IDOK)
            return false;
        *pathOut = (const char*)dialog.GetPathName();
        return true;
    }
    // Save as: the same filters, starting at the file's own name and kind;
    // a name typed without an extension gets one (".nc" by default).
    CFileDialog dialog(FALSE, kDefaultExtension, m_file.path.c_str(),
                       OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, filter, this);
    dialog.m_ofn.nFilterIndex = FilterIndexOf(m_file.path);
    if (dialog.DoModal() != IDOK)
        return false;
    *pathOut = (const char*)dialog.GetPathName();
    return true;
}

std::string CCodeEdtDlg::EditorText() const
{
    int length = m_editor.GetWindowTextLength();
    std::string text(length > 0 ? length + 1 : 1, '\0');
    int copied = length > 0 ? ::GetWindowTextA(m_editor.m_hWnd, &text[0], length + 1) : 0;
    text.resize(copied > 0 ? copied : 0);
    return text;
}

bool CCodeEdtDlg::HasUnsavedEdits() const
{
    return m_editor.m_hWnd != nullptr && EditorText() != m_file.savedText;
}

void CCodeEdtDlg::SaveCommand(int value)
{
    // A save may ask for a name and report a failure: modal loops in which
    // the host may close the panel.
    if (!BeginBusy())
        return;
    SaveFile(value == CODE_FILE_OPEN);
    bool gone = WindowGone();
    if (EndBusy() || gone)
        return;
    NotifyHost(CODE_SAVE, value);  // the host hears of the command once it is done
}

bool CCodeEdtDlg::SaveFile(bool saveAs)
{
    std::string path = m_file.path;
    const bool chosen = saveAs || path.empty();
    if (chosen) {
        if (!ChoosePath(FILE_DIALOG_SAVE, &path) || WindowGone() || path.empty())
            return false;
    }
    // What the editor shows of such a file is not the file: saving over it
    // would write the replaced characters and split lines into it.
    if (m_file.altered && SameFile(path, m_file.path)) {
        CString text;
        text.Format(PadText(IDS_SAVE_ALTERED), BoxPath(path).c_str());
        AppMessageBox(m_hWnd, text, PadText(IDS_MENU_TITLE), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!MaySaveOver(path, chosen))
        return false;
    std::string text = EditorText();
    std::vector<int> cuts;
    bool standIns = false;
    if (!CutsToJoin(path, text, &cuts) || !MayWriteStandIns(path, &standIns) ||
        !WriteProgram(path, cuts.empty() ? text : Joined(text, cuts)))
        return false;
    if (WindowGone())
        return true;
    bool renamed = path != m_file.path;
    m_file.path = path;
    m_file.altered = false;
    m_file.trimmed = false;
    m_file.fromNew = false;
    m_file.standInsWritten = standIns;
    m_file.savedText = std::move(text);
    m_editor.SetModify(FALSE);
    // The host shows the program's file (its title): after Save as, the new one.
    if (renamed)
        SendProgramText(PROGRAM_TEXT_PATH, (int)path.size(), path.c_str());
    return true;
}

// The line breaks to take out of the editor's `text` for a save: those
// the load put between the pieces of a file line still cut, so that the
// file gets that line whole (written as shown, the pieces were two lines
// of the file, and loaded again, a synced run sent each as a command).
// The line breaks the user typed stay. false, after a box naming the line,
// where the pieces cannot be told from the user's lines.
bool CCodeEdtDlg::CutsToJoin(const std::string& path, const std::string& text, std::vector<int>* cutsOut)
{
    cutsOut->clear();
    if (m_alteredLines.Empty())
        return true;
    CheckAllPieces(text);
    int unclear = 0;
    if (m_alteredLines.CutBreaks(cutsOut, &unclear))
        return true;
    CString said;
    said.Format(PadText(IDS_SAVE_UNCLEAR), BoxPath(path).c_str(), unclear, BoxLineHead(LineText(unclear)).c_str());
    AppMessageBox(m_hWnd, said, PadText(IDS_MENU_TITLE), MB_OK | MB_ICONWARNING);
    return false;
}

// Before the editor's stand-ins for characters the ANSI code page lacks go
// to another file than the one they stand in for (Save as, or a program
// they were pasted into): that file gets the stand-ins (a minus sign
// U+2212 as '-': "X-5", an invalid coordinate made a move), which a run of
// it then sends without a stop. Asked first, naming the lines as the
// load's box does: those that hold stand-ins now (typed over or deleted,
// they hold none); not again for the file a save wrote them to after a Yes.
// *standInsOut: the text holds stand-ins. true when the save may go on.
bool CCodeEdtDlg::MayWriteStandIns(const std::string& path, bool* standInsOut)
{
    *standInsOut = false;
    if (m_alteredLines.Empty())
        return true;
    const std::vector<int> lines = m_alteredLines.LinesWithReplaced();
    *standInsOut = !lines.empty();
    if (lines.empty() || (m_file.standInsWritten && SameFile(path, m_file.path)))
        return true;
    const CString item = PadText(IDS_SAVE_STAND_IN_LINE);
    std::string list = ListedLines(lines.size(), [&](size_t i) {
        CString entry;
        entry.Format(item, lines[i], BoxLineHead(LineText(lines[i])).c_str());
        return entry;
    });
    CString text;
    text.Format(PadText(IDS_SAVE_STAND_INS), BoxPath(path).c_str(), (int)lines.size(), list.c_str());
    int answer = AppMessageBox(m_hWnd, text, PadText(IDS_MENU_TITLE), MB_YESNO | MB_ICONWARNING);
    return !WindowGone() && answer == IDYES;
}

// What the editor's text would replace without a word, asked first:
// a file that New Script File picked (its open dialog does not ask about
// replacing), and the blanks around lines that the load took off (an
// indented script would lose its layout). `chosen`: the save dialog named
// the path and asked about replacing it. true when the save may go on.
bool CCodeEdtDlg::MaySaveOver(const std::string& path, bool chosen)
{
    UINT question = 0;
    if (!chosen && m_file.fromNew && ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        question = IDS_SAVE_REPLACE;
    else if (m_file.trimmed && SameFile(path, m_file.path))
        question = IDS_SAVE_TRIMMED;
    if (question == 0)
        return true;
    CString text;
    text.Format(PadText(question), BoxPath(path).c_str());
    int answer = AppMessageBox(m_hWnd, text, PadText(IDS_MENU_TITLE), MB_YESNO | MB_ICONWARNING);
    return !WindowGone() && answer == IDYES;
}

// Through a working file that replaces the file in one step: a save that
// fails or is cut short leaves the file as it was. The working files that
// killed saves of the file left behind (full copies of a program) go first.
bool CCodeEdtDlg::WriteProgram(const std::string& path, const std::string& text)
{
    CWorkFile::RemoveStale(path.c_str());
    CWorkFile work(path.c_str());
    // An ANSI file with CR LF line ends holds the text itself: written from
    // it, not from a copy (a 2.7 MB program's copy took a save 10-14 ms).
    size_t length = 0;
    const bool written = CProgramFile::EncodesAsIs(text, m_file.format, &length)
                             ? work.Write(text.data(), length)
                             : work.Write(CProgramFile::Encode(text, m_file.format));
    if (written && work.Commit())
        return true;
    ReportSaveFailure(path, work.LastError());
    return false;
}

void CCodeEdtDlg::ReportSaveFailure(const std::string& path, DWORD error)
{
    CString text;
    text.Format(PadText(IDS_SAVE_FAILED), BoxPath(path).c_str(), ErrorReason(error).c_str());
    AppMessageBox(m_hWnd, text, PadText(IDS_MENU_TITLE), MB_OK | MB_ICONERROR);
}

// The system's text for a file error; Wine has none for
// ERROR_FILE_READ_ONLY, the refusal of CWorkFile, and the system's text
// for a file type (a blocked type) is not ours.
std::string CCodeEdtDlg::ErrorReason(DWORD error) const
{
    if (error == ERROR_FILE_READ_ONLY)
        return std::string(PadText(IDS_SAVE_READ_ONLY));
    if (error == CProgramFile::kNotDiskFile)
        return std::string(PadText(IDS_LOAD_NOT_DISK_FILE));
    return SystemErrorText(error);
}

// Before a command replaces or drops the editor's text: with unsaved edits,
// asks whether to save them. Yes saves (a failed or cancelled save stops
// the command), No lets them go, Cancel (MB_YESNOCANCEL) stops the command.
// true when the command may go on.
bool CCodeEdtDlg::MayDropEdits(UINT buttons)
{
    if (!HasUnsavedEdits())
        return true;
    CString question;
    if (m_file.path.empty())
        question = PadText(IDS_SAVE_CHANGES_UNNAMED);
    else
        question.Format(PadText(IDS_SAVE_CHANGES), BoxPath(m_file.path).c_str());
    int answer = AppMessageBox(m_hWnd, question, PadText(IDS_MENU_TITLE), buttons | MB_ICONQUESTION);
    if (WindowGone())
        return false;
    if (answer == IDYES)
        return SaveFile(false);
    return answer == IDNO;
}

// After a save that failed or was refused on the host's close: Yes chooses
// another file (Save as), No lets the edits go. true when the close may go on.
bool CCodeEdtDlg::OfferSaveElsewhere()
{
    int answer = AppMessageBox(m_hWnd, PadText(IDS_SAVE_ELSEWHERE), PadText(IDS_MENU_TITLE),
                               MB_YESNO | MB_ICONWARNING);
    if (WindowGone() || answer != IDYES)
        return true;
    return SaveFile(true);
}
