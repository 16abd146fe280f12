// The node actions of the robot group panel: add, edit, delete, show,
// connect/disconnect and send, each keeping the database, the tree and the
// node's record in the connection table in step.
#include "CellRosterDlg.h"

#include "AppMessageBox.h"
#include "CellRosterRes.h"
#include "DbText.h"
#include "NetCommandDlg.h"
#include "NodeFields.h"
#include "PopupTreeEdit.h"
#include "RobotLink.h"
#include "SqliteDBTree.h"

namespace {
// Texts of the root row the panel adds to an empty tree.
const char kRootModel[] = "rootitem memo";
const char kRootAddress[] = "1";
}  // namespace

int CCellRosterDlg::Message(UINT textId, UINT captionId, UINT type)
{
    CString text, caption;
    text.LoadString(textId);
    caption.LoadString(captionId);
    return AppMessageBox(m_hWnd, text, caption, type);
}

void CCellRosterDlg::ReportDbFailure(int code)
{
    CString name, caption, text;
    name.LoadString(IDS_ERROR_CODE);
    caption.LoadString(IDS_ERROR);
    text.Format("%s = %d", (const char*)name, code);
    AppMessageBox(m_hWnd, text, caption, MB_OK);
}

HTREEITEM CCellRosterDlg::SelectedNodeItem() const
{
    HTREEITEM item = m_tree.GetSelectedItem();
    if (item == nullptr || item == m_tree.GetRootItem())
        return nullptr;
    return item;
}

int CCellRosterDlg::SelectedNodeIndex() const
{
    HTREEITEM item = SelectedNodeItem();
    return item != nullptr ? FindNodeIndex(static_cast<int>(m_tree.GetItemData(item))) : 0;
}

void CCellRosterDlg::RunTreeAction(int action)
{
    static const UINT kRefusals[] = {IDS_NO_ADD_ARM_IN_VIEW, IDS_NO_ADD_POSITION_IN_VIEW, IDS_NO_EDIT_IN_VIEW,
                                     IDS_NO_DELETE_IN_VIEW};
    bool changesNodes = action >= ACTION_ADD_ARM && action <= ACTION_DELETE;
    if (changesNodes && m_displayMode != VIEW_ALL_NODES) {
        Message(kRefusals[action - ACTION_ADD_ARM], IDS_TIP, MB_OK);
        return;
    }
    HTREEITEM selected = m_tree.GetSelectedItem();
    switch (action) {
    case ACTION_ADD_ARM: AddRobotArm(); break;
    case ACTION_ADD_POSITION: AddPosition(); break;
    case ACTION_EDIT: EditSelectedNode(); break;
    case ACTION_DELETE: DeleteSelectedNode(); break;
    case ACTION_SHOW_INFO: ShowNodeInfo(); break;
    case ACTION_SHOW_STATUS: ShowNodeStatus(); break;
    case ACTION_VIEW_ARMS: BuildRobotArmsView(); break;
    case ACTION_VIEW_CONNECTED: BuildConnectedArmsView(); break;
    case ACTION_CONNECT: ToggleConnection(); break;
    case ACTION_SEND: SendNodeCommand(); break;
    case ACTION_VIEW_ALL: BuildAllNodesView(); break;
    default: return;
    }
    // A delete rebuilds the tree, so its old item is gone.
    if (changesNodes && action != ACTION_DELETE && selected != nullptr)
        m_tree.SelectItem(selected);
}

void CCellRosterDlg::AddRobotArm()
{
    if (Block()->connectedCount > 0) {
        Message(IDS_ADD_WHILE_CONNECTED, IDS_TIP, MB_OK);
        return;
    }
    AddNode(NODE_ROBOT_ARM);
}

void CCellRosterDlg::AddPosition() { AddNode(NODE_POSITION); }

