#include "CodeEdtDlg.h"

#include <cstring>

#include "AppMessageBox.h"
#include "AppMessages.h"
#include "BoxQuote.h"
#include "CopyData.h"
#include "Delay.h"
#include "DlgMSGWait.h"
#include "PadLanguage.h"
#include "PadState.h"
#include "ProgramFile.h"
#include "ProgramPadIds.h"
#include "WorkFile.h"

ProgramRunFlags g_runFlags;
ProgramViewValues g_viewValues;

namespace {

// Tool bar window style: child, visible, aligned at the top, borders on all
// four sides, fly-by prompts, dynamic size.
constexpr DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_ANY | CBRS_FLYBY |
                                CBRS_SIZE_DYNAMIC;
static_assert(kToolBarStyle == 0x50002F24, "tool bar style");
// The editor: child, visible, vertical scroll bar, multi-line, automatic
// scrolling both ways, want return, and its selection shown without the
// focus: a stopped run selects the line it stopped at, and the box that
// says so takes the focus (an edit hides its selection then, and the line
// did not show at all).
constexpr DWORD kEditorStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                               ES_AUTOHSCROLL | ES_NOHIDESEL | ES_WANTRETURN;
static_assert(kEditorStyle == 0x502011C4, "editor style");
constexpr DWORD kLoadDispatchMs = 25;
constexpr COLORREF kMarginColour = RGB(0xD9, 0xF5, 0xF5);  // 0xF5F5D9
constexpr const char* kEditorFontFace = "Courier New";  // when no language library names one
constexpr size_t kLinesListed = 5;  // the load's box lists the first few lines of each kind

int FileTypeOf(const char* path)
{
    const char* dot = strrchr(path, '.');
    if (dot == nullptr || strchr(dot, '\\') != nullptr)
        return -1;
    if (_stricmp(dot, ".rc") == 0)
        return 0;
    if (_stricmp(dot, ".nc") == 0)
        return 1;
    if (_stricmp(dot, ".lua") == 0)
        return 2;
    return -1;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCodeEdtDlg, CDockedPanel)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_CODE_COMMAND, OnCodeCommand)
    ON_COMMAND(ID_CODE_RUN, OnRun)
    ON_COMMAND(ID_CODE_STOP, OnStop)
    ON_COMMAND(ID_CODE_PAUSE, OnPause)
    ON_COMMAND(ID_CODE_STOP_RUNNING, OnStopRunning)
    ON_COMMAND(ID_CODE_SYNC_RA, OnSyncRa)
    ON_COMMAND_RANGE(ID_MENU_INSERT, ID_MENU_PASTE, OnMenuCommand)
END_MESSAGE_MAP()

CCodeEdtDlg::CCodeEdtDlg() : CDockedPanel(IDD_CODE_EDITOR) {}

CCodeEdtDlg::~CCodeEdtDlg() = default;

HWND CCodeEdtDlg::CreatePanel(HWND parent, HWND notifyWnd, int notifyMsg, LANGID language)
{
    // The dialog template and the tool bar come from the language library,
    // or from this library's own resources when it is missing.
    CPadLanguage resources(language);
    auto* panel = new CCodeEdtDlg;
    panel->m_notifyMsg = notifyMsg;
    panel->m_language = language;
    if (!panel->Create(IDD_CODE_EDITOR, CWnd::FromHandle(parent)) || panel->m_hWnd == nullptr)
        return nullptr;
    HWND window = panel->m_hWnd;
    if (!panel->m_initialised) {
        // The initialisation ended the dialog: no panel for the host.
        panel->DestroyWindow();
        return nullptr;
    }
    ::SetParent(window, parent);
    panel->ShowWindow(SW_SHOW);
    // Stored after creation: no notification goes out during initialisation.
    panel->m_notifyWnd = notifyWnd;
    return window;
}

CCodeEdtDlg* CCodeEdtDlg::FromPanel(HWND panel)
{
    return dynamic_cast<CCodeEdtDlg*>(CWnd::FromHandlePermanent(panel));
}

BOOL CCodeEdtDlg::Create(UINT templateId, CWnd* parent)
{
    m_pParentWnd = parent;
    return CDockedPanel::Create(templateId, parent);
}

// ---- initialisation and layout ----------------------------------------------------

