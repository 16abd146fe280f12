/*
 * A modal dialog lists model entries in a report-style list view whose hidden columns 0-2 hold
 * each row's source kind, entry index and entry column. OnInitDialog normalises the mode, sets the
 * title, fetches the list control and calls FillList. A click reads a row's hidden cells back into
 * chosenKind, chosenIndex, chosenColumn and chosenName. OnOK then sends that name to the parent
 * window as copy data and closes. Rows are filled only in robot mode; project and workpiece modes
 * get titles and columns but no entries.
 */
#include "ARMSelectData.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CopyData.h"
#include "MsgMacros.h"
#include "ModelList.h"
#include "ResourceText.h"
#include "UIAPI.h"

// clang-format off
BEGIN_MESSAGE_MAP(CARMSelectData, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_ARM_SELECT_LIST, OnClickList)     // void (NMHDR*, LRESULT*)
    ON_NOTIFY(NM_DBLCLK, IDC_ARM_SELECT_LIST, OnDblclkList)   // void (NMHDR*, LRESULT*)
END_MESSAGE_MAP()
// clang-format on

namespace {

constexpr COLORREF kListBackground = 0xF5F5D9;

struct ModeTexts {
    UINT title;
    const char* titleText;
    UINT column;
    const char* columnText;
};

// Pairs each resource string id with the English text used when the resource is missing; any
// unknown mode gets the robot texts.
ModeTexts TextsOf(int mode)
{
    switch (mode) {
    case ARMSELECT_PROJECT:
        return {IDS_SELECT_PROJECT, "Select Robot Arm Project", IDS_SELECT_PROJECT_NAME, "Project Name"};
    case ARMSELECT_WORKPIECE:
        return {IDS_SELECT_WORKPIECE, "Select Workpiece", IDS_SELECT_WORKPIECE_NAME, "Workpiece Name"};
    default:
        return {IDS_SELECT_ROBOT, "Select Robot Arm Model", IDS_SELECT_ROBOT_NAME, "Robot Arm Model"};
    }
}

void AddColumn(HWND list, int index, const std::string& title, int width)
{
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<char*>(title.c_str());
    column.cx = width;
    column.iSubItem = index;
    SendMessageA(list, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
}

void SetCell(HWND list, int row, int column, const char* text)
{
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text);
    SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

// An empty loaded string counts as missing, so an absent resource shows the fallback instead of a
// blank title or header.
std::string SelectDialogText(UINT id, const char* fallback)
{
    const std::string text = CResourceText::Load(id);
    return text.empty() ? std::string(fallback) : text;
}

CARMSelectData::CARMSelectData(CWnd* parent) : CDialog(IDD_ARM_SELECT, parent) {}

INT_PTR CARMSelectData::DoModal()
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    return CDialog::DoModal();
}

BOOL CARMSelectData::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Normalising here keeps the title from TextsOf and the rows added by FillList on the same
    // mode.
    if (mode != ARMSELECT_PROJECT && mode != ARMSELECT_WORKPIECE)
        mode = ARMSELECT_ROBOT;
    const ModeTexts texts = TextsOf(mode);
    ::SetWindowTextA(m_hWnd, SelectDialogText(texts.title, texts.titleText).c_str());
    list = ::GetDlgItem(m_hWnd, IDC_ARM_SELECT_LIST);
    // The choice is reset before FillList so that no earlier pick survives a new showing of the
    // dialog.
    chosenKind = chosenIndex = chosenColumn = chosen = -1;
    FillList(mode);
    std::memset(chosenName, 0, sizeof(chosenName));
    return TRUE;
}

void CARMSelectData::AddRow(int row, int number, int kind, int entryIndex, int entryColumn,
                            const char* name)
{
    char text[32];
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    // The kind goes into the item itself, which creates the row; the other cells can only be set
    // once it exists.
    std::snprintf(text, sizeof(text), "%d", kind);
    item.pszText = text;
    ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    std::snprintf(text, sizeof(text), "%d", entryIndex);
    SetCell(list, row, 1, text);
    std::snprintf(text, sizeof(text), "%d", entryColumn);
    SetCell(list, row, 2, text);
    std::snprintf(text, sizeof(text), "%d", number);
    SetCell(list, row, 3, text);
    SetCell(list, row, 4, name);
}

