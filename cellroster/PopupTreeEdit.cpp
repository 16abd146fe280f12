/*
 * Runs the node editor dialog. OnInitDialog picks the caption and heading by m_mode, clears the
 * texts for an add, disables the fields for a show mode, and then loads the five members into the
 * controls. OnOK reads the controls back into the members and keeps the dialog open while a
 * required name or model is empty or the port or address fails its check. Only then does it
 * rewrite the port in decimal and end the dialog. A refused OK leaves the members holding what was
 * typed.
 */
#include "PopupTreeEdit.h"

#include "AppMessageBox.h"
#include "CellRosterRes.h"
#include "LinkExternal.h"
#include "NodeFields.h"

namespace {
constexpr int kAddressPortChars = 15;
// The five text boxes that MakeReadOnly disables for a show mode.
const int kEditIds[] = {IDC_EDITOR_NAME, IDC_EDITOR_MODEL, IDC_EDITOR_ADDRESS, IDC_EDITOR_PORT,
                        IDC_EDITOR_MEMO};

CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}
}  // namespace

BEGIN_MESSAGE_MAP(CPopupTreeEdit, CDialog)
END_MESSAGE_MAP()

CPopupTreeEdit::CPopupTreeEdit(CWnd* parent) : CDialog(IDD_NODE_EDITOR, parent) {}

BOOL CPopupTreeEdit::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_mode == EDITOR_ADD_ARM || m_mode == EDITOR_ADD_POSITION) {
        // An add always starts from empty texts, whatever the caller left in the members.
        m_name = m_model = m_address = m_port = m_memo = "";
        if (m_mode == EDITOR_ADD_ARM)
            SetTitles(IDS_EDITOR_ADD_ARM, IDS_EDITOR_ADD_ARM_HEAD);
        else
            SetTitles(IDS_EDITOR_ADD_POSITION, IDS_EDITOR_ADD_POSITION_HEAD);
    } else if (m_mode == EDITOR_EDIT_ARM) {
        SetTitles(IDS_EDITOR_EDIT, IDS_EDITOR_EDIT_ARM_HEAD);
    } else if (m_mode == EDITOR_EDIT_POSITION) {
        SetTitles(IDS_EDITOR_EDIT, IDS_EDITOR_EDIT_POSITION_HEAD);
    } else if (m_mode > EDITOR_SHOW_BASE) {
        if (m_mode == EDITOR_SHOW_ARM)
            SetTitles(IDS_EDITOR_SHOW_ARM, IDS_EDITOR_SHOW_ARM_HEAD);
        else
            SetTitles(IDS_EDITOR_SHOW_NODE, IDS_EDITOR_SHOW_NODE_HEAD);
        MakeReadOnly();
    }
    SendDlgItemMessage(IDC_EDITOR_ADDRESS, EM_LIMITTEXT, kAddressPortChars);
    SendDlgItemMessage(IDC_EDITOR_PORT, EM_LIMITTEXT, kAddressPortChars);
    SetDlgItemText(IDC_EDITOR_NAME, m_name);
    SetDlgItemText(IDC_EDITOR_MODEL, m_model);
    SetDlgItemText(IDC_EDITOR_ADDRESS, m_address);
    SetDlgItemText(IDC_EDITOR_PORT, m_port);
    SetDlgItemText(IDC_EDITOR_MEMO, m_memo);
    return TRUE;
}

void CPopupTreeEdit::SetTitles(UINT captionId, UINT headingId)
{
    SetWindowText(LoadText(captionId));
    SetDlgItemText(IDC_EDITOR_HEADING, LoadText(headingId));
}

void CPopupTreeEdit::MakeReadOnly()
{
    for (int id : kEditIds)
        ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
    HWND ok = ::GetDlgItem(m_hWnd, IDOK);
    // Without both buttons the fields stay disabled, but the buttons keep their places.
    if (cancel == nullptr || ok == nullptr)
        return;
    // OK takes the hidden Cancel button's place and size, so the view keeps one button.
    // ScreenToClient is needed because MoveWindow places a child in its parent's client
    // coordinates.
    RECT where;
    ::GetWindowRect(cancel, &where);
    ScreenToClient(&where);
    ::ShowWindow(cancel, SW_HIDE);
    ::EnableWindow(cancel, FALSE);
    ::MoveWindow(ok, where.left, where.top, where.right - where.left, where.bottom - where.top, TRUE);
}

void CPopupTreeEdit::OnOK()
{
    GetDlgItemText(IDC_EDITOR_NAME, m_name);
    GetDlgItemText(IDC_EDITOR_MODEL, m_model);
    GetDlgItemText(IDC_EDITOR_ADDRESS, m_address);
    GetDlgItemText(IDC_EDITOR_PORT, m_port);
    GetDlgItemText(IDC_EDITOR_MEMO, m_memo);
    // A node is added with a name (and, under a node, a model): OK without
    // one closed the editor and added nothing, without a word.
    if (m_mode == EDITOR_ADD_ARM || m_mode == EDITOR_ADD_POSITION) {
        if (m_name.IsEmpty()) {
            AppMessageBox(m_hWnd, LoadText(IDS_NODE_NAME_NEEDED), LoadText(IDS_TIP), MB_ICONHAND);
            return;
        }
        if (m_modelNeeded && m_model.IsEmpty()) {
            AppMessageBox(m_hWnd, LoadText(IDS_NODE_MODEL_NEEDED), LoadText(IDS_TIP), MB_ICONHAND);
            return;
        }
    }
    // The port is checked before the address, so a text with both wrong reports only the port.
    // Every mode, including edits and show modes, must pass both checks to close with IDOK.
    int port = 0;
    if (!ParsePortText(m_port, &port)) {
        ShowMessage(IDS_EDITOR_BAD_PORT);
        return;
    }
    // Only a result of exactly 1 counts as a valid address.
    if (CLinkExternal::ValidateAddress(m_address) != 1) {
        ShowMessage(IDS_EDITOR_BAD_ADDRESS);
        return;
    }
    // Stored as it will be read back: 0X1F becomes 31.
    m_port = FormatPort(port).c_str();
    CDialog::OnOK();
}

// Ends with IDCANCEL without reading the controls, so the members keep what OnInitDialog left in
// them, which is empty texts for an add.
void CPopupTreeEdit::OnCancel() { EndDialog(IDCANCEL); }

void CPopupTreeEdit::ShowMessage(UINT textId)
{
    AppMessageBox(m_hWnd, LoadText(textId), LoadText(IDS_EDITOR_CAPTION), MB_OK);
}