BOOL CCodeEdtDlg::OnInitDialog()
{
    CDockedPanel::OnInitDialog();
    g_viewValues.Reset();
    g_runFlags.Reset();
    if (!CreateToolBar()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    if (CWnd* templateEdit = GetDlgItem(IDC_TEMPLATE_EDIT)) {
        templateEdit->EnableWindow(FALSE);
        templateEdit->ShowWindow(SW_HIDE);
    }
    m_toolBar.GetWindowRect(&m_toolBarRect);
    ScreenToClient(&m_toolBarRect);
    m_toolBarOffset = m_toolBarRect.top;
    if (m_editor.m_hWnd == nullptr)
        CreateEditor();
    m_editor.SetSel(0, 0);
    Layout();
    m_syncRa.SetCheck(BST_UNCHECKED);
    m_initialised = true;
    return TRUE;
}

bool CCodeEdtDlg::CreateToolBar()
{
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, kToolBarStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_toolBar.LoadToolBar(IDR_CODE_TOOLBAR))
        return false;
    int index = m_toolBar.CommandToIndex(ID_CODE_SYNC_RA);
    if (index >= 0) {
        m_toolBar.SetButtonInfo(index, ID_CODE_SYNC_RA, TBBS_SEPARATOR, kSyncRaWidth);
        CRect place;
        m_toolBar.GetItemRect(index, &place);
        m_syncRaPlace = place;
        CString caption;
        if (!caption.LoadString(IDS_SYNC_RA))
            caption = "Sync RA";
        m_syncRa.Create(caption, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, place, &m_toolBar, ID_CODE_SYNC_RA);
        m_syncRa.SetFont(GetFont());
    }
    m_toolBar.ShowWindow(SW_SHOW);
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    return true;
}

// The editor writes in a fixed-pitch face of the dialog font's height, so
// that the columns of a program line up. It also keeps the process alive
// under Wine 8: with no Windows fonts installed, Wine gives the dialog font
// as DejaVu Sans, whose OpenType mark positioning covers the tilde U+02DC
// (byte 0x98 in code page 1252); the edit's text measurement then positions
// a line's first glyph against the glyph before it and faults in gdi32
// (a one-byte file 0x98 killed the process). DejaVu Sans Mono, which Wine
// picks for a fixed-pitch request, has no such lookup; nor has any raster
// face. The face comes from the language library (a CJK face for Chinese).
void CCodeEdtDlg::CreateEditorFont()
{
    LOGFONTA font = {};
    CFont* dialogFont = GetFont();
    if (dialogFont == nullptr || dialogFont->m_hObject == nullptr || !dialogFont->GetLogFont(&font))
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    CString face;
    {
        CPadLanguage language(m_language);
        if (!face.LoadString(IDS_EDITOR_FONT))
            face = kEditorFontFace;
    }
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
    font.lfItalic = FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    m_editorFont.CreateFontIndirect(&font);
}

void CCodeEdtDlg::CreateEditor()
{
    CRect client;
    GetClientRect(&client);
    m_editor.Create(kEditorStyle, client, this, IDC_CODE_EDIT);
    CreateEditorFont();
    m_editor.SetFont(m_editorFont.m_hObject != nullptr ? &m_editorFont : GetFont());
    m_editor.SetMarginColour(kMarginColour, TRUE, TRUE);
    m_editor.SendMessage(EM_LIMITTEXT, (WPARAM)-1);
    m_editor.SetBackgroundColour(g_viewValues.background);
    m_editor.SetMenuNotify(m_hWnd, WM_CODE_COMMAND);
    ClearEditor();
}

void CCodeEdtDlg::Layout()
{
    if (m_editor.m_hWnd == nullptr || m_toolBar.m_hWnd == nullptr)
        return;
    CRect window;
    GetWindowRect(&window);
    ScreenToClient(&window);
    if (window == m_lastLayout)
        return;
    m_lastLayout = window;
    const int barHeight = m_toolBarRect.Height();
    m_toolBar.MoveWindow(window.left + 2, window.top + m_toolBarOffset, window.Width() - 6, barHeight);
    int syncRaRow = 0;
    LayoutSyncRa(&syncRaRow);
    if (syncRaRow > 0)
        m_toolBar.MoveWindow(window.left + 2, window.top + m_toolBarOffset, window.Width() - 6, barHeight + syncRaRow);
    CRect editor(window.left + 1, window.top + m_toolBarOffset + barHeight + syncRaRow + 2, window.right - 3,
                 window.bottom - 1);
    m_editor.MoveWindow(&editor);
    Invalidate();
}

