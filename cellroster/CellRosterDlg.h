#pragma once
// The robot group panel: a modeless child dialog that the host docks in its
// robot-group bar. It shows the robot cell as a tree (groups, robot arms,
// installation positions), keeps the nodes in the robot-cell database whose
// path the host sends, and writes them, with each robot arm's connection
// state, into the connection table (RaConnDataBlock). The node actions of
// the tree's menu live in CellRosterActions.cpp. Keys never close the panel
// (CDockedPanel): its host's close request does.
#include <Afx.h>

#include <memory>
#include <string>
#include <vector>

#include "ArmLink.h"
#include "ContextMenu.h"
#include "MenuFont.h"
#include "RaConnDataBlock.h"
#include "SqliteDBTree.h"

constexpr int kDatabasePathChars = 1023;

// One per loaded library, shared by all panels of the process.
struct CellRosterSettings {
    COLORREF backgroundColour;
    int fontHeight;
    char databasePath[kDatabasePathChars + 1];  // ANSI, NUL-terminated
};
extern CellRosterSettings g_cellRosterSettings;

enum DisplayMode {
    VIEW_ALL_NODES = 0,
    VIEW_ROBOT_ARMS = 1,
    VIEW_CONNECTED_ARMS = 2,
};

// Action numbers of the menu commands (RunTreeAction).
enum TreeAction {
    ACTION_ADD_ARM = 1,
    ACTION_ADD_POSITION = 2,
    ACTION_EDIT = 3,
    ACTION_DELETE = 4,
    ACTION_SHOW_INFO = 5,
    ACTION_SHOW_STATUS = 6,
    ACTION_VIEW_ARMS = 7,
    ACTION_VIEW_CONNECTED = 8,
    ACTION_CONNECT = 9,
    ACTION_SEND = 10,
    ACTION_VIEW_ALL = 11,
};

// ReloadTree results.
enum ReloadResult {
    RELOAD_OK = 0,
    RELOAD_FAILED = -1,
};

class CPopupTreeEdit;

class CCellRosterDlg : public CDockedPanel {
public:
    CCellRosterDlg();
    ~CCellRosterDlg() override;

    // Maps the connection table, then creates the dialog.
    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;

    void SetNotify(HWND window, int message);

    // ---- the database, the table and the views ----
    // Opens (or makes) the database and shows it; RELOAD_FAILED after the
    // error box.
    int ReloadTree();
    // Reads the database into the table (a DbLoadResult). Only a read that
    // succeeded replaces the table and ends the links; a failed one changes
    // nothing. A read cut short by its bounds (DBL_CUT_SHORT) counts as
    // done: DBL_OK, the table holds the rows read by then, and
    // ReadCutShort() says so until the next load.
    int LoadNodes();
    // The last load was cut short: the table and the tree hold a part of
    // the database, so the status lines count no more than they show, and
    // nodes are neither added, edited nor deleted (the tree cannot tell
    // what the file holds beside or below them).
    bool ReadCutShort() const { return m_readCutShort; }
    void BuildAllNodesView();
    void BuildRobotArmsView();
    void BuildConnectedArmsView();
    // Index of the first record 0..nodeCount-1 with this id; 0 when none
    // (the first record is never acted on by index).
    int FindNodeIndex(int id) const;
    // The status line's text, and its tip (the line shows what fits).
    void SetStatusText(const char* text);
    // The panel's connection table. The named block "Local\Quorix_raConnData"
    // gets a copy of it after every change and is never read back: any
    // process of the session can write that block, so a count, a window or
    // an id found there is nothing the panel may act on.
    RaConnDataBlock* Block() const { return m_table.get(); }
    int DisplayMode() const { return m_displayMode; }
    CTreeCtrl& Tree() { return m_tree; }

    // ---- node actions (CellRosterActions.cpp) ----
    void RunTreeAction(int action);
    void AddRobotArm();
    void AddPosition();
    void AddNode(int nodeType);
    void AddRootNode(int nodeType);
    void EditSelectedNode();
    void EditNode(int editorMode, int index);
    void DeleteSelectedNode();
    void ShowNodeInfo();
    void ShowNodeStatus();
    void ToggleConnection();
    void SendNodeCommand();
    // A LinkClient reply changed a robot arm's link (ArmLinkEvent): the
    // table, the tree's marks and the status line follow.
    void OnArmLinkEvent(CArmLink* link, int event, LPARAM value);

    // The menu of the tree at a screen point; runs the chosen command.
    void ShowContextMenuAt(CPoint screen);

protected:
    afx_msg BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);    // ON_WM_COPYDATA
    afx_msg LRESULT OnGroupCommand(WPARAM code, LPARAM value);      // ON_MESSAGE
    afx_msg void OnSize(UINT type, int cx, int cy);                 // ON_WM_SIZE
    afx_msg void OnPaint();                                         // ON_WM_PAINT
    afx_msg void OnDestroy();                                       // ON_WM_DESTROY
    afx_msg void OnTreeRClick(NMHDR* header, LRESULT* result);      // ON_NOTIFY
    afx_msg void OnTreeClick(NMHDR* header, LRESULT* result);       // ON_NOTIFY
    afx_msg void OnTreeDblClick(NMHDR* header, LRESULT* result);    // ON_NOTIFY
    afx_msg void OnTreeCommand(UINT id);                            // ON_COMMAND_RANGE
    DECLARE_MESSAGE_MAP()

