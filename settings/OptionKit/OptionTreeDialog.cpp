/*
 * Runs the options dialog: the derived dialog adds its pages, then OnInitDialog loads the settings
 * records, fills the tree with one item per page (each item's lParam is the page pointer) and
 * creates every page inside the page area. Tree selection notifications hide the old item's page
 * and show the new one. On OK each created page is first asked whether it refuses a value, and
 * only when none does do the pages write into one CIniTransaction, whose Commit decides whether
 * the dialog ends with IDOK.
 */
#include "OptionTreeDialog.h"

#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "AppMessageBox.h"
#include "IniTransaction.h"
#include "OptionLibrary.h"
#include "StdAPI.h"

COptionTreeDialog::COptionTreeDialog(const OptionTreeLayout& layout, CWnd* owner)
    : CDialog(layout.dialogTemplate, owner), m_layout(layout)
{
}

COptionTreeDialog::~COptionTreeDialog() = default;

std::string COptionTreeDialog::SettingsFilePath()
{
    char folder[kStdPathBytes] = {};
    CStdAPI::GetExeDirectory(folder);
    return std::string(folder) + "quorixrobotarmconf.ini";
}

void COptionTreeDialog::AddPage(UINT nameString, std::unique_ptr<COptionPage> page)
{
    m_pages.push_back(PageEntry{nameString, std::move(page)});
}

BOOL COptionTreeDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    ApplyTemplateTexts(m_hWnd, m_layout.dialogTemplate);
    SetWindowTextFromString(m_hWnd, m_layout.captionString);
    // LoadSettings must come before PlacePages: creating a page runs its OnInitDialog, and so
    // InitPage, which reads the records.
    LoadSettings();
    SetWindowTextFromString(::GetDlgItem(m_hWnd, m_layout.introId), m_layout.introString);
    BuildTree();
    PlacePages();
    return TRUE;
}

void COptionTreeDialog::BuildTree()
{
    HWND tree = ::GetDlgItem(m_hWnd, m_layout.treeId);
    for (PageEntry& entry : m_pages) {
        std::wstring name = LoadTextW(entry.nameString);
        TVINSERTSTRUCTW item = {};
        item.hParent = TVI_ROOT;
        item.hInsertAfter = TVI_LAST;
        item.item.mask = TVIF_TEXT | TVIF_PARAM;
        item.item.pszText = const_cast<wchar_t*>(name.c_str());
        // The page pointer is how ShowPageOf finds the page from a notification.
        item.item.lParam = reinterpret_cast<LPARAM>(entry.page.get());
        LRESULT inserted = ::SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        entry.item = reinterpret_cast<HTREEITEM>(inserted);
    }
}

// Every page fills the page area less 2 pixels on each side; none shows
// until its tree item is selected.
void COptionTreeDialog::PlacePages()
{
    // The page area's window rectangle is in screen coordinates; mapping both corners into the
    // dialog's client space gives the position the child pages need.
    RECT area = {};
    ::GetWindowRect(::GetDlgItem(m_hWnd, m_layout.pageAreaId), &area);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&area), 2);
    ::InflateRect(&area, -2, -2);
    HWND after = ::GetDlgItem(m_hWnd, m_layout.pageAreaId);
    for (PageEntry& entry : m_pages) {
        COptionPage* page = entry.page.get();
        // A page that cannot be created keeps a null m_hWnd; it gets no place in the tab order,
        // and every later step skips it or reports it.
        if (!page->Create(page->TemplateId(), this))
            continue;
        // Tab order: the pages follow the page area, before OK and Cancel.
        ::SetWindowPos(page->m_hWnd, after, area.left, area.top, area.right - area.left,
                       area.bottom - area.top, SWP_NOACTIVATE);
        after = page->m_hWnd;
    }
}

void COptionTreeDialog::ShowPageOf(const NMTREEVIEWA* change, bool newItem)
{
    // The old item may be none, whose lParam is null and so matches no page; hiding on SELCHANGING
    // and showing on SELCHANGED leaves at most one page visible.
    const TVITEMA& item = newItem ? change->itemNew : change->itemOld;
    auto* page = reinterpret_cast<COptionPage*>(item.lParam);
    for (PageEntry& entry : m_pages) {
        if (entry.page.get() == page && page->m_hWnd) {
            ::ShowWindow(page->m_hWnd, newItem ? SW_SHOW : SW_HIDE);
            ::ShowWindow(::GetDlgItem(m_hWnd, m_layout.introId), SW_HIDE);
        }
    }
}

BOOL COptionTreeDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (static_cast<int>(wParam) != m_layout.treeId || header == nullptr)
        return CDialog::OnNotify(wParam, lParam, result);
    // The item records of the A and W notifications have the same layout up
    // to lParam, which is all this reads.
    const auto* change = reinterpret_cast<const NMTREEVIEWA*>(lParam);
    if (header->code == TVN_SELCHANGINGA || header->code == TVN_SELCHANGINGW)
        ShowPageOf(change, false);
    else if (header->code == TVN_SELCHANGEDA || header->code == TVN_SELCHANGEDW)
        ShowPageOf(change, true);
    *result = 0;
    // A result of zero lets a SELCHANGING go ahead; tree notifications are not passed on to the
    // base class.
    return TRUE;
}

bool COptionTreeDialog::SaveAllPages()
{
    // Every created page writes into the same transaction; nothing reaches the settings file
    // before Commit.
    CIniTransaction ini(SettingsFilePath().c_str());
    for (PageEntry& entry : m_pages)
        if (entry.page->m_hWnd)
            entry.page->SavePageSettings(ini);
        else
            ini.NoteFailedWrite();  // a page that could not be made has nothing to save
    return ini.Commit();
}

// The first page with a refused value is selected and its control focused.
bool COptionTreeDialog::ShowRefusedValue()
{
    for (PageEntry& entry : m_pages) {
        if (!entry.page->m_hWnd)
            continue;
        int control = entry.page->RefusedControl();
        if (control == 0)
            continue;
        ::SendDlgItemMessageA(m_hWnd, m_layout.treeId, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(entry.item));
        HWND edit = ::GetDlgItem(entry.page->m_hWnd, control);
        ::SetFocus(edit);
        ::SendMessageA(edit, EM_SETSEL, 0, -1);
        return true;
    }
    return false;
}

void COptionTreeDialog::OnOK()
{
    // Refusals are checked on every page before any page writes, so a refused value leaves the
    // file untouched and the dialog open.
    if (ShowRefusedValue())
        return;
    if (SaveAllPages()) {
        EndDialog(IDOK);
        return;
    }
    std::string file = SettingsFilePath();
    std::string format = LoadTextA(m_layout.saveFailedString);
    std::vector<char> text(format.size() + file.size() + 8);
    std::snprintf(text.data(), text.size(), format.c_str(), file.c_str());
    char caption[256] = {};
    ::GetWindowTextA(m_hWnd, caption, sizeof caption);
    AppMessageBox(m_hWnd, text.data(), caption, MB_OK | MB_ICONERROR);
    // Closing as cancelled tells the caller there is nothing new to read.
    EndDialog(IDCANCEL);
}