// The "Sync RA" box sits in the tool bar's row, after the buttons, where
// the row has room for it. In a narrower panel it goes to a row of its own
// under the buttons, and *extraHeightOut is that row's height: at the Code
// Editor's docked width of 165 pixels the buttons left the box 32 pixels of
// its 96, and it read "Sy".
void CCodeEdtDlg::LayoutSyncRa(int* extraHeightOut)
{
    *extraHeightOut = 0;
    if (m_syncRa.m_hWnd == nullptr || m_syncRaPlace.IsRectEmpty())
        return;
    CRect client;
    m_toolBar.GetClientRect(&client);
    CRect place = m_syncRaPlace;
    if (place.right > client.right) {
        place.OffsetRect(client.left - place.left, place.Height());
        *extraHeightOut = place.Height();
    }
    m_syncRa.MoveWindow(&place);
}

void CCodeEdtDlg::OnSize(UINT, int, int)
{
    Layout();
}

// ---- host contract ------------------------------------------------------------

void CCodeEdtDlg::NotifyHost(int code, int value)
{
    if (m_notifyWnd != nullptr)
        ::SendMessageA(m_notifyWnd, WM_CODE_NOTIFY, (WPARAM)code, (LPARAM)value);
}

void CCodeEdtDlg::SendProgramText(int code, int length, const char* text)
{
    if (m_notifyWnd != nullptr)
        SendCopyDataText(m_notifyWnd, (int)COPYDATA_PROGRAM_TEXT, code, length, text);
}

LRESULT CCodeEdtDlg::OnCodeCommand(WPARAM kind, LPARAM value)
{
    switch ((int)kind) {
    case 1:
        g_viewValues.fontSize = value < ProgramViewValues::kMinFontSize ? ProgramViewValues::kMinFontSize : (int)value;
        break;
    case 2:
        g_viewValues.background = (COLORREF)value;
        break;
    case 3:
        g_viewValues.value3 = (int)value;
        break;
    case 4:
        g_viewValues.value4 = (int)value;
        break;
    case 5:
        g_viewValues.value5 = (int)value;
        break;
    case CODE_SHOW_MENU:
        ShowContextMenu();
        return 0;
    case CODE_FILE:
        if (value == CODE_FILE_NEW) {
            ChooseFile();
        } else if (value == CODE_FILE_OPEN) {
            OpenFile();
        } else if (value == CODE_FILE_CLOSE) {
            CloseFile();
        }
        return 0;
    case CODE_SAVE:
        // Save File takes FILE_NEW's value, Save as FILE_OPEN's.
        if (value == CODE_FILE_NEW || value == CODE_FILE_OPEN)
            SaveCommand((int)value);
        return 0;
    case CODE_CLOSE:
        if (value == PANEL_CLOSE_VALUE || value == PANEL_CLOSE_BY_OK)
            ClosePanel();
        return 0;
    case CODE_RUN_STATE:
        if (value == kSyncWaitOnValue)
            g_runFlags.syncWait = 1;
        return 0;
    default:
        return 0;
    }
    m_editor.UpdateWindow();  // kinds 1-5
    return 0;
}

// ---- files --------------------------------------------------------------------------

void CCodeEdtDlg::ClearEditor()
{
    ++m_loadGeneration;
    m_editor.Margin().SetBreakpoint(-1, 0);
    m_path[0] = '\0';
    m_file = EditorFile();
    m_alteredLines.Clear();
    FollowPiecesFromNow();
    m_editor.SetSel(0, -1, TRUE);
    m_editor.ReplaceSel("");
    m_editor.Invalidate();
    m_editor.SetModify(FALSE);
}

// The run reads each line from the editor as it comes to it: a command
// that replaces the editor's text during a run would send the new text's
// lines from there on as the rest of the program. It is refused.
bool CCodeEdtDlg::RefusedDuringRun()
{
    if (g_runFlags.active != 1)
        return false;
    AppMessageBox(m_hWnd, PadText(IDS_STOP_RUN_FIRST), PadText(IDS_MENU_TITLE), MB_OK | MB_ICONWARNING);
    return true;
}

void CCodeEdtDlg::ChooseFile()
{
    if (RefusedDuringRun())
        return;
    // The question, the file dialog and a save run modal loops: the host
    // may close the panel meanwhile.
    if (!BeginBusy())
        return;
    std::string path;
    bool chosen = MayDropEdits(MB_YESNOCANCEL) && !WindowGone() && ChoosePath(FILE_DIALOG_OPEN, &path);
    bool gone = WindowGone();
    if (EndBusy() || gone || !chosen)
        return;
    ClearEditor();
    m_file.path = path;  // an empty program, saved there in ANSI
    m_file.fromNew = true;
    SendProgramText(PROGRAM_TEXT_PATH, (int)path.size(), path.c_str());
    NotifyHost(CODE_FILE, CODE_FILE_NEW);
}