void CCellRosterDlg::FillRecord(RaConnRecord& record, int id, int parent, int nodeType,
                                const CPopupTreeEdit& texts)
{
    memset(&record, 0, sizeof record);
    record.id_a = id;
    record.id_b = parent;
    record.nodeType = nodeType;
    CDbText::CopyCut(record.name, kRaNameChars, texts.m_name);
    CDbText::CopyCut(record.model, kRaNameChars, texts.m_model);
    CDbText::CopyCut(record.memo, kRaMemoChars, texts.m_memo);
    if (nodeType == NODE_ROBOT_ARM)
        ParseAddressText(texts.m_address, record.ip);
    int port = 0;
    ParsePortText(texts.m_port, &port);
    record.port = port;
}

void CCellRosterDlg::AddRootNode(int nodeType)
{
    CPopupTreeEdit editor(this);
    editor.m_mode = nodeType;
    if (editor.DoModal() != IDOK)
        return;
    if (editor.m_name.IsEmpty()) {
        Message(IDS_NODE_NAME_NEEDED, IDS_TIP, MB_ICONHAND);
        return;
    }
    // The new root is its own parent, set in the insert's transaction.
    int id = CSqliteDBTree().InsertAndGetId(DatabasePath(), kInsertNodeStatement,
                                            {DbValue::Int(0), DbValue::Int(NODE_ROOT_UNTYPED), DbValue::Int(0),
                                             DbValue::Text(editor.m_name), DbValue::Text(kRootModel),
                                             DbValue::Text(kRootAddress), DbValue::Text(""), DbValue::Text("")},
                                            true);
    if (id == DB_INSERT_FAILED) {
        Message(IDS_DB_WRITE_FAILED, IDS_ERROR, MB_OK | MB_ICONERROR);
        return;
    }
    // No record: the new root gets one at the next load.
    HTREEITEM item = m_tree.InsertItem(editor.m_name, TVI_ROOT, TVI_LAST);
    m_tree.SetItemData(item, static_cast<DWORD_PTR>(static_cast<UINT>(id)));
}

void CCellRosterDlg::AddNode(int nodeType)
{
    HTREEITEM selected = m_tree.GetSelectedItem();
    if (selected == nullptr) {
        if (m_tree.GetRootItem() == nullptr)
            AddRootNode(nodeType);
        return;
    }
    RaConnDataBlock* block = Block();
    if (block->nodeCount >= kRaConnRecords) {
        Message(IDS_BLOCK_FULL, IDS_TIP, MB_OK);
        return;
    }
    CPopupTreeEdit editor(this);
    editor.m_mode = nodeType;
    if (editor.DoModal() != IDOK || editor.m_name.IsEmpty() || editor.m_model.IsEmpty())
        return;
    int parent = static_cast<int>(m_tree.GetItemData(selected));
    int id = CSqliteDBTree().InsertAndGetId(DatabasePath(), kInsertNodeStatement,
                                            {DbValue::Int(parent), DbValue::Int(nodeType), DbValue::Int(0),
                                             DbValue::Text(editor.m_name), DbValue::Text(editor.m_model),
                                             DbValue::Text(editor.m_address), DbValue::Text(editor.m_port),
                                             DbValue::Text(editor.m_memo)});
    if (id == DB_INSERT_FAILED) {
        Message(IDS_DB_WRITE_FAILED, IDS_ERROR, MB_OK | MB_ICONERROR);
        return;
    }
    HTREEITEM item = m_tree.InsertItem(editor.m_name, selected, TVI_LAST);
    m_tree.SetItemData(item, static_cast<DWORD_PTR>(static_cast<UINT>(id)));
    m_tree.Expand(selected, TVE_EXPAND);
    m_tree.SendMessage(TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(item));
    FillRecord(block->records[block->nodeCount], id, parent, nodeType, editor);
    block->nodeCount += 1;
}

