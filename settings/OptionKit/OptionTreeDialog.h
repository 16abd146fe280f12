#pragma once
// A tree-and-pages options dialog: a tree of page names on the left and, in
// a framed area on the right, the page of the selected item (the intro text
// shows until an item is selected). OK lets every page write its keys into
// one transaction on the settings file and replaces the file only when all
// of them were written; a failed save is reported and the dialog closes as
// if cancelled, so the caller reads nothing again. A value a page refuses
// keeps the dialog open on that page, with nothing written.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "Dialog.h"
#include "OptionPage.h"

struct OptionTreeLayout {
    UINT dialogTemplate;
    int treeId;
    int pageAreaId;
    int introId;
    UINT captionString;
    UINT introString;
    UINT saveFailedString;  // "%s" is the settings file
};

class COptionTreeDialog : public CDialog {
public:
    COptionTreeDialog(const OptionTreeLayout& layout, CWnd* owner);
    ~COptionTreeDialog() override;

    // "quorixrobotarmconf.ini" in the program's folder.
    static std::string SettingsFilePath();

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    int PageCount() const { return static_cast<int>(m_pages.size()); }
    COptionPage* Page(int index) const { return m_pages[static_cast<size_t>(index)].page.get(); }

protected:
    // Pages in tree order, each with the string id of its tree item; call
    // from the constructor of the derived dialog.
    void AddPage(UINT nameString, std::unique_ptr<COptionPage> page);
    // Reads the settings records the pages start from.
    virtual void LoadSettings() = 0;

private:
    void BuildTree();
    void PlacePages();
    bool SaveAllPages();
    bool ShowRefusedValue();
    void ShowPageOf(const NMTREEVIEWA* change, bool newItem);

    struct PageEntry {
        UINT nameString;
        std::unique_ptr<COptionPage> page;
        HTREEITEM item = nullptr;
    };
    OptionTreeLayout m_layout;
    std::vector<PageEntry> m_pages;
};