void CCodeEdtDlg::OpenFile()
{
    if (RefusedDuringRun())
        return;
    if (!BeginBusy())
        return;
    std::string path;
    int result = LOAD_ABANDONED;
    if (MayDropEdits(MB_YESNOCANCEL) && !WindowGone() && ChoosePath(FILE_DIALOG_OPEN, &path) && !WindowGone())
        result = LoadFile(path.c_str());
    // The host hears of the file only when it is in the editor: a file
    // that could not be read (the editor still shows the program the host
    // names), or a load that a close or another load superseded, is no load.
    if (result == LOAD_DONE && !WindowGone()) {
        SendProgramText(PROGRAM_TEXT_PATH, (int)path.size(), path.c_str());
        NotifyHost(CODE_FILE, CODE_FILE_OPEN);
        if (!WindowGone())
            ReportAlteredLines(path);
    }
    EndBusy();  // may delete this object: nothing after it
}

void CCodeEdtDlg::CloseFile()
{
    if (RefusedDuringRun())
        return;
    if (!BeginBusy())
        return;
    bool mayClose = MayDropEdits(MB_YESNOCANCEL);
    bool gone = WindowGone();
    if (EndBusy() || gone || !mayClose)
        return;
    ClearEditor();
    NotifyHost(CODE_FILE, CODE_FILE_CLOSE);
}

int CCodeEdtDlg::LoadFile(const char* path)
{
    // The file is read before the editor lets go of its program: one that
    // cannot be opened (held by another program without sharing, gone, not
    // ours to read) used to leave the editor empty without a word, while
    // the host still named the program it had shown.
    std::string bytes;
    DWORD error = 0;
    if (!CProgramFile::ReadBytes(path, &bytes, &error)) {
        ReportLoadFailure(path, error);
        return LOAD_NOT_OPENED;
    }
    // The working files of saves of this file that were killed are full
    // copies of a program: those of ended processes go.
    CWorkFile::RemoveStale(path);
    ClearEditor();
    const int generation = m_loadGeneration;
    strncpy(m_path, path, kPathChars);
    m_path[kPathChars] = '\0';
    m_fileType = FileTypeOf(m_path);

    CPadLanguage language(m_language);
    CDlgMSGWait progress;
    progress.Create(CDlgMSGWait::kTemplateId, nullptr);
    if (progress.m_hWnd != nullptr) {
        progress.ShowWindow(SW_SHOW);
        progress.SetWindowText(m_path);
        progress.SetLine("");
        CString heading;
        heading.LoadString(IDS_LOAD_CODE_FILE);
        progress.SetHeading(heading);
    }
    // The text is built whole and set once: inserting line by line with a
    // repaint each made a load quadratic in the file's size.
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8 + 2);
    CDelay delay;
    DWORD lastDispatch = ::GetTickCount() - kLoadDispatchMs;
    CProgramFile file;
    bool complete = file.Decode(bytes, [&](int n, const std::string& line) {
        text += line;
        text += "\r\n";
        if (n % 20 != 1)
            return true;
        // The UI stays responsive: host commands and clicks run here. Not
        // more often than kLoadDispatchMs, though, and the progress texts
        // change only then, when they can be painted: repainting the
        // progress window every 20 lines took longer than the load itself,
        // and setting its two texts every 20 lines (10,000 window texts for
        // 100,000 lines) still took a third of it.
        if (::GetTickCount() - lastDispatch < kLoadDispatchMs)
            return true;
        if (progress.m_hWnd != nullptr) {
            progress.SetLine(line.c_str());
            progress.SetProgress(n);
        }
        delay.Delay(0);
        lastDispatch = ::GetTickCount();
        return !WindowGone() && generation == m_loadGeneration && !CDelay::QuitRequested();
    });
    if (progress.m_hWnd != nullptr)
        progress.DestroyWindow();
    if (!complete)
        return LOAD_ABANDONED;
    m_editor.SetWindowText(text.c_str());
    int end = m_editor.GetWindowTextLength();
    m_editor.SetSel(end, end);
    m_editor.SetModify(FALSE);
    m_file.path = path;
    m_file.format = file.Format();
    m_file.altered = file.Altered();
    m_file.trimmed = file.BlanksTrimmed();
    m_alteredLines.Load(text, file.SplitLines(), file.Replaced());
    FollowPiecesFromNow();
    m_file.savedText = std::move(text);
    return LOAD_DONE;
}