void CCellRosterDlg::EditSelectedNode()
{
    int index = SelectedNodeIndex();
    if (index <= 0)
        return;
    const RaConnRecord& record = Block()->records[index];
    if (record.nodeType == NODE_ROBOT_ARM) {
        // A connect under way counts as connected: its address is in use.
        CArmLink* link = FindLink(record.id_a);
        if (record.connected != 0 || (link != nullptr && link->State() != ARMLINK_IDLE)) {
            Message(IDS_EDIT_CONNECTED, IDS_WARNING, MB_OK);
            return;
        }
        EditNode(EDITOR_EDIT_ARM, index);
    } else if (record.nodeType == NODE_POSITION) {
        EditNode(EDITOR_EDIT_POSITION, index);
    }
}

void CCellRosterDlg::EditNode(int editorMode, int index)
{
    RaConnRecord& record = Block()->records[index];
    const CString shown[] = {record.name, record.model, FormatAddress(record.ip).c_str(),
                             FormatPort(record.port).c_str(), record.memo};
    CPopupTreeEdit editor(this);
    editor.m_mode = editorMode;
    editor.m_name = shown[0];
    editor.m_model = shown[1];
    editor.m_address = shown[2];
    editor.m_port = shown[3];
    editor.m_memo = shown[4];
    if (editor.DoModal() != IDOK)
        return;
    // A text left as shown keeps what the file holds: the record has only
    // the first 254 (509) characters of a name (memo), and no address or
    // port of a position, so writing it back would cut or blank the row.
    const CString* typed[] = {&editor.m_name, &editor.m_model, &editor.m_address, &editor.m_port, &editor.m_memo};
    DbValues values = {DbValue::Int(0)};
    for (int i = 0; i < 5; ++i)
        values.push_back(*typed[i] == shown[i] ? DbValue::Null() : DbValue::Text(*typed[i]));
    values.push_back(DbValue::Int(record.id_a));
    if (CSqliteDBTree().Exec(DatabasePath(), kUpdateNodeStatement, values) != DB_OK) {
        // The tree and the record keep what the file keeps.
        Message(IDS_DB_WRITE_FAILED, IDS_ERROR, MB_OK | MB_ICONERROR);
        return;
    }
    if (HTREEITEM item = SelectedNodeItem())
        m_tree.SetItemText(item, editor.m_name);
    CDbText::CopyCut(record.name, kRaNameChars, editor.m_name);
    CDbText::CopyCut(record.model, kRaNameChars, editor.m_model);
    CDbText::CopyCut(record.memo, kRaMemoChars, editor.m_memo);
    if (editorMode == EDITOR_EDIT_ARM)
        ParseAddressText(editor.m_address, record.ip);
    int port = 0;
    ParsePortText(editor.m_port, &port);
    record.port = port;
}

void CCellRosterDlg::DeleteSelectedNode()
{
    HTREEITEM selected = m_tree.GetSelectedItem();
    if (selected == nullptr)
        return;
    if (Block()->connectedCount > 0) {
        Message(IDS_DELETE_CONNECTED, IDS_TIP, MB_OK);
        return;
    }
    if (selected == m_tree.GetRootItem()) {
        Message(IDS_ROOT_NO_DELETE, IDS_TIP, MB_ICONINFORMATION);
        return;
    }
    UINT question = m_tree.ItemHasChildren(selected) ? IDS_DELETE_WITH_CHILDREN : IDS_DELETE_ONE;
    if (Message(question, IDS_TIP, MB_YESNO) != IDYES)
        return;
    // The database's own parent links say what goes, in one transaction: a
    // node the tree placed elsewhere (its parent missing) is not taken along,
    // and a process that dies half-way leaves all of the subtree or none.
    int id = static_cast<int>(m_tree.GetItemData(selected));
    if (CSqliteDBTree().DeleteSubtree(DatabasePath(), id) < 0) {
        Message(IDS_DB_WRITE_FAILED, IDS_ERROR, MB_OK | MB_ICONERROR);
        return;
    }
    LoadNodes();
    BuildAllNodesView();
}

