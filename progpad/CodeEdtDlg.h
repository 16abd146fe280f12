#pragma once
// CCodeEdtDlg: the program editor panel, a modeless child dialog in the
// host's code bar. It shows a program file in a line-numbered edit, edits
// it lightly through its context menu, keeps breakpoint marks and runs the
// program line by line towards the host (WM_CODE_NOTIFY run states,
// COPYDATA_PROGRAM_TEXT lines). Save File and Save as write the editor's
// text to its file in the form it was loaded in; a command that would drop
// unsaved edits asks first. A file that cannot be opened leaves the shown
// program as it was, and a box says why; a file with lines longer than the
// editor's line is loaded in pieces, and a box names them.
//
// The run and the file load wait on the UI thread while dispatching its
// messages, so the tool bar and the host's commands arrive re-entrantly,
// the close request included. A panel closed that way loses its window at
// once, but the object lives on until the outermost run or load has
// returned; those look at the window after every wait and stop without
// touching it again.
//
// Keys never close the panel (CDockedPanel): its host's close request does.
#include <Afx.h>

#include <functional>
#include <string>
#include <vector>

#include "LineNumberEdit.h"
#include "ProgramFile.h"
#include "AlteredLines.h"

class CCodeEdtDlg : public CDockedPanel {
public:
    CCodeEdtDlg();
    ~CCodeEdtDlg() override;

    static constexpr int kPathChars = 511;
    static constexpr int kLineBufferBytes = 1024;
    static constexpr unsigned kLineIntervalMs = 200;
    static constexpr int kSyncRaWidth = 96;

    // Results of LoadFile.
    enum LoadResult { LOAD_DONE = 0, LOAD_NOT_OPENED = 1, LOAD_ABANDONED = 2 };
    // Where FILE_NEW and FILE_OPEN get their path (the system's open-file
    // dialog) and Save as its name (the save-file dialog), or (for tests) a
    // function that answers in their place with true and a path, or false
    // for Cancel.
    enum FileDialogKind { FILE_DIALOG_OPEN, FILE_DIALOG_SAVE };
    using FileChooser = bool (*)(HWND owner, FileDialogKind kind, const char* filter, std::string* pathOut);
    static void SetFileChooser(FileChooser chooser);

    // CreateProgramPad: the panel in `parent`, reporting to `notifyWnd`;
    // its window, or null.
    static HWND CreatePanel(HWND parent, HWND notifyWnd, int notifyMsg, LANGID language);
    // The panel object of a panel window of this module, or null.
    static CCodeEdtDlg* FromPanel(HWND panel);

    BOOL Create(UINT templateId, CWnd* parent) override;

    int m_notifyMsg = 0;              // stored, never used: the panel always sends WM_CODE_NOTIFY
    HWND m_notifyWnd = nullptr;       // the host; not owned
    LANGID m_language = 0;            // of the texts the panel loads later (menu, progress)
    char m_path[kPathChars + 1] = ""; // the file being loaded
    int m_fileType = -1;              // ".rc" 0, ".nc" 1, ".lua" 2, else -1

    CLineNumberEdit& Editor() { return m_editor; }
    CToolBar& ToolBar() { return m_toolBar; }
    CButton& SyncRaBox() { return m_syncRa; }

    void NotifyHost(int code, int value);
    void SendProgramText(int code, int length, const char* text);
    void ClearEditor();
    int LoadFile(const char* path);
    void ChooseFile();
    void OpenFile();
    void CloseFile();
    // Save File (saveAs false) or Save as: true when the text went to the file.
    bool SaveFile(bool saveAs);
    // The editor's text differs from its file's as loaded or last saved.
    bool HasUnsavedEdits() const;
    // The file the editor's text is saved to; empty when it has none yet.
    const std::string& FilePath() const { return m_file.path; }
    void ShowContextMenu();
    void ClosePanel();

    // The run.
    void StartRun();
    void StopRun(int finished);
    void TogglePause();

    // The context menu's line operations on the caret's line.
    void InsertLine();
    void DeleteLine();
    void MoveLineUp();
    void MoveLineDown();
    void RemoveEmptyLines();
    int CaretLine() const;

protected:
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;

