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

int CCellRosterDlg::ReportLoadFailure(int result)
{
    CString format, caption, text;
    caption.LoadString(IDS_ERROR);
    // The file is left as it is: the panel neither makes a database over
    // it nor writes to it, and keeps the database it showed before.
    if (result == DBL_BUSY) {
        format.LoadString(IDS_DB_BUSY);
        text.Format(format, DatabasePath());
        return AppMessageBox(m_hWnd, text, caption, MB_RETRYCANCEL | MB_ICONWARNING);
    }
    format.LoadString(IDS_DB_UNREADABLE);
    text.Format(format, DatabasePath());
    return AppMessageBox(m_hWnd, text, caption, MB_OK | MB_ICONERROR);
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
    const UINT refusal = changesNodes ? ChangeRefusal() : 0;
    if (refusal != 0) {
        Message(refusal, IDS_TIP, MB_OK);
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

UINT CCellRosterDlg::ChangeRefusal() const
{
    // After a load cut short the tree holds only a part of the file: a
    // delete would take rows below the node that the tree never showed
    // (without the question about them), and an add into a tree left empty
    // would make a second root beside the unread one.
    if (m_readCutShort)
        return IDS_NO_CHANGE_AFTER_CUT_READ;
    // Rows are found by id_a: where it is no key, a delete or an edit of
    // one node reaches every row of its id, and an add gets no id.
    if (m_foreignTable)
        return IDS_NO_CHANGE_FOREIGN_TABLE;
    return 0;
}

void CCellRosterDlg::RefuseForeignTable()
{
    // As after the load of such a table: read only from now on, until a
    // load finds the key again.
    m_foreignTable = true;
    ShowTreeTotal();
    Message(IDS_NO_CHANGE_FOREIGN_TABLE, IDS_TIP, MB_OK);
}

void CCellRosterDlg::ReportWriteFailure(int result)
{
    if (result == DB_TABLE_NOT_KEYED)
        RefuseForeignTable();
    else
        Message(IDS_DB_WRITE_FAILED, IDS_ERROR, MB_OK | MB_ICONERROR);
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
    record.port = ReadPortText(texts.m_port);
}

void CCellRosterDlg::AddRootNode(int nodeType)
{
    // The editor asks for a name until it has one.
    CPopupTreeEdit editor(this);
    editor.m_mode = nodeType;
    if (editor.DoModal() != IDOK)
        return;
    // The new root is its own parent, set in the insert's transaction.
    int id = CSqliteDBTree().InsertAndGetId(DatabasePath(), kInsertNodeStatement,
                                            {DbValue::Int(0), DbValue::Int(NODE_ROOT_UNTYPED), DbValue::Int(0),
                                             DbValue::Text(editor.m_name), DbValue::Text(kRootModel),
                                             DbValue::Text(kRootAddress), DbValue::Text(""), DbValue::Text("")},
                                            true);
    if (id < 0) {  // DB_INSERT_FAILED or DB_TABLE_NOT_KEYED
        ReportWriteFailure(id);
        return;
    }
    // No record: the new root gets one at the next load.
    HTREEITEM item = m_tree.InsertItem(editor.m_name, TVI_ROOT, TVI_LAST);
    m_tree.SetItemData(item, static_cast<DWORD_PTR>(static_cast<UINT>(id)));
    ShowTreeTotal();
}

void CCellRosterDlg::AddNode(int nodeType)
{
    HTREEITEM selected = m_tree.GetSelectedItem();
    if (selected == nullptr) {
        if (m_tree.GetRootItem() == nullptr)
            AddRootNode(nodeType);
        return;
    }
    if (RecordCount() >= kRaConnRecords) {
        Message(IDS_BLOCK_FULL, IDS_TIP, MB_OK);
        return;
    }
    // The editor asks for a name and a model until it has both.
    CPopupTreeEdit editor(this);
    editor.m_mode = nodeType;
    editor.m_modelNeeded = true;
    if (editor.DoModal() != IDOK)
        return;
    // The dialog ran a message loop: look at the room again, before the
    // database gets a row the table cannot hold.
    int index = RecordCount();
    if (index >= kRaConnRecords) {
        Message(IDS_BLOCK_FULL, IDS_TIP, MB_OK);
        return;
    }
    int parent = static_cast<int>(m_tree.GetItemData(selected));
    int id = CSqliteDBTree().InsertAndGetId(DatabasePath(), kInsertNodeStatement,
                                            {DbValue::Int(parent), DbValue::Int(nodeType), DbValue::Int(0),
                                             DbValue::Text(editor.m_name), DbValue::Text(editor.m_model),
                                             DbValue::Text(editor.m_address), DbValue::Text(editor.m_port),
                                             DbValue::Text(editor.m_memo)});
    if (id < 0) {  // DB_INSERT_FAILED or DB_TABLE_NOT_KEYED
        ReportWriteFailure(id);
        return;
    }
    HTREEITEM item = m_tree.InsertItem(editor.m_name, selected, TVI_LAST);
    m_tree.SetItemData(item, static_cast<DWORD_PTR>(static_cast<UINT>(id)));
    m_tree.Expand(selected, TVE_EXPAND);
    m_tree.SendMessage(TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(item));
    RaConnDataBlock* block = Block();
    FillRecord(block->records[index], id, parent, nodeType, editor);
    block->nodeCount = index + 1;
    PublishTable();
    ShowTreeTotal();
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
    if (index <= 0 || index >= RecordCount())
        return;
    const RaConnRecord& shownRecord = Block()->records[index];
    const int id = shownRecord.id_a;
    const CString shown[] = {shownRecord.name, shownRecord.model, FormatAddress(shownRecord.ip).c_str(),
                             FormatPort(shownRecord.port).c_str(), shownRecord.memo};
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
    values.push_back(DbValue::Int(id));
    const int updated = CSqliteDBTree().UpdateNode(DatabasePath(), values);
    if (updated != DB_OK) {
        // The tree and the record keep what the file keeps.
        ReportWriteFailure(updated);
        return;
    }
    if (HTREEITEM item = SelectedNodeItem())
        m_tree.SetItemText(item, editor.m_name);
    // The dialog ran a message loop (a reload may have come): the record is
    // looked up again by the node's id.
    index = FindNodeIndex(id);
    if (index <= 0)
        return;
    RaConnRecord& record = Block()->records[index];
    CDbText::CopyCut(record.name, kRaNameChars, editor.m_name);
    CDbText::CopyCut(record.model, kRaNameChars, editor.m_model);
    CDbText::CopyCut(record.memo, kRaMemoChars, editor.m_memo);
    if (editorMode == EDITOR_EDIT_ARM)
        ParseAddressText(editor.m_address, record.ip);
    record.port = ReadPortText(editor.m_port);
    PublishTable();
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
    // The database's own parent links say what goes, in one transaction: a
    // node the tree placed elsewhere (its parent missing) is not taken along,
    // and a process that dies half-way leaves all of the subtree or none.
    // Those links can reach far more rows than the tree shows below the
    // node (a tree of 128 of 200,000 nodes showed a position without any
    // of its 99,995 arms, and "Delete this item?" removed them all), so the
    // file is counted first and the question names what the tree does not
    // show; the delete then takes what was counted or nothing. The box's
    // message loop may bring another path: the count and the delete go to
    // the file the user was asked about.
    const std::string path = DatabasePath();
    const int id = static_cast<int>(m_tree.GetItemData(selected));
    SubtreeCheck check;
    CollectSubtreeIds(selected, check.shownIds);
    const int counted = CSqliteDBTree().CountSubtree(path.c_str(), id, check.shownIds, &check.counted);
    if (counted == DBL_NOT_KEYED) {
        RefuseForeignTable();
        return;
    }
    if (counted != DBL_OK) {
        Message(counted == DBL_CUT_SHORT ? IDS_DELETE_COUNT_TOO_LONG
                                         : (counted == DBL_BUSY ? IDS_DELETE_COUNT_BUSY : IDS_DELETE_COUNT_FAILED),
                IDS_TIP, MB_OK | MB_ICONWARNING);
        return;
    }
    if (!ConfirmDelete(static_cast<int>(check.shownIds.size()), check.counted))
        return;
    const int deleted = CSqliteDBTree().DeleteSubtree(path.c_str(), id, &check);
    if (deleted == DB_SUBTREE_CHANGED) {
        Message(IDS_DELETE_FILE_CHANGED, IDS_TIP, MB_OK | MB_ICONWARNING);
        return;
    }
    if (deleted < 0) {
        ReportWriteFailure(deleted);
        return;
    }
    // The rows are gone; a reload that fails now (another program took the
    // file meanwhile) still takes the subtree off the table, the named block
    // and the tree.
    if (LoadNodesOrReport() != DBL_OK)
        DropSubtreeRecords(id);
    BuildAllNodesView();
}

void CCellRosterDlg::CollectSubtreeIds(HTREEITEM item, std::vector<int>& idsOut) const
{
    idsOut.push_back(static_cast<int>(m_tree.GetItemData(item)));
    for (HTREEITEM child = m_tree.GetChildItem(item); child != nullptr; child = m_tree.GetNextSiblingItem(child))
        CollectSubtreeIds(child, idsOut);
}

bool CCellRosterDlg::ConfirmDelete(int shownCount, const SubtreeCount& counted)
{
    // The file's parent links, not the tree, say what goes: the tree puts
    // a row whose parent it has not placed under the last root before it
    // (so an orphan after a node that is its own parent shows below that
    // node), and reads an id_b of text such as '2abc' as 2, which SQLite
    // does not; "Delete it and all of them?" then took the node alone.
    const int shownGoing = counted.total - counted.unshown;
    const int shownStaying = shownCount - shownGoing;
    if (counted.unshown == 0 && shownStaying == 0) {
        UINT question = counted.total > 1 ? IDS_DELETE_WITH_CHILDREN : IDS_DELETE_ONE;
        return Message(question, IDS_TIP, MB_YESNO) == IDYES;
    }
    CString format, caption, text;
    caption.LoadString(IDS_TIP);
    if (shownStaying > 0) {
        format.LoadString(IDS_DELETE_SHOWN_STAY);
        text.Format(format, counted.total, shownGoing, shownStaying, counted.total);
    } else {
        format.LoadString(IDS_DELETE_UNSHOWN);
        text.Format(format, counted.total, shownGoing, counted.total);
    }
    return AppMessageBox(m_hWnd, text, caption, MB_YESNO | MB_ICONWARNING) == IDYES;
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
    for (int i = 0; i < RecordCount(); ++i) {
        RaConnRecord& record = block->records[i];
        if (record.nodeType != NODE_ROBOT_ARM)
            continue;
        CArmLink* link = FindLink(record.id_a);
        record.connected = link != nullptr && link->State() == ARMLINK_CONNECTED ? 1 : 0;
        SetRecordLinkWindow(record, link != nullptr ? link->LinkWindow() : nullptr);
        connected += record.connected;
    }
    block->connectedCount = connected;
    PublishTable();
    MarkConnectedArms();
}

CString CCellRosterDlg::NodeName(int nodeId) const
{
    const RaConnDataBlock* block = Block();
    for (int i = 0; i < RecordCount(); ++i) {
        if (block->records[i].id_a == nodeId)
            return block->records[i].name;
    }
    return CString();
}

namespace {
CString Loaded(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}
CString LoadedWithCode(UINT id, int code)
{
    CString text;
    text.Format(Loaded(id), code);
    return text;
}
}  // namespace

CString CCellRosterDlg::LinkFailureText(LPARAM value, int port) const
{
    switch (value) {
    case LINK_FAIL_PORT: return LoadedWithCode(IDS_REASON_PORT, port);
    case LINK_FAIL_BUSY: return Loaded(IDS_REASON_BUSY);
    case LINK_FAIL_THREAD: return Loaded(IDS_REASON_THREAD);
    case LINK_FAIL_NO_SOCKET: return Loaded(IDS_REASON_NO_SOCKET);
    case LINK_FAIL_LOCAL_ADDRESSES: return Loaded(IDS_REASON_LOCAL_ADDRESSES);
    case LINK_PEER_CLOSED: return Loaded(IDS_REASON_PEER_CLOSED);
    default: break;
    }
    // A Winsock error: as it is when the connect call failed at once or a
    // send failed, above LINK_ERROR_BASE when the receive loop ended on it.
    int code = static_cast<int>(value >= LINK_ERROR_BASE ? value - LINK_ERROR_BASE : value);
    switch (code) {
    case 0: return Loaded(IDS_REASON_CLOSED);
    case WSAECONNREFUSED: return LoadedWithCode(IDS_REASON_REFUSED, code);
    case WSAETIMEDOUT: return LoadedWithCode(IDS_REASON_TIMED_OUT, code);
    case WSAENETUNREACH:
    case WSAEHOSTUNREACH: return LoadedWithCode(IDS_REASON_UNREACHABLE, code);
    case WSAEADDRNOTAVAIL: return LoadedWithCode(IDS_REASON_BAD_ADDRESS, code);
    case WSAENETRESET:
    case WSAECONNABORTED:
    case WSAECONNRESET: return LoadedWithCode(IDS_REASON_RESET, code);
    case ERROR_IO_PENDING: return Loaded(IDS_REASON_PENDING);
    case WSAEMSGSIZE: return Loaded(IDS_REASON_TOO_LONG);
    default: return LoadedWithCode(IDS_REASON_ERROR, code);
    }
}

void CCellRosterDlg::ShowLinkStatus(UINT formatId, const CString& name, const CString& detail)
{
    CString text;
    text.Format(Loaded(formatId), (const char*)name, (const char*)detail);
    SetStatusText(text);
}

void CCellRosterDlg::OnArmLinkEvent(CArmLink* link, int event, LPARAM value)
{
    SyncConnectionState();
    CString name = NodeName(link->NodeId());
    switch (event) {
    case ARMLINK_EVENT_UP:
        ShowLinkStatus(IDS_LINK_CONNECTED, name, link->AddressText().c_str());
        break;
    case ARMLINK_EVENT_CONNECT_FAILED:
        ShowLinkStatus(IDS_LINK_FAILED, name, LinkFailureText(value, link->Address().port));
        break;
    case ARMLINK_EVENT_LOST:
        ShowLinkStatus(IDS_LINK_LOST, name, LinkFailureText(value, link->Address().port));
        break;
    case ARMLINK_EVENT_NOT_SENT:
        ShowLinkStatus(IDS_LINK_NOT_SENT, name, LinkFailureText(value, link->Address().port));
        break;
    default:
        break;
    }
}

void CCellRosterDlg::ToggleConnection()
{
    int index = SelectedNodeIndex();
    if (index <= 0)
        return;
    const RaConnRecord& record = Block()->records[index];
    if (record.nodeType != NODE_ROBOT_ARM)
        return;
    const CString name = record.name;
    CArmLink* link = FindLink(record.id_a);
    if (link != nullptr && link->State() != ARMLINK_IDLE) {
        // Idle before the command: its answer is no news.
        link->SetState(ARMLINK_IDLE);
        CRobotLink().Disconnect(link->LinkWindow(), 0);
        SyncConnectionState();
        ShowLinkStatus(IDS_LINK_DISCONNECTED, name, "");
        return;
    }
    if (link == nullptr && (link = MakeLink(record.id_a)) == nullptr)
        return;
    link->SetAddress({record.ip[0], record.ip[1], record.ip[2], record.ip[3], record.port});
    // Connected only once LinkClient reports the connection up; its replies
    // (also those during the connect command itself) move the state and
    // the status line.
    link->SetState(ARMLINK_CONNECTING);
    ShowLinkStatus(IDS_LINK_CONNECTING, name, link->AddressText().c_str());
    HWND window = CRobotLink().Connect(link->m_hWnd, link->LinkWindow(), link->Address());
    if (window == nullptr) {
        link->SetState(ARMLINK_IDLE);
        ShowLinkStatus(IDS_LINK_FAILED, name, Loaded(IDS_REASON_NO_LINK));
    } else {
        link->SetLinkWindow(window);
    }
    SyncConnectionState();
}

void CCellRosterDlg::SendNodeCommand()
{
    int index = SelectedNodeIndex();
    if (index <= 0)
        return;
    const RaConnRecord& record = Block()->records[index];
    const int id = record.id_a;
    // The window the panel's own link made, never one named in the table.
    CArmLink* link = FindLink(id);
    if (record.nodeType != NODE_ROBOT_ARM || link == nullptr || link->State() != ARMLINK_CONNECTED)
        return;
    CNetCommandDlg dialog(this);
    dialog.m_caption = record.name;
    if (dialog.DoModal() != IDOK || dialog.m_command.IsEmpty())
        return;
    // The dialog ran a message loop: the link may have ended meanwhile.
    link = FindLink(id);
    if (link != nullptr && link->State() == ARMLINK_CONNECTED)
        CRobotLink().SendText(link->LinkWindow(), dialog.m_command);
}