void CCellRosterDlg::ShowNodeInfo()
{
    int index = SelectedNodeIndex();
    if (index <= 0)
        return;
    const RaConnRecord& record = Block()->records[index];
    CPopupTreeEdit editor(this);
    editor.m_mode = EDITOR_SHOW_BASE + record.nodeType;
    if (editor.m_mode != EDITOR_SHOW_ARM)
        editor.m_mode = EDITOR_SHOW_BASE + NODE_POSITION;
    editor.m_name = record.name;
    editor.m_model = record.model;
    editor.m_address = FormatAddress(record.ip).c_str();
    editor.m_port = FormatPort(record.port).c_str();
    editor.m_memo = record.memo;
    editor.DoModal();
}

void CCellRosterDlg::ShowNodeStatus()
{
    // The menu's Status entry has nothing of its own to show: an arm's
    // connection state is what the connected-arms view lists.
}

// ---- links -----------------------------------------------------------------------------

CArmLink* CCellRosterDlg::FindLink(int nodeId) const
{
    for (const auto& link : m_links) {
        if (link->NodeId() == nodeId)
            return link.get();
    }
    return nullptr;
}

CArmLink* CCellRosterDlg::MakeLink(int nodeId)
{
    std::unique_ptr<CArmLink> link(new CArmLink(this, nodeId));
    if (!link->CreateReplyWindow())
        return nullptr;
    m_links.push_back(std::move(link));
    return m_links.back().get();
}

void CCellRosterDlg::CloseAllLinks()
{
    // Out of the list first: a LinkClient window that is ending may still
    // send a last reply, and the panel then finds no link to update.
    std::vector<std::unique_ptr<CArmLink>> closing;
    closing.swap(m_links);
    closing.clear();
}

void CCellRosterDlg::SyncConnectionState()
{
    RaConnDataBlock* block = Block();
    int connected = 0;
    for (int i = 0; i < block->nodeCount && i < kRaConnRecords; ++i) {
        RaConnRecord& record = block->records[i];
        if (record.nodeType != NODE_ROBOT_ARM)
            continue;
        CArmLink* link = FindLink(record.id_a);
        record.connected = link != nullptr && link->State() == ARMLINK_CONNECTED ? 1 : 0;
        SetRecordLinkWindow(record, link != nullptr ? link->LinkWindow() : nullptr);
        connected += record.connected;
    }
    block->connectedCount = connected;
}

void CCellRosterDlg::OnArmLinkChanged(CArmLink*) { SyncConnectionState(); }

void CCellRosterDlg::ToggleConnection()
{
    int index = SelectedNodeIndex();
    if (index <= 0)
        return;
    const RaConnRecord& record = Block()->records[index];
    if (record.nodeType != NODE_ROBOT_ARM)
        return;
    CArmLink* link = FindLink(record.id_a);
    if (link != nullptr && link->State() != ARMLINK_IDLE) {
        CRobotLink().Disconnect(link->LinkWindow(), 0);
        link->SetState(ARMLINK_IDLE);
        SyncConnectionState();
        return;
    }
    if (link == nullptr && (link = MakeLink(record.id_a)) == nullptr)
        return;
    LinkAddress address = {record.ip[0], record.ip[1], record.ip[2], record.ip[3], record.port};
    // Connected only once LinkClient reports the connection up; its replies
    // (also those during the connect command itself) move the state.
    link->SetState(ARMLINK_CONNECTING);
    HWND window = CRobotLink().Connect(link->m_hWnd, link->LinkWindow(), address);
    if (window == nullptr)
        link->SetState(ARMLINK_IDLE);
    else
        link->SetLinkWindow(window);
    SyncConnectionState();
}

void CCellRosterDlg::SendNodeCommand()
{
    int index = SelectedNodeIndex();
    if (index <= 0)
        return;
    const RaConnRecord& record = Block()->records[index];
    if (record.nodeType != NODE_ROBOT_ARM || record.linkWindow == 0 || record.connected != 1)
        return;
    CNetCommandDlg dialog(this);
    dialog.m_caption = record.name;
    if (dialog.DoModal() == IDOK && !dialog.m_command.IsEmpty())
        CRobotLink().SendText(RecordLinkWindow(record), dialog.m_command);
}