    afx_msg void OnSize(UINT type, int cx, int cy);                 // ON_WM_SIZE
    afx_msg void OnDestroy();                                       // ON_WM_DESTROY
    afx_msg LRESULT OnCodeCommand(WPARAM kind, LPARAM value);       // ON_MESSAGE(WM_CODE_COMMAND)
    afx_msg void OnRun();                                           // ON_COMMAND(801)
    afx_msg void OnStop();                                          // ON_COMMAND(802)
    afx_msg void OnPause();                                         // ON_COMMAND(803)
    afx_msg void OnStopRunning();                                   // ON_COMMAND(805)
    afx_msg void OnSyncRa();                                        // ON_COMMAND(806)
    afx_msg void OnMenuCommand(UINT id);                            // ON_COMMAND_RANGE(1001, 1015)
    DECLARE_MESSAGE_MAP()

private:
    bool CreateToolBar();
    void CreateEditorFont();
    void CreateEditor();
    void Layout();
    bool BeginBusy();
    bool RefusedDuringRun();
    bool EndBusy();
    bool WindowGone() const { return m_hWnd == nullptr; }
    void LayoutSyncRa(int* extraHeightOut);
    void FollowPiecesFromNow();
    void FollowEdit(const CLineNumberEdit::TextEdit& edit);
    bool FollowEditAt(const CLineNumberEdit::TextEdit& edit);
    void FollowPasteOfPieces(const CLineNumberEdit::TextEdit& edit);
    void FollowUndo(const CLineNumberEdit::TextEdit& edit, const CAlteredLines::Clip& taken, int first, int startCol,
                    int newLast);
    void ResyncPieces(bool unknown = false);
    void CheckAllPieces(const std::string& text);
    void CheckPieces(int line);
    void KeepPieceClip(const CLineNumberEdit::TextEdit& edit);
    std::vector<std::string> EditorLines(int first, int last) const;
    static std::string TextBetween(const std::vector<std::string>& lines, int from, int to);
    void ReportAlteredLines(const std::string& path);
    std::string ListedLines(size_t count, const std::function<CString(size_t)>& item) const;
    void ReportLoadFailure(const std::string& path, DWORD error);
    std::string ErrorReason(DWORD error) const;
    bool ChoosePath(FileDialogKind kind, std::string* pathOut);
    void SaveCommand(int value);
    bool MayDropEdits(UINT buttons);
    bool OfferSaveElsewhere();
    bool MaySaveOver(const std::string& path, bool chosen);
    bool MayWriteStandIns(const std::string& path, bool* standInsOut);
    bool CutsToJoin(const std::string& path, const std::string& text, std::vector<int>* cutsOut);
    bool WriteProgram(const std::string& path, const std::string& text);
    void ReportSaveFailure(const std::string& path, DWORD error);
    std::string EditorText() const;
    CString PadText(UINT id) const;
    void RunProgram();
    bool RunGoesOn() const;
    bool PaceLine(const LARGE_INTEGER& from);
    bool HoldLine(int line, LARGE_INTEGER* paceFrom);
    bool WaitWhile(const int& flag);
    void RunLine(int line, char* buffer, LARGE_INTEGER* sentAt);
    bool StopsBeforeAlteredLine(int line);
    void ReportRunHalt();
    void ReportEditRefused();
    void ResetRun();
    std::string LineText(int line) const;
    void ReplaceRange(int start, int end, const char* text);
    void SwapPieces(int a, int b);
    void RunMenuCommand(UINT id);

    // The file behind the editor's text: where Save File writes, in which
    // form, and the text it holds (as loaded or last saved).
    struct EditorFile {
        std::string path;
        ProgramFormat format;
        bool altered = false;  // loading changed its lines (CProgramFile::Altered)
        bool trimmed = false;  // loading took blanks off its lines (CProgramFile::BlanksTrimmed)
        bool fromNew = false;  // named by New Script File and not yet saved
        bool standInsWritten = false;  // a save wrote stand-ins (MayWriteStandIns) there, with the user's leave
        std::string savedText;
    };

    CToolBar m_toolBar;
    CButton m_syncRa;
    CLineNumberEdit m_editor;
    CFont m_editorFont;  // fixed pitch; see CreateEditorFont
    EditorFile m_file;
    CAlteredLines m_alteredLines;   // of the file as loaded, followed through edits and kept through saves
    int m_pieceTrackingPaused = 0;  // a line operation moves the pieces itself
    // What the edit control's undo puts back, as the control keeps it: one
    // change, `inserted` characters put in at `position` where a text of
    // `takenLength` characters was taken out, whose marks are `taken`.
    // Not `known` after a change the pieces could not follow.
    struct ControlUndo {
        bool known = true;
        int position = 0;
        int inserted = 0;
        int takenLength = 0;
        CAlteredLines::Clip taken;
    };
    ControlUndo m_controlUndo;
    // The text last copied or cut with pieces in it, and those pieces.
    struct PieceClip {
        std::string text;
        CAlteredLines::Clip clip;
    };
    PieceClip m_pieceClip;
    bool m_lineHeld = false;    // a pause came since the run's last line went out
    int m_haltLine = -1;        // the line a synced run stopped before, until its box is shown
    UINT m_haltReason = 0;      // the string that says why
    std::string m_haltText;     // its head, as the box quotes it
    CRect m_lastLayout;
    CRect m_toolBarRect;
    CRect m_syncRaPlace;        // the box's place in the tool bar's row, in the tool bar's client area
    int m_toolBarOffset = 0;
    int m_loadGeneration = 0;   // bumped by ClearEditor: a load in progress is then superseded
    int m_busyDepth = 0;        // runs and loads in progress on this object
    bool m_deletePending = false;
    bool m_initialised = false;  // false: the tool bar failed and the dialog ended
};