void CCodeEdtDlg::ReportLoadFailure(const std::string& path, DWORD error)
{
    CString text;
    text.Format(PadText(IDS_LOAD_FAILED), BoxPath(path).c_str(), ErrorReason(error).c_str());
    AppMessageBox(m_hWnd, text, PadText(IDS_MENU_TITLE), MB_OK | MB_ICONERROR);
}

// After a load whose lines the editor shows other than the file holds
// them: one box names the first few of each kind (their lines in the file,
// counted from 1 as text editors count them, and their editor lines, as
// the margin numbers them) and their number.
void CCodeEdtDlg::ReportAlteredLines(const std::string& path)
{
    const std::vector<CAlteredLines::Line>& split = m_alteredLines.Lines();
    const std::vector<int>& replaced = m_alteredLines.ReplacedLines();
    std::string text;
    if (!split.empty()) {
        const CString item = PadText(IDS_LOAD_SPLIT_LINE);
        std::string list = ListedLines(split.size(), [&](size_t i) {
            CString entry;
            entry.Format(item, split[i].fileLine + 1, split[i].firstPiece, split[i].firstPiece + split[i].pieces - 1);
            return entry;
        });
        CString paragraph;
        paragraph.Format(PadText(IDS_LOAD_SPLIT), BoxPath(path).c_str(), (int)split.size(), list.c_str());
        text += (const char*)paragraph;
    }
    if (!replaced.empty()) {
        const CString item = PadText(IDS_LOAD_REPLACED_LINE);
        std::string list = ListedLines(replaced.size(), [&](size_t i) {
            CString entry;
            entry.Format(item, m_alteredLines.FileLineOf(replaced[i]) + 1, replaced[i]);
            return entry;
        });
        CString paragraph;
        paragraph.Format(PadText(IDS_LOAD_REPLACED), BoxPath(path).c_str(), (int)replaced.size(), list.c_str());
        text += text.empty() ? "" : "\n\n";
        text += (const char*)paragraph;
    }
    if (!text.empty())
        AppMessageBox(m_hWnd, text.c_str(), PadText(IDS_MENU_TITLE), MB_OK | MB_ICONWARNING);
}

// The first kLinesListed of `count` items, a row each, and how many more.
std::string CCodeEdtDlg::ListedLines(size_t count, const std::function<CString(size_t)>& item) const
{
    std::string list;
    for (size_t i = 0; i < count && i < kLinesListed; ++i)
        list += std::string("    ") + (const char*)item(i) + "\n";
    if (count > kLinesListed) {
        CString more;
        more.Format(PadText(IDS_LOAD_SPLIT_MORE), (int)(count - kLinesListed));
        list += std::string("    ") + (const char*)more + "\n";
    }
    return list;
}

// ---- closing and object lifetime ------------------------------------------------------

void CCodeEdtDlg::ClosePanel()
{
    // The host's close cannot be refused (the frame goes on to destroy
    // itself, the panel with it): unsaved edits are saved or let go, with
    // no Cancel to offer. A Yes whose save fails or is refused would lose
    // the edits after a box saying they stay: the question comes again,
    // its Yes choosing another file, until a save succeeds or the user
    // answers No.
    if (!BeginBusy())
        return;
    bool settled = MayDropEdits(MB_YESNO);
    while (!settled && !WindowGone())
        settled = OfferSaveElsewhere();
    bool gone = WindowGone();
    if (EndBusy() || gone)
        return;
    ResetRun();
    ClearEditor();
    DestroyWindow();
}

void CCodeEdtDlg::OnDestroy()
{
    // Also when the host destroys its bar with the panel in it.
    ResetRun();
    Default();
}

// On closing: a run of this panel ends at its next test, without touching
// the panel again, and the editor takes edits again (the close clears it).
void CCodeEdtDlg::ResetRun()
{
    g_runFlags.Reset();
    m_editor.RefuseEdits(nullptr);
}

bool CCodeEdtDlg::BeginBusy()
{
    if (WindowGone())
        return false;
    ++m_busyDepth;
    return true;
}

// True when the object was deleted: the caller returns at once.
bool CCodeEdtDlg::EndBusy()
{
    if (--m_busyDepth == 0 && m_deletePending) {
        delete this;
        return true;
    }
    return false;
}

void CCodeEdtDlg::PostNcDestroy()
{
    if (m_busyDepth > 0)
        m_deletePending = true;  // a run or load below us on the stack still holds this object
    else
        delete this;
}