private:
    static void ResetSettings();
    void ClosePanel();
    void CreateTreeControl();
    void CreateStatusTip();
    void SetTreeFont(int height);
    void SetTreeBkColor(COLORREF colour);
    void LayoutControls();
    int OpenDatabase();
    // LoadNodes with the user's say: a busy database is offered again
    // (Retry/Cancel), an unreadable one is reported. A DbLoadResult.
    int LoadNodesOrReport();
    int ReportLoadFailure(int result);
    // The table's records in use, 0..128 whatever nodeCount holds.
    int RecordCount() const;
    // Copies the table into the named block, when this module has it mapped.
    void PublishTable() const;
    // Takes node `id` and every record below it by the records' parent
    // links (as the database's delete follows them) out of the table, and
    // publishes the table.
    void DropSubtreeRecords(int id);
    // The ids of `item` and every item below it, pre-order.
    void CollectSubtreeIds(HTREEITEM item, std::vector<int>& idsOut) const;
    // Why nodes cannot be added, edited or deleted after the last load (a
    // string id), or 0 when they can.
    UINT ChangeRefusal() const;
    // A write found [treeinf] without its key (another program made it
    // again since the load): the panel turns read only, as after loading
    // such a table, and says so with the same box.
    void RefuseForeignTable();
    // The box for a node write that failed (a DbExecResult).
    void ReportWriteFailure(int result);
    // Asks before a delete: the plain question when what goes is what the
    // tree shows below the node (`shownCount` items, the node included),
    // else one that counts the rows that go and says how they differ.
    bool ConfirmDelete(int shownCount, const SubtreeCount& counted);
    // Connected robot arms shown bold, all other items plain.
    void MarkConnectedArms();
    void MarkItems(HTREEITEM first);
    HTREEITEM FindItemById(HTREEITEM start, int id) const;
    void BuildArmsView(int mode);
    // "Total <count>", with the rows left out when there are; `leftOutAtLeast`:
    // the load stopped counting, so there are `leftOut` or more. After a
    // load cut short: the count shown and that the read was cut short;
    // after the load of a foreign table (m_foreignTable): that it is read
    // only.
    void ShowTotal(int count, int leftOut, bool leftOutAtLeast);
    // ShowTotal of the items the all-nodes view shows: after an add, which
    // changes the tree without building it again.
    void ShowTreeTotal();
    HTREEITEM SelectItemUnderCursor();
    HTREEITEM SelectedNodeItem() const;
    int SelectedNodeIndex() const;
    int TrackTreeMenu(CPoint screen, CMenuFont& font);
    void FillTreeMenu(CContextMenu& menu, CMenu& addMenu);

    // actions' helpers
    int Message(UINT textId, UINT captionId, UINT type);
    void ReportDbFailure(int code);
    void FillRecord(RaConnRecord& record, int id, int parent, int nodeType, const CPopupTreeEdit& texts);
    CArmLink* FindLink(int nodeId) const;
    CArmLink* MakeLink(int nodeId);
    void CloseAllLinks();
    void SyncConnectionState();
    CString NodeName(int nodeId) const;
    CString LinkFailureText(LPARAM value, int port) const;
    void ShowLinkStatus(UINT formatId, const CString& name, const CString& detail);
    const char* DatabasePath() const { return g_cellRosterSettings.databasePath; }

    CToolBar m_toolBar;
    int m_notifyMsg = 0;        // kept, never used: the panel reports nothing
    HWND m_notifyWnd = nullptr;
    RECT m_lastLayoutRect = {};
    RECT m_toolBarRect = {};
    int m_toolBarTop = 0;
    CTreeCtrl m_tree;
    CFont m_treeFont;
    CToolTipCtrl m_statusTip;   // the whole status line, which a narrow panel cuts
    int m_displayMode = VIEW_ALL_NODES;
    int m_rowsLeftOut = 0;      // rows of the last load beyond the table's 128 records
    bool m_rowsLeftOutAtLeast = false;  // the load stopped counting: that many or more
    bool m_readCutShort = false;        // the last load was cut short (ReadCutShort)
    // The last load found a [treeinf] that is not as the panel makes it:
    // id_a is not its row id, so ids may repeat or be NULL (another
    // program's table, a view). The tree shows it, the status line says it
    // is read only, and nodes are neither added, edited nor deleted: a
    // delete by id took every row of that id, and an add wrote a row with
    // a NULL id that no later load showed.
    bool m_foreignTable = false;
    std::unique_ptr<RaConnDataBlock> m_table;  // zeroed at construction
    std::vector<std::unique_ptr<CArmLink>> m_links;
};