void CARMSelectData::FillList(int fillMode)
{
    RECT client = {};
    ::GetClientRect(list, &client);
    const int w = client.right - client.left;
    LONG_PTR style = ::GetWindowLongPtrA(list, GWL_STYLE);
    style = (style & ~LVS_TYPEMASK) | LVS_REPORT | LVS_SHOWSELALWAYS;
    ::SetWindowLongPtrA(list, GWL_STYLE, style);
    ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT,
                 LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    // Columns 0-2 are hidden: they carry the source kind and the two entry
    // numbers that the choice is read from.
    for (int c = 0; c < 3; ++c)
        AddColumn(list, c, "", 0);
    const ModeTexts texts = TextsOf(fillMode);
    // The visible columns take 30% and 60% of the client width: with w = 500 they get 150 and 300
    // pixels.
    AddColumn(list, 3, SelectDialogText(IDS_SELECT_SN, "SN"), 3 * w / 10);
    AddColumn(list, 4, SelectDialogText(texts.column, texts.columnText), 6 * w / 10);
    ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    ::SendMessageA(list, LVM_SETBKCOLOR, 0, kListBackground);
    ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    if (fillMode == ARMSELECT_ROBOT) {
        RefreshModelList();
        int row = 0;
        // The SN shown is listedNumber plus the declared entries of all earlier sources: if source
        // 0 declares 5, source 1's listedNumber 2 shows as 7.
        int firstNumber = 0;   // the SN of each source's entry 0
        for (int kind = 0; kind < kModelSources; ++kind) {
            const ModelSource& source = g_modelList.sources[kind];
            // Each source adds at most kModelSourceEntries rows, even if its count is larger.
            for (int i = 0; i < source.count && i < kModelSourceEntries; ++i)
                AddRow(row++, firstNumber + source.listedNumber[i], kind, source.entryIndex[i],
                       source.entryColumn[i], source.names[i]);
            firstNumber += source.declared;
        }
    }
    ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
}

bool CARMSelectData::PickRow(const NMHDR* header)
{
    const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
    // A click off any row clears only `chosen`; chosenKind and chosenName keep the last pick,
    // which OnOK still sends.
    if (activate->iItem == -1 || activate->iSubItem == -1) {
        chosen = -1;
        return false;
    }
    CUIAPI ui;
    // The hidden cells hold decimal text written by AddRow, so atoi restores the numbers.
    chosenKind = std::atoi(ui.GetItemText(list, activate->iItem, 0).c_str());
    chosenIndex = std::atoi(ui.GetItemText(list, activate->iItem, 1).c_str());
    chosenColumn = std::atoi(ui.GetItemText(list, activate->iItem, 2).c_str());
    // The name is cut to fit chosenName's 255 bytes, terminator included.
    std::snprintf(chosenName, sizeof(chosenName), "%s", ui.GetItemText(list, activate->iItem, 4).c_str());
    chosen = 1;
    return true;
}

void CARMSelectData::OnClickList(NMHDR* header, LRESULT* result)
{
    PickRow(header);
    *result = 0;
}

void CARMSelectData::OnDblclkList(NMHDR* header, LRESULT* result)
{
    *result = 0;
    // A double-click on a row picks it and closes the dialog as OK; on empty space it does nothing
    // more.
    if (PickRow(header))
        OnOK();
}

void CARMSelectData::OnOK()
{
    // The caller loads the last row picked, also when a later click on
    // empty space unpicked it: the title names that model.
    if (chosenKind >= 0 && chosenName[0] != '\0' && m_pParentWnd != nullptr)
        SendCopyDataText(m_pParentWnd->m_hWnd, static_cast<int>(COPYDATA_MODEL_TITLE), 0,
                         static_cast<int>(std::strlen(chosenName)), chosenName);
    EndDialog(IDOK);
}

void CARMSelectData::OnCancel()
{
    // The caller reads -1 in every choice field after IDCANCEL.
    chosenKind = chosenIndex = chosenColumn = chosen = -1;
    EndDialog(IDCANCEL);
}
